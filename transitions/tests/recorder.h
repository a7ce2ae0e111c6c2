#pragma once
// Recording a transition run for tests: every drawing operation, pause and message box, in
// order, with a host that can stop stepping after the k-th message processing.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/random.h"
#include "raster/bitmap.h"
#include "raster/rect.h"
#include "transitions/canvas.h"
#include "transitions/families.h"
#include "transitions/transition.h"

namespace transitions::testing {

enum class EventKind { Copy, Draw, Sleep, ProcessMessages, Message };

// Which picture a drawing read from.
enum class From { NewFrame, Target, Other };

struct Event {
  EventKind Kind = EventKind::Copy;
  raster::Rect Dst;                        // Copy, Draw
  raster::Rect Src;                        // Copy, Draw
  From Source = From::Other;               // Copy, Draw
  bool Clipped = false;                    // Copy, Draw: a clip region was selected
  raster::Rect ClipBox;                    // Copy, Draw: the clip's bounding box when clipped
  int32_t Milliseconds = 0;                // Sleep
  std::string Text;                        // Message: caption + "|" + text

  friend bool operator==(const Event&, const Event&) = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e);

class Recorder : public DrawObserver {
 public:
  std::vector<Event> Events;
  uint32_t Seed = 12345;            // given to the generator before every run
  int32_t AbortAt = 0;              // 1-based message processing after which the host stops stepping; 0: never
  int32_t ProcessCount = 0;
  bool Stopped = false;             // the host stopped stepping before the run's end
  const raster::Bitmap* NewFrame = nullptr;  // to tell the pictures read apart
  const raster::Bitmap* Target = nullptr;

  void OnDraw(const DrawOp& op) override;
  // What the host does between steps, recorded.
  virtual void Sleep(int32_t milliseconds);
  virtual void ProcessMessages();
  virtual void ShowMessage(const std::string& text, const std::string& caption);

  // Steps a run as a host would: after each step that ends in a pause, the frame delay, the
  // step's extra pause, then message processing; stops after the AbortAt-th processing.
  // step() draws a step and returns true when it ends in a pause; extraPause() is the pause the
  // step asked for.
  template <typename StepFn, typename ExtraFn>
  void Host(int32_t frameDelay, StepFn step, ExtraFn extraPause) {
    while (step()) {
      Sleep(frameDelay);
      if (const std::optional<int32_t> extra = extraPause()) Sleep(*extra);
      ProcessMessages();
      if (ProcessCount == AbortAt) {
        Stopped = true;
        return;
      }
    }
  }

  // The Copy events only, in order.
  std::vector<Event> Copies() const;
  // The drawing events between pauses: step k holds the draws after the k-th ProcessMessages
  // (step 0: before the first), the final Draw of the transition included in the last step.
  std::vector<std::vector<Event>> Steps() const;
  int32_t Count(EventKind kind) const;
};

// One run of a Transition over generated pictures, recorded.
struct RecordedRun {
  raster::Bitmap OldFrame;
  raster::Bitmap NewFrame;
  raster::Bitmap Target;  // the target after the run
  int32_t Effect = 0;     // the effect the transition ran
  Recorder Record;
};

struct RunOptions {
  int32_t Effect = 0;
  int32_t Width = 119;
  int32_t Height = 95;
  int32_t Steps = 32;
  int32_t FrameDelay = 0;
  int32_t AbortAt = 0;
  uint32_t Seed = 12345;
};

// Old frame and new frame differ in every pixel, and every pixel of each is unlike its
// neighbours, so a misplaced copy shows.
raster::Bitmap OldPicture(int32_t width, int32_t height);
raster::Bitmap NewPicture(int32_t width, int32_t height);

// Runs the effect on a target holding OldPicture with NewPicture as the new frame, stepped by
// Recorder::Host, then finished (its notice shown first).
// The result is heap-held: the recorder keeps the addresses of its pictures.
std::unique_ptr<RecordedRun> Record(const RunOptions& options);

// Runs one family routine directly (no final draw) on the same pictures, with StepCount =
// steps, stepped by Recorder::Host with no frame delay: routine(FamilyContext&) returns its
// FamilySteps. What the family throws comes out of here.
template <typename Routine>
std::unique_ptr<RecordedRun> RecordFamily(int32_t width, int32_t height, int32_t steps,
                                          Routine routine, int32_t abortAt = 0) {
  auto run = std::make_unique<RecordedRun>();
  run->OldFrame = OldPicture(width, height);
  run->NewFrame = NewPicture(width, height);
  run->Target = run->OldFrame;
  run->Record.AbortAt = abortAt;
  run->Record.NewFrame = &run->NewFrame;
  run->Record.Target = &run->Target;
  Canvas canvas(run->Target, &run->Record);
  base::RandomGenerator random;
  random.Seed = run->Record.Seed;
  raster::Bitmap scratch;
  FamilyContext context{canvas, run->NewFrame, width, height, steps, random, std::nullopt, scratch};
  FamilySteps family = routine(context);
  run->Record.Host(0, [&] { return family.Resume(); }, [&] { return family.ExtraPause(); });
  if (context.Notice) run->Record.ShowMessage(context.Notice->Text, context.Notice->Caption);
  return run;
}

}  // namespace transitions::testing

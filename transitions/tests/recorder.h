#pragma once
// Recording a transition run for tests: every drawing operation, pause and message box, in
// order, with an abort request that can be raised during the k-th message processing.
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/random.h"
#include "raster/bitmap.h"
#include "raster/rect.h"
#include "transitions/canvas.h"
#include "transitions/engine.h"
#include "transitions/families.h"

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

class Recorder : public DrawObserver, public Pacer {
 public:
  std::vector<Event> Events;
  uint32_t Seed = 12345;            // given to the generator at the start of every run
  EngineState* State = nullptr;     // where AbortAt sets TransitionAbort
  int32_t AbortAt = 0;              // 1-based ProcessMessages call that requests the abort; 0: never
  int32_t ProcessCount = 0;
  const raster::Bitmap* NewFrame = nullptr;  // to tell the pictures read apart
  const raster::Bitmap* Target = nullptr;

  void OnDraw(const DrawOp& op) override;
  void Sleep(int32_t milliseconds) override;
  void ProcessMessages() override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void SeedRandom(base::RandomGenerator& random) override { random.Seed = Seed; }

  // The Copy events only, in order.
  std::vector<Event> Copies() const;
  // The drawing events between pauses: step k holds the draws after the k-th ProcessMessages
  // (step 0: before the first), the final Draw of the dispatcher included in the last step.
  std::vector<std::vector<Event>> Steps() const;
  int32_t Count(EventKind kind) const;
};

// One run of RunTransition over generated pictures, recorded.
struct RecordedRun {
  raster::Bitmap OldFrame;
  raster::Bitmap NewFrame;
  raster::Bitmap Target;  // the target after the run
  EngineState State;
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

// Runs the effect on a target holding OldPicture with NewPicture as the new frame.
// The result is heap-held: the recorder keeps the addresses of its pictures.
std::unique_ptr<RecordedRun> Record(const RunOptions& options);

// Runs one family routine directly (no reseeding, no final draw) on the same pictures, with
// StepCount = steps: routine(FamilyContext&).
template <typename Routine>
std::unique_ptr<RecordedRun> RecordFamily(int32_t width, int32_t height, int32_t steps,
                                          Routine routine, int32_t abortAt = 0) {
  auto run = std::make_unique<RecordedRun>();
  run->OldFrame = OldPicture(width, height);
  run->NewFrame = NewPicture(width, height);
  run->Target = run->OldFrame;
  run->State.StepCount = steps;
  run->Record.State = &run->State;
  run->Record.AbortAt = abortAt;
  run->Record.NewFrame = &run->NewFrame;
  run->Record.Target = &run->Target;
  Canvas canvas(run->Target, &run->Record);
  base::RandomGenerator random;
  random.Seed = run->Record.Seed;
  FamilyContext context{canvas, run->NewFrame, width, height, run->State, run->Record, random, 0};
  routine(context);
  return run;
}

}  // namespace transitions::testing

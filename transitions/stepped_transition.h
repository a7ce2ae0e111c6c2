#pragma once
// SteppedTransition: everything one stepped change of picture needs, in one owner — the frame
// on show and the canvas drawing on it, the frame coming in, the generator the effects draw
// from, and the running transition with its effect, step count and steps drawn. The show, the
// configuration panel's preview, the gallery and the Studio's preview each hold one and step it
// at their own pace.
#include <cstdint>
#include <functional>
#include <optional>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/transition.h"

namespace transitions {

class SteppedTransition {
 public:
  SteppedTransition() : canvas_(shown_) {}
  // The canvas and the running transition point into this object.
  SteppedTransition(const SteppedTransition&) = delete;
  SteppedTransition& operator=(const SteppedTransition&) = delete;

  // The frame on show; transitions draw on it through ShownCanvas.
  raster::Bitmap& Shown() { return shown_; }
  const raster::Bitmap& Shown() const { return shown_; }
  Canvas& ShownCanvas() { return canvas_; }
  // The frame the next transition brings in, composed by the owner before Begin (at least as
  // large as the shown frame) and left alone while the transition runs.
  raster::Bitmap& Incoming() { return incoming_; }
  const raster::Bitmap& Incoming() const { return incoming_; }
  // Draws the incoming frame whole onto the shown one; returns what changed.
  raster::Rect ShowIncoming();

  // Sizes the frame kept for the effects that copy the old picture (MayCopyOldPicture) as the
  // shown frame now, so the first run of one does not fault its pages in within a step (at
  // 3840 × 2160, 33 MB: far more than a refresh).
  void ReserveOldPictureCopy() { scratch_.SetSize(shown_.Width(), shown_.Height()); }

  // Seeded by the owner before Begin; the effects draw from it while they run.
  base::RandomGenerator& Random() { return random_; }

  // Begins `effect` (0..108, others a random one) bringing Incoming() onto Shown() in `steps`
  // steps. A transition still running is dropped first.
  void Begin(int32_t effect, int32_t steps);
  bool Running() const { return transition_.has_value(); }
  // The effect and step count of the last transition begun: -1 and 0 before the first.
  int32_t Effect() const { return effect_; }
  int32_t Steps() const { return steps_; }
  // Steps of the last transition that ended in a pause.
  int32_t StepsDone() const { return stepsDone_; }

  // Draws the next step. True when the step ends in a pause: the owner paces (ExtraPause),
  // presents and steps again. False once the effect has drawn its last step, or when nothing
  // runs: the owner then calls Finish.
  bool Step();
  // The further pause the last step asked for beyond the owner's pacing, in milliseconds.
  std::optional<int32_t> ExtraPause() const;

  using NoticeHandler = std::function<void(const TransitionNotice&)>;
  // Ends the running transition, stopped early or not, and draws the whole incoming frame. A
  // notice the effect left goes to `showNotice` first, when the transition no longer runs.
  // Nothing when none runs.
  void Finish(const NoticeHandler& showNotice = {});
  // Drops the running transition, drawing nothing more.
  void Cancel() { transition_.reset(); }

 private:
  raster::Bitmap shown_;
  Canvas canvas_;
  raster::Bitmap incoming_;
  raster::Bitmap scratch_;  // kept between transitions: see FamilyContext::Scratch
  base::RandomGenerator random_;
  std::optional<Transition> transition_;
  int32_t effect_ = -1;
  int32_t steps_ = 0;
  int32_t stepsDone_ = 0;
};

}  // namespace transitions

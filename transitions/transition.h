#pragma once
// One transition: brings a new frame onto a Canvas by one of 109 effects (0 the plain copy,
// 1..108 the families), one step at a time, stepped by its host.
//
// The host begins it, then calls Step() for each step and paces between them: the player waits
// for the display's refresh, the configuration panel for its preview timer, the builder not at
// all. The host processes its input between steps, never inside one. To end early the host
// stops stepping; Finish() then draws the whole new frame, as it does after the last step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"

namespace transitions {

constexpr int32_t kLastEffect = 108;  // effects are 0..kLastEffect; others mean "any"

// A message a family leaves for its host to show (a modal box with an OK button) before the
// whole new frame is drawn.
struct TransitionNotice {
  std::string Text;
  std::string Caption;
};

// Whether `effect` may run an effect that copies the old picture into the caller's kept frame:
// Door Open, or a number standing for a random effect.
bool MayCopyOldPicture(int32_t effect);

class Transition {
 public:
  // Begins `effect` (0..108, others: a random one) bringing `newFrame` (at least target's size,
  // same coordinates) onto `target` in steps of `steps` (at least 1 for every effect but 0).
  // Nothing is drawn before the first Step. The host seeds `random` before; target, newFrame
  // and random must outlive the transition.
  // `scratch`, when given, is a frame the caller keeps for the effects that copy the old
  // picture; it must outlive the transition too.
  Transition(Canvas& target, const raster::Bitmap& newFrame, int32_t effect, int32_t steps,
             base::RandomGenerator& random, raster::Bitmap* scratch = nullptr);
  Transition(Transition&&) noexcept;
  Transition& operator=(Transition&&) noexcept;
  ~Transition();

  int32_t Effect() const { return effect_; }
  int32_t Steps() const;

  // Draws the next step. True when the step ends in a pause: the host paces (then ExtraPause),
  // presents, and may step again. False once the effect has drawn its last step (or failed):
  // the host calls Finish. Never throws.
  bool Step();
  // The further pause the last step asked beyond the host's pacing, in milliseconds.
  std::optional<int32_t> ExtraPause() const;
  // Set when the effect gave up with a message; the host shows it before Finish.
  const std::optional<TransitionNotice>& Notice() const;

  // Ends the transition, stopped early or not: the whole new frame is drawn and the clip
  // cleared. A failing effect leaves the target as it drew it. Does nothing the second time.
  void Finish();
  bool Finished() const;

 private:
  struct Run;
  std::unique_ptr<Run> run_;
  int32_t effect_ = 0;
};

// The effect a number stands for: itself when 0..108, otherwise Random(108) + 1.
int32_t ResolveEffect(int32_t effect, base::RandomGenerator& random);

}  // namespace transitions

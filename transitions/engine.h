#pragma once
// The transition engine's entry point and the state it shares with the rest of the player.
//
// RunTransition replaces the picture on a Canvas with a new frame by one of 109 effects
// (0 the plain copy, 1..108 the families). A family draws in steps; after each step it pauses
// through the Pacer, which is where the host presents the change and runs its input handlers.
// Those handlers may set EngineState::TransitionAbort; the family then stops at its next test
// and the dispatcher draws the whole new frame.
#include <cstdint>
#include <string>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"

namespace transitions {

constexpr int32_t kLastEffect = 108;  // effects are 0..kLastEffect; others mean "any"

// The engine's program-wide flags: one object per program, passed by reference.
struct EngineState {
  int32_t StepCount = 64;          // step divisor of the run in progress (the last run's after it)
  bool TransitionAbort = false;    // set by the host to stop the running transition
  bool TransitionRunning = false;  // true for the length of one RunTransition call
};

// The host side of a running transition.
class Pacer {
 public:
  virtual ~Pacer() = default;
  // Pause after a step; 0 only yields the rest of the time slice.
  virtual void Sleep(int32_t milliseconds) = 0;
  // Presents what changed (Canvas::TakeDirty) and runs pending input, timer and notification
  // handlers, which may set TransitionAbort.
  virtual void ProcessMessages() = 0;
  // A modal message box with an OK button.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // Reseeds the generator at the start of every run. Hosts keep the clock; tests fix the seed.
  virtual void SeedRandom(base::RandomGenerator& random) { random.Randomize(); }
};

// Brings `newFrame` (at least target's size, same coordinates) onto `target` with `effect`,
// pausing `frameDelay` milliseconds after each step. `steps` becomes StepCount; it must be at
// least 1 for every effect but 0. Never throws: a failing family leaves the target as it drew
// it; in every case TransitionRunning is false on return and TransitionAbort keeps its value.
void RunTransition(Canvas& target, const raster::Bitmap& newFrame, int32_t effect,
                   int32_t frameDelay, int32_t steps, EngineState& state, Pacer& pacer,
                   base::RandomGenerator& random);

// The effect a number stands for: itself when 0..108, otherwise Random(108) + 1.
int32_t ResolveEffect(int32_t effect, base::RandomGenerator& random);

}  // namespace transitions

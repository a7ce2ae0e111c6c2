#pragma once
// The target as it stood after one step of a family run, for checks of the pixels a step left
// that later steps would cover.
#include <cstdint>
#include <optional>
#include <string>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/engine.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {

struct StepSnapshot {
  raster::Bitmap OldFrame;
  raster::Bitmap NewFrame;
  raster::Bitmap Target;  // after step `step`; empty when the run had fewer steps
};

// Runs routine(FamilyContext&) on OldPicture with NewPicture as the new frame and StepCount
// `steps`, keeping the target as it was at the `step`-th message processing (1-based).
template <typename Routine>
StepSnapshot TargetAfterStep(int32_t width, int32_t height, int32_t steps, int32_t step,
                             Routine routine) {
  class Snapshotter : public Pacer {
   public:
    Snapshotter(const raster::Bitmap& target, int32_t step) : target_(target), step_(step) {}
    void Sleep(int32_t) override {}
    void ProcessMessages() override {
      if (++count_ == step_) Taken = target_;
    }
    void ShowMessage(const std::string&, const std::string&) override {}
    raster::Bitmap Taken;

   private:
    const raster::Bitmap& target_;
    int32_t step_;
    int32_t count_ = 0;
  };

  StepSnapshot s{OldPicture(width, height), NewPicture(width, height), {}};
  raster::Bitmap target = s.OldFrame;
  Canvas canvas(target);
  EngineState state;
  state.StepCount = steps;
  Snapshotter pacer(target, step);
  base::RandomGenerator random;
  FamilyContext context{canvas, s.NewFrame, width, height, state, pacer, random, 0};
  routine(context);
  s.Target = pacer.Taken;
  return s;
}

}  // namespace transitions::testing

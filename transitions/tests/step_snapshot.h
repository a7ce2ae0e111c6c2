#pragma once
// The target as it stood after one step of a family run, for checks of the pixels a step left
// that later steps would cover.
#include <cstdint>
#include <optional>
#include <string>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {

struct StepSnapshot {
  raster::Bitmap OldFrame;
  raster::Bitmap NewFrame;
  raster::Bitmap Target;  // after step `step`; empty when the run had fewer steps
};

// Runs routine(FamilyContext&) on OldPicture with NewPicture as the new frame and StepCount
// `steps`, keeping the target as it was at the `step`-th pause (1-based).
template <typename Routine>
StepSnapshot TargetAfterStep(int32_t width, int32_t height, int32_t steps, int32_t step,
                             Routine routine) {
  StepSnapshot s{OldPicture(width, height), NewPicture(width, height), {}};
  raster::Bitmap target = s.OldFrame;
  Canvas canvas(target);
  base::RandomGenerator random;
  raster::Bitmap scratch;
  FamilyContext context{canvas, s.NewFrame, width, height, steps, random, std::nullopt, scratch};
  FamilySteps family = routine(context);
  for (int32_t pauses = 0; family.Resume();) {
    if (++pauses == step) {
      s.Target = target;
      break;
    }
  }
  return s;
}

}  // namespace transitions::testing

#pragma once
// The effect families: coroutines, one file each, begun by Transition with the variant number
// (effect number minus the family's offset).
//
// A family draws on Target from Source (or, where its geometry says so, from the target itself
// or a snapshot), step by step, and suspends after a step with `co_yield StepPause{}`. It never
// waits or looks at input: its host resumes it for the next step, or stops resuming and draws
// the whole new frame. Divisions by the step count go through transitions/arithmetic.h, so a
// zero step count raises instead of dividing. Clipped drawing: Target.SelectClip(region),
// Target.ClipBox(), Target.CopyRect(...), Target.ClearClip().
#include <cstdint>
#include <optional>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/family_steps.h"
#include "transitions/transition.h"

namespace transitions {

// What every family receives. It lives as long as the family's run.
struct FamilyContext {
  transitions::Canvas& Target;         // the picture being replaced (W × H)
  const raster::Bitmap& Source;        // the new frame, same coordinates
  int32_t W = 0;
  int32_t H = 0;
  int32_t StepCount = 0;               // n
  base::RandomGenerator& Random;       // seeded by the host before the transition begins
  std::optional<TransitionNotice> Notice;  // set by a family that gives up with a message
  // A frame a family may copy the old picture into (Door Open). The host may keep it between
  // transitions, so a large one is not allocated and faulted in again at every first step.
  raster::Bitmap& Scratch;

  int32_t Steps() const { return StepCount; }
};

FamilySteps CopyTransition(FamilyContext& c);                          // effect 0        copy.cpp
FamilySteps SlideTransition(FamilyContext& c, int32_t variant);        // 1..22           slide.cpp
FamilySteps UnfoldTransition(FamilyContext& c, int32_t variant);       // 23..64 (1..42)  unfold.cpp
FamilySteps LineDropTransition(FamilyContext& c, int32_t variant);     // 65..68 (1..4)   line_drop.cpp
FamilySteps BoxOutTransition(FamilyContext& c);                        // 69              box.cpp
FamilySteps BoxInTransition(FamilyContext& c);                         // 70              box.cpp
FamilySteps EllipseTransition(FamilyContext& c, int32_t variant);      // 71..76 (1..6)   ellipse.cpp
FamilySteps PolygonTransition(FamilyContext& c, int32_t variant);      // 77..95 (1..19)  polygon.cpp
FamilySteps RandomShapeTransition(FamilyContext& c, int32_t variant);  // 96..100 (1..5)  random_shape.cpp
FamilySteps SweepTransition(FamilyContext& c, int32_t variant);        // 101..108 (1..8) sweep.cpp

}  // namespace transitions

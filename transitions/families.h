#pragma once
// The effect families: plain routines, one file each, called by RunTransition with the variant
// number (effect number minus the family's offset).
//
// A family draws on Target from Source (or, where its geometry says so, from the target itself
// or a snapshot), step by step, with c.Pause() after a step; it tests c.Aborted() once a step
// and returns when set (piece-driven families after the step's drawing, loop-driven ones before
// it). Divisions by the step count go through transitions/arithmetic.h, so a zero step count
// raises instead of dividing. Clipped drawing: Target.SelectClip(region), Target.ClipBox(),
// Target.CopyRect(...), Target.ClearClip().
#include <cstdint>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/engine.h"

namespace transitions {

// What every family routine receives.
struct FamilyContext {
  transitions::Canvas& Target;         // the picture being replaced (W × H)
  const raster::Bitmap& Source;        // the new frame, same coordinates
  int32_t W = 0;
  int32_t H = 0;
  transitions::EngineState& State;     // StepCount (n) and TransitionAbort
  transitions::Pacer& Pacer;
  base::RandomGenerator& Random;       // reseeded by RunTransition before the family runs
  int32_t FrameDelay = 0;

  int32_t Steps() const { return State.StepCount; }
  bool Aborted() const { return State.TransitionAbort; }
  // The pause that follows a step: sleep FrameDelay, then let the host process its messages.
  void Pause() {
    Pacer.Sleep(FrameDelay);
    Pacer.ProcessMessages();
  }
};

void CopyTransition(FamilyContext& c);                          // effect 0        copy.cpp
void SlideTransition(FamilyContext& c, int32_t variant);        // 1..22           slide.cpp
void UnfoldTransition(FamilyContext& c, int32_t variant);       // 23..64 (1..42)  unfold.cpp
void LineDropTransition(FamilyContext& c, int32_t variant);     // 65..68 (1..4)   line_drop.cpp
void BoxOutTransition(FamilyContext& c);                        // 69              box.cpp
void BoxInTransition(FamilyContext& c);                         // 70              box.cpp
void EllipseTransition(FamilyContext& c, int32_t variant);      // 71..76 (1..6)   ellipse.cpp
void PolygonTransition(FamilyContext& c, int32_t variant);      // 77..95 (1..19)  polygon.cpp
void RandomShapeTransition(FamilyContext& c, int32_t variant);  // 96..100 (1..5)  random_shape.cpp
void SweepTransition(FamilyContext& c, int32_t variant);        // 101..108 (1..8) sweep.cpp

}  // namespace transitions

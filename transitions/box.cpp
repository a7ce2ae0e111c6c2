// Box Out grows a centred box from the middle; Box In closes a ring of four bands towards it.
// Both copy plain rectangles of the new frame, a few per step.
#include "base/numbers.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"

namespace transitions {
namespace {

using base::Extended;
using raster::Rect;

struct BoxGeometry {
  double Ratio = 0;        // H / W, kept as a double like every position carried between steps
  int32_t Half = 0;        // W div 2
  int32_t HalfHeight = 0;  // H div 2
  int32_t Step = 0;        // W div StepCount: the half-width gained or lost per step
};

BoxGeometry Measure(const FamilyContext& c) {
  BoxGeometry g;
  g.Ratio = double(Quotient(c.H, c.W));
  g.Half = c.W / 2;
  g.HalfHeight = c.H / 2;
  g.Step = Div(c.W, c.Steps());
  return g;
}

// The half-height that goes with half-width e.
int32_t HalfHeightFor(int32_t e, double ratio) {
  return int32_t(base::Round(Extended(e) * ratio));
}

void Copy(FamilyContext& c, const Rect& r) { c.Target.CopyRect(r, c.Source, r); }

}  // namespace

FamilySteps BoxOutTransition(FamilyContext& c) {
  const BoxGeometry g = Measure(c);
  // A step narrower than a pixel would never reach the edge.
  if (g.Step < 1) co_return;
  for (int32_t e = g.Step; e < g.Half + g.Step; e += g.Step) {
    const int32_t f = HalfHeightFor(e, g.Ratio);
    Copy(c, Rect{g.Half - e, g.HalfHeight - f, g.Half + e, g.HalfHeight + f});
    co_yield StepPause{};
  }
}

FamilySteps BoxInTransition(FamilyContext& c) {
  const BoxGeometry g = Measure(c);
  if (g.Step < 1) co_return;
  const int32_t s = g.Step, half = g.Half, hh = g.HalfHeight;
  for (int32_t e = half + s; e >= s; e -= s) {
    const int32_t f = HalfHeightFor(e, g.Ratio);
    // The right and bottom bands are given in descending order on purpose: the block transfer
    // covers Right + 1 through Left (Bottom + 1 through Top) and, with source and destination
    // alike, does not mirror.
    Copy(c, Rect{half - e, hh - f, half - e + s, hh + f});
    Copy(c, Rect{half + e, hh - f, half + e - s, hh + f});
    Copy(c, Rect{half - e + s, hh - f, half + e - s + 1, hh - f + s + 1});
    Copy(c, Rect{half - e + s, hh + f, half + e - s + 1, hh + f - s - 1});
    co_yield StepPause{};
  }
}

}  // namespace transitions

// Sweep transitions (effects 101 to 108): a brush an eighth of the picture wide and high runs a
// rectangular spiral, inwards from the top-left corner (variant 1) or outwards from the centre
// (every other variant), copying the new frame under it.
#include "base/numbers.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"

namespace transitions {

FamilySteps SweepTransition(FamilyContext& c, int32_t variant) {
  const bool inward = variant == 1;
  const int32_t w = c.W;
  const int32_t h = c.H;
  const int32_t bw = int32_t(base::Ceil(Quotient(w, 8)));
  const int32_t bh = int32_t(base::Ceil(Quotient(h, 8)));
  // The travel per step derives from the height in both directions.
  const int32_t d = int32_t(base::Ceil(Quotient(h, Quotient(c.Steps(), 4))));

  int32_t x, y, left, top, right, bottom;
  if (inward) {
    x = 0;
    y = 0;
    left = -1;
    top = -1;
    right = w - bw + 1;
    bottom = h - bh + 1;
  } else {
    x = left = w / 2 - bw;
    y = top = h / 2 - bh;
    right = w / 2;
    bottom = h / 2;
  }
  // A ring done moves the bound just passed inwards (or outwards) by one brush.
  const int32_t ringX = inward ? bw : -bw;
  const int32_t ringY = inward ? bh : -bh;

  int32_t dx = d;
  int32_t dy = 0;
  bool finished = false;
  for (int32_t step = 0; !finished && step <= Mul32(4, c.Steps()); ++step) {
    const raster::Rect brush{x, y, x + bw, y + bh};
    c.Target.CopyRect(brush, c.Source, brush);
    co_yield StepPause{};

    x += dx;
    y += dy;
    // Each turn snaps the brush onto the bound it crossed, so ring corners are always copied.
    if (dx > 0 && x >= right) {
      top += ringY;
      x = right;
      dy = dx;
      dx = 0;
    } else if (dy > 0 && y >= bottom) {
      right -= ringX;
      y = bottom;
      dx = -dy;
      dy = 0;
    } else if (dx < 0 && x <= left) {
      bottom -= ringY;
      x = left;
      dy = dx;
      dx = 0;
    } else if (dy < 0 && y <= top) {
      left += ringX;
      y = top;
      dx = -dy;
      dy = 0;
    }
    finished = inward ? (right < left || bottom < top) : (x <= 0 && y <= 0);
  }
}

}  // namespace transitions

/*
 * Implements the two moving pieces. Setup only records positions, steps and the target and source;
 * each Advance spends one step, draws, and reports whether more remain, so a caller loops on
 * Advance until it returns false. Position sums are formed in Extended before being stored back as
 * doubles.
 */
#include "transitions/pieces.h"

#include <algorithm>

#include "base/numbers.h"

namespace transitions {
namespace {

using base::Extended;

// The destination and source spans of one axis of a slide, or false when the displaced
// content misses the box on that axis.
struct Span {
  int32_t DstFrom, DstTo, SrcFrom, SrcTo;
};

// Splits one axis of the box into the destination span and the matching source span. With low 0,
// high 100 and offset −30, d is 70: the target gets 0..70 from source 30..100. With offset +30, d
// is 30: the target gets 30..100 from source 0..70. The result is false once the displaced edge
// passes the far side of the box.
bool SlideSpan(int32_t low, int32_t high, double offset, Span& span) {
  if (offset < 0) {
    const auto d = int32_t(base::Round(Extended(high) + offset));
    span = {low, d, low + high - d, high};
    return d >= low;
  }
  const auto d = int32_t(base::Round(Extended(low) + offset));
  span = {d, high, low, low + high - d};
  return d <= high;
}

// Both ends inclusive: a coordinate exactly on the area's edge counts as inside.
bool Within(Extended v, int32_t limit) { return v >= 0 && v <= limit; }

}  // namespace

void SlidingBox::Setup(int32_t startX, int32_t startY, int32_t steps, double stepX, double stepY,
                       int32_t boxLeft, int32_t boxTop, int32_t boxRight, int32_t boxBottom,
                       Canvas& target, const raster::Bitmap& source) {
  areaWidth_ = target.Width();
  areaHeight_ = target.Height();
  stepsLeft_ = steps;
  offsetX_ = startX;
  offsetY_ = startY;
  stepX_ = stepX;
  stepY_ = stepY;
  boxLeft_ = boxLeft;
  boxRight_ = boxRight;
  boxTop_ = boxTop;
  boxBottom_ = boxBottom;
  source_ = &source;
  target_ = &target;
}

bool SlidingBox::Advance() {
  // A box set up with zero steps never moves or draws.
  if (stepsLeft_ <= 0) return false;
  --stepsLeft_;
  offsetX_ = double(Extended(offsetX_) + stepX_);
  offsetY_ = double(Extended(offsetY_) + stepY_);
  Span x{}, y{};
  const bool drawX = SlideSpan(boxLeft_, boxRight_, offsetX_, x);
  const bool drawY = SlideSpan(boxTop_, boxBottom_, offsetY_, y);
  // Nothing is drawn unless the content overlaps the box on both axes.
  if (drawX && drawY) {
    target_->CopyRect(raster::Rect{x.DstFrom, y.DstFrom, x.DstTo, y.DstTo}, *source_,
                      raster::Rect{x.SrcFrom, y.SrcFrom, x.SrcTo, y.SrcTo});
  }
  return stepsLeft_ > 0;
}

void MovingStrip::Setup(int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, int32_t steps,
                        double stepX, double stepY, Canvas& target, const raster::Bitmap& source) {
  areaWidth_ = target.Width();
  areaHeight_ = target.Height();
  stepsLeft_ = steps;
  x_ = x;
  y_ = y;
  sizeX_ = sizeX;
  sizeY_ = sizeY;
  stepX_ = stepX;
  stepY_ = stepY;
  source_ = &source;
  target_ = &target;
}

bool MovingStrip::Advance() {
  if (stepsLeft_ < 1) return false;
  --stepsLeft_;
  const bool more = stepsLeft_ > 0;
  const Extended x0 = x_, x1 = Extended(x_) + sizeX_;
  const Extended y0 = y_, y1 = Extended(y_) + sizeY_;
  // The strip is drawn only when, on each axis, one of its ends lies on the area.
  if ((Within(x0, areaWidth_) || Within(x1, areaWidth_)) &&
      (Within(y0, areaHeight_) || Within(y1, areaHeight_))) {
    const raster::Rect strip{
        int32_t(base::Round(std::min(x0, x1))), int32_t(base::Round(std::min(y0, y1))),
        int32_t(base::Round(std::max(x0, x1))), int32_t(base::Round(std::max(y0, y1)))};
    target_->CopyRect(strip, *source_, strip);
  }
  // The move comes after the copy, so the first step draws at the set-up position and X() and Y()
  // afterwards give the position of the next step.
  x_ = double(Extended(x_) + stepX_);
  y_ = double(Extended(y_) + stepY_);
  return more;
}

}  // namespace transitions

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

bool Within(Extended v, int32_t limit) { return v >= 0 && v <= limit; }

}  // namespace

void TSlide::Setup(int32_t startX, int32_t startY, int32_t steps, double stepX, double stepY,
                   int32_t boxLeft, int32_t boxTop, int32_t boxRight, int32_t boxBottom,
                   Canvas& target, const raster::Bitmap& source) {
  FAreaWidth = target.Width();
  FAreaHeight = target.Height();
  FStepsLeft = steps;
  FOffsetX = startX;
  FOffsetY = startY;
  FStepX = stepX;
  FStepY = stepY;
  FBoxLeft = boxLeft;
  FBoxRight = boxRight;
  FBoxTop = boxTop;
  FBoxBottom = boxBottom;
  FSource = &source;
  FTarget = &target;
}

bool TSlide::Advance() {
  if (FStepsLeft <= 0) return false;
  --FStepsLeft;
  FOffsetX = double(Extended(FOffsetX) + FStepX);
  FOffsetY = double(Extended(FOffsetY) + FStepY);
  Span x{}, y{};
  const bool drawX = SlideSpan(FBoxLeft, FBoxRight, FOffsetX, x);
  const bool drawY = SlideSpan(FBoxTop, FBoxBottom, FOffsetY, y);
  if (drawX && drawY) {
    FTarget->CopyRect(raster::Rect{x.DstFrom, y.DstFrom, x.DstTo, y.DstTo}, *FSource,
                      raster::Rect{x.SrcFrom, y.SrcFrom, x.SrcTo, y.SrcTo});
  }
  return FStepsLeft > 0;
}

void TFold::Setup(int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, int32_t steps,
                  double stepX, double stepY, Canvas& target, const raster::Bitmap& source) {
  FAreaWidth = target.Width();
  FAreaHeight = target.Height();
  FStepsLeft = steps;
  FX = x;
  FY = y;
  FSizeX = sizeX;
  FSizeY = sizeY;
  FStepX = stepX;
  FStepY = stepY;
  FSource = &source;
  FTarget = &target;
}

bool TFold::Advance() {
  if (FStepsLeft < 1) return false;
  --FStepsLeft;
  const bool more = FStepsLeft > 0;
  const Extended x0 = FX, x1 = Extended(FX) + FSizeX;
  const Extended y0 = FY, y1 = Extended(FY) + FSizeY;
  if ((Within(x0, FAreaWidth) || Within(x1, FAreaWidth)) &&
      (Within(y0, FAreaHeight) || Within(y1, FAreaHeight))) {
    const raster::Rect strip{
        int32_t(base::Round(std::min(x0, x1))), int32_t(base::Round(std::min(y0, y1))),
        int32_t(base::Round(std::max(x0, x1))), int32_t(base::Round(std::max(y0, y1)))};
    FTarget->CopyRect(strip, *FSource, strip);
  }
  FX = double(Extended(FX) + FStepX);
  FY = double(Extended(FY) + FStepY);
  return more;
}

}  // namespace transitions

#pragma once
// The moving pieces the slide, unfold and line drop families are built from.
//
// TSlide: a fixed box of the target showing the same box of its source displaced by an offset
// that moves every step. TFold: a strip of fixed signed size anchored at a moving point that
// copies the source at its place onto the same place of the target, then moves on.
//
// Positions are doubles; every expression on them is evaluated in extended precision and
// rounded ties-to-even, so both builds give the same pixels.
#include <cstdint>

#include "raster/bitmap.h"
#include "transitions/canvas.h"

namespace transitions {

class TSlide {
 public:
  void Setup(int32_t startX, int32_t startY, int32_t steps, double stepX, double stepY,
             int32_t boxLeft, int32_t boxTop, int32_t boxRight, int32_t boxBottom, Canvas& target,
             const raster::Bitmap& source);
  // Moves, then draws the visible part of the displaced content; true while steps remain.
  bool Advance();

 private:
  int32_t FAreaWidth = 0;
  int32_t FAreaHeight = 0;
  int32_t FStepsLeft = 0;
  double FOffsetX = 0;
  double FOffsetY = 0;
  double FStepX = 0;
  double FStepY = 0;
  int32_t FBoxLeft = 0;
  int32_t FBoxRight = 0;
  int32_t FBoxTop = 0;
  int32_t FBoxBottom = 0;
  const raster::Bitmap* FSource = nullptr;
  Canvas* FTarget = nullptr;
};

class TFold {
 public:
  // The strip spans x from x to x + sizeX (negative: to the left of x), likewise on y.
  void Setup(int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, int32_t steps, double stepX,
             double stepY, Canvas& target, const raster::Bitmap& source);
  // Copies the strip when it touches the area, then moves; true while steps remain.
  bool Advance();

  double X() const { return FX; }
  double Y() const { return FY; }

 private:
  int32_t FAreaWidth = 0;
  int32_t FAreaHeight = 0;
  int32_t FStepsLeft = 0;
  double FX = 0;
  double FY = 0;
  double FSizeX = 0;
  double FSizeY = 0;
  double FStepX = 0;
  double FStepY = 0;
  const raster::Bitmap* FSource = nullptr;
  Canvas* FTarget = nullptr;
};

}  // namespace transitions

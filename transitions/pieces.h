#pragma once
// The moving pieces the slide, unfold and line drop families are built from.
//
// SlidingBox: a fixed box of the target showing the same box of its source displaced by an
// offset that moves every step. MovingStrip: a strip of fixed signed size anchored at a moving
// point that copies the source at its place onto the same place of the target, then moves on.
//
// Positions are doubles; every expression on them is evaluated in extended precision and
// rounded ties-to-even, so both builds give the same pixels.
#include <cstdint>

#include "raster/bitmap.h"
#include "transitions/canvas.h"

namespace transitions {

class SlidingBox {
 public:
  void Setup(int32_t startX, int32_t startY, int32_t steps, double stepX, double stepY,
             int32_t boxLeft, int32_t boxTop, int32_t boxRight, int32_t boxBottom, Canvas& target,
             const raster::Bitmap& source);
  // Moves, then draws the visible part of the displaced content; true while steps remain.
  bool Advance();

 private:
  int32_t areaWidth_ = 0;
  int32_t areaHeight_ = 0;
  int32_t stepsLeft_ = 0;
  double offsetX_ = 0;
  double offsetY_ = 0;
  double stepX_ = 0;
  double stepY_ = 0;
  int32_t boxLeft_ = 0;
  int32_t boxRight_ = 0;
  int32_t boxTop_ = 0;
  int32_t boxBottom_ = 0;
  const raster::Bitmap* source_ = nullptr;
  Canvas* target_ = nullptr;
};

class MovingStrip {
 public:
  // The strip spans x from x to x + sizeX (negative: to the left of x), likewise on y.
  void Setup(int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, int32_t steps, double stepX,
             double stepY, Canvas& target, const raster::Bitmap& source);
  // Copies the strip when it touches the area, then moves; true while steps remain.
  bool Advance();

  double X() const { return x_; }
  double Y() const { return y_; }

 private:
  int32_t areaWidth_ = 0;
  int32_t areaHeight_ = 0;
  int32_t stepsLeft_ = 0;
  double x_ = 0;
  double y_ = 0;
  double sizeX_ = 0;
  double sizeY_ = 0;
  double stepX_ = 0;
  double stepY_ = 0;
  const raster::Bitmap* source_ = nullptr;
  Canvas* target_ = nullptr;
};

}  // namespace transitions

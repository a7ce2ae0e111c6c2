#pragma once
// Bitmap: the one pixel buffer of the project.
//
// Layout: 32 bits per pixel, rows top to bottom, each pixel the bytes B, G, R, X in memory
// (a little-endian uint32_t 0xXXRRGGBB), the layout of a Windows 32-bit top-down DIB, so the
// Windows host presents it without conversion. Stride is Width() pixels (no row padding).
// The bitmap owns its memory. The X byte is kept at 0 by every drawing operation except
// where a picture carries alpha (see picture.h).
#include <cstdint>
#include <vector>

#include "raster/rect.h"

namespace raster {

using Pixel = uint32_t;  // 0x00RRGGBB

// A Windows colour value 0x00BBGGRR (red in the low byte), as stored in show packages.
using ColorRef = uint32_t;

constexpr Pixel PixelFromRgb(uint8_t r, uint8_t g, uint8_t b) {
  return (Pixel(r) << 16) | (Pixel(g) << 8) | Pixel(b);
}
constexpr Pixel PixelFromColorRef(ColorRef c) {
  return PixelFromRgb(uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF));
}
constexpr uint8_t RedOf(Pixel p) { return uint8_t(p >> 16); }
constexpr uint8_t GreenOf(Pixel p) { return uint8_t(p >> 8); }
constexpr uint8_t BlueOf(Pixel p) { return uint8_t(p); }

class Bitmap {
 public:
  Bitmap() = default;
  // A width or height of 0 or below gives an empty bitmap.
  Bitmap(int32_t width, int32_t height, Pixel fill = 0);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  Rect Bounds() const { return Rect{0, 0, width_, height_}; }

  // Resizes to width × height; the content becomes `fill`. Throws std::bad_alloc when the
  // pixels cannot be allocated, leaving the bitmap unchanged.
  void SetSize(int32_t width, int32_t height, Pixel fill = 0);

  Pixel* Row(int32_t y) { return pixels_.data() + size_t(y) * size_t(width_); }
  const Pixel* Row(int32_t y) const { return pixels_.data() + size_t(y) * size_t(width_); }
  Pixel At(int32_t x, int32_t y) const { return Row(y)[x]; }
  void Set(int32_t x, int32_t y, Pixel p) { Row(y)[x] = p; }

  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }
  size_t StrideBytes() const { return size_t(width_) * sizeof(Pixel); }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace raster

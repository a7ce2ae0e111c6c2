#include "raster/bitmap.h"

#include <cstdint>
#include <new>

namespace raster {

Bitmap::Bitmap(int32_t width, int32_t height, Pixel fill) { SetSize(width, height, fill); }

void Bitmap::SetSize(int32_t width, int32_t height, Pixel fill) {
  if (width <= 0 || height <= 0) width = height = 0;
  if (uint64_t(width) * uint64_t(height) > SIZE_MAX / sizeof(Pixel)) throw std::bad_alloc();
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), fill);
}

}  // namespace raster

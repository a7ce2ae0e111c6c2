#include "raster/bitmap.h"

#include <cstdint>
#include <new>

namespace raster {

Bitmap::Bitmap(int32_t width, int32_t height, Pixel fill) { SetSize(width, height, fill); }

void Bitmap::SetSize(int32_t width, int32_t height, Pixel fill) {
  if (width <= 0 || height <= 0) width = height = 0;
  const uint64_t count = uint64_t(width) * uint64_t(height);
  if (count > pixels_.max_size()) throw std::bad_alloc();
  // The pixels are allocated before the size changes, so a failed allocation leaves the bitmap
  // as it was. Within the capacity, assign allocates nothing and cannot fail.
  if (count > pixels_.capacity()) {
    pixels_ = std::vector<Pixel>(size_t(count), fill);
  } else {
    pixels_.assign(size_t(count), fill);
  }
  width_ = width;
  height_ = height;
}

}  // namespace raster

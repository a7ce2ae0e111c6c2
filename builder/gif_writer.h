#pragma once
// Animated GIF output through giflib: one global palette, every frame whole, looping forever.
#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap.h"

namespace showpack {

struct GifFrame {
  const raster::Bitmap* Picture;
  int32_t DelayCentiseconds;
};

// Frames of equal size. Up to 256 distinct colours are kept exactly; more are reduced to a
// fixed 3-3-2 palette. Throws base::IoError when the file cannot be written.
void WriteAnimatedGif(const std::string& path, const std::vector<GifFrame>& frames);

}  // namespace showpack

#pragma once
// The largest picture any decoder produces: 2^27 pixels (512 MiB of 32-bit pixels) after
// scaling, checked in 64 bits before anything is allocated. Larger pictures are rejected as if
// their data were damaged.
#include <cstdint>

namespace pictures {

inline constexpr int64_t kMaxPicturePixels = int64_t(1) << 27;

// Throws PictureError when width × height is empty or above maxPixels.
void CheckPictureSize(int64_t width, int64_t height, int64_t maxPixels = kMaxPicturePixels);

}  // namespace pictures

#pragma once
// The resampling filter behind Resample and DrawPicture: per axis, area averaging when shrinking
// and bilinear interpolation when enlarging, with 14-bit fixed-point weights.
#include "raster/bitmap.h"
#include "raster/pieces.h"

namespace raster {

// The pixels `part` (within 0, 0, fullWidth, fullHeight) of src scaled to fullWidth × fullHeight.
// All four bytes of each pixel are filtered alike.
Bitmap ResamplePart(const Bitmap& src, int64_t fullWidth, int64_t fullHeight,
                    const detail::Box& part);

}  // namespace raster

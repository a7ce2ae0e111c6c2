#pragma once
// The two-colour background gradient in thirteen styles (0 to 12).
#include <cstdint>

#include "raster/bitmap.h"

namespace gradient {

constexpr uint8_t kStyleCount = 13;

// Paints style `style` from `first` (band 0) towards `second` on a private bitmap of
// rect.Right × rect.Bottom pixels and copies it whole onto dst at (0, 0), so dst never shows a
// half-painted gradient. rect.Left and rect.Top are not used. A style outside 0..12 copies the
// unpainted private bitmap (white). Returns the rectangle of dst that changed.
raster::Rect PaintGradient(raster::Bitmap& dst, uint8_t style, raster::ColorRef first,
                           raster::ColorRef second, const raster::Rect& rect);

// The colour of band k of a ramp over n bands from first to second.
raster::Pixel RampColor(raster::ColorRef first, raster::ColorRef second, int32_t k, int32_t n);

}  // namespace gradient

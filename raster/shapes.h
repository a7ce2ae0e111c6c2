#pragma once
// Filled shapes with a brush and no outline, using the Region edge convention.
#include <span>

#include "raster/bitmap.h"
#include "raster/region.h"

namespace raster {

Rect FillEllipse(Bitmap& dst, const Rect& bounds, Pixel color);
Rect FillPolygon(Bitmap& dst, std::span<const Point> points, Pixel color,
                 FillMode mode = FillMode::Alternate);

}  // namespace raster

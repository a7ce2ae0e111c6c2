/*
 * Builds the regions the tests compare against: one triangle as a closed polygon, and a union
 * grown one region at a time.
 */
#include "transitions/tests/triangle_region.h"

#include <array>

namespace transitions {

raster::Region TriangleRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                              int32_t y3) {
  const std::array<raster::Point, 4> points{{{x1, y1}, {x2, y2}, {x3, y3}, {x1, y1}}};
  return raster::Region::FromPolygon(points, raster::FillMode::Winding);
}

void UniteRegion(raster::Region& accumulated, raster::Region added) {
  accumulated |= added;
}

}  // namespace transitions

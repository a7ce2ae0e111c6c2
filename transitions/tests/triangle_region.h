#pragma once
// The region helpers the polygon family is defined with: a step's region is the union of its
// triangles' regions. The family builds that union in one scan (Region::UnionOfTriangles); the
// tests check it against these.
#include <cstdint>

#include "raster/region.h"

namespace transitions {

// The polygon (x1, y1), (x2, y2), (x3, y3), (x1, y1) in winding fill mode.
raster::Region TriangleRegion(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                              int32_t y3);

// accumulated := accumulated ∪ added; the added region is consumed.
void UniteRegion(raster::Region& accumulated, raster::Region added);

}  // namespace transitions

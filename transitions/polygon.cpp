// Polygon region transitions (effects 77 to 95): each step clips the target to a union of
// triangles covering everything revealed so far and copies the new frame through it.
#include <algorithm>
#include <utility>

#include "raster/region.h"
#include "transitions/clip_copy.h"
#include "transitions/families.h"
#include "transitions/polygon_geometry.h"
#include "transitions/triangle_region.h"

namespace transitions {
namespace {

bool OffPicture(const Triangle& t, int32_t w, int32_t h) {
  const auto [minX, maxX] = std::minmax({t.A.X, t.B.X, t.C.X});
  const auto [minY, maxY] = std::minmax({t.A.Y, t.B.Y, t.C.Y});
  return minX >= w || minY >= h || maxX <= 0 || maxY <= 0;
}

// The union of the step's triangles. Only the pixels on the picture take part in the copy, so a
// triangle wholly off it, or one repeating the triangle before it, is left out.
raster::Region StepRegion(const StepTriangles& triangles, int32_t w, int32_t h) {
  raster::Region region;
  const Triangle* previous = nullptr;
  for (const Triangle& t : triangles) {
    if (OffPicture(t, w, h) || (previous != nullptr && t == *previous)) continue;
    raster::Region added = TriangleRegion(t.A.X, t.A.Y, t.B.X, t.B.Y, t.C.X, t.C.Y);
    if (previous == nullptr) {
      region = std::move(added);
    } else {
      UniteRegion(region, std::move(added));
    }
    previous = &t;
  }
  return region;
}

}  // namespace

void PolygonTransition(FamilyContext& c, int32_t variant) {
  constexpr int32_t kTriangles = 11;
  for (int32_t i = 0; !c.Aborted() && i <= c.Steps(); ++i) {
    if (variant == kTriangles) i = TrianglesStepIndex(i, c.Steps());
    const StepTriangles triangles = PolygonTriangles(variant, i, c.Steps(), c.W, c.H);
    if (triangles.Count > 0) CopyThroughRegion(c, StepRegion(triangles, c.W, c.H));
    c.Pause();
  }
}

}  // namespace transitions

// Polygon region transitions (effects 77 to 95): each step clips the target to a union of
// triangles covering everything revealed so far and copies the new frame through it.
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "raster/region.h"
#include "transitions/clip_copy.h"
#include "transitions/families.h"
#include "transitions/polygon_geometry.h"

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
  std::array<Triangle, StepTriangles::Capacity> kept;
  size_t count = 0;
  for (const Triangle& t : triangles) {
    if (OffPicture(t, w, h) || (count > 0 && t == kept[count - 1])) continue;
    kept[count++] = t;
  }
  return raster::Region::UnionOfTriangles(std::span(kept.data(), count));
}

}  // namespace

FamilySteps PolygonTransition(FamilyContext& c, int32_t variant) {
  constexpr int32_t kTriangles = 11;
  for (int32_t i = 0; i <= c.Steps(); ++i) {
    if (variant == kTriangles) i = TrianglesStepIndex(i, c.Steps());
    const StepTriangles triangles = PolygonTriangles(variant, i, c.Steps(), c.W, c.H);
    if (triangles.Count > 0) CopyThroughRegion(c, StepRegion(triangles, c.W, c.H));
    co_yield StepPause{};
  }
}

}  // namespace transitions

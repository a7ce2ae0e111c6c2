// Polygon region transitions (effects 77 to 95): each step clips the target to a union of
// triangles covering everything revealed so far and copies the new frame through it.
#include <utility>

#include "raster/region.h"
#include "transitions/clip_copy.h"
#include "transitions/families.h"
#include "transitions/polygon_geometry.h"
#include "transitions/triangle_region.h"

namespace transitions {

void PolygonTransition(FamilyContext& c, int32_t variant) {
  constexpr int32_t kTriangles = 11;
  for (int32_t i = 0; !c.Aborted() && i <= c.Steps(); ++i) {
    if (variant == kTriangles) i = TrianglesStepIndex(i, c.Steps());
    const StepTriangles triangles = PolygonTriangles(variant, i, c.Steps(), c.W, c.H);
    if (triangles.Count > 0) {
      raster::Region region;
      for (const Triangle& t : triangles) {
        UniteRegion(region, TriangleRegion(t.A.X, t.A.Y, t.B.X, t.B.Y, t.C.X, t.C.Y));
      }
      CopyThroughRegion(c, std::move(region));
    }
    c.Pause();
  }
}

}  // namespace transitions

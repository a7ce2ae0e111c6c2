/*
 * Checks that FillPolygon and FillEllipse write value 5 into exactly the region that Region builds
 * for the same shape, clipped to the bitmap, and that they return that region's bounding box. A
 * second test checks that shapes placed at the edges of the 32-bit coordinate range give the
 * expected empty or full results.
 */
#include "raster/shapes.h"

#include <gtest/gtest.h>

#include "testsupport/raster_asserts.h"

namespace raster {
namespace {

TEST(ShapesTest, FilledShapesCoverTheirRegions) {
  const Region bounds = Region::FromRect({0, 0, 40, 30});
  // Several points lie outside the 40 × 30 bounds, so clipping is exercised. The edges cross each
  // other, so the fill mode decides the inner part.
  const std::vector<Point> star = {{20, -5}, {30, 35}, {-4, 10}, {44, 10}, {8, 35}};
  for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
    Bitmap b(40, 30);
    const Region expected = Region::FromPolygon(star, mode) & bounds;
    EXPECT_EQ(FillPolygon(b, star, 5, mode), expected.Box());
    EXPECT_REGION_EQ(testsupport::RegionOfValue(b, 5), expected);
  }
  // The first ellipse lies inside, the second reaches past the edges, and the third has its last
  // two values smaller than its first two.
  for (const Rect r : {Rect{3, 4, 33, 25}, Rect{-20, -10, 15, 50}, Rect{30, 20, 5, 2}}) {
    Bitmap b(40, 30);
    const Region expected = Region::FromEllipse(r) & bounds;
    EXPECT_EQ(FillEllipse(b, r, 5), expected.Box());
    EXPECT_REGION_EQ(testsupport::RegionOfValue(b, 5), expected);
  }
}

TEST(ShapesTest, ShapesFarOutsideTouchNothing) {
  Bitmap b(10, 10);
  // Coordinates at INT32_MIN and INT32_MAX must still give an exact answer: an empty Rect when
  // nothing is touched.
  EXPECT_EQ(FillEllipse(b, {INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MAX}, 5), Rect{});
  const std::vector<Point> tri = {{INT32_MAX, 0}, {INT32_MAX, 10}, {INT32_MAX - 10, 5}};
  EXPECT_EQ(FillPolygon(b, tri, 5), Rect{});
  // This box spans the whole 32-bit range, so the ellipse is expected to cover the entire 10 × 10
  // bitmap.
  EXPECT_EQ(FillEllipse(b, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 5), (Rect{0, 0, 10, 10}));
}

}  // namespace
}  // namespace raster

/*
 * Tests the gradient painter through its two public functions. RampColor is checked against worked
 * values, then each style is painted into a bitmap prefilled with a non-white colour and inspected
 * pixel by pixel, or as the Region that testsupport::RegionOfValue returns for one value.
 * PaintGradient paints on a private white bitmap and copies it whole, so white left in dst marks
 * pixels a style did not paint.
 */
#include "gradient/gradient.h"

#include <gtest/gtest.h>

#include "raster/region.h"
#include "testsupport/raster_asserts.h"

namespace gradient {
namespace {

using raster::Bitmap;
using raster::PixelFromRgb;
using raster::Rect;
using raster::Region;

constexpr raster::ColorRef kRed = 0x0000FF;   // 0x00BBGGRR
constexpr raster::ColorRef kBlue = 0xFF0000;
constexpr raster::Pixel kWhite = 0xFFFFFF;

// The rect covers the whole bitmap, so the copy lands exactly on dst. The prefill keeps untouched
// pixels apart from white and from the red-to-blue ramp, whose green byte is always 0.
Bitmap Paint(uint8_t style, int w, int h, raster::ColorRef a = kRed, raster::ColorRef b = kBlue) {
  Bitmap dst(w, h, 0x123456);
  PaintGradient(dst, style, a, b, Rect{0, 0, w, h});
  return dst;
}

// Band 128 of 255 traced: red 255 + MulDiv(128, -255, 255) = 127, blue 0 + 128 = 128. Bands 0 and
// n give the two colours exactly.
TEST(GradientTest, RampRunsFromFirstToSecondWithMulDivRounding) {
  EXPECT_EQ(RampColor(kRed, kBlue, 0, 255), PixelFromRgb(255, 0, 0));
  EXPECT_EQ(RampColor(kRed, kBlue, 255, 255), PixelFromRgb(0, 0, 255));
  // MulDiv(128, -255, 255) = -128, MulDiv(128, 255, 255) = 128
  EXPECT_EQ(RampColor(kRed, kBlue, 128, 255), PixelFromRgb(127, 0, 128));
  // halves away from zero: 1 * -1 / 2 = -1
  EXPECT_EQ(RampColor(0x000001, 0x000000, 1, 2), PixelFromRgb(0, 0, 0));
}

TEST(GradientTest, HorizontalRampGivesTwoColumnsPerBandAt512) {
  // 512 columns over bands 0..255 give 512 / 256 = 2 columns per band, so columns 2k and 2k+1 both
  // show band k. Rows 1 and 2 are checked to show that every row is the same.
  const Bitmap b = Paint(0, 512, 3);
  for (int k = 0; k <= 255; ++k) {
    ASSERT_EQ(b.At(2 * k, 1), RampColor(kRed, kBlue, k, 255)) << k;
    ASSERT_EQ(b.At(2 * k + 1, 2), RampColor(kRed, kBlue, k, 255)) << k;
  }
  // Column 256 is band 128, the value traced in the ramp test.
  EXPECT_EQ(b.At(256, 0), PixelFromRgb(127, 0, 128));
  EXPECT_EQ(b.At(511, 0), PixelFromRgb(0, 0, 255));
}

TEST(GradientTest, VerticalRampRowsFollowBands) {
  // 256 rows over bands 0..255 give exactly one row per band.
  const Bitmap b = Paint(1, 3, 256);
  for (int k = 0; k <= 255; ++k) ASSERT_EQ(b.At(0, k), RampColor(kRed, kBlue, k, 255)) << k;
}

TEST(GradientTest, MirroredVerticalAt768FillsEveryRowFromBothEnds) {
  // Style 4 at 768 rows runs bands 0..384 from both ends, so rows k and 768 - k share band k. Row
  // 384, in the middle, is band 384, the second colour.
  const Bitmap b = Paint(4, 5, 768);
  for (int k = 0; k <= 384; ++k) ASSERT_EQ(b.At(2, k), RampColor(kRed, kBlue, k, 384)) << "row " << k;
  for (int k = 1; k <= 384; ++k) {
    ASSERT_EQ(b.At(2, 768 - k), RampColor(kRed, kBlue, k, 384)) << "row " << 768 - k;
  }
  // Column 0 of the middle row is checked to show that the band fills the whole row.
  EXPECT_EQ(b.At(0, 384), PixelFromRgb(0, 0, 255));
}

TEST(GradientTest, MirroredHorizontalIsTheSameAcross) {
  // Style 5 at 101 columns: columns k and 101 - k share band k of 50. Only column 0 shows band 0,
  // and the two middle columns, 50 and 51, both show band 50.
  const Bitmap b = Paint(5, 101, 2);
  for (int k = 0; k <= 50; ++k) {
    ASSERT_EQ(b.At(k, 0), RampColor(kRed, kBlue, k, 50)) << k;
    if (k > 0) {
      ASSERT_EQ(b.At(101 - k, 1), RampColor(kRed, kBlue, k, 50)) << k;
    }
  }
}

TEST(GradientTest, MirroredStylesOneRowOrColumnHighPaintNothing) {
  // One row for the vertical mirror, or one column for the horizontal one, leaves the private
  // bitmap all white, and the whole of it is copied.
  EXPECT_EQ(testsupport::RegionOfValue(Paint(4, 7, 1), kWhite), Region::FromRect({0, 0, 7, 1}));
  EXPECT_EQ(testsupport::RegionOfValue(Paint(5, 1, 7), kWhite), Region::FromRect({0, 0, 1, 7}));
}

TEST(GradientTest, ConcentricEllipsesStartOneStepInside) {
  // At 1024 x 768: sx = 768 / 155, sy = 576 / 155; ellipse 0 is (-251, -188, 1279, 960) and
  // ellipse 1 is (-246, -184, 1274, 956) after truncation.
  const Bitmap b = Paint(2, 1024, 768);
  const Region bounds = Region::FromRect({0, 0, 1024, 768});
  const Region first = (Region::FromEllipse({-251, -188, 1279, 960}) -
                        Region::FromEllipse({-246, -184, 1274, 956})) & bounds;
  // Only the ring between ellipses 0 and 1, clipped to the bitmap, keeps band 0 (pure red). Later
  // ellipses cover everything inside it.
  EXPECT_REGION_EQ(testsupport::RegionOfValue(b, PixelFromRgb(255, 0, 0)), first);
  // The centre pixel shows band 155 of 155, the second colour.
  EXPECT_EQ(b.At(512, 384), RampColor(kRed, kBlue, 155, 155));
}

TEST(GradientTest, NestedRectanglesStartWithTheWholeBitmap) {
  const Bitmap b = Paint(3, 510, 255);
  // sx = 1, sy = 0.5: rectangle k is (k, Trunc(k / 2), 510 - k, 255 - Trunc(k / 2)).
  EXPECT_EQ(b.At(0, 100), RampColor(kRed, kBlue, 0, 255));
  EXPECT_EQ(b.At(10, 100), RampColor(kRed, kBlue, 10, 255));
  // Rectangle 254 is (254, 127, 256, 128), the last with width, so (254, 127) shows band 254.
  // Rectangle 255 is (255, 127, 255, 128), which is empty.
  EXPECT_EQ(b.At(254, 127), RampColor(kRed, kBlue, 254, 255));
}

TEST(GradientTest, StylesCoverTheBitmap) {
  // Every style paints every pixel; the diagonal styles may leave out the last column and row,
  // which their corner points at W - 1 and H - 1 do not reach.
  for (uint8_t style = 0; style < kStyleCount; ++style) {
    SCOPED_TRACE(int(style));
    const Bitmap b = Paint(style, 67, 45, 0x102030, 0x405060);
    const Region white = testsupport::RegionOfValue(b, kWhite);
    // Styles 6 to 9 are the diagonal ones. At 67 x 45 they may leave white only in column 66 and
    // row 44.
    if (style >= 6 && style <= 9) {
      EXPECT_TRUE((white - Region::FromRect({66, 0, 67, 45}) - Region::FromRect({0, 44, 67, 45})).IsEmpty())
          << white;
    } else {
      EXPECT_TRUE(white.IsEmpty()) << white;
    }
  }
}

TEST(GradientTest, DiagonalStylesStartAtTheirCorner) {
  // The first bands are slivers thinner than a pixel; the corner pixel shows one of the first few.
  const struct {
    uint8_t Style;
    int X, Y;
  } corners[] = {{6, 0, 0}, {7, 98, 0}, {8, 98, 58}, {9, 0, 58}};
  for (const auto& c : corners) {
    const raster::Pixel p = Paint(c.Style, 100, 60).At(c.X, c.Y);
    // In a red-to-blue ramp over 255 bands, band k has red 255 - k, so red >= 251 means band 4 or
    // lower.
    EXPECT_GE(raster::RedOf(p), 251) << int(c.Style);
    // Blue equals the band number in this ramp, so this checks that the pixel is exactly the ramp
    // colour of its own band.
    EXPECT_EQ(p, RampColor(kRed, kBlue, raster::BlueOf(p), 255)) << int(c.Style);
  }
}

TEST(GradientTest, FanReachesTheMiddleOfTheTopEdgeHalfway) {
  // Top-edge triangle 128 spans columns MulDiv(128, 100, 255) = 50 to MulDiv(129, 100, 255) = 51.
  EXPECT_EQ(Paint(10, 100, 60).At(50, 0), RampColor(kRed, kBlue, 128, 255));
}

TEST(GradientTest, UnknownStyleCopiesTheUnpaintedBitmap) {
  // 13 is the first value past kStyleCount, and 255 is the largest uint8_t.
  for (uint8_t style : {13, 200, 255}) {
    EXPECT_EQ(testsupport::RegionOfValue(Paint(style, 9, 4), kWhite), Region::FromRect({0, 0, 9, 4}));
  }
}

TEST(GradientTest, UsesOnlyRightAndBottomAndCopiesToTheOrigin) {
  Bitmap dst(20, 10, 0x123456);
  // Left 15 and top 7 are ignored. An 8 x 5 gradient lands at the origin, and the returned
  // rectangle says so. Red to red makes every painted pixel red.
  EXPECT_EQ(PaintGradient(dst, 0, kRed, kRed, Rect{15, 7, 8, 5}), (Rect{0, 0, 8, 5}));
  EXPECT_EQ(testsupport::RegionOfValue(dst, PixelFromRgb(255, 0, 0)), Region::FromRect({0, 0, 8, 5}));
  // An empty size copies nothing.
  for (const Rect r : {Rect{0, 0, 0, 5}, Rect{0, 0, 5, 0}, Rect{0, 0, -5, 5}}) {
    Bitmap untouched(4, 4, 7);
    EXPECT_EQ(PaintGradient(untouched, 1, kRed, kBlue, r), Rect{});
    EXPECT_EQ(untouched, Bitmap(4, 4, 7));
  }
}

}  // namespace
}  // namespace gradient

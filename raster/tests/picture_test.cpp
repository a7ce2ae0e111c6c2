/*
 * Tests resampling and picture drawing against hand-computed pixel values. Flat images must stay
 * flat, shrinking must average the covered source areas, and enlarging must interpolate between
 * pixel centres. Each transparency mode must treat the top byte as the expectations show. Direct
 * scaled drawing must match resampling the whole picture and copying its visible part, and
 * RowResampler must give the same rows in any request order.
 */
#include "raster/picture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "raster/row_resampler.h"
#include "testsupport/raster_asserts.h"

namespace raster {
namespace {

Bitmap Flat(int w, int h, Pixel p) { return Bitmap(w, h, p); }

TEST(ResampleTest, FlatStaysFlatAtAnySize) {
  const Pixel p = 0x00C08040;
  for (const auto& [w, h] : {std::pair{1, 1}, {7, 3}, {40, 40}, {100, 9}, {13, 200}}) {
    EXPECT_BITMAP_EQ(Resample(Flat(40, 40, p), w, h), Flat(w, h, p)) << w << "x" << h;
  }
}

TEST(ResampleTest, ShrinkingAveragesAreas) {
  Bitmap src(4, 2);
  // Columns 0, 1 hold 0 and 200 in the blue byte, columns 2, 3 hold 100 and 101.
  for (int y = 0; y < 2; ++y) {
    src.Set(0, y, 0);
    src.Set(1, y, 200);
    src.Set(2, y, 100);
    src.Set(3, y, 101);
  }
  const Bitmap half = Resample(src, 2, 1);
  EXPECT_EQ(half.At(0, 0), 100u);
  // Output column 1 averages source columns 2 and 3: (100 + 101) / 2.
  EXPECT_EQ(half.At(1, 0), 101u);  // 100.5 rounds up
  // A third: output pixel 0 covers source columns 0 .. 1.33.
  const Bitmap third = Resample(src, 3, 1);
  EXPECT_EQ(third.At(0, 0), 50u);  // (0 * 1 + 200 * 1/3) / (4/3)
}

TEST(ResampleTest, EnlargingInterpolatesBetweenCentres) {
  Bitmap src(2, 1);
  src.Set(0, 0, 0);
  src.Set(1, 0, 200);
  const Bitmap wide = Resample(src, 4, 1);
  // Output centres map to source positions -0.25, 0.25, 0.75, 1.25 from pixel 0's centre.
  EXPECT_EQ(wide.At(0, 0), 0u);
  // A quarter of the way from 0 to 200 is 50 and three quarters is 150; positions outside 0 .. 1
  // take the nearer edge value.
  EXPECT_EQ(wide.At(1, 0), 50u);
  EXPECT_EQ(wide.At(2, 0), 150u);
  EXPECT_EQ(wide.At(3, 0), 200u);
}

TEST(ResampleTest, EmptyCases) {
  EXPECT_TRUE(Resample(Flat(4, 4, 1), 0, 5).IsEmpty());
  EXPECT_EQ(Resample(Bitmap(), 3, 2), Flat(3, 2, 0));
}

TEST(DrawPictureTest, OpaqueClearsTheXByte) {
  Picture pic{Flat(2, 2, 0xFF102030), Transparency::None};
  Bitmap dst(4, 4, 0x00777777);
  EXPECT_EQ(DrawPicture(dst, {1, 1, 3, 3}, pic), (Rect{1, 1, 3, 3}));
  // The top byte is written as zero while the other three bytes are copied.
  EXPECT_EQ(dst.At(1, 1), 0x00102030u);
  EXPECT_EQ(dst.At(0, 0), 0x00777777u);
}

TEST(DrawPictureTest, MaskAndAlpha) {
  Bitmap pixels(2, 1);
  pixels.Set(0, 0, 0x00FF0000);  // transparent
  pixels.Set(1, 0, 0xFF00FF00);  // opaque
  Bitmap dst(2, 1, 0x00000080);
  DrawPicture(dst, {0, 0, 2, 1}, Picture{pixels, Transparency::Mask});
  // Under Mask a pixel with a zero top byte leaves the destination untouched, and one with a full
  // top byte is copied with that byte cleared.
  EXPECT_EQ(dst.At(0, 0), 0x00000080u);
  EXPECT_EQ(dst.At(1, 0), 0x0000FF00u);

  Bitmap half(1, 1, 0x80FF0000);  // red at alpha 128 over blue 128
  Bitmap under(1, 1, 0x00000080);
  DrawPicture(under, {0, 0, 1, 1}, Picture{half, Transparency::Alpha});
  // Red becomes 255 × 128 / 255 = 128 and blue keeps 128 × 127 / 255 ≈ 63.7, expected as 64.
  EXPECT_EQ(under.At(0, 0), PixelFromRgb(128, 0, 64));
}

TEST(DrawPictureTest, ScaledAndClippedToTheDestination) {
  Picture pic{Flat(10, 10, 0x00ABCDEF), Transparency::None};
  Bitmap dst(8, 8);
  // The 104 × 55 target lies mostly off the bitmap; only columns 0 .. 3 of rows 0 .. 4 are
  // painted, and nothing beyond them changes.
  EXPECT_EQ(DrawPicture(dst, {-100, -50, 4, 5}, pic), (Rect{0, 0, 4, 5}));
  EXPECT_EQ(testsupport::RegionOfValue(dst, 0x00ABCDEF), Region::FromRect({0, 0, 4, 5}));
  // A huge target rectangle computes only its visible part.
  EXPECT_EQ(DrawPicture(dst, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, pic), (Rect{0, 0, 8, 8}));
  EXPECT_EQ(dst.At(7, 7), 0x00ABCDEFu);
  EXPECT_EQ(DrawPicture(dst, {4, 4, 2, 2}, pic), Rect{});
}

TEST(DrawPictureTest, SameResultAsResampleThenDraw) {
  Bitmap src(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) src.Set(x, y, PixelFromRgb(uint8_t(x * 8), uint8_t(y * 12), uint8_t(x * y)));
  Bitmap direct(50, 40), viaResample(50, 40);
  DrawPicture(direct, {-7, 3, 63, 33}, Picture{src, Transparency::None});
  // The target is 70 × 30, so the reference resamples to that size, shifts by (−7, 3) keeping
  // columns 7 .. 56, and clears the top byte as None does.
  const Bitmap scaled = Resample(src, 70, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 7; x < 57; ++x) viaResample.Set(x - 7, y + 3, scaled.At(x, y) & 0xFFFFFF);
  EXPECT_BITMAP_EQ(direct, viaResample);
}

TEST(RowResamplerTest, RowsInAnyOrderMatchAscendingOrder) {
  // Rows kept from earlier output rows must never stand in for the wrong source rows.
  Bitmap src(37, 53);
  for (int y = 0; y < 53; ++y)
    for (int x = 0; x < 37; ++x) src.Set(x, y, Pixel(x * 2654435761u ^ y * 40503u));
  for (const auto& [w, h] : {std::pair{20, 29}, std::pair{90, 140}, std::pair{37, 11}}) {
    const detail::Box all{0, 0, w, h};
    const Bitmap ascending = Resample(src, w, h);
    RowResampler scaler(src, w, h, all);
    Bitmap shuffled(w, h);
    for (int k = 0; k < h; ++k) {
      // With h = 5 the order is 0, 4, 1, 3, 2.
      const int j = k % 2 == 0 ? k / 2 : h - 1 - k / 2;  // first, last, second, ...
      scaler.Row(j, shuffled.Row(j));
      EXPECT_EQ(std::vector<Pixel>(shuffled.Row(j), shuffled.Row(j) + w),
                std::vector<Pixel>(ascending.Row(j), ascending.Row(j) + w))
          << w << "x" << h << " row " << j;
    }
  }
}

}  // namespace
}  // namespace raster

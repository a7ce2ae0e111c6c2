#include "raster/blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include "testsupport/raster_asserts.h"

namespace raster {
namespace {

constexpr Pixel kOld = 0xEEEEEE;

// Source pixel (x, y) holds x in the green byte and y in the blue byte, plus one in red, so every
// copied pixel names where it came from.
Pixel P(int x, int y) { return PixelFromRgb(1, uint8_t(x), uint8_t(y)); }

Bitmap Numbered(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Set(x, y, P(x, y));
  return b;
}

struct Written {
  int X, Y;
  Pixel Value;
};

struct CopyCase {
  const char* Name;
  Rect Dst, Src;
  Rect Changed;
  std::vector<Written> Pixels;  // spot checks; everything outside Changed keeps kOld
};

TEST(CopyRectTest, RectangleRules) {
  const CopyCase cases[] = {
      {"plain", {2, 1, 5, 3}, {0, 0, 3, 2}, {2, 1, 5, 3}, {{2, 1, P(0, 0)}, {4, 2, P(2, 1)}}},
      // Both descending on x (the right band of a closing box): columns Right + 1 .. Left, not
      // mirrored.
      {"both descending x", {5, 1, 2, 3}, {3, 0, 0, 2}, {3, 1, 6, 3},
       {{3, 1, P(1, 0)}, {5, 1, P(3, 0)}, {5, 2, P(3, 1)}}},
      {"both descending y", {0, 4, 2, 1}, {0, 5, 2, 2}, {0, 2, 2, 5},
       {{0, 2, P(0, 3)}, {1, 4, P(1, 5)}}},
      {"destination alone descending mirrors", {5, 1, 2, 3}, {1, 0, 4, 2}, {3, 1, 6, 3},
       {{3, 1, P(3, 0)}, {4, 1, P(2, 0)}, {5, 1, P(1, 0)}}},
      {"source alone descending mirrors", {0, 0, 3, 1}, {3, 0, 0, 1}, {0, 0, 3, 1},
       {{0, 0, P(3, 0)}, {2, 0, P(1, 0)}}},
      {"mirrored on y", {0, 0, 1, 3}, {0, 3, 1, 0}, {0, 0, 1, 3},
       {{0, 0, P(0, 3)}, {0, 2, P(0, 1)}}},
      {"empty destination", {4, 4, 4, 9}, {0, 0, 3, 3}, {}, {}},
      {"empty source", {0, 0, 3, 3}, {2, 2, 2, 2}, {}, {}},
      {"clipped to destination", {-2, -1, 3, 2}, {0, 0, 5, 3}, {0, 0, 3, 2},
       {{0, 0, P(2, 1)}, {2, 1, P(4, 2)}}},
      {"clipped to source", {0, 0, 4, 4}, {6, 4, 10, 8}, {0, 0, 2, 2},
       {{0, 0, P(6, 4)}, {1, 1, P(7, 5)}}},
      {"one-pixel column stretched", {0, 0, 10, 6}, {2, 0, 3, 6}, {0, 0, 10, 6},
       {{0, 0, P(2, 0)}, {9, 0, P(2, 0)}, {5, 5, P(2, 5)}}},
      {"one-pixel row stretched", {0, 0, 8, 8}, {0, 3, 8, 4}, {0, 0, 8, 8},
       {{0, 0, P(0, 3)}, {7, 7, P(7, 3)}}},
      {"doubled by nearest pixel", {0, 0, 8, 4}, {0, 0, 4, 2}, {0, 0, 8, 4},
       {{0, 0, P(0, 0)}, {1, 0, P(0, 0)}, {2, 0, P(1, 0)}, {7, 3, P(3, 1)}}},
      {"halved by nearest pixel centre", {0, 0, 2, 1}, {0, 0, 4, 2}, {0, 0, 2, 1},
       {{0, 0, P(1, 1)}, {1, 0, P(3, 1)}}},
      {"extreme coordinates", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 8, 6},
       {{0, 0, P(0, 0)}, {7, 5, P(7, 5)}}},
      {"extreme descending", {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, {0, 0, 8, 6},
       {0, 0, 10, 8}, {}},
  };
  const Bitmap src = Numbered(8, 6);
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bitmap dst(10, 8, kOld);
    EXPECT_EQ(CopyRect(dst, c.Dst, src, c.Src), c.Changed);
    for (const Written& w : c.Pixels) EXPECT_EQ(dst.At(w.X, w.Y), w.Value) << w.X << ", " << w.Y;
    const Region changed = Region::FromRect(c.Changed);
    for (int y = 0; y < dst.Height(); ++y) {
      for (int x = 0; x < dst.Width(); ++x) {
        if (!changed.Contains(x, y)) {
          ASSERT_EQ(dst.At(x, y), kOld) << x << ", " << y;
        }
      }
    }
  }
}

TEST(CopyRectTest, DescendingBandsOfAClosingBox) {
  // Bands of a closing box drawn with the same rectangle for source and destination: the right
  // band (half + e, hh - f, half + e - s, hh + f) covers columns half + e - s + 1 .. half + e, the
  // bottom band rows hh + f - s .. hh + f.
  const int half = 20, hh = 15, e = 6, f = 5, s = 3;
  const Bitmap src = Numbered(40, 30);
  Bitmap dst(40, 30, kOld);
  const Rect right{half + e, hh - f, half + e - s, hh + f};
  EXPECT_EQ(CopyRect(dst, right, src, right), (Rect{half + e - s + 1, hh - f, half + e + 1, hh + f}));
  EXPECT_EQ(dst.At(half + e, hh), P(half + e, hh));
  EXPECT_EQ(dst.At(half + e - s, hh), kOld);
  const Rect bottom{half - e, hh + f, half + e, hh + f - s};
  EXPECT_EQ(CopyRect(dst, bottom, src, bottom), (Rect{half - e, hh + f - s + 1, half + e, hh + f + 1}));
  EXPECT_EQ(dst.At(half, hh + f), P(half, hh + f));
}

TEST(CopyRectTest, SmearPastTheBottomChangesNothing) {
  // A descending destination (0, y + 60, W, H) with y + 60 > H covers only rows below the bitmap.
  Bitmap dst = Numbered(8, 100);
  const Bitmap before = dst;
  EXPECT_EQ(CopyRect(dst, {0, 130, 8, 100}, dst, {0, 70, 8, 130}), Rect{});
  EXPECT_BITMAP_EQ(dst, before);
}

TEST(CopyRectTest, SmearAboveTheTopReachesRowZero) {
  // The target band (0, t, W, y) with t < 0 holds one line on its visible rows; stretched onto
  // the descending (0, 0, W, t) it lands on row 0 alone.
  const int t = -5, y = 3;
  Bitmap dst(8, 20, kOld);
  const Pixel line = 0x123456;
  FillRect(dst, {0, 0, 8, y}, line);
  EXPECT_EQ(CopyRect(dst, {0, 0, 8, t}, dst, {0, t, 8, y}), (Rect{0, 0, 8, 1}));
  EXPECT_EQ(dst.At(0, 0), line);
  EXPECT_EQ(dst.At(7, 0), line);
  EXPECT_EQ(dst.At(0, y), kOld);
}

TEST(CopyRectTest, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Bitmap b = Numbered(8, 1);
  CopyRect(b, {1, 0, 8, 1}, b, {0, 0, 7, 1});
  for (int x = 1; x < 8; ++x) EXPECT_EQ(b.At(x, 0), P(x - 1, 0));
}

TEST(CopyRectTest, EveryRowWidthCopiesExactlyItsColumns) {
  // Narrow rows are moved in fixed-size pieces; each width must still write its own columns only.
  const Bitmap src = Numbered(80, 3);
  for (int width = 1; width <= 72; ++width) {
    Bitmap dst(80, 5, kOld);
    EXPECT_EQ(CopyRect(dst, {3, 1, 3 + width, 4}, src, {5, 0, 5 + width, 3}),
              (Rect{3, 1, 3 + width, 4}));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool inside = x >= 3 && x < 3 + width && y >= 1 && y < 4;
        ASSERT_EQ(dst.At(x, y), inside ? P(x + 2, y - 1) : kOld)
            << "width " << width << " at " << x << ", " << y;
      }
  }
}

TEST(CopyRectTest, PlainCopiesAtEveryPlacementMatchAPixelByPixelCopy) {
  // Equal-size ascending copies placed across, around and off the edges of both bitmaps: each
  // destination pixel on the destination takes its source pixel when that lies on the source.
  const Bitmap src = Numbered(6, 5);
  const int xs[] = {-8, -3, -1, 0, 1, 4, 5, 8, 9, 12};
  const int ys[] = {-6, -1, 0, 2, 4, 7};
  for (int w : {1, 3, 7, 12})
    for (int h : {1, 4, 9})
      for (int dx : xs)
        for (int sx : xs)
          for (int dy : ys)
            for (int sy : ys) {
              Bitmap expected(9, 7, kOld);
              Rect changed;
              for (int y = dy; y < dy + h; ++y)
                for (int x = dx; x < dx + w; ++x) {
                  const int fx = x - dx + sx, fy = y - dy + sy;
                  if (x < 0 || y < 0 || x >= 9 || y >= 7 || fx < 0 || fy < 0 || fx >= 6 || fy >= 5)
                    continue;
                  expected.Set(x, y, P(fx, fy));
                  changed = Union(changed, Rect{x, y, x + 1, y + 1});
                }
              Bitmap dst(9, 7, kOld);
              const Rect got =
                  CopyRect(dst, {dx, dy, dx + w, dy + h}, src, {sx, sy, sx + w, sy + h});
              ASSERT_TRUE(dst == expected && got == changed)
                  << w << "x" << h << " from " << sx << ", " << sy << " to " << dx << ", " << dy;
            }
}

TEST(CopyRectTest, StretchesAlongARowFollowTheNearestPixelRule) {
  // One-row copies of every destination and source length up to 13 and 9, plain and mirrored,
  // inside and reaching past both ends of a 7-pixel source, against the rule written out:
  // destination pixel k of D takes source pixel floor((2k + 1) × S / 2D), clamped to the source
  // when the source rectangle overlaps it at all.
  const Bitmap src = Numbered(7, 1);
  for (int dLen = 1; dLen <= 13; ++dLen)
    for (int sLen = 1; sLen <= 9; ++sLen)
      for (int sLeft : {-4, -1, 0, 2, 5, 9})
        for (bool mirror : {false, true}) {
          const int dLeft = -2;
          Bitmap expected(12, 1, kOld);
          const bool overlaps = sLeft < 7 && sLeft + sLen > 0;
          for (int k = 0; k < dLen; ++k) {
            const int x = mirror ? dLeft + dLen - 1 - k : dLeft + k;
            int from = sLeft + (2 * k + 1) * sLen / (2 * dLen);
            if (dLen != sLen) from = overlaps ? std::clamp(from, 0, 6) : -1;
            if (x >= 0 && x < 12 && from >= 0 && from < 7) expected.Set(x, 0, P(from, 0));
          }
          Bitmap dst(12, 1, kOld);
          // Mirrored: a descending destination, covering columns Right + 1 .. Left.
          const Rect d =
              mirror ? Rect{dLeft + dLen - 1, 0, dLeft - 1, 1} : Rect{dLeft, 0, dLeft + dLen, 1};
          CopyRect(dst, d, src, {sLeft, 0, sLeft + sLen, 1});
          ASSERT_TRUE(dst == expected) << dLen << " from " << sLen << " at " << sLeft
                                       << (mirror ? " mirrored" : "");
        }
}

TEST(CopyRectTest, ThroughAClipRegionWritesOnlyInside) {
  const Bitmap src = Numbered(16, 16);
  Bitmap dst(16, 16, kOld);
  const Region clip = Region::FromEllipse({2, 2, 14, 12}) | Region::FromRect({0, 14, 3, 16});
  const Rect box = clip.Box();
  EXPECT_EQ(CopyRect(dst, box, src, box, &clip), box);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(dst.At(x, y), clip.Contains(x, y) ? P(x, y) : kOld) << x << ", " << y;
}

TEST(CopyRectTest, ChangedRectIsTheBoxOfWrittenPixels) {
  const Bitmap src = Numbered(16, 16);
  Bitmap dst(16, 16, kOld);
  const Region clip = Region::FromRect({5, 5, 7, 6}) | Region::FromRect({9, 8, 10, 12});
  EXPECT_EQ(CopyRect(dst, {0, 0, 16, 10}, src, {0, 0, 16, 10}, &clip), (Rect{5, 5, 10, 10}));
  EXPECT_EQ(CopyRect(dst, {0, 0, 4, 4}, src, {0, 0, 4, 4}, &clip), Rect{});
}

TEST(FillRectTest, Cases) {
  const struct {
    const char* Name;
    Rect In;
    Rect Changed;
  } cases[] = {
      {"ascending", {1, 2, 4, 3}, {1, 2, 4, 3}},
      {"descending rows", {0, 5, 10, 4}, {0, 5, 10, 6}},  // the single row 5
      {"descending row outside", {0, 8, 10, 7}, {}},      // row 8 of an 8-row bitmap
      {"descending columns", {3, 0, 1, 1}, {2, 0, 4, 1}},
      {"empty", {3, 3, 3, 7}, {}},
      {"everything", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 10, 8}},
      {"far away", {INT32_MAX - 2, 0, INT32_MAX, 5}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Bitmap dst(10, 8, kOld);
    EXPECT_EQ(FillRect(dst, c.In, 7), c.Changed);
    EXPECT_REGION_EQ(testsupport::RegionOfValue(dst, 7), Region::FromRect(c.Changed));
  }
}

TEST(FillRectTest, RegionAndClip) {
  Bitmap dst(10, 8, kOld);
  const Region r = Region::FromEllipse({-3, -3, 7, 5});
  EXPECT_EQ(FillRegion(dst, r, 7), (r & Region::FromRect({0, 0, 10, 8})).Box());
  EXPECT_REGION_EQ(testsupport::RegionOfValue(dst, 7), r & Region::FromRect({0, 0, 10, 8}));
  Bitmap clipped(10, 8, kOld);
  FillRect(clipped, {2, 0, 10, 8}, 9, &r);
  EXPECT_REGION_EQ(testsupport::RegionOfValue(clipped, 9), r & Region::FromRect({2, 0, 10, 8}));
}

TEST(DrawTest, PlacesTheWholeBitmapClipped) {
  const Bitmap src = Numbered(4, 3);
  Bitmap dst(10, 8, kOld);
  EXPECT_EQ(Draw(dst, 8, -1, src), (Rect{8, 0, 10, 2}));
  EXPECT_EQ(dst.At(8, 0), P(0, 1));
  EXPECT_EQ(dst.At(9, 1), P(1, 2));
  EXPECT_EQ(Draw(dst, INT32_MAX, INT32_MAX, src), Rect{});
  EXPECT_EQ(Draw(dst, INT32_MIN, 0, src), Rect{});
}

TEST(BitmapTest, SizesAndRectHelpers) {
  EXPECT_TRUE(Bitmap(0, 5).IsEmpty());
  EXPECT_TRUE(Bitmap(-3, 5).IsEmpty());
  EXPECT_EQ(Bitmap(3, 2, 5).At(2, 1), 5u);
  EXPECT_EQ((Rect{5, 0, 2, 1}.Normalized()), (Rect{3, 0, 6, 1}));
  EXPECT_EQ((Rect{INT32_MAX, 0, 0, 1}.Normalized()), (Rect{1, 0, INT32_MAX, 1}));
  EXPECT_EQ(PixelFromColorRef(0x00FF8001), PixelFromRgb(0x01, 0x80, 0xFF));
}

TEST(BitmapTest, FailedResizeLeavesTheBitmapAsItWas) {
  Bitmap bitmap(3, 2, 5);
  const Bitmap before = bitmap;
  EXPECT_THROW(bitmap.SetSize(INT32_MAX, INT32_MAX), std::bad_alloc);
  EXPECT_EQ(bitmap, before);
  EXPECT_EQ(bitmap.Width(), 3);
}

}  // namespace
}  // namespace raster

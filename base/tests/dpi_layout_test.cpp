#include "base/dpi_layout.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(DpiLayoutTest, ScalesLikeMulDiv) {
  const struct {
    int Value, Dpi, Scaled;
  } cases[] = {{75, 96, 75}, {75, 144, 113}, {75, 192, 150}, {75, 120, 94}, {1, 144, 2}, {0, 144, 0},
               {-11, 144, -17}, {531, 168, 929}};
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.Value, c.Dpi), c.Scaled) << c.Value << " at " << c.Dpi;
}

TEST(DpiLayoutTest, RectKeepsItsPlaceAtDesignDpi) {
  const LayoutRect rect = ScaleRectForDpi(444, 268, 75, 25, 96);
  EXPECT_EQ(rect.Left, 444);
  EXPECT_EQ(rect.Top, 268);
  EXPECT_EQ(rect.Width(), 75);
  EXPECT_EQ(rect.Height(), 25);
}

// Every pair of spans on a small grid, at every DPI from 96 to 288: spans apart or touching at
// 96 DPI never overlap once scaled, and a span inside another stays inside. The two axes of a
// rectangle are scaled alike, so this holds for rectangles.
TEST(DpiLayoutTest, ScaledEdgesKeepNeighboursApartAndChildrenInside) {
  constexpr int kGrid = 14;
  for (int dpi = 96; dpi <= 288; ++dpi) {
    for (int a = 0; a < kGrid; ++a) {
      for (int aSize = 1; a + aSize <= kGrid; ++aSize) {
        const LayoutRect first = ScaleRectForDpi(a, 0, aSize, 1, dpi);
        for (int b = 0; b < kGrid; ++b) {
          for (int bSize = 1; b + bSize <= kGrid; ++bSize) {
            const LayoutRect second = ScaleRectForDpi(b, 0, bSize, 1, dpi);
            if (a + aSize <= b) {
              ASSERT_LE(first.Right, second.Left) << a << "+" << aSize << " " << b << " at " << dpi;
            }
            if (b >= a && b + bSize <= a + aSize) {
              ASSERT_GE(second.Left, first.Left) << dpi;
              ASSERT_LE(second.Right, first.Right) << dpi;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace base

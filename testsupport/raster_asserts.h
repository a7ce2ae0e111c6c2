/*
 * Test helpers for raster types: stream operators so gtest can print Rects and Regions, two
 * predicate-formatters that report what differs instead of only failing, and a function that turns
 * the pixels of one value into a Region. EXPECT_REGION_EQ and EXPECT_BITMAP_EQ wrap the formatters
 * in EXPECT_PRED_FORMAT2, which passes the source text of both arguments ahead of their values.
 */
#pragma once
// Assertions and small helpers for tests that work with Bitmaps, Rects and Regions.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "raster/bitmap.h"
#include "raster/rect.h"
#include "raster/region.h"

namespace raster {

// Prints left, top, right, bottom in that order, e.g. (0, 0, 4, 2). It is declared in namespace
// raster so argument-dependent lookup finds it from gtest's printers.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// Space-separated rects between braces in the order Rects() gives them, e.g. {(0, 0, 4, 1) (1, 1,
// 3, 2)}; an empty region prints {}.
inline std::string Describe(const Region& region) {
  std::ostringstream os;
  os << "{";
  bool first = true;
  for (const Rect& r : region.Rects()) {
    os << (first ? "" : " ") << r;
    first = false;
  }
  os << "}";
  return os.str();
}

inline std::ostream& operator<<(std::ostream& os, const Region& region) {
  return os << Describe(region);
}

}  // namespace raster

namespace testsupport {

// Uses Region's operator== for the verdict and, on failure, prints both regions in full under
// their expression text.
inline ::testing::AssertionResult RegionsEqual(const char* actualExpr, const char* expectedExpr,
                                               const raster::Region& actual,
                                               const raster::Region& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualExpr << " and " << expectedExpr << " differ\n  " << actualExpr << " = "
         << raster::Describe(actual) << "\n  " << expectedExpr << " = "
         << raster::Describe(expected);
}

// Equal sizes and pixels; on failure lists the first differing pixels.
inline ::testing::AssertionResult BitmapsEqual(const char* actualExpr, const char* expectedExpr,
                                               const raster::Bitmap& actual,
                                               const raster::Bitmap& expected) {
  // Sizes are compared first so the pixel loop below never calls At beyond the smaller bitmap.
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return ::testing::AssertionFailure()
           << actualExpr << " is " << actual.Width() << "x" << actual.Height() << ", "
           << expectedExpr << " is " << expected.Width() << "x" << expected.Height();
  }
  std::ostringstream diff;
  int count = 0;
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      if (actual.At(x, y) == expected.At(x, y)) continue;
      // Only the first eight differing pixels are listed, in row-major order, but count keeps
      // going so the message gives the total.
      if (count < 8) {
        // std::hex applies to the two pixel values only; std::dec restores decimal before the next
        // coordinates are written.
        diff << "\n  at (" << x << ", " << y << "): " << std::hex << actual.At(x, y) << " vs "
             << expected.At(x, y) << std::dec;
      }
      ++count;
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actualExpr << " and " << expectedExpr << " differ in " << count << " pixels"
         << diff.str();
}

// The region of pixels of `bitmap` equal to `value`.
inline raster::Region RegionOfValue(const raster::Bitmap& bitmap, raster::Pixel value) {
  // Scans each row left to right, merging runs of matching pixels into half-open spans: if pixels
  // 2, 3 and 5 of a row match, the spans are {2, 4} and {5, 6}.
  raster::RegionBuilder builder;
  std::vector<raster::Region::Span> spans;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    spans.clear();
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.At(x, y) != value) continue;
      if (!spans.empty() && spans.back().Right == x) {
        ++spans.back().Right;
      } else {
        spans.push_back({x, x + 1});
      }
    }
    // Every row is passed to the builder, including rows with no matching pixel, which pass zero
    // spans.
    builder.AddRow(y, spans.data(), spans.size());
  }
  return builder.Finish();
}

}  // namespace testsupport

#define EXPECT_REGION_EQ(actual, expected) \
  EXPECT_PRED_FORMAT2(::testsupport::RegionsEqual, actual, expected)
#define EXPECT_BITMAP_EQ(actual, expected) \
  EXPECT_PRED_FORMAT2(::testsupport::BitmapsEqual, actual, expected)

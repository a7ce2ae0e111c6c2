/*
 * Helpers that compare raster::Bitmap values for gtest and report the first differing pixel in
 * row-major order, with both values in hex. One comparison is exact over all 32 bits. The others
 * use only the three low colour bytes, either within a tolerance or averaged as a mean difference.
 */
#pragma once
// Bitmap comparisons that say where two bitmaps differ.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "raster/bitmap.h"

namespace pictures::fixtures {

// Always eight upper-case hex digits, so the top byte shows even when it is zero.
inline std::string Hex(raster::Pixel p) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", unsigned(p));
  return text;
}

// Exactly equal, X bytes included.
inline ::testing::AssertionResult SameBitmap(const raster::Bitmap& actual, const raster::Bitmap& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                         << ", expected " << expected.Width() << "x" << expected.Height();
  }
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      if (actual.At(x, y) != expected.At(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Hex(actual.At(x, y))
                                             << ", expected " << Hex(expected.At(x, y));
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Same size, every colour channel within `tolerance` (X ignored).
inline ::testing::AssertionResult CloseBitmap(const raster::Bitmap& actual, const raster::Bitmap& expected,
                                              int tolerance) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                         << ", expected " << expected.Width() << "x" << expected.Height();
  }
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      const raster::Pixel a = actual.At(x, y), e = expected.At(x, y);
      // Shifts 0, 8 and 16 cover the colour bytes and skip the top byte. For example, 00102030
      // against FF10201E passes with tolerance 2.
      for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((e >> shift) & 0xFF)) > tolerance) {
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Hex(a)
                                               << ", expected about " << Hex(e);
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Mean absolute difference of the colour channels of two bitmaps of the same size.
inline double MeanDifference(const raster::Bitmap& a, const raster::Bitmap& b) {
  // A mismatch in size, or an empty bitmap, returns 1e9 instead of dividing by zero, so a "below
  // threshold" check fails.
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.IsEmpty()) return 1e9;
  double sum = 0;
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      for (int shift : {0, 8, 16}) sum += std::abs(int((a.At(x, y) >> shift) & 0xFF) - int((b.At(x, y) >> shift) & 0xFF));
    }
  }
  // Averages over 3 channels per pixel: on a 2×2 bitmap, one channel off by 12 gives 12 / 12 =
  // 1.0.
  return sum / (3.0 * a.Width() * a.Height());
}

}  // namespace pictures::fixtures

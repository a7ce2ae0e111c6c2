/*
 * Checks EnhancedMetafileSize at 96 dpi. The frame rectangle is used when it gives at least one
 * pixel; otherwise the size comes from the inclusive bounds. The cases include extreme 32-bit
 * coordinates whose differences only fit 64 bits.
 */
#include "player/pictures/metafile_size.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace pictures {
namespace {

// Used for the case one past the 32-bit range, whose inclusive span is INT32_MAX + 1 + 1 = 2^31 +
// 1.
constexpr int64_t k2To31 = int64_t(1) << 31;

struct SizeCase {
  const char* name;
  MetafileRect frame;
  MetafileRect bounds;
  MetafileSize expected;
};

TEST(MetafileSizeTest, FrameAtTheScreenDpiElseInclusiveBounds) {
  const MetafileRect bounds{10, 20, 109, 69};
  // A frame of 2540 units is one inch, so 96 pixels. 1310 × 96 / 2540 is about 49.5, giving 50,
  // and 1296 gives about 48.98, giving 49. The inclusive bounds are 109 − 10 + 1 = 100 by 69 − 20
  // + 1 = 50. The full-range frame spans 2^32 − 1 units, which is 162,329,472.6 pixels and rounds
  // to 162,329,473.
  const SizeCase cases[] = {
      {"frame of one inch by half an inch", {0, 0, 2540, 1270}, bounds, {96, 48}},
      {"frame rounds to the nearest pixel", {0, 0, 1310, 1296}, bounds, {50, 49}},
      {"empty frame", {}, bounds, {100, 50}},
      {"inverted frame", {2540, 0, 0, 2540}, bounds, {100, 50}},
      {"frame below one pixel", {0, 0, 13, 2540}, bounds, {100, 50}},
      // The differences below do not fit 32 bits.
      {"frame across the whole range", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, bounds,
       {162'329'473, 162'329'473}},
      {"bounds across the whole range", {}, {INT32_MIN, 0, INT32_MAX, 0}, {int64_t(1) << 32, 1}},
      {"bounds one past the 32-bit range", {}, {-1, -1, INT32_MAX, INT32_MAX}, {k2To31 + 1, k2To31 + 1}},
      {"inverted bounds", {}, {INT32_MAX, 0, INT32_MIN, 0}, {-(int64_t(1) << 32) + 2, 1}},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(EnhancedMetafileSize(c.frame, c.bounds, 96), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace pictures

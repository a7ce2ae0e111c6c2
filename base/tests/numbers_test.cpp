/*
 * Pins the rounding helpers and MulDiv with tables of inputs and expected results.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

namespace base {
namespace {

// Only exact halves tie, and they go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2,
// 0.51 gives 1; 1e12 + 0.5 still rounds to the even 1e12.
TEST(NumbersTest, RoundTiesToEven) {
  const struct {
    Extended In;
    int64_t Out;
  } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
               {0.49L, 0}, {0.51L, 1}, {-0.51L, -1}, {1e12L + 0.5L, 1000000000000}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.In), c.Out) << double(c.In);
}

TEST(NumbersTest, CeilAndTrunc) {
  const struct {
    Extended In;
    int64_t Ceil, Trunc;
  } cases[] = {{1.2L, 2, 1}, {-1.2L, -1, -1}, {3.0L, 3, 3}, {-3.0L, -3, -3}, {0.0L, 0, 0},
               {-0.7L, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Ceil(c.In), c.Ceil) << double(c.In);
    EXPECT_EQ(Trunc(c.In), c.Trunc) << double(c.In);
  }
}

// Halves go away from zero: 3*1/2 gives 2, -3*1/2 gives -2, 5*1/-2 gives -3. A zero divisor gives
// -1, and a zero product over a nonzero divisor gives 0.
TEST(NumbersTest, MulDivRoundsHalvesAwayFromZero) {
  const struct {
    int32_t A, B, C, Out;
  } cases[] = {
      {1, -1, 2, -1},        {1, 1, 2, 1},         {128, -255, 255, -128}, {128, 255, 255, 128},
      {3, 1, 2, 2},          {-3, 1, 2, -2},       {5, 1, -2, -3},         {1, 1, 3, 0},
      {2, 1, 3, 1},          {7, 0, 5, 0},         {0, 5, 0, -1},          {1, 1, 0, -1},
      // 64-bit product: 2^30 * 2^10 / 2^10 would overflow 32 bits halfway.
      {1 << 30, 1 << 10, 1 << 10, 1 << 30},
      {100000, 100000, 100000, 100000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Out) << c.A << " * " << c.B << " / " << c.C;
}

// Results outside int32 also give -1: INT32_MAX squared, and INT32_MIN * -1, which is 2^31.
TEST(NumbersTest, MulDivOutOfRangeIsMinusOne) {
  EXPECT_EQ(MulDiv(INT32_MAX, INT32_MAX, 1), -1);
  EXPECT_EQ(MulDiv(INT32_MIN, -1, 1), -1);
}

}  // namespace
}  // namespace base

/*
 * Pins RandomGenerator to its linear congruential step, so that a known seed gives a known
 * sequence, and checks seeding from the time of day.
 */
#include "base/random.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(RandomGeneratorTest, FollowsTheCongruentialStepFromAKnownSeed) {
  // seed' = seed * 134775813 + 1 (mod 2^32), result = (seed' * m) >> 32, worked out by hand.
  struct Draw {
    int32_t M;
    uint32_t SeedAfter;
    int32_t Result;
  };
  // The draws are chained, each starting from the previous SeedAfter, so their order matters. With
  // m = 1 the high 32 bits of seed' * 1 are always 0.
  const Draw draws[] = {
      {100, 1655067934u, 38},
      {1000, 1242767767u, 289},
      {2147483647, 342459380u, 171229689},
      {1, 2377737157u, 0},
      {7, 2721613530u, 4},
  };
  RandomGenerator rng;
  rng.Seed = 12345;
  for (const Draw& d : draws) {
    EXPECT_EQ(rng.Random(d.M), d.Result) << "m = " << d.M;
    EXPECT_EQ(rng.Seed, d.SeedAfter);
  }
}

// The default seed is 0: one step gives 0 * 134775813 + 1 = 1, and (1 * 1000) >> 32 is 0.
TEST(RandomGeneratorTest, SeedZeroGivesOneThenZeroResult) {
  RandomGenerator rng;
  EXPECT_EQ(rng.Random(1000), 0);
  EXPECT_EQ(rng.Seed, 1u);
}

TEST(RandomGeneratorTest, StaysBelowTheLimit) {
  RandomGenerator rng;
  rng.Seed = 0xDEADBEEF;
  for (int i = 0; i < 10000; ++i) {
    const int32_t v = rng.Random(13);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 13);
  }
}

TEST(RandomGeneratorTest, RandomizeUsesMillisecondsOfTheDay) {
  RandomGenerator rng;
  // 13:05:09.250 is 47109 s and 250 ms after midnight, 47109250 ms. Randomize reads the clock, so
  // only its upper bound is checked.
  rng.RandomizeFromTimeOfDay(((13 * 60 + 5) * 60 + 9) * 1000 + 250);
  EXPECT_EQ(rng.Seed, 47109250u);
  rng.Randomize();
  EXPECT_LT(rng.Seed, 24u * 60 * 60 * 1000);
}

}  // namespace
}  // namespace base

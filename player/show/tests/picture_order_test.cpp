/*
 * Checks PictureOrder, which picks the index of the next picture to show, and ChooseEffect, which
 * picks an effect from a selection string. The Sequencer helper seeds a generator, resets the
 * order to n pictures of a given kind, and then reads Current after each Advance. Kind 0 wraps in
 * sequence, kind 1 follows the generator without repeating the last picture, and kind 2 shows
 * every picture once per cycle. With no pictures, or with an unknown kind, the index stays at −1.
 */
#include <gtest/gtest.h>

#include <set>

#include "player/show/picture_order.h"

namespace show {
namespace {

// random is declared before order so it exists when order is built over it. The seed is set in the
// body, after both members exist but before Reset, so every Next sequence starts from the same
// generator state.
struct Sequencer {
  explicit Sequencer(int32_t n, int32_t kind, uint32_t seed = 77) : order(random) {
    random.Seed = seed;
    order.Reset(n, kind);
  }
  std::vector<int32_t> Next(int count) {
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) {
      order.Advance();
      out.push_back(order.Current());
    }
    return out;
  }
  base::RandomGenerator random;
  PictureOrder order;
};

TEST(PictureOrderTest, SequentialWraps) {
  EXPECT_EQ(Sequencer(3, 0).Next(7), (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(PictureOrderTest, OnePictureAlwaysZeroInEveryOrder) {
  for (int32_t order : {0, 1, 2}) {
    EXPECT_EQ(Sequencer(1, order).Next(5), (std::vector<int32_t>(5, 0))) << "order " << order;
  }
}

TEST(PictureOrderTest, NoPicturesKeepsMinusOne) {
  for (int32_t order : {0, 1, 2}) EXPECT_EQ(Sequencer(0, order).Next(3), (std::vector<int32_t>(3, -1)));
}

TEST(PictureOrderTest, TwoPicturesAlternateInRandomAndMixedOrder) {
  for (int32_t order : {1, 2}) {
    for (uint32_t seed : {1u, 2u, 99u, 123456u}) {
      const auto seq = Sequencer(2, order, seed).Next(40);
      for (size_t i = 1; i < seq.size(); ++i) {
        ASSERT_NE(seq[i], seq[i - 1]) << "order " << order << " seed " << seed << " at " << i;
      }
    }
  }
}

TEST(PictureOrderTest, RandomOrderFollowsTheGenerator) {
  // From seed 77: the generator's draws of Random(5), repeated draws skipped when equal.
  base::RandomGenerator reference;
  reference.Seed = 77;
  std::vector<int32_t> expected;
  // previous starts at −1, which no draw of Random(5) can equal, so the first draw is always kept.
  int32_t previous = -1;
  while (expected.size() < 10) {
    const int32_t v = reference.Random(5);
    if (v == previous) continue;
    expected.push_back(v);
    previous = v;
  }
  EXPECT_EQ(Sequencer(5, 1).Next(10), expected);
}

TEST(PictureOrderTest, MixedOrderShowsEachPictureOncePerCycle) {
  for (uint32_t seed : {3u, 17u, 4242u}) {
    const auto seq = Sequencer(5, 2, seed).Next(50);
    for (size_t cycle = 0; cycle < 10; ++cycle) {
      // Each window of five draws must hold all five pictures. The check after it keeps a new
      // cycle from opening with the picture that closed the last one.
      std::set<int32_t> seen(seq.begin() + 5 * cycle, seq.begin() + 5 * cycle + 5);
      EXPECT_EQ(seen.size(), 5u) << "seed " << seed << " cycle " << cycle;
      if (cycle > 0) {
        EXPECT_NE(seq[5 * cycle], seq[5 * cycle - 1]) << "seed " << seed;
      }
    }
  }
}

TEST(PictureOrderTest, UnknownOrderKeepsTheCounter) {
  // Kind 7 is outside 0 .. 2; the counter never leaves its reset value of −1.
  EXPECT_EQ(Sequencer(4, 7).Next(3), (std::vector<int32_t>(3, -1)));
}

TEST(PictureOrderTest, ChooseEffectDrawsFromTheSelection) {
  base::RandomGenerator random;
  EXPECT_EQ(ChooseEffect("", random), 0);
  EXPECT_EQ(ChooseEffect("\x2a", random), 42);
  EXPECT_EQ(ChooseEffect("\xc8", random), 200) << "passed on unchanged; the engine picks one";
  std::set<int32_t> seen;
  // With three one-byte choices, 200 draws are expected to reach each of 1, 2 and 3 and nothing
  // else.
  for (int i = 0; i < 200; ++i) seen.insert(ChooseEffect(std::string("\x01\x02\x03", 3), random));
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace show

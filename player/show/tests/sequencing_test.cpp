/*
 * Runs the picture-order checks through TSSWindow over a FakeShowHost, where ChooseNextCounter
 * moves Load.ImageCounter using the show header's count and order and the window's generator.
 * RandomEffect is checked the same way as ChooseEffect. The FrameGeometryTest cases check
 * StepsFor, which gives an effect's step count from a width and a speed. They also check
 * PlacePicture's target rectangle on an 800 × 600 frame for stretched, resized and unscaled
 * pictures.
 */
#include <gtest/gtest.h>

#include <set>

#include "player/show/tests/fake_show_host.h"

namespace show::testing {
namespace {

struct Sequencer {
  // host is declared before window, so it is built first and the window can be constructed over
  // it.
  explicit Sequencer(int32_t n, int32_t order, uint32_t seed = 77) : host(""), window(host) {
    window.Load.ShowHeader.ImageCount = n;
    window.Load.ShowHeader.ImageOrder = order;
    // −1 means no picture shown yet; the first ChooseNextCounter moves from there.
    window.Load.ImageCounter = -1;
    window.Random.Seed = seed;
  }
  std::vector<int32_t> Next(int count) {
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) {
      window.ChooseNextCounter();
      out.push_back(window.Load.ImageCounter);
    }
    return out;
  }
  FakeShowHost host;
  TSSWindow window;
};

TEST(SequencingTest, SequentialWraps) {
  EXPECT_EQ(Sequencer(3, 0).Next(7), (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(SequencingTest, OnePictureAlwaysZeroInEveryOrder) {
  for (int32_t order : {0, 1, 2}) {
    EXPECT_EQ(Sequencer(1, order).Next(5), (std::vector<int32_t>(5, 0))) << "order " << order;
  }
}

TEST(SequencingTest, NoPicturesKeepsMinusOne) {
  for (int32_t order : {0, 1, 2}) EXPECT_EQ(Sequencer(0, order).Next(3), (std::vector<int32_t>(3, -1)));
}

TEST(SequencingTest, TwoPicturesAlternateInRandomAndMixedOrder) {
  for (int32_t order : {1, 2}) {
    for (uint32_t seed : {1u, 2u, 99u, 123456u}) {
      const auto seq = Sequencer(2, order, seed).Next(40);
      for (size_t i = 1; i < seq.size(); ++i) {
        ASSERT_NE(seq[i], seq[i - 1]) << "order " << order << " seed " << seed << " at " << i;
      }
    }
  }
}

TEST(SequencingTest, RandomOrderFollowsTheGenerator) {
  // From seed 77: the generator's draws of Random(5), repeated draws skipped when equal.
  base::RandomGenerator reference;
  reference.Seed = 77;
  std::vector<int32_t> expected;
  int32_t previous = -1;
  while (expected.size() < 10) {
    const int32_t v = reference.Random(5);
    if (v == previous) continue;
    expected.push_back(v);
    previous = v;
  }
  EXPECT_EQ(Sequencer(5, 1).Next(10), expected);
}

TEST(SequencingTest, MixedOrderShowsEachPictureOncePerCycle) {
  for (uint32_t seed : {3u, 17u, 4242u}) {
    const auto seq = Sequencer(5, 2, seed).Next(50);
    for (size_t cycle = 0; cycle < 10; ++cycle) {
      std::set<int32_t> seen(seq.begin() + 5 * cycle, seq.begin() + 5 * cycle + 5);
      EXPECT_EQ(seen.size(), 5u) << "seed " << seed << " cycle " << cycle;
      if (cycle > 0) {
        EXPECT_NE(seq[5 * cycle], seq[5 * cycle - 1]) << "seed " << seed;
      }
    }
  }
}

TEST(SequencingTest, UnknownOrderKeepsTheCounter) {
  EXPECT_EQ(Sequencer(4, 7).Next(3), (std::vector<int32_t>(3, -1)));
}

TEST(SequencingTest, RandomEffectDrawsFromTheSelection) {
  FakeShowHost host("");
  TSSWindow window(host);
  EXPECT_EQ(window.RandomEffect(""), 0);
  EXPECT_EQ(window.RandomEffect("\x2a"), 42);
  EXPECT_EQ(window.RandomEffect("\xc8"), 200) << "passed on unchanged; the engine picks one";
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(window.RandomEffect(std::string("\x01\x02\x03", 3)));
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
}

TEST(FrameGeometryTest, StepsForWidthAndSpeed) {
  struct Case {
    int32_t width, speed, steps;
  };
  // Pairs of width and speed with their expected steps, including speeds 0 and 11 outside 1 .. 10,
  // and widths small enough to give few or no steps, such as 30 at speed 10 giving 0.
  const Case cases[] = {{800, 4, 200},   {800, 1, 800},  {800, 10, 4},  {1024, 3, 400}, {1024, 1, 1024},
                        {1280, 4, 320},  {1280, 7, 180}, {1920, 4, 480}, {119, 10, 8},  {30, 10, 0},
                        {1280, 0, 1280}, {1280, 11, 128}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepsFor(c.width, c.speed), c.steps) << c.width << " speed " << c.speed;
  }
}

TEST(FrameGeometryTest, PicturePlacement) {
  struct Case {
    int32_t w, h;
    bool stretch, resize;
    raster::Rect target;
  };
  // Resizing keeps the aspect ratio and can enlarge: 400 × 300 becomes 800 × 600. For 100 × 400
  // the height limits the scale, giving 150 wide at x = (800 − 150) ÷ 2 = 325. Unscaled pictures
  // are centred with rounding down: 301 × 201 gives (800 − 301) ÷ 2 = 249 and (600 − 201) ÷ 2 =
  // 199.
  const Case cases[] = {
      {400, 300, true, true, {0, 0, 800, 600}},
      {400, 300, false, true, {0, 0, 800, 600}},
      {100, 400, false, true, {325, 0, 475, 600}},
      {1600, 600, false, true, {0, 150, 800, 450}},
      {1000, 700, false, false, {-100, -50, 900, 650}},
      {301, 201, false, false, {249, 199, 550, 400}},
  };
  for (const Case& c : cases) {
    const Placement p = PlacePicture(800, 600, c.w, c.h, c.stretch, c.resize);
    EXPECT_EQ(p.Target, c.target) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace show::testing

// The unfold and line effects: the strips' copies against worked examples, pass counts of the
// staggered and two-crossing variants, and the zero divisors.
#include <gtest/gtest.h>

#include <vector>

#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

using raster::Rect;

std::unique_ptr<RecordedRun> RunEffect(int32_t effect, int32_t width, int32_t height,
                                       int32_t n) {
  return RecordFamily(width, height, n,
                      [effect](FamilyContext& c) { return UnfoldTransition(c, effect - 22); });
}

// The last pass is not followed by a pause.
int32_t Passes(const RecordedRun& run) { return run.Record.ProcessCount + 1; }

TEST(UnfoldTest, FromLeftCopiesJoinUpWithTiesToEven) {
  auto run = RunEffect(23, 800, 600, 64);
  const auto copies = run->Record.Copies();
  ASSERT_EQ(copies.size(), 64u);
  EXPECT_EQ(Passes(*run), 64);
  const std::vector<std::pair<int32_t, int32_t>> firstSix{{0, 13},  {12, 26}, {25, 38},
                                                          {38, 50}, {50, 63}, {62, 76}};
  for (size_t k = 0; k < firstSix.size(); ++k) {
    EXPECT_EQ(copies[k].Dst, (Rect{firstSix[k].first, 0, firstSix[k].second, 600})) << k;
  }
  EXPECT_EQ(copies.back().Dst, (Rect{788, 0, 800, 600}));
  for (const Event& e : copies) {
    EXPECT_EQ(e.Src, e.Dst);
    EXPECT_EQ(e.Source, From::NewFrame);
  }
  EXPECT_TRUE(run->Target == run->NewFrame);
}

TEST(UnfoldTest, FromRightRunsOneMorePassThatShowsNothing) {
  auto run = RunEffect(24, 800, 600, 64);
  EXPECT_EQ(Passes(*run), 65);
  const auto copies = run->Record.Copies();
  ASSERT_EQ(copies.size(), 65u);
  EXPECT_EQ(copies.front().Dst, (Rect{787, 0, 800, 600}));
  EXPECT_EQ(copies.back().Dst, (Rect{-13, 0, 0, 600}));
}

TEST(UnfoldTest, FromUpLeftSkipsTheRowThatOverhangsBothEdges) {
  // In pass 64 the row spans x from −12.5 to 800.5: neither edge lies in [0, 800].
  auto run = RunEffect(27, 800, 600, 64);
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 64u);
  ASSERT_EQ(steps[63].size(), 1u);
  EXPECT_EQ(steps[63][0].Dst, (Rect{788, -9, 800, 591}));
  EXPECT_EQ(run->Target.At(400, 590), run->NewFrame.At(400, 590));
  for (int32_t y = 591; y < 600; ++y) {
    EXPECT_EQ(run->Target.At(400, y), run->OldFrame.At(400, y)) << "row " << y;
  }
}

TEST(UnfoldTest, DownloadMakesFourSweepsOfQuarterStripes) {
  // n = 32, H = 600: m = 8, stripes Ceil(800/32) = 25 wide moving 100 a pass; sweep j runs
  // passes 8j + 1 to 8j + 8, a stripe further on each time.
  auto run = RunEffect(63, 800, 600, 32);
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 32u);
  for (int32_t p = 0; p < 32; ++p) {
    const int32_t x = (p % 8) * 100 + (p / 8) * 25;
    std::vector<Rect> shown;
    for (const Event& e : steps[p]) {
      if (e.Dst.Right > 0) shown.push_back(e.Dst);  // a waiting strip may touch the left edge
    }
    EXPECT_EQ(shown, (std::vector<Rect>{{x, 0, x + 25, 600}})) << "pass " << p + 1;
  }
  EXPECT_TRUE(run->Target == run->NewFrame);
}

TEST(UnfoldTest, BandsWipeEvenBandsFirstAndOddOnesAFrameLater) {
  // Effect 47 at 800×600, n = 64: bands Ceil(600/32) = 19 high, the last ones below the frame.
  auto run = RunEffect(47, 800, 600, 64);
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 128u);
  std::vector<Rect> first, last;
  for (int32_t j = 0; j < 32; j += 2) first.push_back(Rect{0, j * 19, 13, j * 19 + 19});
  for (int32_t j = 1; j < 32; j += 2) last.push_back(Rect{788, j * 19, 800, j * 19 + 19});
  auto dsts = [](const std::vector<Event>& step) {
    std::vector<Rect> r;
    for (const Event& e : step) r.push_back(e.Dst);
    return r;
  };
  EXPECT_EQ(dsts(steps.front()), first);
  EXPECT_EQ(dsts(steps.back()), last);
}

struct PassCase {
  int32_t Effect, Width, Height, N, Passes;
};

TEST(UnfoldTest, PassCounts) {
  const PassCase cases[] = {
      {23, 800, 600, 64, 64},   {26, 800, 600, 64, 65},  {33, 800, 600, 64, 66},
      {34, 800, 600, 64, 65},   {36, 800, 600, 8, 44},   {38, 800, 600, 8, 44},
      {41, 800, 600, 64, 150},  {42, 800, 600, 32, 75},  {43, 100, 600, 64, 50},
      {44, 800, 100, 64, 50},   {45, 100, 600, 64, 100}, {46, 800, 600, 64, 128},
      {47, 800, 600, 64, 128},  {48, 800, 600, 64, 129}, {51, 800, 600, 64, 65},
      {55, 800, 600, 64, 128},  {57, 800, 600, 64, 128}, {60, 800, 100, 64, 100},
      {61, 800, 600, 30, 101},  {61, 800, 600, 6, 41},   {62, 800, 600, 30, 101},
      {64, 800, 600, 32, 32},   {64, 800, 600, 64, 64},  {61, 800, 600, 0, 41},
      {62, 119, 95, 0, 41},
  };
  for (const PassCase& c : cases) {
    auto run = RunEffect(c.Effect, c.Width, c.Height, c.N);
    EXPECT_EQ(Passes(*run), c.Passes)
        << "effect " << c.Effect << " at " << c.Width << "x" << c.Height << ", n " << c.N;
  }
}

TEST(UnfoldTest, ZeroDivisorRaisesBeforeDrawing) {
  struct Case {
    int32_t Effect, Width, Height, N;
  };
  std::vector<Case> cases;
  for (int32_t effect = 23; effect <= 64; ++effect) {
    // "Sweep From Left" and "Sweep From Up" take at least 4 steps whatever n is.
    if (effect != 61 && effect != 62) cases.push_back({effect, 119, 95, 0});
  }
  cases.push_back({63, 800, 600, 3});  // n div 4 = 0
  cases.push_back({64, 800, 600, 3});
  cases.push_back({63, 800, 3, 32});   // H div 4 = 0
  cases.push_back({43, 1, 95, 32});    // W div 2 = 0
  cases.push_back({44, 119, 1, 32});   // H div 2 = 0
  for (const Case& c : cases) {
    std::unique_ptr<RecordedRun> run;
    EXPECT_THROW(run = RunEffect(c.Effect, c.Width, c.Height, c.N), ArithmeticError)
        << "effect " << c.Effect << " at " << c.Width << "x" << c.Height << ", n " << c.N;
  }
}

}  // namespace
}  // namespace transitions::testing

/*
 * Checks the slide family by recording whole runs through RecordFamily and comparing what each
 * pass copies: the leading copies of the first pass, how many pieces the last pass draws, how many
 * passes a run takes, and whether the target ends equal to the new frame. Slide wraps
 * SlideTransition for one variant, and Passes turns the recorded pauses into a pass count. The
 * door-open variant 10 gets its own checks on old-frame and new-frame copies, and a zero step
 * count must throw ArithmeticError before anything is drawn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

using raster::Rect;

std::unique_ptr<RecordedRun> Slide(int32_t variant, int32_t width, int32_t height,
                                   int32_t steps) {
  return RecordFamily(width, height, steps,
                      [variant](FamilyContext& c) { return SlideTransition(c, variant); });
}

// A pause follows every pass but the last, so there is one more pass than recorded pauses: with 64
// steps, 63 pauses give 64 passes.
int32_t Passes(const RecordedRun& run) { return run.Record.ProcessCount + 1; }

TEST(SlideTransitionTest, FirstPassOfEachVariantAt800x600) {
  // Each case lists only the leading copies of the first pass. For variant 1, the bottom-right 12
  // × 9 corner of the new frame lands in the top-left corner.
  struct Case {
    int32_t Variant;
    std::vector<std::pair<Rect, Rect>> Copies;  // destination, source
  } const cases[] = {
      {1, {{{0, 0, 12, 9}, {788, 591, 800, 600}}}},
      {2, {{{788, 0, 800, 9}, {0, 591, 12, 600}}}},
      {9, {{{0, 0, 6, 600}, {394, 0, 400, 600}}, {{794, 0, 800, 600}, {400, 0, 406, 600}}}},
      {12,
       {{{0, 0, 6, 300}, {394, 0, 400, 300}},
        {{400, 0, 800, 5}, {400, 295, 800, 300}},
        {{0, 595, 400, 600}, {0, 300, 400, 305}},
        {{794, 300, 800, 600}, {400, 300, 406, 600}}}},
      {21, {{{0, 0, 1, 600}, {79, 0, 80, 600}}}},
      {22, {{{79, 0, 80, 600}, {0, 0, 1, 600}}}},
  };
  for (const Case& c : cases) {
    auto run = Slide(c.Variant, 800, 600, 64);
    const auto steps = run->Record.Steps();
    ASSERT_GE(steps.size(), 2u);
    const auto& first = steps[0];
    // The first pass may hold more copies than a case lists, so only the listed prefix is
    // compared, and each of those must come from the new frame.
    ASSERT_GE(first.size(), c.Copies.size()) << "variant " << c.Variant;
    for (size_t k = 0; k < c.Copies.size(); ++k) {
      EXPECT_EQ(first[k].Dst, c.Copies[k].first) << "variant " << c.Variant << " copy " << k;
      EXPECT_EQ(first[k].Src, c.Copies[k].second) << "variant " << c.Variant << " copy " << k;
      EXPECT_EQ(first[k].Source, From::NewFrame);
    }
  }
}

// The 208 passes of the staggered variants agree with 64 + 9 × (64 div 4), just as the stagger
// test's 13 is 4 + 9 × (4 div 4).
TEST(SlideTransitionTest, PieceCountsAndPassesAt800x600) {
  struct Case {
    int32_t Variant;
    size_t Pieces;  // copies in the last pass: every piece lies in its box and draws
    int32_t Passes;
  } const cases[] = {
      {1, 1, 64},   {5, 1, 64},   {8, 1, 64},   {9, 2, 64},   {11, 4, 64},  {12, 4, 64},
      {13, 10, 64}, {15, 10, 64}, {17, 2, 64},  {18, 2, 64},  {21, 10, 64}, {22, 10, 64},
      {14, 1, 208}, {16, 1, 208}, {19, 2, 208}, {20, 2, 208},
  };
  for (const Case& c : cases) {
    auto run = Slide(c.Variant, 800, 600, 64);
    EXPECT_EQ(Passes(*run), c.Passes) << "variant " << c.Variant;
    EXPECT_EQ(run->Record.Steps().back().size(), c.Pieces) << "variant " << c.Variant;
    EXPECT_TRUE(run->Target == run->NewFrame) << "variant " << c.Variant;
  }
}

// With one step there is no pause: a single copy puts the whole 119 × 95 frame in place for each
// of variants 1 to 8.
TEST(SlideTransitionTest, SingleStepReachesThePlaceWithoutPausing) {
  for (int32_t variant = 1; variant <= 8; ++variant) {
    auto run = Slide(variant, 119, 95, 1);
    EXPECT_EQ(run->Record.Count(EventKind::Sleep), 0) << "variant " << variant;
    EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 0) << "variant " << variant;
    ASSERT_EQ(run->Record.Copies().size(), 1u) << "variant " << variant;
    EXPECT_EQ(run->Record.Copies()[0].Dst, (Rect{0, 0, 119, 95})) << "variant " << variant;
    EXPECT_TRUE(run->Target == run->NewFrame) << "variant " << variant;
  }
}

TEST(SlideTransitionTest, StaggeredColumnsEnterOneAfterAnother) {
  // n = 4, 400 × 400: column i takes 4 + (i - 1) passes and enters (i - 1) passes after the
  // first; the effect takes 13 passes.
  for (int32_t variant : {14, 16, 19, 20}) {
    auto run = Slide(variant, 400, 400, 4);
    EXPECT_EQ(Passes(*run), 13) << "variant " << variant;
    EXPECT_TRUE(run->Target == run->NewFrame) << "variant " << variant;
  }
  // For each of the ten 40-pixel columns, the first pass with a non-empty copy at the column's
  // left edge must be pass column − 1. The inner loop's condition stops at the first such pass.
  auto run = Slide(14, 400, 400, 4);
  const auto steps = run->Record.Steps();
  for (int32_t column = 1; column <= 10; ++column) {
    size_t entered = steps.size();
    for (size_t pass = 0; pass < steps.size() && entered == steps.size(); ++pass) {
      for (const Event& e : steps[pass]) {
        if (e.Dst.Left == 40 * (column - 1) && !e.Dst.IsEmpty()) entered = pass;
      }
    }
    EXPECT_EQ(entered, size_t(column - 1)) << "column " << column;
  }
}

// Only variant 14 is run here; three passes and an unfinished target show that no column gets
// extra passes.
TEST(SlideTransitionTest, StaggerVanishesBelowFourSteps) {
  // n div 4 = 0: every column has n steps and the later ones stop short of their place.
  auto run = Slide(14, 400, 400, 3);
  EXPECT_EQ(Passes(*run), 3);
  EXPECT_FALSE(run->Target == run->NewFrame);
}

// A copy whose source is From::Other is counted as old-frame content. The run takes n + 1 passes,
// and the last pass is one new-frame copy.
TEST(SlideTransitionTest, DoorOpenSlidesTheOldFrameOutAndUncoversTheNew) {
  for (auto [width, height, n] : {std::tuple{800, 600, 64}, std::tuple{119, 95, 32}}) {
    auto run = Slide(10, width, height, n);
    EXPECT_EQ(Passes(*run), n + 1);
    int32_t fromOld = 0, fromNew = 0;
    for (const Event& e : run->Record.Copies()) {
      (e.Source == From::Other ? fromOld : fromNew) += 1;
    }
    EXPECT_EQ(fromNew, 2 * n + 1) << width;  // the left strip draws n + 1 times, the right n
    EXPECT_EQ(fromOld, 2 * n) << width;
    const auto last = run->Record.Steps().back();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].Source, From::NewFrame);
    // At 800 pixels the strips meet the frame's edges; at 119 the last right-hand column is
    // left to the dispatcher's final draw.
    EXPECT_EQ(run->Target == run->NewFrame, width == 800) << width;
  }
}

TEST(SlideTransitionTest, DoorOpenMovesTheOldHalvesApart) {
  auto run = Slide(10, 800, 600, 64);
  const auto first = run->Record.Steps()[0];
  // The first pass holds four copies: the left half, then the strips at indices 2 and 3.
  ASSERT_EQ(first.size(), 4u);
  // Start Round(6.25) = 6, one step of -6.25: the left half shifted by Round(-0.25) = 0.
  EXPECT_EQ(first[0].Dst, (Rect{0, 0, 400, 600}));
  EXPECT_EQ(first[0].Src, (Rect{0, 0, 400, 600}));
  EXPECT_EQ(first[2].Dst, (Rect{399, 0, 406, 600}));  // the right strip, W2 - 1 wide 7
  EXPECT_EQ(first[3].Dst, (Rect{394, 0, 401, 600}));  // the left strip, W2 + 1 leftwards
  const auto third = run->Record.Steps()[2];
  // Offset 6 - 18.75 = -12.75: the left half shows its columns 13..399 at 0..387.
  EXPECT_EQ(third[0].Dst, (Rect{0, 0, 387, 600}));
  EXPECT_EQ(third[0].Src, (Rect{13, 0, 400, 600}));
}

// Every variant from 1 to 22 must throw ArithmeticError for zero steps.
TEST(SlideTransitionTest, ZeroStepCountRaisesBeforeDrawing) {
  for (int32_t variant = 1; variant <= 22; ++variant) {
    EXPECT_THROW(Slide(variant, 119, 95, 0), ArithmeticError) << "variant " << variant;
  }
}

}  // namespace
}  // namespace transitions::testing

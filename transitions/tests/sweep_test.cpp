#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/rect.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"

namespace transitions {
namespace {

using raster::Rect;
using testing::EventKind;
using testing::RecordFamily;

auto RunSweep(int32_t variant, int32_t w, int32_t h, int32_t steps, int32_t abortAt = 0) {
  return RecordFamily(w, h, steps, [variant](FamilyContext& c) { return SweepTransition(c, variant); },
                      abortAt);
}

std::vector<Rect> Brushes(const testing::RecordedRun& run) {
  std::vector<Rect> rects;
  for (const auto& copy : run.Record.Copies()) {
    EXPECT_EQ(copy.Dst, copy.Src);
    EXPECT_FALSE(copy.Clipped);
    rects.push_back(copy.Dst);
  }
  return rects;
}

// The pixels still holding the old frame lie exactly in `left`.
void ExpectUncoveredExactly(const testing::RecordedRun& run, const Rect& left) {
  int64_t wrong = 0;
  for (int32_t y = 0; y < run.Target.Height(); ++y) {
    for (int32_t x = 0; x < run.Target.Width(); ++x) {
      const bool inLeft = x >= left.Left && x < left.Right && y >= left.Top && y < left.Bottom;
      const bool revealed = run.Target.At(x, y) == run.NewFrame.At(x, y);
      if (revealed == inLeft) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(SweepTransitionTest, InwardSpiralFromTheTopLeftCorner) {
  const auto run = RunSweep(1, 1024, 768, 64);
  const std::vector<Rect> brushes = Brushes(*run);
  ASSERT_EQ(brushes.size(), 161u);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 161);
  EXPECT_EQ(brushes[0], (Rect{0, 0, 128, 96}));
  EXPECT_EQ(brushes[1], (Rect{48, 0, 176, 96}));
  // The first run along the top edge is snapped onto the right bound W − bw + 1.
  EXPECT_EQ(brushes[19], (Rect{897, 0, 1025, 96}));
  EXPECT_EQ(brushes[20], (Rect{897, 48, 1025, 144}));
}

TEST(SweepTransitionTest, OutwardSpiralFromTheCentreLeavesTheTopLeftCorner) {
  const auto run = RunSweep(2, 1024, 768, 64);
  const std::vector<Rect> brushes = Brushes(*run);
  ASSERT_EQ(brushes.size(), 150u);
  EXPECT_EQ(brushes[0], (Rect{384, 288, 512, 384}));
  EXPECT_EQ(brushes[1], (Rect{432, 288, 560, 384}));
  EXPECT_EQ(brushes[2], (Rect{480, 288, 608, 384}));
  EXPECT_EQ(brushes[3], (Rect{512, 288, 640, 384}));  // x = 528 snapped to 512, now moving down
  EXPECT_EQ(brushes[4], (Rect{512, 336, 640, 432}));
  ExpectUncoveredExactly(*run, {0, 0, 128, 48});
}

TEST(SweepTransitionTest, OutwardVariantsAreIdentical) {
  const std::vector<Rect> reference = Brushes(*RunSweep(2, 119, 95, 32));
  for (int32_t variant = 3; variant <= 8; ++variant) {
    EXPECT_EQ(Brushes(*RunSweep(variant, 119, 95, 32)), reference) << "variant " << variant;
  }
}

TEST(SweepTransitionTest, LongStrokesStopAtTheStepCap) {
  // N = 4: d = 768, more than the picture; both spirals run 4N + 1 steps.
  EXPECT_EQ(RunSweep(1, 1024, 768, 4)->Record.Count(EventKind::ProcessMessages), 17);
  EXPECT_EQ(RunSweep(2, 1024, 768, 4)->Record.Count(EventKind::ProcessMessages), 17);
}

TEST(SweepTransitionTest, ZeroStepsRaisesBeforeDrawing) {
  EXPECT_THROW(RunSweep(1, 119, 95, 0), ArithmeticError);
  EXPECT_THROW(RunSweep(2, 119, 0, 0), ArithmeticError);
}

TEST(SweepTransitionTest, AbortStopsBeforeTheNextStepDraws) {
  const auto run = RunSweep(1, 1024, 768, 64, /*abortAt=*/7);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 7);
  EXPECT_EQ(run->Record.Count(EventKind::Copy), 7);
  EXPECT_EQ(run->Record.Events.back().Kind, EventKind::ProcessMessages);
}

}  // namespace
}  // namespace transitions

namespace transitions {
namespace {

// Steps = 0 through the dispatcher: the families that divide by N raise and the dispatcher
// leaves the old frame; the band families find no bands and show their message; the large
// ellipses do not divide by N and run to the end.
TEST(ZeroStepsTest, RegionAndSweepFamiliesThroughTheDispatcher) {
  struct Case {
    int32_t Effect;
    bool Raises;
    int32_t Pauses;
    int32_t Messages;
  };
  const Case cases[] = {
      {77, true, 0, 0}, {87, true, 0, 0}, {96, false, 0, 1}, {97, false, 0, 1},
      {98, true, 0, 0}, {99, true, 0, 0}, {100, false, 121, 0}, {101, true, 0, 0}, {102, true, 0, 0},
  };
  for (const Case& c : cases) {
    testing::RunOptions options;
    options.Effect = c.Effect;
    options.Steps = 0;
    const auto run = testing::Record(options);
    EXPECT_EQ(run->Target == run->OldFrame, c.Raises) << "effect " << c.Effect;
    EXPECT_EQ(run->Target == run->NewFrame, !c.Raises) << "effect " << c.Effect;
    EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), c.Pauses) << "effect " << c.Effect;
    EXPECT_EQ(run->Record.Count(EventKind::Message), c.Messages) << "effect " << c.Effect;
  }
}

}  // namespace
}  // namespace transitions

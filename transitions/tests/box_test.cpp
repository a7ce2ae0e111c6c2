// Box Out and Box In: the rectangles of every step against worked examples, the descending
// bands of Box In as drawn pixels, and the degenerate step counts.
#include <gtest/gtest.h>

#include <vector>

#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"
#include "transitions/tests/step_snapshot.h"

namespace transitions::testing {
namespace {

using raster::Rect;

// Every step draws its rectangles from the same place of the new frame, unclipped, and is
// followed by one pause.
void ExpectPlainStepsOf(const Recorder& r, size_t copiesPerStep) {
  const auto steps = r.Steps();
  ASSERT_EQ(steps.size(), size_t(r.ProcessCount) + 1);
  EXPECT_TRUE(steps.back().empty()) << "a loop-driven family pauses after its last step too";
  for (size_t k = 0; k + 1 < steps.size(); ++k) {
    ASSERT_EQ(steps[k].size(), copiesPerStep) << "step " << k;
    for (const Event& e : steps[k]) {
      EXPECT_EQ(e.Kind, EventKind::Copy);
      EXPECT_EQ(e.Source, From::NewFrame);
      EXPECT_EQ(e.Dst, e.Src);
      EXPECT_FALSE(e.Clipped);
    }
  }
  EXPECT_EQ(r.Count(EventKind::Sleep), r.ProcessCount);
}

TEST(BoxOutTest, GrowsFromTheCentreToTheWholePicture) {
  auto run = RecordFamily(1024, 768, 64, BoxOutTransition);
  ExpectPlainStepsOf(run->Record, 1);
  const auto copies = run->Record.Copies();
  ASSERT_EQ(copies.size(), 32u);
  EXPECT_EQ(copies.front().Dst, (Rect{496, 372, 528, 396}));
  EXPECT_EQ(copies.back().Dst, (Rect{0, 0, 1024, 768}));
  for (size_t k = 0; k < copies.size(); ++k) {
    const int32_t e = 16 * int32_t(k + 1);
    EXPECT_EQ(copies[k].Dst.Left, 512 - e);
    EXPECT_EQ(copies[k].Dst.Right, 512 + e);
  }
  EXPECT_TRUE(run->Target == run->NewFrame);
}

TEST(BoxOutTest, PreviewSizeOvershootsByOnePixel) {
  auto run = RecordFamily(119, 95, 32, BoxOutTransition);
  const auto copies = run->Record.Copies();
  ASSERT_EQ(copies.size(), 20u);
  EXPECT_EQ(copies.back().Dst, (Rect{-1, -1, 119, 95}));
}

TEST(BoxOutTest, HalfHeightsRoundTiesToEven) {
  // s = 13, ratio 0.75: e = 26 gives 19.5 → 20, e = 78 gives 58.5 → 58.
  auto run = RecordFamily(800, 600, 60, BoxOutTransition);
  const auto copies = run->Record.Copies();
  ASSERT_GE(copies.size(), 6u);
  EXPECT_EQ(copies[1].Dst, (Rect{374, 280, 426, 320}));
  EXPECT_EQ(copies[5].Dst, (Rect{322, 242, 478, 358}));
}

TEST(BoxInTest, ClosesFourBandsTowardsTheCentre) {
  auto run = RecordFamily(1024, 768, 64, BoxInTransition);
  ExpectPlainStepsOf(run->Record, 4);
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 34u);  // 33 steps and the empty tail after the last pause
  // e = 528, f = 396: mostly outside the picture; right and bottom bands descending.
  const std::vector<Rect> first{{-16, -12, 0, 780},
                                {1040, -12, 1024, 780},
                                {0, -12, 1025, 5},
                                {0, 780, 1025, 763}};
  // e = 16, f = 12.
  const std::vector<Rect> last{{496, 372, 512, 396},
                               {528, 372, 512, 396},
                               {512, 372, 513, 389},
                               {512, 396, 513, 379}};
  auto dsts = [](const std::vector<Event>& step) {
    std::vector<Rect> r;
    for (const Event& e : step) r.push_back(e.Dst);
    return r;
  };
  EXPECT_EQ(dsts(steps[0]), first);
  EXPECT_EQ(dsts(steps[32]), last);
}

TEST(BoxInTest, DescendingBandsCoverTheColumnsAndRowsInsideTheirEdge) {
  // The second step (e = 512, f = 384, s = 16) gives the right band (1024, 0, 1008, 768), which
  // covers columns 1009..1024, and the bottom band (16, 768, 1009, 751), rows 752..768.
  const auto s = TargetAfterStep(1024, 768, 64, 2, BoxInTransition);
  ASSERT_FALSE(s.Target.IsEmpty());
  auto isNew = [&s](int32_t x, int32_t y) { return s.Target.At(x, y) == s.NewFrame.At(x, y); };
  auto isOld = [&s](int32_t x, int32_t y) { return s.Target.At(x, y) == s.OldFrame.At(x, y); };
  EXPECT_TRUE(isNew(1009, 384));
  EXPECT_TRUE(isNew(1023, 384));
  EXPECT_TRUE(isOld(1008, 384));
  EXPECT_TRUE(isNew(500, 752));
  EXPECT_TRUE(isNew(500, 767));
  EXPECT_TRUE(isOld(500, 751));
  // The ascending left and top bands, for comparison: columns 0..15, rows 0..16.
  EXPECT_TRUE(isNew(15, 384));
  EXPECT_TRUE(isOld(16, 384));
  EXPECT_TRUE(isNew(500, 16));
  EXPECT_TRUE(isOld(500, 17));
}

TEST(BoxInTest, PreviewSize) {
  auto run = RecordFamily(119, 95, 32, BoxInTransition);
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 21u);
  EXPECT_EQ(steps.front().front().Dst.Left, 59 - 62);
  EXPECT_EQ(steps[19].front().Dst.Left, 59 - 5);
}

TEST(BoxTest, AbortIsTestedBeforeTheNextStepDraws) {
  // Requested during the third step's message processing: three steps, each with its pause,
  // and nothing drawn after.
  for (auto routine : {BoxOutTransition, BoxInTransition}) {
    auto run = RecordFamily(1024, 768, 64, routine, /*abortAt=*/3);
    const auto steps = run->Record.Steps();
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_TRUE(steps.back().empty());
    EXPECT_EQ(run->Record.Count(EventKind::Sleep), 3);
  }
}

TEST(BoxTest, ZeroStepCountRaisesBeforeDrawing) {
  for (auto routine : {BoxOutTransition, BoxInTransition}) {
    std::unique_ptr<RecordedRun> run;
    EXPECT_THROW(run = RecordFamily(119, 95, 0, routine), ArithmeticError);
  }
  // Through the dispatcher the failure is swallowed and the old frame stays.
  for (int32_t effect : {69, 70}) {
    RunOptions options;
    options.Effect = effect;
    options.Steps = 0;
    auto run = Record(options);
    EXPECT_TRUE(run->Record.Events.empty());
    EXPECT_TRUE(run->Target == run->OldFrame);
  }
}

TEST(BoxTest, StepBelowOnePixelEndsAtOnce) {
  // W div N = 0 would never reach the edge.
  for (auto routine : {BoxOutTransition, BoxInTransition}) {
    auto run = RecordFamily(30, 20, 64, routine);
    EXPECT_TRUE(run->Record.Events.empty());
  }
}

TEST(TinyPictureTest, UnfoldLineDropBoxAndEllipseEffectsEnd) {
  // Pictures smaller than the step count: nothing may hang or touch pixels outside the frame,
  // and whatever the family does, the run ends idle.
  for (int32_t effect = 23; effect <= 76; ++effect) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}}) {
      for (int32_t steps : {1, 3, 64}) {
        RunOptions options;
        options.Effect = effect;
        options.Width = w;
        options.Height = h;
        options.Steps = steps;
        auto run = Record(options);
        const bool raised = run->Record.Count(EventKind::Draw) == 0;
        EXPECT_TRUE(raised || run->Target == run->NewFrame)
            << "effect " << effect << " at " << w << "x" << h << ", steps " << steps;
      }
    }
  }
}

}  // namespace
}  // namespace transitions::testing

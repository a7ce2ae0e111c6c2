#include "transitions/stepped_transition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace transitions {
namespace {

raster::Bitmap Solid(int32_t w, int32_t h, uint8_t red) { return raster::Bitmap(w, h, raster::PixelFromRgb(red, 0, 0)); }

// A run on a 40 × 30 frame from red 1 to red 2.
struct TestRun {
  SteppedTransition change;
  TestRun(int32_t effect, int32_t steps, uint32_t seed = 7) {
    change.Shown() = Solid(40, 30, 1);
    change.Incoming() = Solid(40, 30, 2);
    change.Random().Seed = seed;
    change.Begin(effect, steps);
  }
  int32_t StepToEnd() {
    int32_t pauses = 0;
    while (change.Step()) ++pauses;
    change.Finish();
    return pauses;
  }
};

TEST(SteppedTransitionTest, RunsToTheIncomingFrameCountingItsSteps) {
  // Effect 0 copies at once; a slide and a random-shape effect take their steps.
  for (int32_t effect : {0, 5, 97}) {
    SCOPED_TRACE(effect);
    TestRun run(effect, 10);
    EXPECT_TRUE(run.change.Running());
    EXPECT_EQ(run.change.Effect(), effect);
    EXPECT_EQ(run.change.Steps(), 10);
    const int32_t pauses = run.StepToEnd();
    EXPECT_EQ(run.change.StepsDone(), pauses);
    if (effect != 0) {
      EXPECT_GT(pauses, 0);
    }
    EXPECT_FALSE(run.change.Running());
    EXPECT_EQ(run.change.Shown(), run.change.Incoming());
    EXPECT_FALSE(run.change.Step()) << "nothing runs after Finish";
  }
}

TEST(SteppedTransitionTest, StoppedEarlyItEndsOnTheWholeFrame) {
  TestRun run(5, 16);
  ASSERT_TRUE(run.change.Step());
  EXPECT_NE(run.change.Shown(), run.change.Incoming()) << "one step is not the whole frame";
  run.change.Finish();
  EXPECT_FALSE(run.change.Running());
  EXPECT_EQ(run.change.Shown(), Solid(40, 30, 2));
}

TEST(SteppedTransitionTest, CancelOrANewBeginDrawsNothingMoreOfTheRun) {
  TestRun run(5, 16);
  ASSERT_TRUE(run.change.Step());
  const raster::Bitmap afterOneStep = run.change.Shown();
  run.change.Cancel();
  EXPECT_FALSE(run.change.Running());
  run.change.Finish();
  EXPECT_EQ(run.change.Shown(), afterOneStep);

  run.change.Begin(5, 16);
  ASSERT_TRUE(run.change.Step());
  const raster::Bitmap afterAnotherStep = run.change.Shown();
  run.change.Begin(5, 16);
  EXPECT_EQ(run.change.Shown(), afterAnotherStep) << "the run begun over is not finished";
  EXPECT_EQ(run.change.StepsDone(), 0);
}

TEST(SteppedTransitionTest, TheSameSeedDrawsTheSamePixelsStepForStep) {
  TestRun a(97, 12, 99), b(97, 12, 99);
  while (a.change.Step()) {
    ASSERT_TRUE(b.change.Step());
    ASSERT_EQ(a.change.Shown(), b.change.Shown()) << "step " << a.change.StepsDone();
  }
  EXPECT_FALSE(b.change.Step());
}

// Rows and columns of differing pixels, so a stale copy of another picture would show.
raster::Bitmap Pattern(int32_t w, int32_t h, uint8_t seed) {
  raster::Bitmap bitmap(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) bitmap.Set(x, y, raster::PixelFromRgb(uint8_t(x * 7 + seed), uint8_t(y * 5), seed));
  }
  return bitmap;
}

TEST(SteppedTransitionTest, TheFrameKeptForDoorOpenCarriesNothingIntoTheNextRun) {
  // Door Open copies the old picture into a frame the stepped transition keeps; a later run, at
  // the same size or another, the frame sized beforehand or not, must draw exactly what a fresh
  // one draws.
  constexpr int32_t kDoorOpen = 10;
  SteppedTransition kept;
  kept.Shown() = Pattern(40, 30, 11);
  kept.Incoming() = Pattern(40, 30, 22);
  kept.Begin(kDoorOpen, 8);
  while (kept.Step()) {
  }
  kept.Finish();
  const struct {
    int32_t W, H;
    bool Reserved;
  } runs[] = {{40, 30, false}, {24, 16, false}, {60, 20, false}, {60, 20, true}, {32, 32, true}};
  for (const auto& [w, h, reserved] : runs) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (reserved ? ", reserved" : ""));
    SteppedTransition fresh;
    for (SteppedTransition* change : {&kept, &fresh}) {
      change->Shown() = Pattern(w, h, 33);
      change->Incoming() = Pattern(w, h, 44);
      change->Random().Seed = 5;
    }
    if (reserved) kept.ReserveOldPictureCopy();
    for (SteppedTransition* change : {&kept, &fresh}) change->Begin(kDoorOpen, 8);
    while (kept.Step()) {
      ASSERT_TRUE(fresh.Step());
      ASSERT_EQ(kept.Shown(), fresh.Shown()) << "step " << kept.StepsDone();
    }
    EXPECT_FALSE(fresh.Step());
    kept.Finish();
  }
}

TEST(SteppedTransitionTest, ANoticeIsHandedOverOnceTheRunHasEnded) {
  // A band effect on a frame without rows has no bands: it gives up with a notice.
  SteppedTransition change;
  change.Shown() = Solid(8, 0, 1);
  change.Incoming() = Solid(8, 0, 2);
  change.Begin(96, 2);
  while (change.Step()) {
  }
  std::vector<std::string> notices;
  change.Finish([&](const TransitionNotice& notice) {
    EXPECT_FALSE(change.Running());
    notices.push_back(notice.Caption + "|" + notice.Text);
  });
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_FALSE(notices[0].empty());
}

}  // namespace
}  // namespace transitions

// The ellipse effects: step counts, the clip region of chosen steps (the phase switch of the
// side variants, the shrinking hole of Ellipse In), and that the copy really goes through it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"
#include "transitions/tests/step_snapshot.h"

namespace transitions::testing {
namespace {

using raster::Rect;
using raster::Region;

// Records the clip region each step copied through (none: the step drew nothing).
class ClipLog : public DrawObserver {
 public:
  std::vector<std::optional<Region>> Steps{std::nullopt};

  void OnDraw(const DrawOp& op) override {
    ASSERT_EQ(op.Kind, DrawKind::Copy);
    ASSERT_NE(op.Clip, nullptr);
    EXPECT_EQ(op.Dst, op.Src);
    ASSERT_FALSE(Steps.back().has_value()) << "one copy per step";
    Steps.back() = *op.Clip;
  }
};

// Runs one variant; the result holds one entry per step.
std::vector<std::optional<Region>> Clips(int32_t variant, int32_t width, int32_t height,
                                         int32_t n) {
  raster::Bitmap target = OldPicture(width, height);
  const raster::Bitmap frame = NewPicture(width, height);
  ClipLog log;
  Canvas canvas(target, &log);
  base::RandomGenerator random;
  raster::Bitmap scratch;
  FamilyContext context{canvas, frame, width, height, n, random, std::nullopt, scratch};
  FamilySteps family = EllipseTransition(context, variant);
  while (family.Resume()) log.Steps.emplace_back();
  EXPECT_FALSE(canvas.HasClip());
  EXPECT_FALSE(log.Steps.back().has_value()) << "nothing after the last pause";
  log.Steps.pop_back();
  return log.Steps;
}

Region RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
  return Region::FromRoundRect(Rect{l, t, r, b}, w, h);
}

struct CountCase {
  int32_t Variant, Width, Height, N, Steps;
};

TEST(EllipseTest, StepCounts) {
  const CountCase cases[] = {
      {1, 1024, 768, 64, 44}, {2, 1024, 768, 64, 44}, {3, 1024, 768, 64, 98},
      {4, 1024, 768, 64, 98}, {5, 1024, 768, 64, 98}, {6, 1024, 768, 64, 98},
      {1, 119, 95, 32, 23},   {2, 119, 95, 32, 23},   {3, 119, 95, 32, 50},
      {1, 800, 600, 60, 42},  {5, 800, 600, 60, 92},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(Clips(c.Variant, c.Width, c.Height, c.N).size(), size_t(c.Steps))
        << "variant " << c.Variant << " at " << c.Width << "x" << c.Height << ", N " << c.N;
  }
}

TEST(EllipseTest, EllipseOutGrowsByOneCellPerStep) {
  const auto clips = Clips(1, 1024, 768, 64);
  EXPECT_FALSE(clips[0].has_value());
  ASSERT_TRUE(clips[1].has_value());
  EXPECT_EQ(*clips[1], RoundRect(496, 372, 528, 396, 1024, 768));
  ASSERT_TRUE(clips[43].has_value());
  EXPECT_EQ(*clips[43], RoundRect(512 - 688, 384 - 516, 512 + 688, 384 + 516, 1024, 768));
}

TEST(EllipseTest, EllipseOutCopiesOnlyInsideTheEllipse) {
  const auto s = TargetAfterStep(1024, 768, 64, 2, [](FamilyContext& c) {
    return EllipseTransition(c, 1);
  });
  ASSERT_FALSE(s.Target.IsEmpty());
  EXPECT_EQ(s.Target.At(512, 384), s.NewFrame.At(512, 384));
  EXPECT_EQ(s.Target.At(527, 373), s.OldFrame.At(527, 373));  // a corner of the box
  EXPECT_EQ(s.Target.At(0, 0), s.OldFrame.At(0, 0));
}

TEST(EllipseTest, EllipseInClosesAHoleAroundTheCentre) {
  const Region whole = Region::FromRect(Rect{0, 0, 1024, 768});
  const auto clips = Clips(2, 1024, 768, 64);
  ASSERT_EQ(clips.size(), 44u);
  for (size_t i : {0u, 1u}) {
    ASSERT_TRUE(clips[i].has_value());
    EXPECT_TRUE((*clips[i] & whole).IsEmpty()) << "step " << i << " shows nothing";
  }
  EXPECT_FALSE((*clips[2] & whole).IsEmpty());
  // The last step has k = 0: an empty rectangle, so the whole picture.
  EXPECT_EQ(*clips[43], whole);
}

TEST(EllipseTest, EllipseInAtThirtyTwoStepsLeavesASmallEllipseUncovered) {
  // N = 32: the last step has k = −1, the centred box of k = 1 with its corners swapped.
  const auto clips = Clips(2, 119, 95, 32);
  ASSERT_EQ(clips.size(), 23u);
  EXPECT_EQ(*clips[22],
            Region::FromRect(Rect{0, 0, 119, 95}) ^ RoundRect(55, 44, 63, 50, 119, 95));
}

TEST(EllipseTest, SideVariantsSwitchToTheClosingPhase) {
  struct Case {
    int32_t Variant, Step;
    Region Expected;
  };
  // 1024×768, N = 64: cw = 16, ch = 12; variant 5 measures on H + 1 = 769 with ch1 = 13.
  const Case cases[] = {
      {3, 1, RoundRect(-16, 0, 16, 769, 1024, 768)},
      {3, 64, RoundRect(-1024, 0, 1024, 769, 1024, 768)},
      {3, 65, RoundRect(-1024, 0, 1024, 769, 787, 590)},
      {4, 65, RoundRect(0, 0, 2048, 769, 787, 590)},
      {4, 97, RoundRect(0, 0, 2048, 769, 0, 0)},
      {5, 59, RoundRect(0, -767, 1025, 767, 1024, 769)},
      {5, 60, RoundRect(0, -769, 1025, 769, 947, 711)},
      {6, 64, RoundRect(0, 0, 1025, 1536, 1024, 768)},
      {6, 65, RoundRect(0, 0, 1025, 1536, 787, 590)},
  };
  std::vector<std::optional<Region>> runs[7];
  for (int32_t variant = 3; variant <= 6; ++variant) {
    runs[variant] = Clips(variant, 1024, 768, 64);
    EXPECT_FALSE(runs[variant][0].has_value()) << "variant " << variant << " draws at step 0";
  }
  for (const Case& c : cases) {
    const auto& clip = runs[c.Variant][c.Step];
    ASSERT_TRUE(clip.has_value()) << "variant " << c.Variant << " step " << c.Step;
    EXPECT_EQ(*clip, c.Expected) << "variant " << c.Variant << " step " << c.Step;
  }
}

TEST(EllipseTest, FromBottomClampsItsTopToThePicture) {
  // 100×401, N = 10: cw = 10, ch = 41; at step 10 the width still grows (100 ≤ 100) while
  // 10·ch = 410 already passes H.
  const auto clips = Clips(6, 100, 401, 10);
  EXPECT_EQ(*clips[10], RoundRect(0, 0, 101, 811, 100, 401));
  EXPECT_EQ(*clips[9], RoundRect(0, 401 - 369, 101, 401 + 369, 100, 401));
}

TEST(EllipseTest, PreviewFromLeftGrowsThenCloses) {
  // 119×95, N = 32: cw = 4, grows up to step 29, closes from step 30, ends after step 49.
  const auto clips = Clips(3, 119, 95, 32);
  ASSERT_EQ(clips.size(), 50u);
  EXPECT_EQ(*clips[29], RoundRect(-116, 0, 116, 96, 119, 95));
  // b = 119 − Ceil((30 − 28.8) × 119/32 × 2) = 119 − 9; a = 95 − Ceil(1.2 × 95/32 × 2) = 95 − 8.
  EXPECT_EQ(*clips[30], RoundRect(-119, 0, 119, 96, 110, 87));
}

TEST(EllipseTest, ZeroStepCountRaisesBeforeDrawing) {
  for (int32_t variant = 1; variant <= 6; ++variant) {
    std::unique_ptr<RecordedRun> run;
    EXPECT_THROW(run = RecordFamily(119, 95, 0,
                                    [variant](FamilyContext& c) { return EllipseTransition(c, variant); }),
                 ArithmeticError)
        << "variant " << variant;
  }
}

}  // namespace
}  // namespace transitions::testing

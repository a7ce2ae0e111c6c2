/*
 * Tests the polygon family at two levels. PolygonTriangles, the per-step triangle geometry, is
 * checked against worked coordinates and edge cases: step zero, variants outside 1..19, a zero
 * step count and 32-bit wrapping. PolygonTransition is run through RecordFamily, and each step's
 * recorded copy is compared with the bounding box of the same triangles, rasterised by
 * TriangleRegion and clipped to the picture. Variant 11 runs on a shortened schedule from
 * TrianglesHalfCount and TrianglesStepIndex, so the whole-run tests map recorded steps back to
 * geometry indices. Other tests cover pause counts, full coverage by the covering variants and
 * abort behaviour.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "raster/region.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/polygon_geometry.h"
#include "transitions/tests/recorder.h"
#include "transitions/tests/triangle_region.h"

namespace transitions {
namespace {

using raster::Point;
using raster::Rect;
using testing::EventKind;
using testing::RecordFamily;

constexpr int32_t kW = 1024;
constexpr int32_t kH = 768;
constexpr Point kCentre{512, 384};

// Copies the step's triangles into a vector so they can be indexed and compared; the size defaults
// to the 1024×768 picture.
std::vector<Triangle> TrianglesAt(int32_t variant, int32_t i, int32_t n, int32_t w = kW,
                                  int32_t h = kH) {
  const StepTriangles t = PolygonTriangles(variant, i, n, w, h);
  return {t.begin(), t.end()};
}

struct GeometryCase {
  const char* What;
  int32_t Variant;
  int32_t I;
  int32_t N;
  Triangle Expected;  // the step's only triangle
};

TEST(PolygonGeometryTest, WorkedExamples) {
  // Diagonal unfold legs are 2·i·H div N and 2·i·W div N: at i = 1, N = 64 they are 24 and 32, and
  // at i = 32 they reach 768 and 1024.
  const GeometryCase cases[] = {
      {"diagonal unfold, first step", 1, 1, 64, {{0, 0}, {0, 24}, {32, 0}}},
      {"diagonal unfold reaches the far corner at N/2", 1, 32, 64, {{0, 0}, {0, 768}, {1024, 0}}},
      {"diagonal unfold from bottom right", 3, 1, 64, {{1024, 768}, {1024, 744}, {992, 768}}},
      {"clock: first quarter ends on the top-right corner", 7, 16, 64, {{0, 0}, kCentre, {1024, 0}}},
      {"clock: second quarter starts there", 7, 17, 64, {{1024, 0}, kCentre, {1024, 48}}},
      {"clock: last step closes on the top-left corner", 7, 64, 64, {{0, 768}, kCentre, {0, 0}}},
      {"clock, N = 30: first quarter stops short", 7, 7, 30, {{0, 0}, kCentre, {956, 0}}},
      {"clock, N = 30: second quarter from the corner", 7, 8, 30, {{1024, 0}, kCentre, {1024, 52}}},
      {"counter clock runs down the left edge", 8, 1, 64, {{0, 0}, kCentre, {0, 48}}},
      {"quarter clock, first phase", 12, 36, 64, {{0, 0}, {0, 768}, {1008, 0}}},
      {"quarter clock passes the far corner", 12, 37, 64, {{0, 0}, {0, 768}, {1024, 0}}},
      {"quarter clock, second phase", 12, 38, 64, {{1024, 0}, {0, 768}, {1024, 40}}},
      {"quarter clock to up left, first phase", 13, 27, 64, {{1024, 768}, {0, 768}, {1024, 12}}},
      {"quarter clock to up left passes the corner", 13, 28, 64, {{0, 768}, {1024, 768}, {1024, 0}}},
      {"quarter clock to up left, second phase", 13, 29, 64, {{1024, 0}, {0, 768}, {1024 - 44, 0}}},
      {"chaos star, first step", 9, 1, 64, {kCentre, {518, 525}, {502, 521}}},
  };
  for (const GeometryCase& c : cases) {
    const std::vector<Triangle> got = TrianglesAt(c.Variant, c.I, c.N);
    ASSERT_EQ(got.size(), 1u) << c.What;
    EXPECT_EQ(got[0], c.Expected) << c.What;
  }
}

TEST(PolygonGeometryTest, TrianglesUsesHalfTheStepsAndASevenBySevenGrid) {
  EXPECT_EQ(TrianglesHalfCount(64), 32);
  EXPECT_EQ(TrianglesHalfCount(5), 3);
  // Indices up to the half count map to themselves; the next one maps to N + 1, the closing step.
  EXPECT_EQ(TrianglesStepIndex(32, 64), 32);
  EXPECT_EQ(TrianglesStepIndex(33, 64), 65);

  const std::vector<Triangle> got = TrianglesAt(11, 32, 64);
  // Fifty triangles: one leading copy plus a 7×7 grid.
  ASSERT_EQ(got.size(), 50u);
  // Legs are Ceil((i·W / half) / 3): at i = 32 with half 32, Ceil(1024 / 3) = 342 and 768 / 3 =
  // 256.
  EXPECT_EQ(got[0], (Triangle{{0, 0}, {0, 256}, {342, 0}}));
  EXPECT_EQ(got[1], got[0]);  // the grid's own (0, 0) triangle
  // Column 1, row 2: the grid point (1024 div 6, 2·768 div 6).
  EXPECT_EQ(got[1 + 7 * 1 + 2], (Triangle{{170, 256}, {170, 512}, {512, 256}}));
  // The last column and row lie on the picture's edges.
  EXPECT_EQ(got[49], (Triangle{{1024, 768}, {1024, 1024}, {1366, 768}}));
  // The closing step's legs: Ceil((65·1024 / 32) / 3).
  EXPECT_EQ(TrianglesAt(11, 65, 64)[0], (Triangle{{0, 0}, {0, 520}, {694, 0}}));
}

// Cross product of AB and AC, formed in 64 bits; zero means the three vertices are collinear or
// coincide.
int64_t TwiceArea(const Triangle& t) {
  return int64_t(t.B.X - t.A.X) * (t.C.Y - t.A.Y) - int64_t(t.C.X - t.A.X) * (t.B.Y - t.A.Y);
}

// A degenerate step 0 means the family's first copy covers nothing, which the whole-run test
// relies on.
TEST(PolygonGeometryTest, StepZeroIsDegenerateForEveryVariant) {
  for (int32_t variant = 1; variant <= 19; ++variant) {
    for (const Triangle& t : TrianglesAt(variant, 0, 64)) {
      EXPECT_EQ(TwiceArea(t), 0) << "variant " << variant;
    }
  }
}

TEST(PolygonGeometryTest, VariantsOutsideTheTableHaveNoTriangles) {
  EXPECT_TRUE(TrianglesAt(0, 5, 64).empty());
  EXPECT_TRUE(TrianglesAt(20, 5, 64).empty());
  // Unknown variants return before any division, so N = 0 does not raise here.
  EXPECT_TRUE(TrianglesAt(20, 5, 0).empty());  // and divide by nothing
}

TEST(PolygonGeometryTest, ZeroStepCountRaisesInEveryVariant) {
  for (int32_t variant = 1; variant <= 19; ++variant) {
    // For known variants N = 0 raises even at step 0.
    EXPECT_THROW(PolygonTriangles(variant, 0, 0, kW, kH), ArithmeticError) << "variant " << variant;
  }
}

TEST(PolygonGeometryTest, ProductsWrapAsThirtyTwoBitIntegers) {
  // 2·i·W = 3.2e9 does not fit: it wraps to a negative 32-bit value, as the machine forms it.
  const int32_t wrapped = int32_t(uint32_t(2) * 40000u * 40000u);
  // With W = 40000, i = 40000 and N = 1, C.X holds 2·i·W; the expected value is the same product
  // in unsigned arithmetic, wrapped modulo 2^32.
  const std::vector<Triangle> got = TrianglesAt(1, 40000, 1, 40000, 10);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].C.X, wrapped);
}

TEST(TriangleRegionTest, UniteRegionAddsTheSecondRegion) {
  raster::Region accumulated = TriangleRegion(0, 0, 0, 40, 40, 0);
  const raster::Region added = TriangleRegion(40, 40, 40, 0, 0, 40);
  UniteRegion(accumulated, added);
  // The two triangles share the diagonal, and their union must be exactly the square, with no seam
  // left along it.
  EXPECT_EQ(accumulated, raster::Region::FromRect({0, 0, 40, 40}));
}

TEST(TriangleRegionTest, ADegenerateTriangleIsEmpty) {
  EXPECT_TRUE(TriangleRegion(0, 0, 0, 0, 0, 0).IsEmpty());
  EXPECT_TRUE(TriangleRegion(0, 0, 0, 50, 0, 0).IsEmpty());
}

// A run of the family alone over generated pictures.
auto RunPolygon(int32_t variant, int32_t w, int32_t h, int32_t steps, int32_t abortAt = 0) {
  // Wraps PolygonTransition for RecordFamily; an abortAt of 0 never stops the run.
  return RecordFamily(w, h, steps, [variant](FamilyContext& c) { return PolygonTransition(c, variant); },
                      abortAt);
}

// The expected area of a step, the union of all its triangles, built apart from the family's
// drawing.
raster::Region StepRegion(int32_t variant, int32_t i, int32_t n, int32_t w, int32_t h) {
  raster::Region region;
  for (const Triangle& t : PolygonTriangles(variant, i, n, w, h)) {
    UniteRegion(region, TriangleRegion(t.A.X, t.A.Y, t.B.X, t.B.Y, t.C.X, t.C.Y));
  }
  return region;
}

TEST(PolygonTransitionTest, DiagonalUnfoldCopiesEachTriangleThroughItsBoundingBox) {
  const auto run = RunPolygon(1, kW, kH, 64);
  // N = 64 gives 65 pauses, one after each of steps 0 to N.
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 65);
  EXPECT_EQ(run->Record.Count(EventKind::Sleep), 65);
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps[0].size(), 1u);
  EXPECT_TRUE(steps[0][0].Dst.IsEmpty());  // step 0's triangle is degenerate: nothing to copy
  for (int32_t i = 1; i <= 64; ++i) {
    ASSERT_EQ(steps[size_t(i)].size(), 1u) << "step " << i;
    const auto& copy = steps[size_t(i)][0];
    // Dst and Src are both the clipped bounding box, since the new frame and the target share
    // coordinates.
    const Rect box = (StepRegion(1, i, 64, kW, kH) & raster::Region::FromRect({0, 0, kW, kH})).Box();
    EXPECT_TRUE(copy.Clipped);
    EXPECT_EQ(copy.Dst, box) << "step " << i;
    EXPECT_EQ(copy.Src, box) << "step " << i;
    EXPECT_EQ(copy.Source, testing::From::NewFrame);
  }
  // At N/2 the upper-left half: the hypotenuse ends at (1024, 0), so the last column's first
  // pixel lies outside.
  EXPECT_EQ(steps[32][0].Dst, (Rect{0, 0, kW - 1, kH}));
  EXPECT_EQ(run->Target, run->NewFrame);
}

TEST(PolygonTransitionTest, EachCopyIsBoundedByTheClipWithinThePicture) {
  // Chaos Star and Triangles reach beyond the picture; the copy covers only what is on it.
  const raster::Region picture = raster::Region::FromRect({0, 0, 119, 95});
  for (int32_t variant = 1; variant <= 19; ++variant) {
    const auto run = RunPolygon(variant, 119, 95, 32);
    const auto steps = run->Record.Steps();
    for (int32_t i = 0, step = 0; i <= 32; ++i, ++step) {
      // For variant 11 the loop index is replaced by TrianglesStepIndex(i, 32). Once that maps
      // past the half count, the loop ends while step still counts recorded steps.
      if (variant == 11) i = TrianglesStepIndex(i, 32);
      ASSERT_EQ(steps[size_t(step)].size(), 1u) << "variant " << variant << " step " << step;
      EXPECT_EQ(steps[size_t(step)][0].Dst, (StepRegion(variant, i, 32, 119, 95) & picture).Box())
          << "variant " << variant << " step " << step;
    }
  }
}

TEST(PolygonTransitionTest, TrianglesRunsHalfTheStepsAndTwoMore) {
  const auto run = RunPolygon(11, kW, kH, 64);
  // 34 is the half count 32 plus two.
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 34);
  EXPECT_EQ(run->Target, run->NewFrame);
}

TEST(PolygonTransitionTest, EveryVariantRunsNPlusOnePacedSteps) {
  for (int32_t variant : {0, 1, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
    const auto run = RunPolygon(variant, 119, 95, 32);
    EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 33) << "variant " << variant;
    const bool known = variant >= 1 && variant <= 19;
    // Variants 0 and 20 still pause 33 times but copy nothing.
    EXPECT_EQ(run->Record.Count(EventKind::Copy), known ? 33 : 0) << "variant " << variant;
  }
}

bool Revealed(const testing::RecordedRun& run, int32_t x, int32_t y) {
  // The two pictures differ in every pixel, so equality here means the new frame was copied there.
  return run.Target.At(x, y) == run.NewFrame.At(x, y);
}

bool AllRevealed(const testing::RecordedRun& run) { return run.Target == run.NewFrame; }

TEST(PolygonTransitionTest, CoveringVariantsLeaveNothingOfTheOldFrame) {
  // Those whose last steps cover the whole picture: the unfolds, propellers, window washer,
  // triangles, quarter clocks, diamonds (at even sizes) and clocks when 4 divides N.
  for (int32_t variant : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
    const auto run = RunPolygon(variant, 120, 96, 32);
    EXPECT_TRUE(AllRevealed(*run)) << "variant " << variant;
  }
}

TEST(PolygonTransitionTest, ClockWithNNotAMultipleOfFourLeavesAWedge) {
  const auto run = RunPolygon(7, kW, kH, 30);
  // The wedge between the first quarter's last tip (956, 0) and the top-right corner.
  EXPECT_FALSE(Revealed(*run, 1000, 2));
  EXPECT_TRUE(Revealed(*run, 900, 2));
  EXPECT_TRUE(Revealed(*run, 1023, 20));
}

TEST(PolygonTransitionTest, AbortStopsBeforeTheNextStepDraws) {
  const auto run = RunPolygon(1, 119, 95, 32, /*abortAt=*/5);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 5);
  // Steps 0 to 4 drew; the abort raised in the fifth pause stops step 5 before it draws.
  EXPECT_EQ(run->Record.Count(EventKind::Copy), 5);
  // The host stops right after the fifth pause, so nothing follows it.
  EXPECT_EQ(run->Record.Events.back().Kind, EventKind::ProcessMessages);
}

TEST(PolygonTransitionTest, ZeroStepsRaisesBeforeAnyPause) {
  EXPECT_THROW(RunPolygon(1, 119, 95, 0), ArithmeticError);
  // Variant 20 has no geometry and so cannot divide by zero; its single step still ends in one
  // pause.
  EXPECT_EQ(RunPolygon(20, 119, 95, 0)->Record.Count(EventKind::ProcessMessages), 1);
}

}  // namespace
}  // namespace transitions

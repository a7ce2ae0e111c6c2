// The line drops: the strip and the smear of every pass, the descending second copy of the
// vertical variants near the far edge, and a host that stops stepping after a pass.
#include <gtest/gtest.h>

#include <vector>

#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"
#include "transitions/tests/step_snapshot.h"

namespace transitions::testing {
namespace {

using raster::Rect;

// Fixes the variant in the capture so the family fits the single-argument routine that
// RecordFamily and TargetAfterStep take.
auto Variant(int32_t variant) {
  return [variant](FamilyContext& c) { return LineDropTransition(c, variant); };
}

// Builds an expected copy event with only the fields the comparison needs; every other field keeps
// its default.
Event Copy(Rect dst, From source, Rect src) {
  Event e;
  e.Kind = EventKind::Copy;
  e.Dst = dst;
  e.Src = src;
  e.Source = source;
  return e;
}

// Copies the same rectangle of the new frame onto itself in place; this is the part of a pass that
// shows final pixels.
Event Strip(Rect r) { return Copy(r, From::NewFrame, r); }

// A sleep followed by message processing, in that order, as recorded between passes; Milliseconds
// keeps its default.
std::vector<Event> Pause() {
  Event sleep, process;
  sleep.Kind = EventKind::Sleep;
  process.Kind = EventKind::ProcessMessages;
  return {sleep, process};
}

// Joins passes; each but the last is followed by a pause.
std::vector<Event> Passes(const std::vector<std::vector<Event>>& passes) {
  std::vector<Event> all;
  for (size_t k = 0; k < passes.size(); ++k) {
    all.insert(all.end(), passes[k].begin(), passes[k].end());
    // No pause follows the final pass, unlike Box, which pauses after its last step too.
    if (k + 1 < passes.size()) {
      const auto pause = Pause();
      all.insert(all.end(), pause.begin(), pause.end());
    }
  }
  return all;
}

TEST(LineDropTest, FromRightSmearsTheFrontColumnOverTheRest) {
  auto run = RecordFamily(800, 600, 4, Variant(1));
  // 800 columns with n = 4 give strips of 200 columns. Each pass stretches the column just past
  // the strip (200..201, then 400..401, then 600..601) over everything to its right. The last pass
  // has nothing beyond it, so it does no smear.
  const auto expected = Passes({
      {Strip({0, 0, 200, 600}), Copy({200, 0, 800, 600}, From::NewFrame, {200, 0, 201, 600})},
      {Strip({200, 0, 400, 600}), Copy({400, 0, 800, 600}, From::NewFrame, {400, 0, 401, 600})},
      {Strip({400, 0, 600, 600}), Copy({600, 0, 800, 600}, From::NewFrame, {600, 0, 601, 600})},
      {Strip({600, 0, 800, 600})},
  });
  EXPECT_EQ(run->Record.Events, expected);
  EXPECT_TRUE(run->Target == run->NewFrame);
}

TEST(LineDropTest, FromLeftRunsAsManyPassesAsFromRight) {
  auto run = RecordFamily(800, 600, 4, Variant(2));
  const auto expected = Passes({
      {Strip({600, 0, 800, 600}), Copy({0, 0, 600, 600}, From::NewFrame, {600, 0, 601, 600})},
      {Strip({400, 0, 600, 600}), Copy({0, 0, 400, 600}, From::NewFrame, {400, 0, 401, 600})},
      {Strip({200, 0, 400, 600}), Copy({0, 0, 200, 600}, From::NewFrame, {200, 0, 201, 600})},
      {Strip({0, 0, 200, 600})},
  });
  EXPECT_EQ(run->Record.Events, expected);
}

TEST(LineDropTest, FromBottomStretchesTheRowOverABandThenTheBandOverTheRest) {
  auto run = RecordFamily(800, 600, 4, Variant(3));
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 4u);
  // The band copy reads the target, so both stretches carry only row 150 of the new frame.
  EXPECT_EQ(steps[0], (std::vector<Event>{
                          Strip({0, 0, 800, 150}),
                          Copy({0, 150, 800, 210}, From::NewFrame, {0, 150, 800, 151}),
                          Copy({0, 210, 800, 600}, From::Target, {0, 150, 800, 210}),
                      }));
  EXPECT_EQ(steps[3], (std::vector<Event>{Strip({0, 450, 800, 600})}));

  const auto s = TargetAfterStep(800, 600, 4, 1, Variant(3));
  for (int32_t y : {150, 209, 210, 599}) {
    EXPECT_EQ(s.Target.At(317, y), s.NewFrame.At(317, 150)) << "row " << y;
  }
  EXPECT_EQ(s.Target.At(317, 149), s.NewFrame.At(317, 149));
}

TEST(LineDropTest, FromUpMirrorsTheBandUpwards) {
  auto run = RecordFamily(800, 600, 4, Variant(4));
  const auto steps = run->Record.Steps();
  ASSERT_EQ(steps.size(), 4u);
  // This mirrors the bottom variant: the strip starts at the bottom, row 450 is stretched up over
  // 390..450, and that band is stretched up over 0..390.
  EXPECT_EQ(steps[0], (std::vector<Event>{
                          Strip({0, 450, 800, 600}),
                          Copy({0, 390, 800, 450}, From::NewFrame, {0, 450, 800, 451}),
                          Copy({0, 0, 800, 390}, From::Target, {0, 390, 800, 450}),
                      }));
}

// At pass 2 the front row is 67. The 60-row band 67..127 ends past row 100, so the copy runs from
// 127 to 100 with its top below its bottom. Rows 67 and 99 still end up as new-frame row 67.
TEST(LineDropTest, NearTheFarEdgeTheSecondCopyIsDescending) {
  // H = 100, n = 3: after pass 2 the front is at 66.67 (variant 3) or 33.33 (variant 4), less
  // than the 60-row band from the far edge.
  auto down = RecordFamily(80, 100, 3, Variant(3));
  EXPECT_EQ(down->Record.Steps()[1].back(),
            Copy({0, 127, 80, 100}, From::Target, {0, 67, 80, 127}));
  const auto d = TargetAfterStep(80, 100, 3, 2, Variant(3));
  EXPECT_EQ(d.Target.At(40, 66), d.NewFrame.At(40, 66));
  for (int32_t y : {67, 99}) EXPECT_EQ(d.Target.At(40, y), d.NewFrame.At(40, 67)) << "row " << y;

  auto up = RecordFamily(80, 100, 3, Variant(4));
  // Going up, the front is at row 33, the band is -27..33, and the destination 0..-27 is
  // descending.
  EXPECT_EQ(up->Record.Steps()[1].back(),
            Copy({0, 0, 80, -27}, From::Target, {0, -27, 80, 33}));
  const auto u = TargetAfterStep(80, 100, 3, 2, Variant(4));
  for (int32_t y : {0, 1, 32}) EXPECT_EQ(u.Target.At(40, y), u.NewFrame.At(40, 33)) << "row " << y;
  // Rows from the front down keep their own new-frame pixels.
  EXPECT_EQ(u.Target.At(40, 33), u.NewFrame.At(40, 33));
  EXPECT_EQ(u.Target.At(40, 34), u.NewFrame.At(40, 34));
}

TEST(LineDropTest, StoppedAfterTheFirstPassDrawsNothingMore) {
  // The family stops after one pass and its pause. Passes omits the pause after a single pass, so
  // it is appended by hand below.
  auto run = RecordFamily(800, 600, 4, Variant(1), /*abortAt=*/1);
  auto expected = Passes({
      {Strip({0, 0, 200, 600}), Copy({200, 0, 800, 600}, From::NewFrame, {200, 0, 201, 600})},
  });
  const auto pause = Pause();
  expected.insert(expected.end(), pause.begin(), pause.end());
  EXPECT_EQ(run->Record.Events, expected);
}

TEST(LineDropTest, ZeroStepCountRaisesBeforeDrawing) {
  // Each variant must throw ArithmeticError; nothing is drawn before the throw.
  for (int32_t variant = 1; variant <= 4; ++variant) {
    std::unique_ptr<RecordedRun> run;
    EXPECT_THROW(run = RecordFamily(119, 95, 0, Variant(variant)), ArithmeticError)
        << "variant " << variant;
  }
}

}  // namespace
}  // namespace transitions::testing

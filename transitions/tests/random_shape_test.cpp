/*
 * Tests RandomShapeTransition, which reveals the new frame through a shuffled list of bands,
 * columns, grid cells or ellipses. RunRandom builds the family context much as RecordFamily does,
 * but with a ClipRecorder that keeps each copy's clip region for area and shape checks, and with a
 * chosen frame delay. The tests derive step counts from the grid size and check that each cell is
 * revealed once and the cells together cover the picture. They also replay the shuffle from the
 * same seed and check pause lengths, the message shown when the list is empty and the errors
 * raised for too few rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/random.h"
#include "raster/region.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/tests/recorder.h"

namespace transitions {
namespace {

using raster::Rect;
using raster::Region;
using testing::EventKind;

// The recorder, also keeping the clip region of every copy.
class ClipRecorder : public testing::Recorder {
 public:
  // One region per OnDraw call, in step with the Copy and Draw events. When the operation has no
  // clip, its destination rectangle is kept as the region.
  std::vector<Region> Clips;
  void OnDraw(const DrawOp& op) override {
    // Calls the base first so the event is still appended to Events.
    Recorder::OnDraw(op);
    Clips.push_back(op.Clip != nullptr ? *op.Clip : Region::FromRect(op.Dst));
  }
};

struct RandomRun {
  // Recorder::NewFrame and Target are left unset here, so the tests do not check the Source
  // labels.
  raster::Bitmap NewFrame;
  raster::Bitmap Target;
  ClipRecorder Record;
};

std::unique_ptr<RandomRun> RunRandom(int32_t variant, int32_t w, int32_t h, int32_t steps,
                                     int32_t frameDelay = 0, int32_t abortAt = 0) {
  auto run = std::make_unique<RandomRun>();
  run->NewFrame = testing::NewPicture(w, h);
  run->Target = testing::OldPicture(w, h);
  run->Record.AbortAt = abortAt;
  Canvas canvas(run->Target, &run->Record);
  base::RandomGenerator random;
  // The same seed as a default Recorder, which lets the shuffle test replay the draws.
  random.Seed = run->Record.Seed;
  raster::Bitmap scratch;
  FamilyContext c{canvas, run->NewFrame, w, h, steps, random, std::nullopt, scratch};
  FamilySteps family = RandomShapeTransition(c, variant);
  run->Record.Host(frameDelay, [&] { return family.Resume(); }, [&] { return family.ExtraPause(); });
  // Any notice is shown only after stepping ends, so a Message is the last event.
  if (c.Notice) run->Record.ShowMessage(c.Notice->Text, c.Notice->Caption);
  return run;
}

int64_t Area(const Region& r) {
  int64_t area = 0;
  // Pixel count of a region, summed over its rectangles.
  for (const Rect& rect : r.Rects()) area += rect.Width() * rect.Height();
  return area;
}

// Cells and ellipses can reach past the picture, so clips are cut to this before comparing.
const Region kPicture = Region::FromRect({0, 0, 1024, 768});

TEST(RandomShapeTransitionTest, HorizontalLinesRevealEveryBandOnce) {
  const auto run = RunRandom(1, 1024, 768, 64);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 64);
  std::set<int32_t> tops;
  for (const auto& copy : run->Record.Copies()) {
    EXPECT_TRUE(copy.Clipped);
    EXPECT_EQ(copy.Dst.Bottom - copy.Dst.Top, 12);
    // 768 / 64 = 12-pixel bands; 64 distinct tops, each a multiple of 12, mean every band once.
    EXPECT_EQ(copy.Dst.Top % 12, 0);
    EXPECT_EQ(copy.Dst.Left, 0);
    EXPECT_EQ(copy.Dst.Right, 1024);
    EXPECT_EQ(copy.Dst, copy.Src);
    tops.insert(copy.Dst.Top);
  }
  EXPECT_EQ(tops.size(), 64u);
  EXPECT_EQ(run->Target, run->NewFrame);
}

TEST(RandomShapeTransitionTest, VerticalLinesUseColumns) {
  const auto run = RunRandom(2, 100, 50, 64);  // c = min(N, W) = 64 columns over 100 pixels
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 64);
  for (const auto& copy : run->Record.Copies()) {
    EXPECT_EQ(copy.Dst.Top, 0);
    EXPECT_EQ(copy.Dst.Bottom, 50);
  }
  EXPECT_EQ(run->Target, run->NewFrame);
}

TEST(RandomShapeTransitionTest, ShuffleSwapsEachPositionWithAPartnerFromTheWholeList) {
  // Four bands (N = 4, H = 8): positions 0..3 are each swapped with Random(4), then the list is
  // used from its end.
  base::RandomGenerator g;
  g.Seed = testing::Recorder().Seed;
  std::vector<int32_t> bands{0, 1, 2, 3};
  // Replays the shuffle with the same seed. Each band is 8 / 4 = 2 rows, and the list is used from
  // its end, so step k shows band bands[3 − k] at top 2·band.
  for (size_t j = 0; j < bands.size(); ++j) std::swap(bands[j], bands[size_t(g.Random(4))]);
  const auto run = RunRandom(1, 16, 8, 4);
  const auto copies = run->Record.Copies();
  ASSERT_EQ(copies.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(copies[k].Dst.Top, 2 * bands[3 - k]) << "step " << k;
  }
}

TEST(RandomShapeTransitionTest, RandomRectanglesTakeSixteenCellsAStep) {
  const auto run = RunRandom(3, 1024, 768, 64);
  // 65 × 65 cells, 16 a step: 264 full steps and one with the last cell.
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 265);
  const auto& clips = run->Record.Clips;
  ASSERT_EQ(clips.size(), 265u);
  int64_t total = 0;
  for (size_t k = 0; k < clips.size(); ++k) {
    // Cells are 1024/64 = 16 by 768/64 = 12. The 65th row and column lie past the picture, so
    // areas are taken after clipping and a step may count fewer cells.
    const int64_t area = Area(clips[k] & kPicture);
    EXPECT_EQ(area % (16 * 12), 0) << "step " << k;  // whole 16 × 12 cells
    EXPECT_LE(area, 16 * 16 * 12) << "step " << k;
    total += area;
  }
  EXPECT_LE(Area(clips.back() & kPicture), 16 * 12);
  // 65·65 = 4225 = 264·16 + 1, so the last step has a single cell.
  EXPECT_EQ(total, 1024 * 768);  // no cell twice
  EXPECT_EQ(run->Target, run->NewFrame);
}

TEST(RandomShapeTransitionTest, LargeEllipsesAreCentredOnTheGridWithTruncatedBounds) {
  const auto run = RunRandom(5, 1024, 768, 64);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 121);
  // Ellipse (e, f) in ((e − 1)·W div 10, (f − 1)·H div 10, (e + 1)·W div 10, (f + 1)·H div 10),
  // div truncating toward zero: cell (0, 0) is the ellipse in (−102, −76, 102, 76).
  std::vector<Region> cells;
  for (int32_t e = 0; e <= 10; ++e) {
    for (int32_t f = 0; f <= 10; ++f) {
      // Integer division truncates toward zero, so e = 0 gives −1024 / 10 = −102.
      cells.push_back(Region::FromEllipse(
          {(e - 1) * 1024 / 10, (f - 1) * 768 / 10, (e + 1) * 1024 / 10, (f + 1) * 768 / 10}));
    }
  }
  EXPECT_EQ(cells[0], Region::FromEllipse({-102, -76, 102, 76}));
  std::set<size_t> seen;
  for (const Region& clip : run->Record.Clips) {
    size_t match = cells.size();
    for (size_t k = 0; k < cells.size(); ++k) {
      // Matched on the clipped region, since parts past the picture may be cut.
      if ((cells[k] & kPicture) == (clip & kPicture)) match = k;
    }
    ASSERT_LT(match, cells.size());
    seen.insert(match);
  }
  // 121 clips matching 121 distinct cells mean every ellipse is used once.
  EXPECT_EQ(seen.size(), 121u);
  // Each step pauses FrameDelay and then N div 4 milliseconds.
  std::vector<int32_t> sleeps;
  for (const auto& e : run->Record.Events) {
    if (e.Kind == EventKind::Sleep) sleeps.push_back(e.Milliseconds);
  }
  // Two sleeps a step, 2·121 = 242: first the frame delay 0, then 64 div 4 = 16.
  ASSERT_EQ(sleeps.size(), 242u);
  EXPECT_EQ(sleeps[0], 0);
  EXPECT_EQ(sleeps[1], 16);
}

struct CountCase {
  const char* What;
  int32_t Variant;
  int32_t W, H, N;
  int32_t Steps;
};

TEST(RandomShapeTransitionTest, StepCounts) {
  const CountCase cases[] = {
      {"preview rectangles: c = 23, 576 cells, 5 a step", 3, 119, 95, 32, 116},
      {"preview ellipses: c = 11, 144 cells, 2 a step", 4, 119, 95, 32, 72},
      {"ellipses at full size: c = 64, 16 a step", 4, 1024, 768, 64, 265},
      {"large ellipses at the fastest speed", 5, 1024, 768, 4, 121},
      {"large ellipses ignore a zero step count", 5, 119, 95, 0, 121},
      {"fewer bands than steps: c = H", 1, 40, 10, 64, 10},
  };
  // Cells number (c + 1)², rounded up by the cells per step: 24² = 576 over 5 gives 116, and 12² =
  // 144 over 2 gives 72.
  for (const CountCase& c : cases) {
    const auto run = RunRandom(c.Variant, c.W, c.H, c.N);
    EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), c.Steps) << c.What;
    EXPECT_EQ(run->Record.Count(EventKind::Message), 0) << c.What;
  }
}

TEST(RandomShapeTransitionTest, PreviewLargeEllipsesPauseTwice) {
  const auto run = RunRandom(5, 119, 95, 32, /*frameDelay=*/50);
  std::vector<int32_t> sleeps;
  for (const auto& e : run->Record.Events) {
    if (e.Kind == EventKind::Sleep) sleeps.push_back(e.Milliseconds);
  }
  ASSERT_EQ(sleeps.size(), 242u);
  // Frame delay 50 alternates with 32 div 4 = 8.
  for (size_t k = 0; k < sleeps.size(); ++k) EXPECT_EQ(sleeps[k], k % 2 == 0 ? 50 : 8);
}

TEST(RandomShapeTransitionTest, AnEmptyBandListRunsNCubedEmptyStepsThenShowsTheMessage) {
  const auto run = RunRandom(1, 40, 0, 4);  // no rows: no bands
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 64);
  EXPECT_EQ(run->Record.Count(EventKind::Copy), 0);
  ASSERT_EQ(run->Record.Events.back().Kind, EventKind::Message);
  EXPECT_EQ(run->Record.Events.back().Text, "Error|Kljuuda kaut kaada");

  // 0³ = 0 steps, yet the message is still shown once.
  const auto none = RunRandom(2, 40, 30, 0);  // zero steps: no bands, no steps
  EXPECT_EQ(none->Record.Count(EventKind::ProcessMessages), 0);
  EXPECT_EQ(none->Record.Count(EventKind::Message), 1);
}

TEST(RandomShapeTransitionTest, TooFewRowsForTheGridRaises) {
  EXPECT_THROW(RunRandom(3, 40, 3, 32), ArithmeticError);
  EXPECT_THROW(RunRandom(4, 40, 7, 32), ArithmeticError);
  // Rectangles raise with N = 0, unlike the bands above.
  EXPECT_THROW(RunRandom(3, 40, 30, 0), ArithmeticError);
}

TEST(RandomShapeTransitionTest, AbortStopsBeforeTheNextStepDraws) {
  const auto run = RunRandom(3, 119, 95, 32, 0, /*abortAt=*/3);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 3);
  EXPECT_EQ(run->Record.Count(EventKind::Copy), 3);
  // The host stops after the third pause, so three copies were made and nothing follows that
  // pause.
  EXPECT_EQ(run->Record.Events.back().Kind, EventKind::ProcessMessages);
}

}  // namespace
}  // namespace transitions

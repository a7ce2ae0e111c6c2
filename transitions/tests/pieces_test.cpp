/*
 * Tests MovingStrip and SlidingBox by drawing onto a target through a Canvas whose Recorder logs
 * every copy. Strip bundles the target, source, recorder and canvas for the MovingStrip cases,
 * while the SlidingBox cases build theirs inline. Each test calls Setup once, then Advance until
 * it returns false, and checks the step count, the rounded destination rectangles and the final
 * picture.
 */
#include "transitions/pieces.h"

#include <gtest/gtest.h>

#include <vector>

#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

using raster::Rect;

// Paper is built from Target and &Record, so both must be declared above it to be constructed
// first.
struct Strip {
  raster::Bitmap Target{800, 600};
  raster::Bitmap Source = NewPicture(800, 600);
  Recorder Record;
  transitions::Canvas Paper{Target, &Record};
  MovingStrip Fold;

  // Advances until the strip reports no more steps; returns the Advance results.
  std::vector<bool> RunOut() {
    std::vector<bool> results;
    // The guard caps the loop at 1000 calls so a strip that never ends cannot hang the test. The
    // false result that ends the loop is kept, so the size counts every call.
    for (int guard = 0; guard < 1000; ++guard) {
      results.push_back(Fold.Advance());
      if (!results.back()) break;
    }
    return results;
  }
  // Destination rectangles of the Copy events only, in order; Draw events are left out.
  std::vector<Rect> Copied() const {
    std::vector<Rect> rects;
    for (const Event& e : Record.Copies()) rects.push_back(e.Dst);
    return rects;
  }
};

TEST(FoldTest, WipeFromLeftRoundsTiesToEven) {
  // W = 800, n = 64: 13 pixels wide, 12.5 pixels a step.
  Strip s;
  s.Fold.Setup(0, 0, 13, 600, 64, 12.5, 0, s.Paper, s.Source);
  const auto results = s.RunOut();
  EXPECT_EQ(results.size(), 64u);
  EXPECT_FALSE(results.back());
  const auto rects = s.Copied();
  ASSERT_EQ(rects.size(), 64u);
  // Left edges 0, 12.5, 25, 37.5, 50, 62.5 round to 0, 12, 25, 38, 50, 62, and right edges 13,
  // 25.5, 38, 50.5, 63, 75.5 round to 13, 26, 38, 50, 63, 76: halves go to the even neighbour.
  const std::vector<Rect> first{{0, 0, 13, 600},  {12, 0, 26, 600}, {25, 0, 38, 600},
                                {38, 0, 50, 600}, {50, 0, 63, 600}, {62, 0, 76, 600}};
  EXPECT_EQ(std::vector<Rect>(rects.begin(), rects.begin() + 6), first);
  // Step 63: 63·12.5 = 787.5 rounds to 788, and 800.5 rounds to 800.
  EXPECT_EQ(rects.back(), (Rect{788, 0, 800, 600}));
  // Each copy touches or overlaps the one before, so no column is missed and Target ends equal to
  // Source.
  for (size_t k = 1; k < rects.size(); ++k) {
    EXPECT_LE(rects[k].Left, rects[k - 1].Right) << "gap before copy " << k;
  }
  EXPECT_TRUE(s.Target == s.Source);
}

TEST(FoldTest, NegativeSizeExtendsLeftAndLastCopyLiesOutside) {
  Strip s;
  s.Fold.Setup(800, 0, -13, 600, 65, -12.5, 0, s.Paper, s.Source);
  const auto results = s.RunOut();
  EXPECT_EQ(results.size(), 65u);
  const auto rects = s.Copied();
  ASSERT_EQ(rects.size(), 65u);
  EXPECT_EQ(rects.front(), (Rect{787, 0, 800, 600}));
  // At step 64 the edge is at 800 − 64·12.5 = 0, so the copy spans −13..0, wholly left of the
  // picture, and is still issued.
  EXPECT_EQ(rects.back(), (Rect{-13, 0, 0, 600}));
}

TEST(FoldTest, StripWithNeitherEdgeInsideIsSkipped) {
  // The long arm of a corner wipe: at its 64th step it spans x from -12.5 to 800.5.
  Strip s;
  s.Fold.Setup(-800, 0, 813, 10, 64, 12.5, 9.375, s.Paper, s.Source);
  const auto results = s.RunOut();
  EXPECT_EQ(results.size(), 64u);
  const auto copies = s.Record.Copies();
  ASSERT_FALSE(copies.empty());
  // Only the final step is skipped, so the last copy is step 62: left −800 + 62·12.5 = −25, right
  // −25 + 813 = 788, top 62·9.375 = 581.25 rounds to 581.
  EXPECT_EQ(copies.size(), 63u);
  EXPECT_EQ(copies.back().Dst, (Rect{-25, 581, 788, 591}));
}

TEST(FoldTest, NoStepsDrawsNothing) {
  Strip s;
  s.Fold.Setup(0, 0, 10, 10, 0, 1, 1, s.Paper, s.Source);
  EXPECT_FALSE(s.Fold.Advance());
  // With zero steps the first Advance returns false and nothing at all is recorded.
  EXPECT_TRUE(s.Record.Events.empty());
}

TEST(SlideTest, MovesBeforeDrawingAndCopiesTheVisiblePart) {
  raster::Bitmap target(800, 600);
  const raster::Bitmap source = NewPicture(800, 600);
  Recorder record;
  record.NewFrame = &source;
  Canvas canvas(target, &record);
  SlidingBox slide;
  slide.Setup(-800, -600, 64, 12.5, 9.375, 0, 0, 800, 600, canvas, source);
  EXPECT_TRUE(slide.Advance());
  ASSERT_EQ(record.Copies().size(), 1u);
  // Round(800 - 787.5) = Round(12.5) = 12.
  EXPECT_EQ(record.Copies()[0].Dst, (Rect{0, 0, 12, 9}));
  // The source corner is Round(787.5) = 788 and Round(590.625) = 591: the part of the picture
  // already slid into the box.
  EXPECT_EQ(record.Copies()[0].Src, (Rect{788, 591, 800, 600}));
  // Counts the first call; 63 more true results make all 64 steps true, and the 65th call returns
  // false without adding a copy.
  int32_t advances = 1;
  while (slide.Advance()) ++advances;
  EXPECT_EQ(advances, 63);
  EXPECT_EQ(record.Copies().back().Dst, (Rect{0, 0, 800, 600}));
  EXPECT_TRUE(target == source);
  EXPECT_FALSE(slide.Advance());
  EXPECT_EQ(record.Copies().size(), 64u);
}

TEST(SlideTest, ContentOutsideTheBoxDrawsNothingButCountsItsStep) {
  raster::Bitmap target(100, 100);
  const raster::Bitmap source = NewPicture(100, 100);
  Recorder record;
  Canvas canvas(target, &record);
  SlidingBox slide;
  // Starts 300 pixels above a 100-pixel box, 100 pixels a step: in place at the 3rd step.
  slide.Setup(0, -300, 4, 0, 100, 0, 0, 100, 100, canvas, source);
  EXPECT_TRUE(slide.Advance());
  EXPECT_TRUE(record.Copies().empty());
  EXPECT_TRUE(slide.Advance());  // offset -100: reaches the box edge, an empty copy
  EXPECT_TRUE(slide.Advance());
  EXPECT_FALSE(slide.Advance());
  EXPECT_TRUE(target == source);
}

}  // namespace
}  // namespace transitions::testing

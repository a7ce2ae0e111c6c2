#include "transitions/canvas.h"

#include <gtest/gtest.h>

#include "raster/blit.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

using raster::Rect;
using raster::Region;

TEST(CanvasTest, DirtyRectangleGathersChangesUntilTaken) {
  raster::Bitmap target(50, 40);
  const raster::Bitmap source = NewPicture(50, 40);
  Canvas canvas(target);
  EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
  canvas.CopyRect({5, 5, 10, 10}, source, {5, 5, 10, 10});
  canvas.CopyRect({30, 20, 60, 30}, source, {30, 20, 60, 30});  // clipped at the right edge
  EXPECT_EQ(canvas.TakeDirty(), (Rect{5, 5, 50, 30}));
  EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
  canvas.CopyRect({60, 0, 70, 10}, source, {0, 0, 10, 10});  // wholly outside
  EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
}

TEST(CanvasTest, ClipIntersectsAndBoundsTheCopy) {
  raster::Bitmap target(50, 40);
  const raster::Bitmap source = NewPicture(50, 40);
  Recorder record;
  Canvas canvas(target, &record);
  EXPECT_EQ(canvas.ClipBox(), (Rect{0, 0, 50, 40}));
  canvas.SelectClip(Region::FromRect({-10, -10, 20, 30}));
  EXPECT_EQ(canvas.ClipBox(), (Rect{0, 0, 20, 30}));
  canvas.SelectClip(Region::FromRect({10, 10, 40, 40}));
  EXPECT_EQ(canvas.ClipBox(), (Rect{10, 10, 20, 30}));
  canvas.CopyRect({0, 0, 50, 40}, source, {0, 0, 50, 40});
  ASSERT_EQ(record.Events.size(), 1u);
  EXPECT_TRUE(record.Events[0].Clipped);
  EXPECT_EQ(record.Events[0].ClipBox, (Rect{10, 10, 20, 30}));
  EXPECT_EQ(canvas.TakeDirty(), (Rect{10, 10, 20, 30}));
  EXPECT_EQ(target.At(10, 10), source.At(10, 10));
  EXPECT_EQ(target.At(9, 10), 0u);
  EXPECT_EQ(target.At(20, 29), 0u);
  canvas.ClearClip();
  EXPECT_FALSE(canvas.HasClip());
  canvas.Draw(0, 0, source);
  EXPECT_TRUE(target == source);
}

TEST(CanvasTest, ClipBoxBoundsOnlyThePixelsOnTheBitmap) {
  // A 50 × 40 bitmap; each clip has parts off it that would widen a plain box intersection.
  const struct {
    const char* Name;
    Region Clip;
    Rect Box;
  } cases[] = {
      {"all on", Region::FromRect({10, 5, 20, 8}), {10, 5, 20, 8}},
      {"one part on",
       Region::FromRect({-20, 0, -5, 40}) | Region::FromRect({10, 5, 20, 8}) |
           Region::FromRect({60, 30, 70, 35}),
       {10, 5, 20, 8}},
      {"spans across both side edges",
       Region::FromRect({-5, 10, 3, 12}) | Region::FromRect({45, 20, 55, 22}), {0, 10, 50, 22}},
      {"rows above and below", Region::FromRect({-9, -9, 0, 60}) | Region::FromRect({5, -3, 6, 2}),
       {5, 0, 6, 2}},
      {"nothing on", Region::FromRect({50, 0, 60, 40}) | Region::FromRect({0, 40, 50, 45}), {}},
  };
  raster::Bitmap target(50, 40);
  Canvas canvas(target);
  for (const auto& c : cases) {
    canvas.SelectClip(c.Clip);
    EXPECT_EQ(canvas.ClipBox(), c.Box) << c.Name;
    canvas.ClearClip();
  }
  // The same clip on a bitmap that has since changed size.
  canvas.SelectClip(cases[2].Clip);
  EXPECT_EQ(canvas.ClipBox(), (Rect{0, 10, 50, 22}));
  target.SetSize(30, 15);
  EXPECT_EQ(canvas.ClipBox(), (Rect{0, 10, 3, 12}));
}

TEST(CanvasTest, OverlappingSelfCopyReadsBeforeWriting) {
  // Stretch rows 10..19 over rows 15..34 of the same bitmap: every written row must come from
  // the original rows, not from rows already overwritten.
  const raster::Bitmap original = NewPicture(8, 40);
  raster::Bitmap target = original;
  Canvas canvas(target);
  canvas.CopyRect({0, 15, 8, 35}, target, {0, 10, 8, 20});
  for (int32_t y = 15; y < 35; ++y) {
    EXPECT_EQ(target.At(3, y), original.At(3, 10 + (y - 15) / 2)) << "row " << y;
  }
  EXPECT_EQ(target.At(3, 14), original.At(3, 14));
}

TEST(CanvasTest, SelfCopiesMatchCopiesFromAnUntouchedPicture) {
  // A run of overlapping self-copies, each checked against the same copy read from a separate
  // picture of the target as it stood. The later copies read columns and rows the earlier ones
  // did not, so anything a self-copy keeps from an earlier one shows.
  const struct {
    Rect Dst, Src;
  } copies[] = {
      {{2, 0, 12, 8}, {0, 0, 10, 8}},        // plain shift right
      {{0, 3, 30, 23}, {1, 1, 31, 21}},      // shift up-left over the whole width
      {{5, 5, 25, 35}, {0, 10, 10, 25}},     // stretch
      {{0, 0, 30, 40}, {-5, 20, 10, 45}},    // stretch reaching past the left and bottom edges
      {{20, 10, 4, 30}, {4, 10, 20, 30}},    // mirrored on x
      {{3, 39, 27, 1}, {0, 0, 30, 40}},      // mirrored on y, stretched
      {{10, 10, 20, 20}, {15, 15, 25, 25}},  // small shift inside
  };
  raster::Bitmap target = NewPicture(30, 40);
  raster::Bitmap expected = target;
  Canvas canvas(target);
  for (const auto& c : copies) {
    const raster::Bitmap before = expected;
    raster::CopyRect(expected, c.Dst, before, c.Src);
    canvas.CopyRect(c.Dst, target, c.Src);
    ASSERT_TRUE(target == expected) << "after copying onto " << c.Dst.Left << ", " << c.Dst.Top;
  }
}

TEST(CanvasTest, ObserverSeesWhatWasRead) {
  raster::Bitmap target(20, 20);
  const raster::Bitmap frame = NewPicture(20, 20);
  Recorder record;
  record.NewFrame = &frame;
  record.Target = &target;
  Canvas canvas(target, &record);
  canvas.CopyRect({0, 0, 5, 5}, frame, {0, 0, 5, 5});
  canvas.CopyRect({10, 0, 15, 5}, target, {0, 0, 5, 5});
  canvas.Draw(0, 0, frame);
  ASSERT_EQ(record.Events.size(), 3u);
  EXPECT_EQ(record.Events[0].Source, From::NewFrame);
  EXPECT_EQ(record.Events[1].Source, From::Target);
  EXPECT_EQ(record.Events[2].Kind, EventKind::Draw);
  EXPECT_EQ(record.Events[2].Dst, (Rect{0, 0, 20, 20}));
}

}  // namespace
}  // namespace transitions::testing

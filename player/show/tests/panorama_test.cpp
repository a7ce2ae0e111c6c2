/*
 * Checks the panorama geometry: when a picture is wide enough to span a row of monitors, and where
 * each monitor draws its share of it. SpansMonitors is driven by a table of monitor layouts and
 * picture sizes. PanoramaPlacements is checked against worked targets in each monitor's own
 * coordinates. A last test draws each part on its own monitor-sized frame and compares it pixel by
 * pixel with the whole picture drawn once by PlacePicture over the row, so parts computed per
 * monitor must match one placement over the whole row.
 */
#include "player/show/panorama.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/picture.h"

namespace show {
namespace {

using raster::Rect;

// One layout to judge: the monitor rectangles with the primary first, a picture size, and whether
// that picture should span them.
struct SpanCase {
  const char* name;
  std::vector<Rect> monitors;  // the primary first
  int32_t width, height;
  bool spans;
};

// Against a 1920 × 1080 primary, 3840 × 1080 is exactly twice its width-to-height ratio and spans,
// while 3839 falls short. The cases after "one monitor alone" all have a wide enough picture, so
// each fails only on its layout: a single monitor, a stack, a gap, an overlap, no shared row, or a
// zero width.
TEST(PanoramaTest, SpansARowOfMonitorsWhenTwiceAsWideAsThePrimary) {
  const Rect primary{0, 0, 1920, 1080};
  const SpanCase cases[] = {
      {"twice the primary's shape", {primary, {1920, 0, 3840, 1080}}, 3840, 1080, true},
      {"a pixel short of it", {primary, {1920, 0, 3840, 1080}}, 3839, 1080, false},
      {"wider still", {primary, {1920, 0, 3840, 1080}}, 8000, 1000, true},
      {"the other monitor on the left", {primary, {-1920, 0, 0, 1080}}, 4000, 1000, true},
      {"three, the primary in the middle", {primary, {-1280, 0, 0, 1024}, {1920, 0, 3840, 1080}}, 4000, 1000, true},
      {"listed out of order", {primary, {3840, 0, 5760, 1080}, {1920, 0, 3840, 1080}}, 4000, 1000, true},
      {"different heights sharing rows", {primary, {1920, 500, 3200, 1524}}, 4000, 1000, true},
      {"one monitor alone", {primary}, 8000, 1000, false},
      {"stacked", {primary, {0, 1080, 1920, 2160}}, 8000, 1000, false},
      {"a gap between", {primary, {1930, 0, 3850, 1080}}, 8000, 1000, false},
      {"overlapping", {primary, {1900, 0, 3820, 1080}}, 8000, 1000, false},
      {"side by side without a shared row", {primary, {1920, 1080, 3840, 2160}}, 8000, 1000, false},
      {"a picture with no area", {primary, {1920, 0, 3840, 1080}}, 0, 1000, false},
  };
  for (const SpanCase& c : cases) {
    EXPECT_EQ(SpansMonitors(c.monitors, c.width, c.height), c.spans) << c.name;
  }
}

TEST(PanoramaTest, EachMonitorTakesItsPartOfThePicturePlacedOnTheRow) {
  // Row: (-1920, 0) .. (1920, 1080), 3840 × 1080. Resized, 4000 × 1000 is limited by the width:
  // s = 3840 × 1000 div 4000 = 960, rows 540 - 480 .. 540 + 480 of the row. The primary's own
  // left edge is the row's x = 1920.
  const std::vector<Rect> monitors = {{0, 0, 1920, 1080}, {-1920, 0, 0, 1080}};
  const std::vector<Placement> resized = PanoramaPlacements(monitors, 4000, 1000, false, true);
  ASSERT_EQ(resized.size(), 2u);
  // Targets are in each monitor's own coordinates. The row target {0, 60, 3840, 1020} is moved
  // left by the monitor's offset in the row: 1920 for the primary and 0 for the monitor on its
  // left.
  EXPECT_EQ(resized[0].Target, (Rect{-1920, 60, 1920, 1020}));
  EXPECT_EQ(resized[1].Target, (Rect{0, 60, 3840, 1020}));
  EXPECT_TRUE(resized[0].Scaled && resized[1].Scaled);

  // Unscaled, centred on the row: x = (3840 - 4000) div 2 = -80, y = (1080 - 1000) div 2 = 40.
  const std::vector<Placement> centred = PanoramaPlacements(monitors, 4000, 1000, false, false);
  EXPECT_EQ(centred[0].Target, (Rect{-2000, 40, 2000, 1040}));
  EXPECT_EQ(centred[1].Target, (Rect{-80, 40, 3920, 1040}));
  EXPECT_FALSE(centred[0].Scaled);

  // A lower monitor on the right: the row is 0 .. 1080 + 200 high.
  const std::vector<Rect> uneven = {{0, 0, 1920, 1080}, {1920, 200, 3200, 1280}};
  const std::vector<Placement> stretched = PanoramaPlacements(uneven, 4000, 1000, true, false);
  // The row is the bounding box, 0 .. 3200 wide and 0 .. 1280 high, and stretching fills all of
  // it. The second monitor sits at (1920, 200) in the row, so its target is that rectangle shifted
  // by −1920 and −200.
  EXPECT_EQ(stretched[0].Target, (Rect{0, 0, 3200, 1280}));
  EXPECT_EQ(stretched[1].Target, (Rect{-1920, -200, 1280, 1080}));
}

// The parts drawn on each monitor's frame join into the picture drawn whole on the row: no seam
// where the resampling of one part starts.
TEST(PanoramaTest, PartsJoinWithoutASeam) {
  raster::Picture picture;
  picture.Pixels = raster::Bitmap(37, 7);
  // Red grows with x and green with y, so nearly every pixel differs from its neighbours, and a
  // part shifted by one pixel or resampled from a different start shows up in the comparison.
  for (int32_t y = 0; y < 7; ++y) {
    for (int32_t x = 0; x < 37; ++x) picture.Pixels.Set(x, y, raster::PixelFromRgb(x * 7, y * 30, (x * y) % 256));
  }
  // Three 13-wide monitors, listed middle first so parts[k] must follow the given order. The
  // picture is 37 × 7 and the row 39 × 6, so neither scaling nor centring works out to whole
  // pixels.
  const std::vector<Rect> monitors = {{13, 0, 26, 6}, {0, 0, 13, 6}, {26, 0, 39, 6}};
  for (const bool resize : {true, false}) {
    SCOPED_TRACE(resize ? "resized" : "unscaled");
    const std::vector<Placement> parts = PanoramaPlacements(monitors, 37, 7, false, resize);
    raster::Bitmap whole(39, 6);
    raster::DrawPicture(whole, PlacePicture(39, 6, 37, 7, false, resize).Target, picture);
    for (size_t k = 0; k < monitors.size(); ++k) {
      raster::Bitmap frame(13, 6);
      raster::DrawPicture(frame, parts[k].Target, picture);
      for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
          // Every monitor's top is 0, so a frame row y is row y of the whole.
          ASSERT_EQ(frame.At(x, y), whole.At(monitors[k].Left + x, y)) << "monitor " << k << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace show

/*
 * Checks the show's frame geometry and background composition. Table tests compare transition step
 * counts and picture placements with fixed expectations. Two started shows check the composed
 * background: a small member picture is tiled, and with no member a gradient is painted.
 */
#include "player/show/frames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "player/pictures/bmp_writer.h"
#include "player/show/tests/show_fixture.h"

namespace show::testing {
namespace {
namespace fs = std::filesystem;

TEST(FrameGeometryTest, StepsForWidthAndSpeed) {
  struct Case {
    int32_t width, speed, steps;
  };
  // Speed 0 gives the same count as speed 1, and a 30-wide area at speed 10 gets no steps at all.
  const Case cases[] = {{800, 4, 200},   {800, 1, 800},  {800, 10, 4},  {1024, 3, 400}, {1024, 1, 1024},
                        {1280, 4, 320},  {1280, 7, 180}, {1920, 4, 480}, {119, 10, 8},  {30, 10, 0},
                        {1280, 0, 1280}, {1280, 11, 128}};
  for (const Case& c : cases) {
    EXPECT_EQ(StepsFor(c.width, c.speed), c.steps) << c.width << " speed " << c.speed;
  }
}

TEST(FrameGeometryTest, PicturePlacement) {
  struct Case {
    int32_t w, h;
    bool stretch, resize;
    raster::Rect target;
  };
  // In an 800 × 600 area a 100 × 400 picture resized to fit becomes 150 × 600, centred from 325 to
  // 475. Without resizing, 1000 × 700 is centred and overhangs by 100 and 50 on each side. An odd
  // 301 × 201 is centred with the half pixel dropped: left (800 − 301) / 2 = 249, top 199.
  const Case cases[] = {
      {400, 300, true, true, {0, 0, 800, 600}},
      {400, 300, false, true, {0, 0, 800, 600}},
      {100, 400, false, true, {325, 0, 475, 600}},
      {1600, 600, false, true, {0, 150, 800, 450}},
      {1000, 700, false, false, {-100, -50, 900, 650}},
      {301, 201, false, false, {249, 199, 550, 400}},
  };
  for (const Case& c : cases) {
    const Placement p = PlacePicture(800, 600, c.w, c.h, c.stretch, c.resize);
    EXPECT_EQ(p.Target, c.target) << c.w << "x" << c.h;
  }
}

TEST(BackgroundTest, SmallBackgroundIsTiledFromTheTopLeft) {
  auto show = MakeShow(1, 0);
  // A 3 × 2 background whose left column differs, so the tiling phase shows.
  raster::Bitmap tile(3, 2, raster::PixelFromRgb(200, 0, 0));
  tile.Set(0, 0, raster::PixelFromRgb(0, 200, 0));
  tile.Set(0, 1, raster::PixelFromRgb(0, 200, 0));
  show.Background = package::MemberSource::FromBytes(pictures::EncodeBmp24(tile), ".bmp");
  ShowRun run(show, Mode::FullScreen);
  run.Host->Width = 10;
  run.Host->Height = 5;
  run.Start();
  ASSERT_EQ(run.TheShow->Background().Width(), 10);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) {
      // Tiling from the top-left means pixel (x, y) repeats tile pixel (x mod 3, y mod 2), so
      // column 3 is green again.
      EXPECT_EQ(run.TheShow->Background().At(x, y), tile.At(x % 3, y % 2)) << x << "," << y;
    }
  }
  EXPECT_FALSE(fs::exists(run.Host->TempFolder() + "SSBG.bmp")) << "deleted after loading";
}

TEST(BackgroundTest, NoBackgroundPaintsTheGradient) {
  auto show = MakeShow(1, 0);
  show.Settings.GradientStyle = 2;  // painter style 0
  show.Settings.BackColor = 0x000000FF;
  show.Settings.GradientColor = 0x00FF0000;
  ShowRun run(show, Mode::FullScreen);
  run.Start();
  EXPECT_EQ(run.TheShow->Background().Width(), 800);
  EXPECT_NE(run.TheShow->Background().At(0, 0), run.TheShow->Background().At(799, 599))
      << "a two-colour gradient, not a plain fill";
  // errors.log is the only file left, so no background file was written to the temp folder.
  EXPECT_TRUE(run.Host->TempFiles() == std::vector<std::string>{"errors.log"});
}

}  // namespace
}  // namespace show::testing

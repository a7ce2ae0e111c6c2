// The Studio's effect preview: frames composed as the player composes them, and a run that is
// the engine's run of the effect, step for step.
#include "studio/core/effect_preview.h"

#include <gtest/gtest.h>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "player/show/frames.h"
#include "testsupport/raster_asserts.h"

namespace studio {
namespace {

namespace fs = std::filesystem;
using showpack::testing::kQuadrantColours;
using showpack::testing::Quadrants;
using showpack::testing::Save;
using showpack::testing::ShowFolder;
using showpack::testing::Solid;

class EffectPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two pictures of different shape and kind: a 64 × 48 PNG in quadrants and a solid 30 × 60
    // JPEG at quality 95.
    Save(Quadrants(64, 48), folder_ / "wide.png");
    Save(Solid(30, 60, {40, 160, 220}), folder_ / "tall.jpg", "[Q=95]");
  }
  // The given show settings go into [show]. The two pictures are always wide.png then tall.jpg.
  showpack::Manifest ManifestOf(const std::string& show) {
    return showpack::ParseManifest("[show]\n" + show + "\n[pictures]\npicture = wide.png\npicture = tall.jpg\n",
                                   folder_ / "show.ini");
  }
  PreviewFrames Frames(const std::string& show, int32_t width, int32_t height) {
    // From is wide.png and To is tall.jpg, each composed on the show's background at width ×
    // height.
    return ComposePreviewFrames(ManifestOf(show), folder_ / "wide.png", folder_ / "tall.jpg", width, height);
  }

  ShowFolder folder_;
};

TEST_F(EffectPreviewTest, EveryStepIsTheGallerysFrameOfThatEffect) {
  const PreviewFrames frames = Frames("", 160, 120);
  // A family of each kind: slides, box, ellipse, unfold, line drop, polygon, random, sweep.
  for (const int32_t effect : {1, 12, 23, 40, 60, 77, 96, 101, 105}) {
    for (const int32_t speed : {3, 10}) {
      SCOPED_TRACE("effect " + std::to_string(effect) + ", speed " + std::to_string(speed));
      const std::vector<raster::Bitmap> gallery =
          showpack::RecordRun(effect, frames.From, frames.To, show::StepsFor(160, speed), 1 << 20);
      EffectPreview preview;
      preview.Begin(effect, frames, speed);
      EXPECT_BITMAP_EQ(preview.Frame(), gallery.front());
      size_t step = 1;
      // Each Step that returns true must show the next gallery frame. The call that returns false
      // must leave the last one. For a 5-frame gallery, Step is true 3 times (frames 1 to 3) and
      // false on the 4th, so step ends at 4 and 4 + 1 equals the size.
      for (; preview.Step(); ++step) {
        ASSERT_LT(step + 1, gallery.size());
        EXPECT_BITMAP_EQ(preview.Frame(), gallery[step]) << "step " << step;
      }
      EXPECT_EQ(step + 1, gallery.size());
      EXPECT_BITMAP_EQ(preview.Frame(), gallery.back());
      EXPECT_FALSE(preview.Running());
    }
  }
}

TEST_F(EffectPreviewTest, RestartRunsTheSameStepsAgain) {
  EffectPreview preview;
  // Step before any Begin returns false.
  EXPECT_FALSE(preview.Step());  // nothing begun
  preview.Begin(101, Frames("", 80, 60), 8);
  std::vector<raster::Bitmap> first;
  while (preview.Step()) first.push_back(preview.Frame());
  ASSERT_FALSE(first.empty());
  // Restart must replay exactly the recorded frames and then stop, so the run is the same each
  // time.
  preview.Restart();
  EXPECT_TRUE(preview.Running());
  for (const raster::Bitmap& frame : first) {
    ASSERT_TRUE(preview.Step());
    EXPECT_BITMAP_EQ(preview.Frame(), frame);
  }
  EXPECT_FALSE(preview.Step());
}

TEST_F(EffectPreviewTest, PicturesArePlacedOnTheShowsBackgroundAsThePlayerPlacesThem) {
  struct Case {
    const char* Show;
    raster::Rect WidePlace;  // where the 64 × 48 picture lands on 160 × 160
  };
  const Case cases[] = {
      {"", show::PlacePicture(160, 160, 64, 48, false, true).Target},                 // resize: 160 × 120 centred
      {"stretch = yes", raster::Rect{0, 0, 160, 160}},                                // the whole frame
      {"resize = no", show::PlacePicture(160, 160, 64, 48, false, false).Target},     // its own size centred
      {"resize = no\nmax_size = 32x32", show::PlacePicture(160, 160, 32, 24, false, false).Target},  // as packed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Show);
    // A gradient and a back colour give a background that differs from the quadrant colours.
    const std::string show = std::string(c.Show) + "\ngradient_style = 3\nback_color = #102030";
    const PreviewFrames frames = Frames(show, 160, 160);
    const showpack::Manifest manifest = ManifestOf(show);
    const raster::Bitmap background = show::ComposeBackground(manifest.Contents.Settings, {}, 160, 160);
    const raster::Rect& r = c.WidePlace;
    // Quadrant colours near each corner of the placed picture; the background outside it.
    const int32_t inX = std::max(1, (r.Right - r.Left) / 8), inY = std::max(1, (r.Bottom - r.Top) / 8);
    EXPECT_EQ(frames.From.At(r.Left + inX, r.Top + inY), kQuadrantColours[0]);
    EXPECT_EQ(frames.From.At(r.Right - 1 - inX, r.Top + inY), kQuadrantColours[1]);
    EXPECT_EQ(frames.From.At(r.Left + inX, r.Bottom - 1 - inY), kQuadrantColours[2]);
    EXPECT_EQ(frames.From.At(r.Right - 1 - inX, r.Bottom - 1 - inY), kQuadrantColours[3]);
    // Corners are checked for background only when the picture leaves a band at the top. With
    // stretch it fills the frame and Top is 0.
    if (r.Top > 0) {
      EXPECT_EQ(frames.From.At(0, 0), background.At(0, 0));
      EXPECT_EQ(frames.From.At(159, 159), background.At(159, 159));
    }
  }
}

TEST_F(EffectPreviewTest, TheBackgroundPictureIsTiledBehind) {
  Save(Solid(10, 10, {200, 30, 90}), folder_ / "tile.png");
  // With resize = no the 64 × 48 picture does not reach (0, 0), and the 30 × 60 one does not reach
  // (99, 99). Both corners show the 10 × 10 tile repeated.
  const PreviewFrames frames = Frames("background = tile.png\nresize = no", 100, 100);
  EXPECT_EQ(frames.From.At(0, 0), raster::PixelFromRgb(200, 30, 90));
  EXPECT_EQ(frames.To.At(99, 99), raster::PixelFromRgb(200, 30, 90));
}

TEST_F(EffectPreviewTest, APictureThatCannotBeReadSaysWhy) {
  // A PNG signature followed by too few bytes to decode.
  folder_.Write("cut.png", "\x89PNG\r\n\x1a\n but no more");
  const showpack::Manifest manifest = ManifestOf("");
  EXPECT_THROW(ComposePreviewFrames(manifest, folder_ / "wide.png", folder_ / "cut.png", 80, 60),
               showpack::PictureFileError);
  // A zero width is refused with base::Error before any picture is composed.
  EXPECT_THROW(ComposePreviewFrames(manifest, folder_ / "wide.png", folder_ / "tall.jpg", 0, 60), base::Error);
}

}  // namespace
}  // namespace studio

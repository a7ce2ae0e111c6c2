// The show preview: frames equal to the built show's, the player's order and effects, and the
// timing on a virtual clock.
#include "studio/core/show_preview.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/build_show.h"
#include "builder/show_frame.h"
#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "player/show/frames.h"

namespace studio {
namespace {

namespace fs = std::filesystem;
using showpack::testing::Quadrants;
using showpack::testing::Save;
using showpack::testing::ShowFolder;
using ::testing::ElementsAreArray;

// A fresh fixture per test writes three pictures into its own ShowFolder: a 120 x 90 JPEG with a
// capture-time tag, a 60 x 100 PNG and a 16 x 16 PNG that one case tiles as the background.
class ShowPreviewTest : public ::testing::Test {
 protected:
  ShowPreviewTest() {
    // Rendered into memory first, so the tag set next belongs to this image alone before it is
    // saved.
    vips::VImage dated = Quadrants(120, 90).copy_memory();
    dated.set("exif-ifd2-DateTimeOriginal", "2024:07:12 14:03:22");
    Save(dated, folder_ / "wide.jpg", "[Q=90]");
    Save(Quadrants(60, 100), folder_ / "tall.png");
    Save(Quadrants(16, 16), folder_ / "tile.png");
  }
  // Puts the settings under [show] and one picture line per space-separated name, parsed as if
  // read from show.ini in the folder; for "wide.jpg tall.png" the first pass finds the space at 8
  // and takes "wide.jpg", the second finds none, std::min turns npos into 17 and "tall.png" is
  // taken, and at becomes 18, ending the loop.
  showpack::Manifest ManifestOf(const std::string& settings, const std::string& pictures = "wide.jpg tall.png") {
    std::string text = "[show]\n" + settings + "\n[pictures]\n";
    for (size_t at = 0; at < pictures.size();) {
      const size_t end = std::min(pictures.find(' ', at), pictures.size());
      text += "picture = " + pictures.substr(at, end - at) + "\n";
      at = end + 1;
    }
    return showpack::ParseManifest(text, folder_ / "show.ini");
  }

  ShowFolder folder_;
};

// Each settings case builds a real show from the same two pictures, and the preview's frame of
// each picture must equal, pixel for pixel, the frame the built show composes at the same size.
TEST_F(ShowPreviewTest, AFrameIsTheBuiltShowsFrameAtTheSameSize) {
  folder_.Write("bin/saver.scr", "MZ stands in for the player program");
  struct Case {
    const char* Settings;
    int32_t Width, Height;
  } cases[] = {
      {"caption = {date} {file}\ncaption_size = 10 %\ngradient_style = 3", 160, 100},
      {"resize = no\nbackground = tile.png\ncaption = {n} of {count}", 100, 70},
      {"stretch = yes\nmax_size = 50x40\nback_color = #336699\ngradient_style = 7", 90, 120},
      {"max_size = original", 200, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Settings);
    const showpack::Manifest manifest = ManifestOf(c.Settings);
    const fs::path show = folder_ / "built.scr";
    showpack::BuildObserver observer;
    showpack::BuildShow(manifest, {folder_ / "bin/saver.scr", show, {}, {}, false}, observer);
    PreviewPictures preview(manifest, c.Width, c.Height);
    for (int32_t picture = 1; picture <= 2; ++picture) {
      const raster::Bitmap built = showpack::ComposeShowFrame(show, c.Width, c.Height, picture);
      // ComposeShowFrame numbers pictures from 1 while the preview indexes them from 0, hence
      // picture - 1.
      const raster::Bitmap previewed = preview.Frame(size_t(picture - 1));
      EXPECT_TRUE(previewed == built) << "picture " << picture;
    }
  }
}

// cut.jpg holds content the build cannot read; only its own frame throws, and the picture after it
// still renders.
TEST_F(ShowPreviewTest, APictureTheBuildCannotReadIsRefusedWithItsReason) {
  folder_.Write("cut.jpg", "\xFF\xD8\xFF not the rest of a JPEG");
  PreviewPictures preview(ManifestOf("", "cut.jpg wide.jpg"), 40, 30);
  EXPECT_THROW(preview.Frame(0), showpack::PictureFileError);
  EXPECT_NO_THROW(preview.Frame(1));
}

// Each case says whether a draft is expected at 48 x 36; where one is given it must match the full
// frame's size and stay close to it in colour.
TEST_F(ShowPreviewTest, ADraftIsMadeOnlyWhereItIsQuickerAndLooksLikeTheFrame) {
  struct Case {
    const char* Settings;
    bool Draft;
  } cases[] = {
      {"", true},  // shrunk for half the screen rather than for 3840 x 2160
      {"stretch = yes\ncaption = {file}", true},
      {"max_size = 40x30", true},
      {"resize = no", false},       // drawn at its own size: a smaller one would be placed otherwise
      {"max_size = 20x15", false},  // the build's pictures are no larger than the draft's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Settings);
    PreviewPictures preview(ManifestOf(c.Settings), 48, 36);
    const std::optional<raster::Bitmap> draft = preview.DraftFrame(0);
    ASSERT_EQ(draft.has_value(), c.Draft);
    if (!draft) continue;
    const raster::Bitmap frame = preview.Frame(0);
    ASSERT_EQ(draft->Width(), frame.Width());
    ASSERT_EQ(draft->Height(), frame.Height());
    // Placed alike, scaled otherwise: the same picture within some levels on the whole.
    int64_t difference = 0;
    for (int32_t y = 0; y < frame.Height(); ++y) {
      for (int32_t x = 0; x < frame.Width(); ++x) {
        const uint32_t a = draft->Row(y)[x], b = frame.Row(y)[x];
        // Sums the absolute differences of the three low bytes of each pixel, leaving the top byte
        // out.
        for (int shift : {0, 8, 16}) difference += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
      }
    }
    // A mean below 12 levels per channel: for a 48 x 36 frame, 1728 pixels times 3 channels gives
    // 5184 values, so the total must stay under 62208.
    EXPECT_LT(double(difference) / (frame.Width() * frame.Height() * 3), 12.0);
  }
}

// With one effect selected, the first change comes with no effect and no steps, each later one
// with effect 7 and the steps StepsFor gives for width 800 at speed 5; the order cycles 0, 1, 2,
// and a desktop start puts the desktop (-1) first.
TEST(PreviewScheduleTest, ChoosesThePicturesAndEffectsAsThePlayer) {
  package::ShowHeader header;
  header.EffectSpeed = 5;
  header.Seconds = 3;
  const std::string onlyEffect7(1, char(7));
  struct Case {
    int32_t Order;
    bool Desktop;
    std::vector<int32_t> Pictures;
  } cases[] = {
      {0, false, {0, 1, 2, 0, 1}},
      {0, true, {-1, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    header.ImageOrder = c.Order;
    header.DesktopStart = c.Desktop;
    PreviewSchedule schedule(header, onlyEffect7, 3, 800, 1234);
    std::vector<int32_t> pictures;
    for (size_t i = 0; i < c.Pictures.size(); ++i) {
      const PictureChange change = schedule.Next();
      pictures.push_back(change.Picture);
      EXPECT_EQ(change.Effect, i == 0 ? 0 : 7);
      EXPECT_EQ(change.Steps, i == 0 ? 0 : show::StepsFor(800, 5));
    }
    EXPECT_THAT(pictures, ElementsAreArray(c.Pictures));
    EXPECT_EQ(schedule.HoldMilliseconds(), 3000);
  }
}

// Order 1 draws at random from 10 pictures: the same seed repeats its sequence, another seed gives
// a different one, and no picture follows itself.
TEST(PreviewScheduleTest, RandomOrderFollowsTheSeed) {
  package::ShowHeader header;
  header.ImageOrder = 1;
  const auto picturesOf = [&](uint32_t seed) {
    PreviewSchedule schedule(header, std::string(1, char(1)), 10, 640, seed);
    std::vector<int32_t> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(schedule.Next().Picture);
    return pictures;
  };
  EXPECT_EQ(picturesOf(5), picturesOf(5));
  EXPECT_NE(picturesOf(5), picturesOf(6));
  const std::vector<int32_t> pictures = picturesOf(5);
  EXPECT_EQ(std::ranges::adjacent_find(pictures), pictures.end()) << "the same picture twice running";
}

// Three pictures, two seconds each, the middle one unreadable; every time is passed in, so the
// test moves the clock itself.
TEST_F(ShowPreviewTest, RunsOnAVirtualClockAndPassesOverAPictureItCannotRead) {
  folder_.Write("cut.jpg", "\xFF\xD8\xFF not the rest of a JPEG");
  // Two seconds a picture, effect 1 only; 40 pixels wide at speed 10: (40 / 10) / 4 * 4 = 4 steps.
  const showpack::Manifest manifest =
      ManifestOf("seconds = 2\neffect_speed = 10\neffects = 1", "wide.jpg cut.jpg tall.png");
  auto pictures = std::make_shared<PreviewPictures>(manifest, 40, 30);
  const std::string effects = manifest.Contents.Strings.EffectSelection;
  ShowPreview preview(pictures, PreviewSchedule(pictures->Header(), effects, 3, 40, 1));
  preview.Start(1000);
  EXPECT_EQ(preview.ShownPicture(), 0);
  EXPECT_TRUE(preview.Frame() == pictures->Frame(0));
  EXPECT_EQ(preview.UpcomingPicture(), 1);

  // Start at 1000 plus the two-second hold puts the first change at 3000, so 2999 changes nothing.
  EXPECT_FALSE(preview.Tick(2999));
  // The damaged picture: the screen stays, its time passes as in the player.
  EXPECT_TRUE(preview.Tick(3000));
  EXPECT_EQ(preview.ShownPicture(), 0);
  EXPECT_EQ(preview.RunningEffect(), 0);
  // The unreadable picture still takes its full two seconds: 3000 + 2000.
  EXPECT_EQ(preview.NextChangeAt(), 5000);

  EXPECT_TRUE(preview.Tick(5000));
  EXPECT_EQ(preview.RunningEffect(), 1);
  EXPECT_EQ(preview.ShownPicture(), 2);
  int64_t now = 5000;
  int ticks = 1;
  while (preview.RunningEffect() != 0) {
    EXPECT_TRUE(preview.Tick(now += 16));
    ++ticks;
  }
  EXPECT_EQ(ticks, 4);  // the first step with the change, the last ending the effect
  EXPECT_TRUE(preview.Frame() == pictures->Frame(2));
  // The hold is counted from the tick that ended the effect, not from the change at 5000.
  EXPECT_EQ(preview.NextChangeAt(), now + 2000);
  // After the last of three pictures the order wraps to 0.
  EXPECT_EQ(preview.UpcomingPicture(), 0);
}

// The desktop bitmap is shown first as picture -1, the one picture comes in once with effect 1,
// and afterwards no tick, however late, changes anything.
TEST_F(ShowPreviewTest, AShowOfOnePictureKeepsItAndOneStartingFromTheDesktopBringsItInOnce) {
  const showpack::Manifest manifest = ManifestOf("desktop_start = yes\neffects = 1", "wide.jpg");
  auto pictures = std::make_shared<PreviewPictures>(manifest, 40, 30);
  ShowPreview preview(pictures, PreviewSchedule(pictures->Header(), manifest.Contents.Strings.EffectSelection, 1, 40, 1));
  raster::Bitmap desktop(40, 30);
  preview.Start(0, &desktop);
  EXPECT_EQ(preview.ShownPicture(), -1);
  EXPECT_TRUE(preview.Frame() == desktop);
  EXPECT_TRUE(preview.Tick(1));  // the player's one-millisecond timer
  EXPECT_EQ(preview.RunningEffect(), 1);
  for (int64_t now = 2; preview.RunningEffect() != 0; ++now) preview.Tick(now);
  EXPECT_TRUE(preview.Frame() == pictures->Frame(0));
  EXPECT_FALSE(preview.Tick(int64_t(1) << 50));
}

}  // namespace
}  // namespace studio

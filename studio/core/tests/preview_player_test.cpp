// The preview as the window plays it: the same frames as ShowPreview on the same clock, with
// the next picture prepared on a worker; a change waits for its picture rather than the tick,
// and the first picture's draft gives way to its frame.
#include "studio/core/preview_player.h"

#include <gtest/gtest.h>

#include <thread>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"

namespace studio {
namespace {

using showpack::testing::Quadrants;
using showpack::testing::Save;
using showpack::testing::ShowFolder;

TEST(PreviewPlayerTest, PlaysTheFramesOfShowPreviewOnTheSameClock) {
  ShowFolder folder;
  Save(Quadrants(120, 90), folder / "wide.jpg", "[Q=90]");
  Save(Quadrants(60, 100), folder / "tall.png");
  folder.Write("cut.jpg", "\xFF\xD8\xFF not the rest of a JPEG");
  const showpack::Manifest manifest = showpack::ParseManifest(
      "[show]\nseconds = 1\neffect_speed = 10\neffects = 1-3\ncaption = {n}\n"
      "[pictures]\npicture = wide.jpg\npicture = cut.jpg\npicture = tall.png\n",
      folder / "show.ini");
  PreviewPlayer player(manifest, 48, 36, 77);
  auto pictures = std::make_shared<PreviewPictures>(manifest, 48, 36);
  ShowPreview expected(pictures, PreviewSchedule(pictures->Header(), manifest.Contents.Strings.EffectSelection, 3, 48, 77));
  player.Start(0);
  expected.Start(0);
  // The first picture, larger than the screen, comes as a draft; its frame takes its place.
  EXPECT_TRUE(player.ShowingDraft());
  EXPECT_EQ(player.Frame().Width(), 48);
  while (player.Preparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(player.Tick(0));
  EXPECT_FALSE(player.ShowingDraft());
  ASSERT_TRUE(player.Frame() == expected.Frame());
  int changes = 0;
  for (int64_t now = 16; changes < 6; now += 16) {
    // A tick that finds the next picture still being prepared leaves the frame as it is; the
    // clock the expected preview sees is held back with it.
    while (player.Preparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool changed = player.Tick(now);
    ASSERT_EQ(changed, expected.Tick(now)) << "at " << now;
    if (changed) {
      ASSERT_TRUE(player.Frame() == expected.Frame()) << "at " << now;
      ASSERT_EQ(player.ShownPicture(), expected.ShownPicture());
      changes += expected.RunningEffect() == 0;
    }
  }
}

}  // namespace
}  // namespace studio

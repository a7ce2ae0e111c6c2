// The preview's music: the player's melody order over the manifest's own files, one melody
// after another as each ends, and silence when the preview stops or the show is muted.
#include "studio/core/preview_music.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "builder/path_text.h"
#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"

namespace studio {
namespace {

using showpack::testing::ShowFolder;

// Opens, plays and closes on a clock of its own: each melody lasts until the test says it ended.
struct FakeMedia : base::MediaPlayer {
  std::vector<std::string> Opened;
  std::string Open_;  // the file the device holds; empty when closed
  bool Playing = false;
  int SilentCloses = 0;
  bool notify_ = true;
  std::set<std::string> Unplayable;

  void Open(const std::string& file) override {
    if (Unplayable.contains(file)) throw std::runtime_error("no device for " + file);
    Opened.push_back(file);
    Open_ = file;
  }
  void Play() override { Playing = true; }
  void SetNotify(bool notify) override { notify_ = notify; }
  void Close() override {
    SilentCloses += !notify_;
    notify_ = true;
    Open_.clear();
    Playing = false;
  }
};

class PreviewMusicTest : public ::testing::Test {
 protected:
  showpack::Manifest ShowWith(const std::string& settings) {
    for (const char* name : {"a.wav", "b.mp3", "c.mid"}) folder_.Write(name, "melody");
    showpack::testing::Save(showpack::testing::Quadrants(8, 6), folder_ / "p.png");
    return showpack::ParseManifest("[show]\n" + settings + "[pictures]\npicture = p.png\n"
                                   "[music]\nmelody = a.wav\nmelody = b.mp3\nmelody = c.mid\n",
                                   folder_ / "show.ini");
  }
  std::string File(const char* name) { return showpack::Utf8OfPath(folder_ / name); }
  // The names of the melodies opened, in order.
  std::vector<std::string> OpenedNames(const FakeMedia& media) {
    std::vector<std::string> names;
    for (const std::string& file : media.Opened) names.push_back(showpack::PathOfUtf8(file).filename().string());
    return names;
  }

  ShowFolder folder_;
};

TEST_F(PreviewMusicTest, MelodiesFollowOneAnotherAsThePlayerPlaysThem) {
  using NameList = std::vector<std::string>;
  const struct {
    const char* Settings;
    int Endings;  // melodies played to their end
    NameList Expected;
  } cases[] = {
      {"loop = no\n", 0, {"a.wav"}},
      {"loop = no\n", 2, {"a.wav", "b.mp3", "c.mid"}},
      {"loop = no\n", 3, {"a.wav", "b.mp3", "c.mid"}},  // then silence
      {"loop = yes\n", 4, {"a.wav", "b.mp3", "c.mid", "a.wav", "b.mp3"}},
      {"mute = yes\n", 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Settings) + std::to_string(c.Endings) + " endings");
    FakeMedia media;
    PreviewMusic music(ShowWith(c.Settings), media, 1);
    music.Start();
    for (int ending = 0; ending < c.Endings; ++ending) music.OnNotice(base::NotifyResult::Successful);
    EXPECT_EQ(OpenedNames(media), c.Expected);
    // A notice of a melody stopped or superseded starts nothing.
    music.OnNotice(base::NotifyResult::Aborted);
    EXPECT_EQ(OpenedNames(media), c.Expected);
  }
}

TEST_F(PreviewMusicTest, ShuffledRoundsPlayEveryMelodyOnceInTheGeneratorsOrder) {
  FakeMedia media, again;
  PreviewMusic music(ShowWith("shuffle = yes\nloop = yes\n"), media, 7);
  PreviewMusic same(ShowWith("shuffle = yes\nloop = yes\n"), again, 7);
  music.Start();
  same.Start();
  for (int ending = 0; ending < 5; ++ending) {
    music.OnNotice(base::NotifyResult::Successful);
    same.OnNotice(base::NotifyResult::Successful);
  }
  ASSERT_EQ(media.Opened.size(), 6u);
  EXPECT_EQ(media.Opened, again.Opened);
  for (size_t round : {0u, 3u}) {
    const std::set<std::string> played(media.Opened.begin() + ptrdiff_t(round), media.Opened.begin() + ptrdiff_t(round + 3));
    EXPECT_EQ(played, (std::set<std::string>{File("a.wav"), File("b.mp3"), File("c.mid")}));
  }
}

TEST_F(PreviewMusicTest, StoppingThePreviewClosesTheDeviceWithoutANoticeAndPlaysNoMore) {
  FakeMedia media;
  {
    PreviewMusic music(ShowWith(""), media, 1);
    music.Start();
    EXPECT_EQ(music.Playing(), 0);
    EXPECT_TRUE(media.Playing);
    music.Stop();
    EXPECT_EQ(music.Playing(), -1);
    EXPECT_FALSE(media.Playing);
    EXPECT_EQ(media.SilentCloses, 1);
    music.OnNotice(base::NotifyResult::Successful);  // one already on its way
    EXPECT_EQ(media.Opened.size(), 1u);
  }
  // Leaving the preview stops what plays.
  FakeMedia left;
  {
    PreviewMusic music(ShowWith(""), left, 1);
    music.Start();
  }
  EXPECT_FALSE(left.Playing);
  EXPECT_TRUE(left.Open_.empty());
}

TEST_F(PreviewMusicTest, AMelodyNoDeviceOpensEndsTheMusicAndThePreviewGoesOn) {
  FakeMedia media;
  media.Unplayable = {File("b.mp3")};
  PreviewMusic music(ShowWith("loop = yes\n"), media, 1);
  music.Start();
  EXPECT_NO_THROW(music.OnNotice(base::NotifyResult::Successful));
  EXPECT_EQ(OpenedNames(media), (std::vector<std::string>{"a.wav"}));
  EXPECT_FALSE(media.Playing);
}

}  // namespace
}  // namespace studio

// The full-screen show with a picture on every monitor, run on the fake host's virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "player/pictures/bmp_writer.h"
#include "player/show/panorama.h"
#include "player/show/tests/show_fixture.h"
#include "raster/blit.h"

namespace show::testing {
namespace {
namespace fs = std::filesystem;
using raster::Rect;

// The primary (the fake host's 800 × 600 window), a smaller monitor left of it and a larger one
// right of it: the show's monitors 0, 1 and 2.
const std::vector<Monitor> kThreeInARow = {
    {{0, 0, 800, 600}, true}, {{-640, 0, 0, 480}, false}, {{800, 0, 1824, 768}, false}};
const std::vector<Monitor> kPrimaryAndLeft = {{{0, 0, 800, 600}, true}, {{-640, 0, 0, 480}, false}};

constexpr int32_t kPictureMs = 6000;

// A sequential show of `pictures` pictures whose transitions (speed 10: 80 steps at most, 1.4 s
// at 60 Hz) end before the next monitor's turn, a third of the picture time later.
package::ShowContents QuickShow(int pictures, int32_t order = package::Sequential) {
  auto show = MakeShow(pictures, 0);
  show.Settings.Seconds = kPictureMs / 1000;
  show.Settings.EffectSpeed = 10;
  show.Settings.ImageOrder = order;
  return show;
}

struct MonitorsRun : ShowRun {
  MonitorsRun(const package::ShowContents& contents, const std::vector<Monitor>& monitors, bool everyMonitor = true)
      : ShowRun(contents, Mode::FullScreen) {
    Host->MonitorList = monitors;
    StoreEveryMonitor(*Host, everyMonitor);
    Start();
  }

  std::vector<int32_t> OnScreen() const {
    std::vector<int32_t> shown;
    for (size_t k = 0; k < TheShow->PictureMonitorCount(); ++k) shown.push_back(TheShow->MonitorShownIndex(k));
    return shown;
  }
  // The frame a monitor of w × h shows with picture `picture`: the show's gradient composed for
  // that size, the picture placed on it.
  raster::Bitmap Frame(int32_t w, int32_t h, int32_t picture) const {
    raster::Bitmap frame = ComposeBackground(TheShow->Loaded().Header, raster::Picture(), w, h);
    if (picture >= 0) DrawShowPicture(*Host, TheShow->Loaded(), picture, frame);
    return frame;
  }
};

// Each change of a monitor's picture the timer brings: when, which monitor, which picture.
struct Change {
  int64_t At;
  size_t Monitor;
  int32_t Picture;
};

// Records the changes of `run` from now on.
void RecordChanges(MonitorsRun& run, std::vector<Change>& changes) {
  run.Host->AfterTick = [&run, &changes, shown = run.OnScreen()](FakeShowHost& host) mutable {
    const std::vector<int32_t> now = run.OnScreen();
    for (size_t k = 0; k < now.size(); ++k) {
      if (now[k] != shown[k]) changes.push_back(Change{host.Now, k, now[k]});
    }
    shown = now;
  };
}

TEST(EveryMonitorTest, SettingOffOrOneMonitorIsTheShowOnOneMonitor) {
  struct Case {
    const char* Name;
    std::vector<Monitor> Monitors;
    bool EveryMonitor;
    size_t Covers;
  } const cases[] = {
      {"the setting off on three monitors", kThreeInARow, false, 2},
      {"one monitor", {{{0, 0, 800, 600}, true}}, true, 0},
      {"monitors the system cannot list", {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The show on one monitor as it always was: no monitors listed, the setting untouched.
    ShowRun alone(QuickShow(3), Mode::FullScreen);
    alone.Start();
    MonitorsRun run(QuickShow(3), c.Monitors, c.EveryMonitor);
    EXPECT_EQ(run.TheShow->PictureMonitorCount(), 1u);
    EXPECT_TRUE(run.Host->MonitorWindows.empty());
    EXPECT_EQ(run.Host->Covers.size(), c.Covers);
    EXPECT_TRUE(run.TheShow->Surface() == alone.TheShow->Surface());
    for (int tick = 0; tick < 5; ++tick) {
      SCOPED_TRACE(tick);
      alone.Host->Advance(kPictureMs);
      run.Host->Advance(kPictureMs);
      EXPECT_EQ(run.TheShow->ShownIndex(), alone.TheShow->ShownIndex());
      EXPECT_EQ(run.TheShow->LastSteps(), alone.TheShow->LastSteps());
      EXPECT_EQ(run.Host->Ticks, alone.Host->Ticks);
      EXPECT_EQ(run.Host->TimerInterval, kPictureMs);
      EXPECT_TRUE(run.TheShow->Surface() == alone.TheShow->Surface());
    }
    EXPECT_EQ(run.Host->Log, alone.Host->Log);
  }
}

TEST(EveryMonitorTest, EachMonitorShowsItsFirstPictureComposedForItsSize) {
  MonitorsRun run(QuickShow(5), kThreeInARow);
  ASSERT_EQ(run.TheShow->PictureMonitorCount(), 3u);
  EXPECT_TRUE(run.Host->Covers.empty()) << "no monitor is left showing the background alone";
  ASSERT_EQ(run.Host->MonitorWindows.size(), 2u);
  EXPECT_EQ(run.OnScreen(), (std::vector<int32_t>{0, 1, 2}));
  const struct {
    size_t Monitor;
    Rect Bounds;
  } monitors[] = {{0, {0, 0, 800, 600}}, {1, {-640, 0, 0, 480}}, {2, {800, 0, 1824, 768}}};
  for (const auto& m : monitors) {
    SCOPED_TRACE(m.Monitor);
    const raster::Bitmap& surface = run.TheShow->MonitorSurface(m.Monitor);
    if (m.Monitor > 0) {
      const auto& window = run.Host->MonitorWindows[m.Monitor - 1];
      EXPECT_EQ(window.Bounds, m.Bounds);
      EXPECT_EQ(window.Surface, &surface) << "the window shows the monitor's own surface";
    }
    const raster::Bitmap expected = run.Frame(int32_t(m.Bounds.Width()), int32_t(m.Bounds.Height()), int32_t(m.Monitor));
    EXPECT_TRUE(surface == expected);
  }
  EXPECT_EQ(run.Host->TimerInterval, kPictureMs / 3) << "the next turn is monitor 1's";
}

TEST(EveryMonitorTest, MonitorsChangeInTurnAtTheirOffsetsFromThePrimary) {
  MonitorsRun run(QuickShow(5), kThreeInARow);
  std::vector<Change> changes;
  RecordChanges(run, changes);
  run.Host->Advance(4 * kPictureMs);
  ASSERT_GE(changes.size(), 9u);
  // Every monitor keeps its first picture a whole picture time; then each in turn takes the
  // order's next picture.
  EXPECT_EQ(changes[0].At, kPictureMs);
  const int32_t brought[] = {3, 4, 0, 1, 2, 3, 4, 0, 1};
  constexpr int64_t kRefresh = 17;  // a change is taken between two steps of another's transition
  for (size_t n = 0; n < 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(changes[n].Monitor, n % 3);
    EXPECT_EQ(changes[n].Picture, brought[n]);
    const Change& primary = changes[n - n % 3];
    const int64_t offset = ChangeOffset(int32_t(n % 3), 3, kPictureMs);
    EXPECT_LE(std::llabs(changes[n].At - primary.At - offset), 2 * kRefresh);
    if (n >= 3) {
      EXPECT_LE(std::llabs(changes[n].At - changes[n - 3].At - kPictureMs), 2 * kRefresh);
    }
  }
}

TEST(EveryMonitorTest, ALateTickDelaysItsOwnChangeAlone) {
  struct Case {
    int64_t Late;            // the primary's second turn (at the picture time) comes this much late
    int64_t FollowingFirst;  // when monitor 1's change comes after it
  } const cases[] = {
      {700, 8000},   // the turns after it keep their moments
      {20, 8000},
      {2500, 10500},  // later than monitor 1's moment: the schedule starts again from the late turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Late);
    MonitorsRun run(QuickShow(5), kThreeInARow);
    std::vector<Change> changes;
    RecordChanges(run, changes);
    run.Host->Advance(kPictureMs - 1);
    run.Host->Now = kPictureMs + c.Late;  // the loop was busy elsewhere
    run.Host->Advance(3 * kPictureMs);
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0].At, kPictureMs + c.Late);
    for (size_t n = 1; n < 4; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(changes[n].Monitor, n % 3);
      EXPECT_EQ(changes[n].At, c.FollowingFirst + int64_t(n - 1) * kPictureMs / 3);
    }
  }
}

// The clock at each present on monitor k (the primary's window, else the monitor's) from `from`
// to `to`.
std::vector<int64_t> PresentsBetween(const FakeShowHost& host, size_t monitor, int64_t from, int64_t to) {
  const std::vector<int64_t>& all = monitor == 0 ? host.Presents : host.MonitorWindows.at(monitor - 1).Presents;
  std::vector<int64_t> within;
  for (const int64_t at : all) {
    if (at >= from && at <= to) within.push_back(at);
  }
  return within;
}

TEST(EveryMonitorTest, EachMonitorStepsAtItsOwnRefresh) {
  struct Case {
    const char* Name;
    int32_t PrimaryClockHertz;  // what the display clock reports: the primary's pacing
    int32_t Hertz[3];           // what the system reports for each monitor
    int64_t Period[3];          // milliseconds between two steps on each monitor
  } const cases[] = {
      {"60, 75 and 144 Hz", 0, {60, 75, 144}, {17, 13, 7}},
      {"rates unknown: the primary's pacing", 75, {0, 1, 144}, {13, 13, 7}},
      {"no rate known at all: 60 Hz", 0, {0, 0, 0}, {17, 17, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // One step per refresh for 100 steps (the primary) and 128 (the others), a picture time of
    // 1 s: from 1667 ms until 2300 ms at least every monitor is bringing its second picture in.
    auto show = QuickShow(5);
    show.Settings.Seconds = 1;
    show.Settings.EffectSpeed = 5;
    show.Strings.EffectSelection = std::string(1, char(24));
    std::vector<Monitor> monitors = kThreeInARow;
    for (size_t k = 0; k < 3; ++k) monitors[k].RefreshRate = c.Hertz[k];
    ShowRun run(show, Mode::FullScreen);
    run.Host->MonitorList = monitors;
    run.Host->Display.Hertz = c.PrimaryClockHertz;
    StoreEveryMonitor(*run.Host, true);
    run.Start();
    // The turns overlap the transitions without end: the timer stops once the window is past.
    run.Host->OnProcessMessages = [](FakeShowHost& host) {
      if (host.Now > 2500) host.SetTimerEnabled(false);
    };
    run.Host->Advance(2500);
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      const std::vector<int64_t> at = PresentsBetween(*run.Host, k, 1700, 2250);
      ASSERT_GT(at.size(), 20u);
      for (size_t i = 1; i < at.size(); ++i) ASSERT_EQ(at[i] - at[i - 1], c.Period[k]) << "step " << i;
    }
  }
}

TEST(EveryMonitorTest, PicturesOnTheMonitorsInEachOrder) {
  struct Case {
    int32_t Order;
    int Pictures;
  } const cases[] = {
      {package::Sequential, 5}, {package::Random, 5}, {package::Mixed, 5}, {package::Sequential, 3},
      {package::Random, 4},     {package::Mixed, 3},  {package::Sequential, 2}, {package::Random, 2},
      {package::Mixed, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.Order) + ", " + std::to_string(c.Pictures) + " pictures");
    MonitorsRun run(QuickShow(c.Pictures, c.Order), kThreeInARow);
    std::vector<Change> changes;
    RecordChanges(run, changes);
    run.Host->Advance(5 * kPictureMs);
    // A monitor never brings back its own picture while another is free.
    if (c.Pictures > 3) {
      EXPECT_EQ(changes.size(), 13u) << "every turn from the primary's first changes a picture";
    }
    for (int32_t turn = 0; turn < 15; ++turn) {
      run.Host->Advance(kPictureMs / 3);
      const std::vector<int32_t> shown = run.OnScreen();
      const std::set<int32_t> different(shown.begin(), shown.end());
      // With at least as many pictures as monitors no two show the same; with fewer, every
      // picture is on some monitor.
      EXPECT_EQ(different.size(), size_t(std::min(c.Pictures, 3)));
      for (const int32_t picture : shown) EXPECT_TRUE(picture >= 0 && picture < c.Pictures) << picture;
    }
  }
}

TEST(EveryMonitorTest, OnePictureIsOnEveryMonitorAndStays) {
  for (const bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "desktop start" : "picture start");
    auto show = QuickShow(1);
    show.Settings.DesktopStart = desktop;
    MonitorsRun run(show, kThreeInARow);
    run.Host->Advance(3 * kPictureMs);
    EXPECT_EQ(run.OnScreen(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_FALSE(run.Host->TimerEnabled);
    EXPECT_TRUE(run.TheShow->MonitorSurface(1) == run.Frame(640, 480, 0));
  }
}

TEST(EveryMonitorTest, DesktopStartShowsTheDesktopOnThePrimaryAndTheBackgroundElsewhere) {
  auto show = QuickShow(4);
  show.Settings.DesktopStart = true;
  MonitorsRun run(show, kPrimaryAndLeft);
  EXPECT_EQ(run.Host->Snapshots, 1) << "the desktop is the primary's alone";
  EXPECT_TRUE(run.TheShow->MonitorSurface(0) == raster::Bitmap(800, 600, run.Host->DesktopColor));
  EXPECT_TRUE(run.TheShow->MonitorSurface(1) == run.Frame(640, 480, -1));
  run.Host->Advance(2000);
  EXPECT_TRUE(run.TheShow->MonitorSurface(0) == run.Frame(800, 600, 0)) << "the first picture comes as on one monitor";
  EXPECT_TRUE(run.TheShow->MonitorSurface(1) == run.Frame(640, 480, -1));
  std::vector<Change> changes;
  RecordChanges(run, changes);
  run.Host->Advance(kPictureMs - 2000);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Monitor, 1u);
  EXPECT_EQ(changes[0].At, 1 + kPictureMs / 2) << "half the picture time after the primary's first";
  EXPECT_EQ(run.OnScreen(), (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(run.TheShow->MonitorSurface(1) == run.Frame(640, 480, 1));
  EXPECT_GT(run.Host->MonitorWindows.at(0).Presents.size(), 1u) << "its window shows the steps";
}

TEST(EveryMonitorTest, InputFromAnyMonitorEndsTheShow) {
  const raster::Point left{-640, 0};  // the left monitor's window origin
  struct Case {
    const char* Name;
    InputEvent Input;
  } const cases[] = {
      {"a key", KeyEvent(InputKind::KeyDown)},
      {"a button", KeyEvent(InputKind::ButtonDown)},
      {"a move on the left monitor", PointerAt(300, 300, left)},
      {"a move on the right monitor", PointerAt(1200, 300)},
  };
  for (const Case& c : cases) {
    for (const bool duringItsChange : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (duringItsChange ? ", while monitor 1 changes" : ", between changes"));
      MonitorsRun run(QuickShow(4), kThreeInARow);
      FakeShowHost& host = *run.Host;
      const raster::Bitmap itsNextFrame = run.Frame(640, 480, 0);
      if (duringItsChange) {
        // The input comes with monitor 1's first change, while the primary's is over.
        host.AfterTick = [&](FakeShowHost& h) {
          if (h.Now >= kPictureMs + kPictureMs / 3) h.Pending.push_back(c.Input);
        };
        host.Advance(kPictureMs + kPictureMs / 3);
        EXPECT_EQ(host.PasswordChecks.size(), 1u) << "checked once the transition has ended";
        EXPECT_TRUE(run.TheShow->MonitorSurface(1) == itsNextFrame) << "the frame drawn whole";
      } else {
        host.Advance(kPictureMs / 6);
        host.Pending.push_back(c.Input);
        host.DeliverPending();
      }
      EXPECT_TRUE(host.WindowClosed);
      EXPECT_FALSE(run.TheShow->TransitionInProgress());
      EXPECT_TRUE(host.MonitorWindows.empty());
    }
  }
}

TEST(EveryMonitorTest, F2SetsThePictureOfTheMonitorUnderThePointer) {
  const struct {
    raster::Point Pointer;
    int32_t Picture;  // what that monitor shows: 40 + n by 30 + n pixels
  } cases[] = {{{400, 300}, 0}, {{-1, 10}, 1}, {{-640, 479}, 1}, {{1823, 767}, 2}, {{-300, 550}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Pointer.X) + "," + std::to_string(c.Pointer.Y));
    MonitorsRun run(QuickShow(5), kThreeInARow);
    run.Host->Cursor = c.Pointer;
    run.Host->Pending.push_back(KeyEvent(InputKind::KeyDown, Key::F2));
    run.Host->DeliverPending();
    EXPECT_FALSE(run.Host->WindowClosed);
    const fs::path wallpaper = run.Host->Root / "windows" / "Screen Saver Wallpaper.bmp";
    ASSERT_TRUE(fs::exists(wallpaper));
    EXPECT_EQ(fs::file_size(wallpaper), SolidBmp(40 + c.Picture, 30 + c.Picture, 0).size());
  }
}

// A picture 8 times as wide as high: its left half one colour, its right half another.
std::vector<uint8_t> TwoColourPanorama(raster::Pixel left, raster::Pixel right) {
  raster::Bitmap picture(400, 50, left);
  raster::FillRect(picture, Rect{200, 0, 400, 50}, right);
  return pictures::EncodeBmp24(picture);
}

TEST(EveryMonitorTest, APanoramaSpansTheRowEachMonitorShowingItsPart) {
  const raster::Pixel left = raster::PixelFromRgb(250, 0, 0), right = raster::PixelFromRgb(0, 0, 250);
  auto show = QuickShow(2);
  show.Pictures.insert(show.Pictures.begin(), package::MemberSource::FromBytes(TwoColourPanorama(left, right), ".bmp"));
  const std::vector<Monitor> row = {{{0, 0, 800, 600}, true}, {{-800, 0, 0, 600}, false}};
  MonitorsRun run(show, row);
  // Centred unscaled on the row's 1600 × 600: x 600..1000, y 275..325; the primary starts at 800.
  const raster::Bitmap& primary = run.TheShow->MonitorSurface(0);
  EXPECT_EQ(primary.At(0, 300), right);
  EXPECT_EQ(primary.At(199, 300), right);
  EXPECT_NE(primary.At(200, 300), right);
  std::vector<Change> changes;
  RecordChanges(run, changes);
  run.Host->Advance(kPictureMs + kPictureMs / 2 + 2000);
  ASSERT_GE(changes.size(), 2u);
  EXPECT_EQ(changes[1].Monitor, 1u);
  EXPECT_EQ(changes[1].Picture, 0) << "the left monitor's next change brings its part";
  const raster::Bitmap& second = run.TheShow->MonitorSurface(1);
  EXPECT_EQ(second.At(600, 300), left);
  EXPECT_EQ(second.At(799, 300), left);
  EXPECT_NE(second.At(599, 300), left);
  EXPECT_NE(second.At(700, 274), left);
}

}  // namespace
}  // namespace show::testing

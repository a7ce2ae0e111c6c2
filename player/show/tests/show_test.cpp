/*
 * Runs whole slide shows through ShowRun against FakeShowHost and checks what the host saw. The
 * fake host has a virtual clock moved by Advance, queues of input and media notices delivered by
 * DeliverPending, and records of the log, files, settings writes and opened links. Each test
 * builds a show with MakeShow(pictures, melodies), changes its settings or strings, starts it in
 * one mode, then feeds it time or input. Pixel checks expect picture 0 in RGB(1, 100, 200) and
 * picture 1 in RGB(2, 100, 200), each centred on the surface. After a clean run the temporary
 * folder should hold only errors.log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/error.h"
#include "player/show/tests/show_fixture.h"

namespace show::testing {
namespace {
namespace fs = std::filesystem;

// Key::Other is the default, so a bare KeyDown() is a press with no meaning of its own, which ends
// the show like any key.
InputEvent KeyDown(Key key = Key::Other) { return KeyEvent(InputKind::KeyDown, key); }

// With three pictures and a 5000-tick timer, each Advance(5000) fires one tick. Starting from
// picture 0 the index walks 1, 2, 0, so ten ticks give the list below. Each transition must also
// finish within its tick.
TEST(ShowRunTest, SequentialShowOverTenTicks) {
  ShowRun run(MakeShow(3, 0), Mode::FullScreen);
  run.Start();
  FakeShowHost& host = *run.Host;
  EXPECT_EQ(run.TheShow->ShownIndex(), 0);
  EXPECT_TRUE(host.TimerEnabled);
  EXPECT_EQ(host.TimerInterval, 5000);
  std::vector<int32_t> shown;
  // These are the same three bytes the configuration test expects to find written as the Effect
  // value.
  const std::string selection("\x01\x17\x45", 3);
  for (int tick = 0; tick < 10; ++tick) {
    host.Advance(5000);
    shown.push_back(run.TheShow->ShownIndex());
    // Effect numbers are compared as single bytes, so every effect used must be one of the three
    // in the selection.
    EXPECT_NE(selection.find(char(run.TheShow->LastEffect())), std::string::npos);
    EXPECT_EQ(run.TheShow->LastSteps(), 200) << "speed 4 at width 800";
    EXPECT_FALSE(run.TheShow->TransitionInProgress());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
  EXPECT_EQ(host.Ticks, 10);
}

// Picture 0's corners are (380, 285) and (380 + 39, 285 + 29) = (419, 314). The pixel at (379,
// 285), just left of it, must still be background.
TEST(ShowRunTest, FirstPictureIsDrawnAtOnceOverTheBackground) {
  ShowRun run(MakeShow(1, 0), Mode::FullScreen);
  run.Start();
  const raster::Bitmap& image = run.TheShow->Surface();
  ASSERT_EQ(image.Width(), 800);
  // Picture 0 is 40 × 30, centred: (380, 285).
  EXPECT_EQ(image.At(380, 285), raster::PixelFromRgb(1, 100, 200));
  EXPECT_EQ(image.At(419, 314), raster::PixelFromRgb(1, 100, 200));
  EXPECT_EQ(image.At(379, 285), run.TheShow->Background().At(379, 285));
  EXPECT_FALSE(run.Host->TimerEnabled) << "one picture: no timer";
  EXPECT_EQ(run.TheShow->LastEffect(), -1) << "the first frame comes without a transition";
}

// With DesktopStart, one desktop snapshot is drawn first, so pixel (0, 0) has the desktop colour.
// A 1-tick timer then brings the only picture in by a transition. The timer then stops, so a
// further 60000 ticks add no tick.
TEST(ShowRunTest, DesktopStartWithOnePicture) {
  auto show = MakeShow(1, 0);
  show.Settings.DesktopStart = true;
  ShowRun run(show, Mode::FullScreen);
  run.Start();
  FakeShowHost& host = *run.Host;
  EXPECT_EQ(host.Snapshots, 1);
  EXPECT_EQ(run.TheShow->Surface().At(0, 0), host.DesktopColor);
  EXPECT_TRUE(host.TimerEnabled);
  EXPECT_EQ(host.TimerInterval, 1);
  host.Advance(1);
  EXPECT_EQ(host.Ticks, 1);
  EXPECT_NE(run.TheShow->LastEffect(), -1) << "the picture comes by a transition";
  EXPECT_EQ(run.TheShow->Surface().At(380, 285), raster::PixelFromRgb(1, 100, 200));
  EXPECT_FALSE(host.TimerEnabled);
  host.Advance(60000);
  EXPECT_EQ(host.Ticks, 1);
}

// With no pictures the desktop snapshot stays on screen, no timer runs and the picture list has no
// current index (-1).
TEST(ShowRunTest, NoPicturesShowsTheDesktopAndStays) {
  ShowRun run(MakeShow(0, 0), Mode::FullScreen);
  run.Start();
  EXPECT_EQ(run.Host->Snapshots, 1);
  EXPECT_FALSE(run.Host->TimerEnabled);
  run.Host->Advance(60000);
  EXPECT_EQ(run.Host->Ticks, 0);
  EXPECT_EQ(run.TheShow->Pictures().Current(), -1);
}

// Runs once with the password accepted and once refused. Input during a transition must stop the
// music at once, but the password is checked only after the transition's last step.
TEST(ShowRunTest, InputDuringTransitionStopsMusicThenChecksPassword) {
  for (bool verified : {true, false}) {
    SCOPED_TRACE(verified ? "verified" : "refused");
    ShowRun run(MakeShow(2, 1), Mode::FullScreen);
    run.Start();
    FakeShowHost& host = *run.Host;
    host.PasswordAnswer = verified;
    ASSERT_TRUE(host.MediaDevice.Playing);
    // The key is queued at the third pause between steps, so it arrives in the middle of the
    // transition.
    host.OnProcessMessages = [&](FakeShowHost& h) {
      if (h.ProcessCount == 3) h.Pending.push_back(KeyDown());
    };
    host.Log.clear();
    host.Advance(5000);
    // At most one more pump after the key arrives shows that the transition stopped at its next
    // step.
    EXPECT_LE(host.ProcessCount, 4) << "the transition stops at its next step";
    const auto close = std::find(host.Log.begin(), host.Log.end(), "MediaClose");
    const auto check = std::find(host.Log.begin(), host.Log.end(), "VerifyPassword");
    EXPECT_TRUE(close < check) << "music stops at once, the password is checked after";
    EXPECT_FALSE(run.TheShow->TransitionInProgress());
    ASSERT_EQ(host.PasswordChecks.size(), 1u) << "checked once, after the transition";
    // The whole new frame is on screen: picture 1 (41 × 31) centred at (379, 284).
    EXPECT_EQ(run.TheShow->Surface().At(379, 284), raster::PixelFromRgb(2, 100, 200));
    EXPECT_EQ(host.WindowClosed, verified);
    // With two pictures, picture 1 is on screen, so the next tick wraps to picture 0. That is the
    // second tick counted.
    if (!verified) {
      EXPECT_TRUE(host.TimerEnabled) << "a refused password lets the show go on";
      host.Advance(5000);
      EXPECT_EQ(host.Ticks, 2);
      EXPECT_EQ(run.TheShow->ShownIndex(), 0);
      EXPECT_FALSE(host.MediaDevice.Playing) << "the music stays stopped";
    }
  }
}

// NestedSteps must stay 0: no transition step may start while a pump between steps is running.
TEST(ShowRunTest, MessagesBetweenStepsNeverRunInsideAStep) {
  // At every pause: F2, a small mouse move, a media notice and a stray picture timer tick.
  ShowRun run(MakeShow(3, 1), Mode::FullScreen);
  run.Start();
  FakeShowHost& host = *run.Host;
  int32_t effects = 0;
  host.OnProcessMessages = [&](FakeShowHost& h) {
    // Every pump here must happen while a transition is running.
    EXPECT_TRUE(run.TheShow->TransitionInProgress());
    // F2 comes only at the first three pauses. The pointer at (401, 301) is one pixel from where
    // it rests, within the five-pixel allowance, so it does not close the show.
    if (h.ProcessCount <= 3) h.Pending.push_back(KeyDown(Key::F2));
    h.Pending.push_back(PointerAt(401, 301));
    h.PendingNotices.push_back(NotifyResult::Successful);
    const int32_t effect = run.TheShow->LastEffect();
    // This calls the picture timer directly in the middle of a transition; a changed LastEffect
    // would mean a second transition had begun.
    run.TheShow->OnPictureTimer();
    effects += run.TheShow->LastEffect() != effect ? 1 : 0;
  };
  host.Advance(5000);
  EXPECT_GT(host.ProcessCount, 10);
  EXPECT_EQ(host.NestedSteps, 0);
  EXPECT_EQ(effects, 0) << "a tick during a transition begins no other";
  EXPECT_FALSE(host.WindowClosed);
  EXPECT_FALSE(run.TheShow->TransitionInProgress());
  EXPECT_GE(host.WallpaperApplied, 1) << "F2 during the transition sets the wallpaper";
  // The whole new frame is on screen: picture 1 (41 × 31) centred at (379, 284).
  EXPECT_EQ(run.TheShow->Surface().At(379, 284), raster::PixelFromRgb(2, 100, 200));
  EXPECT_TRUE(host.TimerEnabled) << "the show goes on after the transition";
}

// Records the virtual time at each pump between transition steps.
TEST(ShowRunTest, FullScreenTransitionStepsComeOneRefreshApart) {
  ShowRun run(MakeShow(2, 0), Mode::FullScreen);
  run.Start();
  FakeShowHost& host = *run.Host;
  std::vector<int64_t> presents;
  host.OnProcessMessages = [&](FakeShowHost& h) { presents.push_back(h.Now); };
  host.Advance(5000);
  ASSERT_GT(presents.size(), 10u);
  // The display reports no rate: 60 Hz, one period is 17 ticks of the millisecond clock.
  for (size_t i = 1; i < presents.size(); ++i) ASSERT_EQ(presents[i] - presents[i - 1], 17) << "step " << i;
  // The first step is presented at once; each later one waits one sleep for the next refresh.
  EXPECT_EQ(host.Display.SleepCalls, int32_t(presents.size()) - 1) << "every step but the first waits";
}

// The pointer rests at (400, 300), and a move of up to 5 pixels on each axis is ignored. (405,
// 305) and (395, 295) stay. (406, 300) moves 6 across and (400, 294) moves 6 up, so each ends the
// show.
TEST(ShowRunTest, MouseMovesBeyondFivePixelsEnd) {
  struct Case {
    int32_t x, y;
    bool ends;
  };
  const Case cases[] = {
      {405, 305, false}, {395, 295, false}, {406, 300, true}, {400, 294, true},
      {-1, 300, true},  // left of the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ShowRun run(MakeShow(2, 0), Mode::FullScreen);
    run.Start();
    run.Host->Pending.push_back(PointerAt(c.x, c.y));
    run.Host->DeliverPending();
    EXPECT_EQ(run.Host->WindowClosed, c.ends);
  }
}

// Any key event, activation or button press ends the show. A pointer event at the resting point
// (400, 300) does not.
TEST(ShowRunTest, InputThatEndsTheShow) {
  const std::pair<InputEvent, bool> cases[] = {
      {KeyEvent(InputKind::KeyDown), true},       {KeyEvent(InputKind::KeyUp), true},
      {KeyEvent(InputKind::SystemKeyDown), true}, {KeyEvent(InputKind::SystemKeyUp), true},
      {KeyEvent(InputKind::Activation), true},    {KeyEvent(InputKind::ButtonDown), true},
      {PointerAt(400, 300), false},  // where the pointer rested
  };
  for (const auto& [input, ends] : cases) {
    SCOPED_TRACE(int(input.Kind));
    ShowRun run(MakeShow(2, 0), Mode::FullScreen);
    run.Start();
    run.Host->Pending.push_back(input);
    run.Host->DeliverPending();
    EXPECT_EQ(run.Host->WindowClosed, ends);
  }
}

// F1 and F2 do something of their own only as plain presses. A release, or a press with Alt,
// closes the show with no link opened and no wallpaper set, even when an F1 link is present.
TEST(ShowRunTest, OnlyF1AndF2PressedHaveMeaningsOfTheirOwn) {
  // Released, or with Alt, they end the show as any key does.
  for (InputKind kind : {InputKind::KeyUp, InputKind::SystemKeyDown}) {
    for (Key key : {Key::F1, Key::F2}) {
      auto show = MakeShow(2, 0);
      show.Strings.F1Link = "https://example.org/f1";
      ShowRun run(show, Mode::FullScreen);
      run.Start();
      run.Host->Pending.push_back(KeyEvent(kind, key));
      run.Host->DeliverPending();
      EXPECT_TRUE(run.Host->WindowClosed);
      EXPECT_TRUE(run.Host->OpenedLinks.empty());
      EXPECT_EQ(run.Host->WallpaperApplied, 0);
    }
  }
}

// F1 opens its own link and closes the show. An empty F1 link falls back to the exit link. An F1
// value that is not a web or mail address counts as empty, so the exit link opens if there is one
// and nothing opens otherwise.
TEST(ShowRunTest, F1OpensItsLinkInsteadOfTheExitLink) {
  struct Case {
    const char* f1;
    const char* exit;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"https://example.org/f1", "https://example.org/exit", {"https://example.org/f1"}},
      {"", "https://example.org/exit", {"https://example.org/exit"}},
      {"", "", {}},
      {"C:\\Windows\\System32\\calc.exe", "", {}},  // not a web address: no link
      {"cmd.exe /c del", "mailto:a@example.org", {"mailto:a@example.org"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f1);
    auto show = MakeShow(2, 0);
    show.Strings.F1Link = c.f1;
    show.Strings.ExitLink = c.exit;
    ShowRun run(show, Mode::FullScreen);
    run.Start();
    run.Host->Pending.push_back(KeyDown(Key::F1));
    run.Host->DeliverPending();
    EXPECT_TRUE(run.Host->WindowClosed);
    EXPECT_EQ(run.Host->OpenedLinks, c.opened);
  }
}

// No picture is shown yet during the desktop snapshot, so F2 takes picture 0. A BMP is copied byte
// for byte, so the file size matches the source. Stretch gives WallpaperStyle "2". The F2 press
// keeps the show open and only its release closes it.
TEST(ShowRunTest, F2DuringTheSnapshotTakesPictureZeroThenItsReleaseEnds) {
  auto show = MakeShow(2, 0);
  show.Settings.DesktopStart = true;
  show.Settings.Stretch = true;
  ShowRun run(show, Mode::FullScreen);
  run.Start();
  FakeShowHost& host = *run.Host;
  host.Pending.push_back(KeyDown(Key::F2));
  host.DeliverPending();
  EXPECT_FALSE(host.WindowClosed);
  const fs::path wallpaper = host.Root / "windows" / "Screen Saver Wallpaper.bmp";
  ASSERT_TRUE(fs::exists(wallpaper));
  EXPECT_EQ(fs::file_size(wallpaper), SolidBmp(40, 30, 0).size()) << "picture 0, copied as it is";
  const auto& desktop = host.Store.Keys["Control Panel\\Desktop"];
  EXPECT_EQ(std::get<std::string>(desktop.at("Wallpaper")), wallpaper.string());
  EXPECT_EQ(std::get<std::string>(desktop.at("WallpaperStyle")), "2");
  EXPECT_EQ(std::get<std::string>(desktop.at("TileWallpaper")), "0");
  EXPECT_EQ(host.WallpaperApplied, 1);
  EXPECT_EQ(std::count(host.Log.begin(), host.Log.end(), "Text 100,200 Setting this picture as wallpaper"), 1);
  host.Pending.push_back(KeyEvent(InputKind::KeyUp, Key::F2));
  host.DeliverPending();
  EXPECT_TRUE(host.WindowClosed);
}

// When the Windows folder refuses the file, the copy goes to the application-data folder. Stretch
// is off, so WallpaperStyle is "0".
TEST(ShowRunTest, WallpaperGoesToAppDataWhenTheWindowsFolderIsClosed) {
  ShowRun run(MakeShow(2, 0), Mode::FullScreen);
  run.Start();
  run.Host->WindowsFolderWritable = false;
  run.TheShow->SetShownPictureAsWallpaper();
  const fs::path wallpaper = run.Host->Root / "appdata" / "Screen Saver Wallpaper.bmp";
  EXPECT_TRUE(fs::exists(wallpaper));
  EXPECT_EQ(std::get<std::string>(run.Host->Store.Keys["Control Panel\\Desktop"].at("Wallpaper")),
            wallpaper.string());
  EXPECT_EQ(std::get<std::string>(run.Host->Store.Keys["Control Panel\\Desktop"].at("WallpaperStyle")), "0");
}

// When neither folder takes the file, IoError propagates, the temporary SSWIMG copy is gone and no
// wallpaper is applied.
TEST(ShowRunTest, WallpaperThatCannotBeWrittenAnywhereLeavesNoCopy) {
  ShowRun run(MakeShow(2, 0), Mode::FullScreen);
  run.Start();
  run.Host->WindowsFolderWritable = false;
  run.Host->AppDataFolderWritable = false;
  EXPECT_THROW(run.TheShow->SetShownPictureAsWallpaper(), base::IoError);
  EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
  EXPECT_EQ(run.Host->WallpaperApplied, 0);
}

// Cutting the player file to 16 bytes after loading makes the next picture's extraction fail.
// Picture 0 stays and no partial copy is left behind.
TEST(ShowRunTest, AShowFileCutShortAfterLoadingLeavesNoCopies) {
  ShowRun run(MakeShow(3, 0), Mode::FullScreen);
  run.Start();
  fs::resize_file(run.File, 16);  // every member now lies past the end
  run.Host->Advance(5000);
  EXPECT_EQ(run.TheShow->ShownIndex(), 0);
  EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
}

// With Mute set, no melody is opened and no SSSND file appears over 20000 ticks.
TEST(ShowRunTest, MuteWritesNoMelodyFile) {
  auto show = MakeShow(2, 2);
  show.Settings.Mute = true;
  ShowRun run(show, Mode::FullScreen);
  run.Start();
  run.Host->Advance(20000);
  EXPECT_TRUE(run.Host->MediaDevice.Opened.empty());
  for (const auto& name : run.Host->TempFiles()) EXPECT_EQ(name.rfind("SSSND", 0), std::string::npos) << name;
}

// With four melodies and no loop, the list plays four and then stops, so six notices still give
// four plays. With loop, every notice starts another melody: 6 notices give 7 plays and 9 give 10.
TEST(ShowRunTest, PlaylistOrders) {
  struct Case {
    bool shuffle, loop;
    int notices;
    size_t expectedPlays;
  };
  const Case cases[] = {
      {false, false, 6, 4}, {false, true, 6, 7}, {true, false, 6, 4}, {true, true, 9, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shuffle ? "shuffle" : "table order") + (c.loop ? " loop" : ""));
    auto show = MakeShow(2, 4);
    show.Settings.Shuffle = c.shuffle;
    show.Settings.Loop = c.loop;
    ShowRun run(show, Mode::FullScreen);
    run.Start();
    std::vector<int32_t> indices{run.TheShow->Melodies().Queue().Current()};
    for (int i = 0; i < c.notices; ++i) {
      run.Host->PendingNotices.push_back(NotifyResult::Successful);
      run.Host->DeliverPending();
      indices.push_back(run.TheShow->Melodies().Queue().Current());
    }
    EXPECT_EQ(run.Host->MediaDevice.Opened.size(), c.expectedPlays);
    // indices holds at least seven entries, so the first four always exist. Sorted, they must be 0
    // to 3 in either order.
    std::vector<int32_t> firstCycle(indices.begin(), indices.begin() + 4);
    std::sort(firstCycle.begin(), firstCycle.end());
    EXPECT_EQ(firstCycle, (std::vector<int32_t>{0, 1, 2, 3})) << "each melody once per cycle";
    if (!c.shuffle) {
      EXPECT_EQ(indices[1], 1);
    }
    // At most one melody file at a time.
    int melodyFiles = 0;
    // rfind(prefix, 0) == 0 is a starts-with test.
    for (const auto& name : run.Host->TempFiles()) melodyFiles += name.rfind("SSSND", 0) == 0;
    EXPECT_LE(melodyFiles, 1);
  }
}

// A Failure notice ends the playlist: only the first melody was played, and the queue stays at 0.
TEST(ShowRunTest, FailedNoticeStopsThePlaylist) {
  ShowRun run(MakeShow(2, 3), Mode::FullScreen);
  run.Start();
  run.Host->PendingNotices.push_back(NotifyResult::Failure);
  run.Host->DeliverPending();
  EXPECT_EQ(run.Host->MediaDevice.Opened.size(), 1u);
  EXPECT_EQ(run.TheShow->Melodies().Queue().Current(), 0);
}

// Configuration mode starts the panel with the show's title as caption. Closing the window writes
// exactly nine values under the show's settings key, taking Mute and EveryMonitor from the panel.
// No exit link is opened.
TEST(ShowRunTest, ConfigurationCloseWritesAllNineValues) {
  ShowRun run(MakeShow(2, 0), Mode::Configuration);
  run.Start();
  EXPECT_TRUE(run.Host->ConfigPanelStarted);
  EXPECT_EQ(run.Host->Caption, "Test Show");
  run.Host->Panel.Mute = true;
  run.Host->Panel.EveryMonitor = false;
  run.Host->CloseWindow();
  const auto& key = run.Host->Store.Keys["\\Software\\Glimmerbox\\Test Show"];
  EXPECT_EQ(key.size(), 9u);
  EXPECT_EQ(std::get<int32_t>(key.at("Mute")), 1);
  EXPECT_EQ(std::get<int32_t>(key.at("EveryMonitor")), 0);
  EXPECT_EQ(std::get<std::string>(key.at("Effect")), std::string("\x01\x17\x45", 3));
  EXPECT_TRUE(run.Host->OpenedLinks.empty()) << "no exit link in configuration mode";
}

// Neither full screen nor preview writes any setting. The exit link opens only when a full-screen
// show closes.
TEST(ShowRunTest, PreviewAndFullScreenNeverWriteTheRegistry) {
  for (auto mode : {Mode::FullScreen, Mode::Preview}) {
    auto show = MakeShow(2, 1);
    show.Strings.ExitLink = "http://example.org/";
    ShowRun run(show, mode);
    run.Start();
    run.Host->Advance(12000);
    run.Host->CloseWindow();
    EXPECT_EQ(run.Host->Store.WriteCount, 0);
    EXPECT_EQ(run.Host->OpenedLinks.size(), mode == Mode::FullScreen ? 1u : 0u);
  }
}

// The 10 × 10 preview picture is stretched over a 152 × 112 window, so both corners, (0, 0) and
// (151, 111), have its colour. No timer runs, and the preview's SSIMG.BMP copy stays in the
// temporary folder.
TEST(ShowRunTest, PreviewStretchesThePreviewPicture) {
  auto show = MakeShow(1, 0);
  show.Preview = package::MemberSource::FromBytes(SolidBmp(10, 10, raster::PixelFromRgb(9, 8, 7)));
  ShowRun run(show, Mode::Preview);
  run.Host->Width = 152;
  run.Host->Height = 112;
  run.Start();
  EXPECT_EQ(run.TheShow->Surface().At(0, 0), raster::PixelFromRgb(9, 8, 7));
  EXPECT_EQ(run.TheShow->Surface().At(151, 111), raster::PixelFromRgb(9, 8, 7));
  EXPECT_FALSE(run.Host->TimerEnabled);
  EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"SSIMG.BMP"});
}

// After playing, setting a wallpaper and closing, only errors.log remains: picture, wallpaper and
// melody copies are all gone.
TEST(ShowRunTest, OnlyTheFilesMeantToStayRemain) {
  auto show = MakeShow(3, 2);
  ShowRun run(show, Mode::FullScreen);
  run.Start();
  run.Host->Advance(16000);
  run.Host->Pending.push_back(KeyDown(Key::F2));
  run.Host->Pending.push_back(KeyDown());
  run.Host->DeliverPending();
  ASSERT_TRUE(run.Host->WindowClosed);
  EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
}

// Picture 1 is four junk bytes. The first tick keeps picture 0 and deletes the failed copy; the
// second tick skips ahead to picture 2.
TEST(ShowRunTest, BrokenPictureKeepsTheScreenAndTheShowGoesOn) {
  auto show = MakeShow(3, 0);
  show.Pictures[1] = package::MemberSource::FromBytes({1, 2, 3, 4}, ".bmp");
  ShowRun run(show, Mode::FullScreen);
  run.Start();
  run.Host->Advance(5000);
  EXPECT_EQ(run.TheShow->ShownIndex(), 0) << "picture 1 failed: picture 0 stays";
  EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"}) << "the failed picture's copy is gone";
  run.Host->Advance(5000);
  EXPECT_EQ(run.TheShow->ShownIndex(), 2);
}

// Ten thousand ticks with every effect, mixed order and a looping shuffled playlist, on a 64 × 48
// surface. At every tick the temporary folder may hold at most two files. The bags may not grow
// after tick 100.
TEST(ShowRunTest, SoakKeepsMemoryAndFilesFlat) {
  auto show = MakeShow(4, 3);
  std::string all;
  // Bytes 1 to 108, each one an effect number.
  for (int e = 1; e <= 108; ++e) all.push_back(char(e));
  show.Strings.EffectSelection = all;
  show.Settings.EffectSpeed = 10;
  show.Settings.ImageOrder = package::Mixed;
  show.Settings.Loop = true;
  show.Settings.Shuffle = true;
  ShowRun run(show, Mode::FullScreen);
  run.Host->Width = 64;
  run.Host->Height = 48;
  run.Start();
  size_t mixBagCapacity = 0;
  for (int tick = 0; tick < 10000; ++tick) {
    run.Host->Advance(5000);
    if (tick % 3 == 0) {
      // A melody notice every third tick keeps the playlist moving through many cycles.
      run.Host->PendingNotices.push_back(NotifyResult::Successful);
      run.Host->DeliverPending();
    }
    if (tick == 100) mixBagCapacity = run.TheShow->Pictures().MixBagCapacity();
    ASSERT_LE(run.Host->TempFiles().size(), 2u) << "tick " << tick;
  }
  EXPECT_EQ(run.Host->Ticks, 10000);
  // The max with 4 still allows a bag of four pictures if the capacity measured at tick 100 was
  // smaller.
  EXPECT_LE(run.TheShow->Pictures().MixBagCapacity(), std::max<size_t>(mixBagCapacity, 4));
  EXPECT_LE(run.TheShow->Melodies().Queue().BagCapacity(), 3u);
}

}  // namespace
}  // namespace show::testing

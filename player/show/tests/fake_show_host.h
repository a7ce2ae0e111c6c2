#pragma once
// A ShowHost for tests, playing every role: a virtual clock drives the picture timer, transitions are stepped as the
// player's loop steps them (paced by a display on the virtual clock), queued input reaches the
// show during message processing between steps, the media player and the shell only record what they are
// asked, and files go to a private temporary folder, through a file system that fails on request.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "package/memory_settings_store.h"
#include "player/show/show.h"
#include "player/show/show_host.h"
#include "testsupport/failing_file_system.h"
#include "transitions/refresh_pacing.h"

namespace show::testing {

class FakeMedia : public MediaPlayer {
 public:
  std::vector<std::string> Opened;  // file names, in order
  std::string Current;
  bool Notify = true;
  bool Playing = false;
  bool FailOpen = false;
  int32_t Closes = 0;
  std::vector<std::string>* Log = nullptr;

  void Open(const std::string& fileName) override;
  void Play() override;
  void SetNotify(bool notify) override { Notify = notify; }
  void Close() override;
};

class FakeShowHost;

// A display without compositor on the virtual clock, reporting no refresh rate unless a test
// gives it one: ticks are the clock's milliseconds, sleeping moves the clock.
class FakeDisplayClock : public transitions::RefreshClock {
 public:
  explicit FakeDisplayClock(FakeShowHost& host) : host_(host) {}
  int32_t SleepCalls = 0;
  int32_t Hertz = 0;

  int64_t Now() override;
  int64_t TicksPerSecond() override { return 1000; }
  void SleepUntil(int64_t tick) override;
  bool WaitForCompositor() override { return false; }
  int32_t RefreshRate() override { return Hertz; }

 private:
  FakeShowHost& host_;
};

class FakeShowHost : public ShowHost {
 public:
  explicit FakeShowHost(std::filesystem::path ownFile);
  ~FakeShowHost() override;

  Show* TheShow = nullptr;

  // The virtual clock and the picture timer.
  int64_t Now = 0;
  int32_t TimerInterval = 5000;
  bool TimerEnabled = false;
  int64_t TimerDue = 0;
  int32_t Ticks = 0;
  // Runs the clock forward, firing the timer as it comes due.
  void Advance(int64_t milliseconds);

  // Steps the show's transitions until they have ended, as the player's loop does: a step (the
  // show waits for the display's refresh and the step's extra pause on the virtual clock and
  // presents), then message processing.
  void RunTransition();
  int32_t StepDepth = 0;        // steps in progress
  int32_t NestedSteps = 0;      // message processing that happened inside a step

  // Input and notices waiting for the next message processing.
  std::deque<InputEvent> Pending;
  std::deque<NotifyResult> PendingNotices;
  int32_t ProcessCount = 0;
  std::function<void(FakeShowHost&)> OnProcessMessages;  // runs before the queue is delivered
  std::function<void(FakeShowHost&)> AfterTick;          // runs after the show took a timer tick
  // The player loop's handling of pending messages between two steps, a picture timer that
  // came due among them.
  void ProcessMessages();
  void DeliverPending();
  void FireTimer();  // a tick of the picture timer, due again one interval later

  // What the show asked for.
  std::vector<std::string> Log;
  std::vector<std::string> Messages;  // "caption|text"
  std::vector<std::string> OpenedLinks;
  std::vector<int32_t> PasswordChecks;  // one entry per check, the clock at that time
  bool PasswordAnswer = true;
  bool WindowClosed = false;
  bool Terminated = false;
  bool ConfigPanelStarted = false;
  int32_t WallpaperApplied = 0;
  std::string Title = "Screen Saver";
  std::string Caption;
  package::PanelValues Panel;
  bool WebsiteButtonVisible = false;
  raster::ColorRef WindowColor = 0;
  int32_t Width = 800;
  int32_t Height = 600;
  raster::Pixel DesktopColor = raster::PixelFromRgb(10, 20, 30);
  int32_t Snapshots = 0;
  bool WindowsFolderWritable = true;
  bool AppDataFolderWritable = true;
  raster::Point Cursor{400, 300};
  // The desktop's monitors, and the windows the show covers them with.
  std::vector<Monitor> MonitorList;
  int32_t MonitorQueries = 0;
  struct Cover {
    raster::Rect Bounds;
    raster::Bitmap Background;
  };
  std::vector<Cover> Covers;

  FakeMedia MediaDevice;
  testsupport::FailingFileSystem Disk;  // the real files, failing where a test asks
  package::MemorySettingsStore Store;
  std::filesystem::path Root;  // private folder holding temp/, windows/, appdata/
  std::filesystem::path OwnFile;

  std::vector<std::string> TempFiles() const;

  // ShowFiles
  std::string OwnFilePath() override { return OwnFile.string(); }
  std::string TempFolder() override { return (Root / "temp").string() + "/"; }
  base::FileSystem& Files() override { return Disk; }
  LoadedPicture LoadPicture(const std::string& path, const PictureScaleHint& hint) override;

  // ShowSurface
  std::string ApplicationTitle() override { return Title; }
  void SetApplicationTitle(const std::string& title) override { Title = title; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetWindowColor(raster::ColorRef color) override { WindowColor = color; }
  int32_t ClientWidth() override { return Width; }
  int32_t ClientHeight() override { return Height; }
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon) override {
    Messages.push_back(caption + "|" + text);
  }
  void Terminate() override { Terminated = true; }
  int32_t WindowWidth() override { return Width; }
  // As the player closes: the monitor covers go, then the show closes.
  void CloseWindow() override;
  // The clock at each present of a changed area on the show's window.
  std::vector<int64_t> Presents;
  void Present(const raster::Rect& changed) override {
    if (!changed.IsEmpty()) Presents.push_back(Now);
  }
  void DrawSurfaceText(int32_t x, int32_t y, const std::string& text) override;
  raster::Point CursorPos() override { return Cursor; }
  std::vector<Monitor> Monitors() override {
    ++MonitorQueries;
    return MonitorList;
  }
  void CoverMonitor(const raster::Rect& bounds, raster::Bitmap background) override {
    Covers.push_back(Cover{bounds, std::move(background)});
  }
  // The windows showing pictures on the other monitors, with the surfaces they show.
  struct MonitorWindow {
    raster::Rect Bounds;
    const raster::Bitmap* Surface = nullptr;
    std::vector<int64_t> Presents;  // the clock at each present of a changed area
  };
  std::vector<MonitorWindow> MonitorWindows;
  void ShowOnMonitor(const raster::Rect& bounds, const raster::Bitmap& surface) override {
    MonitorWindows.push_back(MonitorWindow{bounds, &surface, {}});
  }
  void PresentOnMonitor(size_t window, const raster::Rect& changed) override {
    if (!changed.IsEmpty()) MonitorWindows.at(window).Presents.push_back(Now);
  }
  void DesktopSnapshot(raster::Bitmap& canvas) override;

  // ShowTimer
  void SetTimerInterval(int32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  void SeedRandom(base::RandomGenerator& random) override { random.Seed = 12345; }
  FakeDisplayClock Display{*this};
  transitions::RefreshClock& DisplayClock() override { return Display; }

  // ShowShell
  void OpenLink(const std::string& link) override { OpenedLinks.push_back(link); }
  bool VerifyPassword() override;
  std::string WindowsFolder() override;
  std::string UserAppDataFolder() override;
  void ApplyWallpaper() override { ++WallpaperApplied; }

  // ShowSettings
  package::SettingsStore& Settings() override { return Store; }
  void FillPanel(const package::PanelValues& values) override { Panel = values; }
  package::PanelValues ReadPanel() override { return Panel; }
  void SetWebsiteButtonVisible(bool visible) override { WebsiteButtonVisible = visible; }
  void StartConfigurationPanel() override { ConfigPanelStarted = true; }

  MediaPlayer& Media() override { return MediaDevice; }
};

}  // namespace show::testing

#pragma once
// A ShowHost without a screen: a window of a given client size, a temporary folder of its own,
// settings held in memory (as for a user who never changed them), silent media, no timer, a
// display clock that never waits.
// Used to compose on Linux the frames the player shows on Windows.
#include <filesystem>
#include <string>
#include <vector>

#include "package/memory_settings_store.h"
#include "player/show/show_host.h"
#include "transitions/refresh_pacing.h"

namespace showpack {

class HeadlessShowHost : public show::ShowHost {
 public:
  HeadlessShowHost(std::filesystem::path playerFile, int32_t width, int32_t height);
  ~HeadlessShowHost() override;

  std::string Messages;  // every message box the show asked for

  std::string OwnFilePath() override { return playerFile_.string(); }
  std::string TempFolder() override { return temp_.string() + "/"; }
  std::string ApplicationTitle() override { return title_; }
  void SetApplicationTitle(const std::string& title) override { title_ = title; }
  void SetCaption(const std::string&) override {}
  void SetWindowColor(raster::ColorRef) override {}
  int32_t ClientWidth() override { return width_; }
  int32_t ClientHeight() override { return height_; }
  void FillPanel(const package::PanelValues&) override {}
  void SetTimerInterval(int32_t) override {}
  void SetWebsiteButtonVisible(bool) override {}
  void ShowMessage(const std::string& text, const std::string&, show::MessageIcon) override { Messages += text; }
  void Terminate() override {}
  package::SettingsStore& Settings() override { return settings_; }
  show::LoadedPicture LoadPicture(const std::string& path, const show::PictureScaleHint& hint) override;

  void SetTimerEnabled(bool) override {}
  transitions::RefreshClock& DisplayClock() override { return clock_; }
  show::MediaPlayer& Media() override { return media_; }
  int32_t WindowWidth() override { return width_; }
  void CloseWindow() override {}
  void Present(const raster::Rect&) override {}
  void DrawSurfaceText(int32_t, int32_t, const std::string&) override {}
  void StartConfigurationPanel() override {}
  std::vector<show::Monitor> Monitors() override { return {}; }
  void CoverMonitor(const raster::Rect&, raster::Bitmap) override {}
  void ShowOnMonitor(const raster::Rect&, const raster::Bitmap&) override {}
  void PresentOnMonitor(size_t, const raster::Rect&) override {}
  bool VerifyPassword() override { return true; }
  raster::Point CursorPos() override { return {}; }
  void DesktopSnapshot(raster::Bitmap&) override {}
  void OpenLink(const std::string&) override {}
  package::PanelValues ReadPanel() override { return {}; }
  std::string WindowsFolder() override { return temp_.string(); }
  std::string UserAppDataFolder() override { return temp_.string(); }
  void ApplyWallpaper() override {}

 private:
  class SilentMedia : public show::MediaPlayer {
   public:
    void Open(const std::string&) override {}
    void Play() override {}
    void SetNotify(bool) override {}
    void Close() override {}
  };

  // Waiting moves its own time on: steps come as fast as they are drawn.
  class InstantClock : public transitions::RefreshClock {
   public:
    int64_t Now() override { return now_; }
    int64_t TicksPerSecond() override { return 1000; }
    void SleepUntil(int64_t tick) override { now_ = tick > now_ ? tick : now_; }
    bool WaitForCompositor() override { return false; }
    int32_t RefreshRate() override { return 0; }

   private:
    int64_t now_ = 0;
  };

  std::filesystem::path playerFile_;
  std::filesystem::path temp_;
  int32_t width_;
  int32_t height_;
  std::string title_ = "Screen Saver";
  package::MemorySettingsStore settings_;
  SilentMedia media_;
  InstantClock clock_;
};

}  // namespace showpack

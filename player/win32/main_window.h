#pragma once
// The player's main window (its window class keeps the name "TSSWindow"): the Win32 host
// around the portable show, playing every role the show asks for. It owns the show logic
// (show::Show), the mode controller, the picture timer, the media player and the settings
// store, presents the show surface, hosts the configuration panel in configuration mode, and
// undoes what the show and the mode arranged when it closes.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "player/show/show.h"
#include "player/win32/about_window.h"
#include "player/win32/application.h"
#include "player/win32/config_panel.h"
#include "player/win32/monitor_cover.h"
#include "player/win32/registry_settings_store.h"
#include "player/win32/screen_refresh_clock.h"
#include "player/win32/screen_saver.h"
#include "win32common/mci_media_player.h"
#include "win32common/window.h"

namespace saver {

class MainWindow : public win32common::Window, public show::ShowHost, public controller::SaverWindow {
 public:
  MainWindow(Application& application, std::vector<std::string> args);
  ~MainWindow() override;

  // Creates the window (hidden), lets the controller dispatch the mode, then starts the show.
  // False when the window cannot be created.
  bool Create(HICON icon);
  // Shows the window as its mode arranged it (the show's OnShown first); nothing once terminating.
  void Show();

  // show::ShowFiles
  std::string OwnFilePath() override;
  std::string TempFolder() override;
  show::LoadedPicture LoadPicture(const std::string& path, const show::PictureScaleHint& hint) override;

  // show::ShowSurface
  std::string ApplicationTitle() override;
  void SetApplicationTitle(const std::string& title) override;
  void SetCaption(const std::string& caption) override;
  void SetWindowColor(raster::ColorRef color) override;
  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  int32_t WindowWidth() override;
  void ShowMessage(const std::string& text, const std::string& caption, show::MessageIcon icon) override;
  void Terminate() override;
  void CloseWindow() override;
  void Present(const raster::Rect& changed) override;
  void DrawSurfaceText(int32_t x, int32_t y, const std::string& text) override;
  std::vector<show::Monitor> Monitors() override { return DisplayMonitors(); }
  void CoverMonitor(const raster::Rect& bounds, raster::Bitmap background) override;
  void ShowOnMonitor(const raster::Rect& bounds, const raster::Bitmap& surface) override;
  void PresentOnMonitor(size_t window, const raster::Rect& changed) override;
  raster::Point CursorPos() override;
  void DesktopSnapshot(raster::Bitmap& canvas) override;

  // show::ShowTimer
  void SetTimerInterval(int32_t milliseconds) override;
  void SetTimerEnabled(bool enabled) override;
  transitions::RefreshClock& DisplayClock() override { return refreshClock_; }

  // show::ShowShell
  bool VerifyPassword() override;
  void OpenLink(const std::string& link) override;
  std::string WindowsFolder() override;
  std::string UserAppDataFolder() override;
  void ApplyWallpaper() override;

  // show::ShowSettings
  package::SettingsStore& Settings() override { return settings_; }
  void FillPanel(const package::PanelValues& values) override;
  package::PanelValues ReadPanel() override;
  void SetWebsiteButtonVisible(bool visible) override;
  void StartConfigurationPanel() override;

  show::MediaPlayer& Media() override { return media_; }

  // controller::SaverWindow
  controller::WindowState State() override { return windowState_; }
  void SetState(controller::WindowState state) override;
  void SetBorderless() override;
  void SetDialogBorder() override;
  void SetStayOnTop() override;
  void CenterOnScreen() override;
  void MoveOffScreen() override;
  void SetClientSize(controller::WindowSize size) override;
  bool HasConfigurationPanel() override { return panelCreated_; }
  void SetConfigurationPanelVisible(bool visible) override;
  controller::WindowSize ConfigurationPanelSize() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void OnTimer();
  // Ends the run: the window hidden, the monitor covers gone and the pointer shown, then the
  // show closes and the controller undoes the mode's arrangements.
  void OnClose();
  UINT Dpi();
  raster::Point ClientOriginOf(HWND window) const;

  Application& application_;
  std::vector<std::string> args_;
  ScreenRefreshClock refreshClock_{*this};  // before the show, which paces its steps by it
  show::Show show_;
  std::unique_ptr<WindowsSaverSystem> saverSystem_;
  std::unique_ptr<controller::SaverController> controller_;  // goes before the system it runs on
  win32common::MciMediaPlayer media_;
  win32::RegistrySettingsStore settings_;

  std::string caption_ = "Screen Saver";
  raster::Pixel color_ = 0;
  controller::WindowState windowState_ = controller::WindowState::Normal;
  bool timerEnabled_ = false;
  UINT timerInterval_ = 5000;
  bool closing_ = false;

  ConfigPanel panel_;
  bool panelCreated_ = false;
  AboutWindow about_;
  std::vector<std::unique_ptr<MonitorCover>> covers_;  // the other monitors in the full-screen show
  // The covers showing pictures, by the show's number for them; null where none could be made.
  std::vector<MonitorCover*> pictureWindows_;
};

}  // namespace saver

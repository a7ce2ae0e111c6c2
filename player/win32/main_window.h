#pragma once
// The player's main window (its window class keeps the name "TSSWindow"): the Win32 host
// around the portable show. It owns the show logic (show::Show), the mode controller, the picture timer, the
// media player and the settings store, presents the show surface, and hosts the configuration
// panel in configuration mode.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "player/show/show.h"
#include "player/win32/about_window.h"
#include "player/win32/application.h"
#include "player/win32/config_panel.h"
#include "player/win32/mci_media_player.h"
#include "player/win32/monitor_cover.h"
#include "player/win32/registry_settings_store.h"
#include "player/win32/screen_refresh_clock.h"
#include "player/win32/screen_saver.h"
#include "win32common/window.h"

namespace saver {

class MainWindow : public win32common::Window, public show::ShowHost, public controller::SaverForm {
 public:
  MainWindow(Application& application, std::vector<std::string> args);
  ~MainWindow() override;

  // Creates the window (hidden), lets the controller dispatch the mode, then starts the show.
  // False when the window cannot be created.
  bool Create(HICON icon);
  // Shows the window as its mode arranged it (the show's OnShown first); nothing once terminating.
  void Show();

  // show::LoadHost
  std::string OwnFilePath() override;
  std::string TempFolder() override;
  std::string ApplicationTitle() override;
  void SetApplicationTitle(const std::string& title) override;
  void SetCaption(const std::string& caption) override;
  void SetWindowColor(raster::ColorRef color) override;
  int32_t ClientWidth() override;
  int32_t ClientHeight() override;
  void FillPanel(const package::PanelValues& values) override;
  void SetTimerInterval(int32_t milliseconds) override;
  void SetWebsiteButtonVisible(bool visible) override;
  using show::ShowHost::ShowMessage;
  void ShowMessage(const std::string& text, const std::string& caption, show::MessageIcon icon) override;
  void Terminate() override;
  package::SettingsStore& Settings() override { return settings_; }
  show::LoadedPicture LoadPicture(const std::string& path, const show::PictureScaleHint& hint) override;

  // show::ShowHost
  void SetTimerEnabled(bool enabled) override;
  show::MediaPlayer& Media() override { return media_; }
  int32_t WindowWidth() override;
  void HideWindow() override;
  void CloseWindow() override;
  void Present(const raster::Rect& changed) override;
  void DrawSurfaceText(int32_t x, int32_t y, const std::string& text) override;
  void StartConfigurationPanel() override;
  std::vector<show::Monitor> Monitors() override { return DisplayMonitors(); }
  void CoverMonitor(const raster::Rect& bounds, raster::Bitmap background) override;
  void RemoveMonitorCovers() override { covers_.clear(); }
  bool VerifyPassword() override;
  void FreeController() override;
  void ShowPointer() override;
  raster::Point CursorPos() override;
  void DesktopSnapshot(raster::Bitmap& canvas) override;
  void OpenLink(const std::string& link) override;
  package::PanelValues ReadPanel() override;
  std::string WindowsFolder() override;
  std::string UserAppDataFolder() override;
  void ApplyWallpaper() override;

  // controller::SaverForm
  controller::FormState WindowState() override { return windowState_; }
  void SetWindowState(controller::FormState state) override;
  void SetBorderless() override;
  void SetDialogBorder() override;
  void SetStayOnTop() override;
  void CenterOnScreen() override;
  int32_t FormWidth() override;
  void SetLeft(int32_t left) override;
  void SetClientSize(controller::FormSize size) override;
  bool HasConfigurationPanel() override { return panelCreated_; }
  void SetConfigurationPanelVisible(bool visible) override;
  controller::FormSize ConfigurationPanelSize() override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void OnTimer();
  void OnClose();
  // The application loop's work between messages: the show's transition, one step at a time,
  // each step held until the display's next refresh, then presented. True while it goes on.
  bool StepTransition();
  UINT Dpi();
  raster::Point ClientOriginOf(HWND window) const;

  Application& application_;
  std::vector<std::string> args_;
  ScreenRefreshClock refreshClock_{*this};
  transitions::RefreshPacing refreshPacing_{refreshClock_};
  show::Show show_;
  std::unique_ptr<WindowsSaverSystem> saverSystem_;
  std::unique_ptr<controller::SaverController> controller_;  // goes before the system it runs on
  MciMediaPlayer media_;
  win32::RegistrySettingsStore settings_;

  std::string caption_ = "Screen Saver";
  raster::Pixel color_ = 0;
  controller::FormState windowState_ = controller::FormState::Normal;
  bool timerEnabled_ = false;
  UINT timerInterval_ = 5000;
  bool closing_ = false;

  ConfigPanel panel_;  // CfgBox
  bool panelCreated_ = false;
  AboutWindow about_;
  std::vector<std::unique_ptr<MonitorCover>> covers_;  // the other monitors in the full-screen show
};

}  // namespace saver

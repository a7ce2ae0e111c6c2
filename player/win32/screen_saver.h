#pragma once
// TScreenSaver: the screensaver mode controller. When its owner form has been loaded it reads
// the command line, arranges the form and the application for the mode (preview embedding,
// full screen, configuration panel, password change), reports the mode through its events,
// guards the show against the system's own screensaver, checks the password when asked, and
// undoes its arrangements when destroyed.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "player/win32/application.h"

namespace saver {

enum class TConfigBoxStyle { cbsMessageDlg, cbsPanel };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// What the controller arranges on the form that owns it.
class SaverForm {
 public:
  virtual ~SaverForm() = default;
  virtual HWND FormHandle() = 0;
  virtual TWindowState WindowState() = 0;
  virtual void SetWindowState(TWindowState state) = 0;
  virtual void SetBorderless() = 0;
  virtual void SetDialogBorder() = 0;
  virtual void SetStayOnTop() = 0;
  virtual void CenterOnScreen() = 0;
  virtual int FormWidth() = 0;
  virtual void SetLeft(int left) = 0;
  // The configuration panel: whether the form owns one, and its handling.
  virtual bool HasConfigurationPanel() = 0;
  virtual void SetConfigurationPanelVisible(bool visible) = 0;  // shown at (0, 0), in front
  virtual SIZE ConfigurationPanelSize() = 0;
  virtual void SetClientSize(SIZE size) = 0;
};

class TScreenSaver {
 public:
  using Event = std::function<void()>;

  // Create: the owner form and the application it belongs to; sets the defaults.
  TScreenSaver(SaverForm& owner, Application& application, std::vector<std::string> args);
  ~TScreenSaver();  // Destroy
  TScreenSaver(const TScreenSaver&) = delete;
  TScreenSaver& operator=(const TScreenSaver&) = delete;

  void Loaded();
  void StartFromCommandLine();
  void StartPreview();
  void StartMainSaver();
  void StartConfigBox();
  void StartPasswordChange();
  bool VerifyPassword();
  void HookWindowProc();
  void UnhookWindowProc();

  std::string ModeLetter() const;

  bool AutoEnable = true;
  bool AutoMaximize = true;
  bool AutoBorderLess = true;
  bool AutoOnTop = true;
  bool PreviewWindow = true;
  bool MainScreenSaver = true;
  bool ConfigurationBox = true;
  TConfigBoxStyle ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
  bool ConfigurationBoxPanel = false;  // the owner form's panel is the configuration panel
  std::string ConfigurationBoxMessage = "TScreenSaver component: no configuration for this screen saver.";
  bool SystemKeysDisabled = true;
  bool PasswordSetting = true;
  bool AutoMouseHide = true;
  bool AutoPanelHide = true;

  Event OnPreviewActive;
  Event OnMainSaverActive;
  Event OnConfigBoxActive;
  Event OnPasswordSet;
  Event OnBeforePreviewActive;
  Event OnBeforeMainSaverActive;
  Event OnBeforeConfigBoxActive;
  Event OnBeforePasswordSet;

 private:
  static LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void Fire(const Event& event);
  void HideApplicationWindow();
  void SetDisplayPropertiesEnabled(bool enabled);
  std::string SecondArgument() const;

  SaverForm& owner_;
  Application& application_;
  std::vector<std::string> args_;
  WNDPROC previousWindowProc_ = nullptr;
};

// The system folder with a trailing separator.
std::string SystemFolder();

}  // namespace saver

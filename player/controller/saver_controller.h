#pragma once
// SaverController: the screensaver mode controller. When the player's window has been created
// it reads the command line, arranges the window and the application for the mode (preview
// embedding, full screen, configuration panel, password change) and returns the mode the show
// is to run, checks the password when asked, and undoes its arrangements when destroyed. What
// it does to the window goes through SaverWindow, what it asks of the application and the
// system through SaverSystem; the Windows host implements both.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/controller/command_line.h"
#include "player/controller/show_mode.h"

namespace controller {

enum class WindowState { Normal, Minimized, Maximized };

struct WindowSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The display settings dialog of older systems, which start the configuration without telling
// its window.
inline constexpr char kDisplayProperties[] = "Display Properties";

// Shown when the window has no configuration panel of its own.
inline constexpr char kConfigurationBoxMessage[] = "TScreenSaver component: no configuration for this screen saver.";

// The player's window: what the modes arrange on it.
class SaverWindow {
 public:
  virtual ~SaverWindow() = default;
  virtual WindowState State() = 0;
  virtual void SetState(WindowState state) = 0;
  virtual void SetBorderless() = 0;
  virtual void SetDialogBorder() = 0;
  virtual void SetStayOnTop() = 0;
  virtual void CenterOnScreen() = 0;
  // Moves the window left of the screen, out of sight, while a message box stands in for it.
  virtual void MoveOffScreen() = 0;
  virtual void SetClientSize(WindowSize size) = 0;
  // The configuration panel: whether the window has one, and its handling.
  virtual bool HasConfigurationPanel() = 0;
  virtual void SetConfigurationPanelVisible(bool visible) = 0;  // shown at (0, 0), in front
  virtual WindowSize ConfigurationPanelSize() = 0;
};

// The application around the window and the system services the modes use.
class SaverSystem {
 public:
  virtual ~SaverSystem() = default;

  // The application.
  virtual void Terminate() = 0;
  // A modal information box with an OK button, captioned with the application's title.
  virtual void ShowInformation(const std::string& text) = 0;

  // Makes the window a disabled child of the display settings' monitor window `parent`, with
  // that window's styles, 152 × 112 at (0, 0).
  virtual void EmbedInPreviewWindow(int32_t parent) = 0;

  // The full-screen show: the system's task-switching keys (off while a screensaver runs), the
  // pointer, and the window procedure hook, which keeps the system from starting a
  // screensaver over the show.
  virtual void SetScreenSaverRunning(bool running) = 0;
  virtual void ShowPointer(bool show) = 0;  // one more or one less showing, as the system counts
  virtual void HookWindowProc() = 0;
  virtual void UnhookWindowProc() = 0;     // nothing when not hooked

  // The window the configuration was started from, by its handle: enabled or disabled, brought
  // to the foreground; nothing for a handle that names no window.
  virtual void SetWindowEnabled(int32_t window, bool enabled) = 0;
  virtual void BringWindowToFront(int32_t window) = 0;
  // The top-level window with this caption; 0 when there is none.
  virtual int32_t FindWindowByCaption(const std::string& caption) = 0;

  // The system's screensaver password services.
  virtual void ChangePassword(int32_t ownerWindow) = 0;  // nothing when the service is missing
  virtual bool UsesPassword() = 0;                       // the user's "ScreenSaveUsePassword"
  // Runs the system's password dialog: true when it accepts, or when there is none to run.
  virtual bool VerifyScreenSavePassword() = 0;
};

class SaverController {
 public:
  // The player's window, the system around it and the program's arguments (without the
  // program name).
  SaverController(SaverWindow& window, SaverSystem& system, std::vector<std::string> args);
  ~SaverController();  // undoes what the mode changed in the system
  SaverController(const SaverController&) = delete;
  SaverController& operator=(const SaverController&) = delete;

  // Run once the window has been created: asks it whether it has a configuration panel (shown
  // as the configuration instead of the message box), makes the mode's arrangements and
  // returns the mode the show runs; nothing for the password change, after which the program
  // ends.
  std::optional<ShowMode> Loaded();
  // Whether the full-screen show may end: the system's password check where the user has a
  // password; always true outside the full-screen show.
  bool VerifyPassword();

 private:
  ShowMode StartPreview();
  ShowMode StartFullScreen();
  ShowMode StartConfiguration();
  void StartPasswordChange();
  // The window the configuration was started from: the one the command line names, or where it
  // names none but was started from the display settings ("/c"), that dialog found by its
  // caption; 0 for none.
  int32_t ConfigurationParent();
  // Disables the configuration's parent while the configuration is open and enables it again
  // after, bringing it to the front when asked; nothing without one.
  void EnableConfigurationParent(bool enabled, bool toFront);

  SaverWindow& window_;
  SaverSystem& system_;
  SaverCommandLine commandLine_;
  bool hasPanel_ = false;  // the window has a configuration panel
};

}  // namespace controller

#pragma once
// The Win32 side of the mode controller (controller::SaverController): the preview embedding, the
// system keys and the pointer, the window the configuration was started from, the system's
// password libraries, and whether the player's window keeps the system from starting a
// screensaver over the show. The program has no window beside that one: what the controller asks
// of "the application window" is what the player's window already is (its task bar button, its
// caption).
#include <windows.h>

#include <string>

#include "player/controller/saver_controller.h"
#include "player/win32/application.h"

namespace saver {

class WindowsSaverSystem : public controller::SaverSystem {
 public:
  // `window` is the player's window, whose controller this system serves.
  WindowsSaverSystem(Application& application, HWND window) : application_(application), window_(window) {}
  WindowsSaverSystem(const WindowsSaverSystem&) = delete;
  WindowsSaverSystem& operator=(const WindowsSaverSystem&) = delete;

  void Terminate() override { application_.Terminate(); }
  void ShowInformation(const std::string& text) override;
  void EmbedInPreviewWindow(int32_t parent) override;
  void SetScreenSaverRunning(bool running) override;
  void ShowPointer(bool show) override { ShowCursor(show ? TRUE : FALSE); }
  // The window answers SC_SCREENSAVE itself (MainWindow::HandleMessage) while this is set.
  void HookWindowProc() override { blocksSystemScreenSaver_ = true; }
  void UnhookWindowProc() override { blocksSystemScreenSaver_ = false; }
  bool BlocksSystemScreenSaver() const { return blocksSystemScreenSaver_; }
  void SetWindowEnabled(int32_t window, bool enabled) override;
  void BringWindowToFront(int32_t window) override;
  int32_t FindWindowByCaption(const std::string& caption) override;
  void ChangePassword(int32_t ownerWindow) override;
  bool UsesPassword() override;
  bool VerifyScreenSavePassword() override;

 private:
  Application& application_;
  HWND window_;
  bool blocksSystemScreenSaver_ = false;
};

// The system folder with a trailing separator.
std::wstring SystemFolder();

}  // namespace saver

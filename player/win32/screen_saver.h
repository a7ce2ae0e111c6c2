#pragma once
// The Win32 side of the mode controller (controller::TScreenSaver): the application window,
// the preview embedding, the system keys and the pointer, the "Display Properties" window, the
// system's password libraries, and the hook on the form's window procedure that keeps the
// system from starting a screensaver over the show.
#include <windows.h>

#include <string>

#include "player/controller/screen_saver.h"
#include "player/win32/application.h"

namespace saver {

class WindowsSaverSystem : public controller::SaverSystem {
 public:
  // `form` is the window of the form that owns the controller.
  WindowsSaverSystem(Application& application, HWND form) : application_(application), form_(form) {}
  ~WindowsSaverSystem() override { UnhookWindowProc(); }
  WindowsSaverSystem(const WindowsSaverSystem&) = delete;
  WindowsSaverSystem& operator=(const WindowsSaverSystem&) = delete;

  void HideApplicationWindow() override;
  void MakeApplicationToolWindow() override;
  void Terminate() override { application_.Terminate(); }
  void ShowInformation(const std::string& text) override;
  void EmbedInPreviewWindow(int32_t parent) override;
  void SetScreenSaverRunning(bool running) override;
  void ShowPointer(bool show) override { ShowCursor(show ? TRUE : FALSE); }
  void HookWindowProc() override;
  void UnhookWindowProc() override;
  void EnableDisplayProperties(bool enabled) override;
  void BringDisplayPropertiesToFront() override;
  void ChangePassword(int32_t ownerWindow) override;
  bool UsesPassword() override;
  bool VerifyScreenSavePassword() override;

 private:
  static LRESULT CALLBACK SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  Application& application_;
  HWND form_;
  WNDPROC previousWindowProc_ = nullptr;
};

// The system folder with a trailing separator.
std::string SystemFolder();

}  // namespace saver

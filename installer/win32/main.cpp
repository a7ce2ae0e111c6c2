// setup.exe: installs the show it carries after its own program image.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/file_system.h"
#include "installer/win32/setup_window.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace {

std::string OwnPath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(window) && IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  win32common::ComApartment com;
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  setup::TSCRSetup window(instance, base::DiskFileSystem(), OwnPath());
  win32common::SetErrorReportSource(
      {[] { return std::string(setup::kApplicationTitle); }, [&] { return window.Hwnd(); }});
  if (!window.Create()) {
    MessageBoxA(nullptr, "The setup window could not be created.", setup::kApplicationTitle, MB_OK | MB_ICONERROR);
    return 1;
  }
  window.Show(showCommand);
  return RunMessageLoop(window.Hwnd());
}

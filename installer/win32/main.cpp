// setup.exe: installs the show it carries after its own program image.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/file_system.h"
#include "base/wide_text.h"
#include "installer/win32/setup_window.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace {

std::string OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return base::Utf8(path);
    }
    path.resize(path.size() * 2);
  }
}

int RunMessageLoop(HWND window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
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

  setup::SetupWindow window(instance, base::DiskFileSystem(), OwnPath());
  win32common::SetErrorReportSource(
      {[] { return std::string(setup::kApplicationTitle); }, [&] { return window.Hwnd(); }});
  if (!window.Create()) {
    MessageBoxW(nullptr, L"The setup window could not be created.", base::Wide(setup::kApplicationTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
  window.Show(showCommand);
  return RunMessageLoop(window.Hwnd());
}

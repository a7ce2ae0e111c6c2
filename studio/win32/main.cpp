// GlimmerStudio.exe: makes shows in a window. With a manifest or a folder as its argument (or
// dropped on its icon) it opens that.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <filesystem>
#include <string>

#include "base/wide_text.h"
#include "studio/win32/studio_window.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace {

std::filesystem::path OwnFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

int RunMessageLoop(studio::StudioWindow& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.TranslateAccelerators(message)) continue;
    if (IsWindow(window.Hwnd()) && IsDialogMessageW(window.Hwnd(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return int(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  win32common::ComApartment com;
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS;
  InitCommonControlsEx(&controls);

  studio::StudioWindow window(OwnFolder());
  win32common::SetErrorReportSource(
      {[] { return std::string(studio::kApplicationTitle); }, [&] { return window.Hwnd(); }});
  if (!window.Create()) {
    MessageBoxW(nullptr, L"The Studio's window could not be created.", L"Glimmer Studio", MB_OK | MB_ICONERROR);
    return 1;
  }
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments != nullptr && count >= 2) {
    const std::filesystem::path path(arguments[1]);
    win32common::Guarded([&] { window.OpenPath(path); });
  }
  LocalFree(arguments);
  window.Show(showCommand);
  return RunMessageLoop(window);
}

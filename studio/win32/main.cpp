// GlimmerStudio.exe: makes shows in a window. With a manifest or a folder as its argument (or
// dropped on its icon) it opens that.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <filesystem>
#include <string>

#include "base/wide_text.h"
#include "studio/win32/studio_window.h"
#include "win32common/access_keys.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"
#include "win32common/message_loop.h"
#include "win32common/program_file.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  // The COM apartment is a local of wWinMain, so it lasts until the message loop returns.
  win32common::ComApartment com;
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS;
  // The common controls classes are registered before the window that uses them is created.
  InitCommonControlsEx(&controls);

  studio::StudioWindow window(win32common::ProgramFolder());
  win32common::SetErrorReportSource(
      {[] { return std::string(studio::kApplicationTitle); }, [&] { return window.Hwnd(); }});
  if (!window.Create()) {
    MessageBoxW(nullptr, L"The Studio's window could not be created.", L"Glimmer Studio", MB_OK | MB_ICONERROR);
    return 1;
  }
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  // arguments[0] is the program itself, so only the first real argument is opened. Any further
  // arguments are ignored.
  if (arguments != nullptr && count >= 2) {
    const std::filesystem::path path(arguments[1]);
    win32common::Guarded([&] { window.OpenPath(path); });
  }
  LocalFree(arguments);
  window.Show(showCommand);
  win32common::MessageLoop loop;
  const auto dialogKeys = win32common::DialogKeys(window.Hwnd());
  // The || stops at the first handler that takes the message, so accelerators come before access
  // keys, and both come before dialog navigation.
  loop.PreTranslate = [&](MSG& message) {
    return window.TranslateAccelerators(message) || win32common::HandleAccessKey(window.Hwnd(), message) ||
           dialogKeys(message);
  };
  return loop.Run();
}

// Program entry of saver.scr: the application titled "Screen Saver", its main window SSWindow
// (whose controller picks the mode from the command line while it is created), then the
// message loop until the application terminates.
#include <windows.h>
#include <commctrl.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "base/wide_text.h"
#include "player/win32/application.h"
#include "player/win32/main_window.h"
#include "player/win32/resource.h"
#include "win32common/exception_boundary.h"

namespace {

constexpr char kApplicationTitle[] = "Screen Saver";

std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(base::Utf8(arguments[i]));
  LocalFree(arguments);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&controls);

  saver::Application application(kApplicationTitle);
  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_SAVER));
  saver::MainWindow window(application, Arguments());
  // Errors are reported under the application's title, which the show changes to its own.
  win32common::SetErrorReportSource({[&] { return application.Title(); }, [&] { return window.Hwnd(); }});
  if (!window.Create(icon)) return 1;
  window.Show();
  application.Run();
  return 0;
}

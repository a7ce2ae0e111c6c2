// Program entry of saver.scr: read the command line, load the show carried by the program's
// own file, open the window of the mode and run the message loop.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/error.h"
#include "player/show/command_line.h"
#include "player/win32/own_show.h"
#include "player/win32/resource.h"
#include "player/win32/saver_window.h"

namespace {

constexpr wchar_t kApplicationTitle[] = L"Screen Saver";
constexpr wchar_t kDamagedFileText[] =
    L"The screen saver can not run because of one of the following reasons:\r\n\r\n"
    L"* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error";

std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return args;
}

int RunMessageLoop() {
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES;
  InitCommonControlsEx(&controls);

  const show::SaverCommandLine line = show::ParseSaverCommandLine(Arguments());
  // The password change belongs to the systems that still have screensaver passwords.
  if (line.Mode == show::SaverMode::PasswordChange) return 0;

  std::string title;
  try {
    title = saver::ReadShowTitle(saver::OwnFilePath());
  } catch (const base::Error&) {
    // The preview of a damaged show simply stays empty.
    if (line.Mode == show::SaverMode::Preview) return 0;
    MessageBoxW(nullptr, kDamagedFileText, kApplicationTitle, MB_OK | MB_ICONERROR);
    return 1;
  }

  HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_SAVER));
  saver::SaverWindow window;
  if (!window.Create(line, saver::WideFromAnsi(title), icon)) return 1;
  return RunMessageLoop();
}

// setup.exe: installs the show it carries after its own program image.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/file_system.h"
#include "base/wide_text.h"
#include "installer/win32/setup_window.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"
#include "win32common/message_loop.h"
#include "win32common/program_file.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  // The COM apartment is made first and lives until WinMain returns, so it outlasts the folder
  // browser and the shell "install" verb used by the window.
  win32common::ComApartment com;
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  setup::SetupWindow window(instance, base::DiskFileSystem(), base::Utf8(win32common::ProgramFile()));
  win32common::SetErrorReportSource(
      {[] { return std::string(setup::kApplicationTitle); }, [&] { return window.Hwnd(); }});
  if (!window.Create()) {
    // No window exists at this point, so the message box has no owner.
    MessageBoxW(nullptr, L"The setup window could not be created.", base::Wide(setup::kApplicationTitle).c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
  window.Show(showCommand);
  win32common::MessageLoop loop;
  // Each message passes through DialogKeys for the setup window before it is dispatched.
  loop.PreTranslate = win32common::DialogKeys(window.Hwnd());
  // The process exit code is whatever the loop returns.
  return loop.Run();
}

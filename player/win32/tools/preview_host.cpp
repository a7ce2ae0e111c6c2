// preview_host: stands in for the display settings dialog that starts the saver.
//
//   preview_host.exe SAVER.scr REPORT.txt          the preview
//   preview_host.exe SAVER.scr REPORT.txt /c:      the configuration, given its parent window
//   preview_host.exe SAVER.scr REPORT.txt /c       the configuration of older systems
//
// The preview: a window with a 152 x 112 child, "SAVER /p <child>"; it reports how the saver's
// window sits in the child, destroys its window and reports whether the saver ended.
//
// The configuration: two windows, the parent ("Screen Saver Settings") and one captioned
// "Display Properties"; "SAVER /c:<parent>" (or "SAVER /c"). It reports whether each window is
// enabled while the saver's window is open, closes that window, and reports the same once the
// saver has ended.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Pump(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(20);
  } while (GetTickCount() - start < milliseconds);
}

// Waits for the process to end while handling this thread's messages: the saver enables and
// disables our windows by sending them messages.
bool WaitForEnd(HANDLE process, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) return true;
    Pump(20);
  }
  return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

HWND MakeWindow(HINSTANCE instance, const char* caption, DWORD style, int x, int y, int width, int height,
                HWND parent) {
  return CreateWindowExA(0, "PreviewHostWindow", caption, style, x, y, width, height, parent, nullptr, instance,
                         nullptr);
}

bool Start(const char* saver, const char* argument, PROCESS_INFORMATION& process) {
  char command[1024];
  std::snprintf(command, sizeof(command), "\"%s\" %s", saver, argument);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  return CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) != FALSE;
}

void Finish(FILE* report, PROCESS_INFORMATION& process, bool ended) {
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::fprintf(report, "ended=%d\nexitcode=%lu\n", ended ? 1 : 0, code);
  if (!ended) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

int Preview(HINSTANCE instance, const char* saver, FILE* report) {
  HWND top = MakeWindow(instance, "Preview Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 250, nullptr);
  HWND monitor = MakeWindow(instance, "", WS_CHILD | WS_VISIBLE, 20, 20, 152, 112, top);

  char argument[64];
  std::snprintf(argument, sizeof(argument), "/p %ld", long(reinterpret_cast<INT_PTR>(monitor)));
  PROCESS_INFORMATION process = {};
  if (!Start(saver, argument, process)) {
    std::fprintf(report, "started=0\n");
    return 1;
  }
  std::fprintf(report, "started=1\n");

  HWND shown = nullptr;
  for (int k = 0; k < 500 && shown == nullptr; ++k) {
    Pump(20);
    shown = GetWindow(monitor, GW_CHILD);
  }
  if (shown != nullptr) {
    Pump(300);
    RECT client = {};
    GetClientRect(shown, &client);
    RECT bounds = {};
    GetWindowRect(shown, &bounds);
    MapWindowPoints(nullptr, monitor, reinterpret_cast<POINT*>(&bounds), 2);
    char className[64] = {};
    GetClassNameA(shown, className, sizeof(className));
    DWORD pid = 0;
    GetWindowThreadProcessId(shown, &pid);
    const LONG style = GetWindowLongA(shown, GWL_STYLE);
    std::fprintf(report, "embedded=1\nclass=%s\nischild=%d\nsameprocess=%d\nclient=%ldx%ld\nat=%ld,%ld\n",
                 className, IsChild(monitor, shown) ? 1 : 0, pid == process.dwProcessId ? 1 : 0,
                 client.right - client.left, client.bottom - client.top, bounds.left, bounds.top);
    std::fprintf(report, "wschild=%d\nwsdisabled=%d\n", (style & WS_CHILD) ? 1 : 0, (style & WS_DISABLED) ? 1 : 0);
    std::fprintf(report, "running=%d\n", WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT ? 1 : 0);
  } else {
    std::fprintf(report, "embedded=0\n");
  }
  std::fflush(report);

  DestroyWindow(top);
  Finish(report, process, WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0);
  return 0;
}

struct ProcessWindow {
  DWORD ProcessId;
  HWND Found;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<ProcessWindow*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char className[64] = {};
  GetClassNameA(window, className, sizeof(className));
  if (pid != search.ProcessId || !IsWindowVisible(window) || std::strcmp(className, "TSSWindow") != 0) return TRUE;
  search.Found = window;
  return FALSE;
}

int Configuration(HINSTANCE instance, const char* saver, const char* mode, FILE* report) {
  HWND parent = MakeWindow(instance, "Screen Saver Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 250,
                           nullptr);
  HWND properties = MakeWindow(instance, "Display Properties", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 360, 40, 300, 250,
                               nullptr);
  auto reportEnabled = [&](const char* when) {
    std::fprintf(report, "parent_enabled_%s=%d\nproperties_enabled_%s=%d\n", when, IsWindowEnabled(parent) ? 1 : 0,
                 when, IsWindowEnabled(properties) ? 1 : 0);
  };

  char argument[64];
  std::snprintf(argument, sizeof(argument), "%s", mode);
  if (mode[std::strlen(mode) - 1] == ':') {
    std::snprintf(argument, sizeof(argument), "%s%ld", mode, long(reinterpret_cast<INT_PTR>(parent)));
  }
  PROCESS_INFORMATION process = {};
  if (!Start(saver, argument, process)) {
    std::fprintf(report, "started=0\n");
    return 1;
  }
  std::fprintf(report, "started=1\n");

  ProcessWindow search{process.dwProcessId, nullptr};
  for (int k = 0; k < 1500 && search.Found == nullptr; ++k) {
    Pump(20);
    EnumWindows(&FindShownWindow, reinterpret_cast<LPARAM>(&search));
  }
  std::fprintf(report, "shown=%d\n", search.Found != nullptr ? 1 : 0);
  if (search.Found != nullptr) {
    Pump(300);
    reportEnabled("open");
    PostMessageA(search.Found, WM_CLOSE, 0, 0);
  }
  const bool ended = WaitForEnd(process.hProcess, 20000);
  Pump(100);
  reportEnabled("after");
  Finish(report, process, ended);
  DestroyWindow(properties);
  DestroyWindow(parent);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (__argc < 3) return 2;
  FILE* report = std::fopen(__argv[2], "w");
  if (report == nullptr) return 2;

  WNDCLASSA wc = {};
  wc.lpfnWndProc = &HostProc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  wc.lpszClassName = "PreviewHostWindow";
  RegisterClassA(&wc);

  const int status = __argc > 3 && __argv[3][0] != '\0' ? Configuration(instance, __argv[1], __argv[3], report)
                                                         : Preview(instance, __argv[1], report);
  std::fclose(report);
  return status;
}

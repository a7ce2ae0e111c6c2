// preview_host: stands in for the display settings' monitor picture. It makes a window with a
// 152 x 112 child, starts "SAVER /p <child>", reports how the saver's window sits in the child,
// destroys its window and reports whether the saver ended.
//
//   preview_host.exe SAVER.scr REPORT.txt
#include <windows.h>

#include <cstdio>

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
  HWND top = CreateWindowExA(0, wc.lpszClassName, "Preview Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                             250, nullptr, nullptr, instance, nullptr);
  HWND monitor = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 20, 20, 152, 112, top, nullptr,
                                 instance, nullptr);

  char command[1024];
  std::snprintf(command, sizeof(command), "\"%s\" /p %ld", __argv[1], long(reinterpret_cast<INT_PTR>(monitor)));
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(report, "started=0\n");
    std::fclose(report);
    return 1;
  }
  std::fprintf(report, "started=1\n");

  HWND saver = nullptr;
  for (int k = 0; k < 500 && saver == nullptr; ++k) {
    Pump(20);
    saver = GetWindow(monitor, GW_CHILD);
  }
  if (saver != nullptr) {
    Pump(300);
    RECT client = {};
    GetClientRect(saver, &client);
    RECT bounds = {};
    GetWindowRect(saver, &bounds);
    MapWindowPoints(nullptr, monitor, reinterpret_cast<POINT*>(&bounds), 2);
    char className[64] = {};
    GetClassNameA(saver, className, sizeof(className));
    DWORD pid = 0;
    GetWindowThreadProcessId(saver, &pid);
    const LONG style = GetWindowLongA(saver, GWL_STYLE);
    std::fprintf(report, "embedded=1\nclass=%s\nischild=%d\nsameprocess=%d\nclient=%ldx%ld\nat=%ld,%ld\n",
                 className, IsChild(monitor, saver) ? 1 : 0, pid == process.dwProcessId ? 1 : 0,
                 client.right - client.left, client.bottom - client.top, bounds.left, bounds.top);
    std::fprintf(report, "wschild=%d\nwsdisabled=%d\n", (style & WS_CHILD) ? 1 : 0, (style & WS_DISABLED) ? 1 : 0);
    std::fprintf(report, "running=%d\n", WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT ? 1 : 0);
  } else {
    std::fprintf(report, "embedded=0\n");
  }
  std::fflush(report);

  DestroyWindow(top);
  const DWORD waited = WaitForSingleObject(process.hProcess, 10000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::fprintf(report, "ended=%d\nexitcode=%lu\n", waited == WAIT_OBJECT_0 ? 1 : 0, code);
  if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::fclose(report);
  return 0;
}

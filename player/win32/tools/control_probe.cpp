// control_probe: reports the controls of another program's visible top-level window, for the
// end-to-end cases' layout checks. Its hook (control_probe_hook.dll, beside it) runs inside that
// program, on the window's thread, and writes the report as JSON.
//
//   control_probe.exe TITLE REPORT.json [DPI]
//
// With DPI the window first gets the WM_DPICHANGED of a move to a monitor of that DPI. Exit
// status 0 when the report was written, 1 (with the reason) when it was not, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "player/win32/tools/control_probe_request.h"

namespace {

struct Search {
  const wchar_t* Title;
  HWND Found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<Search*>(search);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, int(sizeof(title) / sizeof(title[0])));
  if (!IsWindowVisible(window) || std::wcscmp(title, wanted.Title) != 0) return TRUE;
  wanted.Found = window;
  return FALSE;
}

int Fail(const char* reason) {
  std::fprintf(stderr, "control_probe: %s\n", reason);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  // The probe reads the other program's windows in physical pixels.
  SetProcessDPIAware();
  Search search{argv[1], nullptr};
  EnumWindows(&MatchTitle, reinterpret_cast<LPARAM>(&search));
  if (search.Found == nullptr) return Fail("no visible window has that title");

  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(probe::Request),
                                      probe::kRequestMapping);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, probe::kDoneEvent);
  auto* request = mapping != nullptr ? static_cast<probe::Request*>(
                                           MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(probe::Request)))
                                     : nullptr;
  if (request == nullptr || done == nullptr) return Fail("the request cannot be shared");
  request->Window = search.Found;
  request->NewDpi = argc >= 4 ? UINT(std::wcstoul(argv[3], nullptr, 10)) : 0;
  request->Taken = 0;
  lstrcpynW(request->Report, argv[2], MAX_PATH);

  wchar_t hookPath[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, hookPath, MAX_PATH);
  wchar_t* slash = std::wcsrchr(hookPath, L'\\');
  if (length == 0 || slash == nullptr) return Fail("the probe's own path is unknown");
  lstrcpyW(slash + 1, L"control_probe_hook.dll");
  HMODULE hookModule = LoadLibraryW(hookPath);
  auto hookProc = hookModule != nullptr ? reinterpret_cast<HOOKPROC>(
                                              reinterpret_cast<void*>(GetProcAddress(hookModule, "ProbeMessageHook")))
                                        : nullptr;
  if (hookProc == nullptr) return Fail("control_probe_hook.dll cannot be loaded");
  const DWORD thread = GetWindowThreadProcessId(search.Found, nullptr);
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, hookProc, hookModule, thread);
  if (hook == nullptr) return Fail("the hook cannot be set");
  // Any message taken from the window's queue runs the hook there.
  PostMessageW(search.Found, WM_NULL, 0, 0);
  const bool answered = WaitForSingleObject(done, 30000) == WAIT_OBJECT_0;
  UnhookWindowsHookEx(hook);
  return answered ? 0 : Fail("the window's program did not answer");
}

#pragma once
// What control_probe.exe asks of its hook inside the probed program, through a named file
// mapping: which window, an optional DPI to move it to first, and where to write the report.
#include <windows.h>

namespace probe {

inline constexpr wchar_t kRequestMapping[] = L"GlimmerControlProbeRequest";
inline constexpr wchar_t kDoneEvent[] = L"GlimmerControlProbeDone";

struct Request {
  HWND Window;
  UINT NewDpi;  // 0: measure at the window's DPI; otherwise send WM_DPICHANGED for it first
  LONG Taken;   // set by the hook that serves the request, so it is served once
  wchar_t Report[MAX_PATH];
};

}  // namespace probe

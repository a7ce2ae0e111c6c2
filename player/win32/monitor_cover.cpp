#include "player/win32/monitor_cover.h"

#include <utility>

#include "win32common/dib_section.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace saver {

namespace {

constexpr wchar_t kClassName[] = L"TSSMonitorCover";

// The display frequency of the monitor's device; 0 when it cannot be read (the show then paces
// the monitor as the primary).
int32_t RefreshRateOf(const MONITORINFOEXW& info) {
  DEVMODEW mode = {};
  mode.dmSize = sizeof(mode);
  if (!EnumDisplaySettingsW(info.szDevice, ENUM_CURRENT_SETTINGS, &mode)) return 0;
  return int32_t(mode.dmDisplayFrequency);
}

BOOL AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFOEXW info = {};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    reinterpret_cast<std::vector<show::Monitor>*>(list)->push_back(
        show::Monitor{raster::Rect{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                      RefreshRateOf(info)});
  }
  return TRUE;
}

}  // namespace

std::vector<show::Monitor> DisplayMonitors() {
  std::vector<show::Monitor> monitors;
  // A monitor that cannot be added (out of memory) is reported and ends the listing.
  if (!EnumDisplayMonitors(nullptr, nullptr, &win32common::GuardedCallback<&AddMonitor>::Call,
                           reinterpret_cast<LPARAM>(&monitors))) {
    return {};
  }
  return monitors;
}

MonitorCover::MonitorCover(const raster::Rect& bounds, raster::Bitmap background)
    : bounds_(bounds), background_(std::move(background)), shown_(&background_) {}

MonitorCover::MonitorCover(const raster::Rect& bounds, const raster::Bitmap* surface)
    : bounds_(bounds), shown_(surface) {}

void MonitorCover::Present(const raster::Rect& changed) {
  if (changed.IsEmpty() || Hwnd() == nullptr || !IsWindowVisible(Hwnd())) return;
  win32common::WindowDc dc(Hwnd());
  if (dc.Get() == nullptr) return;
  win32common::PresentBitmap(dc.Get(), *shown_, RECT{changed.Left, changed.Top, changed.Right, changed.Bottom});
}

bool MonitorCover::Create() {
  if (!RegisterWindowClass(kClassName, nullptr)) return false;
  if (!CreateWindowFor(kClassName, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, WS_POPUP, L"",
                       RECT{bounds_.Left, bounds_.Top, bounds_.Right, bounds_.Bottom}, nullptr)) {
    return false;
  }
  ShowWindow(Hwnd(), SW_SHOWNA);
  UpdateWindow(Hwnd());
  return true;
}

LRESULT MonitorCover::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      win32common::PaintScope paint(Hwnd());
      win32common::PresentBitmap(paint.Dc(), *shown_, paint.Dirty());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETCURSOR:
      // The class has an arrow; over the show there is no pointer.
      SetCursor(nullptr);
      return TRUE;
    case WM_MOUSEACTIVATE:
      // A click ends the show through the input filter; it does not take the show's focus.
      return MA_NOACTIVATE;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace saver

/*
 * Gets the DPI a window is shown at and turns 96-DPI designs into pixels, fonts and system metrics
 * at that DPI; it also sizes, places and centres windows. Each per-monitor user32 function is
 * looked up by name once, into a function-local static. Every caller falls back to the screen's
 * DPI or to the plain API when a function is missing. TextExtent and FitToText measure a control's
 * text in a font so layout can size a label; the remaining functions move windows with
 * SetWindowPos without changing z-order or activation.
 */
#include "win32common/dpi_scale.h"

#include <string>

namespace win32common {

namespace {

// The per-monitor functions exist from Windows 10 1607 on; older systems get the screen's DPI.
using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiProc = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiProc = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

template <typename Proc>
Proc User32Function(const char* name) {
  // user32 is already loaded, since this code calls its functions directly, so GetModuleHandle
  // takes no reference that would need freeing.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 == nullptr ? nullptr : reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT ScreenDpi() {
  const WindowDc screen(nullptr);
  if (screen.Get() == nullptr) return UINT(base::kDesignDpi);
  const int dpi = GetDeviceCaps(screen.Get(), LOGPIXELSY);
  // Falls back to 96 when there is no screen DC or no positive LOGPIXELSY, so SystemMetric's
  // MulDiv never divides by zero.
  return dpi > 0 ? UINT(dpi) : UINT(base::kDesignDpi);
}

}  // namespace

UINT WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Function<GetDpiForWindowProc>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    // GetDpiForWindow answers 0 for a window it cannot resolve; the screen's DPI is then used.
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  return ScreenDpi();
}

RECT DpiScale::Rect(int left, int top, int width, int height) const {
  const base::LayoutRect scaled = base::ScaleRectForDpi(left, top, width, height, int(dpi_));
  return RECT{scaled.Left, scaled.Top, scaled.Right, scaled.Bottom};
}

UniqueFont DpiScale::Font(const wchar_t* face, int points, int weight, bool underline) const {
  // A negative height asks for the character height: 8 pt at 144 DPI is MulDiv(8, 144, 72) = 16
  // pixels, passed as -16.
  return UniqueFont(CreateFontW(-MulDiv(points, int(dpi_), 72), 0, 0, 0, weight, FALSE, underline, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, face));
}

int DpiScale::SystemMetric(int index) const {
  static const auto forDpi = User32Function<GetSystemMetricsForDpiProc>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, dpi_);
  // Without it the metrics are the system DPI's.
  return MulDiv(GetSystemMetrics(index), int(dpi_), int(ScreenDpi()));
}

SIZE TextExtent(HWND window, HFONT font, const wchar_t* text, bool mnemonics) {
  const WindowDc dc(window);
  // Without a DC the extent is zero, so FitToText gives the label a zero width and keeps its
  // designed height.
  if (dc.Get() == nullptr) return SIZE{0, 0};
  HGDIOBJ previous = SelectObject(dc.Get(), font);
  RECT bounds = {0, 0, 0, 0};
  // DT_CALCRECT only measures: the text's width and height come back in bounds, and nothing is
  // drawn.
  DrawTextW(dc.Get(), text, -1, &bounds, DT_CALCRECT | DT_SINGLELINE | (mnemonics ? 0 : DT_NOPREFIX));
  SelectObject(dc.Get(), previous);
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

RECT FitToText(HWND label, HFONT font, RECT designed, bool mnemonics, int maxWidth) {
  // One extra character leaves room for the terminating null that GetWindowText writes; the resize
  // then drops it and anything unread.
  std::wstring text(size_t(GetWindowTextLengthW(label)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(label, text.data(), int(text.size()))));
  const SIZE extent = TextExtent(label, font, text.c_str(), mnemonics);
  // Example: text 130 px wide with maxWidth 100 gets width 100, and with maxWidth 0 it gets 130;
  // the height only grows, never shrinks.
  designed.right = designed.left + (maxWidth > 0 && maxWidth < extent.cx ? maxWidth : extent.cx);
  if (designed.bottom < designed.top + extent.cy) designed.bottom = designed.top + extent.cy;
  return designed;
}

void Place(HWND window, const RECT& rect) {
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetClientSize(HWND window, SIZE client) {
  static const auto forDpi = User32Function<AdjustWindowRectExForDpiProc>("AdjustWindowRectExForDpi");
  const auto style = DWORD(GetWindowLongW(window, GWL_STYLE));
  const auto exStyle = DWORD(GetWindowLongW(window, GWL_EXSTYLE));
  RECT bounds = {0, 0, client.cx, client.cy};
  // The frame is computed at the window's own DPI; without that function, or when it fails, bounds
  // is reset and the frame at the system DPI is used.
  if (forDpi == nullptr || !forDpi(&bounds, style, FALSE, exStyle, WindowDpi(window))) {
    bounds = RECT{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
  }
  SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveToSuggestedPlace(HWND window, LPARAM lParam) {
  // Only the position of the suggested rectangle is used.
  const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CenterOnMonitor(HWND window) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  // MONITOR_DEFAULTTOPRIMARY centres a window that is on no monitor on the primary monitor.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
  RECT bounds = {};
  GetWindowRect(window, &bounds);
  const RECT& area = monitor.rcMonitor;
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  // Example: a 400-wide window on a monitor spanning 1920 to 3840 gets left 1920 + (1920 - 400) /
  // 2 = 2680; rcMonitor is the whole monitor, taskbar included.
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win32common

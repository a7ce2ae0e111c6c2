#pragma once
// Windows laid out at the DPI of the monitor they are on. The programs declare per-monitor DPI
// awareness, so a window designed at 96 DPI scales its own table of positions and its fonts
// (DpiScale) and lays out again when WM_DPICHANGED brings it to a monitor of another DPI.
// Shared by the player and the installer.
#include <windows.h>

#include "base/dpi_layout.h"
#include "win32common/handles.h"

namespace win32common {

// The DPI a window is shown at: its monitor's (GetDpiForWindow, Windows 10 1607 and later),
// otherwise the screen's.
UINT WindowDpi(HWND window);

// Scales positions and sizes designed at 96 DPI to one DPI.
class DpiScale {
 public:
  explicit DpiScale(UINT dpi) : dpi_(dpi == 0 ? UINT(base::kDesignDpi) : dpi) {}

  int operator()(int designValue) const { return base::ScaleForDpi(designValue, int(dpi_)); }
  // The rectangle at (left, top) of width × height at 96 DPI, its edges scaled.
  RECT Rect(int left, int top, int width, int height) const;

  // The font `face` of `points` at this DPI.
  UniqueFont Font(const wchar_t* face, int points, int weight = FW_NORMAL, bool underline = false) const;
  // The dialog font, Tahoma 8 pt.
  UniqueFont DialogFont(int weight = FW_NORMAL, bool underline = false) const {
    return Font(L"Tahoma", 8, weight, underline);
  }

  // A system metric at this DPI (GetSystemMetricsForDpi where the system has it).
  int SystemMetric(int index) const;

 private:
  UINT dpi_;
};

// The size `text` takes in `font` on `window`'s DC, on one line. With `mnemonics` an '&' marks
// the next letter (SS_LEFT, buttons), without it it is drawn as written (SS_NOPREFIX).
SIZE TextExtent(HWND window, HFONT font, const wchar_t* text, bool mnemonics);

// A label's rectangle sized to its text in `font`: as wide as the text (no wider than maxWidth,
// when that is given) and at least as tall.
RECT FitToText(HWND label, HFONT font, RECT designed, bool mnemonics, int maxWidth = 0);

// Moves and sizes a child window to `rect` of its parent's client area.
void Place(HWND window, const RECT& rect);

// Resizes a top-level window, keeping its place, so that its client area is `client`, inside
// the frame the system draws for it at its DPI.
void SetClientSize(HWND window, SIZE client);

// WM_DPICHANGED: the new DPI (wParam), and the window moved to the place the system suggests
// (lParam). Its size is the layout's: for a window laid out again at the new DPI it is the
// suggested size.
inline UINT DpiOfDpiChanged(WPARAM wParam) { return HIWORD(wParam); }
void MoveToSuggestedPlace(HWND window, LPARAM lParam);

// Centres a top-level window on the monitor it is on.
void CenterOnMonitor(HWND window);

}  // namespace win32common

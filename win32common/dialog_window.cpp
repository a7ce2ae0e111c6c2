/*
 * Finds controls by their table row, records the DPI the window lays out at, and makes new fonts
 * only when that DPI has changed. CreateControls must run before Control or PlaceControls can find
 * anything, because controls_ stays empty until then. SetDpi passes a new DPI to the subclass's
 * LayOut, which calls PlaceControls. HandleMessage keeps the focused child when the window goes
 * inactive and gives it back, or gives focus to DefaultFocus, when the window is activated.
 */
#include "win32common/dialog_window.h"

namespace win32common {

HWND DialogWindow::Control(int id) const {
  // The loop is bounded by both sizes, so before CreateControls every Id gives null; when two rows
  // share an Id, the first row wins.
  for (size_t row = 0; row < table_.size() && row < controls_.size(); ++row) {
    if (table_[row].Id == id) return controls_[row];
  }
  return nullptr;
}

void DialogWindow::CreateControls(UINT dpi) {
  dpi_ = dpi != 0 ? dpi : WindowDpi(Hwnd());
  controls_ = win32common::CreateControls(Hwnd(), table_);
}

void DialogWindow::SetDpi(UINT dpi) {
  // A zero DPI, or the DPI already in use, skips the layout, so a repeated WM_DPICHANGED at the
  // same DPI does not lay out again.
  if (dpi == 0 || dpi == dpi_) return;
  dpi_ = dpi;
  LayOut();
}

void DialogWindow::PlaceControls(ParentGrowth growth, const void* context) {
  // Fonts made for another DPI stay alive until the controls have the new ones.
  std::optional<ControlFonts> previous;
  if (!fonts_ || fontsDpi_ != dpi_) {
    previous = std::move(fonts_);
    fonts_.emplace(Scale());
    fontsDpi_ = dpi_;
  }
  LayOutControls(table_, controls_, Scale(), *fonts_, growth, context);
}

void DialogWindow::SetDesignClientSize(int width, int height) {
  const DpiScale scale = Scale();
  const SIZE size{scale(width), scale(height)};
  // A child window is sized to the scaled size directly; SetClientSize adds the frame that a
  // top-level window's style draws.
  if ((GetWindowLongW(Hwnd(), GWL_STYLE) & WS_CHILD) != 0) {
    SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetClientSize(Hwnd(), size);
  }
}

LRESULT DialogWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DPICHANGED:
      SetDpi(DpiOfDpiChanged(wParam));
      MoveToSuggestedPlace(Hwnd(), lParam);
      return 0;
    case WM_ACTIVATE: {
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Only a focused descendant is kept; focus in another program's window leaves null.
        focusBeforeInactive_ = focus != nullptr && IsChild(Hwnd(), focus) ? focus : nullptr;
        return 0;
      }
      HWND focus = focusBeforeInactive_;
      // The kept control may since have been destroyed, disabled or hidden; then DefaultFocus
      // decides, and a null from it falls through to Window's handling.
      if (focus == nullptr || !IsChild(Hwnd(), focus) || !IsWindowEnabled(focus) || !IsWindowVisible(focus)) {
        focus = DefaultFocus();
      }
      if (focus == nullptr) break;
      SetFocus(focus);
      return 0;
    }
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace win32common

/*
 * Builds the tabs from the sheets' captions and stacks the sheets over the tab control.
 * PlaceSheets sizes every sheet to the control's display area. Show makes one sheet visible and
 * records its index, while Chosen reads the control's selection for the caller to pass to Show.
 */
#include "win32common/tab_sheet.h"

#include <commctrl.h>

#include <string>

#include "win32common/dpi_scale.h"
#include "win32common/exception_boundary.h"
#include "win32common/window.h"

namespace win32common {

namespace {

LRESULT SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_DRAWITEM:
      // The parent's answer is returned as the sheet's own, so a control on a sheet is handled by
      // the window that owns the tab control.
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

bool RegisterTabSheetClass(const wchar_t* className) {
  WNDCLASSEXW wc = {};
  wc.lpfnWndProc = &GuardedCallback<&SheetProc>::Call;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  return RegisterWindowClass(wc);
}

void TabSheets::Attach(HWND tabs, std::vector<HWND> sheets) {
  tabs_ = tabs;
  sheets_ = std::move(sheets);
  for (int index = 0; index < Count(); ++index) {
    HWND sheet = sheets_[size_t(index)];
    // The extra character is room for GetWindowTextW's terminator. The string is then cut to the
    // length actually copied.
    std::wstring caption(size_t(GetWindowTextLengthW(sheet)) + 1, L'\0');
    caption.resize(size_t(GetWindowTextW(sheet, caption.data(), int(caption.size()))));
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    // HWND_TOP raises each sheet above its siblings, the tab control among them, so the sheet lies
    // over the tabs rather than under them.
    SetWindowPos(sheet, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TabSheets::PlaceSheets() const {
  RECT area = {};
  GetWindowRect(tabs_, &area);
  // GetWindowRect gives screen coordinates. Mapping both corners into the parent gives the
  // coordinates its child sheets are placed with, and TCM_ADJUSTRECT with FALSE then shrinks the
  // whole control to its display area.
  MapWindowPoints(nullptr, GetParent(tabs_), reinterpret_cast<POINT*>(&area), 2);
  SendMessageW(tabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (HWND sheet : sheets_) Place(sheet, area);
}

void TabSheets::Show(int index) {
  shown_ = index;
  SendMessageW(tabs_, TCM_SETCURSEL, WPARAM(index), 0);
  for (int other = 0; other < Count(); ++other) {
    ShowWindow(sheets_[size_t(other)], other == index ? SW_SHOW : SW_HIDE);
  }
}

int TabSheets::Chosen() const { return int(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)); }

}  // namespace win32common

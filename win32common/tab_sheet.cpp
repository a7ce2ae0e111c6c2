#include "win32common/tab_sheet.h"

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

}  // namespace win32common

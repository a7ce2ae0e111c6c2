#include "win32common/access_keys.h"

#include <cwctype>
#include <string>
#include <vector>

namespace win32common {

namespace {

BOOL CALLBACK AddControl(HWND control, LPARAM controls) {
  reinterpret_cast<std::vector<HWND>*>(controls)->push_back(control);
  return TRUE;
}

// The letter after the caption's single "&", or 0.
wchar_t AccessKeyOf(HWND control) {
  wchar_t text[256] = {};
  GetWindowTextW(control, text, int(std::size(text)));
  for (const wchar_t* at = text; *at != L'\0'; ++at) {
    if (*at != L'&') continue;
    if (at[1] != L'&') return wchar_t(std::towlower(at[1]));
    ++at;  // "&&" is an ampersand
  }
  return 0;
}

}  // namespace

bool HandleAccessKey(HWND window, const MSG& message) {
  if (message.message != WM_SYSCHAR || (message.hwnd != window && !IsChild(window, message.hwnd))) return false;
  const wchar_t key = wchar_t(std::towlower(wchar_t(message.wParam)));
  // Every descendant, parents before their children, in z-order: the tab order.
  std::vector<HWND> controls;
  EnumChildWindows(window, &AddControl, reinterpret_cast<LPARAM>(&controls));
  size_t start = 0;
  for (size_t index = 0; index < controls.size(); ++index) {
    if (controls[index] == GetFocus()) start = index + 1;
  }
  for (size_t step = 0; step < controls.size(); ++step) {
    HWND control = controls[(start + step) % controls.size()];
    if (!IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
    const LRESULT code = SendMessageW(control, WM_GETDLGCODE, 0, 0);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // A label that draws "&" as it is has no access key.
    if ((code & DLGC_STATIC) && (style & SS_NOPREFIX)) continue;
    if ((code & (DLGC_STATIC | DLGC_BUTTON)) == 0 || AccessKeyOf(control) != key) continue;
    const bool groupBox = (style & BS_TYPEMASK) == BS_GROUPBOX;
    if ((code & DLGC_STATIC) || groupBox) {
      if (HWND next = GetNextDlgTabItem(window, control, FALSE)) SetFocus(next);
    } else {
      SendMessageW(control, BM_CLICK, 0, 0);
    }
    return true;
  }
  // The menu's keys.
  DispatchMessageW(&message);
  return true;
}

}  // namespace win32common

/*
 * Opens addresses with the shell and drives one link label. SetAddress sets the label's text and
 * shows or hides it. HandleMessage answers the three parent messages that concern the label and
 * returns nothing for the rest, so the parent handles those itself. Attach must name the label
 * before any of its messages are recognised.
 */
#include "win32common/link_label.h"

#include <shellapi.h>

#include "base/wide_text.h"

namespace win32common {

void OpenLink(HWND owner, const std::string& address) {
  ShellExecuteW(owner, nullptr, base::Wide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void LinkLabel::SetAddress(const std::string& address) {
  address_ = address;
  // An empty address keeps the old text but hides the label.
  if (!address_.empty()) SetWindowTextW(label_, base::Wide(address_).c_str());
  ShowWindow(label_, address_.empty() ? SW_HIDE : SW_SHOW);
}

std::optional<LRESULT> LinkLabel::HandleMessage(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) const {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) != label_) break;
      SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      // The returned brush paints the label's background in the button-face colour; it is a system
      // brush and is not freed.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) != label_) break;
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
      return TRUE;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) != label_ || HIWORD(wParam) != STN_CLICKED) break;
      // A click is consumed even with no address, so the parent never sees it.
      if (!address_.empty()) OpenLink(parent, address_);
      return 0;
  }
  return std::nullopt;
}

}  // namespace win32common

#pragma once
// A link label: a static control of a control table (kLinkLabelStyle, FontRole::Link) that
// shows a web address in blue under the hand cursor and opens it with the shell's default
// action when clicked. The window that holds it hands it its messages first.
#include <windows.h>

#include <optional>
#include <string>

namespace win32common {

// The label's style in its control table: it tells its parent of clicks (SS_NOTIFY).
inline constexpr DWORD kLinkLabelStyle = SS_LEFT | SS_NOPREFIX | SS_NOTIFY;

// Opens `address` with the shell's default action, owned by `owner`; a failure is not reported.
void OpenLink(HWND owner, const std::string& address);

class LinkLabel {
 public:
  void Attach(HWND label) { label_ = label; }

  // The address shown and opened; an empty one hides the label. The label's size follows its
  // text when its window lays out again.
  void SetAddress(const std::string& address);

  // The label's part of its parent's messages (its colour, its cursor, a click); nothing for
  // every other message.
  std::optional<LRESULT> HandleMessage(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  HWND label_ = nullptr;
  std::string address_;
};

}  // namespace win32common

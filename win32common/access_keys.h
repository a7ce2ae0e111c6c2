#pragma once
// Access keys (Alt + a caption's underlined letter) among the controls a person can see. The
// system's dialog keys also match the controls of hidden tab sheets, whose children keep
// WS_VISIBLE, and leave a label's key to WM_NEXTDLGCTL, which only dialog boxes answer; a window
// with tab sheets of its own takes the keys here first.
#include <windows.h>

namespace win32common {

// For WM_SYSCHAR in `window`: the next control after the focus, in tab order and showing, whose
// caption has the key. A label moves the focus to the control after it; a button (check box,
// radio button) is clicked. Without such a control the message goes on to the window (its
// menu). True when the message was handled so.
bool HandleAccessKey(HWND window, const MSG& message);

}  // namespace win32common

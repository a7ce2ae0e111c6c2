#pragma once
// A control's text as UTF-8, as the pages read what was typed, and the height a static's text
// takes wrapped at its width.
#include <windows.h>

#include <string>

#include "base/wide_text.h"
#include "win32common/dpi_scale.h"

namespace studio {

inline std::string ControlText(HWND control) {
  std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(control, text.data(), int(text.size()))));
  return base::Utf8(text);
}

// The height at 96 DPI of `control`'s text drawn as a static draws it (its font, wrapped
// between words, and inside a word too long for a line with SS_EDITCONTROL) at `designWidth`;
// 0 without a text.
inline int TextDesignHeight(HWND control, const win32common::DpiScale& scale, int designWidth) {
  const std::wstring text = base::Wide(ControlText(control));
  if (text.empty()) return 0;
  HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT bounds = {0, 0, scale(designWidth), 0};
  const bool breaksWords = (GetWindowLongW(control, GWL_STYLE) & SS_EDITCONTROL) != 0;
  DrawTextW(dc, text.c_str(), -1, &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | (breaksWords ? DT_EDITCONTROL : 0));
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  const int pixels = scale(96);
  return (int(bounds.bottom) * 96 + pixels - 1) / pixels;
}

}  // namespace studio

#pragma once
// A control's text as UTF-8, as the pages read what was typed.
#include <windows.h>

#include <string>

#include "base/wide_text.h"

namespace studio {

inline std::string ControlText(HWND control) {
  std::wstring text(size_t(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(control, text.data(), int(text.size()))));
  return base::Utf8(text);
}

}  // namespace studio

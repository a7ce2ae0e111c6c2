#pragma once
// The one conversion between the programs' texts and the system's wide calls (Windows only).
// Texts inside are UTF-8; texts a package or installer stored are read by the rule of
// base/stored_text.h, so a text made by an older builder in the ANSI code page still shows
// as it did. Paths and texts the system gives are always UTF-8 by the time they are inside.
#include <string>
#include <string_view>

namespace base {

// The text for a wide call: UTF-8 when it is valid multi-byte UTF-8, otherwise the system's
// ANSI code page.
std::wstring Wide(std::string_view text);

// A text from a wide call, as UTF-8.
std::string Utf8(std::wstring_view text);

}  // namespace base

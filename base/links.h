#pragma once
// Links that come from a show package or an installer go to the shell, which would run a
// program or open a file as readily as a web page. Only web and mail addresses are opened;
// any other text counts as no link.
#include <string>
#include <string_view>

namespace base {

// True for text starting with "http://", "https://" or "mailto:" (any case) and holding no
// control characters.
bool IsOpenableLink(std::string_view text);

// The link itself when it may be opened, else the empty string.
inline std::string OpenableLinkOrEmpty(const std::string& text) {
  return IsOpenableLink(text) ? text : std::string();
}

}  // namespace base

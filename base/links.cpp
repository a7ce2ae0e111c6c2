/*
 * Decides whether text may be handed to the shell as a web or mail link.
 */
#include "base/links.h"

#include <array>
#include <cctype>

namespace base {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so each scheme in kSchemes must be written in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableLink(std::string_view text) {
  constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  for (std::string_view scheme : kSchemes) {
    // A scheme on its own, such as "mailto:", is not a link, because something must follow it.
    if (StartsWithNoCase(text, scheme) && text.size() > scheme.size()) return true;
  }
  return false;
}

}  // namespace base

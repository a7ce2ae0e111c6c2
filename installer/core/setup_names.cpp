/*
 * Decides which file names an installer may write. One test checks single characters for forbidden
 * ones. A whole-name test combines length, the ".scr" suffix, the character test and device names.
 * Case-insensitive matches compare byte by byte through std::tolower.
 */
#include "installer/core/setup_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace installer {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast to unsigned char keeps bytes of 128 and above out of std::tolower's
           // undefined negative range.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Windows opens the device, not a file, for these names whatever extension follows them.
bool IsDeviceName(std::string_view name) {
  // Only the text before the first dot counts, with trailing spaces removed, so "con .txt.scr"
  // matches CON.
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kPlain) {
    if (EqualsIgnoreCase(stem, device)) return true;
  }
  // Only the digits 1 to 9 follow COM or LPT, so "COM0" is not a device.
  return stem.size() == 4 && (StartsWithIgnoreCase(stem, "COM") || StartsWithIgnoreCase(stem, "LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsForbiddenInFileName(char c) {
  // Bytes below 32 are control characters. Bytes of 128 and above pass, which lets UTF-8 through.
  return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

bool IsSafeSetupFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".scr";
  // At least one byte must come before ".scr", so ".scr" alone is refused.
  if (name.size() <= kExtension.size() || name.size() > 255) return false;
  if (!EqualsIgnoreCase(name.substr(name.size() - kExtension.size()), kExtension)) return false;
  // Refusing '\\', '/' and ':' keeps out folders, drives and streams. "." and ".." already fail
  // the suffix test.
  if (std::any_of(name.begin(), name.end(), IsForbiddenInFileName)) {
    return false;
  }
  return !IsDeviceName(name);
}

}  // namespace installer

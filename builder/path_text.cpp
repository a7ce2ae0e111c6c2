/*
 * Converts between std::filesystem::path and UTF-8 std::string by copying the bytes of char8_t
 * strings unchanged, and lowers ASCII case for extension checks.
 */
#include "builder/path_text.h"

namespace showpack {

std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path PathOfUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string AsciiLower(std::string text) {
  for (char& c : text) {
    // Only A to Z change; bytes above 127, such as those of UTF-8 sequences, pass through
    // untouched.
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

// path::extension() keeps the dot, so "Photo.JPG" gives ".jpg".
std::string LowerExtension(const std::filesystem::path& path) { return AsciiLower(Utf8OfPath(path.extension())); }

std::string GenericUtf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace showpack

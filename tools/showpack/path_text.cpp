/*
 * Converts between filesystem paths and UTF-8 byte strings by copying char8_t code units to char
 * and back; the generic form uses '/' as the separator.
 */
#include "tools/showpack/path_text.h"

namespace showpack {

std::string Utf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::filesystem::path PathOfUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string GenericUtf8OfPath(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace showpack

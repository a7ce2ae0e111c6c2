#pragma once
// A path from UTF-8 text: command-line arguments and manifest values. On Windows
// std::filesystem::path reads a plain std::string in the narrow code page (libstdc++ takes one
// wide character per byte), which mangles every non-ASCII name; from std::u8string it decodes
// UTF-8 on every system. path::string() gives UTF-8 back on both.
#include <filesystem>
#include <string>
#include <string_view>

namespace showpack {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace showpack

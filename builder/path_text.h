#pragma once
// Paths are UTF-8 strings inside showpack (messages, the manifest, libvips's file names). These
// two convert at the edge; on Windows std::filesystem::path holds UTF-16, so path::string()
// and path(std::string) would go through the ANSI code page instead.
#include <filesystem>
#include <string>
#include <string_view>

namespace showpack {

std::string Utf8OfPath(const std::filesystem::path& path);
std::filesystem::path PathOfUtf8(std::string_view text);
// ASCII letters in lower case: for extensions and names compared without regard to case.
std::string AsciiLower(std::string text);
// The extension with its dot, in lower case (".jpg"); empty when there is none.
std::string LowerExtension(const std::filesystem::path& path);

// With '/' between the parts on every system, as a manifest writes paths.
std::string GenericUtf8OfPath(const std::filesystem::path& path);

}  // namespace showpack

/*
 * Rewrites long absolute Windows paths into the "\\?\" form and back again, working on the text
 * alone. Windows takes that form literally, so ExtendedLengthPath first normalizes the parts after
 * the root with NormalParts and then adds the prefix. PlainPath only strips the prefix.
 */
#include "base/long_paths.h"

#include <vector>

namespace base {

namespace {

constexpr std::string_view kExtended = "\\\\?\\";
constexpr std::string_view kExtendedUnc = "\\\\?\\UNC\\";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveAbsolute(std::string_view path) {
  const bool letter = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // "C:foo" is relative to the drive's current folder, so a separator must follow the colon.
  return letter && path[1] == ':' && IsSeparator(path[2]);
}

// "\\server\share..." (not "\\?\" nor "\\.\", which name devices and extended paths).
bool IsUnc(std::string_view path) {
  return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]) &&
         !(path.size() >= 4 && (path[2] == '?' || path[2] == '.') && IsSeparator(path[3]));
}

// The parts after the root joined by '\', with "." dropped and ".." taking away the part before
// it (never the root: Windows stops there too).
std::string NormalParts(std::string_view rest) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Using <= runs one extra round after a trailing separator, and empty parts from doubled
  // separators are dropped, so "a//b/./c/.." gives "a\b".
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string joined;
  for (const std::string_view part : parts) {
    if (!joined.empty()) joined += '\\';
    joined += part;
  }
  return joined;
}

}  // namespace

std::string ExtendedLengthPath(std::string_view path) {
  if (path.size() < kLongPathFrom) return std::string(path);
  if (IsDriveAbsolute(path)) {
    // The drive letter and colon are kept, followed by the normalized rest, so a long "C:/x/../y"
    // becomes "\\?\C:\y".
    return std::string(kExtended) + std::string(path.substr(0, 2)) + '\\' + NormalParts(path.substr(3));
  }
  if (IsUnc(path)) return std::string(kExtendedUnc) + NormalParts(path.substr(2));
  return std::string(path);
}

std::string PlainPath(std::string_view path) {
  // The UNC prefix is tested first because it also starts with the plain one, so "\\?\UNC\srv\s"
  // becomes "\\srv\s".
  if (path.starts_with(kExtendedUnc)) return "\\\\" + std::string(path.substr(kExtendedUnc.size()));
  if (path.starts_with(kExtended)) return std::string(path.substr(kExtended.size()));
  return std::string(path);
}

}  // namespace base

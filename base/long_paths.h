#pragma once
// Windows paths longer than MAX_PATH. The "\\?\" form reaches any length (32,767 characters)
// whatever the program's manifest and the system's settings say, but Windows then takes it
// literally: no '/' for '\', no "." or ".." resolved. These work on the text alone, so any
// system can run them.
#include <string>
#include <string_view>

namespace base {

// Paths at least this long get the "\\?\" form: CreateDirectory refuses a plain path from
// MAX_PATH - 12 characters on (room for an 8.3 file name).
inline constexpr size_t kLongPathFrom = 248;

// `path` in the "\\?\" form ("\\?\C:\..." or "\\?\UNC\server\share\...") when it is an absolute
// drive or UNC path of kLongPathFrom characters or more, its separators made '\' and its "."
// and ".." parts resolved first; any other path comes back as it is.
std::string ExtendedLengthPath(std::string_view path);

// `path` without a "\\?\" prefix, as a person reads and types it ("C:\...", "\\server\...").
std::string PlainPath(std::string_view path);

}  // namespace base

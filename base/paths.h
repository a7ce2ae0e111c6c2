#pragma once
// Joining a folder and a file name with the platform's separator; the folder comes without a
// trailing separator (as GetWindowsDirectory returns it).
#include <string>

namespace base {

// '\\' on Windows, '/' elsewhere: paths_win32.cpp or paths_posix.cpp, chosen by the build.
extern const char kPathSeparator;

inline std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder + kPathSeparator + name;
}

}  // namespace base

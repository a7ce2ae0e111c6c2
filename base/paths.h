#pragma once
// Joining a folder and a file name with the platform's separator; the folder comes without a
// trailing separator (as GetWindowsDirectory returns it).
#include <string>

namespace base {

inline std::string JoinPath(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  constexpr char kSeparator = '\\';
#else
  constexpr char kSeparator = '/';
#endif
  return folder + kSeparator + name;
}

}  // namespace base

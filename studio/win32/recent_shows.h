#pragma once
// The shows opened last, newest first, kept in the registry under
// HKCU\Software\Glimmer\Studio\Recent as values "1".."9" (UTF-16 paths).
#include <string>
#include <vector>

namespace studio {

inline constexpr size_t kMaxRecentShows = 9;

std::vector<std::string> LoadRecentShows();
// Puts `path` first (once, compared without regard to case) and stores the list.
std::vector<std::string> RememberRecentShow(const std::string& path);

}  // namespace studio

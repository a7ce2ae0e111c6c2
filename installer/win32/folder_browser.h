#pragma once
// The system's folder browser (SHBrowseForFolder), opened at a starting folder.
#include <windows.h>

#include <optional>
#include <string>

namespace setup {

// The folder the user confirmed, or nothing when the browser was cancelled.
std::optional<std::string> BrowseForFolder(HWND owner, const char* title, const std::string& start);

}  // namespace setup

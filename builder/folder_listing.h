#pragma once
// Listing and removing folders. On Windows std::filesystem lists through the C runtime's
// opendir, which stops at MAX_PATH whatever the path's form; folder_listing_win32.cpp lists
// with FindFirstFileExW in the "\\?\" form instead. folder_listing_posix.cpp elsewhere.
#include <filesystem>
#include <system_error>
#include <vector>

namespace showpack {

struct FolderItem {
  enum class Kind { File, Folder, Other };  // Other: a link to a folder, a device, ...
  std::filesystem::path Path;                // the folder as given, then the item's name
  Kind Type = Kind::Other;
};

// The items of `folder` in the order the system gives them, "." and ".." left out. On failure
// `error` tells why and the items read so far come back.
std::vector<FolderItem> ListFolder(const std::filesystem::path& folder, std::error_code& error);

// Removes `folder` with everything in it; a folder that does not exist is no failure.
void RemoveFolderTree(const std::filesystem::path& folder, std::error_code& error);

}  // namespace showpack

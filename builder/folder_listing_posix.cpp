/*
 * Lists a folder and removes a tree with std::filesystem. A link to a folder counts as Other, so
 * recursing into Folder items never follows a link; if a type query fails, the item stays Other.
 * remove_all removes links without following them and treats a missing path as nothing to do.
 */
#include "builder/folder_listing.h"

namespace showpack {

namespace fs = std::filesystem;

std::vector<FolderItem> ListFolder(const fs::path& folder, std::error_code& error) {
  std::vector<FolderItem> items;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code typeError;
    FolderItem::Kind kind = FolderItem::Kind::Other;
    if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
      kind = FolderItem::Kind::Folder;
    } else if (entry.is_regular_file(typeError)) {
      kind = FolderItem::Kind::File;
    }
    items.push_back({entry.path(), kind});
  }
  return items;
}

void RemoveFolderTree(const fs::path& folder, std::error_code& error) { fs::remove_all(folder, error); }

}  // namespace showpack

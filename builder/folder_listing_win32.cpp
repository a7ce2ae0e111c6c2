/*
 * Lists and removes folders through wide Win32 calls on each path's extended-length form.
 * ListFolder reads one search handle to its end and sorts items by their attributes;
 * RemoveFolderTree recurses only into Folder items, deletes everything else, then removes the
 * emptied folder.
 */
#include <windows.h>

#include "base/long_paths.h"
#include "base/wide_text.h"
#include "builder/folder_listing.h"
#include "builder/path_text.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

std::wstring SystemPath(const fs::path& path) {
  std::error_code error;
  // If the path cannot be made absolute, it is used as given.
  const fs::path whole = fs::absolute(path, error);
  return base::Wide(base::ExtendedLengthPath(Utf8OfPath(error ? path : whole)));
}

std::error_code LastError() { return {int(GetLastError()), std::system_category()}; }

}  // namespace

std::vector<FolderItem> ListFolder(const fs::path& folder, std::error_code& error) {
  error.clear();
  std::vector<FolderItem> items;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileExW((SystemPath(folder) + L"\\*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    // A search that matches nothing gives an empty listing, not an error.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) error = LastError();
    return items;
  }
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const DWORD attributes = found.dwFileAttributes;
    // Anything that is neither a folder nor a device stays File.
    FolderItem::Kind kind = FolderItem::Kind::File;
    // A junction or a link to a folder may lead back up the tree: never followed.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      kind = attributes & FILE_ATTRIBUTE_REPARSE_POINT ? FolderItem::Kind::Other : FolderItem::Kind::Folder;
    } else if (attributes & FILE_ATTRIBUTE_DEVICE) {
      kind = FolderItem::Kind::Other;
    }
    // The item keeps the folder as the caller gave it, not the extended-length form.
    items.push_back({folder / fs::path(name), kind});
  } while (FindNextFileW(search, &found));
  // The loop ends when FindNextFileW fails; only ERROR_NO_MORE_FILES means the listing is
  // complete.
  if (GetLastError() != ERROR_NO_MORE_FILES) error = LastError();
  FindClose(search);
  return items;
}

void RemoveFolderTree(const fs::path& folder, std::error_code& error) {
  error.clear();
  const DWORD attributes = GetFileAttributesW(SystemPath(folder).c_str());
  // A path with no attributes is taken as absent and returns with no error.
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  for (const FolderItem& item : ListFolder(folder, error)) {
    if (item.Type == FolderItem::Kind::Folder) {
      RemoveFolderTree(item.Path, error);
    } else if (!DeleteFileW(SystemPath(item.Path).c_str()) && !RemoveDirectoryW(SystemPath(item.Path).c_str())) {
      error = LastError();
    }
  }
  if (!RemoveDirectoryW(SystemPath(folder).c_str())) error = LastError();
}

}  // namespace showpack

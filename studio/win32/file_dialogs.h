#pragma once
// The system's standard file dialogs (IFileOpenDialog, IFileSaveDialog), in UTF-8 paths. Each
// returns nothing when the user cancels.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace studio {

struct FileType {
  const wchar_t* Name;     // "Pictures"
  const wchar_t* Pattern;  // "*.jpg;*.png"
};

std::vector<std::string> PickFilesToOpen(HWND owner, const wchar_t* title, const std::vector<FileType>& types,
                                         bool several);
std::optional<std::string> PickFolder(HWND owner, const wchar_t* title);
std::optional<std::string> PickFileToSave(HWND owner, const wchar_t* title, const std::vector<FileType>& types,
                                          const std::string& suggestedPath, const wchar_t* defaultExtension);

}  // namespace studio

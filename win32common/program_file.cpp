#include "win32common/program_file.h"

#include <windows.h>

namespace win32common {

std::wstring ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    if (length == 0) return {};
    // A path that filled the buffer may have been cut: try again with room for more.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::filesystem::path ProgramFolder() { return std::filesystem::path(ProgramFile()).parent_path(); }

}  // namespace win32common

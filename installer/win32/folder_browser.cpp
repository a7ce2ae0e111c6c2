#include "installer/win32/folder_browser.h"

#include <shlobj.h>

#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace setup {
namespace {

int SelectStart(HWND browser, UINT message, LPARAM, LPARAM start) {
  if (message == BFFM_INITIALIZED) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, start);
  return 0;
}

}  // namespace

std::optional<std::string> BrowseForFolder(HWND owner, const char* title, const std::string& start) {
  char display[MAX_PATH] = {};
  BROWSEINFOA info = {};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &win32common::GuardedCallback<&SelectStart>::Call;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  win32common::UniqueItemList chosen(SHBrowseForFolderA(&info));
  if (!chosen) return std::nullopt;
  char path[MAX_PATH] = {};
  if (!SHGetPathFromIDListA(chosen.Get(), path)) return std::nullopt;
  return std::string(path);
}

}  // namespace setup

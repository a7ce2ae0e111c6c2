/*
 * Opens the shell's folder browser with the start folder already selected, and turns the confirmed
 * item into a UTF-8 path.
 */
#include "installer/win32/folder_browser.h"

#include <shlobj.h>

#include "base/wide_text.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace setup {
namespace {

int SelectStart(HWND browser, UINT message, LPARAM, LPARAM start) {
  // With wParam TRUE, BFFM_SETSELECTIONW reads lParam as a path string, here the wide start folder
  // passed in through info.lParam.
  if (message == BFFM_INITIALIZED) SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

}  // namespace

std::optional<std::string> BrowseForFolder(HWND owner, const char* title, const std::string& start) {
  const std::wstring wideTitle = base::Wide(title);
  const std::wstring wideStart = base::Wide(start);
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW info = {};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = &win32common::GuardedCallback<&SelectStart>::Call;
  // wideStart must stay alive while the modal browser runs; it lives until BrowseForFolder
  // returns.
  info.lParam = reinterpret_cast<LPARAM>(wideStart.c_str());
  win32common::UniqueItemList chosen(SHBrowseForFolderW(&info));
  if (!chosen) return std::nullopt;
  // Any length a path may have, not MAX_PATH.
  std::wstring path(32768, L'\0');
  // An item without a file-system path, or a failed conversion, is reported as no folder at all.
  if (!SHGetPathFromIDListEx(chosen.Get(), path.data(), DWORD(path.size()), GPFIDL_DEFAULT)) return std::nullopt;
  // Cuts the string at the terminator that SHGetPathFromIDListEx wrote.
  path.resize(wcslen(path.c_str()));
  return base::Utf8(path);
}

}  // namespace setup

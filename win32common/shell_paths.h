#pragma once
// Paths for the shell. ShellExecute, and the current folder a started program gets, take at most
// MAX_PATH characters whatever the program's manifest says; a longer path goes as its short
// (8.3) form, which Windows keeps for most folders.
#include <windows.h>

#include <optional>
#include <string>

namespace win32common {

// `path` as the shell takes it; nothing when it is too long and the volume has no short form
// short enough, so the caller can name the path it could not open.
std::optional<std::wstring> ShellPath(const std::wstring& path);

// ShellExecuteW of `file` in that form, `folder` the started program's current folder (may be
// empty; left out when it is MAX_PATH characters or longer). False when the file's path was too
// long or the shell failed.
bool ShellRun(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
              const std::wstring& folder);

}  // namespace win32common

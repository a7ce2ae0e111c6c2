#include "win32common/shell_paths.h"

#include <shellapi.h>

#include "base/long_paths.h"
#include "base/wide_text.h"

namespace win32common {

std::optional<std::wstring> ShellPath(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const std::wstring extended = base::Wide(base::ExtendedLengthPath(base::Utf8(path)));
  std::wstring shortened(GetShortPathNameW(extended.c_str(), nullptr, 0), L'\0');
  if (shortened.empty()) return std::nullopt;
  shortened.resize(GetShortPathNameW(extended.c_str(), shortened.data(), DWORD(shortened.size())));
  std::wstring plain = base::Wide(base::PlainPath(base::Utf8(shortened)));
  if (plain.empty() || plain.size() >= MAX_PATH) return std::nullopt;
  return plain;
}

bool ShellRun(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
              const std::wstring& folder) {
  const std::optional<std::wstring> shellFile = ShellPath(file);
  if (!shellFile) return false;
  // Wine's ShellExecute fails (path not found) when the working folder is in the short form,
  // and the programs started here never use theirs: a folder too long to pass as it is stays out.
  const wchar_t* shellFolder = folder.empty() || folder.size() >= MAX_PATH ? nullptr : folder.c_str();
  const auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(owner, verb, shellFile->c_str(), parameters, shellFolder, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace win32common

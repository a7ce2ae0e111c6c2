/*
 * Helpers around the running player's own file: its full path, the show title from the package it
 * carries, and conversion of the package's ANSI text to wide strings.
 */
#include "player/win32/own_show.h"

#include <windows.h>

#include <vector>

#include "player/package/byte_source.h"
#include "player/package/package_reader.h"

namespace saver {

std::filesystem::path OwnFilePath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut short, so the buffer doubles and
    // the call repeats. A length of 0 is failure and gives an empty path.
    if (length < buffer.size()) return std::filesystem::path(std::wstring(buffer.data(), length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string ReadShowTitle(const std::filesystem::path& playerFile) {
  package::FileByteSource source(playerFile);
  package::ShowHeader header = package::ReadShowHeader(source);
  return package::ReadShowStrings(source, header).ShowTitle;
}

std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) return {};
  // The first call only measures. If measuring fails, length is 0 and the result is empty.
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace saver

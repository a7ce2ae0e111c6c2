/*
 * Keeps the list of recently opened shows as numbered string values under one registry key of the
 * current user. LoadRecentShows walks slots 1 to kMaxRecentShows and skips any slot that is
 * missing, not a string, or empty, so gaps close up in the list it returns. RememberRecentShow
 * loads that list and moves the given path to its front. It then trims the list to the maximum and
 * rewrites every slot, deleting the slots past the list's end.
 */
#include "studio/win32/recent_shows.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "base/wide_text.h"
#include "win32common/handles.h"

namespace studio {

namespace {

constexpr wchar_t kRecentKey[] = L"Software\\Glimmer\\Studio\\Recent";

// Both paths are widened to UTF-16 first, so towlower sees whole characters rather than UTF-8
// bytes; paths of different lengths never match.
bool SamePath(const std::string& a, const std::string& b) {
  const std::wstring wa = base::Wide(a), wb = base::Wide(b);
  return std::equal(wa.begin(), wa.end(), wb.begin(), wb.end(),
                    [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

}  // namespace

std::vector<std::string> LoadRecentShows() {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRecentKey, 0, KEY_READ, &raw) != ERROR_SUCCESS) return {};
  const win32common::UniqueRegistryKey key(raw);
  std::vector<std::string> shows;
  for (size_t slot = 1; slot <= kMaxRecentShows; ++slot) {
    const std::wstring name = std::to_wstring(slot);
    // As long as the value is: a path may have up to 32,767 characters.
    DWORD bytes = 0;
    DWORD type = 0;
    // This first call only asks for the value's size in bytes; a missing or non-string slot is
    // skipped, and later slots are still read.
    if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ) {
      continue;
    }
    // One extra zero character is added because a stored value need not end in a terminator; the
    // resize below cuts at the first zero, so 10 bytes give a 6-character buffer and at most 5
    // characters are kept.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
        ERROR_SUCCESS) {
      continue;
    }
    value.resize(wcsnlen(value.c_str(), value.size()));
    if (!value.empty()) shows.push_back(base::Utf8(value));
  }
  return shows;
}

std::vector<std::string> RememberRecentShow(const std::string& path) {
  std::vector<std::string> shows = LoadRecentShows();
  // Every case-insensitive match is dropped before the insert, so the path appears once, in the
  // spelling just given.
  std::erase_if(shows, [&](const std::string& other) { return SamePath(other, path); });
  shows.insert(shows.begin(), path);
  if (shows.size() > kMaxRecentShows) shows.resize(kMaxRecentShows);
  HKEY raw = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRecentKey, 0, nullptr, 0, KEY_WRITE, nullptr, &raw, nullptr) !=
      ERROR_SUCCESS) {
    return shows;  // the list still shows this session's shows
  }
  const win32common::UniqueRegistryKey key(raw);
  // Every slot is written, and slots past the list's end are deleted so a shorter list leaves no
  // old entries; write errors are not checked.
  for (size_t slot = 0; slot < kMaxRecentShows; ++slot) {
    const std::wstring name = std::to_wstring(slot + 1);
    if (slot >= shows.size()) {
      RegDeleteValueW(key.Get(), name.c_str());
      continue;
    }
    const std::wstring value = base::Wide(shows[slot]);
    RegSetValueExW(key.Get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   DWORD((value.size() + 1) * sizeof(wchar_t)));
  }
  return shows;
}

}  // namespace studio

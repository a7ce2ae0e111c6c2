/*
 * Implements the settings store on the registry under HKEY_CURRENT_USER. OpenKey holds one key at
 * a time; every read and write goes to that key and throws SettingsStoreError when none is open. A
 * missing value reads as an empty optional, and a value of the wrong type throws SettingTypeError.
 * Names and strings pass to the registry through base::Wide and come back through base::Utf8.
 */
#include "player/win32/registry_settings_store.h"

#include <algorithm>
#include <vector>

#include "base/wide_text.h"

namespace win32 {
namespace {

// Key paths may start with a separator ("\Software\..."); the registry wants them without.
std::string RelativeKeyPath(const std::string& path) {
  // For example, "\\Software\\Show" becomes "Software\\Show"; every leading separator is stripped.
  size_t start = 0;
  while (start < path.size() && path[start] == '\\') ++start;
  return path.substr(start);
}

}  // namespace

bool RegistrySettingsStore::OpenKey(const std::string& keyPath, bool create) {
  // Closing first means a failed open leaves no key open, so later reads throw instead of reading
  // the previous key.
  CloseKey();
  const std::string relative = RelativeKeyPath(keyPath);
  const std::wstring wideRelative = base::Wide(relative);
  HKEY opened = nullptr;
  if (create) {
    // Creating opens the key for reading and writing; opening an existing key asks only for
    // reading.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wideRelative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                        nullptr, &opened, nullptr) != ERROR_SUCCESS) {
      throw package::SettingsStoreError("Failed to create key " + relative);
    }
  } else if (RegOpenKeyExW(HKEY_CURRENT_USER, wideRelative.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    // Only when not creating is a missing or unopenable key reported as false rather than thrown.
    return false;
  }
  key_.Reset(opened);
  return true;
}

void RegistrySettingsStore::CloseKey() { key_.Reset(); }

std::optional<int32_t> RegistrySettingsStore::ReadInteger(const std::string& name) {
  if (!key_) throw package::SettingsStoreError("No settings key is open");
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LONG result = RegQueryValueExW(key_.Get(), base::Wide(name).c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
  if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
  // ERROR_MORE_DATA means the stored value is longer than four bytes, and size then no longer
  // equals four. That case, like any type other than REG_DWORD, is a type error.
  if ((result != ERROR_SUCCESS && result != ERROR_MORE_DATA) || type != REG_DWORD || size != sizeof(value)) {
    throw package::SettingTypeError("Invalid data type for '" + name + "'");
  }
  // The bits are taken as signed, so 0xFFFFFFFF reads as -1, matching the DWORD cast in
  // WriteInteger.
  return int32_t(value);
}

std::optional<std::string> RegistrySettingsStore::ReadString(const std::string& name) {
  if (!key_) throw package::SettingsStoreError("No settings key is open");
  DWORD type = 0;
  DWORD size = 0;
  const std::wstring wideName = base::Wide(name);
  // This first call only asks for the type and the size in bytes.
  LONG result = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, nullptr, &size);
  if (result == ERROR_FILE_NOT_FOUND) return std::nullopt;
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
    throw package::SettingTypeError("Invalid data type for '" + name + "'");
  }
  // One extra zeroed character ensures the text ends even when the stored data lacks a terminator.
  // For example, 10 bytes give a buffer of 6 characters.
  std::vector<wchar_t> buffer(size_t(size) / sizeof(wchar_t) + 1, L'\0');
  DWORD read = size;
  result = RegQueryValueExW(key_.Get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &read);
  if (result != ERROR_SUCCESS) throw package::SettingTypeError("Invalid data type for '" + name + "'");
  // The stored text ends at its terminator; the effect selection never holds a 0 byte. Its
  // bytes 1..102 are ASCII, the same in the wide form as in the ANSI one.
  std::wstring text(buffer.data(), std::min<size_t>(read / sizeof(wchar_t), buffer.size()));
  const size_t end = text.find(L'\0');
  // Everything from the first terminator on is dropped.
  if (end != std::wstring::npos) text.resize(end);
  return base::Utf8(text);
}

void RegistrySettingsStore::WriteInteger(const std::string& name, int32_t value) {
  if (!key_) throw package::SettingsStoreError("No settings key is open");
  const DWORD data = DWORD(value);
  if (RegSetValueExW(key_.Get(), base::Wide(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data)) !=
      ERROR_SUCCESS) {
    throw package::SettingsStoreError("Failed to set data for '" + name + "'");
  }
}

void RegistrySettingsStore::WriteString(const std::string& name, const std::string& value) {
  if (!key_) throw package::SettingsStoreError("No settings key is open");
  const std::wstring wide = base::Wide(value);
  // The size counts the terminator: "ab" is stored as 3 characters, 6 bytes.
  if (RegSetValueExW(key_.Get(), base::Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                     DWORD((wide.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
    throw package::SettingsStoreError("Failed to set data for '" + name + "'");
  }
}

}  // namespace win32

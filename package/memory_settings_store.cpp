/*
 * Keeps settings as a map from key path to a map of named values, each an int32_t or a string.
 * OpenKey picks one key by pointer, and every read or write goes through OpenedKey, which throws
 * when no key is open. Reading a name stored as the other type throws SettingTypeError, and each
 * write adds one to WriteCount.
 */
#include "package/memory_settings_store.h"

namespace package {

bool MemorySettingsStore::OpenKey(const std::string& keyPath, bool create) {
  auto it = Keys.find(keyPath);
  if (it == Keys.end()) {
    if (!create) return false;
    // open_ points into Keys; std::map nodes do not move when other keys are added, so the pointer
    // stays usable across later OpenKey calls.
    it = Keys.emplace(keyPath, Key{}).first;
  }
  open_ = &it->second;
  return true;
}

MemorySettingsStore::Key& MemorySettingsStore::OpenedKey() {
  if (!open_) throw SettingsStoreError("No settings key is open");
  return *open_;
}

std::optional<int32_t> MemorySettingsStore::ReadInteger(const std::string& name) {
  Key& key = OpenedKey();
  auto it = key.find(name);
  if (it == key.end()) return std::nullopt;
  if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
  throw SettingTypeError("Invalid data type for '" + name + "'");
}

std::optional<std::string> MemorySettingsStore::ReadString(const std::string& name) {
  Key& key = OpenedKey();
  auto it = key.find(name);
  if (it == key.end()) return std::nullopt;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  throw SettingTypeError("Invalid data type for '" + name + "'");
}

void MemorySettingsStore::WriteInteger(const std::string& name, int32_t value) {
  OpenedKey()[name] = value;
  ++WriteCount;
}

void MemorySettingsStore::WriteString(const std::string& name, const std::string& value) {
  OpenedKey()[name] = value;
  ++WriteCount;
}

}  // namespace package

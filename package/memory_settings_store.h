#pragma once
// A SettingsStore held in memory, with the registry's typing rules: reading a value as the
// wrong type fails. Used by tests and by hosts that have no registry.
#include <map>
#include <variant>

#include "package/settings_store.h"

namespace package {

class MemorySettingsStore : public SettingsStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  using Key = std::map<std::string, Value>;

  std::map<std::string, Key> Keys;
  int32_t WriteCount = 0;

  bool OpenKey(const std::string& keyPath, bool create) override;
  void CloseKey() override { open_ = nullptr; }
  std::optional<int32_t> ReadInteger(const std::string& name) override;
  std::optional<std::string> ReadString(const std::string& name) override;
  void WriteInteger(const std::string& name, int32_t value) override;
  void WriteString(const std::string& name, const std::string& value) override;

 private:
  Key& OpenedKey();
  Key* open_ = nullptr;
};

}  // namespace package

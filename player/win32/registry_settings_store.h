#pragma once
// The settings store over the registry: keys below HKEY_CURRENT_USER, the ANSI functions,
// REG_DWORD for integers and REG_SZ for strings (the effect selection's bytes are characters).
#include <windows.h>

#include "package/settings_store.h"
#include "win32common/handles.h"

namespace win32 {

class RegistrySettingsStore : public package::SettingsStore {
 public:

  bool OpenKey(const std::string& keyPath, bool create) override;
  void CloseKey() override;
  std::optional<int32_t> ReadInteger(const std::string& name) override;
  std::optional<std::string> ReadString(const std::string& name) override;
  void WriteInteger(const std::string& name, int32_t value) override;
  void WriteString(const std::string& name, const std::string& value) override;

 private:
  win32common::UniqueRegistryKey key_;
};

}  // namespace win32

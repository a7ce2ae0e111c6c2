#pragma once
// The per-user store of viewer settings: one key per show, integer and string values.
// The Windows host implements it over the registry (HKEY_CURRENT_USER, ANSI functions); tests
// use MemorySettingsStore.
#include <cstdint>
#include <optional>
#include <string>

#include "base/error.h"

namespace package {

// A stored value exists but has another type than the one asked for.
class SettingTypeError : public base::Error {
 public:
  using base::Error::Error;
};

// Failure to open, create or write a key.
class SettingsStoreError : public base::Error {
 public:
  using base::Error::Error;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens the key (a path below the store's root, such as "\Software\Glimmerbox\My Show").
  // Returns false when it does not exist and create is false; throws SettingsStoreError when it
  // cannot be created.
  virtual bool OpenKey(const std::string& keyPath, bool create) = 0;
  virtual void CloseKey() = 0;
  // Absent value: nothing. A value of another type: SettingTypeError.
  virtual std::optional<int32_t> ReadInteger(const std::string& name) = 0;
  virtual std::optional<std::string> ReadString(const std::string& name) = 0;
  virtual void WriteInteger(const std::string& name, int32_t value) = 0;
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

}  // namespace package

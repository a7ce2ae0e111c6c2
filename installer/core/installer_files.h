#pragma once
// The few file operations the installer needs, behind one interface so tests can make any of
// them fail. Paths are the system's narrow (ANSI) strings.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/byte_source.h"

namespace installer {

class OutputFile {
 public:
  virtual ~OutputFile() = default;  // closes without reporting, when Close was not called
  virtual void Write(std::span<const uint8_t> bytes) = 0;  // throws base::IoError
  virtual void Close() = 0;                                // throws base::IoError
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<base::ByteSource> OpenRead(const std::string& path) = 0;  // throws base::IoError
  // Creates the file, replacing an existing one; throws base::IoError.
  virtual std::unique_ptr<OutputFile> Create(const std::string& path) = 0;
  virtual void Remove(const std::string& path) noexcept = 0;  // a failure is ignored
};

// The real files, through the C++ standard library.
FileSystem& DiskFileSystem();

}  // namespace installer

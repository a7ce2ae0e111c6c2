#pragma once
// The one way the programs read and write files: an interface, so tests can make any operation
// fail, and DiskFileSystem, the real files. Paths are the system's narrow (ANSI) strings.
// Failures throw IoError with the path in the message.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "base/byte_source.h"

namespace base {

class OutputFile {
 public:
  virtual ~OutputFile() = default;  // closes without reporting, when Close was not called
  virtual void Write(std::span<const uint8_t> bytes) = 0;
  virtual void Close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Reads by position; others may read the file meanwhile but not change it.
  virtual std::unique_ptr<ByteSource> OpenRead(const std::string& path) = 0;
  // Creates the file, replacing an existing one.
  virtual std::unique_ptr<OutputFile> Create(const std::string& path) = 0;
  // Writes at the end of the file, creating it when missing.
  virtual std::unique_ptr<OutputFile> OpenAppend(const std::string& path) = 0;
  // Deletes a file; a missing file is no error. False when it exists and stays.
  virtual bool Remove(const std::string& path) noexcept = 0;
};

FileSystem& DiskFileSystem();

// Appends text and CR LF, creating the file when missing. Returns false on any failure.
bool AppendLine(FileSystem& files, const std::string& path, const std::string& text);

// A temporary copy that goes with the scope that made it, on every way out of it.
class TemporaryFile {
 public:
  TemporaryFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  ~TemporaryFile() { files_.Remove(path_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  FileSystem& files_;
  std::string path_;
};

}  // namespace base

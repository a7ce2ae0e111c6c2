#pragma once
// Writing files for the package code (reading goes through FileByteSource): a write handle
// that replaces the file, the trace log's line appender and temporary copies. Every failure of
// OutputFile throws base::IoError with the path in the message.
#include <cstdio>
#include <string>
#include <utility>

namespace package {

class OutputFile {
 public:
  // Creates the file, replacing an existing one.
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(const void* buffer, size_t n);
  void Close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

// Appends text and CR LF to a file, creating it when missing. Returns false on any failure.
bool AppendLine(const std::string& path, const std::string& text);

// Deletes a file; a missing file is no error. Returns false when it exists and stays.
bool DeleteFileIfPresent(const std::string& path);

// A temporary copy that goes with the scope that made it, on every way out of it.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  ~TemporaryFile() { DeleteFileIfPresent(path_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace package

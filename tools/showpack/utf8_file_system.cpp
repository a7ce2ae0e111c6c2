/*
 * Implements base::FileSystem with std::fstream, turning every UTF-8 path into a
 * std::filesystem::path through PathFromUtf8. InputFile serves reads at any offset from one
 * stream, OutputFile writes either truncating or appending, and Utf8Files creates them. Failures
 * are raised as base::IoError naming the quoted path. Utf8FileSystem hands out one function-local
 * static instance, the same object on every call.
 */
#include "tools/showpack/utf8_file_system.h"

#include <fstream>

#include "base/error.h"
#include "tools/showpack/utf8_path.h"

namespace showpack {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

class InputFile : public base::ByteSource {
 public:
  // Opening at the end (ios::ate) lets tellg give the file's size with no separate seek.
  explicit InputFile(const std::string& path) : in_(PathFromUtf8(path), std::ios::binary | std::ios::ate) {
    if (!in_) throw base::IoError("Cannot open file " + Quoted(path));
    size_ = in_.tellg();
    if (size_ < 0) throw base::IoError("Cannot read file " + Quoted(path));
  }

  int64_t Size() const override { return size_; }

  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override {
    base::CheckReadRange(offset, dest.size(), size_);
    // The range check runs first, so even an empty read is checked against the size.
    if (dest.empty()) return;
    // A stream failure left by an earlier read would make seekg fail; clearing the flags first
    // lets each ReadAt start fresh.
    in_.clear();
    if (!in_.seekg(offset) || !in_.read(reinterpret_cast<char*>(dest.data()), std::streamsize(dest.size()))) {
      throw base::IoError("Read beyond end of file");
    }
  }

 private:
  mutable std::ifstream in_;  // reading moves its position, not the file's contents
  int64_t size_ = 0;
};

class OutputFile : public base::OutputFile {
 public:
  OutputFile(const std::string& path, std::ios::openmode mode) : out_(PathFromUtf8(path), mode), path_(path) {
    if (!out_) throw base::IoError("Cannot create file " + Quoted(path));
  }

  void Write(std::span<const uint8_t> bytes) override {
    if (bytes.empty()) return;
    // After Close the stream is no longer open, so a write after Close raises instead of being
    // dropped.
    if (!out_.is_open() || !out_.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
      throw base::IoError("Disk full writing " + Quoted(path_));
    }
  }

  void Close() override {
    // A second Close does nothing.
    if (!out_.is_open()) return;
    out_.close();
    if (!out_) throw base::IoError("Cannot close " + Quoted(path_));
  }

 private:
  std::ofstream out_;
  std::string path_;
};

class Utf8Files : public base::FileSystem {
 public:
  std::unique_ptr<base::ByteSource> OpenRead(const std::string& path) override {
    return std::make_unique<InputFile>(path);
  }
  std::unique_ptr<base::OutputFile> Create(const std::string& path) override {
    return std::make_unique<OutputFile>(path, std::ios::binary | std::ios::trunc);
  }
  std::unique_ptr<base::OutputFile> OpenAppend(const std::string& path) override {
    return std::make_unique<OutputFile>(path, std::ios::binary | std::ios::app);
  }
  bool Remove(const std::string& path) noexcept override {
    std::error_code error;
    std::filesystem::remove(PathFromUtf8(path), error);
    // The remove error is ignored; the result is true whenever the file no longer exists,
    // including when it never did.
    return !std::filesystem::exists(PathFromUtf8(path), error);
  }
};

}  // namespace

base::FileSystem& Utf8FileSystem() {
  static Utf8Files files;
  return files;
}

}  // namespace showpack

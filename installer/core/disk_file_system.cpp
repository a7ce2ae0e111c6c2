/*
 * Implements the installer's FileSystem over std::fstream. Reading goes through a ByteSource whose
 * size is fixed when the file is opened, writing goes through a stream that truncates an existing
 * file, and removal uses std::remove. DiskFileSystem hands the same static instance to every
 * caller. Each stream failure becomes base::IoError naming the path.
 */
#include <cstdio>
#include <fstream>

#include "base/error.h"
#include "installer/core/installer_files.h"

namespace installer {
namespace {

class DiskInputFile : public base::ByteSource {
 public:
  explicit DiskInputFile(const std::string& path) : path_(path), stream_(path, std::ios::binary) {
    if (!stream_) throw base::IoError("Cannot open file " + path);
    // The size comes from seeking to the end. If that fails, tellg returns -1, which the size_ < 0
    // test catches.
    stream_.seekg(0, std::ios::end);
    size_ = static_cast<int64_t>(stream_.tellg());
    if (!stream_ || size_ < 0) throw base::IoError("Cannot read file " + path);
  }

  int64_t Size() const override { return size_; }

  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override {
    // Written as size_ - offset rather than offset + size so the sum cannot overflow. With a size
    // of 100, a read of 20 bytes at offset 90 has 20 > 10 and throws.
    if (offset < 0 || offset > size_ || static_cast<int64_t>(dest.size()) > size_ - offset) {
      throw base::IoError("Read past the end of " + path_);
    }
    // Each read seeks first, because the previous read left the position somewhere else. If the
    // file shrank after opening, the read fails and throws.
    stream_.seekg(offset);
    stream_.read(reinterpret_cast<char*>(dest.data()), static_cast<std::streamsize>(dest.size()));
    if (!stream_) throw base::IoError("Cannot read file " + path_);
  }

 private:
  std::string path_;
  mutable std::ifstream stream_;  // reading moves its position
  int64_t size_ = 0;
};

class DiskOutputFile : public OutputFile {
 public:
  explicit DiskOutputFile(const std::string& path)
      : path_(path), stream_(path, std::ios::binary | std::ios::trunc) {
    if (!stream_) throw base::IoError("Cannot create file " + path);
  }

  void Write(std::span<const uint8_t> bytes) override {
    stream_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!stream_) throw base::IoError("Cannot write file " + path_);
  }

  void Close() override {
    // Closing flushes buffered data, so a write error may show up only here.
    stream_.close();
    if (!stream_) throw base::IoError("Cannot write file " + path_);
  }

 private:
  std::string path_;
  std::ofstream stream_;
};

class DiskFiles : public FileSystem {
 public:
  std::unique_ptr<base::ByteSource> OpenRead(const std::string& path) override {
    return std::make_unique<DiskInputFile>(path);
  }
  std::unique_ptr<OutputFile> Create(const std::string& path) override {
    return std::make_unique<DiskOutputFile>(path);
  }
  // The result of std::remove is dropped, as the noexcept interface requires.
  void Remove(const std::string& path) noexcept override { std::remove(path.c_str()); }
};

}  // namespace

FileSystem& DiskFileSystem() {
  // A function-local static, built on the first call; C++ makes its initialisation happen once
  // even across threads.
  static DiskFiles files;
  return files;
}

}  // namespace installer

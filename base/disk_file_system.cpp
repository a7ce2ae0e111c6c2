/*
 * Implements FileSystem over real files through the platform calls of file_platform.h.
 * DiskInputFile learns its size once when it opens and seeks before every read. DiskOutputFile is
 * opened with "wb" to replace a file or "ab" to append to it. DiskFileSystem hands out one shared
 * DiskFiles instance.
 */
#include <cstdio>

#include "base/error.h"
#include "base/file_platform.h"
#include "base/file_system.h"

namespace base {
namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

class DiskInputFile : public ByteSource {
 public:
  explicit DiskInputFile(const std::string& path) : file_(OpenSharedRead(path)) {
    if (file_ == nullptr) throw IoError("Cannot open file " + Quoted(path));
    size_ = SeekToEnd(file_);
    // A constructor that throws runs no destructor, so the handle is closed here before throwing.
    if (size_ < 0) {
      std::fclose(file_);
      throw IoError("Cannot read file " + Quoted(path));
    }
  }
  ~DiskInputFile() override { std::fclose(file_); }
  DiskInputFile(const DiskInputFile&) = delete;
  DiskInputFile& operator=(const DiskInputFile&) = delete;

  int64_t Size() const override { return size_; }

  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override {
    CheckReadRange(offset, dest.size(), size_);
    if (dest.empty()) return;
    // Every read seeks first because all reads share the FILE position, and a short read is also
    // reported as reading beyond the end.
    if (!SeekTo(file_, offset) || std::fread(dest.data(), 1, dest.size(), file_) != dest.size()) {
      throw IoError("Read beyond end of file");
    }
  }

 private:
  std::FILE* file_;
  int64_t size_ = 0;
};

class DiskOutputFile : public OutputFile {
 public:
  DiskOutputFile(const std::string& path, const char* mode) : file_(OpenFile(path, mode)), path_(path) {
    if (file_ == nullptr) throw IoError("Cannot create file " + Quoted(path));
  }
  ~DiskOutputFile() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  DiskOutputFile(const DiskOutputFile&) = delete;
  DiskOutputFile& operator=(const DiskOutputFile&) = delete;

  void Write(std::span<const uint8_t> bytes) override {
    if (bytes.empty()) return;
    if (file_ == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      throw IoError("Disk full writing " + Quoted(path_));
    }
  }

  void Close() override {
    if (file_ == nullptr) return;
    // The handle is cleared before fclose, so a failed close is reported only once. After that,
    // neither the destructor nor a later Write touches the closed handle.
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) throw IoError("Cannot close " + Quoted(path_));
  }

 private:
  std::FILE* file_;
  std::string path_;
};

class DiskFiles : public FileSystem {
 public:
  std::unique_ptr<ByteSource> OpenRead(const std::string& path) override {
    return std::make_unique<DiskInputFile>(path);
  }
  std::unique_ptr<OutputFile> Create(const std::string& path) override {
    return std::make_unique<DiskOutputFile>(path, "wb");
  }
  std::unique_ptr<OutputFile> OpenAppend(const std::string& path) override {
    return std::make_unique<DiskOutputFile>(path, "ab");
  }
  bool Remove(const std::string& path) noexcept override {
    // When removal fails, a file that cannot even be opened for reading counts as gone and gives
    // true. A file that still opens exists, so the result is false.
    if (RemoveFile(path)) return true;
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return true;
    std::fclose(file);
    return false;
  }
};

}  // namespace

FileSystem& DiskFileSystem() {
  static DiskFiles files;
  return files;
}

}  // namespace base

#pragma once
// Random access to the bytes of a file, so a reader can fetch the few pieces it needs from
// the end of a large player file without loading it. File-backed for the programs,
// memory-backed for tests and fuzzing.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace base {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int64_t Size() const = 0;
  // Fills dest with the bytes at [offset, offset + dest.size()); throws IoError when
  // the range does not lie inside the source or the read fails.
  virtual void ReadAt(int64_t offset, std::span<uint8_t> dest) const = 0;
};

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override;

 private:
  std::span<const uint8_t> bytes_;
};

// Opens the file for reading; throws IoError when it cannot be opened.
class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(const std::filesystem::path& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  int64_t Size() const override { return size_; }
  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override;

 private:
  std::FILE* file_ = nullptr;
  int64_t size_ = 0;
};

}  // namespace base

#pragma once
// Random access to the bytes of a file, so a reader can fetch the few pieces it needs from
// the end of a large player file without loading it. Files are opened through
// base::FileSystem (file_system.h); the memory-backed source serves tests and fuzzing.
#include <cstdint>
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

// Throws IoError unless [offset, offset + count) lies inside a source of size bytes.
void CheckReadRange(int64_t offset, size_t count, int64_t size);

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }
  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override;

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace base

/*
 * Range checking shared by the byte sources, and reads copied out of a span held in memory.
 */
#include "base/byte_source.h"

#include <cstring>

#include "base/error.h"

namespace base {

void CheckReadRange(int64_t offset, size_t count, int64_t size) {
  // Checking offset against size first keeps size - offset from going negative.
  if (offset < 0 || offset > size || static_cast<int64_t>(count) > size - offset) {
    throw IoError("Read beyond end of file");
  }
}

void MemoryByteSource::ReadAt(int64_t offset, std::span<uint8_t> dest) const {
  CheckReadRange(offset, dest.size(), Size());
  if (!dest.empty()) std::memcpy(dest.data(), bytes_.data() + offset, dest.size());
}

}  // namespace base

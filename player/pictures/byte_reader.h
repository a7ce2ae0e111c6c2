#pragma once
// Bounds-checked little-endian reads from a memory buffer; reading past the end throws
// PictureError with the decoder's name, so no decoder touches memory outside its input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "player/pictures/picture_error.h"

namespace pictures::detail {

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> data, const char* format) : data_(data), format_(format) {}

  size_t Size() const { return data_.size(); }
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= data_.size() && count <= data_.size() - offset;
  }
  uint8_t U8(uint64_t offset) const { return Need(offset, 1)[0]; }
  uint16_t U16(uint64_t offset) const {
    const uint8_t* p = Need(offset, 2);
    return uint16_t(p[0] | (p[1] << 8));
  }
  uint32_t U32(uint64_t offset) const {
    const uint8_t* p = Need(offset, 4);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
  }
  int32_t I32(uint64_t offset) const { return int32_t(U32(offset)); }
  // The bytes [offset, offset + count), which must all be there.
  std::span<const uint8_t> Bytes(uint64_t offset, uint64_t count) const {
    Need(offset, count);
    return data_.subspan(size_t(offset), size_t(count));
  }
  // The bytes from offset to the end (empty when offset is past it).
  std::span<const uint8_t> Tail(uint64_t offset) const {
    return offset >= data_.size() ? std::span<const uint8_t>() : data_.subspan(size_t(offset));
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw PictureError(std::string(format_) + ": " + what);
  }

 private:
  const uint8_t* Need(uint64_t offset, uint64_t count) const {
    if (!Has(offset, count)) Fail("the file is truncated");
    return data_.data() + offset;
  }

  std::span<const uint8_t> data_;
  const char* format_;
};

}  // namespace pictures::detail

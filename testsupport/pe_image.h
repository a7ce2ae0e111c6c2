#pragma once
// Tiny PE images for tests of the signature handling: a DOS header, the PE signature, a file
// header and an optional header (PE32 or PE32+) with sixteen data directories, then whatever
// the program carries; Sign does what a signing tool does to the end of the file.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/little_endian.h"

namespace testsupport {

struct PeImageKind {
  const char* Name;
  uint16_t Magic;
  int64_t DirectoryCount;  // offsets inside the optional header
  int64_t Directories;
};

inline constexpr PeImageKind kPe32{"PE32", 0x10B, 92, 96};
inline constexpr PeImageKind kPe32Plus{"PE32+", 0x20B, 108, 112};

struct PeImage {
  static constexpr int64_t kPeHeader = 0x40;
  static constexpr int64_t kOptionalHeader = kPeHeader + 24;
  static constexpr int64_t kOptionalHeaderSizeField = kPeHeader + 4 + 16;

  PeImageKind Kind;
  std::vector<uint8_t> Bytes;
  int64_t ContentEnd = 0;  // the end of what the program carries, before any signature

  explicit PeImage(const PeImageKind& kind, std::string_view content = {}) : Kind(kind) {
    const int64_t optionalSize = kind.Directories + 16 * 8;
    Bytes.assign(static_cast<size_t>(kOptionalHeader + optionalSize), 0);
    Bytes[0] = 'M';
    Bytes[1] = 'Z';
    Put32(0x3C, kPeHeader);
    Bytes[kPeHeader] = 'P';
    Bytes[kPeHeader + 1] = 'E';
    Put16(kPeHeader + 4, 0x14C);
    Put16(kOptionalHeaderSizeField, static_cast<uint16_t>(optionalSize));
    Put16(kOptionalHeader, kind.Magic);
    Put32(kOptionalHeader + kind.DirectoryCount, 16);
    Append(content);
  }

  int64_t Size() const { return static_cast<int64_t>(Bytes.size()); }
  int64_t SecurityEntry() const { return kOptionalHeader + Kind.Directories + 4 * 8; }
  void Put16(int64_t at, uint16_t v) { base::StoreU16(Bytes.data() + at, v); }
  void Put32(int64_t at, uint32_t v) { base::StoreU32(Bytes.data() + at, v); }
  void SetSecurity(uint32_t offset, uint32_t size) {
    Put32(SecurityEntry(), offset);
    Put32(SecurityEntry() + 4, size);
  }
  void Append(size_t count, uint8_t value) { Bytes.insert(Bytes.end(), count, value); }

  // Content the program carries, written before signing.
  PeImage& Append(std::string_view content) { return Append(std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size())); }
  PeImage& Append(std::span<const uint8_t> content) {
    Bytes.insert(Bytes.end(), content.begin(), content.end());
    ContentEnd = Size();
    return *this;
  }

  // Zeros up to a multiple of 8, then a certificate table the security directory names.
  PeImage& Sign(uint32_t tableSize = 40) {
    Append(static_cast<size_t>((8 - Size() % 8) % 8), 0);
    SetSecurity(static_cast<uint32_t>(Size()), tableSize);
    Append(tableSize, 0xA5);
    return *this;
  }
};

}  // namespace testsupport

/*
 * Walks the PE headers of a program file to the security directory and checks the certificate
 * table it names. Every header read goes through ReadInside, so an offset pointing outside the
 * file ends the search with no table rather than an IoError. EndBeforeSignature reuses
 * FindCertificateTable and then looks back over at most 7 bytes for zero padding.
 */
#include "base/pe_signature.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/little_endian.h"

namespace base {
namespace {

constexpr int64_t kNewHeaderPointer = 0x3C;   // in the DOS header: where "PE\0\0" starts
constexpr int64_t kCoffHeaderSize = 4 + 20;   // signature and file header
constexpr int64_t kOptionalHeaderSizeField = 4 + 16;
constexpr int kSecurityDirectory = 4;
constexpr int64_t kDirectoryEntrySize = 8;
constexpr int64_t kMaxPadding = 7;

// Where the optional header keeps its data directories; the two image kinds differ only in
// the width of a few fields in front of them.
struct OptionalHeaderKind {
  uint16_t Magic;
  int64_t DirectoryCountOffset;
  int64_t DirectoriesOffset;
};

// The security entry lies at 96 + 4 × 8 = 128 from the optional header's start in PE32, and at 112
// + 32 = 144 in PE32+.
constexpr OptionalHeaderKind kOptionalHeaderKinds[] = {
    {0x10B, 92, 96},    // PE32
    {0x20B, 108, 112},  // PE32+
};

// Reads only when the whole range lies inside the file.
bool ReadInside(const ByteSource& file, int64_t offset, std::span<uint8_t> dest) {
  if (offset < 0 || offset > file.Size() || static_cast<int64_t>(dest.size()) > file.Size() - offset) {
    return false;
  }
  file.ReadAt(offset, dest);
  return true;
}

}  // namespace

std::optional<CertificateTable> FindCertificateTable(const ByteSource& file) {
  std::array<uint8_t, 4> word{};
  if (!ReadInside(file, 0, std::span(word).first(2)) || word[0] != 'M' || word[1] != 'Z') return std::nullopt;
  if (!ReadInside(file, kNewHeaderPointer, word)) return std::nullopt;
  const int64_t peHeader = LoadU32(word.data());

  std::array<uint8_t, kCoffHeaderSize> coff{};
  if (!ReadInside(file, peHeader, coff) || coff[0] != 'P' || coff[1] != 'E' || coff[2] != 0 || coff[3] != 0) {
    return std::nullopt;
  }
  const int64_t optionalHeader = peHeader + kCoffHeaderSize;
  const int64_t optionalHeaderSize = LoadU16(coff.data() + kOptionalHeaderSizeField);

  if (!ReadInside(file, optionalHeader, std::span(word).first(2))) return std::nullopt;
  const uint16_t magic = LoadU16(word.data());
  const auto* kind = std::find_if(std::begin(kOptionalHeaderKinds), std::end(kOptionalHeaderKinds),
                                  [magic](const OptionalHeaderKind& k) { return k.Magic == magic; });
  if (kind == std::end(kOptionalHeaderKinds)) return std::nullopt;

  const int64_t entry = kind->DirectoriesOffset + kSecurityDirectory * kDirectoryEntrySize;
  // The entry must fit inside the optional header size that the file header declares, so a PE32
  // header needs at least 136 bytes.
  if (entry + kDirectoryEntrySize > optionalHeaderSize) return std::nullopt;
  // The directory count must include index 4, so it has to be 5 or more.
  if (!ReadInside(file, optionalHeader + kind->DirectoryCountOffset, word) ||
      LoadU32(word.data()) <= kSecurityDirectory) {
    return std::nullopt;
  }
  std::array<uint8_t, kDirectoryEntrySize> directory{};
  if (!ReadInside(file, optionalHeader + entry, directory)) return std::nullopt;

  // Both are 32-bit, so their 64-bit sum cannot overflow.
  const CertificateTable table{LoadU32(directory.data()), LoadU32(directory.data() + 4)};
  // An empty table, or one that overlaps the headers or runs past the end of the file, counts as
  // unsigned.
  if (table.Size == 0 || table.Offset < optionalHeader + optionalHeaderSize ||
      table.Offset + table.Size > file.Size()) {
    return std::nullopt;
  }
  return table;
}

int64_t EndBeforeSignature(const ByteSource& file) {
  const std::optional<CertificateTable> table = FindCertificateTable(file);
  if (!table || table->Offset + table->Size != file.Size()) return file.Size();

  // The table starts after the headers, so its offset is positive, and min keeps the look-back
  // from reaching before the start of the file.
  const int64_t padding = std::min(kMaxPadding, table->Offset);
  std::array<uint8_t, kMaxPadding> before{};
  const auto tail = std::span(before).first(static_cast<size_t>(padding));
  file.ReadAt(table->Offset - padding, tail);
  // Counts zero bytes backwards from the table: if the seven bytes before a table at 1000 end in a
  // non-zero byte followed by two zeros, zeros is 2 and the content ends at 998.
  const auto zeros = std::find_if(tail.rbegin(), tail.rend(), [](uint8_t b) { return b != 0; }) - tail.rbegin();
  return table->Offset - zeros;
}

}  // namespace base

/*
 * Finds a show package at the end of a file and reads it defensively. ReadShowHeader locates the
 * end mark and header in front of any signature, and CheckShowHeader proves the section sizes
 * consistent with the file. LayoutOf turns those sizes into absolute section starts, which the
 * string, table and range functions build on. The string and table readers re-check the header
 * against this source's end, and the range functions re-check the header alone, so each can be
 * called on its own once the header is read. Every read goes through ReadChecked, which turns
 * out-of-file reads and I/O errors into DamagedPackage.
 */
#include "package/package_reader.h"

#include <array>
#include <limits>
#include <string>

#include "base/pe_signature.h"
#include "package/record_codec.h"

namespace package {

namespace {

[[noreturn]] void Damaged(const std::string& what) {
  throw DamagedPackage("The show package is damaged: " + what);
}

void CheckNotNegative(int32_t value, const char* name) {
  if (value < 0) Damaged(std::string(name) + " is negative (" + std::to_string(value) + ")");
}

// Reads a range the header's checks have already placed inside the file; a failing read
// still reports a damaged package rather than a bare I/O error.
void ReadChecked(const base::ByteSource& source, int64_t offset, std::span<uint8_t> dest) {
  // The test subtracts from Size rather than adding to offset, so it cannot overflow; e.g. Size
  // 100, offset 90, 16 bytes: 16 > 10, so the package is damaged.
  if (offset < 0 || offset > source.Size() ||
      static_cast<int64_t>(dest.size()) > source.Size() - offset) {
    Damaged("a read at " + std::to_string(offset) + " runs past the end of the file");
  }
  try {
    source.ReadAt(offset, dest);
  } catch (const base::IoError& e) {
    Damaged(e.what());
  }
}

// One member table in file positions: count records of kMemberEntrySize start at tablePos, each
// entry's Offset is added to offsetBase, and members must end by sectionEnd.
struct TableSpec {
  const char* member;  // "picture", "melody"
  int32_t count;
  int64_t tablePos;    // in the file
  int64_t offsetBase;  // what entry offsets count from, in the file
  int64_t sectionEnd;  // in the file
};

void CheckEntry(const MemberEntry& e, const TableSpec& t, int32_t index) {
  // A negative index, passed by the range functions, names the member generically because its
  // table position is unknown there.
  const std::string name = index >= 0 ? std::string(t.member) + " " + std::to_string(index + 1)
                                      : std::string("a ") + t.member;
  if (e.Size <= 0) Damaged(name + " has size " + std::to_string(e.Size));
  // Members may not overlap their own table. The sums are int64_t, so int32_t fields cannot
  // overflow them; e.g. tablePos 1000 and 3 records give membersStart 1048, and a member at 1040
  // is refused.
  const int64_t membersStart = t.tablePos + int64_t{kMemberEntrySize} * t.count;
  const int64_t start = t.offsetBase + e.Offset;
  if (e.Offset < 0 || start < membersStart || start + e.Size > t.sectionEnd) {
    Damaged(name + " (offset " + std::to_string(e.Offset) + ", size " + std::to_string(e.Size) +
            ") lies outside its section");
  }
  if (!IsValidMemberExt(e.Ext)) Damaged(name + " has the invalid extension \"" + e.Ext + "\"");
}

// Picture offsets count from the package start, not from the picture section, and pictures must
// end where the background begins.
TableSpec PictureTableSpec(const ShowHeader& h) {
  const PackageLayout l = LayoutOf(h);
  return {"picture", h.ImageCount, l.PictureSection, l.Start, l.Background};
}

// Melody offsets count from the music section itself, and melodies must end before the strings.
TableSpec MusicTableSpec(const ShowHeader& h) {
  const PackageLayout l = LayoutOf(h);
  return {"melody", h.MusicCount, l.MusicSection, l.MusicSection, l.Strings};
}

std::vector<MemberEntry> ReadTable(const base::ByteSource& source, const TableSpec& t) {
  // CheckShowHeader has already bounded count * kMemberEntrySize by the section size, and the
  // section lies inside the file, so this allocation cannot exceed the file.
  std::vector<uint8_t> bytes(static_cast<size_t>(t.count) * kMemberEntrySize);
  ReadChecked(source, t.tablePos, bytes);
  std::vector<MemberEntry> table;
  table.reserve(static_cast<size_t>(t.count));
  for (int32_t i = 0; i < t.count; ++i) {
    const auto record = std::span<const uint8_t, kMemberEntrySize>(
        bytes.data() + static_cast<size_t>(i) * kMemberEntrySize, kMemberEntrySize);
    table.push_back(DecodeMemberEntry(record));
    // Each entry is checked as soon as it is decoded, so the first bad one stops the read and is
    // named by its 1-based number.
    CheckEntry(table.back(), t, i);
  }
  return table;
}

// A header taken from another file would place every section wrongly in this one, so the source's
// end must equal HostFileSize before the header's own checks run.
void CheckSourceMatches(const base::ByteSource& source, const ShowHeader& h) {
  const int64_t fileEnd = base::EndBeforeSignature(source);
  if (fileEnd != h.HostFileSize) {
    Damaged("the header was read from a file of " + std::to_string(h.HostFileSize) +
            " bytes, not this one of " + std::to_string(fileEnd));
  }
  CheckShowHeader(h);
}

}  // namespace

ShowHeader ReadShowHeader(const base::ByteSource& source) {
  // A signed player keeps its show in front of the certificate table.
  const int64_t fileEnd = base::EndBeforeSignature(source);
  std::array<uint8_t, kEndMarkSize> mark{};
  // The mark is read only when the file is long enough to hold it; a shorter file falls through to
  // MissingEndMark.
  if (fileEnd >= kEndMarkSize) ReadChecked(source, fileEnd - kEndMarkSize, mark);
  if (fileEnd < kEndMarkSize ||
      std::string_view(reinterpret_cast<const char*>(mark.data()), mark.size()) != kEndMark) {
    throw MissingEndMark("The file holds no show: it does not end with the mark \"" +
                         std::string(kEndMark) + "\"");
  }
  if (fileEnd < kTrailerSize) Damaged("the file is too short to hold a header");
  // HostFileSize is an int32_t, so the end must fit in one before the cast below.
  if (fileEnd > std::numeric_limits<int32_t>::max()) {
    Damaged("the file is larger than 2 GB");
  }
  std::array<uint8_t, kShowHeaderSize> bytes{};
  ReadChecked(source, fileEnd - kTrailerSize, bytes);
  ShowHeader header = DecodeShowHeader(bytes);
  // The stored HostFileSize is replaced by this file's end, so all later checks and layouts refer
  // to this file.
  header.HostFileSize = static_cast<int32_t>(fileEnd);
  return header;
}

void CheckShowHeader(const ShowHeader& h) {
  CheckNotNegative(h.ImageCount, "ImageCount");
  CheckNotNegative(h.MusicCount, "MusicCount");
  CheckNotNegative(h.PreviewSize, "PreviewSize");
  CheckNotNegative(h.ImageSectionSize, "ImageSectionSize");
  CheckNotNegative(h.BackgroundSize, "BackgroundSize");
  CheckNotNegative(h.MusicSectionSize, "MusicSectionSize");
  CheckNotNegative(h.StringsSize, "StringsSize");
  if (h.TotalSize < kTrailerSize || h.TotalSize > h.HostFileSize) {
    Damaged("TotalSize " + std::to_string(h.TotalSize) + " does not fit a file of " +
            std::to_string(h.HostFileSize) + " bytes");
  }
  // The sum is taken in int64_t so five int32_t sizes cannot overflow. With every size
  // non-negative and the sum equal to TotalSize, which is at most HostFileSize, every section lies
  // inside the file; e.g. preview 100, pictures 200, background 0, music 150, strings 36, plus
  // 114, gives TotalSize 600.
  const int64_t sum = int64_t{h.PreviewSize} + h.ImageSectionSize + h.BackgroundSize +
                      h.MusicSectionSize + h.StringsSize + kTrailerSize;
  if (sum != h.TotalSize) {
    Damaged("the section sizes add up to " + std::to_string(sum) + ", not TotalSize " +
            std::to_string(h.TotalSize));
  }
  if (int64_t{h.ImageCount} * kMemberEntrySize > h.ImageSectionSize) {
    Damaged(std::to_string(h.ImageCount) + " picture records do not fit a picture section of " +
            std::to_string(h.ImageSectionSize) + " bytes");
  }
  if (int64_t{h.MusicCount} * kMemberEntrySize > h.MusicSectionSize) {
    Damaged(std::to_string(h.MusicCount) + " melody records do not fit a music section of " +
            std::to_string(h.MusicSectionSize) + " bytes");
  }
  if (h.BackgroundSize > 0 && !IsValidMemberExt(h.BackgroundExt)) {
    Damaged("the background has the invalid extension \"" + h.BackgroundExt + "\"");
  }
}

PackageLayout LayoutOf(const ShowHeader& h) {
  PackageLayout l;
  // Sections follow in header order; for a file of 10000 bytes and the sizes above: Start 9400,
  // PictureSection 9500, Background and MusicSection 9700, Strings 9850, Header 9886.
  l.Start = int64_t{h.HostFileSize} - h.TotalSize;
  l.PictureSection = l.Start + h.PreviewSize;
  l.Background = l.PictureSection + h.ImageSectionSize;
  l.MusicSection = l.Background + h.BackgroundSize;
  l.Strings = l.MusicSection + h.MusicSectionSize;
  l.Header = int64_t{h.HostFileSize} - kTrailerSize;
  return l;
}

ShowStrings ReadShowStrings(const base::ByteSource& source, const ShowHeader& h) {
  CheckSourceMatches(source, h);
  const PackageLayout l = LayoutOf(h);
  ShowStrings strings;
  // Strings are read one after another, each a 16-bit little-endian length followed by that many
  // bytes.
  int64_t pos = l.Strings;
  int index = 0;
  for (std::string* s : StringsInOrder(strings)) {
    std::array<uint8_t, 2> length{};
    // Both checks bound the string by the header position rather than by StringsSize; since a
    // length is at most 65535, each allocation stays small.
    if (pos + 2 > l.Header) Damaged("string " + std::to_string(index) + " runs into the header");
    ReadChecked(source, pos, length);
    pos += 2;
    const uint16_t n = LoadU16(length.data());
    if (pos + n > l.Header) Damaged("string " + std::to_string(index) + " runs into the header");
    s->resize(n);
    ReadChecked(source, pos, std::span(reinterpret_cast<uint8_t*>(s->data()), n));
    pos += n;
    ++index;
  }
  return strings;
}

std::vector<MemberEntry> ReadPictureTable(const base::ByteSource& source, const ShowHeader& h) {
  CheckSourceMatches(source, h);
  return ReadTable(source, PictureTableSpec(h));
}

std::vector<MemberEntry> ReadMusicTable(const base::ByteSource& source, const ShowHeader& h) {
  CheckSourceMatches(source, h);
  return ReadTable(source, MusicTableSpec(h));
}

ByteRange PreviewRange(const ShowHeader& h) {
  CheckShowHeader(h);
  return {LayoutOf(h).Start, h.PreviewSize};
}

ByteRange BackgroundRange(const ShowHeader& h) {
  CheckShowHeader(h);
  return {LayoutOf(h).Background, h.BackgroundSize};
}

ByteRange PictureRange(const ShowHeader& h, const MemberEntry& entry) {
  CheckShowHeader(h);
  const TableSpec t = PictureTableSpec(h);
  // No table index is known here, so errors name the member generically.
  CheckEntry(entry, t, -1);
  return {t.offsetBase + entry.Offset, entry.Size};
}

ByteRange MelodyRange(const ShowHeader& h, const MemberEntry& entry) {
  CheckShowHeader(h);
  const TableSpec t = MusicTableSpec(h);
  CheckEntry(entry, t, -1);
  return {t.offsetBase + entry.Offset, entry.Size};
}

ShowPackage ReadShowPackage(const base::ByteSource& source) {
  ShowPackage p;
  p.Header = ReadShowHeader(source);
  // The header is checked before any other read, so a bad header is reported ahead of any string
  // or table error.
  CheckShowHeader(p.Header);
  p.Strings = ReadShowStrings(source, p.Header);
  p.PictureTable = ReadPictureTable(source, p.Header);
  p.MusicTable = ReadMusicTable(source, p.Header);
  return p;
}

}  // namespace package

#pragma once
// Reads a show package from the end of a file. Every step checks what it uses against the
// header and the file size first, so a damaged file raises DamagedPackage instead of reading
// out of bounds or allocating more than the file holds.
//
// Steps, usable one at a time (the loader traces between them; the preview needs only the
// header and the preview member):
//   ReadShowHeader   the last 114 bytes (before a signature): header and end mark
//   ReadShowStrings  the twelve strings
//   ReadPictureTable / ReadMusicTable
//   PreviewRange / PictureRange / BackgroundRange / MelodyRange   where a member lies
// or all at once with ReadShowPackage.
#include <cstdint>
#include <vector>

#include "base/byte_source.h"
#include "base/error.h"
#include "package/show_package.h"

namespace package {

// The file does not hold a sound show package.
class DamagedPackage : public base::Error {
 public:
  using base::Error::Error;
};

// The file ends without the end mark: it holds no show at all.
class MissingEndMark : public DamagedPackage {
 public:
  using DamagedPackage::DamagedPackage;
};

// A run of bytes of the player file, positions from the start of the file.
struct ByteRange {
  int64_t Offset = 0;
  int64_t Size = 0;
  bool operator==(const ByteRange&) const = default;
};

// Where each section starts in the file, for a header whose HostFileSize is the file's end.
struct PackageLayout {
  int64_t Start = 0;  // P: the first byte of the package, also the preview member
  int64_t PictureSection = 0;
  int64_t Background = 0;
  int64_t MusicSection = 0;
  int64_t Strings = 0;
  int64_t Header = 0;  // F - 114
};

// Reads the header and checks the end mark in front of the file's end, which for a signed file
// is in front of its certificate table (base::EndBeforeSignature); sets HostFileSize to that
// end. Throws MissingEndMark when the mark is absent, DamagedPackage when the file is too short
// for a header or too large for the format's 32-bit positions.
ShowHeader ReadShowHeader(const base::ByteSource& source);

// Checks every size of the header against each other and against HostFileSize: no negative
// size or count, TotalSize inside the file, sections adding up to TotalSize, tables fitting
// their sections, a valid BackgroundExt when there is a background. Throws DamagedPackage.
// Every step below calls it first.
void CheckShowHeader(const ShowHeader& header);

PackageLayout LayoutOf(const ShowHeader& header);

ShowStrings ReadShowStrings(const base::ByteSource& source, const ShowHeader& header);
// Each entry is checked: Size > 0, inside the members part of its section, valid Ext.
std::vector<MemberEntry> ReadPictureTable(const base::ByteSource& source, const ShowHeader& header);
std::vector<MemberEntry> ReadMusicTable(const base::ByteSource& source, const ShowHeader& header);

// Member positions in the file. Size 0 for an absent preview or background.
ByteRange PreviewRange(const ShowHeader& header);
ByteRange BackgroundRange(const ShowHeader& header);
ByteRange PictureRange(const ShowHeader& header, const MemberEntry& entry);
ByteRange MelodyRange(const ShowHeader& header, const MemberEntry& entry);

// Header, strings and both tables.
ShowPackage ReadShowPackage(const base::ByteSource& source);

}  // namespace package

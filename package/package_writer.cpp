/*
 * Turns ShowContents into a package in two passes. PlanPackage measures and checks every member
 * and computes the header sizes and both tables without writing anything. AppendPackage then
 * writes preview, picture table, pictures, background, music table, melodies, strings, header and
 * end mark, in that order. Byte counts come from the plan, so a file member is copied for exactly
 * its measured size. PackageBytes runs the same path into memory.
 */
#include "package/package_writer.h"

#include <array>
#include <fstream>
#include <limits>
#include <sstream>

#include "package/record_codec.h"

namespace package {

namespace {

constexpr int64_t kMaxI32 = std::numeric_limits<int32_t>::max();

// Only the upper bound is tested; every value passed in here is a size, count or sum of sizes.
int32_t CheckedI32(int64_t value, const char* what) {
  if (value > kMaxI32) throw InvalidShow(std::string(what) + " is larger than 2 GB");
  return static_cast<int32_t>(value);
}

int64_t StringsSectionSize(const ShowStrings& strings) {
  // Indexed by position in StringsInOrder, to name the string in the error message.
  static constexpr std::array<const char*, kStringCount> kNames = {
      "ShowTitle", "AboutText", "WebsiteLink", "reserved string", "reserved string",
      "reserved string", "reserved string", "reserved string", "reserved string",
      "F1Link", "ExitLink", "EffectSelection"};
  int64_t size = 0;
  int index = 0;
  for (const std::string* s : StringsInOrder(strings)) {
    if (s->size() > static_cast<size_t>(kMaxStringLength)) {
      throw InvalidShow(std::string(kNames[static_cast<size_t>(index)]) + " is " +
                        std::to_string(s->size()) + " bytes long; at most 65535 fit");
    }
    // Each string takes its 2-byte length prefix plus its bytes, as the reader expects; twelve
    // empty strings give 24.
    size += 2 + static_cast<int64_t>(s->size());
    ++index;
  }
  return size;
}

// Lays members out one after the other from `first`; returns the table.
std::vector<MemberEntry> PlanTable(const std::vector<MemberSource>& members, int64_t first,
                                   const char* kind) {
  std::vector<MemberEntry> table;
  // first is the first member's position relative to the table's offset base; members then follow
  // without gaps.
  int64_t offset = first;
  for (size_t i = 0; i < members.size(); ++i) {
    const MemberSource& m = members[i];
    const std::string name = std::string(kind) + " " + std::to_string(i + 1);
    if (!IsValidMemberExt(m.Ext)) throw InvalidShow(name + " has the invalid extension \"" + m.Ext + "\"");
    const int64_t size = m.Size();
    if (size <= 0) throw InvalidShow(name + " is empty");
    // The offset is range-checked before this member's size is added, so a package that outgrows 2
    // GB is reported as such.
    table.push_back({CheckedI32(offset, "the package"), CheckedI32(size, name.c_str()), m.Ext});
    offset += size;
  }
  return table;
}

// An absent optional member counts as size 0.
int64_t MemberSize(const std::optional<MemberSource>& m) { return m ? m->Size() : 0; }

void WriteBytes(std::ostream& out, const void* data, size_t size) {
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw base::IoError("Cannot write the package");
}

void WriteMember(std::ostream& out, const MemberSource& m, int64_t plannedSize) {
  if (m.File.empty()) {
    WriteBytes(out, m.Bytes.data(), m.Bytes.size());
    return;
  }
  std::ifstream in(m.File, std::ios::binary);
  if (!in) throw base::IoError("Cannot open \"" + m.File.string() + "\"");
  // Files are copied in 512 KiB chunks rather than loaded whole.
  std::vector<char> buffer(1 << 19);
  int64_t left = plannedSize;
  while (left > 0) {
    const auto n = static_cast<std::streamsize>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
    in.read(buffer.data(), n);
    // A short read means the file shrank after it was measured. Growth is not detected, because
    // only plannedSize bytes are copied.
    if (in.gcount() != n) throw base::IoError("\"" + m.File.string() + "\" changed while it was packed");
    WriteBytes(out, buffer.data(), static_cast<size_t>(n));
    left -= n;
  }
}

}  // namespace

MemberSource MemberSource::FromBytes(std::vector<uint8_t> bytes, std::string ext) {
  MemberSource m;
  m.Ext = std::move(ext);
  m.Bytes = std::move(bytes);
  return m;
}

MemberSource MemberSource::FromFile(std::filesystem::path file, std::string ext) {
  MemberSource m;
  m.Ext = std::move(ext);
  m.File = std::move(file);
  return m;
}

int64_t MemberSource::Size() const {
  if (File.empty()) return static_cast<int64_t>(Bytes.size());
  std::error_code error;
  const auto size = std::filesystem::file_size(File, error);
  if (error) throw base::IoError("Cannot read \"" + File.string() + "\": " + error.message());
  return static_cast<int64_t>(size);
}

PackagePlan PlanPackage(const ShowContents& c) {
  PackagePlan plan;
  ShowHeader& h = plan.Header;
  h = c.Settings;
  // The stored header always carries 0 here; the reader replaces it with the file's end.
  h.HostFileSize = 0;
  h.PreviewSize = CheckedI32(MemberSize(c.Preview), "the preview");
  h.ImageCount = CheckedI32(static_cast<int64_t>(c.Pictures.size()), "the picture count");
  h.MusicCount = CheckedI32(static_cast<int64_t>(c.Melodies.size()), "the melody count");

  // Picture offsets count from the package start, so the first picture follows the preview and the
  // table; e.g. preview 100 and 3 pictures give a first offset of 100 + 48 = 148.
  plan.PictureTable = PlanTable(c.Pictures, int64_t{h.PreviewSize} + int64_t{kMemberEntrySize} * h.ImageCount,
                                "picture");
  int64_t pictureSection = int64_t{kMemberEntrySize} * h.ImageCount;
  for (const MemberEntry& e : plan.PictureTable) pictureSection += e.Size;
  h.ImageSectionSize = CheckedI32(pictureSection, "the picture section");

  // The 2 GB check runs first, so an oversized background fails on its size before the empty test.
  h.BackgroundSize = CheckedI32(MemberSize(c.Background), "the background");
  h.BackgroundExt.clear();
  if (c.Background) {
    // A present background of size 0 would read back as no background, so it is refused.
    if (h.BackgroundSize == 0) throw InvalidShow("the background is empty");
    if (!IsValidMemberExt(c.Background->Ext)) {
      throw InvalidShow("the background has the invalid extension \"" + c.Background->Ext + "\"");
    }
    h.BackgroundExt = c.Background->Ext;
  }

  // Melody offsets count from the music section start; with 2 melodies the first begins at 32,
  // just past the table.
  plan.MusicTable = PlanTable(c.Melodies, int64_t{kMemberEntrySize} * h.MusicCount, "melody");
  int64_t musicSection = int64_t{kMemberEntrySize} * h.MusicCount;
  for (const MemberEntry& e : plan.MusicTable) musicSection += e.Size;
  h.MusicSectionSize = CheckedI32(musicSection, "the music section");

  h.StringsSize = CheckedI32(StringsSectionSize(c.Strings), "the strings");
  // The same sum CheckShowHeader requires to equal TotalSize.
  h.TotalSize = CheckedI32(int64_t{h.PreviewSize} + h.ImageSectionSize + h.BackgroundSize +
                               h.MusicSectionSize + h.StringsSize + kTrailerSize,
                           "the package");
  return plan;
}

void AppendPackage(std::ostream& out, const ShowContents& c) {
  const PackagePlan plan = PlanPackage(c);
  const ShowHeader& h = plan.Header;
  // The write order must match LayoutOf, which finds each section by adding the header sizes in
  // this order.
  if (c.Preview) WriteMember(out, *c.Preview, h.PreviewSize);
  for (const MemberEntry& e : plan.PictureTable) WriteBytes(out, EncodeMemberEntry(e).data(), kMemberEntrySize);
  for (size_t i = 0; i < c.Pictures.size(); ++i) WriteMember(out, c.Pictures[i], plan.PictureTable[i].Size);
  if (c.Background) WriteMember(out, *c.Background, h.BackgroundSize);
  for (const MemberEntry& e : plan.MusicTable) WriteBytes(out, EncodeMemberEntry(e).data(), kMemberEntrySize);
  for (size_t i = 0; i < c.Melodies.size(); ++i) WriteMember(out, c.Melodies[i], plan.MusicTable[i].Size);
  for (const std::string* s : StringsInOrder(c.Strings)) {
    std::array<uint8_t, 2> length{};
    // Planning rejected any string longer than kMaxStringLength, so its length fits the 16-bit
    // field.
    StoreU16(length.data(), static_cast<uint16_t>(s->size()));
    WriteBytes(out, length.data(), length.size());
    WriteBytes(out, s->data(), s->size());
  }
  WriteBytes(out, EncodeShowHeader(h).data(), kShowHeaderSize);
  WriteBytes(out, kEndMark.data(), kEndMark.size());
}

std::vector<uint8_t> PackageBytes(const ShowContents& contents) {
  std::ostringstream out(std::ios::binary);
  AppendPackage(out, contents);
  const std::string s = out.str();
  return std::vector<uint8_t>(s.begin(), s.end());
}

}  // namespace package

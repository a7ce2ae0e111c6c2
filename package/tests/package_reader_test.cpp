/*
 * Tests the package reader against files built by the writer, where WithImage puts an executable
 * image in front of the package bytes. It covers reading back the header, strings, tables and
 * member bytes, and positions counted back from the file's end. It also covers absent optional
 * parts, reading through a disk file, and finding the package before the certificate table of a
 * signed PE image. Damaged packages must be refused with MissingEndMark or DamagedPackage, whose
 * messages name the fault.
 */
#include "package/package_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "base/file_system.h"
#include "package/record_codec.h"
#include "package/tests/sample_show.h"
#include "testsupport/pe_image.h"

namespace package {
namespace {

using base::ByteSource;
using base::MemoryByteSource;
using testing::EmptyShow;
using testing::SampleShow;
using testing::WithImage;

// Reads exactly range.Size bytes at range.Offset, returned as text for comparison with a member's
// bytes.
std::string ReadRange(const ByteSource& source, ByteRange range) {
  std::string bytes(static_cast<size_t>(range.Size), '\0');
  source.ReadAt(range.Offset, std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  return bytes;
}

std::string MemberText(const MemberSource& m) { return std::string(m.Bytes.begin(), m.Bytes.end()); }

TEST(PackageReaderTest, ReadsBackEverythingTheWriterWrote) {
  const ShowContents show = SampleShow();
  const std::vector<uint8_t> file = WithImage("MZ executable image", show);
  const MemoryByteSource source(file);

  const ShowPackage p = ReadShowPackage(source);
  const PackagePlan plan = PlanPackage(show);
  ShowHeader expected = plan.Header;
  // The writer stores HostFileSize as 0, and the reader fills in the file's end. For an unsigned
  // file, that end is its full size.
  expected.HostFileSize = static_cast<int32_t>(file.size());
  EXPECT_EQ(p.Header, expected);
  EXPECT_EQ(p.Strings, show.Strings);
  EXPECT_EQ(p.PictureTable, plan.PictureTable);
  EXPECT_EQ(p.MusicTable, plan.MusicTable);

  // These are the sample's preview and background bytes.
  EXPECT_EQ(ReadRange(source, PreviewRange(p.Header)), "BMpre");
  EXPECT_EQ(ReadRange(source, BackgroundRange(p.Header)), "GIFbg");
  for (size_t i = 0; i < show.Pictures.size(); ++i) {
    EXPECT_EQ(ReadRange(source, PictureRange(p.Header, p.PictureTable[i])), MemberText(show.Pictures[i]));
  }
  for (size_t i = 0; i < show.Melodies.size(); ++i) {
    EXPECT_EQ(ReadRange(source, MelodyRange(p.Header, p.MusicTable[i])), MemberText(show.Melodies[i]));
  }
  // A five-character extension fills its whole field and must still be read back whole.
  EXPECT_EQ(p.PictureTable[1].Ext, ".jpeg");
}

TEST(PackageReaderTest, PositionsCountFromTheEndOfTheFile) {
  const ShowContents show = SampleShow();
  // For images of 0, 1 and many bytes, every position moves by exactly the image length, since the
  // package start is the file end minus TotalSize. The offsets 5, 47, 52, 94 and 182 follow from a
  // 5-byte preview, a 42-byte picture section, a 5-byte background, a 42-byte music section and 88
  // bytes of strings.
  for (const char* image : {"", "X", "a much longer executable image in front"}) {
    const std::vector<uint8_t> file = WithImage(image, show);
    const MemoryByteSource source(file);
    const ShowHeader h = ReadShowHeader(source);
    const PackageLayout l = LayoutOf(h);
    const int64_t p = static_cast<int64_t>(std::string_view(image).size());
    EXPECT_EQ(l.Start, p);
    EXPECT_EQ(l.PictureSection, p + 5);
    EXPECT_EQ(l.Background, p + 47);
    EXPECT_EQ(l.MusicSection, p + 52);
    EXPECT_EQ(l.Strings, p + 94);
    EXPECT_EQ(l.Header, p + 182);
  }
}

TEST(PackageReaderTest, AbsentPreviewBackgroundAndTables) {
  ShowContents noPreview = SampleShow();
  noPreview.Preview.reset();
  ShowContents noBackground = SampleShow();
  noBackground.Background.reset();
  ShowContents noMembers = SampleShow();
  noMembers.Pictures.clear();
  noMembers.Melodies.clear();

  {
    const std::vector<uint8_t> file = WithImage("EXE", noPreview);
    const ShowPackage p = ReadShowPackage(MemoryByteSource(file));
    // With no preview, the preview range is empty at the package start, which is offset 3, just
    // after "EXE".
    EXPECT_EQ(PreviewRange(p.Header), (ByteRange{3, 0}));
    EXPECT_EQ(LayoutOf(p.Header).PictureSection, 3);  // the table starts the package
    // Picture offsets count from the package start. Without the 5-byte preview, the first picture
    // lies right after the 32-byte table.
    EXPECT_EQ(p.PictureTable[0].Offset, 32);
  }
  {
    const std::vector<uint8_t> file = WithImage("EXE", noBackground);
    const ShowPackage p = ReadShowPackage(MemoryByteSource(file));
    EXPECT_EQ(p.Header.BackgroundExt, "");
    EXPECT_EQ(BackgroundRange(p.Header).Size, 0);
    // The sum is 3 bytes of image, 5 of preview and 42 of picture section.
    EXPECT_EQ(LayoutOf(p.Header).MusicSection, 3 + 5 + 42);  // right after the picture section
    // Melody offsets count from the music section, so they stay valid when the background is
    // dropped.
    EXPECT_EQ(ReadRange(MemoryByteSource(file), MelodyRange(p.Header, p.MusicTable[1])), "MIDIbb");
  }
  {
    const std::vector<uint8_t> file = WithImage("EXE", noMembers);
    const ShowPackage p = ReadShowPackage(MemoryByteSource(file));
    EXPECT_EQ(p.Header.ImageSectionSize, 0);
    EXPECT_EQ(p.Header.MusicSectionSize, 0);
    EXPECT_TRUE(p.PictureTable.empty());
    EXPECT_TRUE(p.MusicTable.empty());
  }
  {
    const std::vector<uint8_t> file = WithImage("", EmptyShow());
    const ShowPackage p = ReadShowPackage(MemoryByteSource(file));
    EXPECT_EQ(p.Strings.ShowTitle, "Empty");
    EXPECT_EQ(p.Strings.EffectSelection, "");
    // With an empty image, the package fills the whole file.
    EXPECT_EQ(p.Header.TotalSize, static_cast<int32_t>(file.size()));
  }
}

TEST(PackageReaderTest, ReadsFromAFileUnderAnyName) {
  const std::vector<uint8_t> bytes = WithImage("MZ image", SampleShow());
  const auto path = std::filesystem::temp_directory_path() / "package reader test copy.bin";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The file name holds spaces, and reading goes through DiskFileSystem instead of memory.
  const auto file = base::DiskFileSystem().OpenRead(path.string());
  const base::ByteSource& source = *file;
  const ShowPackage p = ReadShowPackage(source);
  EXPECT_EQ(p.Strings.ShowTitle, "Lakes");
  EXPECT_EQ(ReadRange(source, PictureRange(p.Header, p.PictureTable[1])), "JPEG22");
  std::filesystem::remove(path);
}

// A signed player keeps its show in front of the certificate table; a security directory that
// does not name a table ending at the file's end leaves the end where it is.
TEST(PackageReaderTest, FindsTheShowOfASignedPlayer) {
  const std::vector<uint8_t> package = PackageBytes(SampleShow());
  for (const testsupport::PeImageKind& kind : {testsupport::kPe32, testsupport::kPe32Plus}) {
    SCOPED_TRACE(kind.Name);
    testsupport::PeImage image(kind);
    // Sign puts a certificate table after the package, so the reader must stop at ContentEnd, not
    // at the file's end.
    image.Append(package).Sign();
    const MemoryByteSource source(image.Bytes);
    const ShowPackage p = ReadShowPackage(source);
    EXPECT_EQ(image.ContentEnd, p.Header.HostFileSize);
    EXPECT_EQ("Lakes", p.Strings.ShowTitle);
    EXPECT_EQ("JPEG22", ReadRange(source, PictureRange(p.Header, p.PictureTable[1])));
    EXPECT_EQ("MIDIbb", ReadRange(source, MelodyRange(p.Header, p.MusicTable[1])));

    testsupport::PeImage outside = image;
    // The security directory no longer names a table ending at the file's end. The reader
    // therefore keeps the true end, finds certificate bytes there and reports no end mark.
    outside.SetSecurity(static_cast<uint32_t>(image.ContentEnd), static_cast<uint32_t>(image.Size()));
    EXPECT_THROW(ReadShowPackage(MemoryByteSource(outside.Bytes)), MissingEndMark);

    testsupport::PeImage plain(kind);
    plain.Append(package);
    // Without a signature, HostFileSize is the whole file size.
    EXPECT_EQ(plain.Size(), ReadShowHeader(MemoryByteSource(plain.Bytes)).HostFileSize);
  }
}

TEST(PackageReaderTest, MissingFileIsAnIoError) {
  EXPECT_THROW(base::DiskFileSystem().OpenRead("/nonexistent/saver.scr"), base::IoError);
}

// Positions in the sample show written after the 3-byte image "EXE".
constexpr int64_t kPictureTable = 3 + 5;
// The music table starts at package offset 52, after the preview, picture section and background.
constexpr int64_t kMusicTable = 3 + 52;
constexpr int64_t kStrings = 3 + 94;
constexpr int64_t kHeader = 3 + 182;

// Stores little-endian at an absolute file position, with no bounds check.
void Put32(std::vector<uint8_t>& file, int64_t pos, int32_t value) {
  StoreU32(file.data() + pos, static_cast<uint32_t>(value));
}

// field is a byte offset within the 104-byte header, taken from header_field.
void PutHeader(std::vector<uint8_t>& file, int field, int32_t value) { Put32(file, kHeader + field, value); }

// Overwrites bytes in place, so the file keeps its length.
void PutText(std::vector<uint8_t>& file, int64_t pos, std::string_view text) {
  std::copy(text.begin(), text.end(), file.begin() + pos);
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* message;
  bool noShow = false;  // expect MissingEndMark
};

// Each case damages one copy of a good "EXE"-prefixed sample of 299 bytes. TotalSize 296 is the
// sum of preview 5, pictures 42, background 5, music 42, strings 88 and the 114-byte trailer. A
// PreviewSize of 6 therefore sums to 297, and a TotalSize of 113 is one byte short of the trailer.
// Three picture records need 96 bytes, but the section holds 42.
TEST(PackageReaderTest, DamagedPackagesAreRefused) {
  namespace f = header_field;
  // The picture table covers package offsets 5 to 37 and pictures end at 47. So offset 5 overlaps
  // the table, and picture 2 at offset 42, or with size 7, ends past 47. Melody offsets count from
  // 52, so 84 is a package offset, and melody 2 at 36 with size 7 ends past 42. The last string's
  // length bytes sit five bytes before the header, so a length of 4 runs one byte into it.
  const DamageCase cases[] = {
      {"end mark", [](auto& b) { b.back() = 'X'; }, "does not end with the mark", true},
      {"tiny file", [](auto& b) { b.assign(3, 'M'); }, "does not end with the mark", true},
      {"empty file", [](auto& b) { b.clear(); }, "does not end with the mark", true},
      {"mark alone", [](auto& b) { b = testing::BytesOf("xxMOSAICPACK"); }, "too short"},
      {"negative ImageCount", [](auto& b) { PutHeader(b, f::ImageCount, -1); }, "ImageCount is negative"},
      {"negative MusicCount", [](auto& b) { PutHeader(b, f::MusicCount, -2); }, "MusicCount is negative"},
      {"negative PreviewSize", [](auto& b) { PutHeader(b, f::PreviewSize, -5); }, "PreviewSize is negative"},
      {"negative picture section", [](auto& b) { PutHeader(b, f::ImageSectionSize, INT32_MIN); },
       "ImageSectionSize is negative"},
      {"negative background", [](auto& b) { PutHeader(b, f::BackgroundSize, -1); }, "BackgroundSize is negative"},
      {"negative music section", [](auto& b) { PutHeader(b, f::MusicSectionSize, -1); },
       "MusicSectionSize is negative"},
      {"negative strings", [](auto& b) { PutHeader(b, f::StringsSize, -1); }, "StringsSize is negative"},
      {"TotalSize beyond the file", [](auto& b) { PutHeader(b, f::TotalSize, 300); }, "does not fit a file"},
      {"TotalSize huge", [](auto& b) { PutHeader(b, f::TotalSize, INT32_MAX); }, "does not fit a file"},
      {"TotalSize below trailer", [](auto& b) { PutHeader(b, f::TotalSize, 113); }, "does not fit a file"},
      {"sections do not add up", [](auto& b) { PutHeader(b, f::PreviewSize, 6); }, "add up to 297"},
      {"sizes overflowing 32 bits",
       [](auto& b) {
         // Together these sizes exceed 32 bits. The case requires only the "add up to" refusal,
         // not any particular sum.
         PutHeader(b, f::PreviewSize, INT32_MAX);
         PutHeader(b, f::BackgroundSize, INT32_MAX);
       },
       "add up to"},
      {"picture table too long", [](auto& b) { PutHeader(b, f::ImageCount, 3); }, "3 picture records do not fit"},
      {"huge picture count", [](auto& b) { PutHeader(b, f::ImageCount, INT32_MAX); }, "picture records do not fit"},
      {"music table too long", [](auto& b) { PutHeader(b, f::MusicCount, 100); }, "100 melody records"},
      {"picture past its section", [](auto& b) { Put32(b, kPictureTable + 16, 42); }, "picture 2 (offset 42"},
      {"picture overlapping the table", [](auto& b) { Put32(b, kPictureTable, 5); }, "picture 1 (offset 5,"},
      {"negative picture offset", [](auto& b) { Put32(b, kPictureTable, -1); }, "picture 1 (offset -1"},
      {"offset wrapping 32 bits", [](auto& b) { Put32(b, kPictureTable, INT32_MAX); }, "outside its section"},
      {"picture size 0", [](auto& b) { Put32(b, kPictureTable + 4, 0); }, "picture 1 has size 0"},
      {"picture size negative", [](auto& b) { Put32(b, kPictureTable + 20, -3); }, "picture 2 has size -3"},
      {"picture too long", [](auto& b) { Put32(b, kPictureTable + 20, 7); }, "outside its section"},
      {"melody offset from the package start", [](auto& b) { Put32(b, kMusicTable, 84); }, "melody 1 (offset 84"},
      {"melody into the strings", [](auto& b) { Put32(b, kMusicTable + 20, 7); }, "melody 2 (offset 36"},
      {"melody size 0", [](auto& b) { Put32(b, kMusicTable + 4, 0); }, "melody 1 has size 0"},
      {"picture ext with a separator", [](auto& b) { PutText(b, kPictureTable + 8, ".\\ab"); },
       "picture 1 has the invalid extension"},
      {"picture ext empty", [](auto& b) { PutText(b, kPictureTable + 24, std::string(5, '\0')); },
       "picture 2 has the invalid extension \"\""},
      {"melody ext without dot", [](auto& b) { PutText(b, kMusicTable + 8, std::string("mp3\0", 4)); },
       "melody 1 has the invalid extension \"mp3\""},
      {"melody ext dots", [](auto& b) { PutText(b, kMusicTable + 24, ".."); }, "melody 2 has the invalid"},
      {"background ext", [](auto& b) { PutText(b, kHeader + f::BackgroundExt, ".g f"); },
       "background has the invalid extension"},
      {"first string past the header", [](auto& b) { PutText(b, kStrings, "\xFF\xFF"); },
       "string 0 runs into the header"},
      {"last string past the header", [](auto& b) { PutText(b, kHeader - 5, "\x04"); },
       "string 11 runs into the header"},
  };
  const std::vector<uint8_t> good = WithImage("EXE", SampleShow());
  // The undamaged file must read cleanly, so each refusal below comes from its own damage.
  ASSERT_NO_THROW(ReadShowPackage(MemoryByteSource(good)));
  for (const DamageCase& test : cases) {
    std::vector<uint8_t> file = good;
    test.damage(file);
    // A case passes only if reading throws MissingEndMark for noShow cases or DamagedPackage
    // otherwise, with the expected fragment in the message. Acceptance is a failure.
    try {
      ReadShowPackage(MemoryByteSource(file));
      ADD_FAILURE() << test.name << ": accepted";
    } catch (const MissingEndMark& e) {
      EXPECT_TRUE(test.noShow) << test.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(test.message), std::string::npos) << test.name << ": " << e.what();
    } catch (const DamagedPackage& e) {
      EXPECT_FALSE(test.noShow) << test.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(test.message), std::string::npos) << test.name << ": " << e.what();
    }
  }
}

// Each step validates the header it is handed instead of relying on ReadShowHeader having checked
// it.
TEST(PackageReaderTest, EachStepChecksTheHeaderItUses) {
  const std::vector<uint8_t> file = WithImage("EXE", SampleShow());
  const MemoryByteSource source(file);
  ShowHeader bad = ReadShowHeader(source);
  bad.PreviewSize = -1;  // a header changed after it was read
  EXPECT_THROW(ReadShowStrings(source, bad), DamagedPackage);
  EXPECT_THROW(ReadPictureTable(source, bad), DamagedPackage);
  EXPECT_THROW(ReadMusicTable(source, bad), DamagedPackage);
  EXPECT_THROW(PreviewRange(bad), DamagedPackage);
  EXPECT_THROW(BackgroundRange(bad), DamagedPackage);

  const ShowHeader h = ReadShowHeader(source);
  // Offset 0 lies on the preview, outside the picture section. The melody entry has a valid
  // position, so only its extension, which contains a space, is at fault.
  EXPECT_THROW(PictureRange(h, MemberEntry{0, 4, ".jpg"}), DamagedPackage);
  EXPECT_THROW(MelodyRange(h, MemberEntry{32, 4, ".m p"}), DamagedPackage);

  const std::vector<uint8_t> other = WithImage("EXE and more", SampleShow());
  // h carries the first file's end, so in a file with a longer image its positions land on the
  // wrong bytes, which the strings check refuses.
  EXPECT_THROW(ReadShowStrings(MemoryByteSource(other), h), DamagedPackage);
}

}  // namespace
}  // namespace package

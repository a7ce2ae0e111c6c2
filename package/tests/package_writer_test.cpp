/*
 * Tests the package writer. PackageBytes output for the sample show is compared byte for byte with
 * a package assembled by hand, and an empty show is checked for size. Members read from files must
 * match the same bytes given in memory. Contents that cannot be packed must raise a base::Error
 * naming the fault.
 */
#include "package/package_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "package/tests/sample_show.h"

namespace package {
namespace {

using testing::BytesOf;
using testing::SampleShow;

void Append(std::string& out, std::string_view piece) { out.append(piece); }

// Appends the four bytes of v, lowest first.
void AppendLe32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// Builds a 16-byte record: offset and size as little-endian 32-bit values, then the extension
// padded with zeros to the remaining 8 bytes.
void AppendEntry(std::string& out, uint32_t offset, uint32_t size, std::string_view ext) {
  AppendLe32(out, offset);
  AppendLe32(out, size);
  std::string field(8, '\0');
  field.replace(0, ext.size(), ext);
  out.append(field);
}

// A string is stored as a 2-byte little-endian length followed by its bytes, so lengths stop at
// 65535.
void AppendString(std::string& out, std::string_view s) {
  out.push_back(static_cast<char>(s.size() & 0xFF));
  out.push_back(static_cast<char>(s.size() >> 8));
  out.append(s);
}

// The sample show, laid out by hand:
//   package offset   0  preview "BMpre" (5)
//                    5  picture table, 2 records (32)
//                   37  picture 1 "JPG1" (4), 41 picture 2 "JPEG22" (6)
//                   47  background "GIFbg" (5)
//                   52  music table, 2 records (32); melodies at music offsets 32 and 36
//                   94  strings (88)
//                  182  header (104), 286 end mark (10); TotalSize 296
TEST(PackageWriterTest, WritesTheStandardPackingByteForByte) {
  std::string expected;
  Append(expected, "BMpre");
  AppendEntry(expected, 37, 4, ".jpg");
  AppendEntry(expected, 41, 6, ".jpeg");
  Append(expected, "JPG1JPEG22");
  Append(expected, "GIFbg");
  // The melody offsets count from the music section start, so 32 is the first byte after the
  // 32-byte table.
  AppendEntry(expected, 32, 4, ".mp3");
  AppendEntry(expected, 36, 6, ".mid");
  Append(expected, "MP3aMIDIbb");
  AppendString(expected, "Lakes");
  AppendString(expected, "About\r\nthe lakes");
  AppendString(expected, "http://example.org/");
  for (int i = 0; i < 6; ++i) AppendString(expected, "");
  AppendString(expected, "http://example.org/f1");
  AppendString(expected, "");
  AppendString(expected, std::string("\x01\x02\x41", 3));
  // The strings end at 182, which is the strings start of 94 plus 88.
  ASSERT_EQ(expected.size(), 182u);
  // TotalSize, HostFileSize, ImageCount, MusicCount, Seconds, ImageOrder, ImageSectionSize,
  // BackgroundSize, PreviewSize, MusicSectionSize, StringsSize, BackColor, GradientColor,
  // GradientStyle.
  for (uint32_t v : {296u, 0u, 2u, 2u, 7u, 2u, 42u, 5u, 5u, 42u, 88u, 0x00112233u, 0x00445566u, 7u}) {
    AppendLe32(expected, v);
  }
  Append(expected, std::string("\x01\x00\x00\x01\x01\x01\x00\x00", 8));  // flags, reserved
  AppendLe32(expected, 9);                                               // EffectSpeed
  Append(expected, std::string(".gif\0", 5));
  // Fourteen ints, eight flag bytes, EffectSpeed and the 5-byte extension come to 73 bytes. The 31
  // zeros pad the header to 104.
  expected.append(31, '\0');
  Append(expected, "MOSAICPACK");

  const std::vector<uint8_t> written = PackageBytes(SampleShow());
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

TEST(PackageWriterTest, EmptyShowIsStringsHeaderAndMark) {
  const std::vector<uint8_t> written = PackageBytes(testing::EmptyShow());
  // "Empty" (2 + 5) and eleven empty strings (22), then 114.
  ASSERT_EQ(written.size(), 29u + 114u);
  const PackagePlan plan = PlanPackage(testing::EmptyShow());
  // The total is 29 bytes of strings plus 114 of trailer.
  EXPECT_EQ(plan.Header.TotalSize, 143);
  EXPECT_EQ(plan.Header.ImageSectionSize, 0);
  EXPECT_EQ(plan.Header.MusicSectionSize, 0);
  EXPECT_EQ(plan.Header.BackgroundExt, "");
}

TEST(PackageWriterTest, MembersFromFilesAreCopiedWhole) {
  const auto dir = std::filesystem::temp_directory_path() / "package_writer_test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "big.bmp";
  std::vector<uint8_t> big(1'300'000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(big.data()), static_cast<std::streamsize>(big.size()));
  }
  ShowContents fromFile = testing::EmptyShow();
  fromFile.Pictures.push_back(MemberSource::FromFile(file, ".bmp"));
  ShowContents fromMemory = testing::EmptyShow();
  fromMemory.Pictures.push_back(MemberSource::FromBytes(big, ".bmp"));
  // A 1,300,000-byte member read from a file must give exactly the package built from the same
  // bytes in memory.
  EXPECT_EQ(PackageBytes(fromFile), PackageBytes(fromMemory));
  std::filesystem::remove_all(dir);
}

TEST(PackageWriterTest, RefusesContentsThatCannotBePacked) {
  struct Case {
    const char* name;
    void (*change)(ShowContents&);
    const char* message;
  };
  // ".jpegx" is six characters, one over the five-byte field. 65536 is one past kMaxStringLength.
  // For the missing file, the error must name its path.
  const Case cases[] = {
      {"empty picture", [](ShowContents& c) { c.Pictures[1].Bytes.clear(); }, "picture 2 is empty"},
      {"empty melody", [](ShowContents& c) { c.Melodies[0].Bytes.clear(); }, "melody 1 is empty"},
      {"empty background", [](ShowContents& c) { c.Background->Bytes.clear(); }, "background is empty"},
      {"long extension", [](ShowContents& c) { c.Pictures[0].Ext = ".jpegx"; }, "invalid extension"},
      {"no dot", [](ShowContents& c) { c.Melodies[1].Ext = "mid"; }, "melody 2 has the invalid"},
      {"background ext", [](ShowContents& c) { c.Background->Ext = ".g/f"; }, "background has the invalid"},
      {"long title", [](ShowContents& c) { c.Strings.ShowTitle.assign(65536, 'x'); }, "ShowTitle is 65536"},
      {"missing file",
       [](ShowContents& c) { c.Pictures[0] = MemberSource::FromFile("/nonexistent/a.jpg", ".jpg"); },
       "/nonexistent/a.jpg"},
  };
  for (const Case& test : cases) {
    ShowContents show = SampleShow();
    test.change(show);
    try {
      PackageBytes(show);
      ADD_FAILURE() << test.name << ": no error";
    } catch (const base::Error& e) {
      EXPECT_NE(std::string(e.what()).find(test.message), std::string::npos)
          << test.name << ": " << e.what();
    }
  }
}

TEST(PackageWriterTest, LongestTextFits) {
  ShowContents show = SampleShow();
  // 65535 is the longest length the 2-byte prefix can hold, so it must pack.
  show.Strings.AboutText.assign(65535, 'a');
  EXPECT_NO_THROW(PackageBytes(show));
}

}  // namespace
}  // namespace package

/*
 * Tests the codec for the 104-byte header and the 16-byte member entry. It covers field placement,
 * boolean decoding and extension fields, plus the show_package helpers for gradient styles and
 * extensions.
 */
#include "package/record_codec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace package {
namespace {

TEST(RecordCodecTest, HeaderFieldsLandAtTheirOffsets) {
  ShowHeader h;
  h.TotalSize = 0x01020304;
  h.HostFileSize = -1;
  h.ImageCount = 3;
  h.MusicCount = 4;
  h.Seconds = 60;
  h.ImageOrder = 2;
  h.ImageSectionSize = 5;
  h.BackgroundSize = 6;
  h.PreviewSize = 7;
  h.MusicSectionSize = 8;
  h.StringsSize = 9;
  h.BackColor = 0x00AABBCC;
  h.GradientColor = 0x00DDEEFF;
  h.GradientStyle = 8;
  h.Stretch = true;
  h.Resize = false;
  h.Loop = true;
  h.Mute = false;
  h.Shuffle = true;
  h.DesktopStart = true;
  h.EffectSpeed = 10;
  h.BackgroundExt = ".bmp";
  const HeaderBytes b = EncodeShowHeader(h);

  // The first 73 bytes hold the fields in order. Fourteen 4-byte little-endian ints (with -1 as
  // all 0xFF) are followed by six flag bytes, two zero bytes, EffectSpeed and the zero-ended
  // extension. Every later byte must stay zero.
  const uint8_t expectedStart[] = {0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0,
                                   4,    0,    0,    0,    60,   0,    0,    0,    2, 0, 0, 0,
                                   5,    0,    0,    0,    6,    0,    0,    0,    7, 0, 0, 0,
                                   8,    0,    0,    0,    9,    0,    0,    0,    0xCC, 0xBB, 0xAA, 0,
                                   0xFF, 0xEE, 0xDD, 0,    8,    0,    0,    0,    1, 0, 1, 0,
                                   1,    1,    0,    0,    10,   0,    0,    0,    '.', 'b', 'm', 'p', 0};
  ASSERT_EQ(sizeof expectedStart, 73u);
  EXPECT_EQ(0, std::memcmp(b.data(), expectedStart, sizeof expectedStart));
  for (size_t i = 73; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << "reserved byte " << i;
  EXPECT_EQ(DecodeShowHeader(b), h);
}

TEST(RecordCodecTest, AnyNonZeroByteIsTrue) {
  HeaderBytes b{};
  // Any non-zero flag byte decodes as true, while flags left at 0 stay false.
  b[header_field::Stretch] = 0x80;
  b[header_field::DesktopStart] = 2;
  const ShowHeader h = DecodeShowHeader(b);
  EXPECT_TRUE(h.Stretch);
  EXPECT_TRUE(h.DesktopStart);
  EXPECT_FALSE(h.Loop);
}

TEST(RecordCodecTest, FiveCharacterExtFillsTheFieldAndIsReadWhole) {
  const EntryBytes b = EncodeMemberEntry({0x100, 0x20, ".jpeg"});
  // Offset 0x100 is stored as 0, 1, 0, 0, and ".jpeg" fills all five extension bytes.
  const uint8_t expected[16] = {0, 1, 0, 0, 0x20, 0, 0, 0, '.', 'j', 'p', 'e', 'g', 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(b.data(), expected, 16));
  EXPECT_EQ(DecodeMemberEntry(b).Ext, ".jpeg");
}

TEST(RecordCodecTest, ExtEndsAtTheFirstZeroByte) {
  EntryBytes b{};
  // The zero byte ends the extension, and the bytes after it are ignored.
  const char field[5] = {'.', 'm', 0, 'x', 'y'};
  std::memcpy(b.data() + entry_field::Ext, field, 5);
  EXPECT_EQ(DecodeMemberEntry(b).Ext, ".m");
}

TEST(ShowPackageTest, GradientStyleTranslation) {
  const int32_t expected[] = {1, 0, 2, 3, 4, 5, 10, 12};
  for (int32_t style = 1; style <= 8; ++style) EXPECT_EQ(PainterStyleFor(style), expected[style - 1]);
  EXPECT_EQ(PainterStyleFor(0), std::nullopt);
  EXPECT_EQ(PainterStyleFor(9), std::nullopt);
}

TEST(ShowPackageTest, MemberExtensions) {
  for (const char* good : {".jpg", ".JPEG", ".a", ".mp3", ".b1"}) EXPECT_TRUE(IsValidMemberExt(good)) << good;
  // ".jpeg1" is six characters, and ".\xE9" holds a byte above 127.
  for (const char* bad : {"", ".", "jpg", ".jpeg1", "..", "./a", ".\\a", ".a b", ".a:", "x.jpg", ".\xE9"}) {
    EXPECT_FALSE(IsValidMemberExt(bad)) << bad;
  }
}

}  // namespace
}  // namespace package

/*
 * Checks trailer decoding against hand-built tails and encoding by round trip. Raw places the
 * fields at literal offsets rather than the constants in install_trailer.cpp, so a change in that
 * layout shows up here as a failure. The cases form a table: each names one change to the default
 * RawTrailer, a file size, and the expected trailer, or nullopt for refusal.
 */
#include "installer/core/install_trailer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace installer {
namespace {

struct RawTrailer {
  int32_t setupSize = 1000;
  std::string fileName = "Sunsets.scr";  // written as is, without a 0 when it fills the field
  std::string title = "Sunsets";
  std::string link = "https://example.org/sunsets";
  std::string endMark = "MOSAICPACK";
};

std::array<uint8_t, kTailSize> Raw(const RawTrailer& raw) {
  std::array<uint8_t, kTailSize> tail{};
  auto size = static_cast<uint32_t>(raw.setupSize);
  // Little-endian byte by byte; -1 casts to a uint32 whose four bytes are all 0xFF.
  for (int i = 0; i < 4; ++i) tail[i] = static_cast<uint8_t>(size >> (8 * i));
  // Each copy is clipped to its field. The tail is zero-filled, so shorter texts end with a 0.
  std::memcpy(&tail[4], raw.fileName.data(), std::min<size_t>(raw.fileName.size(), 256));
  std::memcpy(&tail[260], raw.title.data(), std::min<size_t>(raw.title.size(), 32));
  std::memcpy(&tail[292], raw.link.data(), std::min<size_t>(raw.link.size(), 102));
  // Always 10 bytes, so every end mark in the cases must be 10 characters.
  std::memcpy(&tail[396], raw.endMark.data(), 10);
  return tail;
}

struct DecodeCase {
  const char* name;
  RawTrailer raw;
  int64_t fileSize;
  std::optional<InstallTrailer> expected;  // nullopt: corrupted
};

class DecodeInstallTrailerTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeInstallTrailerTest, DecodesOrRefuses) {
  const DecodeCase& c = GetParam();
  auto tail = Raw(c.raw);
  // A refusal must be CorruptInstallerError with the fixed message; any other exception escapes
  // and fails the test.
  if (!c.expected) {
    try {
      DecodeInstallTrailer(tail, c.fileSize);
      FAIL() << "accepted a damaged trailer";
    } catch (const CorruptInstallerError& e) {
      EXPECT_STREQ("The file is corrupted. Setup can not continue.", e.what());
    }
    return;
  }
  InstallTrailer t = DecodeInstallTrailer(tail, c.fileSize);
  EXPECT_EQ(c.expected->SetupSize, t.SetupSize);
  EXPECT_EQ(c.expected->SetupFileName, t.SetupFileName);
  EXPECT_EQ(c.expected->SetupTitle, t.SetupTitle);
  EXPECT_EQ(c.expected->SetupLink, t.SetupLink);
}

// Starts from the default RawTrailer and applies one change, so each case differs from Valid in
// one field.
RawTrailer With(void (*change)(RawTrailer&)) {
  RawTrailer raw;
  change(raw);
  return raw;
}

// 32 characters fill the title field with no 0. k102Link is 20 + 82 = 102 bytes and fills the link
// field.
const std::string k32 = "A Title Of Exactly Thirty-Two Ch";
const std::string k102Link = "https://example.org/" + std::string(82, 'x');

// The size cases bracket both limits: 406 is refused and 407 accepted, and a size equal to the
// file (1000) is accepted while a file of 999 refuses it. A 252 + 4 = 256-byte name exceeds the
// 255-byte limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeInstallTrailerTest,
    testing::Values(
        DecodeCase{"Valid", {}, 5000, InstallTrailer{1000, "Sunsets.scr", "Sunsets", "https://example.org/sunsets"}},
        DecodeCase{"WrongEndMark", With([](RawTrailer& r) { r.endMark = "MOSAICPACX"; }), 5000, std::nullopt},
        DecodeCase{"LowerCaseEndMark", With([](RawTrailer& r) { r.endMark = "mosaicpack"; }), 5000, std::nullopt},
        DecodeCase{"SizeOfTailAlone", With([](RawTrailer& r) { r.setupSize = 406; }), 5000, std::nullopt},
        DecodeCase{"OnePayloadByte", With([](RawTrailer& r) { r.setupSize = 407; }), 5000,
                   InstallTrailer{407, "Sunsets.scr", "Sunsets", "https://example.org/sunsets"}},
        DecodeCase{"NegativeSize", With([](RawTrailer& r) { r.setupSize = -1; }), 5000, std::nullopt},
        DecodeCase{"SizeIsWholeFile", {}, 1000, InstallTrailer{1000, "Sunsets.scr", "Sunsets", "https://example.org/sunsets"}},
        DecodeCase{"SizeLargerThanFile", {}, 999, std::nullopt},
        DecodeCase{"TitleFillsField", With([](RawTrailer& r) { r.title = k32; }), 5000,
                   InstallTrailer{1000, "Sunsets.scr", k32, "https://example.org/sunsets"}},
        DecodeCase{"LinkFillsField", With([](RawTrailer& r) { r.link = k102Link; }), 5000,
                   InstallTrailer{1000, "Sunsets.scr", "Sunsets", k102Link}},
        DecodeCase{"EmptyLink", With([](RawTrailer& r) { r.link = ""; }), 5000,
                   InstallTrailer{1000, "Sunsets.scr", "Sunsets", ""}},
        DecodeCase{"LinkNotWebOrMailDropped", With([](RawTrailer& r) { r.link = "file:///C:/x.exe"; }), 5000,
                   InstallTrailer{1000, "Sunsets.scr", "Sunsets", ""}},
        DecodeCase{"NameWithFolder", With([](RawTrailer& r) { r.fileName = "..\\Sunsets.scr"; }), 5000, std::nullopt},
        DecodeCase{"NameWithDrive", With([](RawTrailer& r) { r.fileName = "C:Sunsets.scr"; }), 5000, std::nullopt},
        DecodeCase{"NameNotScr", With([](RawTrailer& r) { r.fileName = "Sunsets.exe"; }), 5000, std::nullopt},
        DecodeCase{"EmptyName", With([](RawTrailer& r) { r.fileName = ""; }), 5000, std::nullopt},
        DecodeCase{"NameFillsFieldWithoutEnd", With([](RawTrailer& r) { r.fileName = std::string(252, 'a') + ".scr"; }),
                   5000, std::nullopt}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(EncodeInstallTrailerTest, RoundTripsThroughDecode) {
  // The mixed-case ".SCR" is accepted, the title and link fill their fields, and 123456 fits
  // within the 200000-byte file.
  InstallTrailer t{123456, "My Show.SCR", k32, k102Link};
  auto tail = EncodeInstallTrailer(t);
  EXPECT_EQ(0, std::memcmp(&tail[396], "MOSAICPACK", 10));
  // Bytes 394 and 395 lie between the end of the link field and the end mark, and stay 0.
  EXPECT_EQ(0, tail[394]);
  EXPECT_EQ(0, tail[395]);
  InstallTrailer back = DecodeInstallTrailer(tail, 200000);
  EXPECT_EQ(t.SetupSize, back.SetupSize);
  EXPECT_EQ(t.SetupFileName, back.SetupFileName);
  EXPECT_EQ(t.SetupTitle, back.SetupTitle);
  EXPECT_EQ(t.SetupLink, back.SetupLink);
}

TEST(EncodeInstallTrailerTest, RefusesWhatAnInstallerWouldRefuse) {
  // Each entry breaks one rule: a folder in the name, a device name, a link that is not web or
  // mail, a 103-byte link, and a size with no payload byte.
  const InstallTrailer bad[] = {
      {1000, "sub\\Show.scr", "T", ""},
      {1000, "CON.scr", "T", ""},
      {1000, "Show.scr", "T", "javascript:alert(1)"},
      {1000, "Show.scr", "T", k102Link + "y"},
      {406, "Show.scr", "T", ""},
  };
  for (const InstallTrailer& t : bad) {
    EXPECT_THROW(EncodeInstallTrailer(t), base::Error) << t.SetupFileName << " " << t.SetupLink;
  }
}

}  // namespace
}  // namespace installer

/*
 * Tests WriteInstaller and DefaultInstallName against real files in the test folder. The output
 * must be the setup image, then the player, then a 406-byte trailer that ReadInstallTrailer reads
 * back. Titles are cut at a 32-byte field without splitting a UTF-8 letter. Unsafe install names
 * and non-web links must be refused before any output exists, and a failed write must leave no
 * output behind.
 */
#include "installer/core/installer_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "installer/core/install_step.h"
#include "installer/core/setup_names.h"
#include "installer/core/tests/installer_fixture.h"

namespace installer {
namespace {

class InstallerWriterTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Different seeds keep the two payloads distinct, so a swapped or shifted copy fails the byte
    // comparisons.
    setup_ = Bytes(3000, 1);
    player_ = Bytes(20000, 2);
    WriteFile(PathOf("setup.exe"), setup_);
    WriteFile(PathOf("show.scr"), player_);
  }

  InstallerContents Contents() const {
    return {PathOf("setup.exe"), PathOf("show.scr"), "Sunsets.scr", "Sunsets", "https://example.org"};
  }

  std::vector<uint8_t> setup_, player_;
};

TEST_F(InstallerWriterTest, WritesSetupThenPlayerThenTrailer) {
  WriteInstaller(base::DiskFileSystem(), Contents(), PathOf("out.exe"));
  auto out = ReadFile(PathOf("out.exe"));
  // 406 is the trailer length: 3000 + 20000 + 406 = 23406 bytes in all.
  ASSERT_EQ(setup_.size() + player_.size() + 406, out.size());
  EXPECT_TRUE(std::equal(setup_.begin(), setup_.end(), out.begin()));
  EXPECT_TRUE(std::equal(player_.begin(), player_.end(), out.begin() + setup_.size()));

  InstallTrailer t = ReadInstallTrailer(base::DiskFileSystem(), PathOf("out.exe"));
  // SetupSize covers everything after the setup image, the player and the trailer together: 20000
  // + 406 = 20406.
  EXPECT_EQ(static_cast<int32_t>(player_.size() + 406), t.SetupSize);
  EXPECT_EQ("Sunsets.scr", t.SetupFileName);
  EXPECT_EQ("Sunsets", t.SetupTitle);
  EXPECT_EQ("https://example.org", t.SetupLink);
}

// The first case keeps exactly 32 bytes, ending in "Ch". The second keeps the 30 bytes before the
// last letter and drops that letter whole rather than storing part of it.
TEST_F(InstallerWriterTest, CutsALongTitleToItsFieldBetweenCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"A Title Of Exactly Thirty-Two Characters And More", "A Title Of Exactly Thirty-Two Ch"},
      // 30 bytes, then a Japanese letter of three that would not fit whole.
      {"\xC3\x89t\xC3\xA9 2024 \xE2\x80\x94 Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1\xE4\xBA\xAC",
       "\xC3\x89t\xC3\xA9 2024 \xE2\x80\x94 Caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1"},
  };
  for (const auto& [title, stored] : cases) {
    InstallerContents c = Contents();
    c.Title = title;
    WriteInstaller(base::DiskFileSystem(), c, PathOf("out.exe"));
    EXPECT_EQ(stored, ReadInstallTrailer(base::DiskFileSystem(), PathOf("out.exe")).SetupTitle);
  }
}

// One case has a relative path in the name, the other a file: link. Each must throw base::Error,
// and no out.exe may exist afterwards.
TEST_F(InstallerWriterTest, RefusesUnsafeNamesAndLinksWithoutWriting) {
  InstallerContents badName = Contents();
  badName.InstallName = "..\\evil.scr";
  InstallerContents badLink = Contents();
  badLink.Link = "file:///C:/evil.exe";
  for (const InstallerContents& c : {badName, badLink}) {
    EXPECT_THROW(WriteInstaller(base::DiskFileSystem(), c, PathOf("out.exe")), base::Error);
    EXPECT_FALSE(std::filesystem::exists(PathOf("out.exe")));
  }
}

TEST_F(InstallerWriterTest, FailedWriteRemovesOutput) {
  FailingFileSystem files;
  // The setup image is 3000 bytes, so writing fails 1000 bytes into the player copy, after the
  // output file was created; the test checks that it is then removed.
  files.failAfterBytes = 4000;
  EXPECT_THROW(WriteInstaller(files, Contents(), PathOf("out.exe")), base::IoError);
  EXPECT_FALSE(std::filesystem::exists(PathOf("out.exe")));
}

TEST_F(InstallerWriterTest, MissingInputIsAnError) {
  InstallerContents c = Contents();
  c.SetupProgram = PathOf("absent.exe");
  // The setup program is read from disk, so a missing one surfaces as base::IoError.
  EXPECT_THROW(WriteInstaller(base::DiskFileSystem(), c, PathOf("out.exe")), base::IoError);
}

TEST(DefaultInstallNameTest, MakesTitlesIntoSafeNames) {
  struct Case {
    const char* title;
    const char* name;
  };
  // The cases show the rules. Reserved characters and tabs become "_", while DEL (0x7F) and
  // non-ASCII letters stay. Spaces and dots are trimmed from both ends. A name that ends up empty
  // becomes "Screensaver.scr", and a device name gets "_" appended.
  const Case cases[] = {
      {"Sunsets", "Sunsets.scr"},
      {"Cats: the best/worst?", "Cats_ the best_worst_.scr"},
      {"  .hidden.  ", "hidden.scr"},
      {"", "Screensaver.scr"},
      {"...", "Screensaver.scr"},
      {"CON", "CON_.scr"},
      {"lpt1", "lpt1_.scr"},
      {"nul. ", "nul_.scr"},
      {"Été 2024 — Café 東京", "Été 2024 — Café 東京.scr"},
      {"Ωμέγα: Łukasz?", "Ωμέγα_ Łukasz_.scr"},
      {"tab\there\x7F", "tab_here\x7F.scr"},
      {"Trip 2024...", "Trip 2024.scr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, DefaultInstallName(c.title)) << c.title;
    EXPECT_TRUE(IsSafeSetupFileName(DefaultInstallName(c.title))) << c.title;
  }
  // A long title in a script of three-byte letters is shortened between letters.
  std::string tokyo;
  for (int i = 0; i < 100; ++i) tokyo += "東";
  const std::string name = DefaultInstallName(tokyo);
  // 100 letters are 300 bytes. Keeping 83 letters gives 249 bytes, plus ".scr" is 253. An 84th
  // would make 256 bytes, which IsSafeSetupFileName refuses, as its test shows.
  EXPECT_EQ(name, tokyo.substr(0, 83 * 3) + ".scr");
  EXPECT_TRUE(IsSafeSetupFileName(name));
}

}  // namespace
}  // namespace installer

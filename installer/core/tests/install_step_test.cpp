/*
 * Runs the install steps against real files in a temporary folder and against a FailingFileSystem.
 * Each test builds an installer with WriteInstaller from a 5000-byte setup and a 1,300,000-byte
 * payload, then reads the trailer, creates the target and copies, as Install does. Failures are
 * checked both by the return value and by the target file being absent.
 */
#include "installer/core/install_step.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "installer/core/installer_writer.h"
#include "installer/core/tests/installer_fixture.h"
#include "testsupport/pe_image.h"

namespace installer {
namespace {

class InstallStepTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // 1,300,000 is more than 2 × 0x80000 = 1,048,576, so the default copy takes three pieces.
    payload_ = Bytes(1'300'000, 7);  // more than two copy chunks
    WriteFile(PathOf("setup.exe"), Bytes(5000, 1));
    WriteFile(PathOf("show.scr"), payload_);
    WriteInstaller(base::DiskFileSystem(), {PathOf("setup.exe"), PathOf("show.scr"), "Sunsets.scr", "Sunsets", ""},
                   PathOf("installer.exe"));
    std::filesystem::create_directory(folder_ / "target");
    target_ = PathOf("target/Sunsets.scr");
  }

  // The trailer is read before the target is created, so a refused installer never creates the
  // target.
  bool Install(base::FileSystem& files, size_t chunk = kCopyChunk) {
    InstallTrailer trailer = ReadInstallTrailer(files, PathOf("installer.exe"));
    return CopyPayload(files, PathOf("installer.exe"), trailer, CreateTarget(files, target_), target_, chunk);
  }

  std::vector<uint8_t> payload_;
  std::string target_;
};

TEST_F(InstallStepTest, WritesThePayloadByteForByte) {
  // None of these sizes divides the payload evenly except the payload size itself. payload_.size()
  // + 1 is copied as one shorter piece.
  for (size_t chunk : {kCopyChunk, size_t{4096}, size_t{65537}, payload_.size(), payload_.size() + 1}) {
    ASSERT_TRUE(Install(base::DiskFileSystem(), chunk)) << chunk;
    EXPECT_EQ(payload_, ReadFile(target_)) << chunk;
  }
}

TEST_F(InstallStepTest, ReplacesAnExistingLongerFile) {
  // 5000 stale bytes would remain after the payload if Create did not truncate.
  WriteFile(target_, Bytes(payload_.size() + 5000, 99));
  ASSERT_TRUE(Install(base::DiskFileSystem()));
  EXPECT_EQ(payload_, ReadFile(target_));
}

TEST_F(InstallStepTest, FailedWriteLeavesNoFile) {
  // 600,000 lies inside the second default chunk, after 524,288 bytes have gone through.
  for (int64_t failAfter : {0, 1, 600'000}) {
    FailingFileSystem files;
    files.failAfterBytes = failAfter;
    EXPECT_FALSE(Install(files)) << failAfter;
    EXPECT_FALSE(std::filesystem::exists(target_)) << failAfter;
  }
}

TEST_F(InstallStepTest, FailedCloseLeavesNoFile) {
  FailingFileSystem files;
  files.failClose = true;
  EXPECT_FALSE(Install(files));
  EXPECT_FALSE(std::filesystem::exists(target_));
}

TEST_F(InstallStepTest, InstallerShortenedAfterCheckFailsCleanly) {
  InstallTrailer trailer = ReadInstallTrailer(base::DiskFileSystem(), PathOf("installer.exe"));
  // The trailer says the payload starts 1,300,406 bytes before the end, which falls before the
  // start of a 1000-byte file, so the copy refuses it.
  std::filesystem::resize_file(PathOf("installer.exe"), 1000);
  EXPECT_FALSE(CopyPayload(base::DiskFileSystem(), PathOf("installer.exe"), trailer, CreateTarget(base::DiskFileSystem(), target_),
                           target_));
  EXPECT_FALSE(std::filesystem::exists(target_));
}

// A signed installer keeps its trailer in front of the certificate table; a security directory
// naming bytes outside the file is ignored, so the trailer is looked for at the very end.
TEST_F(InstallStepTest, SignedInstallerInstallsThePayload) {
  for (const testsupport::PeImageKind& kind : {testsupport::kPe32, testsupport::kPe32Plus}) {
    SCOPED_TRACE(kind.Name);
    testsupport::PeImage setup(kind);
    WriteFile(PathOf("setup.exe"), setup.Bytes);
    WriteInstaller(base::DiskFileSystem(), {PathOf("setup.exe"), PathOf("show.scr"), "Sunsets.scr", "Sunsets", ""},
                   PathOf("installer.exe"));
    testsupport::PeImage installer(kind);
    installer.Bytes = ReadFile(PathOf("installer.exe"));
    installer.Sign();
    WriteFile(PathOf("installer.exe"), installer.Bytes);
    ASSERT_TRUE(Install(base::DiskFileSystem()));
    EXPECT_EQ(payload_, ReadFile(target_));

    // A security entry at size - 8 with length 40 runs 32 bytes past the end, so it is ignored.
    // The trailer is then sought at the very end, where the certificate sits, and decoding fails.
    installer.SetSecurity(static_cast<uint32_t>(installer.Size()) - 8, 40);
    WriteFile(PathOf("installer.exe"), installer.Bytes);
    EXPECT_THROW(ReadInstallTrailer(base::DiskFileSystem(), PathOf("installer.exe")), CorruptInstallerError);
  }
}

TEST_F(InstallStepTest, TargetThatCannotBeCreatedNamesIt) {
  std::string target = PathOf("missing/Sunsets.scr");
  try {
    // The "missing" folder is never created, so Create must fail.
    CreateTarget(base::DiskFileSystem(), target);
    FAIL() << "created a file in a missing folder";
  } catch (const base::IoError& e) {
    EXPECT_EQ("Cannot create file " + target, e.what());
  }
}

TEST_F(InstallStepTest, UnreadableOrTinyInstallerIsCorrupted) {
  // 405 bytes is one short of the tail, absent.exe does not exist, and show.scr is a bare payload
  // with no end mark.
  WriteFile(PathOf("tiny.exe"), Bytes(405, 3));
  for (const char* name : {"tiny.exe", "absent.exe", "show.scr"}) {
    EXPECT_THROW(ReadInstallTrailer(base::DiskFileSystem(), PathOf(name)), CorruptInstallerError) << name;
  }
}

TEST(WithTrailingBackslashTest, AppendsOnlyWhenMissing) {
  EXPECT_EQ("C:\\Windows\\", WithTrailingBackslash("C:\\Windows"));
  EXPECT_EQ("C:\\Windows\\", WithTrailingBackslash("C:\\Windows\\"));
  EXPECT_EQ("C:\\", WithTrailingBackslash("C:\\"));
  // Only a backslash counts as the ending; a trailing '/' still gets "\\" added.
  EXPECT_EQ("D:\\shows/\\", WithTrailingBackslash("D:\\shows/"));
}

}  // namespace
}  // namespace installer

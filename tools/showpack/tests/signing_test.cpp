// Shows and installers signed with osslsigncode, as a user signs what showpack made: the real
// player and setup programs of the Windows build (build/win32/bin, found the way showpack finds
// them from build/native/bin), a certificate made here with openssl.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "builder/bmp_file.h"
#include "builder/tests/show_folder.h"
#include "installer/core/install_step.h"
#include "raster/bitmap.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

// Each test starts from what SetUp leaves in folder_: a picture, show.ini, a self-signed key and
// certificate, and show.scr built by RunBuild.
class SigningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code error;
    // program_ is passed in every CommandContext, so the commands locate the player and setup
    // programs from the test's own path, as showpack does from its own.
    program_ = fs::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error) << "cannot find the running test program";

    raster::Bitmap picture(48, 32, raster::PixelFromRgb(200, 40, 40));
    // A diagonal yellow line on red (x = 47 gives y = 47 * 32 / 48 = 31, the last row), so the
    // picture is not one colour and a changed rendering shows in Frame's bytes.
    for (int32_t x = 0; x < 48; ++x) picture.Set(x, x * 32 / 48, raster::PixelFromRgb(250, 250, 0));
    WriteBmp24(folder_ / "picture.bmp", picture);
    folder_.Write("show.ini",
                  "[show]\ntitle = Signed Lakes\nwebsite = https://example.org/lakes\n"
                  "back_color = #204060\n[pictures]\npicture = picture.bmp\n");
    // -nodes leaves the key unencrypted, so osslsigncode reads it without a passphrase; the
    // escaped space keeps the subject a single shell argument.
    Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=Showpack\\ Test -keyout " + Path("key.pem") +
        " -out " + Path("cert.pem"));
    // An ASSERT inside Run returns only from Run; this stops SetUp there instead of building the
    // show after a failed certificate step.
    if (HasFatalFailure()) return;
    Showpack(RunBuild, {Path("show.ini"), "-o", Path("show.scr")});
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Runs a tool, its output kept in a log that a failure shows.
  void Run(const std::string& command) {
    const std::string log = Path("tool.log");
    // std::system returns a wait status, so 127 * 256 is the shell's exit code 127, which means
    // the command was not found.
    const int status = std::system((command + " >" + log + " 2>&1").c_str());
    ASSERT_EQ(0, status) << command << "\n" << ReadText(log)
                         << (status == 127 * 256 ? "(scripts/install-deps.sh installs openssl and osslsigncode)" : "");
  }

  void Sign(const std::string& in, const std::string& out) {
    // Input and output differ, so the unsigned file stays beside the signed one for comparison.
    Run("osslsigncode sign -certs " + Path("cert.pem") + " -key " + Path("key.pem") + " -n Signed\\ Lakes -in " +
        Path(in) + " -out " + Path(out));
  }

  void Verify(const std::string& file) {
    // The self-signed certificate is given as the CA file, making it its own trust root.
    Run("osslsigncode verify -CAfile " + Path("cert.pem") + " -in " + Path(file));
  }

  // A showpack command as `showpack` in build/native/bin runs it; returns what it printed.
  std::string Showpack(int (*command)(const Arguments&, const CommandContext&), const Arguments& args) {
    std::ostringstream out;
    // A command fails either by returning nonzero or by throwing base::Error; both become test
    // failures, and its printed text is still returned.
    try {
      EXPECT_EQ(0, command(args, CommandContext{program_, out}));
    } catch (const base::Error& e) {
      ADD_FAILURE() << e.what();
    }
    return out.str();
  }

  std::string Frame(const std::string& show) {
    // Renders a 160x120 frame of the show to a BMP and returns the file's bytes, so two shows
    // compare byte for byte.
    Showpack(RunFrame, {Path(show), "--size", "160x120", Path(show + ".bmp")});
    return ReadText(folder_ / (show + ".bmp"));
  }

  testing::ShowFolder folder_;
  fs::path program_;
};

TEST_F(SigningTest, SignedShowVerifiesAndReadsAsBeforeSigning) {
  Sign("show.scr", "signed.scr");
  Verify("signed.scr");
  // Signing adds the signature to the file, so the signed show must be larger.
  ASSERT_GT(fs::file_size(folder_ / "signed.scr"), fs::file_size(folder_ / "show.scr"));
  const std::string info = Showpack(RunInfo, {Path("signed.scr")});
  EXPECT_NE(std::string::npos, info.find("ShowTitle: Signed Lakes")) << info;
  // Identical info output means the signature changes nothing showpack reads from the show.
  EXPECT_EQ(Showpack(RunInfo, {Path("show.scr")}), info);
  EXPECT_EQ(Frame("show.scr"), Frame("signed.scr"));
}

TEST_F(SigningTest, SignedInstallerInstallsTheSignedShowByteForByte) {
  Sign("show.scr", "signed.scr");
  // The installer is built from the already signed show and then signed itself, so its trailer
  // must still be found after signing adds data.
  Showpack(RunSetup, {Path("signed.scr"), "-o", Path("setup.exe")});
  Sign("setup.exe", "signed-setup.exe");
  Verify("signed-setup.exe");

  base::FileSystem& disk = base::DiskFileSystem();
  const installer::InstallTrailer trailer = installer::ReadInstallTrailer(disk, Path("signed-setup.exe"));
  EXPECT_EQ("Signed Lakes.scr", trailer.SetupFileName);
  EXPECT_EQ("Signed Lakes", trailer.SetupTitle);
  EXPECT_EQ("https://example.org/lakes", trailer.SetupLink);
  const std::string target = Path("installed.scr");
  ASSERT_TRUE(installer::CopyPayload(disk, Path("signed-setup.exe"), trailer, installer::CreateTarget(disk, target),
                                     target));
  // The installed payload must equal the signed show exactly, which is why its signature still
  // verifies on the next line.
  EXPECT_EQ(ReadText(folder_ / "signed.scr"), ReadText(target));
  Verify("installed.scr");
}

}  // namespace
}  // namespace showpack

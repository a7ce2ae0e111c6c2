/*
 * Tests that build --setup and the setup command wrap a show into an installer. An installer is
 * the setup program's bytes, then the show file, then a trailer read back with ReadInstallTrailer.
 * The fixture writes short texts as bin/saver.scr and bin/setup.exe and passes bin/showpack as the
 * program path, so both commands find them without options. Build and Setup return -1 and the
 * error text when a base::Error is raised, which lets refusals be checked on status and message.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "installer/core/install_step.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

using testing::ReadText;
using testing::ShowFolder;

constexpr std::string_view kSetup = "MZ stands in for setup.exe";

struct Built {
  int status;
  std::string out;
};

class BuildInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("bin/saver.scr", "MZ stands in for the player program");
    folder_.Write("bin/setup.exe", kSetup);
    testing::Save(testing::Quadrants(8, 8), folder_ / "show/1.jpg");
  }

  void WriteManifest(const std::string& showLines) {
    folder_.Write("show/show.ini", "[show]\n" + showLines + "[pictures]\npicture = 1.jpg\n");
  }

  // Builds with showpack "installed" in bin/, beside saver.scr and setup.exe.
  Built Build(Arguments extra) {
    Arguments args = {(folder_ / "show/show.ini").string(), "-o", (folder_ / "out.scr").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    try {
      int status = RunBuild(args, CommandContext{folder_ / "bin/showpack", out});
      return {status, out.str()};
    } catch (const base::Error& e) {
      return {-1, e.what()};
    }
  }

  // setup with showpack "installed" in bin/, beside setup.exe.
  Built Setup(Arguments args) {
    std::ostringstream out;
    try {
      int status = RunSetup(args, CommandContext{folder_ / "bin/showpack", out});
      return {status, out.str()};
    } catch (const base::Error& e) {
      return {-1, e.what()};
    }
  }

  installer::InstallTrailer Trailer(const std::string& name) {
    return installer::ReadInstallTrailer(base::DiskFileSystem(), (folder_ / name).string());
  }

  ShowFolder folder_;
};

TEST_F(BuildInstallerTest, InstallerIsSetupThenShowThenTrailer) {
  WriteManifest("title = Lakes\ninstall_name = lakes.scr\nwebsite = https://example.org/lakes\n");
  Built built = Build({"--setup", (folder_ / "setup-out.exe").string()});
  ASSERT_EQ(0, built.status) << built.out;

  std::string show = ReadText(folder_ / "out.scr");
  std::string setup = ReadText(folder_ / "setup-out.exe");
  // The installer is the setup program, then the show, then 406 further bytes. SetupSize counts
  // everything after the setup program, that is the show plus those 406 bytes.
  ASSERT_EQ(kSetup.size() + show.size() + 406, setup.size());
  EXPECT_EQ(kSetup, setup.substr(0, kSetup.size()));
  EXPECT_EQ(show, setup.substr(kSetup.size(), show.size()));

  installer::InstallTrailer t = Trailer("setup-out.exe");
  EXPECT_EQ(static_cast<int32_t>(show.size() + 406), t.SetupSize);
  EXPECT_EQ("lakes.scr", t.SetupFileName);
  EXPECT_EQ("Lakes", t.SetupTitle);
  EXPECT_EQ("https://example.org/lakes", t.SetupLink);
}

TEST_F(BuildInstallerTest, InstallNameDefaultsToTheTitle) {
  WriteManifest("title = Lakes: North/South\n");
  ASSERT_EQ(0, Build({"--setup", (folder_ / "setup-out.exe").string()}).status);
  // The ':' and '/' each become '_', the space stays and ".scr" is added, so "Lakes: North/South"
  // gives "Lakes_ North_South.scr". With no website the link is empty.
  EXPECT_EQ("Lakes_ North_South.scr", Trailer("setup-out.exe").SetupFileName);
  EXPECT_EQ("", Trailer("setup-out.exe").SetupLink);
}

TEST_F(BuildInstallerTest, InstallerOptionNamesTheSetupProgram) {
  folder_.Write("other/setup.exe", "MZ another setup");
  WriteManifest("title = Lakes\n");
  ASSERT_EQ(0, Build({"--setup", (folder_ / "setup-out.exe").string(), "--installer",
                      (folder_ / "other/setup.exe").string()})
                   .status);
  // The first 16 bytes are exactly "MZ another setup", so the named program was used instead of
  // bin/setup.exe.
  EXPECT_EQ("MZ another setup", ReadText(folder_ / "setup-out.exe").substr(0, 16));
}

TEST_F(BuildInstallerTest, RefusesUnsafeNamesAndLinksBeforeWritingAnything) {
  // The cases are a name with a path part, a device name, a name not ending in .scr, and a file:
  // link. Each must fail before either the show or the installer is written, so neither output may
  // exist.
  for (const char* lines : {"install_name = ..\\evil.scr\n", "install_name = CON.scr\n", "install_name = lakes.exe\n",
                            "website = file:///C:/evil.exe\n"}) {
    WriteManifest(std::string("title = Lakes\n") + lines);
    Built built = Build({"--setup", (folder_ / "setup-out.exe").string()});
    EXPECT_NE(0, built.status) << lines;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "setup-out.exe")) << lines;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.scr")) << lines;
  }
}

TEST_F(BuildInstallerTest, MissingSetupProgramIsAnError) {
  std::filesystem::remove(folder_ / "bin/setup.exe");
  WriteManifest("title = Lakes\n");
  // With no setup.exe beside the program, the error text has to point to the --installer option.
  Built built = Build({"--setup", (folder_ / "setup-out.exe").string()});
  EXPECT_NE(0, built.status);
  EXPECT_NE(std::string::npos, built.out.find("--installer")) << built.out;
}

// setup wraps a player file made earlier (and signed in between, elsewhere) exactly as
// build --setup would have wrapped it.
TEST_F(BuildInstallerTest, SetupWritesTheInstallerBuildWouldWrite) {
  WriteManifest("title = Lakes\ninstall_name = lakes.scr\nwebsite = https://example.org/lakes\n");
  ASSERT_EQ(0, Build({"--setup", (folder_ / "built-setup.exe").string()}).status);
  // Without --install-name the name would come from the title, as the next test shows, giving
  // "Lakes.scr" rather than "lakes.scr". With it, the two installers must match byte for byte.
  Built setup = Setup({(folder_ / "out.scr").string(), "-o", (folder_ / "setup.exe").string(), "--install-name",
                       "lakes.scr"});
  ASSERT_EQ(0, setup.status) << setup.out;
  EXPECT_EQ(ReadText(folder_ / "built-setup.exe"), ReadText(folder_ / "setup.exe"));
  EXPECT_NE(std::string::npos, setup.out.find("installs lakes.scr")) << setup.out;
}

TEST_F(BuildInstallerTest, SetupTakesTitleLinkAndNameFromTheShow) {
  WriteManifest("title = Lakes: North/South\nwebsite = mailto:lakes@example.org\n");
  // Built without --setup, so only out.scr exists. Setup then takes the title, link and name from
  // the show inside it.
  ASSERT_EQ(0, Build({}).status);
  folder_.Write("other/setup.exe", "MZ another setup");
  ASSERT_EQ(0, Setup({(folder_ / "out.scr").string(), "-o", (folder_ / "setup.exe").string(), "--installer",
                      (folder_ / "other/setup.exe").string()})
                   .status);
  installer::InstallTrailer t = Trailer("setup.exe");
  EXPECT_EQ("Lakes_ North_South.scr", t.SetupFileName);
  EXPECT_EQ("Lakes: North/South", t.SetupTitle);
  EXPECT_EQ("mailto:lakes@example.org", t.SetupLink);
  EXPECT_EQ("MZ another setup", ReadText(folder_ / "setup.exe").substr(0, 16));
}

TEST_F(BuildInstallerTest, SetupRefusals) {
  WriteManifest("title = Lakes\n");
  ASSERT_EQ(0, Build({}).status);
  const std::string show = (folder_ / "out.scr").string();
  const std::string output = (folder_ / "setup.exe").string();
  struct Case {
    const char* name;
    Arguments args;
    const char* message;
  };
  // Each refusal must name its cause in the message and leave no setup.exe behind.
  const Case cases[] = {
      {"a file without a show", {(folder_ / "bin/saver.scr").string(), "-o", output}, "holds no show"},
      {"an unsafe install name", {show, "-o", output, "--install-name", "..\\lakes.scr"}, "install name"},
      {"a missing setup program", {show, "-o", output, "--installer", (folder_ / "none.exe").string()}, "none.exe"},
  };
  for (const Case& c : cases) {
    Built built = Setup(c.args);
    EXPECT_NE(0, built.status) << c.name;
    EXPECT_NE(std::string::npos, built.out.find(c.message)) << c.name << ": " << built.out;
    EXPECT_FALSE(std::filesystem::exists(output)) << c.name;
  }
  // The cases are no arguments, a show without -o, -o without a file, and two shows. RunSetup is
  // called directly rather than through Setup, whose catch would turn a base::Error into a status.
  for (const Arguments& args : {Arguments{}, Arguments{show}, Arguments{show, "-o"}, Arguments{show, show, "-o", output}}) {
    EXPECT_THROW(RunSetup(args, CommandContext{folder_ / "bin/showpack", std::cout}), UsageError);
  }
}

}  // namespace
}  // namespace showpack

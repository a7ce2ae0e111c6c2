/*
 * Wraps a built player file into an installer. WriteSetupFile reads the player's show texts,
 * derives the install name, title and link through SetupTextsFor, then has
 * installer::WriteInstaller write the output and reports its size.
 */
#include "tools/showpack/setup_file.h"

#include "installer/core/install_trailer.h"
#include "installer/core/installer_writer.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/show_file.h"
#include "tools/showpack/utf8_file_system.h"

namespace showpack {

namespace fs = std::filesystem;

// An empty install name falls back to one derived from the show title, and CheckInstallerNames
// then checks both the name and the website link.
SetupTexts SetupTextsFor(const package::TSCVarSizeInfo& strings, const std::string& installName) {
  SetupTexts texts{installName.empty() ? installer::DefaultInstallName(strings.ShowTitle) : installName,
                   strings.ShowTitle, strings.WebsiteLink};
  installer::CheckInstallerNames(texts.InstallName, texts.Link);
  return texts;
}

fs::path SetupProgramOrDefault(const fs::path& given, const fs::path& showpack) {
  // A path given with --installer is used as it is; otherwise FindWindowsProgram looks for
  // setup.exe starting from showpack's own path.
  if (!given.empty()) return given;
  fs::path found = FindWindowsProgram(showpack, "setup.exe");
  if (found.empty()) {
    throw base::Error("no setup.exe beside showpack or in ../../win32/bin; give one with --installer SETUP.exe");
  }
  return found;
}

void WriteSetupFile(const fs::path& setupProgram, const fs::path& player, const std::string& installName,
                    const fs::path& output, std::ostream& out) {
  const SetupTexts texts = SetupTextsFor(ReadPlayerShow(player).Strings, installName);
  installer::WriteInstaller(Utf8FileSystem(),
                            {setupProgram.string(), player.string(), texts.InstallName, texts.Title, texts.Link},
                            output.string());
  out << "wrote " << output.string() << ": installs " << texts.InstallName << ", " << fs::file_size(output)
      << " bytes\n";
}

}  // namespace showpack

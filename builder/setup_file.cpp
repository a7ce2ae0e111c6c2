/*
 * Prepares the texts an installer's trailer carries and writes installers. WriteSetupFile reads
 * the show from the player, derives the texts through SetupTextsFor, and passes all paths as UTF-8
 * with those texts to the installer writer.
 */
#include "builder/setup_file.h"

#include "base/file_system.h"
#include "builder/path_text.h"
#include "builder/show_file.h"
#include "builder/windows_programs.h"
#include "installer/core/install_trailer.h"
#include "installer/core/installer_writer.h"

namespace showpack {

namespace fs = std::filesystem;

SetupTexts SetupTextsFor(const package::ShowStrings& strings, const std::string& installName) {
  // An empty installName takes the name made from the show's title; a given one is used as it is.
  SetupTexts texts{installName.empty() ? installer::DefaultInstallName(strings.ShowTitle) : installName,
                   strings.ShowTitle, strings.WebsiteLink};
  // Throws before anything is written when the texts do not fit an installer.
  installer::CheckInstallerNames(texts.InstallName, texts.Link);
  return texts;
}

fs::path SetupProgramOrDefault(const fs::path& given, const fs::path& showpack) {
  if (!given.empty()) return given;
  fs::path found = FindWindowsProgram(showpack, "setup.exe");
  // FindWindowsProgram answers an empty path when it finds nothing.
  if (found.empty()) {
    throw base::Error("no setup.exe beside showpack or in ../../win32/bin; give one with --installer SETUP.exe");
  }
  return found;
}

SetupTexts WriteSetupFile(const fs::path& setupProgram, const fs::path& player, const std::string& installName,
                          const fs::path& output) {
  // Reading the show first makes a bare or damaged player fail before the output is touched.
  const SetupTexts texts = SetupTextsFor(ReadPlayerShow(player).Strings, installName);
  installer::WriteInstaller(base::DiskFileSystem(),
                            {Utf8OfPath(setupProgram), Utf8OfPath(player), texts.InstallName, texts.Title, texts.Link},
                            Utf8OfPath(output));
  return texts;
}

}  // namespace showpack

#pragma once
// Writing an installer: setup.exe followed by a player file, byte for byte (signed or not),
// and the trailer naming the file to install, the title and the link of the show it carries.
// Both `build --setup` and `setup` write installers through here.
#include <filesystem>
#include <string>

#include "package/show_package.h"

namespace showpack {

// What the trailer carries for a show.
struct SetupTexts {
  std::string InstallName;  // the given name, or one made from the title
  std::string Title;
  std::string Link;  // the show's website
};

// Throws base::Error, naming the value, when an installer cannot carry the texts.
SetupTexts SetupTextsFor(const package::ShowStrings& strings, const std::string& installName);

// The setup program to start from: `given`, or else setup.exe beside showpack or in
// ../../win32/bin from it. Throws base::Error when there is none.
std::filesystem::path SetupProgramOrDefault(const std::filesystem::path& given, const std::filesystem::path& showpack);

// Writes the installer for the show `player` carries and returns what its trailer says.
// installName empty: the name made from the show's title. Throws base::Error; no partial
// output is left.
SetupTexts WriteSetupFile(const std::filesystem::path& setupProgram, const std::filesystem::path& player,
                          const std::string& installName, const std::filesystem::path& output);

}  // namespace showpack

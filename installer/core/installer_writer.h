#pragma once
// Makes an installer: the setup program, then the player file, then the trailer and end mark.
#include <string>

#include "base/file_system.h"

namespace installer {

struct InstallerContents {
  std::string SetupProgram;  // path of setup.exe
  std::string PlayerFile;    // path of the player file carried as payload
  std::string InstallName;   // file name the installer writes, e.g. "Sunsets.scr"
  std::string Title;         // cut to 32 bytes
  std::string Link;          // empty, or an http, https or mailto address
};

// Writes the installer to outputPath. Throws base::Error when a name does not fit or a file
// cannot be read or written; a partly written output is removed.
void WriteInstaller(base::FileSystem& files, const InstallerContents& contents, const std::string& outputPath);

// The title made into a plain file name with the ".scr" extension: characters Windows forbids
// become "_", leading and trailing spaces and dots go, a device name gets a "_" appended.
std::string DefaultInstallName(const std::string& title);

}  // namespace installer

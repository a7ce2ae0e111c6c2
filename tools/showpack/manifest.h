#pragma once
// The show manifest: an INI file naming a show's texts, settings and files. Paths are
// relative to the manifest's folder. Every value is checked; a mistake raises ManifestError
// naming the manifest file and line.
#include <filesystem>
#include <string>
#include <string_view>

#include "player/package/package_writer.h"
#include "tools/showpack/ini_file.h"

namespace showpack {

struct Manifest {
  package::ShowContents Contents;  // members refer to their files
  std::string InstallName;         // [show] install_name, for the installer; empty when absent
};

// The extensions the player's picture loader decodes (lower case, without the dot).
bool IsPictureExtension(std::string_view extWithDot);

// The last component of a folder's absolute path: the default show title.
std::string FolderName(const std::filesystem::path& folder);

// `text` is the manifest's content, `file` its path (for messages and relative paths).
Manifest ParseManifest(std::string_view text, const std::filesystem::path& file);
Manifest ReadManifest(const std::filesystem::path& file);

// Manifest text notation: "\n" stands for a line break (CR LF), "\\" for a backslash.
std::string UnescapeText(std::string_view value);
std::string EscapeText(std::string_view text);

}  // namespace showpack

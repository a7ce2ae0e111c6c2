#pragma once
// What the installer does with its own file: find and check the trailer at its end, and copy
// the payload it carries to the target file.
#include <cstddef>
#include <memory>
#include <string>

#include "installer/core/install_trailer.h"
#include "base/file_system.h"

namespace installer {

inline constexpr size_t kCopyChunk = 0x80000;

// Reads the installer's last 406 bytes — of a signed installer, those in front of its
// certificate table (base::EndBeforeSignature) — and checks them; throws
// CorruptInstallerError, also when the file is too short or unreadable.
InstallTrailer ReadInstallTrailer(base::FileSystem& files, const std::string& installerPath);

// The folder as typed, with "\" appended unless it already ends with one.
std::string WithTrailingBackslash(std::string folder);

// Creates the target, replacing an existing file; throws base::IoError
// ("Cannot create file <target>").
std::unique_ptr<base::OutputFile> CreateTarget(base::FileSystem& files, const std::string& target);

// Copies the payload from the installer into the created target, chunk by chunk, and closes
// it. Any failure closes and removes the target and returns false; nothing is written but the
// target.
bool CopyPayload(base::FileSystem& files, const std::string& installerPath, const InstallTrailer& trailer,
                 std::unique_ptr<base::OutputFile> target, const std::string& targetPath, size_t chunk = kCopyChunk);

}  // namespace installer

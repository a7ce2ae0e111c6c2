/*
 * Implements the install steps in the order callers use them: read and check the trailer, create
 * the target, then copy the payload. CopyPayload reopens the installer and recomputes where the
 * payload starts, so a file changed after the trailer was read fails at the copy. In that case the
 * target is removed rather than left with wrong bytes.
 */
#include "installer/core/install_step.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/error.h"
#include "base/pe_signature.h"

namespace installer {

InstallTrailer ReadInstallTrailer(base::FileSystem& files, const std::string& installerPath) {
  try {
    auto installer = files.OpenRead(installerPath);
    // For an unsigned file this is its length. The tail is the 406 bytes just before this point.
    const int64_t end = base::EndBeforeSignature(*installer);
    if (end < kTailSize) throw CorruptInstallerError(kCorruptedText);
    std::array<uint8_t, kTailSize> tail;
    installer->ReadAt(end - kTailSize, tail);
    return DecodeInstallTrailer(tail, end);
  } catch (const CorruptInstallerError&) {
    throw;
  } catch (const base::Error&) {
    throw CorruptInstallerError(kCorruptedText);
  }
}

std::string WithTrailingBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::unique_ptr<base::OutputFile> CreateTarget(base::FileSystem& files, const std::string& target) {
  try {
    return files.Create(target);
  } catch (const base::IoError&) {
    throw base::IoError("Cannot create file " + target);
  }
}

bool CopyPayload(base::FileSystem& files, const std::string& installerPath, const InstallTrailer& trailer,
                 std::unique_ptr<base::OutputFile> target, const std::string& targetPath, size_t chunk) {
  try {
    auto installer = files.OpenRead(installerPath);
    int64_t remaining = trailer.PayloadSize();
    // The payload starts SetupSize bytes before the end. For a 5000-byte setup with a
    // 1,300,000-byte payload, the end is 1,305,406 and SetupSize is 1,300,406, so the offset is
    // 5000.
    int64_t offset = base::EndBeforeSignature(*installer) - trailer.SetupSize;
    // The trailer was checked against the file when it was read; the file may have changed since.
    if (remaining <= 0 || offset < 0) throw CorruptInstallerError(kCorruptedText);
    // A chunk of 0 would make empty pieces that never reduce remaining; the minimum of 1 keeps the
    // loop moving.
    std::vector<uint8_t> buffer(std::max<size_t>(chunk, 1));
    while (remaining > 0) {
      auto piece = std::span<uint8_t>(buffer).first(static_cast<size_t>(std::min<int64_t>(remaining, buffer.size())));
      installer->ReadAt(offset, piece);
      target->Write(piece);
      offset += static_cast<int64_t>(piece.size());
      remaining -= static_cast<int64_t>(piece.size());
    }
    target->Close();
    return true;
  } catch (...) {
    target.reset();
    files.Remove(targetPath);
    return false;
  }
}

}  // namespace installer

/*
 * Builds installer files and derives default install names. WriteInstaller encodes the tail before
 * creating the output, so a bad name, link or oversized player throws before anything is written.
 * It then appends the setup, the player and the tail in that order, and removes the output on any
 * failure. DefaultInstallName turns a title into a name meant to pass IsSafeSetupFileName.
 */
#include "installer/core/installer_writer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "base/error.h"
#include "base/stored_text.h"
#include "installer/core/install_step.h"
#include "installer/core/install_trailer.h"
#include "installer/core/setup_names.h"

namespace installer {
namespace {

// Copies in kCopyChunk pieces; the last piece may be shorter, and an empty source writes nothing.
void AppendFile(const base::ByteSource& source, base::OutputFile& output) {
  std::vector<uint8_t> buffer(kCopyChunk);
  int64_t size = source.Size();
  for (int64_t offset = 0; offset < size;) {
    auto piece = std::span<uint8_t>(buffer).first(static_cast<size_t>(std::min<int64_t>(size - offset, buffer.size())));
    source.ReadAt(offset, piece);
    output.Write(piece);
    offset += static_cast<int64_t>(piece.size());
  }
}

}  // namespace

void WriteInstaller(base::FileSystem& files, const InstallerContents& contents, const std::string& outputPath) {
  auto setup = files.OpenRead(contents.SetupProgram);
  auto player = files.OpenRead(contents.PlayerFile);
  // SetupSize is an int32 that includes the 406-byte tail, so the player may be at most INT32_MAX
  // - 406 bytes.
  if (player->Size() > std::numeric_limits<int32_t>::max() - kTailSize) {
    throw base::Error("Player file " + contents.PlayerFile + " is too large for an installer");
  }
  InstallTrailer trailer;
  trailer.SetupSize = static_cast<int32_t>(player->Size() + kTailSize);
  trailer.SetupFileName = contents.InstallName;
  // Cut to fit the 32-byte title field before encoding.
  trailer.SetupTitle = base::StoredTextPrefix(contents.Title, kTitleField);
  trailer.SetupLink = contents.Link;
  auto tail = EncodeInstallTrailer(trailer);

  auto output = files.Create(outputPath);
  try {
    AppendFile(*setup, *output);
    AppendFile(*player, *output);
    output->Write(tail);
    output->Close();
  } catch (...) {
    // The output is released, which closes the file, before removing it.
    output.reset();
    files.Remove(outputPath);
    throw;
  }
}

std::string DefaultInstallName(const std::string& title) {
  // Letters of every script are kept: UTF-8's multi-byte sequences are never forbidden.
  std::string stem;
  for (char c : title) {
    // Forbidden characters are replaced rather than dropped, so the length does not change.
    stem += IsForbiddenInFileName(c) ? '_' : c;
  }
  auto keep = [](char c) { return c != ' ' && c != '.'; };
  // Leading, then trailing, spaces and dots go: " .My Show. " becomes "My Show".
  stem.erase(stem.begin(), std::find_if(stem.begin(), stem.end(), keep));
  stem.erase(std::find_if(stem.rbegin(), stem.rend(), keep).base(), stem.end());
  // A title made only of spaces and dots, or an empty one, gets the fixed stem.
  if (stem.empty()) stem = "Screensaver";
  // Shortened to fit 255 bytes with ".scr", never inside a character's byte sequence.
  size_t length = std::min<size_t>(stem.size(), 251);
  while (length > 0 && length < stem.size() && (static_cast<unsigned char>(stem[length]) & 0xC0) == 0x80) --length;
  stem.resize(length);
  // A device stem such as "CON" becomes "CON_.scr".
  if (!IsSafeSetupFileName(stem + ".scr")) stem += '_';
  return stem + ".scr";
}

}  // namespace installer

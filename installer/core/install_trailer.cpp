/*
 * Converts between InstallTrailer and the 406 bytes that end an installer, using one layout. A
 * 4-byte size sits at 0, the name at 4, the title at 260 and the link at 292. Two zero bytes
 * follow up to 396, then the end mark. Decoding checks what an installer acts on. Encoding first
 * runs CheckInstallerNames, so the names and link it writes pass the checks that decoding makes.
 */
#include "installer/core/install_trailer.h"

#include <algorithm>
#include <cstring>

#include "base/links.h"
#include "base/little_endian.h"
#include "installer/core/setup_names.h"

namespace installer {
namespace {

constexpr size_t kFileNameOffset = 4;
constexpr size_t kTitleOffset = kFileNameOffset + kFileNameField;  // 260
constexpr size_t kLinkOffset = kTitleOffset + kTitleField;         // 292

// Text ends at the first 0 or at the end of the field, so a 256-byte name with no 0 is read whole.
std::string ReadText(std::span<const uint8_t> field) {
  auto end = std::find(field.begin(), field.end(), uint8_t{0});
  return std::string(field.begin(), end);
}

// At most the field's size is copied. The tail is zero-filled beforehand, so shorter text ends
// with a 0, and text that fills the field has none.
void WriteText(std::span<uint8_t> field, const std::string& text) {
  std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
}

}  // namespace

InstallTrailer DecodeInstallTrailer(std::span<const uint8_t, kTailSize> tail, int64_t fileSize) {
  // Built once and thrown by copy from each check.
  const CorruptInstallerError corrupt(kCorruptedText);
  // The end mark is compared byte by byte, so case matters. Only 10 bytes are compared, leaving
  // out the literal's closing '\0'.
  if (std::memcmp(tail.data() + kTrailerSize, kEndMark, kEndMarkSize) != 0) throw corrupt;

  InstallTrailer trailer;
  // The raw unsigned value is read as signed, so four 0xFF bytes give -1, which the next check
  // refuses.
  trailer.SetupSize = static_cast<int32_t>(base::LoadU32(tail.data()));
  // An empty payload, or one that would start before the file does, cannot be copied.
  if (trailer.SetupSize <= kTailSize || trailer.SetupSize > fileSize) throw corrupt;

  trailer.SetupFileName = ReadText(tail.subspan(kFileNameOffset, kFileNameField));
  if (!IsSafeSetupFileName(trailer.SetupFileName)) throw corrupt;
  trailer.SetupTitle = ReadText(tail.subspan(kTitleOffset, kTitleField));
  trailer.SetupLink = ReadText(tail.subspan(kLinkOffset, kLinkField));
  // An unusable link is dropped rather than making the installer corrupt.
  if (!base::IsOpenableLink(trailer.SetupLink)) trailer.SetupLink.clear();
  return trailer;
}

void CheckInstallerNames(const std::string& installName, const std::string& link) {
  if (!IsSafeSetupFileName(installName)) {
    throw base::Error("install name \"" + installName +
                      "\" is not a plain file name ending in .scr that Windows accepts");
  }
  if (!link.empty() && !base::IsOpenableLink(link)) {
    throw base::Error("the installer opens only http, https and mailto links, not \"" + link + "\"");
  }
  // The length is checked after the scheme check, so a bad link reports its scheme first.
  if (link.size() > kLinkField) {
    throw base::Error("the installer's link \"" + link + "\" is longer than " + std::to_string(kLinkField) + " bytes");
  }
}

std::array<uint8_t, kTailSize> EncodeInstallTrailer(const InstallTrailer& trailer) {
  CheckInstallerNames(trailer.SetupFileName, trailer.SetupLink);
  // The smallest accepted SetupSize is 407, which gives one payload byte.
  if (trailer.SetupSize <= kTailSize) throw base::Error("an installer needs a payload of at least one byte");

  // Zero-filled so that the two bytes after the link and any text padding are 0.
  std::array<uint8_t, kTailSize> tail{};
  auto bytes = std::span<uint8_t>(tail);
  base::StoreU32(tail.data(), static_cast<uint32_t>(trailer.SetupSize));
  WriteText(bytes.subspan(kFileNameOffset, kFileNameField), trailer.SetupFileName);
  WriteText(bytes.subspan(kTitleOffset, kTitleField), trailer.SetupTitle);
  WriteText(bytes.subspan(kLinkOffset, kLinkField), trailer.SetupLink);
  std::memcpy(tail.data() + kTrailerSize, kEndMark, kEndMarkSize);
  return tail;
}

}  // namespace installer

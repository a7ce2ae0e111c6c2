#pragma once
// The record at the end of an installer file. An installer is laid out as
//   [setup program image][payload: the player file][InstallTrailer, 396 bytes]["MOSAICPACK"]
// SetupSize counts from the first payload byte to the end of the file, so the payload is
// SetupSize - 406 bytes long and starts SetupSize bytes before the end.
// Integers are little-endian; texts are ANSI bytes ending at the first 0 or filling the field.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "base/error.h"

namespace installer {

inline constexpr int64_t kTrailerSize = 396;
inline constexpr int64_t kEndMarkSize = 10;
inline constexpr int64_t kTailSize = kTrailerSize + kEndMarkSize;  // 406
inline constexpr char kEndMark[] = "MOSAICPACK";
inline constexpr char kCorruptedText[] = "The file is corrupted. Setup can not continue.";

inline constexpr size_t kFileNameField = 256;
inline constexpr size_t kTitleField = 32;
inline constexpr size_t kLinkField = 102;

struct InstallTrailer {
  int32_t SetupSize = 0;
  std::string SetupFileName;
  std::string SetupTitle;
  std::string SetupLink;  // empty when none was stored or it is not a web or mail address

  int64_t PayloadSize() const { return SetupSize - kTailSize; }
};

// The installer is damaged or was not made for this program.
class CorruptInstallerError : public base::Error {
 public:
  using base::Error::Error;
};

// Decodes the last 406 bytes of an installer file of fileSize bytes and checks them: the end
// mark, a SetupSize that fits the file, and a SetupFileName that is a plain ".scr" file name.
// A SetupLink that is not an http, https or mailto address is dropped. Throws
// CorruptInstallerError.
InstallTrailer DecodeInstallTrailer(std::span<const uint8_t, kTailSize> tail, int64_t fileSize);

// Throws base::Error, naming the value, when an installer could not carry this install name or
// link: the name must be a plain ".scr" file name, the link empty or an http, https or mailto
// address of at most 102 bytes.
void CheckInstallerNames(const std::string& installName, const std::string& link);

// The 406 bytes that end an installer: the trailer and the end mark. Throws base::Error as
// CheckInstallerNames does, or for an empty payload; a longer title is cut.
std::array<uint8_t, kTailSize> EncodeInstallTrailer(const InstallTrailer& trailer);

}  // namespace installer

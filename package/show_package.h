#pragma once
// The show package: the data appended to the player file. In-memory forms of its fixed header,
// its table records and its twelve strings, plus the constants of the byte layout.
//
// File layout (the package ends at the end of the file, or in front of the certificate table of
// a signed file; P = that end - TotalSize):
//   preview member | picture section (PictureTable, members) | background member |
//   music section (MusicTable, members) | strings | ShowHeader (104) | "MOSAICPACK" (10)
// Picture offsets count from P; music offsets count from the start of the music section.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace package {

inline constexpr int32_t kShowHeaderSize = 104;
inline constexpr int32_t kMemberEntrySize = 16;
inline constexpr std::string_view kEndMark = "MOSAICPACK";
inline constexpr int32_t kEndMarkSize = 10;
// Header plus end mark: the fixed bytes at the very end of every package.
inline constexpr int32_t kTrailerSize = kShowHeaderSize + kEndMarkSize;
inline constexpr int32_t kExtFieldSize = 5;
inline constexpr int32_t kStringCount = 12;
inline constexpr int32_t kMaxStringLength = 65535;

enum ImageOrderKind : int32_t { Sequential = 0, Random = 1, Mixed = 2 };

struct ShowHeader {
  int32_t TotalSize = 0;
  int32_t HostFileSize = 0;  // written as 0; the reader sets it to the file's end (base::EndBeforeSignature)
  int32_t ImageCount = 0;
  int32_t MusicCount = 0;
  int32_t Seconds = 10;
  int32_t ImageOrder = Sequential;
  int32_t ImageSectionSize = 0;
  int32_t BackgroundSize = 0;
  int32_t PreviewSize = 0;
  int32_t MusicSectionSize = 0;
  int32_t StringsSize = 0;
  uint32_t BackColor = 0;      // 0x00BBGGRR
  uint32_t GradientColor = 0;  // 0x00BBGGRR
  int32_t GradientStyle = 1;
  bool Stretch = false;
  bool Resize = true;
  bool Loop = true;
  bool Mute = false;
  bool Shuffle = false;
  bool DesktopStart = false;
  int32_t EffectSpeed = 5;
  std::string BackgroundExt;  // ".jpg"; empty when there is no background member

  bool operator==(const ShowHeader&) const = default;
};

struct MemberEntry {
  int32_t Offset = 0;  // pictures: from the package start; melodies: from the music section start
  int32_t Size = 0;
  std::string Ext;  // ".jpg", ".jpeg", ".mp3"

  bool operator==(const MemberEntry&) const = default;
};

// The twelve strings, in stored order.
struct ShowStrings {
  std::string ShowTitle;
  std::string AboutText;
  std::string WebsiteLink;
  std::array<std::string, 6> Reserved;
  std::string F1Link;
  std::string ExitLink;
  std::string EffectSelection;  // one byte per enabled effect, value = effect number 1..102

  bool operator==(const ShowStrings&) const = default;
};

// The strings as a list in stored order, for code that treats them alike.
std::array<const std::string*, kStringCount> StringsInOrder(const ShowStrings& strings);
std::array<std::string*, kStringCount> StringsInOrder(ShowStrings& strings);

// GradientStyle 1..8 -> the style number handed to the gradient painter.
inline constexpr std::array<int32_t, 8> GradientStyleTable = {1, 0, 2, 3, 4, 5, 10, 12};
// The painter style for a stored GradientStyle; nothing when it lies outside 1..8.
std::optional<int32_t> PainterStyleFor(int32_t gradientStyle);

// True for a dot followed by 1 to 4 ASCII letters or digits: the only extensions accepted,
// since they become the ends of temporary file names.
bool IsValidMemberExt(std::string_view ext);

struct ShowPackage {
  ShowHeader Header;
  ShowStrings Strings;
  std::vector<MemberEntry> PictureTable;
  std::vector<MemberEntry> MusicTable;
};

}  // namespace package

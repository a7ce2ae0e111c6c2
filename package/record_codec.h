#pragma once
// Byte-exact (de)serialisation of the fixed records: ShowHeader (104 bytes) and MemberEntry
// (16 bytes). Explicit little-endian byte handling, so the layout does not depend on the
// compiler's struct packing or on the host's byte order.
#include <array>
#include <cstdint>
#include <span>

#include "base/little_endian.h"
#include "package/show_package.h"

namespace package {

// Field offsets inside the ShowHeader record.
namespace header_field {
inline constexpr int TotalSize = 0;
inline constexpr int HostFileSize = 4;
inline constexpr int ImageCount = 8;
inline constexpr int MusicCount = 12;
inline constexpr int Seconds = 16;
inline constexpr int ImageOrder = 20;
inline constexpr int ImageSectionSize = 24;
inline constexpr int BackgroundSize = 28;
inline constexpr int PreviewSize = 32;
inline constexpr int MusicSectionSize = 36;
inline constexpr int StringsSize = 40;
inline constexpr int BackColor = 44;
inline constexpr int GradientColor = 48;
inline constexpr int GradientStyle = 52;
inline constexpr int Stretch = 56;
inline constexpr int Resize = 57;
inline constexpr int Loop = 58;
inline constexpr int Mute = 59;
inline constexpr int Shuffle = 60;
inline constexpr int DesktopStart = 61;
inline constexpr int EffectSpeed = 64;
inline constexpr int BackgroundExt = 68;
inline constexpr int ReservedTail = 73;
}  // namespace header_field

namespace entry_field {
inline constexpr int Offset = 0;
inline constexpr int Size = 4;
inline constexpr int Ext = 8;
inline constexpr int Reserved = 13;
}  // namespace entry_field

static_assert(header_field::StringsSize + 4 == header_field::BackColor);
static_assert(header_field::GradientStyle + 4 == header_field::Stretch);
static_assert(header_field::DesktopStart + 1 + 2 == header_field::EffectSpeed);
static_assert(header_field::EffectSpeed + 4 == header_field::BackgroundExt);
static_assert(header_field::BackgroundExt + kExtFieldSize == header_field::ReservedTail);
static_assert(header_field::ReservedTail + 31 == kShowHeaderSize);
static_assert(entry_field::Ext + kExtFieldSize == entry_field::Reserved);
static_assert(entry_field::Reserved + 3 == kMemberEntrySize);
static_assert(kTrailerSize == 114);

using HeaderBytes = std::array<uint8_t, kShowHeaderSize>;
using EntryBytes = std::array<uint8_t, kMemberEntrySize>;

// Extensions longer than 5 bytes are cut to 5 by the encoders; callers validate before.
HeaderBytes EncodeShowHeader(const ShowHeader& header);
ShowHeader DecodeShowHeader(std::span<const uint8_t, kShowHeaderSize> bytes);
EntryBytes EncodeMemberEntry(const MemberEntry& entry);
MemberEntry DecodeMemberEntry(std::span<const uint8_t, kMemberEntrySize> bytes);

// Little-endian helpers shared by the package code.
using base::LoadU16;
using base::LoadU32;
using base::StoreU16;
using base::StoreU32;
int32_t LoadI32(const uint8_t* p);

}  // namespace package

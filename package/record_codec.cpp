/*
 * Packs and unpacks the fixed header and member-entry records field by field at the offsets from
 * record_codec.h, using little-endian helpers, so the bytes are the same on any host. Signed
 * fields go through the unsigned helpers with a cast. Flags are single bytes that read as true
 * when nonzero, and extensions use a fixed five-byte field. Encoders start from a zeroed array, so
 * padding, reserved bytes and the unused end of a short extension are written as zero.
 */
#include "package/record_codec.h"

#include <algorithm>
#include <cstring>

namespace package {

// Converting uint32_t to int32_t wraps in C++20, so the bytes FF FF FF FF load as -1.
int32_t LoadI32(const uint8_t* p) { return static_cast<int32_t>(LoadU32(p)); }

namespace {

void StoreI32(uint8_t* p, int32_t v) { StoreU32(p, static_cast<uint32_t>(v)); }

// char[5]: the text ends at the first 0 byte or fills all five bytes.
std::string LoadExt(const uint8_t* p) {
  // Without a 0 byte, find returns p + 5 and all five bytes form the text; ".png" followed by 0
  // loads as ".png".
  const uint8_t* end = std::find(p, p + kExtFieldSize, 0);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));
}

void StoreExt(uint8_t* p, const std::string& ext) {
  // No terminator is written; the zeroed array supplies one after a shorter extension, and a
  // five-byte extension fills the field, which LoadExt reads back whole.
  std::memcpy(p, ext.data(), std::min<size_t>(ext.size(), kExtFieldSize));
}

}  // namespace

HeaderBytes EncodeShowHeader(const ShowHeader& h) {
  namespace f = header_field;
  HeaderBytes b{};
  uint8_t* p = b.data();
  StoreI32(p + f::TotalSize, h.TotalSize);
  StoreI32(p + f::HostFileSize, h.HostFileSize);
  StoreI32(p + f::ImageCount, h.ImageCount);
  StoreI32(p + f::MusicCount, h.MusicCount);
  StoreI32(p + f::Seconds, h.Seconds);
  StoreI32(p + f::ImageOrder, h.ImageOrder);
  StoreI32(p + f::ImageSectionSize, h.ImageSectionSize);
  StoreI32(p + f::BackgroundSize, h.BackgroundSize);
  StoreI32(p + f::PreviewSize, h.PreviewSize);
  StoreI32(p + f::MusicSectionSize, h.MusicSectionSize);
  StoreI32(p + f::StringsSize, h.StringsSize);
  StoreU32(p + f::BackColor, h.BackColor);
  StoreU32(p + f::GradientColor, h.GradientColor);
  StoreI32(p + f::GradientStyle, h.GradientStyle);
  // bool fields are stored as the bytes 1 or 0.
  p[f::Stretch] = h.Stretch;
  p[f::Resize] = h.Resize;
  p[f::Loop] = h.Loop;
  p[f::Mute] = h.Mute;
  p[f::Shuffle] = h.Shuffle;
  p[f::DesktopStart] = h.DesktopStart;
  StoreI32(p + f::EffectSpeed, h.EffectSpeed);
  StoreExt(p + f::BackgroundExt, h.BackgroundExt);
  return b;
}

// Decodes without validating anything; callers rely on CheckShowHeader for that.
ShowHeader DecodeShowHeader(std::span<const uint8_t, kShowHeaderSize> bytes) {
  namespace f = header_field;
  const uint8_t* p = bytes.data();
  ShowHeader h;
  h.TotalSize = LoadI32(p + f::TotalSize);
  h.HostFileSize = LoadI32(p + f::HostFileSize);
  h.ImageCount = LoadI32(p + f::ImageCount);
  h.MusicCount = LoadI32(p + f::MusicCount);
  h.Seconds = LoadI32(p + f::Seconds);
  h.ImageOrder = LoadI32(p + f::ImageOrder);
  h.ImageSectionSize = LoadI32(p + f::ImageSectionSize);
  h.BackgroundSize = LoadI32(p + f::BackgroundSize);
  h.PreviewSize = LoadI32(p + f::PreviewSize);
  h.MusicSectionSize = LoadI32(p + f::MusicSectionSize);
  h.StringsSize = LoadI32(p + f::StringsSize);
  h.BackColor = LoadU32(p + f::BackColor);
  h.GradientColor = LoadU32(p + f::GradientColor);
  h.GradientStyle = LoadI32(p + f::GradientStyle);
  // Any nonzero byte reads as true, so a stored 2 comes back as 1 after decoding and re-encoding.
  h.Stretch = p[f::Stretch] != 0;
  h.Resize = p[f::Resize] != 0;
  h.Loop = p[f::Loop] != 0;
  h.Mute = p[f::Mute] != 0;
  h.Shuffle = p[f::Shuffle] != 0;
  h.DesktopStart = p[f::DesktopStart] != 0;
  h.EffectSpeed = LoadI32(p + f::EffectSpeed);
  h.BackgroundExt = LoadExt(p + f::BackgroundExt);
  return h;
}

EntryBytes EncodeMemberEntry(const MemberEntry& e) {
  EntryBytes b{};
  StoreI32(b.data() + entry_field::Offset, e.Offset);
  StoreI32(b.data() + entry_field::Size, e.Size);
  StoreExt(b.data() + entry_field::Ext, e.Ext);
  return b;
}

// Offset and Size may decode negative; CheckEntry rejects such entries.
MemberEntry DecodeMemberEntry(std::span<const uint8_t, kMemberEntrySize> bytes) {
  MemberEntry e;
  e.Offset = LoadI32(bytes.data() + entry_field::Offset);
  e.Size = LoadI32(bytes.data() + entry_field::Size);
  e.Ext = LoadExt(bytes.data() + entry_field::Ext);
  return e;
}

}  // namespace package

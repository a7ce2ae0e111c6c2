/*
 * Turns metafile bytes into a picture. Enhanced or Windows-format bytes become a GDI
 * enhanced-metafile handle plus a pixel size. RenderMetafile checks that size, plays the handle
 * into two device-independent bitmaps, one filled black and one white, and builds a masked picture
 * from the pixels where they agree. A Windows metafile with the placeable header takes its size
 * from that header, scaled to the screen DPI; any other takes it from the bounds GDI records on
 * conversion. Damaged or empty input ends in a pictures::PictureError.
 */
#include "player/win32/metafile_renderer.h"

#include <windows.h>

#include <cstring>

#include "player/pictures/metafile_size.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/picture_limits.h"
#include "win32common/dib_section.h"

namespace saver {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
// Length of the placeable header: the records handed to GDI start right after it.
constexpr size_t kPlaceableHeaderSize = 22;

using UniqueEnhMetafile =
    win32common::UniqueHandle<HENHMETAFILE, win32common::NullInvalidTraits<HENHMETAFILE, &DeleteEnhMetaFile>>;

// Horizontal pixels per inch of the screen, or 96 when no screen DC can be had.
int ScreenDpi() {
  win32common::WindowDc screen(nullptr);
  return screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSX) : 96;
}

// Little-endian signed field; bytes 0x38 0xFF give 0xFF38, which is -200. The caller keeps at + 1
// inside data.
int16_t ReadInt16(std::span<const uint8_t> data, size_t at) {
  return int16_t(uint16_t(data[at] | (data[at + 1] << 8)));
}

struct Metafile {
  UniqueEnhMetafile Handle;
  pictures::MetafileSize Size;
};

pictures::MetafileRect FromRect(const RECTL& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

Metafile FromEnhanced(std::span<const uint8_t> data) {
  Metafile result;
  result.Handle.Reset(SetEnhMetaFileBits(UINT(data.size()), data.data()));
  if (!result.Handle) throw pictures::PictureError("The enhanced metafile is damaged");
  ENHMETAHEADER header = {};
  // The header is zeroed first, so an unread header yields empty rectangles rather than garbage.
  GetEnhMetaFileHeader(result.Handle.Get(), sizeof(header), &header);
  result.Size =
      pictures::EnhancedMetafileSize(FromRect(header.rclFrame), FromRect(header.rclBounds), ScreenDpi());
  return result;
}

Metafile FromWindows(std::span<const uint8_t> data) {
  Metafile result;
  uint32_t key = 0;
  if (data.size() >= 4) std::memcpy(&key, data.data(), 4);
  // The placeable path is taken only when the first four bytes match the key and records follow
  // the header. With fewer than four bytes the key stays 0 and cannot match.
  if (key == kPlaceableKey && data.size() > kPlaceableHeaderSize) {
    // Bounding box extent in metafile units, with inch giving units per inch. For example, 1440
    // units at 1440 per inch on a 96 DPI screen is 96 pixels.
    const int width = ReadInt16(data, 10) - ReadInt16(data, 6);
    const int height = ReadInt16(data, 12) - ReadInt16(data, 8);
    const int inch = uint16_t(data[14] | (data[15] << 8));
    if (inch <= 0 || width <= 0 || height <= 0) throw pictures::PictureError("The metafile header is damaged");
    const int dpi = ScreenDpi();
    // The placeable header's fields are 16 bits: these products cannot overflow.
    result.Size = {MulDiv(width, dpi, inch), MulDiv(height, dpi, inch)};
    // Extents in hundredths of a millimetre, 2540 per inch, so the example above gives 2540. This
    // tells GDI the picture's physical size.
    METAFILEPICT picture = {MM_ANISOTROPIC, MulDiv(width, 2540, inch), MulDiv(height, 2540, inch), nullptr};
    const auto records = data.subspan(kPlaceableHeaderSize);
    result.Handle.Reset(SetWinMetaFileBits(UINT(records.size()), records.data(), nullptr, &picture));
  } else {
    // With no header, GDI converts with its own defaults. The size is read from the recorded
    // bounds only when conversion worked.
    result.Handle.Reset(SetWinMetaFileBits(UINT(data.size()), data.data(), nullptr, nullptr));
    if (result.Handle) {
      ENHMETAHEADER header = {};
      GetEnhMetaFileHeader(result.Handle.Get(), sizeof(header), &header);
      result.Size = pictures::InclusiveBoundsSize(FromRect(header.rclBounds));
    }
  }
  // A null handle from either path is rejected here.
  if (!result.Handle) throw pictures::PictureError("The metafile is damaged");
  return result;
}

}  // namespace

raster::Picture RenderMetafile(std::span<const uint8_t> data, pictures::PictureFormat format) {
  const Metafile metafile =
      format == pictures::PictureFormat::EnhancedMetafile ? FromEnhanced(data) : FromWindows(data);
  // A zero or negative size is rejected before the limits are checked and before any bitmap is
  // made.
  if (metafile.Size.Width <= 0 || metafile.Size.Height <= 0) throw pictures::PictureError("The metafile is empty");
  pictures::CheckPictureSize(metafile.Size.Width, metafile.Size.Height);
  const int width = int(metafile.Size.Width);
  const int height = int(metafile.Size.Height);

  // Played once over black and once over white: a pixel that comes out the same both times
  // was painted, the others are background.
  const RECT area{0, 0, width, height};
  win32common::DibSection overBlack(width, height);
  win32common::DibSection overWhite(width, height);
  overBlack.Fill(0x000000);
  overWhite.Fill(0xFFFFFF);
  PlayEnhMetaFile(overBlack.Dc(), metafile.Handle.Get(), &area);
  PlayEnhMetaFile(overWhite.Dc(), metafile.Handle.Get(), &area);
  // GDI must finish drawing into both DIB sections before their memory is read below.
  GdiFlush();

  raster::Picture picture;
  picture.Kind = raster::Transparency::Mask;
  picture.Pixels.SetSize(width, height);
  const uint32_t* black = overBlack.Pixels();
  const uint32_t* white = overWhite.Pixels();
  raster::Pixel* out = picture.Pixels.Data();
  const size_t count = size_t(width) * size_t(height);
  for (size_t i = 0; i < count; ++i) {
    // Only the colour bytes are compared; the top byte is not part of what GDI draws.
    const uint32_t b = black[i] & 0x00FFFFFFu;
    const uint32_t w = white[i] & 0x00FFFFFFu;
    // A red stroke gives 0xFF0000 on both grounds, so it becomes opaque 0xFFFF0000. An untouched
    // pixel is 0x000000 against 0xFFFFFF, so it becomes 0, transparent.
    out[i] = b == w ? (b | 0xFF000000u) : 0;
  }
  return picture;
}

}  // namespace saver

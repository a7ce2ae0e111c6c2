/*
 * Decodes a BMP file in memory. It checks the BM signature, reads the pixel-data offset at byte 10
 * and the DIB header at byte 14, and checks the picture size against maxPixels. It then reads the
 * palette and confirms the rows are present before it allocates and decodes the bitmap.
 */
#include <algorithm>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/dib.h"
#include "player/pictures/picture_limits.h"

namespace pictures {

using detail::ByteReader;
using detail::DibHeader;

raster::Picture DecodeBmp(std::span<const uint8_t> data, int64_t maxPixels) {
  const ByteReader in(data, "BMP");
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M') in.Fail("not a Windows bitmap file");
  const uint32_t bitsField = in.U32(10);
  const DibHeader header = detail::ReadDibHeader(in, 14);
  // A negative stored height marks top-down rows. Widening to 64 bits first lets even the lowest
  // int32 value be negated.
  const bool topDown = header.Height < 0;
  const int64_t height = topDown ? -int64_t(header.Height) : header.Height;
  CheckPictureSize(header.Width, height, maxPixels);

  // Some writers store fewer palette entries than they declare; the pixel offset, when it is
  // plausible, tells where the palette really ends.
  const bool bitsFieldValid = bitsField >= header.PaletteOffset && bitsField < data.size();
  const uint64_t paletteLimit = bitsFieldValid ? bitsField : data.size();
  const std::vector<raster::Pixel> palette =
      detail::ReadDibPalette(in, header, header.PaletteOffset, paletteLimit);
  uint64_t bitsOffset = bitsField;
  if (!bitsFieldValid) {
    // Without a usable pixel offset, the pixels are taken to start right after the declared
    // palette. A 4-bit file with ColorsUsed 0 has 16 four-byte entries, so the pixels start 64
    // bytes past PaletteOffset. Above 8 bits the capacity is 0, so only ColorsUsed counts.
    const uint64_t capacity = header.BitCount <= 8 ? uint64_t(1) << header.BitCount : 0;
    const uint64_t entries = header.ColorsUsed == 0 ? capacity
                             : capacity == 0        ? header.ColorsUsed
                                                    : std::min<uint64_t>(header.ColorsUsed, capacity);
    bitsOffset = header.PaletteOffset + entries * (header.Core ? 3 : 4);
  }

  detail::RequireDibRows(in, header, bitsOffset, header.Width, height);
  raster::Picture picture;
  picture.Pixels = raster::Bitmap(header.Width, int32_t(height));
  detail::DecodeDibRows(in, header, palette, bitsOffset, topDown, picture.Pixels);
  return picture;
}

}  // namespace pictures

#pragma once
// The device-independent bitmap inside BMP files and icon images: its header, palette and
// pixel rows. Shared by the BMP and ICO decoders.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "player/pictures/byte_reader.h"
#include "raster/bitmap.h"

namespace pictures::detail {

enum DibCompression : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3 };

struct DibHeader {
  int32_t Width = 0;
  int32_t Height = 0;       // as stored: negative for top-down rows
  uint16_t BitCount = 0;
  uint32_t Compression = kBiRgb;
  uint32_t ColorsUsed = 0;
  std::array<uint32_t, 3> Masks{};  // red, green, blue, for 16 and 32 bits per pixel
  bool Core = false;                // 12-byte header: 3-byte palette entries
  uint64_t PaletteOffset = 0;       // where the palette starts, after the header and masks
};

// Reads the header starting at `offset` (its size field). Validates what the decoders rely
// on: the size and bit count, and a compression that fits the bit count.
DibHeader ReadDibHeader(const ByteReader& in, uint64_t offset);

// Palette entries from `offset`, at most the bit count allows and at most up to `limit`;
// always 256 entries long, the missing ones black. Empty for 16 bits and up.
std::vector<raster::Pixel> ReadDibPalette(const ByteReader& in, const DibHeader& header,
                                          uint64_t offset, uint64_t limit);

// Bytes per stored row of `width` pixels at `bitCount`, rows padded to 4 bytes.
uint64_t DibStride(int64_t width, uint32_t bitCount);

// Throws PictureError unless the uncompressed rows of a width × height image are all there
// from bitsOffset on (the last row's padding may be missing). Decoders call it before they
// allocate the picture, so a small damaged file never asks for a large bitmap.
void RequireDibRows(const ByteReader& in, const DibHeader& header, uint64_t bitsOffset,
                    int64_t width, int64_t height);

// Decodes `height` rows of pixels from `bits` (the rows in stored order) into out, which must
// be width × height. X bytes are 0. Throws PictureError when the data is short.
void DecodeDibRows(const ByteReader& in, const DibHeader& header,
                   const std::vector<raster::Pixel>& palette, uint64_t bitsOffset,
                   bool topDown, raster::Bitmap& out);

}  // namespace pictures::detail

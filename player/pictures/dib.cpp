/*
 * Reads the device-independent bitmap layout shared by BMP files and icon images. A caller gets a
 * DibHeader from ReadDibHeader, which validates the layout and fills default masks. It then passes
 * that header to ReadDibPalette, to RequireDibRows before allocating, and to DecodeDibRows.
 * DecodeDibRows either walks the run-length stream in DecodeRle or unpacks fixed-size rows by bit
 * depth, using Channel for 16- and 32-bit masks.
 */
#include "player/pictures/dib.h"

#include <algorithm>
#include <bit>

namespace pictures::detail {

namespace {

// Extracts one colour channel under a mask and widens it to 8 bits by repeating its bits, so
// the largest value gives 255 (5-bit 31 -> 255, 16 -> 132).
struct Channel {
  uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;

  explicit Channel(uint32_t mask) : Mask(mask) {
    if (mask == 0) return;
    // Shift is where the field starts and Bits its width: mask 0x07E0 gives Shift 5 and Bits 6.
    Shift = std::countr_zero(mask);
    Bits = std::bit_width(mask >> Shift);
  }
  uint32_t Extract(uint32_t raw) const {
    if (Bits == 0) return 0;
    uint32_t v = (raw & Mask) >> Shift;
    // Fields wider than 8 bits keep their top 8 bits, so a 10-bit 1023 gives 255.
    if (Bits >= 8) return v >> (Bits - 8);
    uint32_t r = v << (8 - Bits);
    // Each pass copies the value's high bits into the gap below until 8 bits are filled: 6-bit 63
    // gives 252 | 3 = 255.
    for (int filled = Bits; filled < 8; filled += Bits) r |= r >> Bits;
    return r & 0xFF;
  }
};

bool IsBitCount(uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Decodes an RLE8 or RLE4 stream of two-byte codes into out, flipping rows unless topDown. Pixels
// no code writes keep out's existing value. Decoding stops at the end-of-bitmap code or once y
// reaches the height.
void DecodeRle(const ByteReader& in, const DibHeader& header,
               const std::vector<raster::Pixel>& palette, uint64_t offset, bool topDown,
               raster::Bitmap& out) {
  const bool rle8 = header.Compression == kBiRle8;
  const int64_t width = out.Width();
  const int64_t height = out.Height();
  std::span<const uint8_t> d = in.Tail(offset);
  size_t pos = 0;
  int64_t x = 0;
  int64_t y = 0;  // stored row: 0 is the first row in the file
  auto put = [&](uint8_t index) {
    // Pixels past the width are dropped but still advance x, so an over-long run never writes
    // outside the row.
    if (x < width) out.Row(int32_t(topDown ? y : height - 1 - y))[x] = palette[index];
    ++x;
  };
  while (y < height) {
    if (d.size() - pos < 2) in.Fail("the run-length data is truncated");
    const uint8_t count = d[pos];
    const uint8_t value = d[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) {
        // RLE4 runs alternate the high and low nibble: count 5 with value 0x12 gives indexes 1, 2,
        // 1, 2, 1.
        put(rle8 ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F));
      }
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (d.size() - pos < 2) in.Fail("the run-length data is truncated");
      // A delta moves right and down without writing the pixels it skips.
      x += d[pos];
      y += d[pos + 1];
      pos += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const size_t bytes = rle8 ? value : (size_t(value) + 1) / 2;
      if (d.size() - pos < bytes) in.Fail("the run-length data is truncated");
      for (int i = 0; i < value; ++i) {
        const uint8_t b = d[pos + size_t(rle8 ? i : i / 2)];
        put(rle8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F));
      }
      // Absolute runs are padded to an even byte count: RLE4 with 5 pixels uses 3 bytes plus 1
      // pad. The min() lets data that ends without its final pad byte still decode.
      pos += std::min(d.size() - pos, bytes + (bytes & 1));
    }
  }
}

}  // namespace

DibHeader ReadDibHeader(const ByteReader& in, uint64_t offset) {
  DibHeader h;
  const uint32_t size = in.U32(offset);
  // The core header holds 16-bit unsigned width and height, so neither is ever negative. It has no
  // compression or colour count, so those keep their defaults, BI_RGB and 0.
  if (size == 12) {
    h.Core = true;
    h.Width = in.U16(offset + 4);
    h.Height = in.U16(offset + 6);
    h.BitCount = in.U16(offset + 10);
    h.PaletteOffset = offset + 12;
    if (h.BitCount == 16 || h.BitCount == 32) in.Fail("unsupported bit count for a core header");
  } else if (size == 40 || size == 52 || size == 56 || size == 108 || size == 124) {
    h.Width = in.I32(offset + 4);
    h.Height = in.I32(offset + 8);
    h.BitCount = in.U16(offset + 14);
    h.Compression = in.U32(offset + 16);
    h.ColorsUsed = in.U32(offset + 32);
    h.PaletteOffset = offset + size;
    // The three masks sit at the 40th header byte. In the larger headers that is inside the
    // header, but a 40-byte header needs PaletteOffset moved past them.
    if (h.Compression == kBiBitfields) {
      for (int i = 0; i < 3; ++i) h.Masks[i] = in.U32(offset + 40 + 4 * i);
      if (size == 40) h.PaletteOffset += 12;  // the masks follow the short header
    }
  } else {
    in.Fail("unsupported header size " + std::to_string(size));
  }
  if (!IsBitCount(h.BitCount)) in.Fail("unsupported bit count " + std::to_string(h.BitCount));
  switch (h.Compression) {
    case kBiRgb:
      // Uncompressed 16- and 32-bit pixels get fixed 5-5-5 and 8-8-8 masks, so DecodeDibRows
      // handles them like bit fields.
      if (h.BitCount == 16) h.Masks = {0x7C00, 0x03E0, 0x001F};
      if (h.BitCount == 32) h.Masks = {0xFF0000, 0x00FF00, 0x0000FF};
      break;
    case kBiRle8:
      if (h.BitCount != 8) in.Fail("RLE8 compression needs 8 bits per pixel");
      break;
    case kBiRle4:
      if (h.BitCount != 4) in.Fail("RLE4 compression needs 4 bits per pixel");
      break;
    case kBiBitfields:
      if (h.BitCount != 16 && h.BitCount != 32) in.Fail("bit fields need 16 or 32 bits per pixel");
      break;
    case 4:
      in.Fail("embedded JPEG data is not supported");
    case 5:
      in.Fail("embedded PNG data is not supported");
    default:
      in.Fail("unsupported compression " + std::to_string(h.Compression));
  }
  if (h.Width <= 0 || h.Height == 0) in.Fail("the picture is empty or has a negative width");
  return h;
}

std::vector<raster::Pixel> ReadDibPalette(const ByteReader& in, const DibHeader& header,
                                          uint64_t offset, uint64_t limit) {
  if (header.BitCount > 8) return {};
  std::vector<raster::Pixel> palette(256, 0);
  const uint64_t capacity = uint64_t(1) << header.BitCount;
  // For example, 8 bits with ColorsUsed 0 gives 256 entries, and a ColorsUsed above the capacity
  // is cut to it. Only whole entries before limit are read: 64 bytes of 4-byte entries give 16,
  // and the rest stay black.
  uint64_t count = header.ColorsUsed == 0 ? capacity : std::min<uint64_t>(header.ColorsUsed, capacity);
  const uint64_t entry = header.Core ? 3 : 4;
  limit = std::min<uint64_t>(limit, in.Size());
  count = std::min(count, limit > offset ? (limit - offset) / entry : 0);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = offset + i * entry;
    palette[i] = raster::PixelFromRgb(in.U8(at + 2), in.U8(at + 1), in.U8(at));
  }
  return palette;
}

uint64_t DibStride(int64_t width, uint32_t bitCount) {
  // Width 9 at 4 bits: 36 bits round up to 64, so the stride is 8 bytes.
  return (uint64_t(width) * bitCount + 31) / 32 * 4;
}

static uint64_t DibBytesNeeded(int64_t width, int64_t height, uint32_t bitCount) {
  // Every row but the last needs its full stride, and the last needs only its pixel bytes. Width
  // 9, height 5, 4 bits gives 8 * 4 + 5 = 37. ReadDibHeader's nonzero height keeps height - 1 from
  // going negative.
  return DibStride(width, bitCount) * uint64_t(height - 1) + (uint64_t(width) * bitCount + 7) / 8;
}

void RequireDibRows(const ByteReader& in, const DibHeader& header, uint64_t bitsOffset,
                    int64_t width, int64_t height) {
  // Run-length data has no fixed size; DecodeRle checks each code as it reads.
  if (header.Compression == kBiRle8 || header.Compression == kBiRle4) return;
  if (!in.Has(bitsOffset, DibBytesNeeded(width, height, header.BitCount))) {
    in.Fail("the file is truncated");
  }
}

void DecodeDibRows(const ByteReader& in, const DibHeader& header,
                   const std::vector<raster::Pixel>& palette, uint64_t bitsOffset,
                   bool topDown, raster::Bitmap& out) {
  if (header.Compression == kBiRle8 || header.Compression == kBiRle4) {
    DecodeRle(in, header, palette, bitsOffset, topDown, out);
    return;
  }
  const int32_t width = out.Width();
  const int32_t height = out.Height();
  const uint32_t bpp = header.BitCount;
  const uint64_t stride = DibStride(width, bpp);
  // Bytes throws when the rows are short, so the row pointers below stay inside the input.
  const uint8_t* bits = in.Bytes(bitsOffset, DibBytesNeeded(width, height, bpp)).data();
  const Channel red(header.Masks[0]), green(header.Masks[1]), blue(header.Masks[2]);
  // With the standard masks the stored B, G, R bytes already match Pixel's layout, so the low 24
  // bits are copied unchanged with X 0.
  const bool plain32 = header.Masks == std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* src = bits + uint64_t(r) * stride;
    raster::Pixel* dst = out.Row(topDown ? r : height - 1 - r);
    switch (bpp) {
      case 1:
      case 4:
      case 8: {
        const uint32_t perByte = 8 / bpp;
        const uint32_t mask = (1u << bpp) - 1;
        for (int32_t x = 0; x < width; ++x) {
          // The leftmost pixel sits in the high bits. At 4 bits, x = 0 uses shift 4 and x = 1 uses
          // shift 0; at 1 bit, x = 3 uses shift 4. The 256-entry palette fits any index.
          const uint32_t shift = 8 - bpp * (uint32_t(x) % perByte + 1);
          dst[x] = palette[(src[uint32_t(x) / perByte] >> shift) & mask];
        }
        break;
      }
      case 16:
        for (int32_t x = 0; x < width; ++x) {
          const uint32_t v = uint32_t(src[2 * x]) | (uint32_t(src[2 * x + 1]) << 8);
          dst[x] = raster::PixelFromRgb(uint8_t(red.Extract(v)), uint8_t(green.Extract(v)),
                                        uint8_t(blue.Extract(v)));
        }
        break;
      case 24:
        for (int32_t x = 0; x < width; ++x) {
          dst[x] = raster::PixelFromRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        }
        break;
      case 32:
        for (int32_t x = 0; x < width; ++x) {
          const uint32_t v = uint32_t(src[4 * x]) | (uint32_t(src[4 * x + 1]) << 8) |
                             (uint32_t(src[4 * x + 2]) << 16) | (uint32_t(src[4 * x + 3]) << 24);
          dst[x] = plain32 ? (v & 0xFFFFFF)
                           : raster::PixelFromRgb(uint8_t(red.Extract(v)), uint8_t(green.Extract(v)),
                                                  uint8_t(blue.Extract(v)));
        }
        break;
    }
  }
}

}  // namespace pictures::detail

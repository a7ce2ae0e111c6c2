/*
 * Decodes a Windows icon from memory by picking one image from its directory and turning it into a
 * picture. It walks the 16-byte directory entries and skips PNG images. Among the uncompressed
 * bitmap images, it keeps the one with the largest area, and on equal area the one with the higher
 * bit count. The chosen image's palette and rows go through the shared DIB helpers. Transparency
 * then comes either from a 32-bit image's fourth byte, when any pixel's is non-zero, or from the
 * 1-bit AND mask stored after the colour rows.
 */
#include <algorithm>
#include <optional>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/dib.h"
#include "player/pictures/picture_limits.h"

namespace pictures {

using detail::ByteReader;
using detail::DibHeader;

namespace {

// A candidate image reached through one directory entry, keeping the sizes that the choice and the
// decoding use.
struct IconImage {
  uint64_t Offset = 0;  // of the image's header within the file
  DibHeader Header;
  int32_t Width = 0;
  int32_t Height = 0;  // of the colour image: half the stored height, which includes the mask
};

// Returns false when fewer than eight bytes remain at offset, so an entry pointing past the end is
// not read as PNG.
bool IsPng(const ByteReader& in, uint64_t offset) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return in.Has(offset, 8) && std::equal(kSignature, kSignature + 8, in.Bytes(offset, 8).begin());
}

// The directory entry's image when it is a bitmap this decoder can read; nothing otherwise.
std::optional<IconImage> ReadImageHeader(const ByteReader& in, uint64_t offset) {
  // A header that fails to parse drops only this entry, so a later readable entry can still be
  // chosen.
  try {
    IconImage image;
    image.Offset = offset;
    image.Header = detail::ReadDibHeader(in, offset);
    // Heights below 2 are refused, and that includes negative ones. The stored height counts
    // colour rows and mask rows together: a stored 32 gives 16 colour rows, and an odd 33 also
    // gives 16.
    if (image.Header.Compression != detail::kBiRgb || image.Header.Height < 2) return std::nullopt;
    image.Width = image.Header.Width;
    image.Height = image.Header.Height / 2;
    return image;
  } catch (const PictureError&) {
    return std::nullopt;
  }
}

// True when a should replace b. Areas are computed in 64 bits so width × height cannot overflow.
// For example, 48×48 at 4 bits (2304) beats 32×32 at 8 bits (1024).
bool Better(const IconImage& a, const IconImage& b) {
  const int64_t areaA = int64_t(a.Width) * a.Height;
  const int64_t areaB = int64_t(b.Width) * b.Height;
  if (areaA != areaB) return areaA > areaB;
  return a.Header.BitCount > b.Header.BitCount;
}

}  // namespace

raster::Picture DecodeIco(std::span<const uint8_t> data, int64_t maxPixels) {
  const ByteReader in(data, "ICO");
  // The size test comes first, so the U16 reads run only on at least six bytes. The first word
  // must be 0 and the second 1.
  if (data.size() < 6 || in.U16(0) != 0 || in.U16(2) != 1) in.Fail("not a Windows icon file");
  const uint32_t count = in.U16(4);
  if (count == 0) in.Fail("the icon holds no images");

  std::optional<IconImage> best;
  bool sawPng = false;
  for (uint32_t i = 0; i < count; ++i) {
    // Entries start at byte 6, 16 bytes apart, and each entry's image offset is at byte 12 of it.
    // For example, entry 2 starts at 38 and its offset is read at 50.
    const uint64_t entry = 6 + 16 * uint64_t(i);
    const uint64_t offset = in.U32(entry + 12);
    if (IsPng(in, offset)) {
      sawPng = true;
      continue;
    }
    std::optional<IconImage> image = ReadImageHeader(in, offset);
    // The best image is replaced only when the new one is strictly better, so on a full tie the
    // earlier entry stays.
    if (image && (!best || Better(*image, *best))) best = image;
  }
  // sawPng only picks the message here: an icon holding both a PNG and a readable bitmap decodes
  // the bitmap.
  if (!best) {
    in.Fail(sawPng ? "PNG-compressed icon images are not supported"
                   : "the icon holds no image that can be read");
  }

  const IconImage& image = *best;
  const DibHeader& header = image.Header;
  // The size is checked before the palette or bitmap is allocated.
  CheckPictureSize(image.Width, image.Height, maxPixels);
  const std::vector<raster::Pixel> palette =
      detail::ReadDibPalette(in, header, header.PaletteOffset, data.size());
  // A palette exists only up to 8 bits, with 1 << BitCount entries (4 bits gives 16). ColorsUsed
  // of 0 means all of them, and larger counts are clamped. An 8-bit, 4-byte-entry palette with
  // ColorsUsed 0 puts the pixels 1024 bytes after PaletteOffset.
  const uint64_t capacity = header.BitCount <= 8 ? uint64_t(1) << header.BitCount : 0;
  const uint64_t entries = header.ColorsUsed == 0 ? capacity : std::min<uint64_t>(header.ColorsUsed, capacity);
  const uint64_t bitsOffset = header.PaletteOffset + entries * (header.Core ? 3 : 4);

  detail::RequireDibRows(in, header, bitsOffset, image.Width, image.Height);
  raster::Picture picture;
  raster::Bitmap& pixels = picture.Pixels;
  pixels = raster::Bitmap(image.Width, image.Height);
  detail::DecodeDibRows(in, header, palette, bitsOffset, false, pixels);

  const int32_t width = image.Width;
  const int32_t height = image.Height;
  if (header.BitCount == 32) {
    // The fourth byte is alpha when any pixel has a non-zero one; then the AND mask is unused.
    const uint8_t* bits = in.Bytes(bitsOffset, detail::DibStride(width, 32) * uint64_t(height)).data();
    bool hasAlpha = false;
    // Scanning stops at the first non-zero fourth byte. Reading across rows is continuous because
    // 32-bit rows need no padding.
    for (int64_t i = 0; i < int64_t(width) * height && !hasAlpha; ++i) hasAlpha = bits[4 * i + 3] != 0;
    if (hasAlpha) {
      for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y comes from stored row height - 1 - y; with 16
        // rows, y = 0 reads stored row 15.
        const uint8_t* src = bits + uint64_t(height - 1 - y) * width * 4;
        raster::Pixel* dst = pixels.Row(y);
        for (int32_t x = 0; x < width; ++x) dst[x] |= raster::Pixel(src[4 * x + 3]) << 24;
      }
      picture.Kind = raster::Transparency::Alpha;
      // This returns without reading the AND mask, so its bytes are not needed here.
      return picture;
    }
  }

  // AND mask: 1 bit per pixel, rows bottom-up, 1 = transparent.
  const uint64_t maskStride = detail::DibStride(width, 1);
  // The mask follows the colour rows. For example, at 16 pixels wide and 4 bits, the colour rows
  // take 8 bytes each, 128 bytes for 16 rows, and each mask row is padded to 4 bytes.
  const uint64_t maskOffset = bitsOffset + detail::DibStride(width, header.BitCount) * uint64_t(height);
  const uint8_t* mask = in.Bytes(maskOffset, maskStride * uint64_t(height)).data();
  bool anyTransparent = false;
  for (int32_t y = 0; y < height && !anyTransparent; ++y) {
    const uint8_t* row = mask + uint64_t(height - 1 - y) * maskStride;
    // Bits are read most significant first: x = 10 reads byte 1, shifted right by 5.
    for (int32_t x = 0; x < width; ++x) anyTransparent |= (row[x / 8] >> (7 - x % 8)) & 1;
  }
  // With no transparent pixel, the picture keeps its default Kind and its top bytes stay
  // untouched.
  if (!anyTransparent) return picture;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = mask + uint64_t(height - 1 - y) * maskStride;
    raster::Pixel* dst = pixels.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      // Opaque pixels (mask bit 0) get a top byte of 0xFF; transparent ones keep what decoding
      // left there.
      if (!((row[x / 8] >> (7 - x % 8)) & 1)) dst[x] |= 0xFF000000u;
    }
  }
  picture.Kind = raster::Transparency::Mask;
  return picture;
}

}  // namespace pictures

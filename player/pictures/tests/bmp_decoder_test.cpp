/*
 * Tests DecodeBmp in two ways. A table of format variants is each encoded by the fixture writer
 * from one index pattern, then checked pixel-exactly and for a PictureError at every truncation.
 * Hand-built files cover the rest: short and undeclared palettes, a missing pixel offset,
 * bit-field widening, RLE8 deltas and clipping, rejected headers, and the order of the size check.
 */
#include <gtest/gtest.h>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/tests/bitmap_assertions.h"
#include "player/pictures/tests/picture_fixtures.h"

namespace pictures {
namespace {

using fixtures::BmpSpec;
using fixtures::Bytes;
using fixtures::Raster;

// Channels of only 0 and 255 survive every bit-field depth unchanged; the other eight colours
// need 8 bits per channel or a palette.
const std::vector<raster::Pixel> kColors = {
    0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    0x123456, 0x808080, 0xC0FFEE, 0x7F3F1F, 0x010203, 0xFEDCBA, 0x35AA53, 0x9ACD32,
};

// 13 × 7: an odd width so rows need padding, with runs and single pixels for the RLE paths.
Raster IndexPattern(uint32_t colorCount) {
  // Columns 0 to 4 take y mod colorCount, making runs. The rest take (x*3 + y*5) mod colorCount;
  // with 16 colours, x = 6 and y = 1 gives 23 mod 16 = 7.
  Raster r{13, 7, {}};
  for (int32_t y = 0; y < r.Height; ++y) {
    for (int32_t x = 0; x < r.Width; ++x) {
      r.Values.push_back(x < 5 ? uint32_t(y) % colorCount : uint32_t(x * 3 + y * 5) % colorCount);
    }
  }
  return r;
}

// An index past the palette's end becomes 0, black, matching what IndexesPastAShortPaletteAreBlack
// expects of the decoder.
raster::Bitmap Expected(const Raster& indexes, const std::vector<raster::Pixel>& palette) {
  raster::Bitmap out(indexes.Width, indexes.Height);
  for (int32_t y = 0; y < out.Height(); ++y) {
    for (int32_t x = 0; x < out.Width(); ++x) {
      const uint32_t i = indexes.Values[size_t(y) * indexes.Width + x];
      out.Set(x, y, i < palette.size() ? palette[i] : 0);
    }
  }
  return out;
}

// Every index must be below palette.size(); Encode keeps this by passing exactly Colors entries.
Raster ToColors(const Raster& indexes, const std::vector<raster::Pixel>& palette) {
  Raster r = indexes;
  for (uint32_t& v : r.Values) v = palette[v];
  return r;
}

// Compression uses the BMP codes 0 (none), 1 (RLE8), 2 (RLE4) and 3 (bit fields). HeaderSize 12 is
// the core header, and 40, 56, 108 and 124 are the info, V3, V4 and V5 headers.
struct BmpCase {
  const char* Name;
  uint16_t BitCount;
  uint32_t Compression;
  bool TopDown;
  bool Core;
  uint32_t HeaderSize;
  std::array<uint32_t, 3> Masks;
  uint32_t Colors;  // how many of kColors the pattern uses
};

// The 16-bit cases use only the first 8 colours, whose channels are 0 or 255, because the other
// colours do not survive 4 or 5 bits per channel.
const BmpCase kCases[] = {
    {"1bit", 1, 0, false, false, 40, {}, 2},
    {"1bitCore", 1, 0, false, true, 12, {}, 2},
    {"4bit", 4, 0, false, false, 40, {}, 16},
    {"4bitTopDown", 4, 0, true, false, 40, {}, 16},
    {"4bitRle", 4, 2, false, false, 40, {}, 16},
    {"8bit", 8, 0, false, false, 40, {}, 16},
    {"8bitCore", 8, 0, false, true, 12, {}, 16},
    {"8bitRle", 8, 1, false, false, 40, {}, 16},
    {"8bitV5Header", 8, 0, true, false, 124, {}, 16},
    {"16bit555", 16, 0, false, false, 40, {}, 8},
    {"16bit565Fields", 16, 3, false, false, 40, {0xF800, 0x07E0, 0x001F}, 8},
    {"16bit444FieldsV4", 16, 3, true, false, 108, {0x0F00, 0x00F0, 0x000F}, 8},
    {"24bit", 24, 0, false, false, 40, {}, 16},
    {"24bitTopDown", 24, 0, true, false, 40, {}, 16},
    {"24bitCore", 24, 0, false, true, 12, {}, 16},
    {"32bit", 32, 0, false, false, 40, {}, 16},
    {"32bitFieldsReordered", 32, 3, false, false, 40, {0x0000FF00, 0x00FF0000, 0xFF000000}, 16},
    {"32bitFieldsV3", 32, 3, true, false, 56, {0x3FF00000, 0x000FFC00, 0x000003FF}, 16},
};

// At 8 bits or fewer, the indexes are written with the palette; deeper formats are given the
// colours themselves.
Bytes Encode(const BmpCase& c, Raster* indexesOut = nullptr) {
  const Raster indexes = IndexPattern(c.Colors);
  const std::vector<raster::Pixel> palette(kColors.begin(), kColors.begin() + c.Colors);
  BmpSpec spec;
  spec.BitCount = c.BitCount;
  spec.Compression = c.Compression;
  spec.TopDown = c.TopDown;
  spec.CoreHeader = c.Core;
  spec.InfoHeaderSize = c.HeaderSize;
  spec.Masks = c.Masks;
  if (indexesOut) *indexesOut = indexes;
  if (c.BitCount <= 8) {
    spec.Palette = palette;
    return fixtures::EncodeBmp(indexes, spec);
  }
  return fixtures::EncodeBmp(ToColors(indexes, palette), spec);
}

class BmpVariantTest : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpVariantTest, DecodesToTheReferencePixels) {
  const BmpCase& c = GetParam();
  Raster indexes;
  const Bytes file = Encode(c, &indexes);
  const std::vector<raster::Pixel> palette(kColors.begin(), kColors.begin() + c.Colors);
  const raster::Picture picture = DecodeBmp(file);
  EXPECT_EQ(picture.Kind, raster::Transparency::None);
  EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(indexes, palette)));
}

TEST_P(BmpVariantTest, EveryTruncationIsAPictureError) {
  const BmpCase& c = GetParam();
  const Bytes file = Encode(c);
  // Uncompressed files may lack the last row's padding.
  size_t complete = file.size();
  // At 13 pixels, 4 bits take 7 bytes padded to 8, and 1 bit takes 2 padded to 4, so complete
  // drops 1 and 2 bytes. 32 bits take 52 bytes, with no padding.
  if (c.Compression == 0 || c.Compression == 3) {
    const size_t rowBytes = (size_t(13) * c.BitCount + 7) / 8;
    complete -= (rowBytes + 3) / 4 * 4 - rowBytes;
  }
  // Every prefix must throw, from zero bytes up to one byte short of complete.
  for (size_t n = 0; n < complete; ++n) {
    const Bytes cut(file.begin(), file.begin() + n);
    EXPECT_THROW(DecodeBmp(cut), PictureError) << "cut at " << n;
  }
  // The complete prefix must decode, proving the padding of the last row is optional.
  EXPECT_NO_THROW(DecodeBmp(Bytes(file.begin(), file.begin() + complete)));
}

INSTANTIATE_TEST_SUITE_P(Variants, BmpVariantTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BmpDecoderTest, IndexesPastAShortPaletteAreBlack) {
  // Only index 0 has a colour; every other index must come out black at every paletted depth.
  for (uint16_t bits : {1, 4, 8}) {
    const Raster indexes = IndexPattern(bits == 1 ? 2 : 16);
    BmpSpec spec;
    spec.BitCount = bits;
    spec.Palette = {0x102030};  // one entry only
    const raster::Picture picture = DecodeBmp(fixtures::EncodeBmp(indexes, spec));
    EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(indexes, spec.Palette))) << bits << " bits";
  }
}

TEST(BmpDecoderTest, PixelOffsetEndsAPaletteShorterThanDeclared) {
  const Raster indexes = IndexPattern(2);
  BmpSpec spec;
  spec.BitCount = 8;
  spec.Palette = {0xAA0000, 0x00BB00};
  Bytes file = fixtures::EncodeBmp(indexes, spec);
  // Byte 46 is the low byte of the colours-used field: 14 bytes of file header plus offset 32 in
  // the info header. It held 2, so the field becomes 0, which declares 256 entries, more than fit
  // before the pixel offset.
  file[46] = 0;  // colours used: 0, i.e. 256 declared
  EXPECT_TRUE(fixtures::SameBitmap(DecodeBmp(file).Pixels, Expected(indexes, spec.Palette)));
}

TEST(BmpDecoderTest, MissingPixelOffsetMeansRightAfterThePalette) {
  const Raster indexes = IndexPattern(16);
  BmpSpec spec;
  spec.BitCount = 4;
  spec.Palette = kColors;
  Bytes file = fixtures::EncodeBmp(indexes, spec);
  // Bytes 10 to 13 are the pixel data offset. Zeroing them makes the decoder place the pixels
  // right after the palette.
  for (int i = 10; i < 14; ++i) file[size_t(i)] = 0;
  EXPECT_TRUE(fixtures::SameBitmap(DecodeBmp(file).Pixels, Expected(indexes, kColors)));
}

TEST(BmpDecoderTest, BitFieldChannelsWidenByRepeatingTheirBits) {
  struct Case {
    uint16_t Bits;
    std::array<uint32_t, 3> Masks;
    uint32_t Raw;
    raster::Pixel Expected;
  };
  // The widened values, worked by hand: 5-bit 16 widens to 0x84, 6-bit 32 to 0x82, 4-bit 8 to 0x88
  // and 1 to 0x11, and 10-bit 512 keeps its top 8 bits, 0x80. A zero mask gives 0, and a 1-bit
  // mask holding 1 gives 0xFF.
  const Case cases[] = {
      {16, {0x7C00, 0x03E0, 0x001F}, (31u << 10) | (16u << 5) | 1u, 0xFF8408},
      {16, {0xF800, 0x07E0, 0x001F}, (0u << 11) | (32u << 5) | 31u, 0x0082FF},
      {16, {0x0F00, 0x00F0, 0x000F}, 0x08F1, 0x88FF11},
      {32, {0x3FF00000, 0x000FFC00, 0x000003FF}, (1023u << 20) | (512u << 10) | 3u, 0xFF8000},
      {16, {0x0000, 0x0000, 0x0001}, 1, 0x0000FF},
  };
  for (const Case& c : cases) {
    Bytes file = {'B', 'M'};
    // A 1 × 1 bit-field bitmap written by hand, so the raw value is exactly as given.
    const uint8_t header[] = {0,  0, 0, 0, 0, 0, 0, 0, 66, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                              1,  0, uint8_t(c.Bits), 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              0,  0, 0, 0, 0, 0, 0, 0};
    file.insert(file.end(), header, header + sizeof header);
    for (uint32_t m : c.Masks) {
      for (int i = 0; i < 4; ++i) file.push_back(uint8_t(m >> (8 * i)));
    }
    // Four bytes are written little-endian; at 16 bits, the upper two serve as the row's padding.
    for (int i = 0; i < 4; ++i) file.push_back(uint8_t(c.Raw >> (8 * i)));
    EXPECT_EQ(fixtures::Hex(DecodeBmp(file).Pixels.At(0, 0)), fixtures::Hex(c.Expected))
        << c.Bits << " bits, raw " << c.Raw;
  }
}

// An 8 × 4 RLE8 bitmap written by hand: a delta, an absolute run with padding, a run that
// passes the row's end, and an early end of bitmap.
TEST(BmpDecoderTest, RleDeltasSkipPixelsAndRunsClipAtTheRowEnd) {
  BmpSpec spec;
  spec.BitCount = 8;
  spec.Compression = 1;
  spec.Palette = {0x000000, 0x110000, 0x002200, 0x000033};
  Bytes file = fixtures::EncodeBmp(Raster{8, 4, std::vector<uint32_t>(32, 0)}, spec);
  // The byte at 10 is taken as the whole pixel offset. Cutting the file there removes the
  // encoder's pixel data so the hand-written stream replaces it.
  const size_t bits = file[10];
  file.resize(bits);
  const uint8_t rle[] = {
      3, 1,           // row 0 (bottom): 1 1 1
      0, 2, 2, 1,     // delta: 2 right, 1 up -> (5, 1)
      0, 3, 2, 3, 2,  // absolute: 2 3 2, padded
      0,              //
      0, 0,           // end of line -> row 2
      12, 3,          // 3 3 3 3 3 3 3 3, the rest clipped
      0, 1,           // end of bitmap; row 3 stays black
  };
  file.insert(file.end(), rle, rle + sizeof rle);
  const raster::Bitmap& px = DecodeBmp(file).Pixels;
  // The stream fills rows from the bottom, so its row 0 is the last string. The delta moves from
  // (3, 0) to (5, 1), which puts 2 3 2 at x = 5 to 7 of the second row from the bottom.
  const char* expected[4] = {"00000000", "33333333", "00000232", "11100000"};  // top row first
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(px.At(x, y), spec.Palette[size_t(expected[y][x] - '0')]) << x << ", " << y;
    }
  }
}

// Writes v little-endian over four existing bytes; the caller must keep at + 4 within the file.
void SetI32(Bytes& file, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) file[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Each case overwrites one field of a valid 2×2 file at its standard offset: 14 header size, 18
// width, 22 height, 28 bit count, 30 compression. "too large" also sets the height, making 20000 ×
// 20000 = 4×10^8 pixels, above 2^27. -2^31 is the one 32-bit height with no positive counterpart.
TEST(BmpDecoderTest, RejectsDamagedAndUnsupportedHeaders) {
  struct Case {
    const char* Name;
    size_t At;
    uint32_t Value;
    size_t Width;  // bytes written: 1, 2 or 4
  };
  const Case cases[] = {
      {"signature", 0, 'X', 1},
      {"header size", 14, 64, 4},
      {"zero width", 18, 0, 4},
      {"negative width", 18, uint32_t(-5), 4},
      {"zero height", 22, 0, 4},
      {"bit count", 28, 7, 2},
      {"RLE8 at 24 bits", 30, 1, 4},
      {"bit fields at 24 bits", 30, 3, 4},
      {"embedded JPEG", 30, 4, 4},
      {"embedded PNG", 30, 5, 4},
      {"unknown compression", 30, 9, 4},
      {"too large", 18, 20000, 4},
      {"height of -2^31", 22, 0x80000000u, 4},
  };
  for (const Case& c : cases) {
    BmpSpec spec;
    Bytes file = fixtures::EncodeBmp(Raster{2, 2, {0, 0, 0, 0}}, spec);
    if (std::string(c.Name) == "too large") SetI32(file, 22, 20000);
    for (size_t i = 0; i < c.Width; ++i) file[c.At + i] = uint8_t(c.Value >> (8 * i));
    EXPECT_THROW(DecodeBmp(file), PictureError) << c.Name;
  }
}

// 2^14 × (2^13 + 1) is 2^27 + 2^14 pixels, which must fail as too large. 2^14 × 2^13 is exactly
// 2^27, which passes the size check and must then fail as truncated, showing the limit is tested
// before the missing pixel data.
TEST(BmpDecoderTest, SizeLimitIsCheckedBeforeAllocating) {
  // 2^27 pixels decode (in principle); one row more does not, and the message says why.
  Bytes file = fixtures::EncodeBmp(Raster{1, 1, {0}}, BmpSpec{});
  SetI32(file, 18, 1 << 14);
  SetI32(file, 22, (1 << 13) + 1);
  try {
    DecodeBmp(file);
    FAIL() << "no error";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
  SetI32(file, 22, 1 << 13);
  try {
    DecodeBmp(file);
    FAIL() << "no error";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("truncated"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pictures

/*
 * Checks DecodeIco on icon files built by fixtures::EncodeIco from IconImageSpec values. Image
 * produces a diagonal index or colour pattern with a transparent top-left triangle in the AND
 * mask, and ExpectedPixels turns the same spec into the bitmap the decoder should return. The
 * tests cover every bit depth, fall-back between 32-bit alpha and the mask, choosing one image
 * from several directory entries, and refusal of PNG-only, truncated or patched files.
 */
#include <gtest/gtest.h>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/tests/bitmap_assertions.h"
#include "player/pictures/tests/picture_fixtures.h"

namespace pictures {
namespace {

using fixtures::Bytes;
using fixtures::IconImageSpec;

// Eight colours cover every index at 4 and 8 bits; 1-bit images use only the first two.
const std::vector<raster::Pixel> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                             0x123456, 0xFFFFFF, 0x808080, 0xABCDEF};

// A size × size image: indexes (or colours) in a diagonal pattern, and a transparent
// top-left triangle.
IconImageSpec PngImage(int32_t size) {
  // Only the size, depth and PNG flag are set. EncodeIco writes just a PNG signature and the start
  // of an IHDR chunk for such an image, and no pixel values.
  IconImageSpec image;
  image.Width = size;
  image.Height = size;
  image.BitCount = 32;
  image.Png = true;
  return image;
}

IconImageSpec Image(int32_t size, uint16_t bits, bool transparentCorner = true) {
  IconImageSpec image;
  image.Width = size;
  image.Height = size;
  image.BitCount = bits;
  image.Palette = kPalette;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      // One-bit images cycle through two indexes and all others through eight. At 24 and 32 bits
      // the stored value is the palette colour itself, with a zero top byte.
      const uint32_t index = uint32_t(x + y) % (bits == 1 ? 2 : 8);
      image.Values.push_back(bits <= 8 ? index : kPalette[index]);
      // A pixel is masked when x + y < size / 2. For size 13 that is x + y < 6, a triangle of 21
      // pixels.
      image.Transparent.push_back(transparentCorner && x + y < size / 2 ? 1 : 0);
    }
  }
  return image;
}

raster::Bitmap ExpectedPixels(const IconImageSpec& image) {
  raster::Bitmap out(image.Width, image.Height);
  for (int32_t y = 0; y < image.Height; ++y) {
    for (int32_t x = 0; x < image.Width; ++x) {
      const size_t i = size_t(y) * image.Width + x;
      // Direct-colour values lose their top byte, and an opaque pixel gains 0xFF there only when
      // the spec has a mask list.
      raster::Pixel p = image.BitCount <= 8 ? kPalette[image.Values[i]] : image.Values[i] & 0xFFFFFF;
      if (!image.Transparent.empty() && !image.Transparent[i]) p |= 0xFF000000u;
      out.Set(x, y, p);
    }
  }
  return out;
}

TEST(IcoDecoderTest, DecodesEachDepthWithItsMask) {
  for (uint16_t bits : {1, 4, 8, 24, 32}) {
    const IconImageSpec image = Image(13, bits);
    const raster::Picture picture = DecodeIco(fixtures::EncodeIco({image}));
    EXPECT_EQ(picture.Kind, raster::Transparency::Mask) << bits;
    EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, ExpectedPixels(image))) << bits << " bits";
  }
}

TEST(IcoDecoderTest, AnAllOpaqueMaskGivesAnOpaquePicture) {
  const raster::Picture picture = DecodeIco(fixtures::EncodeIco({Image(8, 8, false)}));
  EXPECT_EQ(picture.Kind, raster::Transparency::None);
  // The colour has no 0xFF top byte, so a picture of Kind None carries its colours without alpha.
  EXPECT_EQ(picture.Pixels.At(1, 0), kPalette[1]);
}

TEST(IcoDecoderTest, ThirtyTwoBitIconsUseTheirAlpha) {
  IconImageSpec image = Image(6, 32);
  // Pixel i gets alpha i * 7, which stays below 256 for these 36 pixels. Pixel 0 keeps alpha 0,
  // and the expected values are the raw ones with the mask ignored.
  for (size_t i = 0; i < image.Values.size(); ++i) image.Values[i] |= uint32_t(i * 7) << 24;
  const raster::Picture picture = DecodeIco(fixtures::EncodeIco({image}));
  EXPECT_EQ(picture.Kind, raster::Transparency::Alpha);
  for (int32_t y = 0; y < 6; ++y) {
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(picture.Pixels.At(x, y), image.Values[size_t(y) * 6 + x]);
  }
}

TEST(IcoDecoderTest, ThirtyTwoBitIconsWithZeroAlphaUseTheirMask) {
  // Values from Image have a zero top byte, so the alpha channel is empty and the mask must decide
  // transparency.
  const IconImageSpec image = Image(6, 32);
  const raster::Picture picture = DecodeIco(fixtures::EncodeIco({image}));
  EXPECT_EQ(picture.Kind, raster::Transparency::Mask);
  EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, ExpectedPixels(image)));
}

TEST(IcoDecoderTest, PicksTheLargestThenTheDeepestImage) {
  struct Case {
    const char* Name;
    std::vector<IconImageSpec> Images;
    size_t Best;
  };
  // In the first case the 32-pixel image wins over deeper but smaller ones. In the last, a
  // 256-pixel PNG entry loses to a 16-pixel bitmap because PNG entries are skipped.
  const Case cases[] = {
      {"largest wins", {Image(16, 32), Image(32, 4), Image(24, 32)}, 1},
      {"deepest of equal sizes", {Image(16, 4), Image(16, 24), Image(16, 8)}, 1},
      {"first of equals", {Image(16, 8), Image(16, 8)}, 0},
      {"PNG images are passed over", {Image(16, 8), PngImage(256)}, 0},
  };
  for (const Case& c : cases) {
    std::vector<IconImageSpec> images = c.Images;
    // Tell the images apart by their first colour.
    for (size_t i = 0; i < images.size(); ++i) {
      if (images[i].Png) continue;
      // Paletted images get index i and direct ones colour kPalette[i] in their first pixel, so
      // each candidate decodes differently.
      images[i].Values[0] = images[i].BitCount <= 8 ? uint32_t(i) : kPalette[i];
    }
    const raster::Picture picture = DecodeIco(fixtures::EncodeIco(images));
    EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, ExpectedPixels(images[c.Best]))) << c.Name;
  }
}

TEST(IcoDecoderTest, AnIconOfOnlyPngImagesIsUnsupported) {
  const Bytes file = fixtures::EncodeIco({PngImage(48)});
  try {
    DecodeIco(file);
    FAIL() << "no error";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("PNG"), std::string::npos) << e.what();
  }
}

TEST(IcoDecoderTest, EveryTruncationIsAPictureError) {
  for (uint16_t bits : {4, 32}) {
    const Bytes file = fixtures::EncodeIco({Image(5, bits)});
    // Every prefix from the empty file up to one byte short is tried, including cuts inside the
    // directory, the header, the pixels and the mask.
    for (size_t n = 0; n < file.size(); ++n) {
      EXPECT_THROW(DecodeIco(Bytes(file.begin(), file.begin() + n)), PictureError) << bits << " bits, cut at " << n;
    }
  }
}

TEST(IcoDecoderTest, RejectsDamagedDirectories) {
  const Bytes good = fixtures::EncodeIco({Image(4, 8)});
  struct Case {
    const char* Name;
    size_t At;
    uint8_t Value;
  };
  // Offsets follow EncodeIco's layout for one image. The type sits at 2 and the count at 4, and
  // the 16-byte entry at 6 ends with the image offset at 18 to 21, so byte 21 is its top byte. The
  // header starts at 22, which puts the bit count at 36 and the compression at 38.
  const Case cases[] = {
      {"reserved", 0, 1},       {"cursor type", 2, 2},        {"no images", 4, 0},
      {"offset outside", 21, 0x7F}, {"image header size", 22, 41}, {"compressed image", 38, 1},
      {"bit count", 36, 3},
  };
  for (const Case& c : cases) {
    Bytes file = good;
    file[c.At] = c.Value;
    EXPECT_THROW(DecodeIco(file), PictureError) << c.Name;
  }
}

}  // namespace
}  // namespace pictures

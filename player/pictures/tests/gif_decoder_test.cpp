/*
 * Checks DecodeGif against files built by fixtures::EncodeGif from a GifSpec, comparing each
 * decoded bitmap with the one Expected paints from the same spec. Expected draws only the first
 * frame over a canvas filled with the global background colour. That lets the tests cover
 * interlacing, transparency masks, placement on the logical screen, screen growth and the choice
 * of colour table. Other tests patch encoded bytes by hand, relying on the fixed GIF header
 * layout, to check that broken or oversized input raises PictureError.
 */
#include <gtest/gtest.h>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/tests/bitmap_assertions.h"
#include "player/pictures/tests/picture_fixtures.h"

namespace pictures {
namespace {

using fixtures::Bytes;
using fixtures::GifFrame;
using fixtures::GifSpec;
using fixtures::Raster;

// Eight entries make a full 3-bit global table, so every index Pattern produces with colors = 8 is
// in range.
const std::vector<raster::Pixel> kGlobal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                            0xFFFF00, 0x123456, 0xFFFFFF, 0x808080};
// Four entries, used together with Pattern(..., 4), so a frame drawn with this local table never
// indexes past its end.
const std::vector<raster::Pixel> kLocal = {0x111111, 0x222222, 0x333333, 0x444444};

// The index at (x, y) is (x / 2 + y * 3) % colors, so each pair of neighbouring columns shares an
// index. For example, x = 5 and y = 1 give (2 + 3) % 8 = 5.
Raster Pattern(int32_t width, int32_t height, uint32_t colors) {
  Raster r{width, height, {}};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) r.Values.push_back(uint32_t(x / 2 + y * 3) % colors);
  }
  return r;
}

// The screen and the single frame have the same size, with the frame at (0, 0), no transparent
// index and the global palette only.
GifSpec OneFrame(int32_t width, int32_t height) {
  GifSpec spec;
  spec.ScreenWidth = width;
  spec.ScreenHeight = height;
  spec.Palette = kGlobal;
  GifFrame frame;
  frame.Image = Pattern(width, height, 8);
  spec.Frames.push_back(frame);
  return spec;
}

// The expected canvas: the background colour, the first frame at its place; `transparent`
// pixels (frame index or background index) get X = 0, all others X = 0xFF, when it is >= 0.
raster::Bitmap Expected(const GifSpec& spec, int32_t width, int32_t height) {
  const GifFrame& frame = spec.Frames[0];
  const std::vector<raster::Pixel>& palette = frame.Palette.empty() ? spec.Palette : frame.Palette;
  const int t = frame.TransparentIndex;
  // When the frame has no transparent index (t < 0), colours keep a zero top byte, which is what a
  // Transparency::None picture holds.
  auto withAlpha = [&](raster::Pixel c, bool transparent) {
    return t < 0 ? c : transparent ? c : c | 0xFF000000u;
  };
  // The background entry always comes from the global palette, even when the frame brings its own
  // table. It counts as transparent only when BackgroundIndex equals the frame's transparent
  // index.
  raster::Bitmap out(width, height, withAlpha(spec.Palette[size_t(spec.BackgroundIndex)], spec.BackgroundIndex == t));
  for (int32_t y = 0; y < frame.Image.Height; ++y) {
    for (int32_t x = 0; x < frame.Image.Width; ++x) {
      const uint32_t i = frame.Image.Values[size_t(y) * frame.Image.Width + x];
      out.Set(frame.Left + x, frame.Top + y, withAlpha(palette[i], int(i) == t));
    }
  }
  return out;
}

TEST(GifDecoderTest, DecodesPlainAndInterlacedImages) {
  // Pass 1 of an interlaced image starts at row 4 and pass 2 at row 2, so the smaller heights
  // leave some passes empty.
  for (int32_t height : {1, 2, 5, 8, 13, 17}) {
    for (bool interlaced : {false, true}) {
      GifSpec spec = OneFrame(11, height);
      spec.Frames[0].Interlaced = interlaced;
      const raster::Picture picture = DecodeGif(fixtures::EncodeGif(spec));
      EXPECT_EQ(picture.Kind, raster::Transparency::None);
      EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(spec, 11, height)))
          << "height " << height << (interlaced ? " interlaced" : "");
    }
  }
}

TEST(GifDecoderTest, TransparentColourBecomesAMask) {
  GifSpec spec = OneFrame(9, 6);
  spec.Frames[0].TransparentIndex = 2;
  const raster::Picture picture = DecodeGif(fixtures::EncodeGif(spec));
  EXPECT_EQ(picture.Kind, raster::Transparency::Mask);
  EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(spec, 9, 6)));
}

TEST(GifDecoderTest, ImageIsPlacedOnTheLogicalScreen) {
  struct Case {
    const char* Name;
    int Background;
    int Transparent;
  };
  // The second case makes the background index the transparent one, so uncovered screen pixels
  // become transparent. The third keeps the background opaque while index 1 inside the frame is
  // transparent.
  for (const Case& c : {Case{"opaque background", 5, -1}, Case{"transparent background", 3, 3},
                        Case{"opaque background, transparent colour", 5, 1}}) {
    GifSpec spec = OneFrame(20, 10);
    spec.BackgroundIndex = c.Background;
    GifFrame& frame = spec.Frames[0];
    frame.Left = 4;
    frame.Top = 3;
    frame.Image = Pattern(7, 5, 8);
    frame.TransparentIndex = c.Transparent;
    const raster::Picture picture = DecodeGif(fixtures::EncodeGif(spec));
    EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(spec, 20, 10))) << c.Name;
  }
}

TEST(GifDecoderTest, ScreenGrowsToHoldAnImageReachingPastIt) {
  // A 6 × 4 frame placed at (3, 2) reaches x = 9 and y = 6 on a 6 × 4 screen, so the expected
  // canvas is 9 × 6.
  GifSpec spec = OneFrame(6, 4);
  spec.Frames[0].Left = 3;
  spec.Frames[0].Top = 2;
  const raster::Picture picture = DecodeGif(fixtures::EncodeGif(spec));
  EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(spec, 9, 6)));
}

TEST(GifDecoderTest, LocalColourTableWinsAndOnlyTheFirstImageCounts) {
  GifSpec spec = OneFrame(8, 8);
  spec.Frames[0].Palette = kLocal;
  spec.Frames[0].Image = Pattern(8, 8, 4);
  GifFrame second;
  second.Image = Pattern(8, 8, 8);
  // If this frame were decoded, its transparent index would make the picture a Mask. The Kind of
  // None shows that it is ignored.
  second.TransparentIndex = 0;
  spec.Frames.push_back(second);
  const raster::Picture picture = DecodeGif(fixtures::EncodeGif(spec));
  EXPECT_EQ(picture.Kind, raster::Transparency::None);
  EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, Expected(spec, 8, 8)));
}

TEST(GifDecoderTest, WithoutAnyColourTableIsAPictureError) {
  Bytes file = fixtures::EncodeGif(OneFrame(4, 4));
  // Drop the global table (8 colours) and its flag from the screen descriptor.
  ASSERT_EQ(file[10] & 0x87, 0x82);
  file[10] &= 0x7F;
  file.erase(file.begin() + 13, file.begin() + 13 + 24);
  EXPECT_THROW(DecodeGif(file), PictureError);
}

TEST(GifDecoderTest, TruncatedImageDataIsAPictureError) {
  const Bytes file = fixtures::EncodeGif(OneFrame(30, 20));
  // Everything up to the image's last data byte is needed; the trailer is not.
  for (size_t n = 0; n + 2 < file.size(); ++n) {
    EXPECT_THROW(DecodeGif(Bytes(file.begin(), file.begin() + n)), PictureError) << "cut at " << n;
  }
  // Sixty-four 'G' bytes lack the GIF signature entirely.
  EXPECT_THROW(DecodeGif(Bytes(64, 'G')), PictureError);
}

TEST(GifDecoderTest, ScreensBeyondTheSizeLimitAreRejected) {
  Bytes file = fixtures::EncodeGif(OneFrame(4, 4));
  // Bytes 6 to 9 hold the screen width and height as little-endian 16-bit values.
  file[6] = file[7] = file[8] = file[9] = 0xFF;  // logical screen 65535 × 65535
  try {
    DecodeGif(file);
    FAIL() << "no error";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pictures

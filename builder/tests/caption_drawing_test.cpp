// Captions drawn into pictures: only the caption's box changes, the box sits where the position
// says, and text in any script comes out as glyphs rather than missing-glyph boxes.
#include <gtest/gtest.h>

#include <vector>

#include "builder/caption_drawing.h"
#include "builder/vips_images.h"

namespace showpack {
namespace {

using vips::VImage;

struct Pixels {
  int Width = 0;
  int Height = 0;
  int Bands = 0;
  std::vector<uint8_t> Bytes;
  const uint8_t* At(int x, int y) const { return &Bytes[(size_t(y) * size_t(Width) + size_t(x)) * size_t(Bands)]; }
};

Pixels PixelsOf(const VImage& image) {
  size_t size = 0;
  void* memory = image.write_to_memory(&size);
  Pixels pixels{image.width(), image.height(), image.bands(),
                std::vector<uint8_t>(static_cast<uint8_t*>(memory), static_cast<uint8_t*>(memory) + size)};
  g_free(memory);
  return pixels;
}

// A picture in which every pixel differs from its neighbours: red across, green down.
VImage Gradient(int width, int height) {
  StartVips();
  const VImage xy = VImage::xyz(width, height);
  const VImage rgb = (xy[0] * (255.0 / width)).bandjoin(xy[1] * (255.0 / height)).bandjoin(128);
  return rgb.cast(VIPS_FORMAT_UCHAR).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)).copy_memory();
}

bool Inside(const CaptionBox& box, int x, int y) {
  return x >= box.Left && x < box.Left + box.Width && y >= box.Top && y < box.Top + box.Height;
}

// Where two pictures differ: the bounding box and whether any pixel outside `box` does.
struct Difference {
  int Left = INT32_MAX, Top = INT32_MAX, Right = -1, Bottom = -1;
  bool OutsideBox = false;
};

Difference Compare(const Pixels& a, const Pixels& b, const CaptionBox& box) {
  Difference d;
  for (int y = 0; y < a.Height; ++y) {
    for (int x = 0; x < a.Width; ++x) {
      if (std::equal(a.At(x, y), a.At(x, y) + a.Bands, b.At(x, y))) continue;
      d.Left = std::min(d.Left, x);
      d.Top = std::min(d.Top, y);
      d.Right = std::max(d.Right, x + 1);
      d.Bottom = std::max(d.Bottom, y + 1);
      d.OutsideBox |= !Inside(box, x, y);
    }
  }
  return d;
}

CaptionStyle At(std::string_view position) {
  CaptionStyle style;
  style.Position = FindCaptionPosition(position);
  return style;
}

TEST(CaptionDrawingTest, OnlyTheBoxChangesAndItSitsWhereThePositionSays) {
  constexpr int kWidth = 600, kHeight = 400;
  const VImage picture = Gradient(kWidth, kHeight);
  const Pixels plain = PixelsOf(picture);
  // The nine places of the 3 × 3 grid: column and row (0 left or top, 1 centre, 2 right or bottom).
  const struct {
    std::string_view Name;
    int Column, Row;
  } places[] = {
      {"top-left", 0, 0},    {"top", 1, 0},    {"top-right", 2, 0},
      {"middle-left", 0, 1}, {"middle", 1, 1}, {"middle-right", 2, 1},
      {"bottom-left", 0, 2}, {"bottom", 1, 2}, {"bottom-right", 2, 2},
  };
  EXPECT_EQ(CaptionPositions().size(), std::size(places));
  // Line height 12 px: margin 6, outline 1. Two lines, so a middle caption's rows straddle the
  // picture's middle row.
  for (const auto& place : places) {
    SCOPED_TRACE(std::string(place.Name));
    ASSERT_NE(FindCaptionPosition(place.Name), nullptr);
    const CaptionedImage captioned = DrawCaption(picture, "12 July 2024\nLake", At(place.Name));
    ASSERT_TRUE(captioned.Box);
    const CaptionBox box = *captioned.Box;
    const Difference d = Compare(plain, PixelsOf(captioned.Image), box);
    EXPECT_FALSE(d.OutsideBox);
    ASSERT_GE(d.Right, 0) << "nothing was drawn";
    // The ink fills most of the box: the box is the caption's, not the picture's.
    EXPECT_GE((d.Right - d.Left) * 10, box.Width * 8);
    EXPECT_GE((d.Bottom - d.Top) * 10, box.Height * 8);
    EXPECT_LE(box.Height, 12 * 3);
    const int expectedLeft[] = {5, (kWidth - box.Width) / 2, kWidth - 5 - box.Width};
    const int expectedTop[] = {5, (kHeight - box.Height) / 2, kHeight - 5 - box.Height};
    EXPECT_EQ(box.Left, expectedLeft[place.Column]);
    EXPECT_EQ(box.Top, expectedTop[place.Row]);
    // The changed rows: in the picture's top, middle or bottom third as the row says.
    EXPECT_EQ(d.Top * 3 / kHeight, place.Row);
    EXPECT_EQ((d.Bottom - 1) * 3 / kHeight, place.Row);
    EXPECT_EQ(d.Left * 3 / kWidth, place.Column);
    EXPECT_EQ((d.Right - 1) * 3 / kWidth, place.Column);
  }
}

TEST(CaptionDrawingTest, LinesScaleWithThePictureAndWrapWithinIt) {
  // The box is the ink's (plus the outline), so ratios hold within a few pixels.
  CaptionStyle style = At("bottom-left");
  const CaptionBox small = *DrawCaption(Gradient(600, 400), "Summer", style).Box;
  const CaptionBox large = *DrawCaption(Gradient(1800, 1200), "Summer", style).Box;
  EXPECT_NEAR(double(large.Height) / small.Height, 3.0, 0.5);
  EXPECT_NEAR(double(large.Width) / small.Width, 3.0, 0.5);
  const CaptionBox twoLines = *DrawCaption(Gradient(1800, 1200), "Summer\nBeach", style).Box;
  EXPECT_GT(double(twoLines.Height) / large.Height, 1.8);
  EXPECT_LT(double(twoLines.Height) / large.Height, 3.0);
  style.LineShare = 0.09;
  const CaptionBox tall = *DrawCaption(Gradient(1800, 1200), "Summer", style).Box;
  EXPECT_NEAR(double(tall.Height) / large.Height, 3.0, 0.5);
  // Too long for one line: wrapped, never wider than the picture.
  const CaptionBox wrapped = *DrawCaption(Gradient(300, 200), std::string(40, 'w') + " " + std::string(40, 'w'), style).Box;
  EXPECT_LE(wrapped.Left + wrapped.Width, 300);
  EXPECT_GE(wrapped.Left, 0);
  EXPECT_GT(wrapped.Height, DrawCaption(Gradient(300, 200), "w", style).Box->Height * 3 / 2);
}

TEST(CaptionDrawingTest, CaptionsSitOnOneBaselineWithOrWithoutDescenders) {
  const VImage picture = Gradient(900, 600);
  for (const CaptionPosition& position : CaptionPositions()) {
    const CaptionBox low = *DrawCaption(picture, "summer", At(position.Name)).Box;
    const CaptionBox tall = *DrawCaption(picture, "12 July 2024", At(position.Name)).Box;
    EXPECT_EQ(low.Top, tall.Top) << position.Name;
    EXPECT_EQ(low.Height, tall.Height) << position.Name;
  }
}

TEST(CaptionDrawingTest, TheTextHasTheCaptionColourOverADarkOutline) {
  CaptionStyle style = At("bottom");
  style.Colour = {255, 0, 0};
  style.LineShare = 0.2;
  const VImage grey = (VImage::black(200, 100) + std::vector<double>{128, 128, 128})
                          .cast(VIPS_FORMAT_UCHAR)
                          .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
  const Pixels drawn = PixelsOf(DrawCaption(grey, "HI", style).Image);
  int reddest = 0, darkest = 255;
  for (int y = 0; y < drawn.Height; ++y) {
    for (int x = 0; x < drawn.Width; ++x) {
      const uint8_t* p = drawn.At(x, y);
      reddest = std::max(reddest, p[0] - p[1]);
      darkest = std::min(darkest, int(p[1]));
    }
  }
  EXPECT_GE(reddest, 250);
  EXPECT_LE(darkest, 60);
}

TEST(CaptionDrawingTest, MarkupIsDrawnAsText) {
  const CaptionBox plain = *DrawCaption(Gradient(600, 400), "R&D", At("bottom-left")).Box;
  const CaptionBox tags = *DrawCaption(Gradient(600, 400), "<i>R&D</i> & \"x'", At("bottom-left")).Box;
  EXPECT_GT(tags.Width, plain.Width * 2);
}

TEST(CaptionDrawingTest, NothingIsDrawnWithoutTextOrRoom) {
  for (const auto& [width, height, text] : {std::tuple{600, 400, " \n "}, std::tuple{600, 400, ""},
                                            std::tuple{600, 100, "tiny"}, std::tuple{10, 400, "narrow"}}) {
    const VImage picture = Gradient(width, height);
    const CaptionedImage captioned = DrawCaption(picture, text, CaptionStyle{});
    EXPECT_FALSE(captioned.Box) << width << "x" << height << " \"" << text << "\"";
    EXPECT_EQ(PixelsOf(captioned.Image).Bytes, PixelsOf(picture).Bytes);
  }
  // Bytes that are no UTF-8 are drawn as replacement characters.
  EXPECT_TRUE(DrawCaption(Gradient(600, 400), "caf\xE9", CaptionStyle{}).Box);
}

// Pango draws a character no font has as a framed box holding its code: ink along the whole
// outermost row and column on every side.
bool IsMissingGlyphBox(const VImage& mask) {
  const Pixels p = PixelsOf(mask);
  int left = p.Width, top = p.Height, right = -1, bottom = -1;
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      if (*p.At(x, y) <= 128) continue;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return false;
  int inked = 0, edge = 0;
  for (int x = left; x <= right; ++x) inked += (*p.At(x, top) > 128) + (*p.At(x, bottom) > 128), edge += 2;
  for (int y = top; y <= bottom; ++y) inked += (*p.At(left, y) > 128) + (*p.At(right, y) > 128), edge += 2;
  return inked * 10 >= edge * 9;
}

TEST(CaptionDrawingTest, EveryScriptIsDrawnInGlyphs) {
  StartVips();
  // The check itself: characters no font has are drawn as boxes.
  for (const char* missing : {"\xCD\xB8" /* U+0378, unassigned */, "\xF4\x8F\xBF\xBD" /* U+10FFFD */}) {
    EXPECT_TRUE(IsMissingGlyphBox(CaptionMask(missing, "sans-serif", 48, 0))) << "the check sees no box for a missing glyph";
  }
  // Latin, Greek, Cyrillic, Chinese, Japanese, Hebrew and Arabic letters (no 口-like glyph,
  // which is a frame itself).
  const char* const letters[] = {"A", "é", "Ω", "λ", "Ж", "я", "字", "写", "真", "の", "カ", "ש", "ל", "ם", "م", "ر", "ح"};
  for (const char* letter : letters) {
    const VImage mask = CaptionMask(letter, "sans-serif", 48, 0);
    EXPECT_FALSE(IsMissingGlyphBox(mask)) << letter << " is drawn as a missing glyph; is its font installed?";
  }
  // Whole words, right-to-left ones included, are laid out without error and at their length.
  for (const char* word : {"Ελλάδα", "Путешествие", "夏休みの写真", "שלום עולם", "مرحبا بالعالم"}) {
    EXPECT_GT(CaptionMask(word, "sans-serif", 48, 0).width(), 48 * 2) << word;
  }
}

}  // namespace
}  // namespace showpack

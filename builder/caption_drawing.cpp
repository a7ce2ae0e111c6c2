#include "builder/caption_drawing.h"

#include <algorithm>
#include <cmath>

namespace showpack {

using vips::VImage;

namespace {

constexpr CaptionPosition kPositions[] = {
    {"bottom-left", HorizontalPlace::Left, VerticalPlace::Bottom},
    {"bottom", HorizontalPlace::Centre, VerticalPlace::Bottom},
    {"bottom-right", HorizontalPlace::Right, VerticalPlace::Bottom},
    {"top-left", HorizontalPlace::Left, VerticalPlace::Top},
    {"top", HorizontalPlace::Centre, VerticalPlace::Top},
    {"top-right", HorizontalPlace::Right, VerticalPlace::Top},
    {"middle-left", HorizontalPlace::Left, VerticalPlace::Middle},
    {"middle", HorizontalPlace::Centre, VerticalPlace::Middle},
    {"middle-right", HorizontalPlace::Right, VerticalPlace::Middle},
};

// A line of DejaVu Sans or Arial is about 1.16 em high.
constexpr double kEmPerLine = 0.86;
// From the picture's edge to the text, in lines.
constexpr double kMarginPerLine = 0.5;
// How far the dark outline reaches beyond the text, in lines; how much of the blurred text
// counts as fully covered, and how dark it is at most.
constexpr double kOutlinePerLine = 0.08;
constexpr double kOutlineGain = 4.0;
constexpr double kOutlineOpacity = 0.85;

// Pango markup of plain text: vips_text always reads its text as markup. vips_text crops its
// mask to the ink, so every line gets an invisible bar at both ends: each line then reaches as
// high and as low as any line, and a caption without descenders sits on the same baseline as
// one with them.
std::string MarkupOf(std::string_view text) {
  static constexpr std::string_view kStrut = "<span fgalpha=\"1\">|</span>";
  gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
  const std::string_view lines = valid;
  std::string markup;
  for (size_t start = 0; start <= lines.size();) {
    const size_t end = std::min(lines.find('\n', start), lines.size());
    const std::string_view line = lines.substr(start, end - start);
    gchar* escaped = g_markup_escape_text(line.data(), gssize(line.size()));
    markup.append(start == 0 ? "" : "\n").append(kStrut).append(escaped).append(kStrut);
    g_free(escaped);
    start = end + 1;
  }
  g_free(valid);
  return markup;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

VipsAlign AlignOf(HorizontalPlace place) {
  switch (place) {
    case HorizontalPlace::Left: return VIPS_ALIGN_LOW;
    case HorizontalPlace::Centre: return VIPS_ALIGN_CENTRE;
    case HorizontalPlace::Right: break;
  }
  return VIPS_ALIGN_HIGH;
}

VImage Mask(std::string_view text, const std::string& font, int lineHeight, int maxWidth, VipsAlign align) {
  const int emPixels = std::max(1, int(std::lround(lineHeight * kEmPerLine)));
  vips::VOption* options = VImage::option()
                               ->set("font", (font + " " + std::to_string(emPixels) + "px").c_str())
                               ->set("dpi", 72)
                               ->set("align", align);
  if (maxWidth > 0) options->set("width", maxWidth);
  return VImage::text(MarkupOf(text).c_str(), options);
}

}  // namespace

std::span<const CaptionPosition> CaptionPositions() { return kPositions; }

const CaptionPosition* FindCaptionPosition(std::string_view name) {
  const auto found = std::ranges::find(kPositions, name, &CaptionPosition::Name);
  return found == std::end(kPositions) ? nullptr : &*found;
}

VImage CaptionMask(std::string_view text, const std::string& font, int lineHeight, int maxWidth) {
  return Mask(text, font, lineHeight, maxWidth, VIPS_ALIGN_LOW);
}

CaptionedImage DrawCaption(const VImage& picture, std::string_view text, const CaptionStyle& style) {
  const int width = picture.width();
  const int height = picture.height();
  const int lineHeight = int(std::lround(style.LineShare * height));
  const int margin = int(std::lround(lineHeight * kMarginPerLine));
  const int outline = std::max(1, int(std::lround(lineHeight * kOutlinePerLine)));
  const int roomWidth = width - 2 * margin;
  const int roomHeight = height - 2 * margin;
  if (IsBlank(text) || lineHeight < 4 || roomWidth < lineHeight || roomHeight < lineHeight) return {picture, {}};

  VImage mask = Mask(text, style.Font, lineHeight, roomWidth, AlignOf(style.Position->Horizontal));
  // A word longer than the picture is wide, or more lines than it is high, is cut off.
  mask = mask.crop(0, 0, std::min(mask.width(), roomWidth), std::min(mask.height(), roomHeight));

  CaptionBox box{0, 0, mask.width() + 2 * outline, mask.height() + 2 * outline};
  switch (style.Position->Horizontal) {
    case HorizontalPlace::Left: box.Left = margin - outline; break;
    case HorizontalPlace::Centre: box.Left = (width - box.Width) / 2; break;
    case HorizontalPlace::Right: box.Left = width - margin - mask.width() - outline; break;
  }
  switch (style.Position->Vertical) {
    case VerticalPlace::Top: box.Top = margin - outline; break;
    case VerticalPlace::Middle: box.Top = (height - box.Height) / 2; break;
    case VerticalPlace::Bottom: box.Top = height - margin - mask.height() - outline; break;
  }

  // Coverage of the text and of its outline, 0..1 over the box.
  const VImage textCover = mask.embed(outline, outline, box.Width, box.Height) / 255.0;
  const VImage spread = textCover.gaussblur(outline * 0.5 + 0.4) * kOutlineGain;
  const VImage outlineCover = (spread > 1.0).ifthenelse(1.0, spread) * kOutlineOpacity;

  // Blended over the whole picture with covers that are nothing outside the box, so every part
  // of the result reads the picture at the same rows: a picture decoded in strips (a large JPEG)
  // cannot go back, and a box cut from the picture and inserted into it again would be read
  // ahead of the rest. Rows without the box take the picture as it is.
  const auto whole = [&](const VImage& cover) { return cover.embed(box.Left, box.Top, width, height); };
  const VImage textOver = whole(textCover);
  const std::vector<double> colour = {double(style.Colour[0]), double(style.Colour[1]), double(style.Colour[2])};
  const VImage drawn = picture * (1.0 - whole(outlineCover)) * (1.0 - textOver) + textOver * colour;
  const VImage inBox = whole(VImage::black(box.Width, box.Height) + 255).cast(VIPS_FORMAT_UCHAR);
  return {inBox.ifthenelse(drawn.rint().cast(VIPS_FORMAT_UCHAR), picture), box};
}

}  // namespace showpack

#pragma once
// Drawing a caption into a picture with libvips's text rendering (Pango, so any script the
// system's fonts cover, right-to-left included): the text in the caption colour over a soft
// dark outline that keeps it readable on any photo. Drawn into the picture at the size it is
// packed, so the text is sharp.
#include <vips/vips8>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace showpack {

enum class HorizontalPlace { Left, Centre, Right };
enum class VerticalPlace { Top, Middle, Bottom };

struct CaptionPosition {
  std::string_view Name;  // as the manifest writes it: "bottom-right", ...
  HorizontalPlace Horizontal;
  VerticalPlace Vertical;
};

// The nine places: the row's word (top, middle, bottom) and "-left" or "-right" for a side,
// nothing for the centre: "top-left", "middle", "bottom-right". The six of the top and bottom
// rows come first, in the order manifests have always known them.
std::span<const CaptionPosition> CaptionPositions();
const CaptionPosition* FindCaptionPosition(std::string_view name);

struct CaptionStyle {
  const CaptionPosition* Position = FindCaptionPosition("bottom-right");
  // A font family (or a Pango family list); "sans-serif" is the system's own sans-serif face
  // on Linux (fontconfig) and on Windows alike.
  std::string Font = "sans-serif";
  double LineShare = 0.03;  // the height of a line as a share of the picture's height
  std::array<uint8_t, 3> Colour = {255, 255, 255};  // R, G, B
};

// The part of a picture a caption changes; nothing outside it differs from the picture.
struct CaptionBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct CaptionedImage {
  vips::VImage Image;
  std::optional<CaptionBox> Box;  // nothing when nothing was drawn
};

// `picture` is 8-bit sRGB with three bands (vips_images.h's OpaqueSrgb). A text of nothing but
// white space, or a picture too small to hold a line, is left as it is. Invalid UTF-8 is drawn
// as replacement characters. Throws vips::VError when libvips fails.
CaptionedImage DrawCaption(const vips::VImage& picture, std::string_view text, const CaptionStyle& style);

// The one-band mask of `text` as DrawCaption lays it out for a line height of `lineHeight`
// pixels, at most `maxWidth` wide (0: no limit).
vips::VImage CaptionMask(std::string_view text, const std::string& font, int lineHeight, int maxWidth);

}  // namespace showpack

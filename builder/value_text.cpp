/*
 * Parsers and formatters for the manifest's and command line's value notations: whole numbers in a
 * range, "WxH" sizes and "#RRGGBB" colours. ParseSize builds on ParseWholeNumber, ParseColour and
 * ColourText are inverses, and the Form functions word what each parser accepts for messages.
 */
#include "builder/value_text.h"

#include <charconv>
#include <cstdio>

namespace showpack {

// from_chars takes no sign '+', no spaces and no digits past int32's range (an error). Checking
// that `end` reached the text's end rejects a tail such as "12a". With 1..60, "60" gives 60 and
// "61" nothing.
std::optional<int32_t> ParseWholeNumber(std::string_view text, int32_t low, int32_t high) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Only the first lower-case 'x' splits the text, so "10x20x30" fails on the height "20x30". "X" is
// not accepted, and an empty side such as "x5" fails.
std::optional<pictures::PictureSize> ParseSize(std::string_view text, int32_t maxSide) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseWholeNumber(text.substr(0, x), 1, maxSide);
  const auto height = ParseWholeNumber(text.substr(x + 1), 1, maxSide);
  if (!width || !height) return std::nullopt;
  return pictures::PictureSize{*width, *height};
}

// "#FF8000" reads as rgb 0xFF8000. Moving red to the low byte and blue to the high gives 0x0080FF.
std::optional<raster::ColorRef> ParseColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  if (error != std::errc() || end != text.data() + 7) return std::nullopt;
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Reverses ParseColour: 0x0080FF prints as "#FF8000". Eight chars hold the seven characters and
// the terminator.
std::string ColourText(raster::ColorRef colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(colour & 0xFF), unsigned(colour >> 8 & 0xFF),
                unsigned(colour >> 16 & 0xFF));
  return text;
}

std::string WholeNumberForm(int32_t low, int32_t high) {
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string SizeForm(int32_t maxSide) { return "WxH (each side 1 to " + std::to_string(maxSide) + ")"; }

}  // namespace showpack

/*
 * Parses a manifest colour "#RRGGBB" into a ColorRef with red in the low byte.
 */
#include "tools/showpack/colour_value.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace showpack {

std::optional<raster::ColorRef> ColorRefFromHex(std::string_view text) {
  // Exactly seven characters, each one after '#' a hex digit, so the stoul below cannot fail or
  // overflow.
  const bool hex = text.size() == 7 && text[0] == '#' &&
                   std::all_of(text.begin() + 1, text.end(), [](unsigned char ch) { return std::isxdigit(ch); });
  if (!hex) return std::nullopt;
  const uint32_t rgb = static_cast<uint32_t>(std::stoul(std::string(text.substr(1)), nullptr, 16));
  // Swaps the red and blue bytes: "#FF8040" reads as 0xFF8040 and is returned as 0x4080FF.
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

}  // namespace showpack

#pragma once
// The value notations the manifest and the command line share. Each returns nothing for text
// that is not of its form; the caller words the message, since it knows where the text came from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "player/pictures/picture_loader.h"
#include "raster/bitmap.h"

namespace showpack {

// A whole number from low to high, digits only (a leading minus for negative bounds).
std::optional<int32_t> ParseWholeNumber(std::string_view text, int32_t low, int32_t high);

// "WxH", each side 1..maxSide.
std::optional<pictures::PictureSize> ParseSize(std::string_view text, int32_t maxSide);

// "#RRGGBB" as a colour value with red in the low byte (0x00BBGGRR).
std::optional<raster::ColorRef> ParseColour(std::string_view text);
std::string ColourText(raster::ColorRef colour);

// What the parsers above want, for messages: "a whole number from 1 to 60", "WxH (each side 1
// to 4096)", "a colour #RRGGBB".
std::string WholeNumberForm(int32_t low, int32_t high);
std::string SizeForm(int32_t maxSide);
inline constexpr std::string_view kColourForm = "a colour #RRGGBB";

}  // namespace showpack

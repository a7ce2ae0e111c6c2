#pragma once
// Colours as a manifest writes them.
#include <optional>
#include <string_view>

#include "raster/bitmap.h"

namespace showpack {

// "#RRGGBB" as 0x00BBGGRR; nothing for any other text.
std::optional<raster::ColorRef> ColorRefFromHex(std::string_view text);

}  // namespace showpack

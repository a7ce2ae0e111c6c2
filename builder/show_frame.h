#pragma once
// A frame of a player file's full-screen show, composed as the player composes it for a screen
// of the given size (stored settings: none). `showpack frame` writes it; tests compare with it.
#include <cstdint>
#include <filesystem>

#include "raster/bitmap.h"

namespace showpack {

// `picture` is 1-based, in the show's order; throws base::Error for a damaged show or a
// picture the show does not have.
raster::Bitmap ComposeShowFrame(const std::filesystem::path& playerFile, int32_t width, int32_t height,
                                int32_t picture = 1);

}  // namespace showpack

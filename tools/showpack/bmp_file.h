#pragma once
// A 24-bit Windows bitmap file writer for the pictures showpack makes.
#include <filesystem>

#include "raster/bitmap.h"

namespace showpack {

// Writes the bitmap as an uncompressed bottom-up 24-bit BMP (the player's own writer); throws
// base::IoError on failure.
void WriteBmp24(const std::filesystem::path& file, const raster::Bitmap& bitmap);

}  // namespace showpack

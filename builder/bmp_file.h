#pragma once
// Writing the pictures showpack makes: 24-bit Windows bitmaps, PNG or JPEG.
#include <filesystem>

#include "raster/bitmap.h"

namespace showpack {

// Writes the bitmap as an uncompressed bottom-up 24-bit BMP (the player's own writer); throws
// base::IoError on failure.
void WriteBmp24(const std::filesystem::path& file, const raster::Bitmap& bitmap);

// A baseline JPEG at `quality` (1..100) through libvips. Throws base::IoError.
void WriteJpeg(const std::filesystem::path& file, const raster::Bitmap& bitmap, int quality);

// A PNG when the file name ends in .png (any case), else the BMP above. Throws base::IoError.
void WriteBmpOrPng(const std::filesystem::path& file, const raster::Bitmap& bitmap);

}  // namespace showpack

#pragma once
// Writes a bitmap as a standard 24-bit Windows bitmap file: BITMAPFILEHEADER and
// BITMAPINFOHEADER (BI_RGB, 96 dpi), rows bottom-up, each padded to 4 bytes. The X byte is
// dropped. Used for the wallpaper file.
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "raster/bitmap.h"

namespace pictures {

// The file's bytes. Throws PictureError for an empty bitmap or one too large for the format.
std::vector<uint8_t> EncodeBmp24(const raster::Bitmap& bitmap);

// Writes EncodeBmp24's bytes to path, replacing the file. Throws base::IoError when the file
// cannot be written, and then leaves none.
void WriteBmp24(const std::string& path, const raster::Bitmap& bitmap,
                base::FileSystem& files = base::DiskFileSystem());

}  // namespace pictures

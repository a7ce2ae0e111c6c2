/*
 * Writes a bitmap as a 24-bit BMP by passing the path's string form to the player's own writer.
 */
#include "tools/showpack/bmp_file.h"

#include "player/pictures/bmp_writer.h"

namespace showpack {

void WriteBmp24(const std::filesystem::path& file, const raster::Bitmap& bitmap) {
  pictures::WriteBmp24(file.string(), bitmap);
}

}  // namespace showpack

/*
 * Writes a raster::Bitmap to disk: BMP through the player's own writer, JPEG and PNG through
 * libvips once StartVips has run. Each libvips failure is caught and thrown again as base::IoError
 * carrying the file's UTF-8 path and libvips's reason.
 */
#include "builder/bmp_file.h"

#include "base/error.h"
#include "builder/path_text.h"
#include "builder/vips_images.h"
#include "player/pictures/bmp_writer.h"

namespace showpack {

void WriteBmp24(const std::filesystem::path& file, const raster::Bitmap& bitmap) {
  pictures::WriteBmp24(Utf8OfPath(file), bitmap);
}

void WriteJpeg(const std::filesystem::path& file, const raster::Bitmap& bitmap, int quality) {
  StartVips();
  try {
    ImageOfBitmap(bitmap).jpegsave(VipsFileName(file).c_str(), vips::VImage::option()->set("Q", quality));
  } catch (const vips::VError& e) {
    throw base::IoError("Cannot write \"" + Utf8OfPath(file) + "\": " + VipsReason(e));
  }
}

void WriteBmpOrPng(const std::filesystem::path& file, const raster::Bitmap& bitmap) {
  // Any extension other than .png, including none, goes to the BMP writer, and libvips is then
  // never started.
  if (LowerExtension(file) != ".png") return WriteBmp24(file, bitmap);
  StartVips();
  try {
    ImageOfBitmap(bitmap).pngsave(VipsFileName(file).c_str());
  } catch (const vips::VError& e) {
    throw base::IoError("Cannot write \"" + Utf8OfPath(file) + "\": " + VipsReason(e));
  }
}

}  // namespace showpack

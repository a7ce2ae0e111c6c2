#pragma once
// What this system decodes beside libvips, and what its libvips opens but cannot decode.
// picture_codecs_posix.cpp (libvips alone) or picture_codecs_win32.cpp (WIC, Windows's own
// decoders), chosen by the build.
#include <vips/vips8>

#include <cstdint>
#include <filesystem>
#include <optional>

#include "raster/bitmap.h"

namespace showpack {

// A picture the system decoded: frame 0 converted to sRGB, rows as stored in the file.
struct SystemPicture {
  raster::Bitmap Pixels;
  int32_t Orientation = 1;  // EXIF orientation (1 to 8), not yet applied
};

// Whether the system has decoders of its own; the files of WindowsPictureFormatOf are then
// pictures too.
bool HasSystemDecoder();

// Whether libvips decodes the pixels of a picture whose header it opened.
bool LibvipsDecodes(const vips::VImage& header);

// Decodes `file` through the system, for a picture libvips cannot decode. Nothing when the
// system has no decoder for it and nothing to add to libvips's reason; throws PictureFileError
// naming what to install when a codec from the Microsoft Store would read it, or with the
// system's reason when the file is damaged.
std::optional<SystemPicture> DecodeWithSystem(const std::filesystem::path& file);

}  // namespace showpack

#pragma once
// When a photo was taken, from the EXIF metadata libvips reads with the picture.
#include <vips/vips8>

#include <optional>

#include "builder/caption_date.h"

namespace showpack {

// EXIF DateTimeOriginal; nothing when the picture has none or it is no date.
std::optional<DateTaken> DateTakenOf(const vips::VImage& image);

}  // namespace showpack

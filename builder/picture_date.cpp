#include "builder/picture_date.h"

namespace showpack {

std::optional<DateTaken> DateTakenOf(const vips::VImage& image) {
  // libvips gives the tag as "2024:07:12 14:03:22 (2024:07:12 14:03:22, ASCII, 20 components, 20 bytes)".
  static constexpr const char* kTag = "exif-ifd2-DateTimeOriginal";
  if (image.get_typeof(kTag) == 0) return std::nullopt;
  const char* text = nullptr;
  if (vips_image_get_string(image.get_image(), kTag, &text) != 0) {
    vips_error_clear();
    return std::nullopt;
  }
  return ParseExifDateTime(text);
}

}  // namespace showpack

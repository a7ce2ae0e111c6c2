/*
 * Recognises picture files by extension: the extension must start with a dot, is lower-cased and
 * is looked up in kExtensions, which PictureExtensionList also joins for messages.
 */
#include "tools/showpack/picture_formats.h"

#include <algorithm>

namespace showpack {

namespace {

// The player's own formats first, then those libvips decodes for the builder.
constexpr std::string_view kExtensions[] = {"bmp", "ico", "wmf", "emf", "jpg", "jpeg", "gif",
                                            "png", "webp", "heic", "heif", "tif", "tiff"};

std::string LowerWithoutDot(std::string_view extWithDot) {
  // Strips one leading dot if present and lower-cases the rest, so ".JPEG" becomes "jpeg".
  std::string ext(extWithDot.substr(extWithDot.starts_with('.') ? 1 : 0));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

}  // namespace

bool IsPictureExtension(std::string_view extWithDot) {
  // A string without a dot, such as "jpg", is refused.
  if (!extWithDot.starts_with('.')) return false;
  return std::ranges::find(kExtensions, LowerWithoutDot(extWithDot)) != std::end(kExtensions);
}

std::string PictureExtensionList() {
  std::string list;
  for (std::string_view ext : kExtensions) list += (list.empty() ? "" : ", ") + std::string(ext);
  return list;
}

}  // namespace showpack

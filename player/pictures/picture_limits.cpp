/*
 * Throws for a non-positive side or more than maxPixels pixels. Bounding each side first keeps the
 * product within 64 bits for the default limit of 2^27.
 */
#include "player/pictures/picture_limits.h"

#include <string>

#include "player/pictures/picture_error.h"

namespace pictures {

void CheckPictureSize(int64_t width, int64_t height, int64_t maxPixels) {
  if (width <= 0 || height <= 0) throw PictureError("the picture is empty");
  if (width > maxPixels || height > maxPixels || width * height > maxPixels) {
    throw PictureError("the picture is too large (" + std::to_string(width) + "x" +
                       std::to_string(height) + " pixels)");
  }
}

}  // namespace pictures

#pragma once
// The mixed pictures of a phone or camera folder, generated for the Studio's tests: the test
// quadrants (picture_files.h) upright in every common format, and one damaged picture.
#include <filesystem>
#include <string>
#include <vector>

namespace studio::testing {

struct MixedPicture {
  std::string Name;
  bool Damaged = false;
};

// Writes into `folder`, in Explorer's order of the names: 64 × 48 quadrants as a JPEG stored
// sideways (EXIF orientation 6), HEIC, 16-bit PNG with alpha, WebP, TIFF, CMYK JPEG, GIF and
// BMP, and "cut.jpg", a JPEG cut in half.
std::vector<MixedPicture> WriteMixedPictures(const std::filesystem::path& folder);

}  // namespace studio::testing

#include <string>

#include "builder/picture_codecs.h"
#include "builder/picture_preparation.h"

namespace showpack {

// The Windows libvips reads HEIF files, so AVIF decodes, but has no HEVC decoder: a HEIC photo's
// header opens and its pixels then fail with the decoder's seek errors.
void RefuseUndecodable(const vips::VImage& header) {
  if (header.get_typeof("heif-compression") == 0) return;
  if (std::string(header.get_string("heif-compression")) == "hevc") {
    throw PictureFileError("this Windows build of showpack cannot decode HEIC (HEVC) photos; export it as JPEG");
  }
}

}  // namespace showpack

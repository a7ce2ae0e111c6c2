#pragma once
// What this system's libvips opens but cannot decode. picture_codecs_posix.cpp or
// picture_codecs_win32.cpp, chosen by the build.
#include <vips/vips8>

namespace showpack {

// Throws PictureFileError, saying what the user can do instead, for a picture whose header
// opened but whose pixels this build of libvips cannot decode.
void RefuseUndecodable(const vips::VImage& header);

}  // namespace showpack

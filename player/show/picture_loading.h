#pragma once
// Loading a member's temporary file for the show: the scale hint becomes the decoder's draw
// size, and the result keeps the picture's size in its file, which places it on the frame.
#include <string>

#include "player/pictures/picture_loader.h"
#include "player/show/host_roles.h"

namespace show {

LoadedPicture LoadPictureFile(const std::string& path, const PictureScaleHint& hint,
                              const pictures::MetafileRenderer& metafiles,
                              base::FileSystem& files = base::DiskFileSystem());

}  // namespace show

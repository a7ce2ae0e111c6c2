#pragma once
// The picture files a show may name, by extension (compared without regard to case): the
// formats the player reads (bmp, ico, wmf, emf, jpg, jpeg, gif) and the ones the builder
// converts for it (png, webp, heic, heif, tif, tiff). pictures::PictureFormatFromPath tells the
// player's formats apart.
#include <string>
#include <string_view>

namespace showpack {

bool IsPictureExtension(std::string_view extWithDot);

// "bmp, ico, ..., tiff", for messages.
std::string PictureExtensionList();

}  // namespace showpack

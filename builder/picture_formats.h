#pragma once
// Which files a show takes as pictures. The player's own formats (bmp, ico, wmf, emf, jpg,
// jpeg, gif) and the common photo formats (png, webp, heic, heif, tif, tiff) by their extension
// (compared without regard to case), so a damaged one is reported with the decoder's reason;
// any other file when the libvips at hand has a loader for it (AVIF, SVG, PDF, JPEG XL, TGA,
// PNM, JPEG 2000, HDR, EXR, ... as it was built); on Windows also the formats it decodes itself
// (windows_picture_formats.h). pictures::PictureFormatFromPath tells the player's formats apart.
#include <filesystem>
#include <string>
#include <string_view>

namespace showpack {

bool IsPictureFile(const std::filesystem::path& file);

// Melodies: the extensions Windows plays through MCI (mp3, wav, mid, midi, rmi, wma).
bool IsMelodyFile(const std::filesystem::path& file);
inline constexpr std::string_view kMelodyExtensionList = "mp3, wav, mid, midi, rmi, wma";

// The formats taken here, for messages and the starter manifest: "JPEG, GIF, BMP, ICO, WMF,
// EMF, PNG, WebP, ...".
std::string PictureFormatsText();

}  // namespace showpack

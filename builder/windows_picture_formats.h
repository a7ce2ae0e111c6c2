#pragma once
// The picture formats Windows decodes itself (WIC) that the libvips beside showpack.exe does
// not, and what a person installs when Windows lacks the codec. Plain data, so the lists are
// the same, and tested, on every system.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace showpack {

struct WindowsPictureFormat {
  std::string_view Name;        // for messages: "HEIC/HEIF"
  std::string_view Extensions;  // without dots, separated by spaces
  std::string_view Codec;       // what to install from the Microsoft Store; empty: built into Windows
};

// The format `file` has by its extension (compared without regard to case), if Windows has one.
std::optional<WindowsPictureFormat> WindowsPictureFormatOf(const std::filesystem::path& file);

// Camera RAW files are TIFF inside: libvips would read the small preview they carry instead of
// the photo, so they go to Windows first.
bool IsCameraRaw(const std::filesystem::path& file);

// Why Windows cannot decode `file`, naming what to install where a codec from the Store does it.
std::string MissingCodecMessage(const std::filesystem::path& file);

// "HEIC/HEIF, camera RAW, JPEG XR and DDS", for the list of formats read.
std::string WindowsPictureFormatsText();

}  // namespace showpack

/*
 * Decides which files a show takes as pictures or melodies, and names the picture formats on
 * offer. IsPictureFile tries the cheapest test first: a fixed extension list, then the Windows
 * decoders where there are any, then whether any libvips loader claims the file, refusing loaders
 * that read data rather than pictures. PictureFormatsText starts from the player's own formats and
 * appends only those whose libvips loader is built in. Both start libvips before asking it
 * anything.
 */
#include "builder/picture_formats.h"

#include <vips/vips.h>

#include <algorithm>
#include <array>

#include "builder/path_text.h"
#include "builder/picture_codecs.h"
#include "builder/vips_errors.h"
#include "builder/vips_images.h"
#include "builder/windows_picture_formats.h"

namespace showpack {

namespace {

// Matched against the lowercase extension without its dot; these are taken without opening the
// file.
constexpr std::array<std::string_view, 13> kExtensions = {"bmp", "ico", "wmf", "emf", "jpg", "jpeg", "gif",
                                                         "png", "webp", "heic", "heif", "tif", "tiff"};

// libvips loaders (by class name, as vips_foreign_find_load answers) that read numbers or
// scientific data rather than pictures.
constexpr std::array<std::string_view, 6> kNotPictures = {"VipsForeignLoadCsv",  "VipsForeignLoadMatrix",
                                                         "VipsForeignLoadRaw",  "VipsForeignLoadVips",
                                                         "VipsForeignLoadAnalyze", "VipsForeignLoadMat"};

// A format's name as the text lists it, paired with the libvips operation name that decides
// whether it is listed.
struct NamedLoader {
  std::string_view Format;
  std::string_view Loader;
};

constexpr NamedLoader kLoaderFormats[] = {
    {"PNG", "pngload"},  {"WebP", "webpload"},    {"HEIC/HEIF/AVIF", "heifload"}, {"TIFF", "tiffload"},
    {"SVG", "svgload"},  {"PDF", "pdfload"},      {"JPEG XL", "jxlload"},         {"JPEG 2000", "jp2kload"},
    {"PNM", "ppmload"},  {"HDR", "radload"},      {"EXR", "openexrload"},         {"FITS", "fitsload"},
    {"TGA, PSD and more through ImageMagick", "magickload"},
};

// Drops the first character of LowerExtension's result, its dot; a file without an extension gives
// an empty string.
std::string ExtensionWithoutDot(const std::filesystem::path& file) {
  const std::string ext = LowerExtension(file);
  return ext.empty() ? ext : ext.substr(1);
}

// vips_type_find answers 0 when no operation with that name was built into this libvips.
bool HasLoader(std::string_view loader) {
  return vips_type_find("VipsOperation", std::string(loader).c_str()) != 0;
}

}  // namespace

bool IsMelodyFile(const std::filesystem::path& file) {
  constexpr std::string_view kMelodies[] = {"mp3", "wav", "mid", "midi", "rmi", "wma"};
  return std::ranges::find(kMelodies, ExtensionWithoutDot(file)) != std::end(kMelodies);
}

bool IsPictureFile(const std::filesystem::path& file) {
  if (std::ranges::find(kExtensions, ExtensionWithoutDot(file)) != kExtensions.end()) return true;
  if (HasSystemDecoder() && WindowsPictureFormatOf(file)) return true;
  StartVips();
  const char* loader = nullptr;
  {
    // Not finding one leaves a message in libvips's shared error buffer.
    const auto hold = HoldVipsErrors();
    loader = vips_foreign_find_load(VipsFileName(file).c_str());
    // Cleared while the hold is in place, so the failed lookup's message never reaches a later
    // error.
    vips_error_clear();
  }
  if (loader == nullptr) return false;
  const std::string_view name = loader;
  // Refused only when the class name is a kNotPictures entry followed by exactly "File" or
  // "Source": "VipsForeignLoadCsvFile" is refused, while a name with any other suffix is taken.
  return std::ranges::none_of(kNotPictures, [&](std::string_view n) {
    return name.starts_with(n) && name.size() > n.size() && (name.substr(n.size()) == "File" || name.substr(n.size()) == "Source");
  });
}

std::string PictureFormatsText() {
  StartVips();
  // Always listed; loader formats follow in kLoaderFormats order, and Windows's formats come last
  // after a semicolon.
  std::string text = "JPEG, GIF, BMP, ICO, WMF, EMF";
  for (const NamedLoader& named : kLoaderFormats) {
    if (HasLoader(named.Loader)) text += ", " + std::string(named.Format);
  }
  if (HasSystemDecoder()) text += "; through Windows: " + WindowsPictureFormatsText();
  return text;
}

}  // namespace showpack

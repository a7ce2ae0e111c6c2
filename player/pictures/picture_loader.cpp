/*
 * Finds a picture's format from the extension after the last path separator, reads the whole file
 * through base::FileSystem and hands the bytes to a built-in decoder or the host's metafile
 * renderer. Open and read failures and bad_alloc during decoding all become PictureError.
 * LoadPicture adds the quoted path to errors raised while decoding.
 */
#include "player/pictures/picture_loader.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <vector>

#include "base/error.h"
#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/picture_limits.h"

namespace pictures {

namespace {

struct ExtensionEntry {
  const char* Extension;
  PictureFormat Format;
};

// The entries are lower case because the extension is lowered before it is compared; jpg and jpeg
// both give Jpeg.
constexpr ExtensionEntry kExtensions[] = {
    {"bmp", PictureFormat::Bmp},        {"ico", PictureFormat::Icon},
    {"wmf", PictureFormat::Metafile},   {"emf", PictureFormat::EnhancedMetafile},
    {"jpg", PictureFormat::Jpeg},       {"jpeg", PictureFormat::Jpeg},
    {"gif", PictureFormat::Gif},
};

// Files above this size are not pictures this player can show.
constexpr int64_t kMaxFileBytes = int64_t(1) << 30;

std::vector<uint8_t> ReadWholeFile(base::FileSystem& files, const std::string& path) {
  std::unique_ptr<base::ByteSource> file;
  try {
    file = files.OpenRead(path);
  } catch (const base::IoError&) {
    throw PictureError("cannot open the picture file \"" + path + "\"");
  }
  // The size is checked before the buffer is allocated, so a file over 2^30 bytes never gets one.
  if (file->Size() > kMaxFileBytes) throw PictureError("the picture file \"" + path + "\" is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(file->Size()));
  try {
    file->ReadAt(0, bytes);
  } catch (const base::IoError&) {
    throw PictureError("cannot read the picture file \"" + path + "\"");
  }
  return bytes;
}

}  // namespace

std::optional<PictureFormat> PictureFormatFromPath(std::string_view path) {
  // A dot before the last separator, as in "dir.d/file", is not an extension. "Photo.JPG" gives
  // Jpeg, while "name." leaves an empty extension that matches nothing.
  const size_t dot = path.find_last_of('.');
  const size_t separator = path.find_last_of("/\\");
  if (dot == std::string_view::npos || (separator != std::string_view::npos && separator > dot)) {
    return std::nullopt;
  }
  std::string extension(path.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const ExtensionEntry& entry : kExtensions) {
    if (extension == entry.Extension) return entry.Format;
  }
  return std::nullopt;
}

raster::Picture DecodePicture(std::span<const uint8_t> data, PictureFormat format,
                              const LoadOptions& options) {
  try {
    switch (format) {
      case PictureFormat::Bmp:
        return DecodeBmp(data, options.MaxPixels);
      case PictureFormat::Icon:
        return DecodeIco(data, options.MaxPixels);
      case PictureFormat::Jpeg:
        return DecodeJpeg(data, options.DrawSize, options.MaxPixels);
      case PictureFormat::Gif:
        return DecodeGif(data, options.MaxPixels);
      case PictureFormat::Metafile:
      // The metafile formats leave the switch so they fall through to the host renderer below.
      case PictureFormat::EnhancedMetafile:
        break;
    }
    if (!options.Metafiles) throw PictureError("metafiles are not supported on this platform");
    raster::Picture picture = options.Metafiles(data, format);
    // Host-rendered pictures are held to the same MaxPixels as the built-in decoders.
    CheckPictureSize(picture.Width(), picture.Height(), options.MaxPixels);
    return picture;
  } catch (const std::bad_alloc&) {
    throw PictureError("not enough memory to decode the picture");
  }
}

raster::Picture LoadPicture(const std::string& path, const LoadOptions& options, base::FileSystem& files) {
  const std::optional<PictureFormat> format = PictureFormatFromPath(path);
  if (!format) throw PictureError("\"" + path + "\" has a file extension no picture decoder knows");
  // This read is outside the try below, so its errors, which already name the path, are not
  // prefixed a second time.
  const std::vector<uint8_t> bytes = ReadWholeFile(files, path);
  try {
    return DecodePicture(bytes, *format, options);
  } catch (const PictureError& e) {
    throw PictureError("\"" + path + "\": " + e.what());
  }
}

}  // namespace pictures

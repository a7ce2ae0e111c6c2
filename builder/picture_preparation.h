#pragma once
// Making one picture right for the player. A picture the player reads that needs nothing done
// is packed byte for byte as it is; any other is converted to a baseline JPEG: EXIF
// orientation applied, colour profile converted to sRGB, alpha flattened over the show's
// background colour, shrunk to fit the largest size (never enlarged), no metadata. Every
// picture is decoded here, so one the player could not show fails the build.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/error.h"
#include "base/file_system.h"
#include "builder/picture_caption.h"
#include "package/package_writer.h"
#include "player/pictures/picture_loader.h"
#include "raster/bitmap.h"

namespace showpack {

using pictures::PictureSize;

// The manifest's key table gives the defaults (max_size, quality, back_color, the caption keys).
struct PictureOptions {
  std::optional<PictureSize> MaxSize;  // nothing: never shrink
  int32_t Quality = 0;                 // JPEG quality 1..100
  raster::ColorRef BackColor = 0;      // alpha is flattened over it
  CaptionSettings Captions;
};

// A picture that cannot be decoded, or one the builder cannot make right; the message is the
// decoder's reason.
class PictureFileError : public base::Error {
 public:
  using base::Error::Error;
};

struct PreparedPicture {
  package::MemberSource Member;  // the file as it is, or the converted JPEG
  bool Kept = false;             // packed byte for byte
  PictureSize Stored;            // as stored in the input file
  PictureSize Packed;            // as packed (upright)
  int64_t BytesIn = 0;
  int64_t BytesOut = 0;
  bool CaptionLeftOut = false;   // a GIF, icon or metafile, packed as it is without its caption
};

// Prepares `file` (a regular file IsPictureFile takes). SVG and PDF are drawn to fit the
// largest size; HDR and EXR are tone-mapped to sRGB. A converted picture is written to
// `convertedFile`. A picture with a caption (one whose text is not empty) is always converted,
// the caption drawn after orientation and sizing; GIFs, icons and metafiles keep their own
// pixels and get none. Throws PictureFileError; a failure to write `convertedFile` (through
// `files`) is the file's base::IoError instead, never the picture's.
PreparedPicture PreparePicture(const std::filesystem::path& file, const std::filesystem::path& convertedFile,
                               const PictureOptions& options, const std::optional<PictureCaption>& caption,
                               base::FileSystem& files = base::DiskFileSystem());

// When the photo was taken, as the build reads it for a caption's {date}: the EXIF date of a
// picture libvips opens; nothing for the formats the player decodes itself, for metafiles and
// for a picture without one. Throws PictureFileError.
std::optional<DateTaken> PictureDateTaken(const std::filesystem::path& file);

// The preview the player shows in the display settings: a 152 × 112 24-bit BMP of the
// picture scaled to cover that box, centred, flattened over backColor. A file that already is
// such a BMP is kept as it is. Throws PictureFileError.
package::MemberSource MakePreview(const std::filesystem::path& file, raster::ColorRef backColor);

// Whether MakePreview can draw the file (metafiles need Windows to be drawn).
bool CanMakePreviewFrom(const std::filesystem::path& file);

inline constexpr PictureSize kPreviewSize{152, 112};

// A picture as a front end shows it in a list: fitted into `box` (never enlarged), upright, in
// sRGB, flattened over backColor, made as the build converts pictures (libvips's thumbnail with
// shrink-on-load; the player's own decoders for BMP, ICO and GIF) and failing as the build
// would, with PictureFileError carrying the decoder's reason. A metafile, which only Windows
// draws, has its header checked and no pixels.
struct PictureThumbnail {
  raster::Bitmap Pixels;  // empty for a metafile
  PictureSize Size;       // the whole picture, upright; 0 x 0 for a metafile
};
PictureThumbnail MakeThumbnail(const std::filesystem::path& file, PictureSize box, raster::ColorRef backColor);

}  // namespace showpack

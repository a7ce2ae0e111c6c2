#pragma once
// The picture loader: decodes a picture file into a raster::Picture, choosing the decoder by
// the file's extension (compared without regard to case):
//
//   bmp        Windows bitmap (own decoder)
//   ico        Windows icon, its best image (own decoder)
//   jpg, jpeg  JPEG (libjpeg)
//   gif        GIF, its first image (giflib)
//   wmf, emf   Windows metafiles, through a MetafileRenderer the Windows host supplies
//
// A file with any other extension cannot be loaded. Every failure is a PictureError.
// The decoders work on memory buffers (see decoders.h) so they can be fuzzed; LoadPicture reads
// the file and hands its bytes over.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/file_system.h"
#include "player/pictures/picture_limits.h"
#include "raster/picture.h"

namespace pictures {

enum class PictureFormat { Bmp, Icon, Jpeg, Gif, Metafile, EnhancedMetafile };

struct PictureSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// Plays a Windows metafile (PictureFormat::Metafile, a .wmf file's bytes, placeable header
// or not) or enhanced metafile (EnhancedMetafile, .emf) into a picture at the metafile's own
// size; parts it does not paint are transparent. Throws PictureError on data it rejects.
using MetafileRenderer =
    std::function<raster::Picture(std::span<const uint8_t> data, PictureFormat format)>;

struct LoadOptions {
  // The size the picture will be drawn at, when the caller knows it before decoding. A JPEG is
  // then decoded at the smallest of libjpeg's reduced scales (1/8 .. 8/8) that is at least this
  // big in both directions, so the picture may come back smaller than its file says. Other
  // formats ignore it.
  std::optional<PictureSize> DrawSize;
  // Empty: wmf and emf files are reported as unsupported.
  MetafileRenderer Metafiles;
  // Pictures with more pixels (after scaling) are rejected; only ever lowered (the fuzzers).
  int64_t MaxPixels = kMaxPicturePixels;
};

// The format for a file name's extension, or nothing for an extension outside the table.
std::optional<PictureFormat> PictureFormatFromPath(std::string_view path);

// Reads and decodes the file. Throws PictureError when the extension is unknown, the file
// cannot be read, or its data is unsupported, damaged or too large.
raster::Picture LoadPicture(const std::string& path, const LoadOptions& options = {},
                            base::FileSystem& files = base::DiskFileSystem());

// Decodes bytes of a known format (the part of LoadPicture after reading the file).
raster::Picture DecodePicture(std::span<const uint8_t> data, PictureFormat format,
                              const LoadOptions& options = {});

}  // namespace pictures

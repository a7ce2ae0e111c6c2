#pragma once
// The decoders behind the loader, each over a memory buffer. Each returns a picture of at most
// maxPixels pixels or throws PictureError; none reads outside `data`.
//
// Pixels are B, G, R, X as in raster::Bitmap. With Transparency::None the X byte is 0; with
// Mask it is 0 (transparent) or 0xFF (opaque); with Alpha it is straight alpha.
#include <cstdint>
#include <optional>
#include <span>

#include "player/pictures/picture_limits.h"
#include "player/pictures/picture_loader.h"
#include "raster/picture.h"

namespace pictures {

// 1, 4, 8, 16, 24, 32 bits per pixel; uncompressed, RLE4, RLE8 and bit fields; bottom-up and
// top-down; the 12-byte OS/2 core header and the 40..124-byte Windows headers. Palette
// indexes past the end of a short palette give black; pixels an RLE delta skips are black.
raster::Picture DecodeBmp(std::span<const uint8_t> data, int64_t maxPixels = kMaxPicturePixels);

// The largest image of the icon (ties: the deepest), with its AND mask as a transparency mask,
// or the alpha channel of a 32-bit image when it has one. PNG-compressed images are not
// supported; an icon holding only those is rejected.
raster::Picture DecodeIco(std::span<const uint8_t> data, int64_t maxPixels = kMaxPicturePixels);

// Baseline and progressive, grayscale, YCbCr, RGB, CMYK and YCCK (Adobe-inverted) files.
// With drawSize, decodes at the smallest DCT scale that is not smaller than it.
raster::Picture DecodeJpeg(std::span<const uint8_t> data, std::optional<PictureSize> drawSize,
                           int64_t maxPixels = kMaxPicturePixels);

// The first image, placed on the logical screen (the rest of the screen in the background
// colour); its transparent colour, if any, as a transparency mask. Interlaced or not.
raster::Picture DecodeGif(std::span<const uint8_t> data, int64_t maxPixels = kMaxPicturePixels);

}  // namespace pictures

#pragma once
// Pictures made for the showpack tests with libvips, and ways to look at what a build packed:
// the members of a player file and the first frame `showpack frame` composes.
#include <vips/vips8>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "raster/bitmap.h"
#include "raster/picture.h"

namespace showpack::testing {

// An upright test picture is four quadrants of these colours: top left, top right, bottom
// left, bottom right.
inline constexpr std::array<raster::Pixel, 4> kQuadrantColours = {
    raster::PixelFromRgb(230, 20, 20), raster::PixelFromRgb(20, 200, 20), raster::PixelFromRgb(20, 20, 230),
    raster::PixelFromRgb(250, 250, 250)};

vips::VImage Solid(int width, int height, std::vector<double> rgb);
vips::VImage Quadrants(int width, int height);

// The pixels a camera stores for `upright` when it writes EXIF orientation `orientation`
// (1..8), with the tag set.
vips::VImage StoredWithOrientation(const vips::VImage& upright, int orientation);

// Writes with libvips; `saveOptions` as in "[Q=95]".
std::filesystem::path Save(const vips::VImage& image, const std::filesystem::path& file,
                           const std::string& saveOptions = "");

std::vector<uint8_t> FileBytes(const std::filesystem::path& file);

// A member of a player file: the bytes as packed, and as the player decodes them.
std::vector<uint8_t> PackedPictureBytes(const std::filesystem::path& show, size_t index);
std::vector<uint8_t> PackedPreviewBytes(const std::filesystem::path& show);
raster::Picture PackedPicture(const std::filesystem::path& show, size_t index);

// The first frame of the show through `showpack frame`.
raster::Bitmap FirstFrame(const std::filesystem::path& show, int width, int height);

// The quadrant colour nearest to each quadrant's centre, top left first: kQuadrantColours
// itself for an upright picture.
std::array<raster::Pixel, 4> QuadrantsSeen(const raster::Bitmap& bitmap);

// Largest difference of one channel.
int ChannelDistance(raster::Pixel a, raster::Pixel b);

}  // namespace showpack::testing

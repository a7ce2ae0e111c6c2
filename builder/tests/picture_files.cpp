/*
 * Builds test pictures with libvips and reads back what a build packed into a player file. Solid,
 * Quadrants and StoredWithOrientation make pixels, and Save writes them out with libvips save
 * options. The Packed functions open the show file, read its package tables with ReadShowPackage
 * and copy a member's byte range, decoding it as the player does. QuadrantsSeen and
 * ChannelDistance compare decoded or composed bitmaps with kQuadrantColours, so a test can tell
 * whether a picture came out upright.
 */
#include "builder/tests/picture_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/file_system.h"
#include "builder/show_frame.h"
#include "builder/vips_images.h"
#include "package/package_reader.h"
#include "player/pictures/picture_loader.h"

namespace showpack::testing {

namespace fs = std::filesystem;
using vips::VImage;

VImage Solid(int width, int height, std::vector<double> rgb) {
  StartVips();
  // Adds the constant rgb to each of three black bands, then casts to 8-bit and tags the result as
  // sRGB.
  const VImage black = VImage::black(width, height, VImage::option()->set("bands", 3));
  return (black + rgb).cast(VIPS_FORMAT_UCHAR).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage Quadrants(int width, int height) {
  const auto quadrant = [&](raster::Pixel p) {
    // Each quadrant is half the width and height, so odd sizes lose a row or column.
    return Solid(width / 2, height / 2, {double(raster::RedOf(p)), double(raster::GreenOf(p)), double(raster::BlueOf(p))});
  };
  const VImage top = quadrant(kQuadrantColours[0]).join(quadrant(kQuadrantColours[1]), VIPS_DIRECTION_HORIZONTAL);
  const VImage bottom = quadrant(kQuadrantColours[2]).join(quadrant(kQuadrantColours[3]), VIPS_DIRECTION_HORIZONTAL);
  return top.join(bottom, VIPS_DIRECTION_VERTICAL);
}

VImage StoredWithOrientation(const VImage& upright, int orientation) {
  // Each orientation's tag says how to turn the stored pixels upright; storing does the reverse.
  VImage stored = upright;
  // Tag 6 means turn 90 degrees clockwise to view, so the stored pixels are the upright ones
  // turned 270 degrees. Tags 5 and 7 also mirror, and 1 or any other value stores the pixels
  // unchanged.
  switch (orientation) {
    case 2: stored = upright.fliphor(); break;
    case 3: stored = upright.rot180(); break;
    case 4: stored = upright.flipver(); break;
    case 5: stored = upright.rot90().fliphor(); break;   // transpose
    case 6: stored = upright.rot270(); break;
    case 7: stored = upright.rot270().fliphor(); break;  // transverse
    case 8: stored = upright.rot90(); break;
    default: break;
  }
  // For tag 1, stored is still upright itself; copying to memory first keeps the orientation tag
  // off the caller's image.
  stored = stored.copy_memory();
  stored.set("orientation", orientation);
  return stored;
}

fs::path Save(const VImage& image, const fs::path& file, const std::string& saveOptions) {
  fs::create_directories(file.parent_path());
  // libvips reads options from the file name, as in "a.jpg[Q=85]".
  image.write_to_file((file.string() + saveOptions).c_str());
  return file;
}

std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

namespace {

std::vector<uint8_t> RangeBytes(const base::ByteSource& source, const package::ByteRange& range) {
  // The buffer is sized from the range, and ReadAt fills it from the range's offset.
  std::vector<uint8_t> bytes(size_t(range.Size));
  source.ReadAt(range.Offset, bytes);
  return bytes;
}

}  // namespace

std::vector<uint8_t> PackedPictureBytes(const fs::path& show, size_t index) {
  // The file handle owns the source, so it must outlive every read through the source reference.
  const auto file = base::DiskFileSystem().OpenRead(show);
  const base::ByteSource& source = *file;
  const package::ShowPackage p = package::ReadShowPackage(source);
  // at() throws std::out_of_range for an index beyond the picture table.
  return RangeBytes(source, package::PictureRange(p.Header, p.PictureTable.at(index)));
}

std::vector<uint8_t> PackedPreviewBytes(const fs::path& show) {
  const auto file = base::DiskFileSystem().OpenRead(show);
  const base::ByteSource& source = *file;
  const package::ShowPackage p = package::ReadShowPackage(source);
  return RangeBytes(source, package::PreviewRange(p.Header));
}

raster::Picture PackedPicture(const fs::path& show, size_t index) {
  const auto file = base::DiskFileSystem().OpenRead(show);
  const base::ByteSource& source = *file;
  const package::ShowPackage p = package::ReadShowPackage(source);
  const package::MemberEntry& entry = p.PictureTable.at(index);
  const std::vector<uint8_t> bytes = RangeBytes(source, package::PictureRange(p.Header, entry));
  const auto format = pictures::PictureFormatFromPath(entry.Ext);
  // The decoder is chosen by the member's extension, and an extension with no known format throws.
  if (!format) throw std::runtime_error("packed picture with extension " + entry.Ext);
  return pictures::DecodePicture(bytes, *format);
}

raster::Bitmap FirstFrame(const fs::path& show, int width, int height) {
  return ComposeShowFrame(show, width, height);
}

int ChannelDistance(raster::Pixel a, raster::Pixel b) {
  // The largest of the three channel differences: (10, 20, 30) against (15, 20, 0) gives 30.
  return std::max({std::abs(raster::RedOf(a) - raster::RedOf(b)), std::abs(raster::GreenOf(a) - raster::GreenOf(b)),
                   std::abs(raster::BlueOf(a) - raster::BlueOf(b))});
}

std::array<raster::Pixel, 4> QuadrantsSeen(const raster::Bitmap& bitmap) {
  const int32_t w = bitmap.Width(), h = bitmap.Height();
  // Samples each quadrant's centre: for 400 x 1200 these are (100, 300), (300, 300), (100, 900)
  // and (300, 900).
  const std::array<raster::Pixel, 4> centres = {bitmap.At(w / 4, h / 4), bitmap.At(3 * w / 4, h / 4),
                                                bitmap.At(w / 4, 3 * h / 4), bitmap.At(3 * w / 4, 3 * h / 4)};
  std::array<raster::Pixel, 4> seen{};
  for (size_t q = 0; q < 4; ++q) {
    // Picks the nearest quadrant colour by the sum of squared differences over the three low
    // bytes, so compression noise still maps to one colour; a picture turned the wrong way gives
    // these colours in another order.
    seen[q] = *std::ranges::min_element(kQuadrantColours, {}, [&](raster::Pixel c) {
      int sum = 0;
      for (int shift : {0, 8, 16}) {
        const int d = int(centres[q] >> shift & 0xFF) - int(c >> shift & 0xFF);
        sum += d * d;
      }
      return sum;
    });
  }
  return seen;
}

}  // namespace showpack::testing

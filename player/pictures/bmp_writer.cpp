/*
 * Serialises a bitmap as an uncompressed 24-bit BMP in memory, then writes those bytes through a
 * FileSystem. Encoding finishes before the file is created, so an encoding error leaves nothing on
 * disk. A failed write removes the partly written file.
 */
#include "player/pictures/bmp_writer.h"

#include <memory>

#include "base/error.h"
#include "player/pictures/picture_error.h"

namespace pictures {

namespace {

// Little-endian stores, as every BMP header field is little-endian.
void Put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPixelsPerMetreAt96Dpi = 3780;

}  // namespace

std::vector<uint8_t> EncodeBmp24(const raster::Bitmap& bitmap) {
  if (bitmap.IsEmpty()) throw PictureError("BMP: cannot write an empty bitmap");
  const uint64_t width = uint64_t(bitmap.Width());
  const uint64_t height = uint64_t(bitmap.Height());
  // Rows are padded to a multiple of 4 bytes: a 5-pixel row holds 15 bytes and takes 16.
  const uint64_t stride = (width * 3 + 3) / 4 * 4;
  const uint64_t imageBytes = stride * height;
  const uint64_t fileBytes = kFileHeaderBytes + kInfoHeaderBytes + imageBytes;
  // The file-size field at byte 2 is 32 bits, so a larger file cannot be described.
  if (fileBytes > 0xFFFFFFFFu) throw PictureError("BMP: the bitmap is too large for the format");

  // Zero-filled, so the fields left unset (reserved bytes, compression BI_RGB, colour counts) and
  // every row's padding are already 0.
  std::vector<uint8_t> out(size_t(fileBytes), 0);
  uint8_t* h = out.data();
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, uint32_t(fileBytes));
  Put32(h + 10, kFileHeaderBytes + kInfoHeaderBytes);
  uint8_t* info = h + kFileHeaderBytes;
  Put32(info, kInfoHeaderBytes);
  Put32(info + 4, uint32_t(width));
  Put32(info + 8, uint32_t(height));  // positive: bottom-up rows
  Put16(info + 12, 1);
  Put16(info + 14, 24);
  Put32(info + 20, uint32_t(imageBytes));
  Put32(info + 24, kPixelsPerMetreAt96Dpi);
  Put32(info + 28, kPixelsPerMetreAt96Dpi);

  uint8_t* rows = info + kInfoHeaderBytes;
  // File row 0 is the bottom bitmap row, and each pixel is stored in B, G, R order.
  for (uint64_t r = 0; r < height; ++r) {
    const raster::Pixel* src = bitmap.Row(int32_t(height - 1 - r));
    uint8_t* dst = rows + r * stride;
    for (uint64_t x = 0; x < width; ++x) {
      dst[3 * x] = raster::BlueOf(src[x]);
      dst[3 * x + 1] = raster::GreenOf(src[x]);
      dst[3 * x + 2] = raster::RedOf(src[x]);
    }
  }
  return out;
}

void WriteBmp24(const std::string& path, const raster::Bitmap& bitmap, base::FileSystem& files) {
  const std::vector<uint8_t> bytes = EncodeBmp24(bitmap);
  std::unique_ptr<base::OutputFile> file;
  // Create's own error is replaced by one that names the path.
  try {
    file = files.Create(path);
  } catch (const base::IoError&) {
    throw base::IoError("cannot create the bitmap file \"" + path + "\"");
  }
  try {
    file->Write(bytes);
    file->Close();
  } catch (const base::IoError&) {
    file.reset();  // closed before it is removed
    files.Remove(path);
    throw base::IoError("cannot write the bitmap file \"" + path + "\"");
  }
}

}  // namespace pictures

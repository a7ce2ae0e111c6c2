#include "tools/showpack/bmp_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "base/error.h"

namespace showpack {

namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

void WriteBmp24(const std::filesystem::path& file, const raster::Bitmap& bitmap) {
  const uint32_t width = uint32_t(bitmap.Width()), height = uint32_t(bitmap.Height());
  const uint32_t rowBytes = (width * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * height;
  std::vector<uint8_t> data;
  data.reserve(54 + imageBytes);
  // BITMAPFILEHEADER
  PutU16(data, 0x4D42);  // "BM"
  PutU32(data, 54 + imageBytes);
  PutU32(data, 0);
  PutU32(data, 54);
  // BITMAPINFOHEADER
  PutU32(data, 40);
  PutU32(data, width);
  PutU32(data, height);
  PutU16(data, 1);   // planes
  PutU16(data, 24);  // bits per pixel
  PutU32(data, 0);   // BI_RGB
  PutU32(data, imageBytes);
  PutU32(data, 2835);  // 72 dpi
  PutU32(data, 2835);
  PutU32(data, 0);
  PutU32(data, 0);
  for (uint32_t row = height; row-- > 0;) {
    const raster::Pixel* in = bitmap.Row(int32_t(row));
    for (uint32_t x = 0; x < width; ++x) {
      data.push_back(raster::BlueOf(in[x]));
      data.push_back(raster::GreenOf(in[x]));
      data.push_back(raster::RedOf(in[x]));
    }
    data.resize(data.size() + (rowBytes - width * 3), 0);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  out.close();
  if (!out) throw base::IoError("Cannot write " + file.string());
}

}  // namespace showpack

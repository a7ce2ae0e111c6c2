#pragma once
// Small encoders that make picture files for the tests, the fuzz seeds and the benchmarks:
// BMP in every depth and compression, icons by hand, JPEG through libjpeg, GIF through giflib.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap.h"

namespace pictures::fixtures {

using Bytes = std::vector<uint8_t>;

// Pixel values of a test image, row by row from the top: palette indexes for 1, 4 and 8 bits
// per pixel, colours (0x00RRGGBB) otherwise.
struct Raster {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint32_t> Values;
};

struct BmpSpec {
  uint16_t BitCount = 24;
  uint32_t Compression = 0;            // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
  bool TopDown = false;
  bool CoreHeader = false;             // the 12-byte header with 3-byte palette entries
  uint32_t InfoHeaderSize = 40;        // 40, 52, 56, 108 or 124 when not CoreHeader
  std::vector<raster::Pixel> Palette;  // written as given, also when shorter than 2^BitCount
  std::array<uint32_t, 3> Masks{};     // red, green, blue for bit fields
};

Bytes EncodeBmp(const Raster& image, const BmpSpec& spec);

struct IconImageSpec {
  int32_t Width = 0;
  int32_t Height = 0;
  uint16_t BitCount = 8;
  std::vector<raster::Pixel> Palette;  // 2^BitCount entries for 1..8 bits
  std::vector<uint32_t> Values;        // indexes, or colours; for 32 bits 0xAARRGGBB
  std::vector<uint8_t> Transparent;    // AND mask, 1 = transparent; empty = all opaque
  bool Png = false;                    // store an (unreadable) PNG stub instead
};

Bytes EncodeIco(const std::vector<IconImageSpec>& images);

enum class JpegKind { Color, Gray, AdobeCmyk, Progressive };

// Encodes the bitmap's colours (for Gray its green channel) at the given quality.
Bytes EncodeJpeg(const raster::Bitmap& image, JpegKind kind = JpegKind::Color, int quality = 90);

// libjpeg alone decoding to RGB at scale num/8 into one buffer made for the picture (rows of
// width × 3 bytes), as a viewer showing a new picture would: the reference for the loader's
// pixels and speed.
struct RgbImage {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Bytes;
};
RgbImage LibjpegDecodeRgb(const Bytes& file, unsigned scaleNum = 8);

// The same decode as a bitmap (X = 0).
raster::Bitmap ReferenceJpegDecode(const Bytes& file, unsigned scaleNum = 8);

// The sample photo the speed comparisons use: 6000 × 4000, quality 85.
const Bytes& PhotoJpeg24MP();

// Keeps the tens of megabytes a benchmark iteration frees inside the process, so each iteration
// measures its own work rather than the kernel faulting pages in again.
void KeepFreedMemoryInProcess();

struct GifFrame {
  int32_t Left = 0;
  int32_t Top = 0;
  Raster Image;                        // palette indexes
  std::vector<raster::Pixel> Palette;  // local colour table; empty for none
  bool Interlaced = false;
  int TransparentIndex = -1;           // written as a graphic control block when >= 0
};

struct GifSpec {
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int BackgroundIndex = 0;
  std::vector<raster::Pixel> Palette;  // global colour table; empty for none
  std::vector<GifFrame> Frames;
};

Bytes EncodeGif(const GifSpec& spec);

// A photo-like picture: smooth shapes plus a little noise, deterministic for a seed.
raster::Bitmap MakePhoto(int32_t width, int32_t height, uint32_t seed = 1);

void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace pictures::fixtures

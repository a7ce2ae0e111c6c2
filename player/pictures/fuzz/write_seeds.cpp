// Writes small pictures of every format variant the tests use into CORPUS/<format>/, as
// seeds for the picture fuzzers.
#include <cstdio>
#include <filesystem>
#include <string>

#include "player/pictures/bmp_writer.h"
#include "player/pictures/tests/picture_fixtures.h"

namespace fs = std::filesystem;
using namespace pictures::fixtures;

namespace {

// Pixel values are (x / 3 + y) % colors, so they change every 3 columns and every row: x = 7, y =
// 2 gives 4 when colors is 8.
Raster Indexes(int32_t width, int32_t height, uint32_t colors) {
  Raster r{width, height, {}};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) r.Values.push_back(uint32_t(x / 3 + y) % colors);
  }
  return r;
}

// Returns count colours, each a linear function of its index masked to the low 24 bits so the X
// byte is 0.
std::vector<raster::Pixel> Palette(size_t count) {
  std::vector<raster::Pixel> p;
  for (size_t i = 0; i < count; ++i) p.push_back(raster::Pixel(i * 0x10305 + 0x203040) & 0xFFFFFF);
  return p;
}

void Save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  WriteFile((folder / name).string(), bytes);
}

void WriteBmpSeeds(const fs::path& folder) {
  struct Variant {
    const char* Name;
    uint16_t Bits;
    uint32_t Compression;
    bool TopDown;
    bool Core;
    uint32_t HeaderSize;
    std::array<uint32_t, 3> Masks;
  };
  // Compression values are the DibCompression numbers: 0 BI_RGB, 1 RLE8, 2 RLE4, 3 bit fields.
  // Together the variants cover the core and 40-, 108- and 124-byte headers, top-down rows and
  // non-default masks.
  const Variant variants[] = {
      {"1bit", 1, 0, false, false, 40, {}},       {"4bit-core", 4, 0, false, true, 12, {}},
      {"4bit-rle", 4, 2, false, false, 40, {}},   {"8bit-rle", 8, 1, false, false, 40, {}},
      {"8bit-v5", 8, 0, true, false, 124, {}},    {"16bit", 16, 0, false, false, 40, {}},
      {"16bit-565", 16, 3, false, false, 40, {0xF800, 0x07E0, 0x001F}},
      {"32bit-fields", 32, 3, true, false, 108, {0xFF00, 0xFF0000, 0xFF000000}},
      {"24bit", 24, 0, false, false, 40, {}},
  };
  for (const Variant& v : variants) {
    BmpSpec spec{v.Bits, v.Compression, v.TopDown, v.Core, v.HeaderSize, {}, v.Masks};
    // Images of up to 8 bits use every palette index; deeper images cycle through 16 values.
    const uint32_t colors = v.Bits <= 8 ? (1u << v.Bits) : 16;
    Raster image = Indexes(9, 5, colors);
    if (v.Bits <= 8) {
      spec.Palette = Palette(colors);
    } else {
      // Deeper formats store colours directly, so each index is replaced by its colour from a
      // 16-entry palette.
      for (uint32_t& value : image.Values) value = Palette(16)[value];
    }
    Save(folder, std::string(v.Name) + ".bmp", EncodeBmp(image, spec));
  }
}

void WriteIcoSeeds(const fs::path& folder) {
  // Builds a size × size icon image. It holds palette indexes up to 8 bits, otherwise a colour
  // computed from the pixel number with alpha in the top byte. Every 5th pixel is marked
  // transparent.
  auto image = [](int32_t size, uint16_t bits, uint32_t alpha) {
    IconImageSpec s;
    s.Width = size;
    s.Height = size;
    s.BitCount = bits;
    s.Palette = Palette(bits <= 8 ? 1u << bits : 0);
    for (int32_t i = 0; i < size * size; ++i) {
      s.Values.push_back(bits <= 8 ? uint32_t(i) % (1u << bits) : (uint32_t(i) * 0x30201) | (alpha << 24));
      s.Transparent.push_back(i % 5 == 0);
    }
    return s;
  };
  Save(folder, "two-images.ico", EncodeIco({image(4, 4, 0), image(8, 8, 0)}));
  Save(folder, "alpha.ico", EncodeIco({image(6, 32, 0x80)}));
  // Both images are 5 × 5, so the choice between them falls to bit depth.
  Save(folder, "mono-24.ico", EncodeIco({image(5, 1, 0), image(5, 24, 0)}));
}

void WriteJpegSeeds(const fs::path& folder) {
  const raster::Bitmap photo = MakePhoto(40, 24);
  Save(folder, "color.jpg", EncodeJpeg(photo, JpegKind::Color, 75));
  Save(folder, "gray.jpg", EncodeJpeg(photo, JpegKind::Gray, 75));
  Save(folder, "cmyk.jpg", EncodeJpeg(photo, JpegKind::AdobeCmyk, 75));
  Save(folder, "progressive.jpg", EncodeJpeg(photo, JpegKind::Progressive, 75));
}

void WriteGifSeeds(const fs::path& folder) {
  // In two-frames.gif the second frame lies after the first image, where DecodeGif stops reading.
  GifSpec plain{12, 8, 0, Palette(8), {{0, 0, Indexes(12, 8, 8), {}, false, -1}}};
  GifSpec interlaced{12, 9, 1, Palette(4), {{2, 1, Indexes(9, 7, 4), {}, true, 3}}};
  GifSpec twoFrames{6, 6, 0, Palette(2), {{0, 0, Indexes(6, 6, 2), Palette(4), false, 1},
                                         {1, 1, Indexes(3, 3, 2), {}, false, -1}}};
  Save(folder, "plain.gif", EncodeGif(plain));
  Save(folder, "interlaced.gif", EncodeGif(interlaced));
  Save(folder, "two-frames.gif", EncodeGif(twoFrames));
}

}  // namespace

// Exits with 2 on a wrong argument count. Errors thrown by create_directories are not caught and
// end the program.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[1];
  WriteBmpSeeds(corpus / "bmp");
  // The writer's own output joins the BMP seeds, so the decoder is fuzzed from it too.
  Save(corpus / "bmp", "writer.bmp", pictures::EncodeBmp24(MakePhoto(7, 3)));
  WriteIcoSeeds(corpus / "ico");
  WriteJpegSeeds(corpus / "jpeg");
  WriteGifSeeds(corpus / "gif");
  return 0;
}

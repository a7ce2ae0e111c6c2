/*
 * Builds the test inputs for the picture decoders. Hand-written BMP and ICO encoders share the row
 * packers defined first. GIF files are written through giflib and JPEG files through libjpeg, and
 * a libjpeg decode serves as the reference result. MakePhoto gives a deterministic synthetic
 * image. Extra helpers cover a large shared JPEG, glibc allocator settings and writing bytes to
 * disk.
 */
#include "player/pictures/tests/picture_fixtures.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <gif_lib.h>
#include <jpeglib.h>

namespace pictures::fixtures {

namespace {

// Writes the low 16 bits little-endian; higher bits are dropped.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& out, uint32_t v) {
  // Little-endian: the low half goes first.
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutColor(Bytes& out, raster::Pixel c, bool quad) {
  // Colours are stored blue, green, red, with a zero fourth byte when quad is set, as in 4-byte
  // palette entries.
  out.push_back(raster::BlueOf(c));
  out.push_back(raster::GreenOf(c));
  out.push_back(raster::RedOf(c));
  if (quad) out.push_back(0);
}

// Packs a colour into the bits its masks give each channel (keeping the top bits).
uint32_t Quantize(raster::Pixel c, const std::array<uint32_t, 3>& masks) {
  // Masks are given in red, green, blue order to match these channels.
  const uint8_t channels[3] = {raster::RedOf(c), raster::GreenOf(c), raster::BlueOf(c)};
  uint32_t raw = 0;
  for (int i = 0; i < 3; ++i) {
    if (masks[i] == 0) continue;
    // The shift is the mask's lowest set bit and the width is its bit count from there. For 0x7C00
    // that is shift 10 and 5 bits, so red 0xFF becomes 0xFF >> 3 = 0x1F, placed at 0x7C00. Wider
    // masks shift the channel left instead.
    const int shift = std::countr_zero(masks[i]);
    const int bits = std::bit_width(masks[i] >> shift);
    const uint32_t q = bits >= 8 ? uint32_t(channels[i]) << (bits - 8) : channels[i] >> (8 - bits);
    raw |= q << shift;
  }
  return raw;
}

void PackRow(Bytes& out, const uint32_t* row, int32_t width, const BmpSpec& spec,
             const std::array<uint32_t, 3>& masks) {
  const size_t start = out.size();
  switch (spec.BitCount) {
    case 1:
    case 4:
    case 8: {
      // Indexed pixels pack from the most significant bit. At 4 bits the first pixel takes bits 7
      // to 4, and a partial final byte is padded with index 0.
      const int perByte = 8 / spec.BitCount;
      for (int32_t x = 0; x < width; x += perByte) {
        uint8_t b = 0;
        for (int i = 0; i < perByte; ++i) {
          const uint32_t v = x + i < width ? row[x + i] : 0;
          b |= uint8_t(v << (8 - spec.BitCount * (i + 1)));
        }
        out.push_back(b);
      }
      break;
    }
    case 16:
      // Sixteen- and 32-bit pixels go through Quantize, so any top byte of the value is lost.
      for (int32_t x = 0; x < width; ++x) Put16(out, Quantize(row[x], masks));
      break;
    case 24:
      for (int32_t x = 0; x < width; ++x) PutColor(out, row[x], false);
      break;
    case 32:
      for (int32_t x = 0; x < width; ++x) Put32(out, Quantize(row[x], masks));
      break;
  }
  while ((out.size() - start) % 4 != 0) out.push_back(0);
}

void RleRow(Bytes& out, const uint32_t* row, int32_t width, bool rle8) {
  // For the row {1, 2, 3, 3} this emits (1, 1) and (1, 2) as two one-pixel runs, then (2, 3). The
  // literal stops before the pair of 3s.
  int32_t i = 0;
  while (i < width) {
    int32_t run = 1;
    while (i + run < width && run < 255 && row[i + run] == row[i]) ++run;
    if (run >= 2) {
      out.push_back(uint8_t(run));
      // In 4-bit mode a run byte repeats the index in both nibbles.
      out.push_back(uint8_t(rle8 ? row[i] : (row[i] << 4) | row[i]));
      i += run;
      continue;
    }
    int32_t literal = 1;
    while (i + literal < width && literal < 255 &&
           (i + literal + 1 >= width || row[i + literal] != row[i + literal + 1])) {
      ++literal;
    }
    // Literals shorter than 3 are written as one-pixel runs, since the 0 escape with lengths 0, 1
    // and 2 means something else.
    if (literal < 3) {
      for (int32_t k = 0; k < literal; ++k) {
        out.push_back(1);
        out.push_back(uint8_t(rle8 ? row[i + k] : row[i + k] << 4));
      }
    } else {
      out.push_back(0);
      out.push_back(uint8_t(literal));
      const size_t start = out.size();
      for (int32_t k = 0; k < literal; k += rle8 ? 1 : 2) {
        if (rle8) {
          out.push_back(uint8_t(row[i + k]));
        } else {
          const uint32_t second = k + 1 < literal ? row[i + k + 1] : 0;
          out.push_back(uint8_t((row[i + k] << 4) | second));
        }
      }
      // An absolute block is padded to an even byte count.
      if ((out.size() - start) % 2 != 0) out.push_back(0);
    }
    i += literal;
  }
}

}  // namespace

Bytes EncodeBmp(const Raster& image, const BmpSpec& spec) {
  std::array<uint32_t, 3> masks = spec.Masks;
  // Without bit fields, 16-bit pixels use 5-5-5 masks and 32-bit pixels 8-8-8, whatever spec.Masks
  // holds.
  if (spec.Compression == 0 && spec.BitCount == 16) masks = {0x7C00, 0x03E0, 0x001F};
  if (spec.Compression == 0 && spec.BitCount == 32) masks = {0xFF0000, 0x00FF00, 0x0000FF};

  Bytes bits;
  const int32_t w = image.Width;
  const int32_t h = image.Height;
  for (int32_t r = 0; r < h; ++r) {
    // Rows are written bottom-up unless TopDown is set, in which case the header's height is
    // negative.
    const int32_t y = spec.TopDown ? r : h - 1 - r;
    const uint32_t* row = image.Values.data() + size_t(y) * size_t(w);
    if (spec.Compression == 1 || spec.Compression == 2) {
      RleRow(bits, row, w, spec.Compression == 1);
      // Each RLE row ends with 0 0, except the last, which ends with 0 1 instead.
      bits.push_back(0);
      bits.push_back(r + 1 < h ? 0 : 1);
    } else {
      PackRow(bits, row, w, spec, masks);
    }
  }

  const uint32_t headerSize = spec.CoreHeader ? 12 : spec.InfoHeaderSize;
  // A 40-byte info header with bit fields takes its three masks right after the header. Longer
  // headers hold them inside.
  const uint32_t masksAfter = !spec.CoreHeader && spec.Compression == 3 && headerSize == 40 ? 12 : 0;
  const uint32_t paletteBytes = uint32_t(spec.Palette.size()) * (spec.CoreHeader ? 3 : 4);
  // The offset to the pixels counts the 14-byte file header, the info header, any trailing masks
  // and the palette. Core palettes use 3 bytes per entry and the others 4.
  const uint32_t offBits = 14 + headerSize + masksAfter + paletteBytes;

  Bytes out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offBits + uint32_t(bits.size()));
  Put32(out, 0);
  Put32(out, offBits);
  if (spec.CoreHeader) {
    Put32(out, 12);
    Put16(out, uint32_t(w));
    Put16(out, uint32_t(h));
    Put16(out, 1);
    Put16(out, spec.BitCount);
  } else {
    const size_t start = out.size();
    Put32(out, headerSize);
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(spec.TopDown ? -h : h));
    Put16(out, 1);
    Put16(out, spec.BitCount);
    Put32(out, spec.Compression);
    Put32(out, uint32_t(bits.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, uint32_t(spec.Palette.size()));
    Put32(out, 0);
    if (headerSize > 40) {
      // Headers longer than 40 bytes get the masks in their next 12 bytes, zeroed unless the
      // compression is 3. The rest up to headerSize is zero-filled.
      for (uint32_t m : spec.Masks) Put32(out, spec.Compression == 3 ? m : 0);
    }
    while (out.size() - start < headerSize) out.push_back(0);
    if (masksAfter) {
      for (uint32_t m : spec.Masks) Put32(out, m);
    }
  }
  for (raster::Pixel c : spec.Palette) PutColor(out, c, !spec.CoreHeader);
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

Bytes EncodeIco(const std::vector<IconImageSpec>& images) {
  std::vector<Bytes> blobs;
  for (const IconImageSpec& image : images) {
    Bytes blob;
    if (image.Png) {
      // A PNG entry is only the 8-byte signature and the length and type of an IHDR chunk, 16
      // bytes in all.
      blob = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
      blobs.push_back(blob);
      continue;
    }
    Put32(blob, 40);
    Put32(blob, uint32_t(image.Width));
    // The stored height is doubled to cover the colour rows and the AND mask rows that follow
    // them.
    Put32(blob, uint32_t(image.Height * 2));
    Put16(blob, 1);
    Put16(blob, image.BitCount);
    for (int i = 0; i < 6; ++i) Put32(blob, 0);
    if (image.BitCount <= 8) {
      // The palette always has 2^BitCount entries, padded with black.
      for (size_t i = 0; i < (size_t(1) << image.BitCount); ++i) {
        PutColor(blob, i < image.Palette.size() ? image.Palette[i] : 0, true);
      }
    }
    BmpSpec spec;
    spec.BitCount = image.BitCount;
    const std::array<uint32_t, 3> masks = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int32_t y = image.Height - 1; y >= 0; --y) {
      const uint32_t* row = image.Values.data() + size_t(y) * size_t(image.Width);
      if (image.BitCount == 32) {
        // Thirty-two-bit rows are written raw, keeping the alpha byte that PackRow's Quantize
        // would drop.
        for (int32_t x = 0; x < image.Width; ++x) Put32(blob, row[x]);
      } else {
        PackRow(blob, row, image.Width, spec, masks);
      }
    }
    // The mask is 1 bit per pixel, bottom-up, with each row padded to 4 bytes. A spec without mask
    // values gets an all-zero, fully opaque mask.
    for (int32_t y = image.Height - 1; y >= 0; --y) {
      std::vector<uint32_t> maskRow(size_t(image.Width), 0);
      if (!image.Transparent.empty()) {
        for (int32_t x = 0; x < image.Width; ++x) maskRow[size_t(x)] = image.Transparent[size_t(y) * image.Width + x];
      }
      BmpSpec one;
      one.BitCount = 1;
      PackRow(blob, maskRow.data(), image.Width, one, masks);
    }
    blobs.push_back(blob);
  }

  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, uint32_t(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image, so a single image
  // sits at 22.
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const IconImageSpec& image = images[i];
    // A size of 256 or more is stored as 0. The colour count is 2^BitCount below 8 bits and 0
    // otherwise.
    out.push_back(uint8_t(image.Width >= 256 ? 0 : image.Width));
    out.push_back(uint8_t(image.Height >= 256 ? 0 : image.Height));
    out.push_back(uint8_t(image.BitCount < 8 ? 1 << image.BitCount : 0));
    out.push_back(0);
    Put16(out, 1);
    Put16(out, image.BitCount);
    Put32(out, uint32_t(blobs[i].size()));
    Put32(out, offset);
    offset += uint32_t(blobs[i].size());
  }
  for (const Bytes& blob : blobs) out.insert(out.end(), blob.begin(), blob.end());
  return out;
}

Bytes EncodeJpeg(const raster::Bitmap& image, JpegKind kind, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // With jpeg_std_error's default handler, a libjpeg error ends the process rather than throwing.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer. It is copied into out and released with std::free after
  // compression finishes.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(image.Width());
  cinfo.image_height = JDIMENSION(image.Height());
  switch (kind) {
    case JpegKind::Gray:
      cinfo.input_components = 1;
      cinfo.in_color_space = JCS_GRAYSCALE;
      break;
    case JpegKind::AdobeCmyk:
      cinfo.input_components = 4;
      cinfo.in_color_space = JCS_CMYK;
      break;
    default:
      cinfo.input_components = 3;
      cinfo.in_color_space = JCS_RGB;
  }
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(size_t(image.Width()) * size_t(cinfo.input_components));
  while (cinfo.next_scanline < cinfo.image_height) {
    const raster::Pixel* src = image.Row(int32_t(cinfo.next_scanline));
    for (int32_t x = 0; x < image.Width(); ++x) {
      const raster::Pixel p = src[x];
      switch (kind) {
        case JpegKind::Gray:
          // Gray output takes only the green channel.
          row[size_t(x)] = raster::GreenOf(p);
          break;
        case JpegKind::AdobeCmyk:  // inverted inks: no black, C' = R, M' = G, Y' = B
          row[4 * size_t(x)] = raster::RedOf(p);
          row[4 * size_t(x) + 1] = raster::GreenOf(p);
          row[4 * size_t(x) + 2] = raster::BlueOf(p);
          row[4 * size_t(x) + 3] = 255;
          break;
        default:
          row[3 * size_t(x)] = raster::RedOf(p);
          row[3 * size_t(x) + 1] = raster::GreenOf(p);
          row[3 * size_t(x) + 2] = raster::BlueOf(p);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// scaleNum is the numerator of a scale over 8, so 8 decodes at full size. Gray input is converted
// to RGB on output.
RgbImage LibjpegDecodeRgb(const Bytes& file, unsigned scaleNum) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  cinfo.scale_num = scaleNum;
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  RgbImage image{int32_t(cinfo.output_width), int32_t(cinfo.output_height), {}};
  const size_t stride = size_t(image.Width) * 3;
  image.Bytes.resize(stride * size_t(image.Height));
  while (cinfo.output_scanline < cinfo.output_height) {
    // Each scanline lands directly in the packed RGB buffer at its row offset.
    JSAMPROW row = image.Bytes.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return image;
}

raster::Bitmap ReferenceJpegDecode(const Bytes& file, unsigned scaleNum) {
  const RgbImage rgb = LibjpegDecodeRgb(file, scaleNum);
  raster::Bitmap out(rgb.Width, rgb.Height);
  for (int32_t y = 0; y < rgb.Height; ++y) {
    const uint8_t* row = rgb.Bytes.data() + size_t(y) * size_t(rgb.Width) * 3;
    for (int32_t x = 0; x < rgb.Width; ++x) {
      out.Set(x, y, raster::PixelFromRgb(row[3 * size_t(x)], row[3 * size_t(x) + 1], row[3 * size_t(x) + 2]));
    }
  }
  return out;
}

const Bytes& PhotoJpeg24MP() {
  // 6000 × 4000 is 24 million pixels. It is encoded once on first use and kept for the life of the
  // process.
  static const Bytes file = EncodeJpeg(MakePhoto(6000, 4000), JpegKind::Color, 85);
  return file;
}

void KeepFreedMemoryInProcess() {
  // With glibc, requests below 1 GiB come from the heap instead of separate mappings, and free
  // memory at the heap top is returned only past 1 GiB. Freed blocks therefore stay in the
  // process.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

namespace {

// giflib output callback. UserData holds the Bytes that EGifOpen was given, and reporting the full
// length means every write succeeds.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

ColorMapObject* MakeMap(const std::vector<raster::Pixel>& palette) {
  // An empty palette means no table at all, which EncodeGif passes to giflib as null.
  if (palette.empty()) return nullptr;
  // Tables are padded to a power of two, at least 2, with black entries. Five colours become 8 and
  // one colour becomes 2.
  int count = 2;
  while (count < int(palette.size())) count *= 2;
  std::vector<GifColorType> colors(size_t(count), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i) {
    colors[i] = GifColorType{raster::RedOf(palette[i]), raster::GreenOf(palette[i]), raster::BlueOf(palette[i])};
  }
  return GifMakeMapObject(count, colors.data());
}

void Check(int result, const char* what) {
  if (result == GIF_ERROR) throw std::runtime_error(std::string("giflib encoder: ") + what);
}

}  // namespace

Bytes EncodeGif(const GifSpec& spec) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
  if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
  // Passing true selects the GIF89 version, which the graphics control extension needs.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(spec.Palette);
  Check(EGifPutScreenDesc(gif, spec.ScreenWidth, spec.ScreenHeight, 8, spec.BackgroundIndex, global),
        "screen");
  GifFreeMapObject(global);
  for (const GifFrame& frame : spec.Frames) {
    // A transparent index is written as a graphics control extension before the image it applies
    // to.
    if (frame.TransparentIndex >= 0) {
      GraphicsControlBlock gcb{};
      gcb.TransparentColor = frame.TransparentIndex;
      GifByteType ext[4];
      const size_t length = EGifGCBToExtension(&gcb, ext);
      Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), ext), "extension");
    }
    ColorMapObject* local = MakeMap(frame.Palette);
    if (local == nullptr && gif->Image.ColorMap != nullptr) {
      // giflib forgets the previous frame's local colour map, without freeing it, when this
      // frame has none.
      GifFreeMapObject(gif->Image.ColorMap);
      gif->Image.ColorMap = nullptr;
    }
    const Raster& image = frame.Image;
    Check(EGifPutImageDesc(gif, frame.Left, frame.Top, image.Width, image.Height, frame.Interlaced, local),
          "image");
    GifFreeMapObject(local);
    std::vector<int32_t> order;
    if (frame.Interlaced) {
      // The standard four interlace passes. For height 5 the rows go 0, then 4, then 2, then 1 and
      // 3.
      const int start[4] = {0, 4, 2, 1};
      const int step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int32_t y = start[pass]; y < image.Height; y += step[pass]) order.push_back(y);
      }
    } else {
      for (int32_t y = 0; y < image.Height; ++y) order.push_back(y);
    }
    std::vector<GifPixelType> line(size_t(image.Width));
    for (int32_t y : order) {
      for (int32_t x = 0; x < image.Width; ++x) line[size_t(x)] = GifPixelType(image.Values[size_t(y) * image.Width + x]);
      // EGifPutLine takes the rows in file order, so the interlaced order is applied here.
      Check(EGifPutLine(gif, line.data(), image.Width), "line");
    }
  }
  Check(EGifCloseFile(gif, &error), "close");
  return out;
}

raster::Bitmap MakePhoto(int32_t width, int32_t height, uint32_t seed) {
  raster::Bitmap out(width, height);
  std::vector<int> colWave(static_cast<size_t>(width));
  std::vector<int> rowWave(static_cast<size_t>(height));
  // Column and row waves give smooth gradients that depend on the seed.
  for (int32_t x = 0; x < width; ++x) colWave[size_t(x)] = int(60 * std::sin(x * 6.0 / width + seed));
  for (int32_t y = 0; y < height; ++y) rowWave[size_t(y)] = int(60 * std::cos(y * 5.0 / height + seed));
  const int64_t cx = width / 3, cy = height / 2, radius = std::min(width, height) / 4;
  // A per-pixel shift-and-xor sequence seeded from seed adds noise n in the range −8 to 7.
  uint32_t noise = seed * 2654435761u + 1;
  for (int32_t y = 0; y < height; ++y) {
    raster::Pixel* row = out.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const int n = int(noise & 15) - 8;
      const int64_t dx = x - cx, dy = y - cy;
      // The disc centred at one third of the width and half the height, with a quarter of the
      // smaller side as radius, raises red by 60 and lowers blue by 50. Outside it, blue gains 20.
      const bool disc = dx * dx + dy * dy < radius * radius;
      const int r = 110 + colWave[size_t(x)] + (disc ? 60 : 0) + n;
      const int g = 120 + rowWave[size_t(y)] + n;
      const int b = 100 + (colWave[size_t(x)] + rowWave[size_t(y)]) / 2 + (disc ? -50 : 20) + n;
      row[x] = raster::PixelFromRgb(uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)),
                                    uint8_t(std::clamp(b, 0, 255)));
    }
  }
  return out;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  // An existing file is truncated. A failed open or write throws.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace pictures::fixtures

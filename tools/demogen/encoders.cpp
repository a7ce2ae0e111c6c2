/*
 * Converts demo Images into raster Bitmaps and hands them to the showpack writers, and builds WAV
 * files byte by byte. Each picture passes through BitmapOf once, then its format picks the writer;
 * WAV bytes are gathered in memory and written in one go by WriteAll.
 */
#include "tools/demogen/encoders.h"

#include <fstream>

#include "base/error.h"
#include "builder/bmp_file.h"
#include "builder/gif_writer.h"
#include "builder/path_text.h"
#include "raster/bitmap.h"

namespace demogen {

namespace {

constexpr int kJpegQuality = 88;

// Little-endian, low byte first: PutLe(out, 0x1234, 2) appends 0x34 then 0x12. Any bytes of value
// beyond `bytes` are dropped.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The stream is checked once, after the write, which also reports a file that could not be opened.
void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw base::IoError("cannot write " + path.string());
}

raster::Bitmap BitmapOf(const Image& image) {
  raster::Bitmap bitmap(image.Width, image.Height);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const Rgb c = image.Get(x, y);
      bitmap.Set(x, y, raster::PixelFromRgb(c.R, c.G, c.B));
    }
  }
  return bitmap;
}

}  // namespace

void WritePicture(const std::filesystem::path& path, const Image& image, Format kind) {
  const raster::Bitmap bitmap = BitmapOf(image);
  switch (kind) {
    case Format::Bmp:
      return showpack::WriteBmp24(path, bitmap);
    case Format::Jpeg:
      return showpack::WriteJpeg(path, bitmap, kJpegQuality);
    case Format::Gif:
      // GIF goes through the animated writer as a one-frame list pairing the bitmap with 0, and
      // takes the path as UTF-8 text.
      return showpack::WriteAnimatedGif(showpack::Utf8OfPath(path), {{&bitmap, 0}});
  }
}

void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate) {
  // Two bytes per sample. The RIFF size is 36 header bytes plus the data, so 10 samples give a
  // data size of 20 and a RIFF size of 56.
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
  tag("RIFF");
  PutLe(out, 36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<uint32_t>(sampleRate), 4);
  // Byte rate is the sample rate times 2 for mono 16-bit, followed by block align 2 and 16 bits
  // per sample.
  PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  tag("data");
  PutLe(out, dataSize, 4);
  // Negative samples keep their two's-complement bits through the uint16 cast, so -1 is stored as
  // FF FF.
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  WriteAll(path, out);
}

}  // namespace demogen

// The picture pipeline against the libraries it wraps:
//  - a 24-megapixel photo JPEG decoded and scaled to fit 1920 × 1080 (DCT scaling, then
//    raster::Resample), against libjpeg decoding the same file at the same scale;
//  - a 1920 × 1080 GIF decoded to 32 bits, against giflib's DGifSlurp plus a palette lookup.
#include <benchmark/benchmark.h>

#include <gif_lib.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "player/pictures/decoders.h"
#include "player/pictures/tests/picture_fixtures.h"
#include "raster/picture.h"

namespace {

using pictures::fixtures::Bytes;

// The comma expression calls KeepFreedMemoryInProcess during static initialization, before any
// benchmark runs.
const bool g_keepFreedMemory = (pictures::fixtures::KeepFreedMemoryInProcess(), true);

// The screen the pictures are fitted to; kFitted works out to 1620 × 1080 from these.
constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;

const Bytes& PhotoJpeg() { return pictures::fixtures::PhotoJpeg24MP(); }

// The rectangle a 6000 × 4000 picture fills when fitted to the screen keeping its aspect.
constexpr pictures::PictureSize kFitted{kScreenHeight * 6000 / 4000, kScreenHeight};

// Measures the whole path: a DCT-scaled decode toward kFitted, then Resample to exactly
// kFitted.Width × kFitted.Height.
void JpegDecodeAndFit(benchmark::State& state) {
  const Bytes& file = PhotoJpeg();
  for (auto _ : state) {
    raster::Picture picture = pictures::DecodeJpeg(file, kFitted);
    raster::Bitmap fitted = raster::Resample(picture.Pixels, kFitted.Width, kFitted.Height);
    benchmark::DoNotOptimize(fitted.Data());
  }
}

// The same decode without the resample, so the gap to JpegDecodeAndFit is the scaling step.
void JpegDecodeOnly(benchmark::State& state) {
  const Bytes& file = PhotoJpeg();
  for (auto _ : state) {
    raster::Picture picture = pictures::DecodeJpeg(file, kFitted);
    benchmark::DoNotOptimize(picture.Pixels.Data());
  }
}

// The scaling step alone, on the 3/8-scale decode.
void ResampleToFit(benchmark::State& state) {
  // Decoded once, outside the loop, so only Resample is timed.
  const raster::Picture picture = pictures::DecodeJpeg(PhotoJpeg(), kFitted);
  for (auto _ : state) {
    raster::Bitmap fitted = raster::Resample(picture.Pixels, kFitted.Width, kFitted.Height);
    benchmark::DoNotOptimize(fitted.Data());
  }
}

// libjpeg alone, at the scale the loader picks (3/8: 2250 × 1500), into an RGB buffer made for
// each picture, as a viewer showing a new picture would.
void JpegLibjpegAtSameScale(benchmark::State& state) {
  const Bytes& file = PhotoJpeg();
  for (auto _ : state) {
    // The 3 requests the same 3/8 scale the loader's decode picks, so both sides decode the same
    // number of pixels.
    const pictures::fixtures::RgbImage pixels = pictures::fixtures::LibjpegDecodeRgb(file, 3);
    benchmark::DoNotOptimize(pixels.Bytes.data());
  }
}

const Bytes& ScreenGif() {
  // Built once, on first use, and kept for all later runs of both GIF benchmarks.
  static const Bytes file = [] {
    const raster::Bitmap photo = pictures::fixtures::MakePhoto(kScreenWidth, kScreenHeight);
    pictures::fixtures::GifSpec spec;
    spec.ScreenWidth = kScreenWidth;
    spec.ScreenHeight = kScreenHeight;
    // A 3-3-2 palette: bits 7–5 pick red in steps of 36, bits 4–2 pick green in steps of 36, and
    // bits 1–0 pick blue in steps of 85. Index 255 gives 252, 252, 255.
    for (uint32_t i = 0; i < 256; ++i) {
      spec.Palette.push_back(raster::PixelFromRgb(uint8_t((i >> 5) * 36), uint8_t(((i >> 2) & 7) * 36),
                                                  uint8_t((i & 3) * 85)));
    }
    pictures::fixtures::GifFrame frame;
    frame.Image = {kScreenWidth, kScreenHeight, {}};
    for (int32_t y = 0; y < kScreenHeight; ++y) {
      for (int32_t x = 0; x < kScreenWidth; ++x) {
        const raster::Pixel p = photo.At(x, y);
        // Each pixel keeps the top 3 bits of red and green and the top 2 bits of blue, packed to
        // match the palette. A red of 200 gives 6 in bits 7–5, which the palette shows as 216.
        frame.Image.Values.push_back((raster::RedOf(p) >> 5 << 5) | (raster::GreenOf(p) >> 5 << 2) |
                                     (raster::BlueOf(p) >> 6));
      }
    }
    spec.Frames.push_back(frame);
    return pictures::fixtures::EncodeGif(spec);
  }();
  return file;
}

void GifDecode(benchmark::State& state) {
  const Bytes& file = ScreenGif();
  for (auto _ : state) {
    raster::Picture picture = pictures::DecodeGif(file);
    benchmark::DoNotOptimize(picture.Pixels.Data());
  }
}

// The read position over the in-memory GIF that giflib's read callback moves forward.
struct MemoryInput {
  const Bytes* Data;
  size_t Position;
};

int ReadMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* in = static_cast<MemoryInput*>(gif->UserData);
  // Clamped to the bytes left, so a read near the end returns fewer bytes than asked for rather
  // than running past the buffer.
  const size_t count = std::min(size_t(length), in->Data->size() - in->Position);
  std::memcpy(buffer, in->Data->data() + in->Position, count);
  in->Position += count;
  return int(count);
}

void GifSlurpAndLookup(benchmark::State& state) {
  const Bytes& file = ScreenGif();
  for (auto _ : state) {
    std::vector<uint32_t> pixels;
    MemoryInput input{&file, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadMemory, &error);
    // Throws out of the loop on failure, which ends the benchmark run.
    if (gif == nullptr || DGifSlurp(gif) != GIF_OK) throw std::runtime_error("DGifSlurp failed");
    const SavedImage& image = gif->SavedImages[0];
    // The frame's own colour map is used when present, and the global one otherwise.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    // Zeroed, so an index past ColorCount reads as black, not as leftover stack data.
    uint32_t lookup[256] = {};
    for (int i = 0; i < map->ColorCount; ++i) {
      lookup[i] = (uint32_t(map->Colors[i].Red) << 16) | (uint32_t(map->Colors[i].Green) << 8) | map->Colors[i].Blue;
    }
    const size_t count = size_t(image.ImageDesc.Width) * size_t(image.ImageDesc.Height);
    pixels.resize(count);
    for (size_t i = 0; i < count; ++i) pixels[i] = lookup[image.RasterBits[i]];
    // The close is inside the loop so that each iteration times the whole open, slurp and release.
    DGifCloseFile(gif, &error);
    benchmark::DoNotOptimize(pixels.data());
  }
}

}  // namespace

// Every benchmark reports in milliseconds, so the JPEG and GIF pairs can be compared side by side.
BENCHMARK(JpegDecodeAndFit)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ResampleToFit)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegLibjpegAtSameScale)->Unit(benchmark::kMillisecond);
BENCHMARK(GifDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(GifSlurpAndLookup)->Unit(benchmark::kMillisecond);

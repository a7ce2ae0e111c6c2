/*
 * Writes a sequence of bitmaps as a looping animated GIF through giflib's stream interface.
 * MakePalette first scans every frame to build one global colour table, exact when the frames hold
 * at most 256 distinct colours and a fixed 3-3-2 table otherwise. WriteAnimatedGif then writes the
 * screen descriptor, a loop extension and, for each frame, a delay block, an image descriptor and
 * its rows mapped through Palette::Of. Bytes reach the file through WriteToStream, which finds the
 * ofstream in the handle's UserData, so the stream must outlive the giflib handle.
 */
#include "builder/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <unordered_map>

#include "base/error.h"

namespace showpack {
namespace {

// Closes the handle on the error paths; its close status is ignored because an exception is
// already on its way.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    EGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The palette and the index of every colour used.
struct Palette {
  std::vector<GifColorType> Colors;
  std::unordered_map<raster::Pixel, uint8_t> Index;
  bool Reduced = false;

  // In exact mode the colour must have been indexed by MakePalette, which scans every pixel of
  // every frame. In reduced mode the index packs the top bits, e.g. R 0x80, G 0x40, B 0xC0 gives
  // 0x80 | 0x08 | 0x03 = 0x8B.
  uint8_t Of(raster::Pixel p) const {
    p &= 0xFFFFFF;
    if (!Reduced) return Index.at(p);
    return uint8_t((raster::RedOf(p) & 0xE0) | ((raster::GreenOf(p) >> 3) & 0x1C) |
                   (raster::BlueOf(p) >> 6));
  }
};

Palette MakePalette(const std::vector<GifFrame>& frames) {
  Palette palette;
  for (const GifFrame& frame : frames) {
    const raster::Bitmap& b = *frame.Picture;
    for (int32_t y = 0; y < b.Height() && !palette.Reduced; ++y) {
      for (int32_t x = 0; x < b.Width(); ++x) {
        const raster::Pixel p = b.At(x, y) & 0xFFFFFF;
        if (palette.Index.count(p) != 0) continue;
        // A 257th distinct colour ends the scan: the break leaves the row loop, and the Reduced
        // test stops every later row and frame.
        if (palette.Index.size() == 256) {
          palette.Reduced = true;
          break;
        }
        palette.Index.emplace(p, uint8_t(palette.Colors.size()));
        palette.Colors.push_back(GifColorType{raster::RedOf(p), raster::GreenOf(p), raster::BlueOf(p)});
      }
    }
  }
  if (palette.Reduced) {
    palette.Colors.clear();
    for (int32_t i = 0; i < 256; ++i) {
      // Each reduced index is spread back to full range by repeating its bits, e.g. index 255
      // gives (0xFC, 0xFC, 0xFF) and index 0 gives black.
      palette.Colors.push_back(GifColorType{uint8_t((i & 0xE0) | (i & 0xE0) >> 3),
                                            uint8_t((i & 0x1C) << 3 | (i & 0x1C)),
                                            uint8_t((i & 0x03) * 0x55)});
    }
  }
  // An exact palette of fewer colours is padded with black, because GifMakeMapObject below always
  // reads 256 entries.
  palette.Colors.resize(256, GifColorType{0, 0, 0});  // giflib wants a power of two
  return palette;
}

// giflib's own file opening creates files readable by their owner only; a stream keeps the
// usual permissions.
int WriteToStream(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::ofstream*>(gif->UserData);
  out->write(reinterpret_cast<const char*>(bytes), length);
  // Returning 0 makes the write short, which giflib reports as an error that Check then throws.
  return out->good() ? length : 0;
}

void Check(int status, GifFileType* gif, const std::string& path) {
  if (status != GIF_ERROR) return;
  throw base::IoError("Cannot write \"" + path + "\": " + GifErrorString(gif->Error));
}

}  // namespace

void WriteAnimatedGif(const std::string& path, const std::vector<GifFrame>& frames) {
  if (frames.empty()) throw base::Error("No frames to write to \"" + path + "\"");
  const int32_t width = frames[0].Picture->Width(), height = frames[0].Picture->Height();
  const Palette palette = MakePalette(frames);
  std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(256, palette.Colors.data()));

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw base::IoError("Cannot create \"" + path + "\"");
  int error = 0;
  // out is declared before gif, so on unwinding the deleter's close can still write through it.
  GifHandle gif(EGifOpen(&out, WriteToStream, &error));
  if (!gif) throw base::IoError("Cannot write \"" + path + "\": " + GifErrorString(error));
  // Switches the header to GIF89, whose extension blocks the loop and delay entries below depend
  // on.
  EGifSetGifVersion(gif.get(), true);
  Check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()), gif.get(), path);

  // Loop forever (the application extension browsers honour).
  static const GifByteType kLoop[3] = {1, 0, 0};
  Check(EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE), gif.get(), path);
  Check(EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0"), gif.get(), path);
  Check(EGifPutExtensionBlock(gif.get(), 3, kLoop), gif.get(), path);
  Check(EGifPutExtensionTrailer(gif.get()), gif.get(), path);

  // std::max turns a negative width into an empty line buffer rather than an enormous allocation.
  std::vector<GifPixelType> line(size_t(std::max(width, 0)));
  for (const GifFrame& frame : frames) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.DelayTime = frame.DelayCentiseconds;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension), gif.get(),
          path);
    Check(EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr), gif.get(), path);
    const raster::Bitmap& b = *frame.Picture;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        // Every frame is drawn at the first frame's size. A smaller picture is padded with index 0
        // (the first colour found, or black in reduced mode), and a larger one is cropped.
        line[size_t(x)] = x < b.Width() && y < b.Height() ? palette.Of(b.At(x, y)) : 0;
      }
      Check(EGifPutLine(gif.get(), line.data(), width), gif.get(), path);
    }
  }
  // Releasing hands the handle to this explicit close so its status can be checked; the deleter
  // must not close it a second time.
  GifFileType* raw = gif.release();
  if (EGifCloseFile(raw, &error) == GIF_ERROR || !out.flush()) {
    throw base::IoError("Cannot write \"" + path + "\": " + GifErrorString(error));
  }
}

}  // namespace showpack

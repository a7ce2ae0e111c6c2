/*
 * Decodes the first image of a GIF with giflib, feeding the library from memory through a read
 * callback. ReadUpToFirstImage walks the records to the first image descriptor, keeping the
 * graphic control block before it. DecodeGif sizes the screen, builds a 256-entry colour table
 * with any transparency applied, and fills the bitmap with the background colour. It then reads
 * the image rows into place, in pass order when interlaced. The GifHandle closes the file on every
 * exit, throws included.
 */
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/picture_limits.h"

namespace pictures {

namespace {

struct MemoryInput {
  std::span<const uint8_t> Data;
  size_t Position = 0;
};

// giflib's input callback copies up to length bytes and returns how many it copied, fewer near the
// end of the data. Position never passes the data's size.
int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  if (length <= 0) return 0;
  const size_t count = std::min(size_t(length), input->Data.size() - input->Position);
  if (count == 0) return 0;  // an empty input has no data pointer to copy from
  std::memcpy(buffer, input->Data.data() + input->Position, count);
  input->Position += count;
  return int(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// A null error text falls back to a generic message.
[[noreturn]] void Fail(int error) {
  const char* text = GifErrorString(error);
  throw PictureError(std::string("GIF: ") + (text ? text : "the file is damaged"));
}

[[noreturn]] void Fail(const char* what) { throw PictureError(std::string("GIF: ") + what); }

// Palette as pixels, 256 entries; indexes the colour map lacks are black.
std::vector<raster::Pixel> ToPixels(const ColorMapObject* map) {
  std::vector<raster::Pixel> colors(256, 0);
  // Clamping keeps the copy within 256 entries whatever ColorCount holds.
  const int count = std::clamp(map->ColorCount, 0, 256);
  for (int i = 0; i < count; ++i) {
    const GifColorType& c = map->Colors[i];
    colors[size_t(i)] = raster::PixelFromRgb(c.Red, c.Green, c.Blue);
  }
  return colors;
}

// Reads records up to the first image's descriptor, keeping the graphic control block that
// precedes it.
GraphicsControlBlock ReadUpToFirstImage(GifFileType* gif) {
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) Fail(gif->Error);
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) Fail(gif->Error);
      return control;
    }
    if (type == TERMINATE_RECORD_TYPE) Fail("the file holds no image");
    if (type != EXTENSION_RECORD_TYPE) Fail(D_GIF_ERR_WRONG_RECORD);
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) Fail(gif->Error);
    // block[0] is the block's length byte and its data follows. A later control block replaces an
    // earlier one.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
      GraphicsControlBlock read{};
      if (DGifExtensionToGCB(block[0], block + 1, &read) == GIF_OK) control = read;
    }
    // The remaining sub-blocks must be read before the next record can be.
    while (block != nullptr) {
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) Fail(gif->Error);
    }
  }
}

}  // namespace

raster::Picture DecodeGif(std::span<const uint8_t> data, int64_t maxPixels) {
  MemoryInput input{data, 0};
  int error = 0;
  GifHandle gif(DGifOpen(&input, ReadFromMemory, &error));
  if (!gif) Fail(error);

  const GraphicsControlBlock control = ReadUpToFirstImage(gif.get());
  const GifImageDesc& desc = gif->Image;
  if (desc.Width <= 0 || desc.Height <= 0) Fail("the image is empty");
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (map == nullptr) Fail(D_GIF_ERR_NO_COLOR_MAP);

  // The logical screen, grown when the image reaches past it.
  const int64_t width = std::max<int64_t>(gif->SWidth, int64_t(desc.Left) + desc.Width);
  // A 10 × 10 screen with an image at Left 8 and Width 5 gives width 13, so every image row fits
  // in the bitmap.
  const int64_t height = std::max<int64_t>(gif->SHeight, int64_t(desc.Top) + desc.Height);
  CheckPictureSize(width, height, maxPixels);

  const int transparent = control.TransparentColor;
  // Only an index in 0..255 counts as transparent; giflib reports none as a negative value.
  const bool masked = transparent >= 0 && transparent < 256;
  std::vector<raster::Pixel> colors = ToPixels(map);
  raster::Pixel background = 0;
  // The background comes from the global map only, and stays black when there is none or its index
  // is out of range.
  if (gif->SColorMap != nullptr && gif->SBackGroundColor >= 0 && gif->SBackGroundColor < 256) {
    background = ToPixels(gif->SColorMap)[size_t(gif->SBackGroundColor)];
  }
  if (masked) {
    // Every colour is made opaque, then the transparent index is cleared. The background is
    // transparent only when its index is the transparent one.
    for (raster::Pixel& c : colors) c |= 0xFF000000u;
    colors[size_t(transparent)] &= 0x00FFFFFFu;
    background |= gif->SBackGroundColor == transparent ? 0 : 0xFF000000u;
  }

  raster::Picture picture;
  picture.Kind = masked ? raster::Transparency::Mask : raster::Transparency::None;
  picture.Pixels = raster::Bitmap(int32_t(width), int32_t(height), background);

  // Interlaced images store every 8th row from 0, every 8th from 4, every 4th from 2, then
  // every 2nd from 1.
  static constexpr int kInterlacedStart[4] = {0, 4, 2, 1};
  static constexpr int kInterlacedStep[4] = {8, 8, 4, 2};
  // DGifGetLine writes one byte-sized index per pixel, each below 256, so indexing colors needs no
  // bounds check.
  std::vector<GifPixelType> line(size_t(desc.Width));
  auto readRow = [&](int y) {
    if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) Fail(gif->Error);
    raster::Pixel* dst = picture.Pixels.Row(desc.Top + y) + desc.Left;
    for (int x = 0; x < desc.Width; ++x) dst[x] = colors[line[size_t(x)]];
  };
  if (desc.Interlace) {
    for (int pass = 0; pass < 4; ++pass) {
      // For height 9: pass 0 reads rows 0 and 8, pass 1 row 4, pass 2 rows 2 and 6, and pass 3
      // rows 1, 3, 5 and 7.
      for (int y = kInterlacedStart[pass]; y < desc.Height; y += kInterlacedStep[pass]) readRow(y);
    }
  } else {
    for (int y = 0; y < desc.Height; ++y) readRow(y);
  }
  return picture;
}

}  // namespace pictures

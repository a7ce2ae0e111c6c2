// libFuzzer harness for one decoder, chosen at build time by PICTURE_FUZZ_FORMAT (a
// pictures::PictureFormat enumerator). Every output pixel is read, so a decoder that leaves
// memory uninitialised or sizes its bitmap wrongly is caught by the sanitizers.
#include <cstddef>
#include <cstdint>

#include "player/pictures/picture_error.h"
#include "player/pictures/picture_loader.h"

namespace {

constexpr pictures::PictureFormat kFormat = pictures::PictureFormat::PICTURE_FUZZ_FORMAT;

volatile uint32_t g_sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pictures::LoadOptions options;
  // Big pictures are valid but slow under the sanitizers; the size check itself is what counts.
  options.MaxPixels = int64_t(1) << 22;
  // JPEG: the input's length also picks a draw size, so the reduced scales are exercised.
  if (size % 3 == 1) options.DrawSize = pictures::PictureSize{64, 48};
  if (size % 3 == 2) options.DrawSize = pictures::PictureSize{1, 1};
  try {
    const raster::Picture picture = pictures::DecodePicture({data, size}, kFormat, options);
    uint32_t sum = 0;
    for (int32_t y = 0; y < picture.Height(); ++y) {
      const raster::Pixel* row = picture.Pixels.Row(y);
      for (int32_t x = 0; x < picture.Width(); ++x) sum += row[x];
    }
    g_sink = sum;
  } catch (const pictures::PictureError&) {
  }
  return 0;
}

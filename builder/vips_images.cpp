/*
 * Starts libvips once, turns its error buffer into a one-line reason and moves pixels between the
 * project's raster types and libvips images. Pictures and bitmaps become images through
 * ImageOfPixels. A decoded image is made displayable by ToneMapped, flattened to 8-bit RGB by
 * OpaqueSrgb and read back by BitmapOfImage. BitmapOfImage relies on the three-band, one-byte
 * layout OpaqueSrgb gives.
 */
#include "builder/vips_images.h"

#include <mutex>
#include <vector>

#include "base/error.h"
#include "base/long_paths.h"
#include "builder/path_text.h"

namespace showpack {

using vips::VImage;

std::string VipsFileName(const std::filesystem::path& file) {
  // This branch is taken only where the separator is a backslash. If absolute() fails, the path is
  // used as given.
  if constexpr (std::filesystem::path::preferred_separator == '\\') {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    return base::ExtendedLengthPath(Utf8OfPath(error ? file : whole));
  }
  return Utf8OfPath(file);
}

void StartVips() {
  static std::once_flag once;
  static bool started = false;
  // The once_flag is spent even when starting fails, so later calls do not retry. Each of them
  // throws with whatever the buffer then holds.
  std::call_once(once, [] {
    started = VIPS_INIT("showpack") == 0;
    if (!started) return;
    // Every picture is opened once; cached operations would only hold their memory.
    vips_cache_set_max(0);
    // The builder's own workers keep the cores busy, one picture each; libvips's threads on top
    // would only add buffers (and malloc arenas) to the peak memory.
    vips_concurrency_set(1);
    // Failures come back as errors with their reason; warnings (a profile libvips skips, a
    // recoverable flaw in a file) would only clutter the progress lines.
    g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  });
  if (!started) throw base::Error("cannot start libvips: " + std::string(vips_error_buffer()));
}

// Falls back to the exception's own text when the buffer copy is null or empty. Trailing newlines
// and spaces go, and inner newlines become "; ", so "a\nb\n" gives "a; b".
std::string VipsReason(const vips::VError& error) {
  char* buffer = vips_error_buffer_copy();
  std::string text = buffer != nullptr && *buffer != '\0' ? buffer : error.what();
  g_free(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
  return text.empty() ? "libvips gave no reason" : text;
}

namespace {

// Packs the pixels as interleaved bytes, three or four per pixel, so 1920x1080 RGB takes 6,220,800
// bytes.
VImage ImageOfPixels(const raster::Bitmap& pixels, bool alpha) {
  const int bands = alpha ? 4 : 3;
  const int32_t width = pixels.Width();
  const int32_t height = pixels.Height();
  std::vector<uint8_t> bytes(size_t(width) * size_t(height) * size_t(bands));
  uint8_t* out = bytes.data();
  for (int32_t y = 0; y < height; ++y) {
    const raster::Pixel* row = pixels.Row(y);
    for (int32_t x = 0; x < width; ++x) {
      const raster::Pixel p = row[x];
      *out++ = raster::RedOf(p);
      *out++ = raster::GreenOf(p);
      *out++ = raster::BlueOf(p);
      if (alpha) *out++ = uint8_t(p >> 24);  // Mask pictures hold 0 or 0xFF here
    }
  }
  // new_from_memory only points at `bytes`, which dies on return. copy_memory therefore makes the
  // image own the pixels before that happens.
  VImage image = VImage::new_from_memory(bytes.data(), bytes.size(), width, height, bands, VIPS_FORMAT_UCHAR);
  image = image.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
  return image.copy_memory();
}

}  // namespace

VImage ImageOfPicture(const raster::Picture& picture) {
  return ImageOfPixels(picture.Pixels, picture.Kind != raster::Transparency::None);
}

VImage ImageOfBitmap(const raster::Bitmap& bitmap) { return ImageOfPixels(bitmap, false); }

// Radiance-coded pixels are unpacked to float first so the scene-light test can see them.
VImage ToneMapped(VImage image) {
  if (image.coding() == VIPS_CODING_RAD) image = image.rad2float();
  const bool sceneLight = (image.format() == VIPS_FORMAT_FLOAT || image.format() == VIPS_FORMAT_DOUBLE) &&
                          image.interpretation() == VIPS_INTERPRETATION_scRGB && image.bands() >= 3;
  if (!sceneLight) return image;
  // Read twice (the average, then the pixels): held in memory rather than decoded again.
  image = image.copy_memory();
  VImage colour = image.extract_band(0, VImage::option()->set("n", 3));
  const double average = colour.avg();
  // Scaling puts the colour average at 0.18: an average of 0.9 gives a factor of 0.2, so a pixel
  // at 0.9 becomes 0.18 and then 0.18 / 1.18 ≈ 0.153. An all-black image (average 0) is not
  // scaled, avoiding a division by zero.
  if (average > 0) colour = colour * (0.18 / average);
  colour = colour / (colour + 1.0);
  // Bands past the colour ones, such as alpha, are joined back untouched.
  if (image.bands() > 3) colour = colour.bandjoin(image.extract_band(3, VImage::option()->set("n", image.bands() - 3)));
  return colour.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_scRGB))
      .colourspace(VIPS_INTERPRETATION_sRGB);
}

VImage OpaqueSrgb(const VImage& image, raster::ColorRef backColor) {
  VImage srgb = image.colourspace(VIPS_INTERPRETATION_sRGB);
  if (srgb.has_alpha()) {
    // backColor has red in its low byte, so the bytes are taken low to high as red, green, blue.
    const std::vector<double> back = {double(backColor & 0xFF), double(backColor >> 8 & 0xFF),
                                      double(backColor >> 16 & 0xFF)};
    srgb = srgb.flatten(VImage::option()->set("background", back));
  }
  // Bands past the first three are dropped.
  if (srgb.bands() > 3) srgb = srgb.extract_band(0, VImage::option()->set("n", 3));
  return srgb.cast(VIPS_FORMAT_UCHAR);
}

// Reads three bytes per pixel in packed rows, the layout OpaqueSrgb gives. The buffer
// write_to_memory returns is freed with g_free.
raster::Bitmap BitmapOfImage(const VImage& image) {
  size_t size = 0;
  uint8_t* memory = static_cast<uint8_t*>(image.write_to_memory(&size));
  raster::Bitmap bitmap(image.width(), image.height());
  const uint8_t* in = memory;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    raster::Pixel* row = bitmap.Row(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x, in += 3) row[x] = raster::PixelFromRgb(in[0], in[1], in[2]);
  }
  g_free(memory);
  return bitmap;
}

}  // namespace showpack

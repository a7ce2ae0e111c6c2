#include "player/show/config_preview.h"

#include "raster/blit.h"
#include "raster/shapes.h"

namespace show {
namespace {

// A sky-to-sea picture with a sun: warm colours, round shapes.
raster::Bitmap DrawSunset() {
  raster::Bitmap picture(kPreviewWidth, kPreviewHeight);
  for (int32_t y = 0; y < kPreviewHeight; ++y) {
    const uint8_t t = uint8_t(y * 255 / (kPreviewHeight - 1));
    raster::FillRect(picture, raster::Rect{0, y, kPreviewWidth, y + 1},
                     raster::PixelFromRgb(255, uint8_t(200 - t * 3 / 4), uint8_t(60 + t / 3)));
  }
  raster::FillEllipse(picture, raster::Rect{38, 18, 80, 60}, raster::PixelFromRgb(255, 240, 120));
  raster::FillRect(picture, raster::Rect{0, 64, kPreviewWidth, kPreviewHeight}, raster::PixelFromRgb(30, 60, 140));
  return picture;
}

// A checkerboard with a green triangle: cool colours, straight edges.
raster::Bitmap DrawCheckerboard() {
  raster::Bitmap picture(kPreviewWidth, kPreviewHeight);
  for (int32_t y = 0; y < kPreviewHeight; y += 12) {
    for (int32_t x = 0; x < kPreviewWidth; x += 12) {
      const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
      raster::FillRect(picture, raster::Rect{x, y, x + 12, y + 12},
                       dark ? raster::PixelFromRgb(20, 40, 90) : raster::PixelFromRgb(200, 220, 240));
    }
  }
  const raster::Point triangle[] = {{60, 8}, {110, 88}, {10, 88}};
  raster::FillPolygon(picture, triangle, raster::PixelFromRgb(40, 180, 70));
  return picture;
}

}  // namespace

raster::Bitmap SamplePicture1() { return DrawSunset(); }
raster::Bitmap SamplePicture2() { return DrawCheckerboard(); }

ConfigPreview::ConfigPreview() : sample1_(SamplePicture1()), sample2_(SamplePicture2()) {
  change_.Shown() = raster::Bitmap(kPreviewWidth, kPreviewHeight);
}

void ConfigPreview::Start() { change_.ShownCanvas().Draw(0, 0, sample2_); }

void ConfigPreview::SelectionChanged() {
  change_.Finish();
  pending_ = true;
}

// The preview's size and step count give every family a layout it can finish, so no effect
// leaves a notice here.
void ConfigPreview::Tick(int32_t selectedIndex) {
  if (change_.Running()) {
    if (!change_.Step()) change_.Finish();
    return;
  }
  if (!pending_ || selectedIndex < 0) return;
  pending_ = false;
  change_.Random().Randomize();
  showsSample1_ = !showsSample1_;
  change_.Incoming() = showsSample1_ ? sample1_ : sample2_;
  change_.Begin(selectedIndex + 1, kPreviewSteps);
  if (!change_.Step()) change_.Finish();
}

}  // namespace show

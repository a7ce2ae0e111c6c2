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

ConfigPreview::ConfigPreview(transitions::EngineState& engine, transitions::Pacer& pacer,
                             base::RandomGenerator& random)
    : engine_(engine),
      pacer_(pacer),
      random_(random),
      ImgPT1(SamplePicture1()),
      ImgPT2(SamplePicture2()),
      surface_(kPreviewWidth, kPreviewHeight),
      canvas_(surface_) {}

void ConfigPreview::Start() {
  transitions::RunTransition(canvas_, ImgPT2, 0, 0, 0, engine_, pacer_, random_);
}

void ConfigPreview::lbEffectsClick() {
  engine_.TransitionAbort = true;
  PreviewPending = true;
}

void ConfigPreview::tmrPreviewTransTimer(int32_t selectedIndex) {
  if (engine_.TransitionRunning || !PreviewPending || selectedIndex < 0) return;
  PreviewPending = false;
  transitions::RunTransition(canvas_, PreviewToggle ? ImgPT2 : ImgPT1, selectedIndex + 1,
                             kPreviewFrameDelay, kPreviewSteps, engine_, pacer_, random_);
  PreviewToggle = !PreviewToggle;
}

}  // namespace show

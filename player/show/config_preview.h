#pragma once
// The configuration panel's live effect preview: selecting an effect in the list stops a
// running preview and asks for a new one; the next timer tick plays the selected effect once on
// the 119 × 95 preview box, bringing in the sample picture that is not on show.
#include <cstdint>

#include "base/random.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/engine.h"

namespace show {

inline constexpr int32_t kPreviewWidth = 119;
inline constexpr int32_t kPreviewHeight = 95;
inline constexpr int32_t kPreviewFrameDelay = 50;
inline constexpr int32_t kPreviewSteps = 32;
inline constexpr int32_t kPreviewTimerInterval = 200;

// The two sample pictures: clearly different, drawn in code.
raster::Bitmap SamplePicture1();
raster::Bitmap SamplePicture2();

class ConfigPreview {
 public:
  ConfigPreview(transitions::EngineState& engine, transitions::Pacer& pacer, base::RandomGenerator& random);

  // The preview box's pixels; the host presents them.
  raster::Bitmap& Surface() { return surface_; }
  transitions::Canvas& SurfaceCanvas() { return canvas_; }

  // Shows the second sample at once (the start of the configuration mode).
  void Start();
  // The effect list's selection changed (mouse or keyboard).
  void lbEffectsClick();
  // A tick of the preview timer; selectedIndex is the list's selected entry, -1 for none.
  void tmrPreviewTransTimer(int32_t selectedIndex);

  bool PreviewPending = false;
  bool PreviewToggle = false;

 private:
  transitions::EngineState& engine_;
  transitions::Pacer& pacer_;
  base::RandomGenerator& random_;
  raster::Bitmap ImgPT1;
  raster::Bitmap ImgPT2;
  raster::Bitmap surface_;
  transitions::Canvas canvas_;
};

}  // namespace show

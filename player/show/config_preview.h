#pragma once
// The configuration panel's live effect preview: selecting an effect in the list stops a
// running preview (its whole frame drawn at once) and asks for a new one; the next tick of the
// panel's timer begins the selected effect on the 119 × 95 preview box, bringing in the sample
// picture that is not on show, and each tick after it draws one step.
#include <cstdint>
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/stepped_transition.h"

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
  ConfigPreview();

  // The preview box's pixels; the host presents them.
  raster::Bitmap& Surface() { return change_.Shown(); }
  transitions::Canvas& SurfaceCanvas() { return change_.ShownCanvas(); }

  // Shows the second sample at once (the start of the configuration mode).
  void Start();
  // The effect list's selection changed (mouse or keyboard).
  void SelectionChanged();
  // A tick of the panel's timer; selectedIndex is the list's selected entry, -1 for none.
  void Tick(int32_t selectedIndex);
  // The timer interval the preview wants now: one step's pause while an effect runs.
  int32_t TimerInterval() const { return change_.Running() ? kPreviewFrameDelay : kPreviewTimerInterval; }
  bool Running() const { return change_.Running(); }
  bool Pending() const { return pending_; }

 private:
  raster::Bitmap sample1_;
  raster::Bitmap sample2_;
  transitions::SteppedTransition change_;
  bool pending_ = false;
  bool showsSample1_ = false;  // the next effect brings in the second sample
};

}  // namespace show

#pragma once
// The live preview of one transition effect in the Studio: from one of the show's own pictures
// to the next, each composed on the preview canvas as the player composes a frame on its
// window (the show's background or gradient, the picture placed by stretch/resize), run by the
// engine's transition at the step count the player takes for that width and effect speed. The
// Studio's timer calls Step() once per tick and shows Frame() after it.
#include <cstdint>
#include <filesystem>

#include "builder/gallery.h"
#include "builder/manifest.h"
#include "raster/bitmap.h"
#include "transitions/stepped_transition.h"

namespace studio {

// The two frames of a preview. Throws showpack::PictureFileError for a picture that cannot be
// read (the background picture included) and base::Error for an empty canvas.
struct PreviewFrames {
  raster::Bitmap From;
  raster::Bitmap To;
};
// `from` and `to` are files of the show (any picture the engine reads); the show's settings
// (stretch, resize, colours, gradient style, background) come from `manifest`.
PreviewFrames ComposePreviewFrames(const showpack::Manifest& manifest, const std::filesystem::path& from,
                                   const std::filesystem::path& to, int32_t width, int32_t height);

class EffectPreview {
 public:
  // Begins `effect` (1..108) from frames.From to frames.To (same size) at effect speed 1..10.
  // Frame() shows frames.From until the first Step.
  void Begin(int32_t effect, PreviewFrames frames, int32_t effectSpeed);
  // Draws the next step; false once the effect has ended, Frame() then being the whole new
  // frame. False as well when nothing was begun.
  bool Step();
  // Begins the same run again from the first frame (for a preview that loops).
  void Restart();
  bool Running() const;

  // The canvas as it stands: the current frame's pixels (32-bit B, G, R, X, top-down).
  const raster::Bitmap& Frame() const;
  int32_t Effect() const { return effect_; }
  int32_t Steps() const { return steps_; }  // the run's step count
  int32_t StepsDone() const { return run_.StepsDone(); }

 private:
  PreviewFrames frames_;
  int32_t effect_ = 0;
  int32_t steps_ = 0;
  transitions::SteppedTransition run_;  // its shown frame is empty until a run is begun
};

}  // namespace studio

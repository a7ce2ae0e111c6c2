#pragma once
// The effect gallery: runs transitions between two generated pictures and keeps frames of the
// run, for a strip picture and an animation per effect.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raster/bitmap.h"
#include "transitions/stepped_transition.h"

namespace showpack {

// Two pictures that differ everywhere and show movement: a cool checkered gradient (the old
// frame) and a warm ringed gradient (the new frame). Few colours, so a GIF holds them exactly.
raster::Bitmap GalleryOldPicture(int32_t width, int32_t height);
raster::Bitmap GalleryNewPicture(int32_t width, int32_t height);

// Begins `effect` from oldFrame to newFrame on `run` as the gallery makes it: the shown frame
// a copy of oldFrame and the generator at the gallery's fixed seed, so two runs of the same
// effect and frames draw the same pixels step for step. Stepped by its owner (the gallery's
// loop, the Studio's preview timer).
void BeginGalleryRun(transitions::SteppedTransition& run, int32_t effect, const raster::Bitmap& oldFrame,
                     const raster::Bitmap& newFrame, int32_t steps);

// The pictures of one run of `effect` from oldFrame to newFrame: the old frame, the target
// after about evenly spaced steps (at most `intermediates` of them), and the final frame.
// The run is deterministic: the generator gets a fixed seed.
std::vector<raster::Bitmap> RecordRun(int32_t effect, const raster::Bitmap& oldFrame,
                                      const raster::Bitmap& newFrame, int32_t steps,
                                      int32_t intermediates);

// The frames side by side, separated by `gap` dark columns.
raster::Bitmap ComposeStrip(const std::vector<raster::Bitmap>& frames, int32_t gap);

// "023-unfold-from-left": the number and the name in lower case with dashes.
std::string GalleryFileStem(int32_t effect);

// "1-22,65,101-108" into effect numbers 0..108 in the order given; throws base::Error.
std::vector<int32_t> ParseEffectRanges(std::string_view text);

}  // namespace showpack

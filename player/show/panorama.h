#pragma once
// A panorama across the monitors of the full-screen show.
//
// A picture at least twice as wide as the primary monitor for its height spans every monitor
// when they stand in one row: side by side from left to right, each starting where the one
// before it ends, all sharing at least one row of pixels. The picture is placed on the row's
// bounding box as the show places a picture on its window (stretched, resized keeping its shape,
// or centred unscaled), and each monitor shows the part that falls on it, over its own
// background. Where the monitors differ in height, what falls above or below a lower one is not
// seen.
#include <cstdint>
#include <vector>

#include "player/show/frames.h"
#include "raster/rect.h"

namespace show {

// Whether a picture of width × height spans `monitors` (virtual-screen coordinates, the primary
// first).
bool SpansMonitors(const std::vector<raster::Rect>& monitors, int32_t width, int32_t height);

// Where the whole picture goes on each monitor's frame, in that monitor's own coordinates (its
// top-left corner at 0, 0), in the order of `monitors`.
std::vector<Placement> PanoramaPlacements(const std::vector<raster::Rect>& monitors, int32_t width,
                                          int32_t height, bool stretch, bool resize);

}  // namespace show

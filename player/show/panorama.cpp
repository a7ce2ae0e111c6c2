/*
 * Checks that the monitors form a row, places a wide picture once on their bounding box, and
 * shifts that placement into each monitor's own coordinates.
 */
#include "player/show/panorama.h"

#include <algorithm>

namespace show {
namespace {

// Sorts its own copy by left edge. A row needs each monitor to start at the previous one's right
// edge and all vertical ranges to overlap.
bool IsRow(std::vector<raster::Rect> monitors) {
  if (monitors.size() < 2) return false;
  std::sort(monitors.begin(), monitors.end(),
            [](const raster::Rect& a, const raster::Rect& b) { return a.Left < b.Left; });
  int32_t sharedTop = monitors.front().Top, sharedBottom = monitors.front().Bottom;
  for (size_t k = 1; k < monitors.size(); ++k) {
    if (monitors[k].Left != monitors[k - 1].Right) return false;
    sharedTop = std::max(sharedTop, monitors[k].Top);
    sharedBottom = std::min(sharedBottom, monitors[k].Bottom);
  }
  return sharedTop < sharedBottom;
}

raster::Rect BoundingBox(const std::vector<raster::Rect>& monitors) {
  raster::Rect box;
  for (const raster::Rect& m : monitors) box = raster::Union(box, m);
  return box;
}

}  // namespace

bool SpansMonitors(const std::vector<raster::Rect>& monitors, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || !IsRow(monitors)) return false;
  const raster::Rect& primary = monitors.front();
  // Compares cross products instead of ratios: a 4000×1000 picture on a 1920×1080 primary gives
  // 4,320,000 against 3,840,000, so it spans.
  return int64_t(width) * primary.Height() >= 2 * primary.Width() * int64_t(height);
}

std::vector<Placement> PanoramaPlacements(const std::vector<raster::Rect>& monitors, int32_t width,
                                          int32_t height, bool stretch, bool resize) {
  const raster::Rect box = BoundingBox(monitors);
  const Placement onBox = PlacePicture(int32_t(box.Width()), int32_t(box.Height()), width, height,
                                       stretch, resize);
  std::vector<Placement> placements;
  for (const raster::Rect& m : monitors) {
    // Adding box.Left - m.Left turns box coordinates into the monitor's own: a monitor starting
    // 1920 right of the box sees the target 1920 further left.
    const int32_t dx = box.Left - m.Left, dy = box.Top - m.Top;
    const raster::Rect& t = onBox.Target;
    placements.push_back(
        Placement{raster::Rect{t.Left + dx, t.Top + dy, t.Right + dx, t.Bottom + dy}, onBox.Scaled});
  }
  return placements;
}

}  // namespace show

#pragma once
// Where the full-screen show's windows go on a desktop of several monitors: the show's own
// window on the primary monitor, composed for its size as on a single monitor, and a window on
// every other monitor, showing pictures of its own or the show's background.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/rect.h"

namespace show {

// A monitor as the system reports it, in virtual-screen coordinates: the primary monitor's
// top-left corner is (0, 0), monitors left of or above it have negative coordinates.
struct Monitor {
  raster::Rect Bounds;
  bool Primary = false;
  int32_t RefreshRate = 0;  // hertz; 0 or 1 when the system does not know it
};

struct MonitorLayout {
  raster::Rect VirtualScreen;              // the smallest rectangle holding every monitor
  raster::Rect Primary;                    // the show's own window
  std::vector<raster::Rect> Backgrounds;   // one background window per other monitor
  std::vector<int32_t> RefreshRates;       // the primary's, then each of Backgrounds'
};

// The primary is the monitor marked so, or the first one when none is. Monitors with no area
// are left out, and so is a monitor lying wholly inside one already placed (a display that
// clones another shows that one's window). An empty list gives an empty layout.
MonitorLayout LayOutMonitors(const std::vector<Monitor>& monitors);

struct MonitorRoles {
  std::vector<raster::Rect> Pictures;     // the primary first: picture schedule's monitor k
  std::vector<int32_t> PictureRefreshRates;  // each of Pictures' refresh rate, as reported
  std::vector<raster::Rect> Backgrounds;  // showing the show's background
};

// Every monitor shows pictures, or with `everyMonitor` off the primary alone, the others
// showing the background as they do on a show without the setting. An empty layout has none.
MonitorRoles AssignMonitors(const MonitorLayout& layout, bool everyMonitor);

// The monitor holding the point (virtual-screen coordinates), by its index in `monitors`; the
// first (the primary) when none does, as between monitors of different sizes.
size_t MonitorAt(const std::vector<raster::Rect>& monitors, raster::Point at);

}  // namespace show

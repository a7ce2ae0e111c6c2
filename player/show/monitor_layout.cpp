/*
 * LayOutMonitors drops monitors without area or lying inside one already placed, and puts the
 * primary first. AssignMonitors splits that layout into picture and background monitors and keeps
 * the refresh rates in step with the picture list. MonitorAt maps a virtual-screen point to an
 * index in such a list.
 */
#include "player/show/monitor_layout.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace show {
namespace {

bool HasArea(const raster::Rect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

bool Inside(const raster::Rect& inner, const raster::Rect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

}  // namespace

MonitorLayout LayOutMonitors(const std::vector<Monitor>& monitors) {
  std::vector<Monitor> usable;
  std::copy_if(monitors.begin(), monitors.end(), std::back_inserter(usable),
               [](const Monitor& m) { return HasArea(m.Bounds); });
  MonitorLayout layout;
  if (usable.empty()) return layout;
  const auto primary = std::find_if(usable.begin(), usable.end(), [](const Monitor& m) { return m.Primary; });
  const Monitor& shown = primary != usable.end() ? *primary : usable.front();
  layout.Primary = shown.Bounds;
  layout.RefreshRates.push_back(shown.RefreshRate);
  // Seeding with the primary makes its own entry in the loop count as covered, so it is not added
  // twice. Any clone is skipped the same way, e.g. a second (0,0,1920,1080) monitor, because
  // Inside accepts equal bounds.
  std::vector<raster::Rect> placed{layout.Primary};
  for (const Monitor& m : usable) {
    // The union runs before the cover test, so covered monitors still widen the virtual screen.
    layout.VirtualScreen = raster::Union(layout.VirtualScreen, m.Bounds);
    const bool covered = std::any_of(placed.begin(), placed.end(),
                                     [&](const raster::Rect& r) { return Inside(m.Bounds, r); });
    if (covered) continue;
    placed.push_back(m.Bounds);
    layout.Backgrounds.push_back(m.Bounds);
    layout.RefreshRates.push_back(m.RefreshRate);
  }
  return layout;
}

MonitorRoles AssignMonitors(const MonitorLayout& layout, bool everyMonitor) {
  MonitorRoles roles;
  if (layout.Primary.IsEmpty()) return roles;
  roles.Pictures.push_back(layout.Primary);
  std::vector<raster::Rect>& others = everyMonitor ? roles.Pictures : roles.Backgrounds;
  others.insert(others.end(), layout.Backgrounds.begin(), layout.Backgrounds.end());
  // With the others showing the background, only the primary's rate is kept; with everyMonitor,
  // every rate is copied.
  const size_t pictureRates = std::min(roles.Pictures.size(), layout.RefreshRates.size());
  roles.PictureRefreshRates.assign(layout.RefreshRates.begin(), layout.RefreshRates.begin() + ptrdiff_t(pictureRates));
  return roles;
}

size_t MonitorAt(const std::vector<raster::Rect>& monitors, raster::Point at) {
  for (size_t k = 0; k < monitors.size(); ++k) {
    const raster::Rect& m = monitors[k];
    if (at.X >= m.Left && at.X < m.Right && at.Y >= m.Top && at.Y < m.Bottom) return k;
  }
  return 0;
}

}  // namespace show

#pragma once
// The full-screen show on a desktop of several monitors: the system's monitor list, and the
// window covering a monitor other than the show's own with the show's background.
#include <windows.h>

#include <vector>

#include "player/show/monitor_layout.h"
#include "win32common/window.h"
#include "raster/bitmap.h"

namespace saver {

// The monitors in virtual-screen coordinates, the primary marked, each with its display
// frequency (0 where it cannot be read); empty when they cannot be listed.
std::vector<show::Monitor> DisplayMonitors();

// A topmost borderless window over one monitor, with no pointer over it, showing a bitmap of
// its size: a background of its own, or a surface of the show's that changes while it is shown
// (Present shows the changed pixels). It never takes activation when shown; its input reaches
// the application's loop like any window's.
class MonitorCover : public win32common::Window {
 public:
  MonitorCover(const raster::Rect& bounds, raster::Bitmap background);
  // Showing the show's surface, which outlives the window.
  MonitorCover(const raster::Rect& bounds, const raster::Bitmap* surface);

  // Creates and shows the window; false when it cannot be created.
  bool Create();
  const raster::Rect& Bounds() const { return bounds_; }
  void Present(const raster::Rect& changed);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  raster::Rect bounds_;
  raster::Bitmap background_;
  const raster::Bitmap* shown_;  // the background, or the show's surface
};

}  // namespace saver

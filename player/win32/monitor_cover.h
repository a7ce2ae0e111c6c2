#pragma once
// The full-screen show on a desktop of several monitors: the system's monitor list, and the
// window covering a monitor other than the show's own with the show's background.
#include <windows.h>

#include <vector>

#include "player/show/monitor_layout.h"
#include "win32common/window.h"
#include "raster/bitmap.h"

namespace saver {

// The monitors in virtual-screen coordinates, the primary marked; empty when they cannot be
// listed.
std::vector<show::Monitor> DisplayMonitors();

// A topmost borderless window over one monitor, showing a bitmap of its size, with no pointer
// over it. It never takes activation when shown; its input reaches the application's loop
// like any window's.
class MonitorCover : public win32common::Window {
 public:
  MonitorCover(const raster::Rect& bounds, raster::Bitmap background);

  // Creates and shows the window; false when it cannot be created.
  bool Create();
  const raster::Rect& Bounds() const { return bounds_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  raster::Rect bounds_;
  raster::Bitmap background_;
};

}  // namespace saver

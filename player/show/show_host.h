#pragma once
// Everything the show asks of the program around it. The Windows host implements it with the
// real window, timer, MCI device, registry and shell; tests use a fake with a virtual clock.
#include <cstdint>
#include <string>
#include <vector>

#include "player/show/load_host.h"
#include "player/show/monitor_layout.h"
#include "raster/bitmap.h"
#include "raster/rect.h"
#include "base/random.h"

namespace show {

// Result codes of a media completion notice.
enum class NotifyResult { Successful, Superseded, Aborted, Failure };

// The media player component: one device at a time, opened by file name.
class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  virtual void Open(const std::string& fileName) = 0;  // throws base::Error when no device opens it
  virtual void Play() = 0;                             // from the start, completion notice requested
  virtual void SetNotify(bool notify) = 0;             // false: the next command sends no notice
  virtual void Close() = 0;
};

class ShowHost : public LoadHost {
 public:
  // Seeds the generator before each transition. Hosts keep the clock; tests fix the seed.
  virtual void SeedRandom(base::RandomGenerator& random) { random.Randomize(); }

  // The picture timer (its interval is set through LoadHost).
  virtual void SetTimerEnabled(bool enabled) = 0;

  virtual MediaPlayer& Media() = 0;

  // The main window.
  virtual int32_t WindowWidth() = 0;  // outer width
  virtual void HideWindow() = 0;
  virtual void CloseWindow() = 0;      // the host then runs Show::Close
  virtual void Present(const raster::Rect& changed) = 0;  // show changed pixels of the surface
  // Writes text onto the show surface with the window's font, and presents it at once.
  virtual void DrawSurfaceText(int32_t x, int32_t y, const std::string& text) = 0;
  virtual void StartConfigurationPanel() = 0;  // the panel's first preview frame and its timer

  // The monitors of the desktop (empty when the system cannot tell), and the windows that
  // cover the monitors other than the show's own: topmost, borderless, pointer hidden, showing
  // the background given; their input reaches Show::OnInput with their top-left corner as
  // the message's ClientOrigin.
  virtual std::vector<Monitor> Monitors() = 0;
  virtual void CoverMonitor(const raster::Rect& bounds, raster::Bitmap background) = 0;
  virtual void RemoveMonitorCovers() = 0;

  // The controller and the system.
  virtual bool VerifyPassword() = 0;
  virtual void FreeController() = 0;
  virtual void ShowPointer() = 0;
  virtual raster::Point CursorPos() = 0;
  virtual void DesktopSnapshot(raster::Bitmap& canvas) = 0;
  virtual void OpenLink(const std::string& link) = 0;  // the shell's default action
  virtual package::PanelValues ReadPanel() = 0;

  // Wallpaper.
  virtual std::string WindowsFolder() = 0;          // without a trailing separator
  virtual std::string UserAppDataFolder() = 0;      // without a trailing separator
  virtual void ApplyWallpaper() = 0;                // the system re-reads the wallpaper values
};

}  // namespace show

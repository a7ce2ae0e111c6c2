#pragma once
// The roles the program around the show plays for it: the window it draws on, the picture
// timer, the shell, the settings with the configuration panel, and the files (the media
// player is `MediaPlayer` in show_host.h). Each part of the show takes only the roles it uses;
// the Windows main window plays them all, tests use a fake with a virtual clock.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/random.h"
#include "package/settings_store.h"
#include "package/viewer_settings.h"
#include "player/show/monitor_layout.h"
#include "raster/bitmap.h"
#include "raster/picture.h"
#include "raster/rect.h"
#include "transitions/refresh_pacing.h"

namespace show {

enum class MessageIcon { None, Information, Warning, Error };

// The window the show draws on, the other monitors' windows, and the application around them.
class ShowSurface {
 public:
  virtual ~ShowSurface() = default;

  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;
  virtual int32_t WindowWidth() = 0;  // outer width
  virtual void SetWindowColor(raster::ColorRef color) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Present(const raster::Rect& changed) = 0;  // show changed pixels of the surface
  // Writes text onto the show surface with the window's font, and presents it at once.
  virtual void DrawSurfaceText(int32_t x, int32_t y, const std::string& text) = 0;
  virtual void DesktopSnapshot(raster::Bitmap& canvas) = 0;
  virtual raster::Point CursorPos() = 0;
  // Ends the run: the host then runs Show::Close and its own closing (the window hidden, the
  // monitor covers gone, the pointer shown, the mode's arrangements undone).
  virtual void CloseWindow() = 0;

  // The monitors of the desktop with their refresh rates (empty when the system cannot tell),
  // and a window covering
  // one of the others: topmost, borderless, pointer hidden, showing the background given;
  // its input reaches Show::OnInput like the show window's.
  virtual std::vector<Monitor> Monitors() = 0;
  virtual void CoverMonitor(const raster::Rect& bounds, raster::Bitmap background) = 0;
  // A window over another monitor showing pictures of its own: as a cover, but showing
  // `surface`, which the show owns, keeps as large as the monitor and keeps until the host's
  // window closes. The windows are numbered from 0 in the order they are opened;
  // PresentOnMonitor shows changed pixels of window `window`'s surface.
  virtual void ShowOnMonitor(const raster::Rect& bounds, const raster::Bitmap& surface) = 0;
  virtual void PresentOnMonitor(size_t window, const raster::Rect& changed) = 0;

  // The application: its title (message boxes are captioned with it), a modal message box
  // with an OK button and the icon given, and its end.
  virtual std::string ApplicationTitle() = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
  virtual void Terminate() = 0;
};

// The picture timer, the display's clock, and the clock that seeds the generator.
class ShowTimer {
 public:
  virtual ~ShowTimer() = default;
  virtual void SetTimerInterval(int32_t milliseconds) = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
  // The monotonic clock the transitions' steps are paced by and the monitors' turns are
  // scheduled on; its refresh rate is the primary monitor's.
  virtual transitions::RefreshClock& DisplayClock() = 0;
  // Seeds the generator before each transition. Hosts take the clock; tests fix the seed.
  virtual void SeedRandom(base::RandomGenerator& random) { random.Randomize(); }
};

// The shell and the system: links, the password check, the wallpaper.
class ShowShell {
 public:
  virtual ~ShowShell() = default;
  virtual void OpenLink(const std::string& link) = 0;  // the shell's default action
  // Whether the show may end: the system's password check where the user has a password.
  virtual bool VerifyPassword() = 0;
  virtual std::string WindowsFolder() = 0;      // without a trailing separator
  virtual std::string UserAppDataFolder() = 0;  // without a trailing separator
  virtual void ApplyWallpaper() = 0;            // the system re-reads the wallpaper values
};

// Where settings are stored, and the configuration panel that edits them.
class ShowSettings {
 public:
  virtual ~ShowSettings() = default;
  virtual package::SettingsStore& Settings() = 0;
  virtual void FillPanel(const package::PanelValues& values) = 0;
  virtual package::PanelValues ReadPanel() = 0;
  virtual void SetWebsiteButtonVisible(bool visible) = 0;
  virtual void StartConfigurationPanel() = 0;  // the panel's first preview frame and its timer
};

// How large a picture will be drawn, so a decoder may decode it smaller (JPEG's DCT scaling)
// while staying at least as large as drawn. Width 0 means drawn at its own size.
struct PictureScaleHint {
  int32_t Width = 0;
  int32_t Height = 0;
  bool KeepAspect = false;  // fitted into Width × Height rather than stretched onto it
};

// A decoded picture and the size it has in its file (the decoded pixels may be smaller).
struct LoadedPicture {
  raster::Picture Picture;
  int32_t Width = 0;
  int32_t Height = 0;
};

// The player's own file, the temporary folder, every file access and the picture decoders.
class ShowFiles {
 public:
  virtual ~ShowFiles() = default;
  virtual std::string OwnFilePath() = 0;  // the running program's file
  virtual std::string TempFolder() = 0;   // ends with a path separator
  // Every file the show reads or writes goes through this: the real disk unless a host says
  // otherwise (tests make it fail).
  virtual base::FileSystem& Files() { return base::DiskFileSystem(); }
  // Decodes a picture file, the decoder chosen by its extension. Throws base::Error.
  virtual LoadedPicture LoadPicture(const std::string& path, const PictureScaleHint& hint = {}) = 0;
};

}  // namespace show

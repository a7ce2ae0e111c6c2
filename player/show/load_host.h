#pragma once
// What loading a show needs from the program around it: the window, the application, the
// configuration panel, the settings store and the file system locations. The Windows host
// implements it with the real window; tests use a fake that records calls.
#include <cstdint>
#include <string>

#include "base/file_system.h"
#include "package/settings_store.h"
#include "package/viewer_settings.h"
#include "raster/bitmap.h"
#include "raster/picture.h"

namespace show {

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

enum class MessageIcon { None, Information, Warning, Error };

class LoadHost {
 public:
  virtual ~LoadHost() = default;

  virtual std::string OwnFilePath() = 0;  // the running program's file
  virtual std::string TempFolder() = 0;   // ends with a path separator
  // Every file the show reads or writes goes through this: the real disk unless a host says
  // otherwise (tests make it fail).
  virtual base::FileSystem& Files() { return base::DiskFileSystem(); }

  virtual std::string ApplicationTitle() = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetWindowColor(raster::ColorRef color) = 0;
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;

  virtual void FillPanel(const package::PanelValues& values) = 0;
  virtual void SetTimerInterval(int32_t milliseconds) = 0;  // the picture timer's
  virtual void SetWebsiteButtonVisible(bool visible) = 0;

  // A modal message box with an OK button and the icon given.
  virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
  virtual void Terminate() = 0;

  virtual package::SettingsStore& Settings() = 0;
  // Decodes a picture file, the decoder chosen by its extension. Throws base::Error.
  virtual LoadedPicture LoadPicture(const std::string& path, const PictureScaleHint& hint = {}) = 0;
};

}  // namespace show

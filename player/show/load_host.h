#pragma once
// What loading a show needs from the program around it: the window, the application, the
// configuration panel, the settings store and the file system locations. The Windows host
// implements it with the real window; tests use a fake that records calls.
#include <cstdint>
#include <string>

#include "player/package/settings_store.h"
#include "player/package/viewer_settings.h"
#include "raster/bitmap.h"
#include "raster/picture.h"

namespace show {

enum class MessageIcon { None, Information, Warning, Error };

class LoadHost {
 public:
  virtual ~LoadHost() = default;

  virtual std::string OwnFilePath() = 0;  // the running program's file
  virtual std::string TempFolder() = 0;   // ends with a path separator

  virtual std::string ApplicationTitle() = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetWindowColor(raster::ColorRef color) = 0;
  virtual int32_t ClientWidth() = 0;
  virtual int32_t ClientHeight() = 0;

  virtual void FillPanel(const package::PanelValues& values) = 0;
  virtual void SetPictureTimerInterval(int32_t milliseconds) = 0;
  virtual void SetWebsiteButtonVisible(bool visible) = 0;

  virtual void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
  virtual void Terminate() = 0;

  virtual package::SettingsStore& Settings() = 0;
  // Decodes a picture file, the decoder chosen by its extension. Throws base::Error.
  virtual raster::Picture LoadPicture(const std::string& path) = 0;
};

}  // namespace show

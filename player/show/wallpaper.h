#pragma once
// Setting a picture of the show as the desktop wallpaper: a BMP copy of it in the Windows
// folder (or, where a standard user cannot write there, the user's application-data folder),
// then the wallpaper values of the user's desktop settings.
#include <cstdint>

#include "player/show/show_loader.h"
#include "player/show/show_host.h"

namespace show {

inline constexpr const char* kWallpaperFileName = "Screen Saver Wallpaper.bmp";
inline constexpr const char* kSettingWallpaperText = "Setting this picture as wallpaper";

// Sets picture `index` as the wallpaper, stretched when the show stretches its pictures.
// Nothing for a show without pictures. Throws base::IoError when no folder takes the copy.
void SetPictureAsWallpaper(ShowHost& host, const LoadedShow& show, int32_t index);

}  // namespace show

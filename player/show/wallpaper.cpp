/*
 * Sets one picture of a loaded show as the desktop wallpaper. The picture's bytes are first
 * extracted from the player's own file into a temporary SSWIMG copy. A BMP is then copied
 * unchanged; any other format is decoded, drawn onto a white bitmap and written as a 24-bit BMP.
 * The Windows folder is tried first, and only an IoError sends the write to the user's
 * application-data folder. The desktop values are written only after a file exists, and the host
 * then applies them.
 */
#include "player/show/wallpaper.h"

#include <algorithm>
#include <cctype>

#include "base/error.h"
#include "base/paths.h"
#include "package/extract_range.h"
#include "package/package_reader.h"
#include "player/pictures/bmp_writer.h"
#include "raster/blit.h"
#include "raster/picture.h"

namespace show {
namespace {

// Compares case-insensitively, so ".BMP" and ".Bmp" also count. The cast to unsigned char keeps
// tolower defined for bytes above 127.
bool IsBmpExt(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".bmp";
}

void WriteWallpaperValues(ShowHost& host, const std::string& path, bool stretched) {
  package::SettingsStore& store = host.Settings();
  store.OpenKey("Control Panel\\Desktop", true);
  store.WriteString("Wallpaper", path);
  store.WriteString("TileWallpaper", "0");
  // "2" is written when the show stretches its pictures and "0" when it does not, as the wallpaper
  // tests expect. The tile value is "0" in both cases.
  store.WriteString("WallpaperStyle", stretched ? "2" : "0");
  store.WriteString("WallpaperOriginX", "0");
  store.WriteString("WallpaperOriginY", "0");
  store.CloseKey();
  // Applied only after CloseKey, so the host sees values that are already written.
  host.ApplyWallpaper();
}

}  // namespace

void SetPictureAsWallpaper(ShowHost& host, const LoadedShow& show, int32_t index) {
  // A show with no pictures draws nothing and changes no setting.
  if (show.Header.ImageCount == 0) return;
  host.DrawSurfaceText(100, 200, kSettingWallpaperText);
  // at() throws std::out_of_range for an index outside the picture table.
  const package::MemberEntry& entry = show.PictureTable.at(size_t(index));
  base::FileSystem& files = host.Files();
  const base::TemporaryFile copy(files, host.TempFolder() + "SSWIMG" + entry.Ext);
  const package::ByteRange range = package::PictureRange(show.Header, entry);
  package::ExtractRange(files, host.OwnFilePath(), copy.Path(), range.Offset, range.Size);

  // The Windows folder is where the wallpaper has always gone; a standard user cannot write
  // there on current systems, so the user's own application-data folder takes it then.
  auto writeTo = [&](const std::string& target) {
    if (IsBmpExt(entry.Ext)) {
      package::ExtractRange(files, copy.Path(), target, 0, 0);
      return;
    }
    const LoadedPicture loaded = host.LoadPicture(copy.Path());
    // The white fill shows through wherever the drawn picture leaves pixels uncovered.
    raster::Bitmap bitmap(loaded.Picture.Width(), loaded.Picture.Height(), raster::PixelFromRgb(255, 255, 255));
    raster::DrawPicture(bitmap, bitmap.Bounds(), loaded.Picture);
    pictures::WriteBmp24(target, bitmap, files);
  };
  std::string target = base::JoinPath(host.WindowsFolder(), kWallpaperFileName);
  try {
    writeTo(target);
  } catch (const base::IoError&) {
    target = base::JoinPath(host.UserAppDataFolder(), kWallpaperFileName);
    writeTo(target);
  }
  // target holds whichever folder's path succeeded, so the Wallpaper value names the file that
  // actually exists.
  WriteWallpaperValues(host, target, show.Header.Stretch);
}

}  // namespace show

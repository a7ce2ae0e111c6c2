#include "player/show/ss_window.h"

#include <algorithm>
#include <cctype>

#include "base/error.h"
#include "base/paths.h"
#include "player/package/extract_range.h"
#include "player/package/package_reader.h"
#include "player/pictures/bmp_writer.h"
#include "raster/blit.h"
#include "raster/picture.h"

namespace show {
namespace {

constexpr const char* kWallpaperName = "Screen Saver Wallpaper.bmp";

bool IsBmpExt(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".bmp";
}

}  // namespace

void TSSWindow::SetCurrentImageAsWallpaper() {
  if (Load.ShowHeader.ImageCount == 0) return;
  host_.DrawSurfaceText(100, 200, "Setting this picture as wallpaper");
  const package::MemberEntry& entry = Load.PictureTable.at(size_t(ShownIndex));
  base::FileSystem& files = host_.Files();
  const base::TemporaryFile copy(files, host_.TempFolder() + "SSWIMG" + entry.Ext);
  const package::ByteRange range = package::PictureRange(Load.ShowHeader, entry);
  package::ExtractRange(files, host_.OwnFilePath(), copy.Path(), range.Offset, range.Size);

  // The Windows folder is where the wallpaper has always gone; a standard user cannot write
  // there on current systems, so the user's own application-data folder takes it then.
  auto writeTo = [&](const std::string& target) {
    if (IsBmpExt(entry.Ext)) {
      package::ExtractRange(files, copy.Path(), target, 0, 0);
      return;
    }
    const LoadedPicture loaded = host_.LoadPicture(copy.Path());
    raster::Bitmap bitmap(loaded.Picture.Width(), loaded.Picture.Height(), raster::PixelFromRgb(255, 255, 255));
    raster::DrawPicture(bitmap, bitmap.Bounds(), loaded.Picture);
    pictures::WriteBmp24(target, bitmap, files);
  };
  std::string target = base::JoinPath(host_.WindowsFolder(), kWallpaperName);
  try {
    writeTo(target);
  } catch (const base::IoError&) {
    target = base::JoinPath(host_.UserAppDataFolder(), kWallpaperName);
    writeTo(target);
  }
  SetWallpaper(target, Load.ShowHeader.Stretch);
}

void TSSWindow::SetWallpaper(const std::string& path, bool stretched) {
  package::SettingsStore& store = host_.Settings();
  store.OpenKey("Control Panel\\Desktop", true);
  store.WriteString("Wallpaper", path);
  store.WriteString("TileWallpaper", "0");
  store.WriteString("WallpaperStyle", stretched ? "2" : "0");
  store.WriteString("WallpaperOriginX", "0");
  store.WriteString("WallpaperOriginY", "0");
  store.CloseKey();
  host_.ApplyWallpaper();
}

}  // namespace show

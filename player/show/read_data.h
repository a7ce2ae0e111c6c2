#pragma once
// Loading the show from the player's own file: header, strings, stored settings, tables and
// the background, with one trace line per stage.
#include <cstdint>
#include <string>
#include <vector>

#include "player/package/show_package.h"
#include "player/show/load_host.h"
#include "raster/bitmap.h"
#include "raster/picture.h"

namespace show {

inline constexpr const char* kDamagedFileText =
    "The screen saver can not run because of one of the following reasons:\r\n\r\n"
    "* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error";

// The program-wide load state.
struct LoadState {
  package::ShowHeader ShowHeader;  // HostFileSize = size of the player file; merged settings
  package::TSCVarSizeInfo TSCVarSizeInfo;  // links: web or mail addresses only, else empty
  std::vector<package::MemberEntry> PictureTable;
  std::vector<package::MemberEntry> MusicTable;
  int32_t ImageCounter = 0;
  int32_t MelodyIndex = 0;
  raster::Bitmap BackgroundBitmap;  // the background composed for the show's window
  // The decoded background member, kept until the other monitors' backgrounds are composed.
  raster::Picture BackgroundGraphic;
};

// The trace log: the file "errors.log" in the temporary folder. A line that cannot be written
// is dropped; the log never fails a load.
void WriteTrace(LoadHost& host, const std::string& text);

// Loads the show. The configuration-only form stops after the panel has been filled. On any
// failure after the file is open: the damaged-file message (caption: the current application
// title, error icon), Terminate, and false. A player file that cannot be opened throws
// base::IoError to the caller.
bool ReadData(LoadHost& host, LoadState& state, bool configOnly);

// The show's background composed for width × height: the background member's graphic tiled
// from the top-left corner when the show has one, otherwise the show's gradient.
raster::Bitmap ComposeBackground(const package::ShowHeader& header, const raster::Picture& graphic,
                                 int32_t width, int32_t height);

// Repeats the graphic from the top-left corner over width × height of the canvas.
void TileGraphic(raster::Bitmap& canvas, int32_t width, int32_t height, const raster::Picture& graphic);

}  // namespace show

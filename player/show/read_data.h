#pragma once
// Loading the show from the player's own file: header, strings, stored settings, tables and
// the background, with one trace line per stage.
#include <cstdint>
#include <string>
#include <vector>

#include "player/package/show_package.h"
#include "player/show/load_host.h"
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
  // The decoded background member, kept until the backgrounds are composed.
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

}  // namespace show

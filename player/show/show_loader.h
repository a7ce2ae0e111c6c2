#pragma once
// Loading the show from the player's own file in one pass: header, strings, stored settings,
// the panel's values, both tables and the background member. Each stage writes its trace line
// before it runs and "Success" after, through a trace sink; the result is a plain value that
// ApplyLoadedShow then hands to the host.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "package/show_package.h"
#include "package/viewer_settings.h"
#include "player/show/show_host.h"
#include "raster/picture.h"

namespace show {

inline constexpr const char* kDamagedFileText =
    "The screen saver can not run because of one of the following reasons:\r\n\r\n"
    "* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error";

// The trace lines, as the log has always spelt them.
inline constexpr const char* kTraceCheckingMark = "Checking mark";
inline constexpr const char* kTraceSuccess = "Success";
inline constexpr const char* kTraceLoadingStrings = "Loading Extradata";
inline constexpr const char* kTraceReadingSettings = "Reading registry data";
inline constexpr const char* kTraceFillingControls = "Changing controls to defualt values";
inline constexpr const char* kTraceReadingPictures = "Reading images";
inline constexpr const char* kTraceReadingBackground = "Reading background";
inline constexpr const char* kTraceReadingMusic = "Reading music";
inline constexpr const char* kTraceLogName = "errors.log";

// Receives each trace line as the load reaches it.
using TraceSink = std::function<void(const std::string& line)>;

// The trace log: the file "errors.log" in the host's temporary folder, one line appended per
// call. A line that cannot be written is dropped; the log never fails a load.
TraceSink TraceLog(ShowFiles& files);

// How far a load goes: the configuration needs the settings only.
enum class LoadExtent { Settings, WholeShow };

// What a load found. When a stage fails the load stops there: the parts read before it are
// kept and Damaged is set.
struct LoadedShow {
  package::ShowHeader Header;     // HostFileSize = size of the player file; merged settings
  package::ShowStrings Strings;  // links: web or mail addresses only, else empty
  package::ViewerOptions Options;  // merged like the header's settings
  std::optional<package::PanelValues> Panel;  // once the stored settings are merged
  std::vector<package::MemberEntry> PictureTable;
  std::vector<package::MemberEntry> MusicTable;
  // The decoded background member (empty for a gradient), kept until the backgrounds are
  // composed.
  raster::Picture BackgroundGraphic;
  bool Damaged = false;
};

// Reads the show from the host's player file (the settings store serves the stored settings,
// the temporary folder the background's copy). A player file that cannot be opened throws
// base::IoError; every later failure is a damaged load. The file is closed on return.
LoadedShow ReadShow(ShowFiles& files, ShowSettings& settings, LoadExtent extent, const TraceSink& trace);

// The one place a load reaches the host: the panel, the picture timer's interval, the titles,
// the website button and, for the whole show, the window colour, as far as the load got. A
// damaged load then shows the damaged-file message (caption: the application title as it is
// now, error icon), terminates the program and returns false.
bool ApplyLoadedShow(ShowHost& host, const LoadedShow& show, LoadExtent extent);

}  // namespace show

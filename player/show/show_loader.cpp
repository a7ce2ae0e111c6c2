/*
 * Reads the show in ordered stages, writing a trace line before each stage and "Success" after it,
 * and gathers the results into a LoadedShow. An exception thrown after the file is open does not
 * leave ReadShow: it sets Damaged and keeps what the earlier stages read. ApplyLoadedShow then
 * passes whatever was read to the host, and on a damaged load it shows the message and ends the
 * program.
 */
#include "player/show/show_loader.h"

#include <memory>

#include "base/error.h"
#include "base/file_system.h"
#include "base/links.h"
#include "package/extract_range.h"
#include "package/package_reader.h"

namespace show {
namespace {

// The shell runs programs and opens files as readily as web pages: from the load on, a link of
// the show that is not a web or mail address is no link, for every part that shows or opens one.
void DropUnopenableLinks(package::ShowStrings& strings) {
  // Each link is rewritten in place through its pointer, so every later reader of the strings sees
  // only the filtered value.
  for (std::string* link : {&strings.WebsiteLink, &strings.F1Link, &strings.ExitLink}) {
    *link = base::OpenableLinkOrEmpty(*link);
  }
}

// The background member decoded; an empty picture when the show has a gradient background.
raster::Picture LoadBackgroundGraphic(ShowFiles& host, const package::ShowHeader& header) {
  // A size of zero means no member is stored, so the function returns before any temporary copy is
  // made.
  if (header.BackgroundSize == 0) return {};
  const package::ByteRange range = package::BackgroundRange(header);
  // The temporary copy keeps the member's own extension after the "SSBG" prefix.
  const base::TemporaryFile copy(host.Files(), host.TempFolder() + "SSBG" + header.BackgroundExt);
  package::ExtractRange(host.Files(), host.OwnFilePath(), copy.Path(), range.Offset, range.Size);
  return host.LoadPicture(copy.Path()).Picture;
}

// If the work throws, the "Success" line is never written, so the log's last line names the stage
// that failed.
template <class Work>
void RunStage(const TraceSink& trace, const char* line, Work&& work) {
  trace(line);
  work();
  trace(kTraceSuccess);
}

}  // namespace

// The sink captures the host by reference, so the ShowFiles object must outlive every call of the
// returned function.
TraceSink TraceLog(ShowFiles& host) {
  return [&host](const std::string& line) {
    base::AppendLine(host.Files(), host.TempFolder() + kTraceLogName, line);
  };
}

LoadedShow ReadShow(ShowFiles& host, ShowSettings& settings, LoadExtent extent, const TraceSink& trace) {
  const std::unique_ptr<base::ByteSource> opened = host.Files().OpenRead(host.OwnFilePath());
  const base::ByteSource& file = *opened;
  LoadedShow show;
  // Unlike the other stages, the mark line is written after the header is read. A MissingEndMark
  // still writes it before rethrowing. Any other header failure reaches the outer catch with no
  // trace line.
  try {
    try {
      show.Header = package::ReadShowHeader(file);
    } catch (const package::MissingEndMark&) {
      trace(kTraceCheckingMark);
      throw;
    }
    trace(kTraceCheckingMark);
    trace(kTraceSuccess);
    RunStage(trace, kTraceLoadingStrings, [&] {
      show.Strings = package::ReadShowStrings(file, show.Header);
      DropUnopenableLinks(show.Strings);
    });
    RunStage(trace, kTraceReadingSettings, [&] {
      package::MergeStoredSettings(settings.Settings(), show.Strings.ShowTitle, show.Header,
                                   show.Strings.EffectSelection, show.Options);
    });
    RunStage(trace, kTraceFillingControls, [&] {
      show.Panel = package::PanelValuesFor(show.Header, show.Strings.EffectSelection, show.Options);
    });
    // A settings-only load stops here: the tables and the background stay empty and Damaged stays
    // false.
    if (extent == LoadExtent::Settings) return show;

    RunStage(trace, kTraceReadingPictures,
             [&] { show.PictureTable = package::ReadPictureTable(file, show.Header); });
    RunStage(trace, kTraceReadingBackground,
             [&] { show.BackgroundGraphic = LoadBackgroundGraphic(host, show.Header); });
    RunStage(trace, kTraceReadingMusic, [&] { show.MusicTable = package::ReadMusicTable(file, show.Header); });
  } catch (const std::exception&) {
    show.Damaged = true;
  }
  return show;
}

bool ApplyLoadedShow(ShowHost& host, const LoadedShow& show, LoadExtent extent) {
  // Panel is set only when the filling stage succeeded, so a load that failed earlier changes
  // nothing on the host. A stored Seconds of 5 gives a 5000 ms interval.
  if (show.Panel) {
    host.FillPanel(*show.Panel);
    host.SetTimerInterval(show.Header.Seconds * 1000);
    host.SetApplicationTitle(show.Strings.ShowTitle);
    host.SetCaption(show.Strings.ShowTitle);
    host.SetWebsiteButtonVisible(!show.Strings.WebsiteLink.empty());
    if (extent == LoadExtent::WholeShow) host.SetWindowColor(show.Header.BackColor);
  }
  if (!show.Damaged) return true;
  // When the panel was applied, ApplicationTitle already returns the show's title here.
  host.ShowMessage(kDamagedFileText, host.ApplicationTitle(), MessageIcon::Error);
  host.Terminate();
  return false;
}

}  // namespace show

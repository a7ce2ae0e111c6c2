#include "player/show/read_data.h"

#include <memory>

#include "base/error.h"
#include "base/file_system.h"
#include "base/links.h"
#include "player/package/extract_range.h"
#include "player/package/package_reader.h"
#include "player/package/viewer_settings.h"

namespace show {
namespace {

// The shell runs programs and opens files as readily as web pages: from the load on, a link of
// the show that is not a web or mail address is no link, for every part that shows or opens one.
void DropUnopenableLinks(package::TSCVarSizeInfo& strings) {
  for (std::string* link : {&strings.WebsiteLink, &strings.F1Link, &strings.ExitLink}) {
    *link = base::OpenableLinkOrEmpty(*link);
  }
}

// The background member decoded; an empty picture when the show has a gradient background.
raster::Picture LoadBackgroundGraphic(LoadHost& host, const package::ShowHeader& header) {
  if (header.BackgroundSize == 0) return {};
  const package::ByteRange range = package::BackgroundRange(header);
  const base::TemporaryFile copy(host.Files(), host.TempFolder() + "SSBG" + header.BackgroundExt);
  package::ExtractRange(host.Files(), host.OwnFilePath(), copy.Path(), range.Offset, range.Size);
  return host.LoadPicture(copy.Path()).Picture;
}

}  // namespace

void WriteTrace(LoadHost& host, const std::string& text) {
  base::AppendLine(host.Files(), host.TempFolder() + "errors.log", text);
}

bool ReadData(LoadHost& host, LoadState& state, bool configOnly) {
  std::unique_ptr<base::ByteSource> opened = host.Files().OpenRead(host.OwnFilePath());
  const base::ByteSource& file = *opened;
  try {
    package::ShowHeader header;
    try {
      header = package::ReadShowHeader(file);
    } catch (const package::MissingEndMark&) {
      WriteTrace(host, "Checking mark");
      throw;
    }
    WriteTrace(host, "Checking mark");
    WriteTrace(host, "Success");
    WriteTrace(host, "Loading Extradata");
    package::TSCVarSizeInfo strings = package::ReadShowStrings(file, header);
    DropUnopenableLinks(strings);
    state.ShowHeader = header;
    state.TSCVarSizeInfo = strings;
    WriteTrace(host, "Success");

    WriteTrace(host, "Reading registry data");
    package::MergeStoredSettings(host.Settings(), state.TSCVarSizeInfo.ShowTitle, state.ShowHeader,
                                 state.TSCVarSizeInfo.EffectSelection);
    WriteTrace(host, "Success");

    WriteTrace(host, "Changing controls to defualt values");
    host.FillPanel(package::PanelValuesFor(state.ShowHeader, state.TSCVarSizeInfo.EffectSelection));
    host.SetTimerInterval(state.ShowHeader.Seconds * 1000);
    host.SetApplicationTitle(state.TSCVarSizeInfo.ShowTitle);
    host.SetCaption(state.TSCVarSizeInfo.ShowTitle);
    host.SetWebsiteButtonVisible(!state.TSCVarSizeInfo.WebsiteLink.empty());
    WriteTrace(host, "Success");
    if (configOnly) return true;

    host.SetWindowColor(state.ShowHeader.BackColor);
    WriteTrace(host, "Reading images");
    state.PictureTable = package::ReadPictureTable(file, state.ShowHeader);
    WriteTrace(host, "Success");

    WriteTrace(host, "Reading background");
    state.BackgroundGraphic = LoadBackgroundGraphic(host, state.ShowHeader);
    WriteTrace(host, "Success");

    WriteTrace(host, "Reading music");
    state.MusicTable = package::ReadMusicTable(file, state.ShowHeader);
    WriteTrace(host, "Success");
    return true;
  } catch (const std::exception&) {
    opened.reset();  // the file is closed before the report
    host.ShowMessage(kDamagedFileText, host.ApplicationTitle(), MessageIcon::Error);
    host.Terminate();
    return false;
  }
}

}  // namespace show

#include "studio/core/picture_rows.h"

#include <unordered_map>

#include "builder/caption_date.h"

namespace studio {

std::vector<PictureRow> PictureRows(const ShowDocument& document, const std::optional<showpack::Manifest>& manifest) {
  const std::vector<ListEntry> entries = document.Entries(FileList::Pictures);
  const std::vector<std::optional<std::string>> own = document.OwnCaptions();
  // The manifest's first picture of each line: a pattern's files all come from its line.
  std::unordered_map<int, size_t> firstJobOfLine;
  if (manifest) {
    for (size_t job = 0; job < manifest->Pictures.size(); ++job) firstJobOfLine.try_emplace(manifest->Pictures[job].Line, job);
  }
  std::vector<PictureRow> rows;
  rows.reserve(entries.size());
  for (size_t index = 0; index < entries.size(); ++index) {
    PictureRow row{entries[index].Value, entries[index].File, entries[index].Value.find_first_of("*?") != std::string::npos, {}};
    if (own[index]) {
      row.Caption = {*own[index], true};
    } else if (const auto job = firstJobOfLine.find(entries[index].Line); job != firstJobOfLine.end()) {
      try {
        row.Caption = {CaptionSample(*manifest, job->second), false};
      } catch (const showpack::CaptionError&) {
        // A template the reader refuses shows nothing here; the Captions page says why.
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace studio

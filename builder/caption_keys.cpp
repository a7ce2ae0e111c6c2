/*
 * Turns a manifest's caption settings into each picture's caption. ParseCaptionSize reads a size
 * in percent. AddCaptionOverride collects per-path templates and refuses a path given twice.
 * AssignCaptions first gives every picture the default template and its fields. It then applies
 * the overrides: one naming a [pictures] line reaches every file listed on that line, and one
 * naming a file reaches that file alone. A file's own override outranks its line's.
 */
#include "builder/caption_keys.h"

#include <charconv>
#include <map>

#include "builder/message_text.h"
#include "builder/path_text.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

std::string NameOfFolder(const fs::path& file) {
  // Absolute and normalised first, so "./a.jpg" or "x/../a.jpg" still give the name of the folder
  // the file is really in: "/photos/trip/a.jpg" gives "trip".
  const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
  return Utf8OfPath(folder.filename());
}


// The entry of `key`, or an empty one.
template <typename Map>
const typename Map::mapped_type& Found(const Map& map, const typename Map::key_type& key) {
  // A static empty value, so a missing key can be returned by reference like a found one.
  static const typename Map::mapped_type none;
  const auto found = map.find(key);
  return found == map.end() ? none : found->second;
}

}  // namespace

std::optional<double> ParseCaptionSize(std::string_view text) {
  std::string_view number = text;
  // "3 %" and "3%" both reach from_chars as "3".
  if (number.ends_with('%')) number.remove_suffix(1);
  while (number.ends_with(' ')) number.remove_suffix(1);
  double percent = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
  // from_chars skips no leading space and must consume the whole text. The negated comparisons
  // also reject NaN. "3%" gives 0.03, while "0.4" and "30%" give nothing.
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || !(percent >= 0.5) ||
      !(percent <= 25)) {
    return std::nullopt;
  }
  return percent / 100;
}

void AddCaptionOverride(CaptionDraft& draft, const IniEntry& entry) {
  // Compared after lexical normalisation, so "a/./b.jpg" and "a/b.jpg" count as the same path.
  const bool twice = !draft.OverridePaths.insert(PathOfUtf8(entry.Key).lexically_normal()).second;
  if (twice) throw CaptionError("the caption of \"" + Shortened(entry.Key) + "\" is given twice");
  CaptionOverride entryOverride{entry.Key, UnescapeText(entry.Value), entry.Line};
  // The template is checked when its entry is read, so a bad one fails before any picture is
  // assigned.
  CheckCaptionTemplate(entryOverride.Template);
  draft.Overrides.push_back(std::move(entryOverride));
}

void AssignCaptions(std::vector<PictureJob>& pictures, const std::string& showTitle, const CaptionDraft& draft,
                    const IniFile& ini, const fs::path& manifestFile, const fs::path& folder) {
  const int count = int(pictures.size());
  for (int i = 0; i < count; ++i) {
    PictureJob& job = pictures[size_t(i)];
    const CaptionFields fields{std::nullopt, Utf8OfPath(job.File.stem()), NameOfFolder(job.File),
                               showTitle, i + 1, count};
    job.Caption = PictureCaption{draft.Template, fields};
  }
  // A path names a [pictures] line (every file it matched) or a file (wherever it was listed);
  // the file's own caption wins over its line's. Both lookups are keyed by the lexically normal
  // path, so a show with a caption for each of thousands of pictures is read in n log n.
  std::map<fs::path, std::vector<size_t>> picturesOfFile;
  std::map<int, std::vector<size_t>> picturesOfLine;
  for (size_t i = 0; i < pictures.size(); ++i) {
    picturesOfFile[pictures[i].File.lexically_normal()].push_back(i);
    picturesOfLine[pictures[i].Line].push_back(i);
  }
  std::map<fs::path, std::vector<int>> linesOfPath;
  for (const IniEntry& e : ini.Entries) {
    // Each [pictures] entry is resolved against the manifest's folder, the same way override paths
    // are below, so both sides meet in one normalised form.
    if (e.Section == "pictures") linesOfPath[(folder / PathOfUtf8(e.Value)).lexically_normal()].push_back(e.Line);
  }
  // 0 is the default template, 1 a line's override, 2 a file's. Since only a lower level is
  // refused, a later override at an equal level replaces an earlier one.
  std::vector<int> rank(pictures.size(), 0);
  for (const CaptionOverride& o : draft.Overrides) {
    const fs::path path = (folder / PathOfUtf8(o.Path)).lexically_normal();
    bool namesAPicture = false;
    const auto give = [&](size_t picture, int level) {
      // Set even when the picture already has a higher-ranked caption, so an override shadowed by
      // a file's own caption is not treated as naming nothing.
      namesAPicture = true;
      if (level < rank[picture]) return;
      pictures[picture].Caption->Template = o.Template;
      rank[picture] = level;
    };
    for (const int line : Found(linesOfPath, path)) {
      for (const size_t picture : Found(picturesOfLine, line)) give(picture, 1);
    }
    for (const size_t picture : Found(picturesOfFile, path)) give(picture, 2);
    // An override that matched no line and no file cannot be applied, so it is reported at its own
    // manifest line.
    if (!namesAPicture) {
      throw ManifestError(Utf8OfPath(manifestFile), o.Line,
                          "\"" + Shortened(o.Path) +
                              "\" in [captions] is no picture of the show; give a path as it stands in [pictures] or a "
                              "file it names");
    }
  }
}

}  // namespace showpack

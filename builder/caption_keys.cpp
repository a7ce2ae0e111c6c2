#include "builder/caption_keys.h"

#include <algorithm>
#include <charconv>

#include "builder/message_text.h"
#include "builder/path_text.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

std::string NameOfFolder(const fs::path& file) {
  const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
  return Utf8OfPath(folder.filename());
}

bool SamePath(const fs::path& a, const fs::path& b) { return a.lexically_normal() == b.lexically_normal(); }

}  // namespace

std::optional<double> ParseCaptionSize(std::string_view text) {
  std::string_view number = text;
  if (number.ends_with('%')) number.remove_suffix(1);
  while (number.ends_with(' ')) number.remove_suffix(1);
  double percent = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || !(percent >= 0.5) ||
      !(percent <= 25)) {
    return std::nullopt;
  }
  return percent / 100;
}

void AddCaptionOverride(CaptionDraft& draft, const IniEntry& entry) {
  const fs::path path = PathOfUtf8(entry.Key);
  const bool twice =
      std::ranges::any_of(draft.Overrides, [&](const CaptionOverride& o) { return SamePath(PathOfUtf8(o.Path), path); });
  if (twice) throw CaptionError("the caption of \"" + Shortened(entry.Key) + "\" is given twice");
  CaptionOverride entryOverride{entry.Key, UnescapeText(entry.Value), entry.Line};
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
  // the file's own caption wins over its line's.
  const auto lineNames = [&](int line, const fs::path& path) {
    return std::ranges::any_of(ini.Entries, [&](const IniEntry& e) {
      return e.Line == line && e.Section == "pictures" && SamePath(folder / PathOfUtf8(e.Value), path);
    });
  };
  std::vector<int> rank(pictures.size(), 0);
  for (const CaptionOverride& o : draft.Overrides) {
    const fs::path path = folder / PathOfUtf8(o.Path);
    bool named = false;
    for (size_t i = 0; i < pictures.size(); ++i) {
      PictureJob& job = pictures[i];
      const int level = SamePath(job.File, path) ? 2 : lineNames(job.Line, path) ? 1 : 0;
      named |= level > 0;
      if (level == 0 || level < rank[i]) continue;
      job.Caption->Template = o.Template;
      rank[i] = level;
    }
    if (!named) {
      throw ManifestError(Utf8OfPath(manifestFile), o.Line,
                          "\"" + Shortened(o.Path) +
                              "\" in [captions] is no picture of the show; give a path as it stands in [pictures] or a "
                              "file it names");
    }
  }
}

}  // namespace showpack

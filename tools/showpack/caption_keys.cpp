/*
 * Reads the caption keys of a manifest and later turns them into one caption per picture. Take is
 * called for each INI entry while the manifest is read: a [show] key found in kShowKeys is parsed
 * by its setter into the shared template_ and settings_, and a [captions] line is kept as an
 * override once its template checks out. A key given twice is refused with a ManifestError naming
 * the entry's line. Apply runs after the pictures are known: it copies the settings, gives each
 * picture the show template, then lets the overrides replace it, so that a file's own entry beats
 * the entry of the [pictures] line that listed it.
 */
#include "tools/showpack/caption_keys.h"

#include <algorithm>
#include <charconv>

#include "tools/showpack/colour_value.h"
#include "tools/showpack/manifest.h"
#include "tools/showpack/message_text.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

// One row of the [show] caption-key table: the key as written, the wording used when Set returns
// false, and the setter that parses the value.
struct ShowKey {
  std::string_view Key;
  std::string_view Expected;  // what a wrong value is told it must be; empty: the setter says
  // Stores the value; false for a value it cannot use.
  bool (*Set)(std::string& captionTemplate, CaptionSettings& settings, const std::string& value);
};

// Unescapes before checking, so the check sees the template the pictures will use; it returns true
// in every case, so a bad template can only be reported by what CheckCaptionTemplate throws.
bool SetTemplate(std::string& captionTemplate, CaptionSettings&, const std::string& value) {
  captionTemplate = UnescapeText(value);
  CheckCaptionTemplate(captionTemplate);
  return true;
}

bool SetDateFormat(std::string&, CaptionSettings& settings, const std::string& value) {
  CheckDateFormat(value);
  settings.Dates.Format = value;
  return true;
}

// Keeps the address of the language that FindCaptionLanguage returns by reference; this setter
// returns true in every case.
bool SetLanguage(std::string&, CaptionSettings& settings, const std::string& value) {
  settings.Dates.Language = &FindCaptionLanguage(value);
  return true;
}

// FindCaptionPosition gives null for a name it does not know, and the false result makes Take
// quote the list of positions held in Expected.
bool SetPosition(std::string&, CaptionSettings& settings, const std::string& value) {
  settings.Style.Position = FindCaptionPosition(value);
  return settings.Style.Position != nullptr;
}

// Any non-empty text is taken as a family name; empty text fails.
bool SetFont(std::string&, CaptionSettings& settings, const std::string& value) {
  settings.Style.Font = value;
  return !value.empty();
}

// "3 %", "3%", "2.5 %" or a bare "3".
bool SetSize(std::string&, CaptionSettings& settings, const std::string& value) {
  // Removes one trailing '%' and then the spaces before it, so "2.5 %" leaves "2.5"; from_chars
  // must then use up the whole rest, so "3x" is refused.
  std::string_view number = value;
  if (number.ends_with('%')) number.remove_suffix(1);
  while (number.ends_with(' ')) number.remove_suffix(1);
  double percent = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), percent);
  // The range test is negated so that a NaN, which from_chars reads from "nan", fails both
  // comparisons and is refused.
  if (number.empty() || error != std::errc() || end != number.data() + number.size() || !(percent >= 0.5) ||
      !(percent <= 25)) {
    return false;
  }
  // Kept as a fraction: "2.5 %" becomes 0.025.
  settings.Style.LineShare = percent / 100;
  return true;
}

bool SetColour(std::string&, CaptionSettings& settings, const std::string& value) {
  const std::optional<raster::ColorRef> colour = ColorRefFromHex(value);
  if (!colour) return false;
  // ColorRefFromHex puts red in the low byte, so "#FF8000" gives 0x0080FF and splits, low byte
  // first, into 255, 128 and 0.
  settings.Style.Colour = {uint8_t(*colour & 0xFF), uint8_t(*colour >> 8 & 0xFF), uint8_t(*colour >> 16 & 0xFF)};
  return true;
}

// Take looks keys up here by their exact text. Rows with an empty Expected have setters that
// return true in every case, so their errors come only from what those setters throw.
constexpr ShowKey kShowKeys[] = {
    {"caption", "", SetTemplate},
    {"date_format", "", SetDateFormat},
    {"caption_language", "", SetLanguage},
    {"caption_position", "bottom-left, bottom, bottom-right, top-left, top or top-right", SetPosition},
    {"caption_font", "a font family", SetFont},
    {"caption_size", "a share of the picture's height from 0.5 % to 25 %, such as 3 %", SetSize},
    {"caption_color", "a colour #RRGGBB", SetColour},
};

// The path is made absolute before it is cut, so a bare "a.jpg" still yields the name of the
// current folder instead of an empty string.
std::string NameOfFolder(const fs::path& file) {
  const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
  return folder.filename().string();
}

// Compares paths as text after normalising, without touching the disk, so "a/./b.jpg" equals
// "a/b.jpg".
bool SamePath(const fs::path& a, const fs::path& b) { return a.lexically_normal() == b.lexically_normal(); }

}  // namespace

bool CaptionKeys::Take(const IniEntry& entry) {
  // fail never returns; its bool type only lets it stand where a value is expected.
  const auto fail = [&](const std::string& message) -> bool { throw ManifestError(fileName_, entry.Line, message); };
  if (entry.Section == kCaptionSection) {
    // Repeats are found by normalised path, so "a/b.jpg" and "a/./b.jpg" count as the same key.
    const bool twice = std::ranges::any_of(overrides_, [&](const Override& o) { return SamePath(o.Path, entry.Key); });
    if (twice) fail("the caption of \"" + Shortened(entry.Key) + "\" is given twice");
    try {
      // The entry is stored first, so the check runs on the unescaped template that is kept.
      overrides_.push_back({entry.Key, UnescapeText(entry.Value), entry.Line});
      CheckCaptionTemplate(overrides_.back().Template);
    } catch (const CaptionError& e) {
      fail(e.what());
    }
    return true;
  }
  // Entries of other sections, and [show] keys missing from the table, give false so the caller
  // can handle them.
  if (entry.Section != "show") return false;
  const auto key = std::ranges::find(kShowKeys, entry.Key, &ShowKey::Key);
  if (key == std::end(kShowKeys)) return false;
  // A repeated [show] key is refused before its value is parsed.
  if (std::ranges::find(seenShowKeys_, entry.Key) != seenShowKeys_.end()) fail("\"" + entry.Key + "\" is given twice");
  seenShowKeys_.push_back(entry.Key);
  try {
    if (!key->Set(template_, settings_, entry.Value)) {
      // Example: "caption_size must be a share of the picture's height from 0.5 % to 25 %, such as
      // 3 %, not "30 %"".
      fail(entry.Key + " must be " + std::string(key->Expected) + ", not \"" + Shortened(entry.Value) + "\"");
    }
  } catch (const CaptionError& e) {
    fail(e.what());
  }
  return true;
}

void CaptionKeys::Apply(Manifest& manifest, const IniFile& ini, const fs::path& folder) const {
  // The settings are copied even when no caption is given, so the style keys still take effect.
  manifest.Options.Captions = settings_;
  // With neither a show template nor any override, no picture's Caption is set.
  if (template_.empty() && overrides_.empty()) return;
  const int count = int(manifest.Pictures.size());
  for (int i = 0; i < count; ++i) {
    PictureJob& job = manifest.Pictures[size_t(i)];
    // The fields given are the file's stem, its folder's name, the show title, and its 1-based
    // position out of the count (the third of 40 gets 3 and 40); the first field is left empty.
    const CaptionFields fields{std::nullopt, job.File.stem().string(), NameOfFolder(job.File),
                               manifest.Contents.Strings.ShowTitle, i + 1, count};
    // Each picture gets the show template, even an empty one when only overrides exist, so the
    // loop below can write through job.Caption.
    job.Caption = PictureCaption{template_, fields};
  }
  // A path names a [pictures] line (every file it matched) or a file (wherever it was listed);
  // the file's own caption wins over its line's.
  const auto lineNames = [&](int line, const fs::path& path) {
    return std::ranges::any_of(ini.Entries, [&](const IniEntry& e) {
      return e.Line == line && e.Section == "pictures" && SamePath(folder / fs::path(e.Value), path);
    });
  };
  // rank[i] is the strongest match applied to picture i so far: 0 for none, 1 through its
  // [pictures] line, 2 through its own file.
  std::vector<int> rank(manifest.Pictures.size(), 0);
  for (const Override& o : overrides_) {
    const fs::path path = folder / fs::path(o.Path);
    bool named = false;
    for (size_t i = 0; i < manifest.Pictures.size(); ++i) {
      PictureJob& job = manifest.Pictures[i];
      // A line match cannot replace a file match, so when a line is captioned A and one file it
      // listed is captioned B, that file keeps B whichever entry comes first.
      const int level = SamePath(job.File, path) ? 2 : lineNames(job.Line, path) ? 1 : 0;
      named |= level > 0;
      if (level == 0 || level < rank[i]) continue;
      job.Caption->Template = o.Template;
      rank[i] = level;
    }
    // Each override must reach at least one picture, or it is reported on its own line.
    if (!named) {
      throw ManifestError(fileName_, o.Line,
                          "\"" + Shortened(o.Path) +
                              "\" in [captions] is no picture of the show; give a path as it stands in [pictures] or a "
                              "file it names");
    }
  }
}

}  // namespace showpack

/*
 * Turns a parsed INI manifest into a Manifest: the show's strings and settings, build options,
 * picture and melody files, and caption settings. Every key is a row of kKeys holding its section,
 * name, page and control for a front end, repeat flag, default, help text, number range and an
 * Apply handler. ParseManifest first runs each handler on its non-empty default, then on each
 * entry of the file, so later values overwrite defaults. Handlers receive a KeyContext and report
 * mistakes through it as ManifestError with the entry's line. Caption overrides are gathered in a
 * CaptionDraft and given to the pictures only after every entry is read. Manifest files are read
 * with a size bound and written through a temporary file.
 */
#include "builder/manifest.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>

#include "builder/caption_drawing.h"
#include "builder/caption_keys.h"
#include "builder/effect_list.h"
#include "builder/message_text.h"
#include "builder/name_order.h"
#include "builder/folder_listing.h"
#include "builder/path_text.h"
#include "builder/picture_formats.h"
#include "builder/value_text.h"
#include "builder/write_failure.h"
#include "package/show_package.h"

namespace showpack {

namespace fs = std::filesystem;
using package::MemberSource;

// Everything a value handler needs: the entry, its key's row, where to put the result, how to
// complain.
struct KeyContext {
  const IniEntry& Entry;
  const ManifestKey& Key;
  const fs::path& Folder;
  const std::string& FileName;
  Manifest& Result;
  CaptionDraft& Captions;  // given to the pictures once the whole manifest is read

  // Never returns, which lets handlers use a value right after a failed check without a return on
  // the failure path.
  [[noreturn]] void Fail(const std::string& message) const {
    throw ManifestError(FileName, Entry.Line, message);
  }
  [[noreturn]] void FailValue(const std::string& expected) const {
    Fail(Entry.Key + " must be " + expected + ", not \"" + Shortened(Entry.Value) + "\"");
  }
};

namespace {

int32_t Number(const KeyContext& c) {
  // The range comes from the key's row; for seconds, "0" and "61" fail and "1" through "60" pass.
  const auto value = ParseWholeNumber(c.Entry.Value, c.Key.Low, c.Key.High);
  if (!value) c.FailValue(WholeNumberForm(c.Key.Low, c.Key.High));
  return *value;
}

bool YesNo(const KeyContext& c) {
  if (c.Entry.Value == "yes") return true;
  if (c.Entry.Value == "no") return false;
  // FailValue never returns, so no value is needed after it.
  c.FailValue("yes or no");
}

uint32_t Colour(const KeyContext& c) {
  const auto colour = ParseColour(c.Entry.Value);
  if (!colour) c.FailValue(std::string(kColourForm));
  return *colour;
}

// Reads a caption key's value with `read`, its CaptionError told with the entry's line.
template <typename Read>
void CaptionValue(const KeyContext& c, Read read) {
  try {
    // Only CaptionError is translated; any other exception passes through without the line number.
    read();
  } catch (const CaptionError& e) {
    c.Fail(e.what());
  }
}

std::string Text(const KeyContext& c) {
  std::string text = UnescapeText(c.Entry.Value);
  // Measured after unescaping, so each "\n" counts as the two bytes of CR LF.
  if (text.size() > static_cast<size_t>(package::kMaxStringLength)) {
    c.Fail(c.Entry.Key + " is " + std::to_string(text.size()) + " bytes long; at most 65535 fit");
  }
  return text;
}

std::string FileName(const fs::path& path) { return Shortened(Utf8OfPath(path.filename())); }

// A member file: present, a regular file, not empty.
void CheckMemberFile(const KeyContext& c, const fs::path& path) {
  // The file's kind is checked before its size, so a folder or device is reported as such and not
  // as empty.
  const std::string why = WhyNotARegularFile(path);
  if (!why.empty()) c.Fail("\"" + Shortened(Utf8OfPath(path)) + "\" " + why);
  std::error_code error;
  // A size that cannot be read counts the same as an empty file.
  if (fs::file_size(path, error) == 0 || error) c.Fail("file is empty: " + Shortened(Utf8OfPath(path)));
}

// What the file is comes first: /dev/zero given as a picture is a device before it lacks an extension.
PictureJob PictureFile(const KeyContext& c, const fs::path& path) {
  CheckMemberFile(c, path);
  if (!IsPictureFile(path)) {
    c.Fail("\"" + FileName(path) + "\" is not a picture showpack reads: a picture must be one of " +
           PictureFormatsText());
  }
  return PictureJob{path, c.Entry.Line};
}

MemberSource MelodyFile(const KeyContext& c, const fs::path& path) {
  // Unlike pictures, the extension is checked before the file itself is examined.
  const std::string ext = LowerExtension(path);
  if (!package::IsValidMemberExt(ext)) {
    c.Fail("the melody \"" + FileName(path) + "\" needs an extension of 1 to 4 letters or digits");
  }
  CheckMemberFile(c, path);
  return MemberSource::FromFile(path, ext);
}

// A path, or a pattern with * and ? in its last component expanded in name order.
std::vector<fs::path> ExpandPath(const KeyContext& c) {
  if (c.Entry.Value.empty()) c.FailValue("a file path");
  // Relative paths are resolved against the manifest's folder.
  const fs::path path = c.Folder / PathOfUtf8(c.Entry.Value);
  const std::string pattern = Utf8OfPath(path.filename());
  if (Utf8OfPath(path.parent_path()).find_first_of("*?") != std::string::npos) {
    c.Fail("wildcards are allowed in the file name only: " + Shortened(c.Entry.Value));
  }
  // Without wildcards the single path is returned unchecked; the caller's file checks report it if
  // it is missing.
  if (pattern.find_first_of("*?") == std::string::npos) return {path};
  std::vector<fs::path> matches;
  std::error_code error;
  // A pattern with no folder part is listed in the current folder.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  // Only regular files match; subfolders are skipped even if their names fit the pattern.
  for (const FolderItem& item : ListFolder(folder, error)) {
    if (item.Type == FolderItem::Kind::File && WildcardMatch(pattern, Utf8OfPath(item.Path.filename()))) {
      matches.push_back(item.Path);
    }
  }
  // A listing error leaves no matches, so it is reported as "no file matches".
  if (matches.empty()) c.Fail("no file matches " + Shortened(c.Entry.Value));
  // NameLess decides the order, which becomes the picture or melody order in the show.
  std::sort(matches.begin(), matches.end(), [](const fs::path& a, const fs::path& b) {
    return NameLess(Utf8OfPath(a.filename()), Utf8OfPath(b.filename()));
  });
  return matches;
}

fs::path SinglePath(const KeyContext& c) {
  const std::vector<fs::path> paths = ExpandPath(c);
  // A pattern with exactly one match is accepted as a single path.
  if (paths.size() != 1) c.Fail(c.Entry.Key + " names one file, but " + Shortened(c.Entry.Value) + " matches several");
  return paths.front();
}

// An output of [build]: a path of a file to write, relative to the manifest.
fs::path OutputPath(const KeyContext& c) {
  if (c.Entry.Value.empty()) c.FailValue("a file path");
  // The output file need not exist yet, so it is not checked.
  return c.Folder / PathOfUtf8(c.Entry.Value);
}

// Limit of each side of max_size.
constexpr int32_t kMaxSide = 65535;

// The order kinds in the show header's numbering, with their words.
constexpr std::pair<std::string_view, std::string_view> kOrders[] = {
    {"sequential", "As listed"}, {"random", "Random"}, {"mixed", "Mixed: each picture once a round"}};

std::vector<KeyChoice> OrderChoices() {
  std::vector<KeyChoice> choices;
  // An order's position in kOrders is the number stored in ImageOrder, so the table's order must
  // not change.
  for (const auto& [value, words] : kOrders) choices.push_back({std::string(value), std::string(words)});
  return choices;
}

// Common screen sizes, largest first, after the size pictures keep when never shrunk.
std::vector<KeyChoice> ScreenSizeChoices() {
  constexpr PictureSize kScreens[] = {{7680, 4320}, {5120, 2880}, {3840, 2160}, {3440, 1440}, {2560, 1600},
                                      {2560, 1440}, {1920, 1200}, {1920, 1080}, {1680, 1050}, {1600, 900},
                                      {1440, 900},  {1366, 768},  {1280, 1024}, {1280, 800},  {1280, 720},
                                      {1024, 768},  {800, 600}};
  // The value "original" clears MaxSize in the max_size handler.
  std::vector<KeyChoice> choices{{"original", "Original size"}};
  for (const PictureSize& size : kScreens) {
    const std::string width = std::to_string(size.Width), height = std::to_string(size.Height);
    // "1920x1080" is offered with the words "1920 × 1080".
    choices.push_back({width + "x" + height, width + " \u00D7 " + height});
  }
  return choices;
}

std::vector<KeyChoice> LanguageChoices() {
  std::vector<KeyChoice> choices;
  for (const CaptionLanguage& language : CaptionLanguages()) {
    choices.push_back({std::string(language.Code), std::string(language.Name)});
  }
  return choices;
}

// "bottom-left" reads "Bottom left".
std::vector<KeyChoice> PositionChoices() {
  std::vector<KeyChoice> choices;
  for (const CaptionPosition& position : CaptionPositions()) {
    std::string words(position.Name);
    std::ranges::replace(words, '-', ' ');
    // Assumes the name starts with a lowercase ASCII letter.
    words[0] = char(words[0] - 'a' + 'A');
    choices.push_back({std::string(position.Name), words});
  }
  return choices;
}

// Rows with a non-empty default are applied before the file is read; rows marked to repeat may
// appear more than once. An empty name (the captions row) matches every key of its section.
const ManifestKey kKeys[] = {
    {"show", "title", {KeyPage::Show, "Title"}, false, "", "Name of the show; also names its settings in the registry. Texts: \\n starts a new line.",
     0, 0, [](const KeyContext& c) { c.Result.Contents.Strings.ShowTitle = Text(c); }},
    {"show", "about", {KeyPage::Show, "About text"}, false, "", "Text of the About box.", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Strings.AboutText = Text(c); }},
    {"show", "website", {KeyPage::Show, "Website"}, false, "", "Address the \"Website...\" button opens; empty hides the button.", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Strings.WebsiteLink = Text(c); }},
    {"show", "f1_link", {KeyPage::Show, "Link F1 opens"}, false, "", "Address opened when F1 ends the show.", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Strings.F1Link = Text(c); }},
    {"show", "exit_link", {KeyPage::Show, "Link opened at the end"}, false, "", "Address opened when the show ends.", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Strings.ExitLink = Text(c); }},
    {"show", "seconds", {KeyPage::TimingAndOrder, "Show each picture for", KeyControl::Number, "seconds"}, false, "10", "Seconds each picture stays (1..60).", 1, 60,
     [](const KeyContext& c) { c.Result.Contents.Settings.Seconds = Number(c); }},
    {"show", "order", {KeyPage::TimingAndOrder, "Order", KeyControl::Choice, {}, OrderChoices}, false, "sequential", "Picture order: sequential, random or mixed.", 0, 0,
     [](const KeyContext& c) {
       // A matching word stores its index, e.g. "mixed" stores 2.
       for (int32_t i = 0; i < int32_t(std::size(kOrders)); ++i) {
         if (c.Entry.Value == kOrders[i].first) {
           c.Result.Contents.Settings.ImageOrder = i;
           return;
         }
       }
       c.FailValue("sequential, random or mixed");
     }},
    {"show", "stretch", {KeyPage::Look, "Stretch pictures to fill the screen", KeyControl::YesNo}, false, "no", "Stretch pictures to the screen (yes/no).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.Stretch = YesNo(c); }},
    {"show", "resize", {KeyPage::Look, "Fit pictures to the screen", KeyControl::YesNo}, false, "yes", "Scale pictures to the screen keeping their shape (yes/no).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.Resize = YesNo(c); }},
    {"show", "loop", {KeyPage::Music, "Repeat the melodies", KeyControl::YesNo}, false, "yes", "Repeat the melodies (yes/no).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.Loop = YesNo(c); }},
    {"show", "mute", {KeyPage::Music, "No music", KeyControl::YesNo}, false, "no", "Play no music (yes/no).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.Mute = YesNo(c); }},
    {"show", "shuffle", {KeyPage::Music, "Shuffle the melodies", KeyControl::YesNo}, false, "no", "Play the melodies in shuffled order (yes/no).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.Shuffle = YesNo(c); }},
    {"show", "desktop_start", {KeyPage::TimingAndOrder, "Start from the desktop", KeyControl::YesNo}, false, "no", "Begin from a snapshot of the desktop (yes/no).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.DesktopStart = YesNo(c); }},
    {"show", "effect_speed", {KeyPage::TimingAndOrder, "Effect speed", KeyControl::Number}, false, "5", "Effect speed 1 (smooth) .. 10 (fast).", 1, 10,
     [](const KeyContext& c) { c.Result.Contents.Settings.EffectSpeed = Number(c); }},
    {"show", "back_color", {KeyPage::Look, "Background colour", KeyControl::Colour}, false, "#000000", "Window colour and first gradient colour (#RRGGBB).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.BackColor = Colour(c); }},
    {"show", "gradient_color", {KeyPage::Look, "Gradient colour", KeyControl::Colour}, false, "#000080", "Second gradient colour (#RRGGBB).", 0, 0,
     [](const KeyContext& c) { c.Result.Contents.Settings.GradientColor = Colour(c); }},
    {"show", "gradient_style", {KeyPage::Look, "Gradient style", KeyControl::GradientStyle}, false, "1", "Gradient style 1..8, painted when there is no background picture.", 1, 8,
     [](const KeyContext& c) { c.Result.Contents.Settings.GradientStyle = Number(c); }},
    {"show", "effects", {KeyPage::Effects, "Effects"}, false, "all", "Effects: all, none, or numbers and ranges such as 1-22, 65, \"Door Open\".", 0, 0,
     [](const KeyContext& c) {
       // A ManifestError raised inside the list parser already names its line and is rethrown as
       // it is; other errors get the key's line.
       try {
         c.Result.Contents.Strings.EffectSelection = ParseEffectList(c.Entry.Value);
       } catch (const ManifestError&) {
         throw;
       } catch (const base::Error& e) {
         c.Fail(std::string("effects: ") + e.what());
       }
     }},
    {"show", "max_size", {KeyPage::Output, "Largest size", KeyControl::Choice, {}, ScreenSizeChoices}, false, "3840x2160", "Larger pictures are shrunk to fit (WxH, or original to never shrink).", 0,
     0,
     [](const KeyContext& c) {
       // "original" resets MaxSize so pictures keep their own size.
       if (c.Entry.Value == "original") {
         c.Result.Options.MaxSize.reset();
         return;
       }
       const auto size = ParseSize(c.Entry.Value, kMaxSide);
       // Sides above kMaxSide are rejected by ParseSize.
       if (!size) c.FailValue(SizeForm(kMaxSide) + " or original");
       c.Result.Options.MaxSize = *size;
     }},
    {"show", "quality", {KeyPage::Output, "JPEG quality", KeyControl::Number}, false, "90", "JPEG quality of converted pictures (1..100).", 1, 100,
     [](const KeyContext& c) { c.Result.Options.Quality = Number(c); }},
    {"show", "caption", {KeyPage::Captions, "Caption"}, false, "",
     "A caption drawn into every picture: {date} (taken), {time}, {file}, {folder}, {n}, {count}, {title}; \\n starts a new line.",
     0, 0,
     [](const KeyContext& c) {
       // Stored before it is checked; a bad template still fails the parse.
       CaptionValue(c, [&] {
         c.Captions.Template = UnescapeText(c.Entry.Value);
         CheckCaptionTemplate(c.Captions.Template);
       });
     },
     "{date}"},
    {"show", "date_format", {KeyPage::Captions, "Date format"}, false, kDefaultDateFormat,
     "How {date} is written: strftime's codes, and %-d and %-m without leading zeros.", 0, 0,
     [](const KeyContext& c) {
       // The format is checked before it is stored.
       CaptionValue(c, [&] { CheckDateFormat(c.Entry.Value); });
       c.Result.Options.Captions.Dates.Format = c.Entry.Value;
     },
     kDefaultDateFormat},
    {"show", "caption_language", {KeyPage::Captions, "Language of dates", KeyControl::Choice, {}, LanguageChoices}, false, "en", "Names of months and weekdays: en, de, fr, es, it, nl, pt, pl, ru, ja or zh.",
     0, 0,
     [](const KeyContext& c) {
       // Keeps a pointer into the language table, which FindCaptionLanguage serves.
       CaptionValue(c, [&] { c.Result.Options.Captions.Dates.Language = &FindCaptionLanguage(c.Entry.Value); });
     },
     "en"},
    {"show", "caption_position", {KeyPage::Captions, "Position", KeyControl::Choice, {}, PositionChoices}, false, "bottom-right",
     "Where captions stand: top-left, top, top-right, middle-left, middle, middle-right, bottom-left, bottom or bottom-right.", 0, 0,
     [](const KeyContext& c) {
       // An unknown name yields null and not an exception, so it is tested here.
       const CaptionPosition* position = FindCaptionPosition(c.Entry.Value);
       if (position == nullptr) {
         c.FailValue("top-left, top, top-right, middle-left, middle, middle-right, bottom-left, bottom or bottom-right");
       }
       c.Result.Options.Captions.Style.Position = position;
     },
     "bottom-right"},
    {"show", "caption_font", {KeyPage::Captions, "Font", KeyControl::Font}, false, "sans-serif", "The font family of captions.", 0, 0,
     [](const KeyContext& c) {
       if (c.Entry.Value.empty()) c.FailValue("a font family");
       c.Result.Options.Captions.Style.Font = c.Entry.Value;
     },
     "sans-serif"},
    {"show", "caption_size", {KeyPage::Captions, "Size"}, false, "3 %", "Height of a caption's line as a share of the picture's height (0.5 % to 25 %).",
     0, 0,
     [](const KeyContext& c) {
       const std::optional<double> share = ParseCaptionSize(c.Entry.Value);
       // The caption_size help text gives 0.5 % to 25 % as the accepted range.
       if (!share) c.FailValue(std::string(kCaptionSizeForm));
       c.Result.Options.Captions.Style.LineShare = *share;
     },
     "3 %"},
    {"show", "caption_color", {KeyPage::Captions, "Colour", KeyControl::Colour}, false, "#FFFFFF", "Colour of captions (#RRGGBB), drawn with a dark outline.", 0, 0,
     [](const KeyContext& c) {
       const raster::ColorRef colour = Colour(c);
       // The colour is split from its low byte up: a value of 0x00102030 gives the channels 0x30,
       // 0x20, 0x10 in that order.
       c.Result.Options.Captions.Style.Colour = {uint8_t(colour & 0xFF), uint8_t(colour >> 8 & 0xFF),
                                                 uint8_t(colour >> 16 & 0xFF)};
     },
     "#FFFFFF"},
    {"show", "install_name", {KeyPage::Output, "Installed file name"}, false, "", "File name the installer installs the show under (NAME.scr); made from the title when absent.",
     0, 0, [](const KeyContext& c) { c.Result.InstallName = c.Entry.Value; }, "Show.scr"},
    {"show", "preview", {KeyPage::Output, "Display settings preview", KeyControl::Picture}, false, "",
     "The display settings' preview: made from the first picture unless a picture is named here (or none).", 0, 0,
     [](const KeyContext& c) {
       // "none" turns the preview off; any other value must name exactly one picture file.
       if (c.Entry.Value == "none") {
         c.Result.Preview = PreviewChoice::None;
         return;
       }
       c.Result.Preview = PreviewChoice::File;
       c.Result.PreviewFile = PictureFile(c, SinglePath(c));
     }},
    {"show", "background", {KeyPage::Look, "Background picture", KeyControl::Picture}, false, "", "A picture tiled behind every picture; without it the gradient is painted.", 0, 0,
     [](const KeyContext& c) { c.Result.Background = PictureFile(c, SinglePath(c)); }},
    {"pictures", "picture", {}, true, "", "One picture per line, in show order; * and ? in the file name list every match.", 0, 0,
     [](const KeyContext& c) {
       // Each match of a pattern becomes a picture, in name order, all carrying the entry's line.
       for (const fs::path& path : ExpandPath(c)) c.Result.Pictures.push_back(PictureFile(c, path));
     }},
    {"music", "melody", {}, true, "", "One melody per line (mp3, wav, mid, midi, rmi, wma).", 0, 0,
     [](const KeyContext& c) {
       // Each melody gets the same extension and non-empty checks as a single file.
       for (const fs::path& path : ExpandPath(c)) c.Result.Contents.Melodies.push_back(MelodyFile(c, path));
     }},
    {"build", "output", {KeyPage::Output, "Screensaver file", KeyControl::OutputFile}, false, "", "The player file build writes when no -o is given.", 0, 0,
     [](const KeyContext& c) { c.Result.Output = OutputPath(c); }},
    {"build", "setup", {KeyPage::Output, "Installer file", KeyControl::OutputFile}, false, "", "The installer build writes when no --setup is given.", 0, 0,
     [](const KeyContext& c) { c.Result.Setup = OutputPath(c); }, "setup.exe"},
    // Keyed by a picture's path, so any key of the section is this row.
    {"captions", "", {}, true, "",
     "One picture's own caption: PATH = text, PATH as it stands in [pictures] or a file it matched; PATH = for none.", 0,
     0, [](const KeyContext& c) { CaptionValue(c, [&] { AddCaptionOverride(c.Captions, c.Entry); }); },
     "Our first day"},
};

// "[show], [pictures], [music], [build] and [captions]"
std::string SectionList() {
  // Sections are listed in the order of their first row in kKeys.
  std::vector<std::string_view> sections;
  for (const ManifestKey& key : kKeys) {
    if (std::ranges::find(sections, key.Section) == sections.end()) sections.push_back(key.Section);
  }
  std::string list;
  for (size_t i = 0; i < sections.size(); ++i) {
    // Commas between names and "and" before the last, e.g. "[show], [pictures] and [music]".
    list += (i == 0 ? "" : i + 1 == sections.size() ? " and " : ", ") + ("[" + std::string(sections[i]) + "]");
  }
  return list;
}

}  // namespace

std::span<const ManifestKey> ManifestKeys() { return kKeys; }

const ManifestKey* FindManifestKey(std::string_view section, std::string_view name) {
  // The first row whose name matches, or whose name is empty, wins; only the captions row has an
  // empty name, so every key of [captions] finds it.
  const auto key = std::ranges::find_if(
      kKeys, [&](const ManifestKey& k) { return k.Section == section && (k.Name == name || k.Name.empty()); });
  return key == std::end(kKeys) ? nullptr : &*key;
}

bool IsPathKey(const ManifestKey& key) {
  constexpr std::pair<std::string_view, std::string_view> kPathKeys[] = {
      {"show", "preview"}, {"show", "background"}, {"pictures", "picture"}, {"music", "melody"},
      {"build", "output"}, {"build", "setup"},     {"captions", ""}};
  // The captions row is a path key because its keys are picture paths.
  return std::ranges::find(kPathKeys, std::pair{key.Section, key.Name}) != std::end(kPathKeys);
}

void CheckManifestValue(const ManifestKey& key, std::string_view value, const fs::path& manifestFile) {
  Manifest scratch;
  CaptionDraft captions;
  const IniEntry entry{std::string(key.Section), std::string(key.Name), std::string(value), 0};
  key.Apply(KeyContext{entry, key, manifestFile.parent_path(), Utf8OfPath(manifestFile), scratch, captions});
}

std::string FolderName(const fs::path& folder) {
  // A trailing separator leaves the filename empty: "/a/b/" gives parent "/a/b" and so the name
  // "b".
  fs::path p = fs::absolute(folder).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();
  return Utf8OfPath(p.filename());
}

Manifest ParseManifest(std::string_view text, const fs::path& file) {
  const std::string fileName = Utf8OfPath(file);
  const IniFile ini = ParseIni(text, fileName);
  const fs::path folder = file.parent_path();

  Manifest result;
  CaptionDraft captions;
  result.File = file;
  result.Contents.Settings = package::ShowHeader{};
  // The folder's name is the title unless a title entry replaces it.
  result.Contents.Strings.ShowTitle = FolderName(folder.empty() ? fs::path(".") : folder);
  for (const ManifestKey& key : kKeys) {
    if (key.Default.empty()) continue;
    const IniEntry entry{std::string(key.Section), std::string(key.Name), std::string(key.Default), 0};
    key.Apply(KeyContext{entry, key, folder, fileName, result, captions});
  }

  // Every section is validated before any entry, so an unknown section is reported before errors
  // in the entries above it.
  for (const IniSection& section : ini.Sections) {
    const bool known = std::ranges::any_of(kKeys, [&](const ManifestKey& k) { return section.Name == k.Section; });
    if (!known) {
      throw ManifestError(fileName, section.Line,
                          "unknown section [" + Shortened(section.Name) + "]; sections are " + SectionList());
    }
  }
  std::set<std::pair<std::string, std::string>> seen;
  for (const IniEntry& entry : ini.Entries) {
    const ManifestKey* key = FindManifestKey(entry.Section, entry.Key);
    if (key == nullptr) {
      throw ManifestError(fileName, entry.Line,
                          "unknown key \"" + Shortened(entry.Key) + "\" in [" + Shortened(entry.Section) + "]");
    }
    // A non-repeating key given twice fails on its second line; repeating keys such as picture are
    // not tracked.
    if (!key->Repeats && !seen.insert({entry.Section, entry.Key}).second) {
      throw ManifestError(fileName, entry.Line, "\"" + entry.Key + "\" is given twice");
    }
    key->Apply(KeyContext{entry, *key, folder, fileName, result, captions});
  }
  // Copied after all entries, so the build option matches back_color whether it came from the file
  // or its default.
  result.Options.BackColor = result.Contents.Settings.BackColor;
  if (result.Pictures.empty()) {
    throw ManifestError(fileName, ini.Entries.empty() ? 1 : ini.Entries.back().Line,
                        "the show has no picture: list them in [pictures] as \"picture = FILE\"");
  }
  // Runs last, once every picture and every caption override is known, whatever their order in the
  // file.
  AssignCaptions(result.Pictures, result.Contents.Strings.ShowTitle, captions, ini, result.File, folder);
  return result;
}

std::string ReadManifestText(const fs::path& file) {
  const std::string name = "the manifest \"" + Shortened(Utf8OfPath(file)) + "\"";
  // Built before the checks so the size test and the bounded read throw the same error.
  const base::IoError tooLarge(name + " is larger than 4 MiB; a manifest is a short text");
  std::error_code error;
  if (fs::is_directory(file, error)) throw base::IoError(name + " is a folder, not a file");
  // Only a regular file has a size to test; an error here leaves the bounded read below to catch
  // an oversized file.
  if (fs::is_regular_file(file, error) && int64_t(fs::file_size(file, error)) > kMaxManifestBytes) throw tooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw base::IoError("Cannot open " + name);
  // Read with a bound as well: a pipe or a device has no size to check beforehand.
  std::string text(size_t(kMaxManifestBytes) + 1, '\0');
  // One byte more than the limit is read: reading exactly the limit passes, while a full buffer
  // means the file is larger.
  in.read(text.data(), std::streamsize(text.size()));
  // Reaching the end early sets failbit but not badbit, so a short file is not an error.
  if (in.bad()) throw base::IoError("Cannot read " + name);
  text.resize(size_t(in.gcount()));
  if (int64_t(text.size()) > kMaxManifestBytes) throw tooLarge;
  return text;
}

void WriteManifestText(const fs::path& file, std::string_view text) {
  fs::path temp = file;
  temp += ".partial";
  // Cleared so that after a failed write errno holds only what the stream operations set.
  errno = 0;
  std::ofstream out(temp, std::ios::binary);
  out.write(text.data(), std::streamsize(text.size()));
  out.close();
  // The file that was there stays until the new text is whole.
  if (!out) {
    const base::IoError failure = WriteFailure(file);
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw failure;
  }
  std::error_code error;
  // The rename replaces the old manifest in one step, only after the new text has been written in
  // full.
  fs::rename(temp, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw base::IoError("Cannot write \"" + Utf8OfPath(file) + "\": " + error.message());
  }
}

Manifest ReadManifest(const fs::path& file) { return ParseManifest(ReadManifestText(file), file); }

}  // namespace showpack

/*
 * Turns a manifest's INI text into a Manifest. ParseManifest fills in the documented defaults,
 * rejects unknown sections, then hands each entry either to the caption keys or to the one KeyRule
 * matching its section and key. Each rule converts the value through shared readers (numbers,
 * yes/no, colours, text, file paths with wildcards). These report mistakes as a ManifestError
 * carrying the manifest name and the entry's line, taken from Context. Keys that do not repeat may
 * appear only once, while picture and melody entries append their files in order.
 */
#include "tools/showpack/manifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <set>

#include "player/package/show_package.h"
#include "tools/showpack/caption_keys.h"
#include "tools/showpack/colour_value.h"
#include "tools/showpack/effect_list.h"
#include "tools/showpack/message_text.h"
#include "tools/showpack/picture_formats.h"

namespace showpack {

namespace {

namespace fs = std::filesystem;
using package::MemberSource;

std::string Lower(std::string s) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Everything a value handler needs: the entry, where to put the result, how to complain.
struct Context {
  // These fields are references into ParseManifest's loop, so a Context is valid only while its
  // rule runs.
  const IniEntry& Entry;
  const fs::path& Folder;
  const std::string& FileName;
  Manifest& Result;

  [[noreturn]] void Fail(const std::string& message) const {
    throw ManifestError(FileName, Entry.Line, message);
  }
  [[noreturn]] void FailValue(const std::string& expected) const {
    Fail(Entry.Key + " must be " + expected + ", not \"" + Shortened(Entry.Value) + "\"");
  }
};

int32_t IntIn(const Context& c, int32_t low, int32_t high) {
  int32_t value = 0;
  const std::string& v = c.Entry.Value;
  const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
  // from_chars must consume the whole value, so "12abc", " 12" and "+5" all fail, and a number too
  // large for int32_t gives result_out_of_range.
  if (v.empty() || error != std::errc() || end != v.data() + v.size() || value < low || value > high) {
    // For seconds = 99 the message reads: seconds must be a whole number from 1 to 60, not "99".
    c.FailValue("a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

bool YesNo(const Context& c) {
  if (c.Entry.Value == "yes") return true;
  if (c.Entry.Value == "no") return false;
  // The match is case-sensitive, so "Yes" or "true" fail; FailValue never returns, so nothing
  // needs to follow it.
  c.FailValue("yes or no");
}

uint32_t Colour(const Context& c) {
  const std::optional<raster::ColorRef> colour = ColorRefFromHex(c.Entry.Value);
  if (!colour) c.FailValue("a colour #RRGGBB");
  return *colour;
}

std::string Text(const Context& c) {
  std::string text = UnescapeText(c.Entry.Value);
  // The limit applies after unescaping, to the bytes actually stored, so each \n in the manifest
  // counts as two bytes (CR LF).
  if (text.size() > static_cast<size_t>(package::kMaxStringLength)) {
    c.Fail(c.Entry.Key + " is " + std::to_string(text.size()) + " bytes long; at most 65535 fit");
  }
  return text;
}

// Lower-cased with its dot, so "a.JPG" gives ".jpg"; a name without an extension gives an empty
// string.
std::string DottedExtension(const fs::path& path) { return Lower(path.extension().string()); }

// A member file: present, a regular file, not empty.
void CheckMemberFile(const Context& c, const fs::path& path) {
  // A non-empty reason from WhyNotARegularFile fails the entry. After that, a size that cannot be
  // read counts the same as an empty file.
  const std::string why = WhyNotARegularFile(path);
  if (!why.empty()) c.Fail("\"" + Shortened(path.string()) + "\" " + why);
  std::error_code error;
  if (fs::file_size(path, error) == 0 || error) c.Fail("file is empty: " + Shortened(path.string()));
}

MemberSource MemberFile(const Context& c, const fs::path& path, const std::string& ext) {
  CheckMemberFile(c, path);
  return MemberSource::FromFile(path, ext);
}

// What the file is comes first: /dev/zero given as a picture is a device before it lacks an extension.
PictureJob PictureFile(const Context& c, const fs::path& path) {
  CheckMemberFile(c, path);
  if (!IsPictureExtension(DottedExtension(path))) {
    c.Fail("\"" + Shortened(path.filename().string()) + "\" is not a picture showpack reads: a picture must be " +
           PictureExtensionList());
  }
  // The entry's line is kept with the job.
  return PictureJob{path, c.Entry.Line, std::nullopt};
}

MemberSource MelodyFile(const Context& c, const fs::path& path) {
  // Unlike pictures, the extension is judged before the file is checked, and MemberFile passes it
  // on to the member source.
  const std::string ext = DottedExtension(path);
  if (!package::IsValidMemberExt(ext)) {
    c.Fail("the melody \"" + Shortened(path.filename().string()) + "\" needs an extension of 1 to 4 letters or digits");
  }
  return MemberFile(c, path, ext);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Recursive and case-sensitive: '?' takes one character, and '*' tries every split, including
  // the empty rest (i equal to name.size()). For "*.jpg" against "a.jpg", the star first leaves
  // "a.jpg", which fails, then ".jpg", which matches.
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (size_t i = 0; i <= name.size(); ++i) {
      if (WildcardMatch(pattern.substr(1), name.substr(i))) return true;
    }
    return false;
  }
  return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) &&
         WildcardMatch(pattern.substr(1), name.substr(1));
}

// A path, or a pattern with * and ? in its last component expanded in name order.
std::vector<fs::path> ExpandPath(const Context& c) {
  if (c.Entry.Value.empty()) c.FailValue("a file path");
  // Relative values resolve against the manifest's folder; by path's operator/, an absolute value
  // replaces that folder.
  const fs::path path = c.Folder / fs::path(c.Entry.Value);
  const std::string pattern = path.filename().string();
  if (path.parent_path().string().find_first_of("*?") != std::string::npos) {
    c.Fail("wildcards are allowed in the file name only: " + Shortened(c.Entry.Value));
  }
  // A plain path is returned unchecked; PictureFile or MelodyFile then reports it if it is
  // missing.
  if (pattern.find_first_of("*?") == std::string::npos) return {path};
  std::vector<fs::path> matches;
  std::error_code error;
  // A bare pattern such as "*.png", in a manifest named without a folder, has no parent, so the
  // current folder is listed.
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  // With the error_code overload, a folder that cannot be listed yields no items and ends in the
  // "no file matches" failure.
  for (const auto& item : fs::directory_iterator(folder, error)) {
    if (item.is_regular_file() && WildcardMatch(pattern, item.path().filename().string())) {
      matches.push_back(item.path());
    }
  }
  if (matches.empty()) c.Fail("no file matches " + Shortened(c.Entry.Value));
  // Directory order is unspecified; sorting gives the name order that the entries keep.
  std::sort(matches.begin(), matches.end());
  return matches;
}

fs::path SinglePath(const Context& c) {
  const std::vector<fs::path> paths = ExpandPath(c);
  // A wildcard that matches exactly one file is accepted as that file.
  if (paths.size() != 1) c.Fail(c.Entry.Key + " names one file, but " + Shortened(c.Entry.Value) + " matches several");
  return paths.front();
}

// One accepted key. Apply stores the converted value into Context::Result, and Repeats exempts the
// key from ParseManifest's once-only check.
struct KeyRule {
  const char* Section;
  const char* Key;
  bool Repeats;  // one entry per member, in order
  std::function<void(const Context&)> Apply;
};

const std::vector<KeyRule>& Rules() {
  // Built on first use and then kept. ParseManifest also derives the known section names from it.
  static const std::vector<KeyRule> rules = {
      {"show", "title", false, [](const Context& c) { c.Result.Contents.Strings.ShowTitle = Text(c); }},
      {"show", "about", false, [](const Context& c) { c.Result.Contents.Strings.AboutText = Text(c); }},
      {"show", "website", false, [](const Context& c) { c.Result.Contents.Strings.WebsiteLink = Text(c); }},
      {"show", "f1_link", false, [](const Context& c) { c.Result.Contents.Strings.F1Link = Text(c); }},
      {"show", "exit_link", false, [](const Context& c) { c.Result.Contents.Strings.ExitLink = Text(c); }},
      {"show", "seconds", false, [](const Context& c) { c.Result.Contents.Settings.Seconds = IntIn(c, 1, 60); }},
      {"show", "order", false,
       [](const Context& c) {
         // The value stored is the word's position in this list, so "random" sets ImageOrder to 1.
         static const char* const kOrders[] = {"sequential", "random", "mixed"};
         for (int32_t i = 0; i < 3; ++i) {
           if (c.Entry.Value == kOrders[i]) {
             c.Result.Contents.Settings.ImageOrder = i;
             return;
           }
         }
         c.FailValue("sequential, random or mixed");
       }},
      {"show", "stretch", false, [](const Context& c) { c.Result.Contents.Settings.Stretch = YesNo(c); }},
      {"show", "resize", false, [](const Context& c) { c.Result.Contents.Settings.Resize = YesNo(c); }},
      {"show", "loop", false, [](const Context& c) { c.Result.Contents.Settings.Loop = YesNo(c); }},
      {"show", "mute", false, [](const Context& c) { c.Result.Contents.Settings.Mute = YesNo(c); }},
      {"show", "shuffle", false, [](const Context& c) { c.Result.Contents.Settings.Shuffle = YesNo(c); }},
      {"show", "desktop_start", false, [](const Context& c) { c.Result.Contents.Settings.DesktopStart = YesNo(c); }},
      {"show", "effect_speed", false,
       [](const Context& c) { c.Result.Contents.Settings.EffectSpeed = IntIn(c, 1, 10); }},
      {"show", "back_color", false, [](const Context& c) { c.Result.Contents.Settings.BackColor = Colour(c); }},
      {"show", "gradient_color", false,
       [](const Context& c) { c.Result.Contents.Settings.GradientColor = Colour(c); }},
      {"show", "gradient_style", false,
       [](const Context& c) { c.Result.Contents.Settings.GradientStyle = IntIn(c, 1, 8); }},
      {"show", "effects", false,
       [](const Context& c) {
         try {
           c.Result.Contents.Strings.EffectSelection = ParseEffectList(c.Entry.Value);
         } catch (const ManifestError&) {
           // A ManifestError from the effect list parser already carries its own file and line, so
           // it passes through unchanged; other base::Error messages get this entry's line.
           throw;
         } catch (const base::Error& e) {
           c.Fail(std::string("effects: ") + e.what());
         }
       }},
      {"show", "preview", false,
       [](const Context& c) {
         if (c.Entry.Value == "none") {
           c.Result.Preview = PreviewChoice::None;
           return;
         }
         // Set before the file is checked; a failing check throws out of ParseManifest, so no
         // half-set preview is ever returned.
         c.Result.Preview = PreviewChoice::File;
         c.Result.PreviewFile = PictureFile(c, SinglePath(c));
       }},
      {"show", "background", false, [](const Context& c) { c.Result.Background = PictureFile(c, SinglePath(c)); }},
      {"show", "max_size", false,
       [](const Context& c) {
         if (c.Entry.Value == "original") {
           // "original" leaves MaxSize empty, even if an earlier value had set it.
           c.Result.Options.MaxSize.reset();
           return;
         }
         const std::string& v = c.Entry.Value;
         const size_t x = v.find('x');
         int32_t width = 0, height = 0;
         // Parses v[from, to) as one side, which must be non-empty, fully consumed and from 1 to
         // 65535. For "1920x1080", x is 4, width reads [0, 4) and height [5, 9); "1920x1080x2"
         // fails because "1080x2" is not consumed entirely.
         const auto side = [&](size_t from, size_t to, int32_t& value) {
           const auto [end, error] = std::from_chars(v.data() + from, v.data() + to, value);
           return to > from && error == std::errc() && end == v.data() + to && value >= 1 && value <= 65535;
         };
         if (x == std::string::npos || !side(0, x, width) || !side(x + 1, v.size(), height)) {
           c.FailValue("WxH (each side 1 to 65535) or original");
         }
         c.Result.Options.MaxSize = PictureSize{width, height};
       }},
      {"show", "quality", false, [](const Context& c) { c.Result.Options.Quality = IntIn(c, 1, 100); }},
      {"show", "install_name", false, [](const Context& c) { c.Result.InstallName = c.Entry.Value; }},
      {"pictures", "picture", true,
       [](const Context& c) {
         // Each match becomes its own picture in sorted order, and all of them carry this entry's
         // line.
         for (const fs::path& path : ExpandPath(c)) c.Result.Pictures.push_back(PictureFile(c, path));
       }},
      {"music", "melody", true,
       [](const Context& c) {
         for (const fs::path& path : ExpandPath(c)) c.Result.Contents.Melodies.push_back(MelodyFile(c, path));
       }},
  };
  return rules;
}

}  // namespace

std::string FolderName(const fs::path& folder) {
  // Normalising keeps a trailing separator, which leaves no filename, so the parent is taken. For
  // a current folder /work/shows, "." becomes "/work/shows/" and yields "shows".
  fs::path p = fs::absolute(folder).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();
  return p.filename().string();
}

std::string UnescapeText(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
      text += value[i + 1] == 'n' ? "\r\n" : "\\";
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

std::string EscapeText(std::string_view text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    // The inverse of UnescapeText: only CR LF pairs become \n and every backslash is doubled, so
    // UnescapeText(EscapeText(t)) gives t back. A lone CR or LF is copied raw.
    if (text.substr(i, 2) == "\r\n") {
      value += "\\n";
      ++i;
    } else if (text[i] == '\\') {
      value += "\\\\";
    } else {
      value += text[i];
    }
  }
  return value;
}

Manifest ParseManifest(std::string_view text, const fs::path& file) {
  const std::string fileName = file.string();
  const IniFile ini = ParseIni(text, fileName);
  // Empty for a manifest named without a folder; relative paths then resolve against the current
  // folder.
  const fs::path folder = file.parent_path();

  Manifest result;
  // Defaults of every [show] key; documented in the README's "Making a show".
  package::ShowHeader& settings = result.Contents.Settings;
  // Value-initialised first, so any field not set below starts from ShowHeader{}.
  settings = package::ShowHeader{};
  settings.Seconds = 10;
  settings.ImageOrder = package::Sequential;
  settings.Stretch = false;
  settings.Resize = true;
  settings.Loop = true;
  settings.Mute = false;
  settings.Shuffle = false;
  settings.DesktopStart = false;
  settings.EffectSpeed = 5;
  settings.BackColor = 0x000000;
  settings.GradientColor = 0x800000;  // navy, as 0x00BBGGRR
  settings.GradientStyle = 1;
  // An empty folder is read as ".", so the title becomes the current folder's name.
  result.Contents.Strings.ShowTitle = FolderName(folder.empty() ? fs::path(".") : folder);
  result.Contents.Strings.EffectSelection = ParseEffectList("all");

  // Every section is checked before any entry, so an unknown one is reported even when it holds no
  // keys. A name is known if it is the captions section or if any rule uses it.
  for (const IniSection& section : ini.Sections) {
    const bool known = section.Name == kCaptionSection ||
                       std::any_of(Rules().begin(), Rules().end(), [&](const KeyRule& r) { return section.Name == r.Section; });
    if (!known) {
      throw ManifestError(fileName, section.Line, "unknown section [" + Shortened(section.Name) +
                                                      "]; sections are [show], [pictures], [music] and [captions]");
    }
  }
  // Holds each (section, key) pair already applied; a second non-repeating entry is rejected at
  // its own line.
  std::set<std::pair<std::string, std::string>> seen;
  CaptionKeys captions(fileName);
  for (const IniEntry& entry : ini.Entries) {
    // The caption keys claim their entries first, and only the entries they decline are matched
    // against the rules.
    if (captions.Take(entry)) continue;
    const auto rule = std::find_if(Rules().begin(), Rules().end(), [&](const KeyRule& r) {
      return entry.Section == r.Section && entry.Key == r.Key;
    });
    if (rule == Rules().end()) {
      throw ManifestError(fileName, entry.Line,
                          "unknown key \"" + Shortened(entry.Key) + "\" in [" + Shortened(entry.Section) + "]");
    }
    if (!rule->Repeats && !seen.insert({entry.Section, entry.Key}).second) {
      throw ManifestError(fileName, entry.Line, "\"" + entry.Key + "\" is given twice");
    }
    rule->Apply(Context{entry, folder, fileName, result});
  }
  // Copied after every entry has been applied, so where back_color sits in the file does not
  // matter.
  result.Options.BackColor = settings.BackColor;
  if (result.Pictures.empty()) {
    throw ManifestError(fileName, ini.Entries.empty() ? 1 : ini.Entries.back().Line,
                        "the show has no picture: list them in [pictures] as \"picture = FILE\"");
  }
  // Runs once every entry has been applied, with the whole result and the INI at hand.
  captions.Apply(result, ini, folder);
  return result;
}

Manifest ReadManifest(const fs::path& file) {
  const std::string name = "the manifest \"" + Shortened(file.string()) + "\"";
  // Built once and thrown from both size checks.
  const base::IoError tooLarge(name + " is larger than 4 MiB; a manifest is a short text");
  std::error_code error;
  if (fs::is_directory(file, error)) throw base::IoError(name + " is a folder, not a file");
  // The early check runs only for regular files and ignores its errors, leaving the bounded read
  // below to decide.
  if (fs::is_regular_file(file, error) && int64_t(fs::file_size(file, error)) > kMaxManifestBytes) throw tooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw base::IoError("Cannot open " + name);
  // Read with a bound as well: a pipe or a device has no size to check beforehand.
  std::string text(size_t(kMaxManifestBytes) + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // Only bad() is an error here: a short read sets eof and fail, which is expected for any
  // manifest under the limit.
  if (in.bad()) throw base::IoError("Cannot read " + name);
  text.resize(size_t(in.gcount()));
  if (int64_t(text.size()) > kMaxManifestBytes) throw tooLarge;
  return ParseManifest(text, file);
}

}  // namespace showpack

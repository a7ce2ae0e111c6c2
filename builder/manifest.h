#pragma once
// The show manifest: an INI file naming a show's texts, settings and files. Paths are
// relative to the manifest's folder. Every value is checked; a mistake raises ManifestError
// naming the manifest file and line. Every key, its default, its range and its help line are
// in one table (ManifestKeys); the starter manifest and the defaults are made from it.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "builder/ini_file.h"
#include "builder/picture_job.h"
#include "builder/picture_preparation.h"
#include "package/package_writer.h"

namespace showpack {

enum class PreviewChoice { FirstPicture, File, None };

struct Manifest {
  std::filesystem::path File;  // the manifest itself, for messages
  // Settings, texts and melodies. The preview, pictures and background are left empty: the
  // builder makes them from the files below.
  package::ShowContents Contents;
  std::vector<PictureJob> Pictures;
  std::optional<PictureJob> Background;
  PreviewChoice Preview = PreviewChoice::FirstPicture;
  PictureJob PreviewFile;         // with PreviewChoice::File
  PictureOptions Options;         // max_size, quality, the caption keys; BackColor is back_color's
  std::string InstallName;        // [show] install_name, for the installer; empty when absent
  std::filesystem::path Output;   // [build] output: the player file to write; empty when absent
  std::filesystem::path Setup;    // [build] setup: the installer to write; empty when absent
};

struct KeyContext;

// The page of a front end's settings a key stands on. None: a list the front end edits as a
// list (pictures, melodies, [captions]).
enum class KeyPage { None, Show, TimingAndOrder, Look, Captions, Music, Output, Effects };

// The control a key is edited with.
enum class KeyControl {
  Text,
  Number,         // Low..High, with Unit after it
  YesNo,
  Choice,         // one of Choices(); a value written by hand that is none of them is kept as it stands
  Colour,         // #RRGGBB
  GradientStyle,  // a number Low..High, each a painted style
  Font,           // a font family
  Picture,        // a picture file of the show's (relative to the manifest)
  OutputFile,     // a file the build writes
};

// A value of a choice and the words a person reads for it.
struct KeyChoice {
  std::string Value;
  std::string Words;
  friend bool operator==(const KeyChoice&, const KeyChoice&) = default;
};

// How a front end shows a key: the page, the label in words, the control.
struct KeyShown {
  KeyPage Page = KeyPage::None;
  std::string_view Label = {};  // "Show each picture for"
  KeyControl Control = KeyControl::Text;
  std::string_view Unit = {};   // after a number: "seconds"
  std::vector<KeyChoice> (*Choices)() = nullptr;
};

struct ManifestKey {
  std::string_view Section;
  std::string_view Name;
  KeyShown Shown;
  bool Repeats;                // one entry per member, in order
  std::string_view Default;    // as written in a manifest; empty when there is none or it is made
  std::string_view Help;       // one line, for the starter manifest and front ends
  int32_t Low = 0, High = 0;   // the range of a number
  void (*Apply)(const KeyContext&);
  // The starter manifest lists the key commented out with this value; empty: with its default.
  std::string_view Example = {};
};

// Every key of every section, in the order a starter manifest lists them.
std::span<const ManifestKey> ManifestKeys();

// The row of a key; for [captions] (keyed by paths) any name. Null when the manifest has no
// such key.
const ManifestKey* FindManifestKey(std::string_view section, std::string_view name);

// Whether the key's value names a file (relative to the manifest): the pictures, melodies,
// preview, background and the [build] outputs; for [captions] the key itself is the path.
bool IsPathKey(const ManifestKey& key);

// Reads one value of a key as ParseManifest does, files relative to `manifestFile`'s folder,
// and throws the ManifestError it would give for that value. For a front end that edits one.
void CheckManifestValue(const ManifestKey& key, std::string_view value, const std::filesystem::path& manifestFile);

// The largest manifest read; anything larger is not a manifest.
inline constexpr int64_t kMaxManifestBytes = int64_t(4) << 20;

// The last component of a folder's absolute path: the default show title.
std::string FolderName(const std::filesystem::path& folder);

// `text` is the manifest's content, `file` its path (for messages and relative paths).
Manifest ParseManifest(std::string_view text, const std::filesystem::path& file);
// Throws base::IoError for a file that is not a readable regular file of at most kMaxManifestBytes.
Manifest ReadManifest(const std::filesystem::path& file);
// The manifest's text, read with the same checks, for editing as an IniDocument.
std::string ReadManifestText(const std::filesystem::path& file);

// Writes a manifest's text under a temporary name beside `file`, then renames it into place:
// a failed write leaves no file and an existing manifest as it was. Throws base::IoError.
void WriteManifestText(const std::filesystem::path& file, std::string_view text);

}  // namespace showpack

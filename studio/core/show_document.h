#pragma once
// The show open in the Studio: the manifest as an IniDocument (every line kept, so a manifest
// opened and saved unchanged keeps its bytes) plus where it lives. Every edit goes through the
// engine's key table, so the Studio accepts exactly the values `showpack build` accepts, with
// the same messages.
//
// Paths in the text are as a manifest writes them: relative to the manifest's folder with '/'
// between parts. A new show made from a folder resolves against that folder until it is saved;
// an empty new show has no folder, so the files added to it are written as absolute paths until
// SaveAs makes them relative to where it is saved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "builder/ini_file.h"
#include "builder/manifest.h"
#include "builder/starter_manifest.h"
#include "studio/core/list_moves.h"

namespace studio {

// A value the key table refuses; what() is the reader's message without "FILE:LINE: "
// ("seconds must be a whole number from 1 to 60, not "99"").
class SettingError : public base::Error {
 public:
  using base::Error::Error;
};

// The two lists of files a show holds, each one entry per manifest line, in show order.
enum class FileList { Pictures, Melodies };

struct ListEntry {
  std::string Value;           // as written: "photos/IMG_2.jpg", or a pattern "photos/*.jpg"
  std::filesystem::path File;  // resolved against the document's folder
  int Line = 0;                // in Text()
};

class ShowDocument {
 public:
  // A new show with no files: the starter manifest's keys without a title (it follows the
  // folder it is saved in) and without [build] output (asked for at the first build).
  static ShowDocument Empty();
  // Reads and parses the manifest's lines (throws base::IoError, showpack::ManifestError for a
  // line that is not INI). Values are checked by Manifest(), as the build does.
  static ShowDocument Open(const std::filesystem::path& manifestFile);
  // A new show holding the folder's pictures and melodies, sub-folders included, in Explorer's
  // order: the manifest `showpack new` writes, not yet saved. Throws base::IoError.
  static ShowDocument FromFolder(const std::filesystem::path& folder);

  // The manifest file; empty until the document is saved (or when it was made, not opened).
  const std::filesystem::path& File() const { return file_; }
  // What relative paths resolve against; empty for an unsaved empty show.
  const std::filesystem::path& Folder() const { return folder_; }
  // Files FromFolder left out, with the reason.
  const std::vector<showpack::SkippedFile>& Skipped() const { return skipped_; }

  // The manifest text as it would be saved.
  std::string Text() const { return ini_.Text(); }
  // The engine's manifest of the current text; throws showpack::ManifestError as a build would.
  showpack::Manifest Manifest() const;

  // Changes since the last save (or since it was opened); every edit counts one, and so does
  // every undo and redo.
  uint64_t ChangeCount() const { return changes_; }
  // Whether the text differs from the one saved (or opened): an edit undone is no change.
  bool Modified() const { return version_ != savedVersion_; }

  // Every edit below is one step back: Undo restores the text before it, Redo the text after.
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Undo();
  void Redo();

  // Writes the text to File() (under a temporary name, renamed into place). Throws
  // base::IoError, and base::Error when the document has no file yet.
  void Save();
  // Writes to `file`: relative paths are rewritten to stay pointing at the same files from the
  // new folder. The document then lives there.
  void SaveAs(const std::filesystem::path& file);

  // --- Pictures and melodies ---
  std::vector<ListEntry> Entries(FileList list) const;
  // Adds files at `at` (the end when absent or past it); returns the indices they got.
  std::vector<size_t> AddFiles(FileList list, std::span<const std::filesystem::path> files,
                               std::optional<size_t> at = std::nullopt);
  // Adds the folder's pictures (or melodies), sub-folders included, in Explorer's order, at the
  // end; returns the indices they got and what was left out. Throws base::IoError.
  std::vector<size_t> AddFolder(FileList list, const std::filesystem::path& folder,
                                std::vector<showpack::SkippedFile>* skipped = nullptr);
  // Removes the entries at these indices (any order; repeats and indices past the end ignored).
  // A picture's own [captions] line goes with it.
  void Remove(FileList list, std::span<const size_t> indices);
  // Drag and drop: the entries at `indices` move, in their order, to stand before the entry at
  // `to` in the list as it is now (`to` = size: the end). Returns their new indices.
  std::vector<size_t> Move(FileList list, std::span<const size_t> indices, size_t to);
  // Ctrl+Up / Ctrl+Down: each entry moves one place (delta -1 or +1); a run of entries at the
  // edge stays. Returns their new indices.
  std::vector<size_t> MoveByOne(FileList list, std::span<const size_t> indices, int delta);

  // A picture's own caption, in [captions] keyed by the picture's entry. Texts are as typed:
  // a line break is CR LF or LF (the manifest writes "\\n").
  // Entry `index`'s own caption: nothing when it has none (the template applies), an empty
  // text when it is to have no caption.
  std::optional<std::string> OwnCaption(size_t index) const;
  // Every entry's own caption at once, in list order (one pass over the text, for long lists).
  std::vector<std::optional<std::string>> OwnCaptions() const;
  // Gives the entries at `indices` this caption, in one edit. Throws SettingError (the show
  // unchanged) for a text the caption reader refuses ("{place}", a lone brace).
  void SetOwnCaption(std::span<const size_t> indices, std::string_view text);
  // Their own captions removed, in one edit: the template applies again.
  void ClearOwnCaption(std::span<const size_t> indices);

  // The first picture of the show is entry 0; this moves `index` there.
  void MakeFirstPicture(size_t index);
  // The preview of the display settings: a picture file, none, or (nullopt, no key) the first
  // picture.
  struct Preview {
    enum class Kind { FirstPicture, File, None } Choice = Kind::FirstPicture;
    std::filesystem::path File;  // with Kind::File
  };
  Preview PreviewChoice() const;
  // Throws SettingError as the key table does (a missing file, not a picture).
  void SetPreview(const Preview& preview);

  // --- Settings: any key of showpack::ManifestKeys() that is not a list ---
  // The value written in the manifest, or the key table's default when it is absent.
  std::string Setting(std::string_view section, std::string_view key) const;
  bool HasSetting(std::string_view section, std::string_view key) const;
  // Throws SettingError with the reason when the manifest reader would refuse the value.
  void CheckSetting(std::string_view section, std::string_view key, std::string_view value) const;
  // Checks the value as the manifest reader does and writes it; throws SettingError (and
  // leaves the document as it was) on a value the reader refuses or an unknown key.
  void SetSetting(std::string_view section, std::string_view key, std::string_view value);
  // A path-valued key (background, preview, [build] output and setup) given a file: written
  // relative to the folder where it can be.
  void SetPathSetting(std::string_view section, std::string_view key, const std::filesystem::path& file);
  // Removes the key: its default applies.
  void ResetSetting(std::string_view section, std::string_view key);

  // The text a manifest of this document holds for `file`: relative to Folder() with '/' where
  // the file is inside it or beside it on the same root, otherwise absolute.
  std::string PathValue(const std::filesystem::path& file) const;

 private:
  ShowDocument(showpack::IniDocument ini, std::filesystem::path file, std::filesystem::path folder);
  std::filesystem::path ManifestPath() const;  // File(), or a show.ini in Folder() for messages
  // After every edit: the text before it becomes a step to undo.
  void Changed();
  // The [captions] keys naming the entry's file.
  std::vector<std::string> CaptionKeys(const ListEntry& entry) const;
  // The entries' own captions replaced by `value` (as the manifest writes it), or removed.
  void ReplaceOwnCaptions(std::span<const size_t> indices, const std::optional<std::string>& value);
  void WriteValues(FileList list, const std::vector<std::string>& values);
  // The list in the order `reordering` gives for its size; the selection's new indices.
  std::vector<size_t> Reorder(FileList list, const std::function<Reordering(size_t size)>& reordering);

  showpack::IniDocument ini_;
  std::filesystem::path file_;
  std::filesystem::path folder_;
  std::vector<showpack::SkippedFile> skipped_;
  uint64_t changes_ = 0;
  // Each text an edit made has a version of its own; the saved one's tells Modified().
  struct Step {
    showpack::IniDocument Ini;
    uint64_t Version = 0;
  };
  // The text of `from`'s last step comes back; the text it replaces goes onto `to`.
  void TakeStep(std::vector<Step>& from, std::vector<Step>& to);
  showpack::IniDocument beforeEdit_;  // the text as the last edit left it
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  uint64_t version_ = 0;
  uint64_t nextVersion_ = 0;
  uint64_t savedVersion_ = 0;
};

}  // namespace studio

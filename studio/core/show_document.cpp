/*
 * Keeps a show manifest as an IniDocument, together with the manifest file and the folder its
 * relative paths resolve against, and routes every edit through Changed. Changed pushes the text
 * before the edit, with its version, onto the undo stack, clears redo and gives the new text a
 * fresh version; Modified then compares the current version with the saved one. List edits read a
 * list's values, build the new list and write it back through WriteValues. Setting edits check the
 * key and value against the engine's key table first. SaveAs rewrites path values for a new folder
 * and restores the old text when the write fails.
 */
#include "studio/core/show_document.h"

#include <algorithm>

#include "builder/name_order.h"
#include "builder/path_text.h"

namespace studio {

namespace fs = std::filesystem;
using showpack::GenericUtf8OfPath;
using showpack::ManifestKey;
using showpack::PathOfUtf8;
using showpack::Utf8OfPath;

namespace {

struct ListKey {
  std::string_view Section;
  std::string_view Key;
};

ListKey KeyOf(FileList list) {
  // The pictures list is the repeated key picture in [pictures]; melodies are the key melody in
  // [music].
  return list == FileList::Pictures ? ListKey{"pictures", "picture"} : ListKey{"music", "melody"};
}

// `file` as a manifest in `folder` names it; absolute when there is no folder or no relative
// way (another drive).
std::string PathText(const fs::path& file, const fs::path& folder) {
  const fs::path absolute = fs::absolute(file).lexically_normal();
  if (folder.empty()) return GenericUtf8OfPath(absolute);
  // lexically_relative gives an empty path when no relative form exists, as with another root. The
  // file C:/show/photos/a.jpg gives "photos/a.jpg" against C:/show and "../photos/a.jpg" against
  // C:/show/sub, while D:/a.jpg against C:/show stays absolute.
  const fs::path relative = absolute.lexically_relative(folder);
  return relative.empty() ? GenericUtf8OfPath(absolute) : GenericUtf8OfPath(relative);
}

fs::path Resolved(std::string_view value, const fs::path& folder) {
  // An absolute value replaces the folder under operator/, and with an empty folder the value
  // resolves on its own.
  return (folder / PathOfUtf8(value)).lexically_normal();
}

const ManifestKey& SettingKey(std::string_view section, std::string_view key) {
  const ManifestKey* row = showpack::FindManifestKey(section, key);
  // Repeated keys are lists, so they are kept out of the single-value settings API along with
  // unknown keys.
  if (row == nullptr || row->Repeats) {
    throw SettingError("unknown setting \"" + std::string(key) + "\" in [" + std::string(section) + "]");
  }
  return *row;
}

}  // namespace

ShowDocument::ShowDocument(showpack::IniDocument ini, fs::path file, fs::path folder)
    : ini_(std::move(ini)), file_(std::move(file)), folder_(std::move(folder)), beforeEdit_(ini_) {}

void ShowDocument::Changed() {
  ++changes_;
  undo_.push_back({std::move(beforeEdit_), version_});
  redo_.clear();
  // Versions come from a counter that only grows, so a new edit after an undo never reuses the
  // saved text's version and Modified stays true.
  version_ = ++nextVersion_;
  // The text now current becomes the next edit's undo step.
  beforeEdit_ = ini_;
}

void ShowDocument::Undo() { TakeStep(undo_, redo_); }

void ShowDocument::Redo() { TakeStep(redo_, undo_); }

void ShowDocument::TakeStep(std::vector<Step>& from, std::vector<Step>& to) {
  if (from.empty()) return;
  // The current text with its version goes onto the other stack, then the step's text and version
  // take its place; an empty stack leaves everything as it is.
  to.push_back({std::move(ini_), version_});
  ini_ = std::move(from.back().Ini);
  version_ = from.back().Version;
  from.pop_back();
  beforeEdit_ = ini_;
  ++changes_;
}

ShowDocument ShowDocument::Empty() {
  // The starter manifest for an empty name and no files; the document gets neither a file nor a
  // folder.
  ShowDocument document(showpack::IniDocument::Parse(showpack::StarterManifest("", {}), "show.ini"), {}, {});
  document.ini_.Remove("show", "title");
  document.ini_.Remove("build", "output");
  return document;
}

ShowDocument ShowDocument::Open(const fs::path& manifestFile) {
  // Normalized and absolute, so the parent path used as the folder is absolute too.
  const fs::path file = fs::absolute(manifestFile).lexically_normal();
  const std::string text = showpack::ReadManifestText(file);
  return ShowDocument(showpack::IniDocument::Parse(text, Utf8OfPath(file)), file, file.parent_path());
}

ShowDocument ShowDocument::FromFolder(const fs::path& folder) {
  const fs::path absolute = fs::absolute(folder).lexically_normal();
  showpack::FolderFiles files = showpack::ScanShowFolder(absolute);
  const std::string text = showpack::StarterManifest(showpack::FolderName(absolute), files);
  // No file yet, but the scanned folder serves as the base for relative paths.
  ShowDocument document(showpack::IniDocument::Parse(text, "show.ini"), {}, absolute);
  document.skipped_ = std::move(files.Skipped);
  return document;
}

fs::path ShowDocument::ManifestPath() const {
  if (!file_.empty()) return file_;
  return folder_.empty() ? fs::path("show.ini") : folder_ / "show.ini";
}

showpack::Manifest ShowDocument::Manifest() const {
  return showpack::ParseManifest(ini_.Text(), ManifestPath());
}

void ShowDocument::Save() {
  if (file_.empty()) throw base::Error("the show has no file yet; save it as a file first");
  showpack::WriteManifestText(file_, ini_.Text());
  // Matching versions make Modified false.
  savedVersion_ = version_;
}

void ShowDocument::SaveAs(const fs::path& file) {
  const fs::path target = fs::absolute(file).lexically_normal();
  const fs::path folder = target.parent_path();
  // Kept to restore the text if the write fails, and to tell whether rebasing changed anything.
  const showpack::IniDocument before = ini_;
  if (folder != folder_) {
    // Resolves a value against the old folder and writes it relative to the new one:
    // "photos/a.jpg" moved from C:/show to C:/other becomes "../show/photos/a.jpg".
    const auto rebased = [&](const std::string& value) { return PathText(Resolved(value, folder_), folder); };
    for (const ManifestKey& key : showpack::ManifestKeys()) {
      if (!showpack::IsPathKey(key)) continue;
      // A key with no name stands for a section whose entry keys are themselves paths, so those
      // keys are renamed.
      if (key.Name.empty()) {
        for (const showpack::IniEntry& entry : ini_.Contents().Entries) {
          if (entry.Section == key.Section) ini_.RenameKey(key.Section, entry.Key, rebased(entry.Key));
        }
      } else if (key.Repeats) {
        std::vector<std::string> values = ini_.Values(key.Section, key.Name);
        for (std::string& value : values) value = rebased(value);
        ini_.SetValues(key.Section, key.Name, values);
      } else if (const auto value = ini_.Get(key.Section, key.Name); value && !value->empty() && *value != "none") {
        ini_.Set(key.Section, key.Name, rebased(*value));
      }
    }
  }
  try {
    showpack::WriteManifestText(target, ini_.Text());
  } catch (...) {
    ini_ = before;
    throw;
  }
  // The rewrite counts as one edit; Changed puts its step on the undo stack, which is then cleared
  // along with the rest.
  if (ini_.Text() != before.Text()) {
    Changed();
    // The steps before name files relative to the folder left behind.
    undo_.clear();
  }
  file_ = target;
  folder_ = folder;
  savedVersion_ = version_;
}

std::string ShowDocument::PathValue(const fs::path& file) const { return PathText(file, folder_); }

std::vector<ListEntry> ShowDocument::Entries(FileList list) const {
  const ListKey key = KeyOf(list);
  std::vector<ListEntry> entries;
  for (const showpack::IniEntry& entry : ini_.Contents().Entries) {
    if (entry.Section == key.Section && entry.Key == key.Key) {
      entries.push_back({entry.Value, Resolved(entry.Value, folder_), entry.Line});
    }
  }
  return entries;
}

void ShowDocument::WriteValues(FileList list, const std::vector<std::string>& values) {
  const ListKey key = KeyOf(list);
  // An unchanged list makes no edit, so there is no undo step and no version change.
  if (ini_.Values(key.Section, key.Key) == values) return;
  ini_.SetValues(key.Section, key.Key, values);
  Changed();
}

std::vector<size_t> ShowDocument::AddFiles(FileList list, std::span<const fs::path> files, std::optional<size_t> at) {
  const ListKey key = KeyOf(list);
  std::vector<std::string> values = ini_.Values(key.Section, key.Key);
  // The position is clamped to the list's size: with four entries, at = 9 inserts at 4, and no
  // position appends.
  const size_t first = std::min(at.value_or(values.size()), values.size());
  std::vector<std::string> added;
  for (const fs::path& file : files) added.push_back(PathValue(file));
  values.insert(values.begin() + std::ptrdiff_t(first), added.begin(), added.end());
  WriteValues(list, values);
  std::vector<size_t> indices(added.size());
  // The added files sit in one run, so their indices count up from the insertion point.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = first + i;
  return indices;
}

std::vector<size_t> ShowDocument::AddFolder(FileList list, const fs::path& folder,
                                            std::vector<showpack::SkippedFile>* skipped) {
  const fs::path absolute = fs::absolute(folder).lexically_normal();
  showpack::FolderFiles found = showpack::ScanShowFolder(absolute);
  // In a folder added to a show, preview.* and background.* are pictures like any other.
  std::vector<std::string>& names = list == FileList::Pictures ? found.Pictures : found.Melodies;
  if (list == FileList::Pictures) {
    for (const std::string* special : {&found.Preview, &found.Background}) {
      if (special->empty()) continue;
      // Among the folder's own files (listed before its sub-folders'), in name order.
      const auto at = std::ranges::find_if(names, [&](const std::string& name) {
        // The special file goes before the first name inside a sub-folder, or before the first
        // name that sorts after it.
        return name.find('/') != std::string::npos || showpack::NameLess(*special, name);
      });
      names.insert(at, *special);
    }
  }
  // The pointer is optional; without it the skipped files are dropped.
  if (skipped != nullptr) *skipped = std::move(found.Skipped);
  std::vector<fs::path> files;
  for (const std::string& name : names) files.push_back(absolute / PathOfUtf8(name));
  return AddFiles(list, files);
}

void ShowDocument::Remove(FileList list, std::span<const size_t> indices) {
  const ListKey key = KeyOf(list);
  const std::vector<std::string> values = ini_.Values(key.Section, key.Key);
  std::vector<std::string> kept, removed;
  // Only membership is checked, so repeated indices count once and indices past the end match
  // nothing.
  for (size_t i = 0; i < values.size(); ++i) {
    (std::ranges::find(indices, i) != indices.end() ? removed : kept).push_back(values[i]);
  }
  if (removed.empty()) return;
  // A caption keyed by a line that is gone would name no picture and stop the build. Removed
  // before the edit is counted, so one undo brings both back.
  if (list == FileList::Pictures) {
    for (const std::string& value : removed) {
      // A caption stays while another entry with the same text remains.
      if (std::ranges::find(kept, value) == kept.end()) ini_.Remove("captions", value);
    }
  }
  WriteValues(list, kept);
}

std::vector<size_t> ShowDocument::Reorder(FileList list,
                                          const std::function<Reordering(size_t size)>& reordering) {
  const ListKey key = KeyOf(list);
  const std::vector<std::string> values = ini_.Values(key.Section, key.Key);
  // The callback gets the list's size and returns the old indices in their new order, plus the
  // selection's new indices.
  const Reordering moved = reordering(values.size());
  std::vector<std::string> reordered;
  for (size_t old : moved.Order) reordered.push_back(values[old]);
  WriteValues(list, reordered);
  return moved.Selected;
}

std::vector<size_t> ShowDocument::Move(FileList list, std::span<const size_t> indices, size_t to) {
  return Reorder(list, [&](size_t size) { return MoveSelection(size, indices, to); });
}

std::vector<size_t> ShowDocument::MoveByOne(FileList list, std::span<const size_t> indices, int delta) {
  return Reorder(list, [&](size_t size) { return MoveSelectionByOne(size, indices, delta); });
}

void ShowDocument::MakeFirstPicture(size_t index) {
  // A one-element array, passed as the selection span.
  const size_t selected[] = {index};
  Move(FileList::Pictures, selected, 0);
}

ShowDocument::Preview ShowDocument::PreviewChoice() const {
  const std::optional<std::string> value = ini_.Get("show", "preview");
  // An absent or empty preview key means the first picture.
  if (!value || value->empty()) return {};
  if (*value == "none") return {Preview::Kind::None, {}};
  return {Preview::Kind::File, Resolved(*value, folder_)};
}

void ShowDocument::SetPreview(const Preview& preview) {
  switch (preview.Choice) {
    case Preview::Kind::FirstPicture:
      ResetSetting("show", "preview");
      return;
    case Preview::Kind::None:
      SetSetting("show", "preview", "none");
      return;
    case Preview::Kind::File:
      SetPathSetting("show", "preview", preview.File);
      return;
  }
}

std::string ShowDocument::Setting(std::string_view section, std::string_view key) const {
  const ManifestKey& row = SettingKey(section, key);
  // SettingKey throws for an unknown or list key before the text is read; an absent key gives the
  // table's default.
  return ini_.Get(section, key).value_or(std::string(row.Default));
}

bool ShowDocument::HasSetting(std::string_view section, std::string_view key) const {
  // Reads the text directly, without checking the key against the table.
  return ini_.Get(section, key).has_value();
}

namespace {

// The reader trims values; the check and the comparison see what it will see.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  // Strips spaces and tabs at both ends: "  5\t" gives "5", and an all-blank value gives an empty
  // view.
  return first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void ShowDocument::CheckSetting(std::string_view section, std::string_view key, std::string_view untrimmed) const {
  const ManifestKey& row = SettingKey(section, key);
  const std::string_view value = Trimmed(untrimmed);
  // A line break would end the entry and make the rest of the value a line of its own.
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    throw SettingError(std::string(key) + " must be one line; \\n stands for a line break in texts");
  }
  try {
    // This is the engine's own check, given ManifestPath as the file its messages name; its error
    // is rethrown as a SettingError carrying the message alone.
    showpack::CheckManifestValue(row, value, ManifestPath());
  } catch (const showpack::ManifestError& e) {
    throw SettingError(e.Message);
  }
}

void ShowDocument::SetSetting(std::string_view section, std::string_view key, std::string_view untrimmed) {
  CheckSetting(section, key, untrimmed);
  const std::string_view value = Trimmed(untrimmed);
  // Writing the same trimmed value again makes no edit.
  if (ini_.Get(section, key) == std::optional<std::string>(value)) return;
  ini_.Set(section, key, value);
  Changed();
}

void ShowDocument::SetPathSetting(std::string_view section, std::string_view key, const fs::path& file) {
  SetSetting(section, key, PathValue(file));
}

void ShowDocument::ResetSetting(std::string_view section, std::string_view key) {
  // Called for its check: an unknown or list key throws even when there is nothing to remove.
  SettingKey(section, key);
  if (!ini_.Get(section, key)) return;
  ini_.Remove(section, key);
  Changed();
}

}  // namespace studio

// The pictures' own captions of ShowDocument: the [captions] section, keyed by a picture's
// entry as [pictures] writes it.
#include <algorithm>
#include <map>

#include "builder/caption_text.h"
#include "builder/path_text.h"
#include "studio/core/show_document.h"

namespace studio {

namespace fs = std::filesystem;

// Collects every [captions] key naming the entry's file, in text order, so a caption written under
// several spellings is found and removed whole.
std::vector<std::string> ShowDocument::CaptionKeys(const ListEntry& entry) const {
  std::vector<std::string> keys;
  for (const showpack::IniEntry& caption : ini_.Contents().Entries) {
    // "./a.jpg" and "a.jpg" name the same picture; the reader would take either.
    if (caption.Section == "captions" &&
        (folder_ / showpack::PathOfUtf8(caption.Key)).lexically_normal() == entry.File) {
      keys.push_back(caption.Key);
    }
  }
  return keys;
}

std::optional<std::string> ShowDocument::OwnCaption(size_t index) const {
  const std::vector<ListEntry> entries = Entries(FileList::Pictures);
  // An index past the list has no caption.
  if (index >= entries.size()) return std::nullopt;
  const std::vector<std::string> keys = CaptionKeys(entries[index]);
  if (keys.empty()) return std::nullopt;
  // The first such line wins; its value is unescaped from the manifest's form back into the text
  // as typed.
  return showpack::UnescapeText(ini_.Get("captions", keys.front()).value_or(""));
}

std::vector<std::optional<std::string>> ShowDocument::OwnCaptions() const {
  const std::vector<ListEntry> entries = Entries(FileList::Pictures);
  // The first [captions] line naming a file wins, as OwnCaption reads it.
  std::map<fs::path, std::string> byFile;
  for (const showpack::IniEntry& caption : ini_.Contents().Entries) {
    if (caption.Section == "captions") {
      // try_emplace keeps the first value for a file, so a later line naming the same file is
      // ignored.
      byFile.try_emplace((folder_ / showpack::PathOfUtf8(caption.Key)).lexically_normal(), caption.Value);
    }
  }
  std::vector<std::optional<std::string>> captions(entries.size());
  // With no captions, every entry stays without one and the lookups are skipped.
  if (byFile.empty()) return captions;
  for (size_t index = 0; index < entries.size(); ++index) {
    const auto found = byFile.find(entries[index].File);
    if (found != byFile.end()) captions[index] = showpack::UnescapeText(found->second);
  }
  return captions;
}

void ShowDocument::SetOwnCaption(std::span<const size_t> indices, std::string_view text) {
  try {
    // The text is checked before escaping and before any change, so a refused text leaves the show
    // as it was.
    showpack::CheckCaptionTemplate(text);
  } catch (const showpack::CaptionError& e) {
    throw SettingError(e.what());
  }
  ReplaceOwnCaptions(indices, showpack::EscapeText(text));
}

void ShowDocument::ClearOwnCaption(std::span<const size_t> indices) { ReplaceOwnCaptions(indices, std::nullopt); }

void ShowDocument::ReplaceOwnCaptions(std::span<const size_t> indices, const std::optional<std::string>& value) {
  const std::vector<ListEntry> entries = Entries(FileList::Pictures);
  const std::string before = ini_.Text();
  for (size_t index : indices) {
    if (index >= entries.size()) continue;
    // Every spelling of the entry's caption is removed, and the new one is written under the
    // entry's value as [pictures] writes it.
    for (const std::string& key : CaptionKeys(entries[index])) ini_.Remove("captions", key);
    if (value) ini_.Set("captions", entries[index].Value, *value);
  }
  // One Changed for all the indices makes the whole call one undo step, and none when nothing
  // changed.
  if (ini_.Text() != before) Changed();
}

}  // namespace studio

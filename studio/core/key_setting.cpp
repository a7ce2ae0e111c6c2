/*
 * Implements each KeySetting read and write against the ShowDocument, and builds lists of settings
 * from the engine's key table. Reads start from Text(), the document's value for the key, and
 * parse it into the control's form. Writes go through a document call wrapped in RefusalOf, which
 * turns a SettingError into its message and an accepted edit into an empty text. PageSettings and
 * AdvancedSettings share SettingsWhere, which leaves out repeating keys.
 */
#include "studio/core/key_setting.h"

#include <algorithm>

#include "builder/path_text.h"
#include "builder/value_text.h"

namespace studio {

using showpack::KeyChoice;
using showpack::KeyControl;
using showpack::KeyPage;
using showpack::ManifestKey;

// The table is static constexpr, so the span returned stays valid for the whole run.
std::span<const SettingsPage> SettingsPages() {
  static constexpr SettingsPage kPages[] = {
      {KeyPage::Show, "Show"},         {KeyPage::TimingAndOrder, "Timing and order"},
      {KeyPage::Look, "Look"},         {KeyPage::Captions, "Captions"},
      {KeyPage::Music, "Music"},       {KeyPage::Output, "Output"},
  };
  return kPages;
}

namespace {

// The reason `edit` was refused, or an empty text when it was taken.
template <typename Edit>
std::string RefusalOf(Edit edit) {
  // Only SettingError becomes a reason; any other exception from the edit reaches the caller.
  try {
    edit();
    return {};
  } catch (const SettingError& e) {
    return e.what();
  }
}

}  // namespace

std::string KeySetting::Text() const { return document_->Setting(key_->Section, key_->Name); }

bool KeySetting::Written() const { return document_->HasSetting(key_->Section, key_->Name); }

std::string KeySetting::Problem() const {
  // An absent key is its default, which the reader takes (none, for a file).
  if (!Written()) return {};
  // Runs the same check a write would on the text standing now, so a hand-edited value the reader
  // would refuse shows up here.
  return RefusalOf([&] { document_->CheckSetting(key_->Section, key_->Name, Text()); });
}

// Bounded by the key's own Low and High from the table.
std::optional<int32_t> KeySetting::Number() const { return showpack::ParseWholeNumber(Text(), Low(), High()); }

std::optional<bool> KeySetting::YesNo() const {
  const std::string text = Text();
  // Only exactly "yes" and "no" count; "Yes" or "1" give nothing.
  if (text == "yes") return true;
  if (text == "no") return false;
  return std::nullopt;
}

std::optional<raster::ColorRef> KeySetting::Colour() const { return showpack::ParseColour(Text()); }

std::filesystem::path KeySetting::File() const {
  const std::string text = Text();
  // "none" is the preview's word for no picture, not a file.
  if (text.empty() || (key_->Name == "preview" && text == "none")) return {};
  // A relative text resolves against the show's folder, and lexically_normal folds "sub/../a.jpg"
  // to "a.jpg"; an absolute path replaces the folder, as std::filesystem's / does.
  return (document_->Folder() / showpack::PathOfUtf8(text)).lexically_normal();
}

std::vector<KeyChoice> KeySetting::Choices() const {
  std::vector<KeyChoice> choices = key_->Shown.Choices ? key_->Shown.Choices() : std::vector<KeyChoice>{};
  const std::string text = Text();
  // A current value that is none of the choices goes in front with the text as both fields, so the
  // list always holds Text(); a key without choices gets just that one entry.
  if (std::ranges::find(choices, text, &KeyChoice::Value) == choices.end()) choices.insert(choices.begin(), {text, text});
  return choices;
}

size_t KeySetting::ChoiceIndex() const {
  const std::vector<KeyChoice> choices = Choices();
  // Choices() always holds Text(), so the find never reaches the end and the index is always in
  // range.
  return size_t(std::ranges::find(choices, Text(), &KeyChoice::Value) - choices.begin());
}

std::string KeySetting::Set(std::string_view text) {
  return RefusalOf([&] { document_->SetSetting(key_->Section, key_->Name, text); });
}

std::string KeySetting::SetNumber(int32_t number) { return Set(std::to_string(number)); }

std::string KeySetting::SetYesNo(bool yes) { return Set(yes ? "yes" : "no"); }

std::string KeySetting::SetColour(raster::ColorRef colour) { return Set(showpack::ColourText(colour)); }

std::string KeySetting::SetChoice(size_t index) {
  const std::vector<KeyChoice> choices = Choices();
  // Refused without touching the document, counting from 1: index 3 of three choices gives "there
  // is no choice 4 for …".
  if (index >= choices.size()) return "there is no choice " + std::to_string(index + 1) + " for " + std::string(Label());
  return Set(choices[index].Value);
}

std::string KeySetting::SetFile(const std::filesystem::path& file) {
  return RefusalOf([&] { document_->SetPathSetting(key_->Section, key_->Name, file); });
}

// Not wrapped in RefusalOf: anything the document throws reaches the caller.
void KeySetting::Reset() { document_->ResetSetting(key_->Section, key_->Name); }

namespace {

template <typename Take>
std::vector<KeySetting> SettingsWhere(ShowDocument& document, Take take) {
  std::vector<KeySetting> settings;
  for (const ManifestKey& key : showpack::ManifestKeys()) {
    // Repeating keys (lists) are never offered as settings.
    if (!key.Repeats && take(key)) settings.emplace_back(document, key);
  }
  return settings;
}

}  // namespace

std::vector<KeySetting> PageSettings(ShowDocument& document, KeyPage page) {
  return SettingsWhere(document, [&](const ManifestKey& key) { return key.Shown.Page == page; });
}

std::vector<KeySetting> AdvancedSettings(ShowDocument& document) {
  return SettingsWhere(document, [](const ManifestKey&) { return true; });
}

}  // namespace studio

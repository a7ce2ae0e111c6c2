// The Studio window's Advanced tab: every key of the engine's table as it is written, checked by
// it as it is set, and a swatch of the background gradient.
#include "studio/win32/studio_window.h"

#include <optional>

#include "base/wide_text.h"
#include "builder/path_text.h"
#include "builder/value_text.h"
#include "studio/win32/pages/page_drawing.h"
#include "studio/win32/list_view.h"
#include "studio/win32/studio_common.h"

namespace studio {

using base::Wide;

namespace {

// The settings the tab offers: every key of the engine's table but the lists.
std::vector<const showpack::ManifestKey*> SettingKeys() {
  // Keeps only the keys in the show and build sections that do not repeat. The repeating list keys
  // are left to the other tabs.
  std::vector<const showpack::ManifestKey*> keys;
  for (const showpack::ManifestKey& key : showpack::ManifestKeys()) {
    if (!key.Repeats && (key.Section == "show" || key.Section == "build")) keys.push_back(&key);
  }
  return keys;
}

}  // namespace

// Rebuilds the key list on each call. A settingRow_ of -1, or any index past the end, gives
// nullptr.
const showpack::ManifestKey* StudioWindow::ChosenSettingKey() const {
  const auto keys = SettingKeys();
  return settingRow_ >= 0 && size_t(settingRow_) < keys.size() ? keys[size_t(settingRow_)] : nullptr;
}

// Show keys are listed by bare name, and build keys are prefixed, as in "[build] name".
// settingRow_ is read before the rows are rebuilt, and that row is reselected after filling_ is
// cleared.
void StudioWindow::FillSettings() {
  std::vector<std::vector<std::string>> rows;
  for (const showpack::ManifestKey* key : SettingKeys()) {
    const std::string name = key->Section == "show" ? std::string(key->Name) : "[" + std::string(key->Section) + "] " + std::string(key->Name);
    rows.push_back({name, document_.Setting(key->Section, key->Name)});
  }
  HWND list = Control(kSettingList);
  const int selected = settingRow_;
  filling_ = true;
  SetListRows(list, rows);
  filling_ = false;
  if (selected >= 0) SelectRows(list, {size_t(selected)});
  ShowSetting(selected);
  RefreshSettingsPages();
  InvalidateRect(Control(kSwatch), nullptr, FALSE);
}

// A row with no key resets settingRow_ to -1, blanks the fields, and disables editing. Browse is
// enabled only for path keys.
void StudioWindow::ShowSetting(int row) {
  settingRow_ = row;
  const showpack::ManifestKey* key = ChosenSettingKey();
  if (key == nullptr) settingRow_ = -1;
  SetWindowTextW(Control(kSettingName), key ? Wide(key->Name).c_str() : L"");
  SetWindowTextW(Control(kSettingHelp), key ? Wide(key->Help).c_str() : L"Choose a setting in the list.");
  SetWindowTextW(Control(kSettingEdit), key ? Wide(document_.Setting(key->Section, key->Name)).c_str() : L"");
  SetWindowTextW(Control(kSettingMessage), L"");
  for (int id : {kSettingEdit, kSettingApplyButton, kSettingDefaultButton}) EnableWindow(Control(id), key != nullptr);
  EnableWindow(Control(kSettingBrowseButton), key != nullptr && showpack::IsPathKey(*key));
}

// The buffer is allocated one longer than the length to hold the terminator, then resized to the
// count GetWindowTextW actually copied. A rejected value beeps, shows the reason and leaves the
// document unmarked.
void StudioWindow::ApplySetting() {
  const showpack::ManifestKey* chosen = ChosenSettingKey();
  if (chosen == nullptr) return;
  const showpack::ManifestKey& key = *chosen;
  HWND edit = Control(kSettingEdit);
  std::wstring text(size_t(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(edit, text.data(), int(text.size()))));
  try {
    document_.SetSetting(key.Section, key.Name, base::Utf8(text));
  } catch (const SettingError& error) {
    SetWindowTextW(Control(kSettingMessage), Wide(error.what()).c_str());
    MessageBeep(MB_ICONWARNING);
    return;
  }
  // The cell shows the value as the document stored it, which can differ from the typed text.
  SetListCell(Control(kSettingList), size_t(settingRow_), 1, document_.Setting(key.Section, key.Name));
  SetWindowTextW(Control(kSettingMessage), L"Set.");
  // These two keys are also shown on the Effects tab, so that tab is filled again.
  if (key.Name == "effects" || key.Name == "effect_speed") FillEffects();
  Edited();
}

// Refills both tabs, because the default value can differ from what either of them shows.
void StudioWindow::ResetSetting() {
  const showpack::ManifestKey* chosen = ChosenSettingKey();
  if (chosen == nullptr) return;
  const showpack::ManifestKey& key = *chosen;
  document_.ResetSetting(key.Section, key.Name);
  FillSettings();
  FillEffects();
  Edited();
}

// Output-file keys open a save dialog. Every other path key opens a single-file picture chooser.
// Cancelling either dialog changes nothing.
void StudioWindow::BrowseSetting() {
  const showpack::ManifestKey* chosen = ChosenSettingKey();
  if (chosen == nullptr) return;
  const showpack::ManifestKey& key = *chosen;
  std::optional<std::string> file;
  if (key.Shown.Control == showpack::KeyControl::OutputFile) {
    const OutputFileChoice choice = OutputFileChoiceFor(key.Name);
    file = PickFileToSave(Hwnd(), choice.Title, *choice.Types, choice.Suggested, choice.Extension);
  } else {
    const auto files = PickFilesToOpen(Hwnd(), L"Choose a picture", kPictureTypes, false);
    if (!files.empty()) file = files.front();
  }
  if (!file) return;
  try {
    document_.SetPathSetting(key.Section, key.Name, showpack::PathOfUtf8(*file));
  } catch (const SettingError& error) {
    SetWindowTextW(Control(kSettingMessage), Wide(error.what()).c_str());
    return;
  }
  FillSettings();
  RefreshPictures(SelectedRows(Control(kPictureList)));
  Edited();
}

// A colour that fails to parse falls back to 0xFFFFFF. A gradient style outside 1..8 falls back to
// 0.
void StudioWindow::PaintSwatch(const DRAWITEMSTRUCT& item) {
  const auto first = showpack::ParseColour(document_.Setting("show", "back_color"));
  const auto second = showpack::ParseColour(document_.Setting("show", "gradient_color"));
  const auto style = showpack::ParseWholeNumber(document_.Setting("show", "gradient_style"), 1, 8);
  DrawGradientSample(item.hDC, item.rcItem, style.value_or(0), first.value_or(0xFFFFFF), second.value_or(0xFFFFFF));
}

}  // namespace studio

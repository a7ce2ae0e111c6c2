#pragma once
// Viewer settings: the package defaults in ShowHeader and EffectSelection, the per-user values
// that override them, and the values of the configuration panel's controls.
#include <array>
#include <cstdint>
#include <string>

#include "base/effect_count.h"
#include "package/settings_store.h"
#include "package/show_package.h"

namespace package {

using EffectChecks = std::array<bool, base::kSelectableEffectCount>;  // item i = effect i + 1

// "\Software\Glimmerbox\" + title: the key of a show's settings below HKEY_CURRENT_USER.
std::string SettingsKeyPath(const std::string& showTitle);

// Viewer settings the package has no field for: the player's own defaults hold until the user
// stores a value, so adding one never changes a package's bytes.
struct ViewerOptions {
  bool EveryMonitor = true;  // a picture on every monitor; false: the others show the background

  bool operator==(const ViewerOptions&) const = default;
};

// The configuration panel's controls, as the dialog fills them and reads them back.
struct PanelValues {
  int32_t Seconds = 10;       // the seconds box, 1..60
  int32_t ImageOrder = 0;     // the order list's item index, -1 for none
  bool Stretch = false;       // check boxes
  bool Resize = false;
  int32_t EffectSpeed = 5;    // the speed track bar, 1..10
  EffectChecks Effects{};     // the effect list's check marks
  bool Loop = false;
  bool Shuffle = false;
  bool Mute = false;
  bool DesktopStart = false;
  bool EveryMonitor = true;

  bool operator==(const PanelValues&) const = default;
};

// Replaces the header's defaults, the effect selection and the options with the values stored
// for the show, in the stored order Seconds, Stretch, Resize, Loop, Mute, Effect, EffectSpeed,
// DesktopStart, EveryMonitor. A missing key or value keeps the value given; a value of the wrong
// type throws SettingTypeError.
void MergeStoredSettings(SettingsStore& store, const std::string& showTitle, ShowHeader& header,
                         std::string& effectSelection, ViewerOptions& options);

// The panel's values for merged settings; each control keeps to its own range.
PanelValues PanelValuesFor(const ShowHeader& header, const std::string& effectSelection,
                           const ViewerOptions& options);

// Writes all nine stored values from the panel, creating the key when missing.
void SaveSettings(SettingsStore& store, const std::string& showTitle, const PanelValues& panel);

// One byte i + 1 per checked item, in ascending order.
std::string EffectsToString(const EffectChecks& checks);
// Checks exactly the items a selection names; bytes outside 1..102 name no item.
EffectChecks StringToEffects(const std::string& selection);

}  // namespace package

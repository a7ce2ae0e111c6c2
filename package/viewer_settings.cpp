/*
 * Merges a show's stored per-user settings over the package values, converts the merged values
 * into panel controls, and writes the panel back. The merge and the save both find the key through
 * SettingsKeyPath. The merge opens it without creating it and the save creates it, and in both an
 * OpenedKey guard closes it. Effect check marks go to and from a string of one byte per checked
 * item; these are inverse for strings of distinct, ascending bytes in 1..kSelectableEffectCount.
 */
#include "package/viewer_settings.h"

#include <algorithm>

namespace package {
namespace {

// Closes the store's key on every way out.
class OpenedKey {
 public:
  explicit OpenedKey(SettingsStore& store) : store_(store) {}
  // Runs on every exit from the scope, including when a typed read throws SettingTypeError out of
  // the merge.
  ~OpenedKey() { store_.CloseKey(); }
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;

 private:
  SettingsStore& store_;
};

// A missing value leaves the target as it was; any non-zero integer, such as 7, reads as true.
void ReadBool(SettingsStore& store, const char* name, bool& target) {
  if (auto v = store.ReadInteger(name)) target = *v != 0;
}

void ReadInt(SettingsStore& store, const char* name, int32_t& target) {
  if (auto v = store.ReadInteger(name)) target = *v;
}

}  // namespace

// The title is appended unchanged after the fixed prefix.
std::string SettingsKeyPath(const std::string& showTitle) {
  return "\\Software\\Glimmerbox\\" + showTitle;
}

void MergeStoredSettings(SettingsStore& store, const std::string& showTitle, ShowHeader& header,
                         std::string& effectSelection, ViewerOptions& options) {
  // false means do not create. Returning before the guard exists means CloseKey is called only for
  // a key that was opened.
  if (!store.OpenKey(SettingsKeyPath(showTitle), false)) return;
  OpenedKey closer(store);
  ReadInt(store, "Seconds", header.Seconds);
  ReadBool(store, "Stretch", header.Stretch);
  ReadBool(store, "Resize", header.Resize);
  ReadBool(store, "Loop", header.Loop);
  ReadBool(store, "Mute", header.Mute);
  // A stored empty string is present and still replaces the package's selection.
  if (auto v = store.ReadString("Effect")) effectSelection = *v;
  ReadInt(store, "EffectSpeed", header.EffectSpeed);
  ReadBool(store, "DesktopStart", header.DesktopStart);
  ReadBool(store, "EveryMonitor", options.EveryMonitor);
}

PanelValues PanelValuesFor(const ShowHeader& header, const std::string& effectSelection,
                           const ViewerOptions& options) {
  PanelValues panel;
  // Out-of-range values are pulled to the nearest limit: 0 becomes 1 and 75 becomes 60.
  panel.Seconds = std::clamp(header.Seconds, 1, 60);
  // -1 selects no item in the order list.
  panel.ImageOrder = (header.ImageOrder >= 0 && header.ImageOrder <= 2) ? header.ImageOrder : -1;
  panel.Stretch = header.Stretch;
  panel.Resize = header.Resize;
  panel.EffectSpeed = std::clamp(header.EffectSpeed, 1, 10);
  panel.Effects = StringToEffects(effectSelection);
  panel.Loop = header.Loop;
  panel.Shuffle = header.Shuffle;
  panel.Mute = header.Mute;
  panel.DesktopStart = header.DesktopStart;
  panel.EveryMonitor = options.EveryMonitor;
  return panel;
}

void SaveSettings(SettingsStore& store, const std::string& showTitle, const PanelValues& panel) {
  // true creates the key when it is missing. The guard is built after the open, so the close
  // always follows it.
  store.OpenKey(SettingsKeyPath(showTitle), true);
  OpenedKey closer(store);
  store.WriteInteger("Seconds", panel.Seconds);
  store.WriteInteger("Stretch", panel.Stretch ? 1 : 0);
  store.WriteInteger("Resize", panel.Resize ? 1 : 0);
  store.WriteInteger("Loop", panel.Loop ? 1 : 0);
  store.WriteInteger("Mute", panel.Mute ? 1 : 0);
  store.WriteString("Effect", EffectsToString(panel.Effects));
  store.WriteInteger("EffectSpeed", panel.EffectSpeed);
  store.WriteInteger("DesktopStart", panel.DesktopStart ? 1 : 0);
  store.WriteInteger("EveryMonitor", panel.EveryMonitor ? 1 : 0);
}

std::string EffectsToString(const EffectChecks& checks) {
  std::string selection;
  // Item i is written as byte i + 1: item 0 becomes byte 1 and the last item becomes
  // kSelectableEffectCount.
  for (int32_t i = 0; i < base::kSelectableEffectCount; ++i) {
    if (checks[i]) selection.push_back(char(i + 1));
  }
  return selection;
}

EffectChecks StringToEffects(const std::string& selection) {
  EffectChecks checks{};
  // Reading the bytes as unsigned char makes 0x80..0xff compare as 128..255, so they fall outside
  // the range along with 0 and are ignored. Repeated bytes only set the same check again.
  for (unsigned char b : selection) {
    if (b >= 1 && b <= base::kSelectableEffectCount) checks[b - 1] = true;
  }
  return checks;
}

}  // namespace package

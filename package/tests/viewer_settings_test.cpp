/*
 * Tests how per-user values stored for a show replace the package's header values, the effect
 * selection and the viewer options, and how the merged values become panel controls and are saved
 * back. Every test uses a fresh MemorySettingsStore, so nothing carries over from one test to the
 * next. The merge and save calls take kTitle, and values planted under kKey are the ones they
 * read. The effect tests check the byte encoding shared by the stored "Effect" value and the
 * panel's check marks.
 */
#include "package/viewer_settings.h"

#include <gtest/gtest.h>

#include "package/memory_settings_store.h"

namespace package {
namespace {

const std::string kTitle = "Autumn";
// Must equal SettingsKeyPath(kTitle); values stored under any other key would never be read by the
// merge.
const std::string kKey = "\\Software\\Glimmerbox\\Autumn";

// These values differ from the PanelValues defaults in Seconds, Resize, EffectSpeed, ImageOrder
// and Shuffle, so a field left unmerged or unconverted shows up in the comparisons.
ShowHeader PackageDefaults() {
  ShowHeader h;
  h.Seconds = 7;
  h.Stretch = false;
  h.Resize = true;
  h.Loop = false;
  h.Mute = false;
  h.EffectSpeed = 4;
  h.DesktopStart = false;
  h.ImageOrder = 2;
  h.Shuffle = true;
  return h;
}

// With an empty store the key cannot be opened without creating it, so the merge returns before
// reading anything.
TEST(ViewerSettingsTest, NoKeyKeepsEveryPackageValue) {
  MemorySettingsStore store;
  ShowHeader h = PackageDefaults();
  std::string selection = "\x01\x02";
  ViewerOptions options;
  MergeStoredSettings(store, kTitle, h, selection, options);
  EXPECT_EQ(h, PackageDefaults());
  EXPECT_EQ(selection, "\x01\x02");
  EXPECT_TRUE(options.EveryMonitor) << "pictures on every monitor unless the user said no";
  EXPECT_TRUE(store.Keys.empty()) << "reading must not create the key";
}

// One stored value per case. Mute 7 and EveryMonitor 2 still read as true because any non-zero
// integer counts. Resize 0 overrides the package's true, and a stored empty Effect string still
// replaces the selection.
TEST(ViewerSettingsTest, StoredValuesReplacePackageValues) {
  struct Case {
    const char* name;
    MemorySettingsStore::Value value;
    // The check gets all three outputs; each case looks only at the one its value should change.
    void (*check)(const ShowHeader&, const std::string&, const ViewerOptions&);
  };
  using H = const ShowHeader&;
  using S = const std::string&;
  using O = const ViewerOptions&;
  const Case cases[] = {
      {"Mute", 1, [](H h, S, O) { EXPECT_TRUE(h.Mute); }},
      {"Mute", 7, [](H h, S, O) { EXPECT_TRUE(h.Mute); }},
      {"Resize", 0, [](H h, S, O) { EXPECT_FALSE(h.Resize); }},
      {"Seconds", 30, [](H h, S, O) { EXPECT_EQ(h.Seconds, 30); }},
      {"EffectSpeed", 9, [](H h, S, O) { EXPECT_EQ(h.EffectSpeed, 9); }},
      {"DesktopStart", 1, [](H h, S, O) { EXPECT_TRUE(h.DesktopStart); }},
      {"Effect", std::string(), [](H, S s, O) { EXPECT_EQ(s, ""); }},
      {"Effect", std::string("\x41"), [](H, S s, O) { EXPECT_EQ(s, "A"); }},
      {"EveryMonitor", 0, [](H, S, O o) { EXPECT_FALSE(o.EveryMonitor); }},
      {"EveryMonitor", 2, [](H, S, O o) { EXPECT_TRUE(o.EveryMonitor); }},
  };
  // A new store per case, so exactly one value is stored and the earlier cases leave nothing
  // behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySettingsStore store;
    store.Keys[kKey][c.name] = c.value;
    ShowHeader h = PackageDefaults();
    std::string selection = "\x01\x02";
    ViewerOptions options;
    MergeStoredSettings(store, kTitle, h, selection, options);
    c.check(h, selection, options);
  }
}

// Options are compared with the defaults, so EveryMonitor stays true when it is not stored.
TEST(ViewerSettingsTest, OnlyMuteStoredLeavesTheRestAlone) {
  MemorySettingsStore store;
  store.Keys[kKey]["Mute"] = 1;
  ShowHeader h = PackageDefaults();
  std::string selection = "\x05";
  ViewerOptions options;
  MergeStoredSettings(store, kTitle, h, selection, options);
  ShowHeader expected = PackageDefaults();
  expected.Mute = true;
  EXPECT_EQ(h, expected);
  EXPECT_EQ(selection, "\x05");
  EXPECT_EQ(options, ViewerOptions{});
}

// Each value has the other kind than the one the merge reads: integers for everything except
// Effect, which is read as a string.
TEST(ViewerSettingsTest, WrongTypeFailsTheRead) {
  const std::pair<const char*, MemorySettingsStore::Value> cases[] = {
      {"Seconds", std::string("10")}, {"Mute", std::string("1")}, {"Effect", 3},
      {"EveryMonitor", std::string("1")}};
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    MemorySettingsStore store;
    store.Keys[kKey][name] = value;
    ShowHeader h = PackageDefaults();
    std::string selection;
    ViewerOptions options;
    EXPECT_THROW(MergeStoredSettings(store, kTitle, h, selection, options), SettingTypeError);
  }
}

// Nine values: Seconds, Stretch, Resize, Loop, Mute, Effect, EffectSpeed, DesktopStart and
// EveryMonitor. ImageOrder and Shuffle have no stored value. Merging the saved key into the
// package defaults and converting again must reproduce the panel.
TEST(ViewerSettingsTest, SaveWritesAllNineValuesAndRoundTrips) {
  MemorySettingsStore store;
  PanelValues panel = PanelValuesFor(PackageDefaults(), std::string("\x01\x66", 2), ViewerOptions{});
  panel.DesktopStart = true;
  panel.EveryMonitor = false;
  SaveSettings(store, kTitle, panel);
  ASSERT_EQ(store.Keys.count(kKey), 1u);
  const auto& key = store.Keys[kKey];
  EXPECT_EQ(key.size(), 9u);
  EXPECT_EQ(std::get<std::string>(key.at("Effect")), std::string("\x01\x66", 2));
  EXPECT_EQ(std::get<int32_t>(key.at("DesktopStart")), 1);
  EXPECT_EQ(std::get<int32_t>(key.at("EveryMonitor")), 0);

  ShowHeader h = PackageDefaults();
  std::string selection;
  ViewerOptions options;
  MergeStoredSettings(store, kTitle, h, selection, options);
  panel.ImageOrder = h.ImageOrder;  // not stored: always the package's
  panel.Shuffle = h.Shuffle;
  EXPECT_EQ(PanelValuesFor(h, selection, options), panel);
}

// All items checked gives the bytes 1 through 102 in ascending order; no items checked gives an
// empty string.
TEST(ViewerSettingsTest, EffectSelectionEncoding) {
  EffectChecks all;
  all.fill(true);
  std::string expected;
  for (int i = 1; i <= 102; ++i) expected.push_back(char(i));
  EXPECT_EQ(EffectsToString(all), expected);
  EXPECT_EQ(EffectsToString(EffectChecks{}), "");

  // Order and repeats in a stored string do not matter; bytes outside 1..102 name nothing.
  EffectChecks checks = StringToEffects(std::string("\x05\x01\x05\x67\xff", 5));
  // The repeated 0x05 collapses into one check, 0x67 (103) and 0xff name no item, and the output
  // comes out ascending.
  EXPECT_EQ(EffectsToString(checks), std::string("\x01\x05", 2));
}

// Seconds 0 clamps up to 1, EffectSpeed 42 clamps down to 10, and ImageOrder 9 lies outside 0..2,
// so it becomes -1, no list item.
TEST(ViewerSettingsTest, PanelKeepsControlRanges) {
  ShowHeader h = PackageDefaults();
  h.Seconds = 0;
  h.EffectSpeed = 42;
  h.ImageOrder = 9;
  PanelValues panel = PanelValuesFor(h, "", ViewerOptions{});
  EXPECT_EQ(panel.Seconds, 1);
  EXPECT_EQ(panel.EffectSpeed, 10);
  EXPECT_EQ(panel.ImageOrder, -1);
}

}  // namespace
}  // namespace package

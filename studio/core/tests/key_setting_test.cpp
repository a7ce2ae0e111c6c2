// The settings pages' model: every control made from the key table, values read typed and
// written through the table's checks.
#include "studio/core/key_setting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "builder/tests/show_folder.h"

namespace studio {
namespace {

using showpack::KeyChoice;
using showpack::KeyControl;
using showpack::KeyPage;
using showpack::testing::ShowFolder;
using ::testing::HasSubstr;

// Walks every setting of the key table for the document and returns a copy of the first one whose
// key has this name. A misspelled name throws instead of returning a default, so the test fails at
// once. Writes through the copy still reach the document, as the manifest read after the typed
// writes shows.
KeySetting SettingOf(ShowDocument& document, std::string_view name) {
  for (KeySetting& setting : AdvancedSettings(document)) {
    if (setting.Key().Name == name) return setting;
  }
  throw std::logic_error("no key " + std::string(name));
}

class KeySettingTest : public ::testing::Test {
 protected:
  // a.jpg is written before show.ini because the manifest names it as its only picture. The
  // optional lets the document be opened here, after both files exist. "seconds = 7" is the one
  // written value, so the tests can tell a written value from a default.
  KeySettingTest() {
    folder_.Write("a.jpg", "picture bytes");
    document_.emplace(ShowDocument::Open(folder_.Write("show.ini", "[show]\nseconds = 7\n[pictures]\npicture = a.jpg\n")));
  }
  KeySetting Setting(std::string_view name) { return SettingOf(*document_, name); }

  ShowFolder folder_;
  std::optional<ShowDocument> document_;
};

// Checks three things for an empty show: each page lists at least one setting, each setting has a
// label and help text, and no setting appears on two pages. insert's second member is false when
// the name is already in the set.
TEST(SettingsPagesTest, EveryPageHasControlsWithLabelsAndEverySettingIsOnOneOrOnTheRawList) {
  ShowDocument document = ShowDocument::Empty();
  std::set<std::string_view> onPages;
  for (const SettingsPage& page : SettingsPages()) {
    const std::vector<KeySetting> settings = PageSettings(document, page.Page);
    EXPECT_FALSE(settings.empty()) << page.Title;
    for (const KeySetting& setting : settings) {
      EXPECT_FALSE(setting.Label().empty()) << setting.Key().Name;
      EXPECT_FALSE(setting.Help().empty()) << setting.Key().Name;
      EXPECT_TRUE(onPages.insert(setting.Key().Name).second) << setting.Key().Name << " is on two pages";
    }
  }
  // Only the effect list has its own page; every other setting is on one of these.
  for (const KeySetting& setting : AdvancedSettings(document)) {
    // A setting missing from every page passes only if the table puts it on the Effects page.
    EXPECT_TRUE(onPages.contains(setting.Key().Name) || setting.Key().Shown.Page == KeyPage::Effects)
        << setting.Key().Name;
    // In an empty show every value is the table's default, so an empty Problem means each default
    // passes its own key's checks.
    EXPECT_EQ(setting.Problem(), "") << setting.Key().Name << ": its default is refused";
  }
}

TEST(SettingsPagesTest, EveryChoiceOfTheTableIsAValueTheTableTakes) {
  ShowDocument document = ShowDocument::Empty();
  for (KeySetting& setting : AdvancedSettings(document)) {
    // Only choice controls are checked. Each must offer at least two choices, and setting each
    // index must give that choice's value as the text and report the same index back.
    if (setting.Control() != KeyControl::Choice) continue;
    const std::vector<KeyChoice> choices = setting.Choices();
    EXPECT_GE(choices.size(), 2u) << setting.Key().Name;
    for (size_t i = 0; i < choices.size(); ++i) {
      EXPECT_FALSE(choices[i].Words.empty());
      EXPECT_EQ(setting.SetChoice(i), "") << choices[i].Value;
      EXPECT_EQ(setting.Text(), choices[i].Value);
      EXPECT_EQ(setting.ChoiceIndex(), i);
    }
  }
}

TEST_F(KeySettingTest, ReadsTheWrittenValueOrTheDefaultTyped) {
  EXPECT_EQ(Setting("seconds").Number(), 7);
  EXPECT_TRUE(Setting("seconds").Written());
  EXPECT_EQ(Setting("seconds").Unit(), "seconds");
  EXPECT_EQ(Setting("seconds").Low(), 1);
  EXPECT_EQ(Setting("seconds").High(), 60);
  // effect_speed is not in the fixture's manifest, so 5 here is the table's default and Written is
  // false.
  EXPECT_EQ(Setting("effect_speed").Number(), 5);
  EXPECT_FALSE(Setting("effect_speed").Written());
  EXPECT_EQ(Setting("resize").YesNo(), true);
  EXPECT_EQ(Setting("back_color").Colour(), 0x000000u);
  EXPECT_EQ(Setting("gradient_color").Colour(), 0x800000u);  // #000080: blue in the high byte
  // An empty path means no background file is set.
  EXPECT_EQ(Setting("background").File(), std::filesystem::path());
}

TEST_F(KeySettingTest, TypedWritesGiveTheManifestText) {
  struct Case {
    std::string_view Key;
    std::function<std::string(KeySetting&)> Write;
    std::string_view Text;
  } cases[] = {
      {"seconds", [](KeySetting& s) { return s.SetNumber(30); }, "30"},
      {"gradient_style", [](KeySetting& s) { return s.SetNumber(8); }, "8"},
      {"desktop_start", [](KeySetting& s) { return s.SetYesNo(true); }, "yes"},
      {"back_color", [](KeySetting& s) { return s.SetColour(0x00336699); }, "#996633"},
      {"order", [](KeySetting& s) { return s.SetChoice(2); }, "mixed"},
      {"max_size", [](KeySetting& s) { return s.SetChoice(0); }, "original"},
      {"caption_position", [](KeySetting& s) { return s.SetChoice(0); }, "bottom-left"},
      {"background", [&](KeySetting& s) { return s.SetFile(folder_ / "a.jpg"); }, "a.jpg"},
      {"title", [](KeySetting& s) { return s.Set("  Lakes  "); }, "Lakes"},
  };
  // All nine writes go to one document, so the manifest read afterwards sees every one of them.
  // Each typed setter returns an empty string when the value is taken.
  for (const Case& c : cases) {
    KeySetting setting = Setting(c.Key);
    EXPECT_EQ(c.Write(setting), "") << c.Key;
    EXPECT_EQ(setting.Text(), c.Text) << c.Key;
  }
  const showpack::Manifest manifest = document_->Manifest();
  EXPECT_EQ(manifest.Contents.Settings.Seconds, 30);
  // The choice at index 2, "mixed", is read by the engine as image order 2.
  EXPECT_EQ(manifest.Contents.Settings.ImageOrder, 2);
  // "original", choice 0 of max_size, leaves the manifest with no size limit.
  EXPECT_FALSE(manifest.Options.MaxSize.has_value());
  // The colour integer keeps its low byte first in the text: 0x00336699 gives 99, 66, 33, so it is
  // written as "#996633".
  EXPECT_EQ(manifest.Contents.Settings.BackColor, 0x00336699u);
}

TEST_F(KeySettingTest, ARefusedValueSaysWhyAndLeavesTheShowAsItWas) {
  struct Case {
    std::string_view Key;
    std::string_view Value;
    std::string_view Reason;
  } cases[] = {
      {"seconds", "0", "seconds must be a whole number from 1 to 60"},
      {"seconds", "ten", "seconds must be"},
      {"back_color", "red", "#RRGGBB"},
      {"background", "missing.jpg", "missing.jpg"},
      {"caption", "{place}", "unknown field {place}"},
      {"title", "two\nlines", "must be one line"},
  };
  const std::string before = document_->Text();
  for (const Case& c : cases) {
    EXPECT_THAT(Setting(c.Key).Set(c.Value), HasSubstr(c.Reason)) << c.Key << " = " << c.Value;
  }
  // Index 99 is reported one-based, as choice 100.
  EXPECT_THAT(Setting("order").SetChoice(99), HasSubstr("no choice 100"));
  EXPECT_EQ(document_->Text(), before);
  EXPECT_FALSE(document_->Modified());
}

TEST(KeySettingHandEditedTest, AValueNoneOfTheChoicesIsShownAsItStandsAndAWrongOneWithItsProblem) {
  ShowFolder folder;
  folder.Write("a.jpg", "picture bytes");
  ShowDocument document = ShowDocument::Open(
      folder.Write("show.ini", "[show]\nmax_size = 2000x1000\nseconds = 99\n[pictures]\npicture = a.jpg\n"));
  KeySetting size = SettingOf(document, "max_size");
  // A hand-written size that matches none of the choices becomes the first choice, with the words
  // and the value both being the text as written. It is selected and reports no problem.
  EXPECT_EQ(size.Choices().front(), (KeyChoice{"2000x1000", "2000x1000"}));
  EXPECT_EQ(size.ChoiceIndex(), 0u);
  EXPECT_EQ(size.Problem(), "");

  KeySetting seconds = SettingOf(document, "seconds");
  // 99 is outside 1 to 60, so the typed reading gives no number and Problem explains why.
  EXPECT_EQ(seconds.Number(), std::nullopt);
  EXPECT_THAT(seconds.Problem(), HasSubstr("from 1 to 60"));
  // Reset removes the written value. The number then reads as the table's default of 10, and the
  // key counts as unwritten.
  seconds.Reset();
  EXPECT_EQ(seconds.Number(), 10);
  EXPECT_FALSE(seconds.Written());
}

}  // namespace
}  // namespace studio

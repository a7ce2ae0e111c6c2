/*
 * Tests SaverController against the fake window and system. Each Saver makes one call log, a
 * window and a system that write to it, and then the controller. The mode cases feed it
 * command-line arguments, call Loaded, and compare the returned ShowMode and a one-line summary of
 * what the fakes were left with. The destruction and password cases clear the log after Loaded.
 * They then compare the exact calls that the destructor or VerifyPassword makes, in order.
 */
#include "player/controller/saver_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/controller/tests/fake_saver.h"

namespace controller {
namespace {

// What the arrangements left on the window and the system, as words in a fixed order.
std::string Describe(const FakeSaverWindow& window, const FakeSaverSystem& system) {
  // Words are added in the order of the lines below, not the order of the calls, so two runs that
  // end in the same state give the same string.
  std::vector<std::string> words;
  // Each word is built even when it is not wanted; the value_or defaults below exist only so that
  // building it never reads an empty optional.
  auto add = [&](bool on, std::string word) {
    if (on) words.push_back(std::move(word));
  };
  // Normal is the starting state, so an untouched window adds nothing here.
  add(window.Shown != WindowState::Normal, NameOf(window.Shown));
  // An unset optional adds no word at all, which keeps a panel never touched apart from one
  // explicitly hidden ("panel-hidden").
  add(window.PanelVisible.has_value(), window.PanelVisible.value_or(false) ? "panel-shown" : "panel-hidden");
  add(window.Borderless, "borderless");
  add(window.DialogBorder, "dialog-border");
  add(window.StayOnTop, "on-top");
  add(window.ClientSize.has_value(), "client=" + std::to_string(window.ClientSize.value_or(WindowSize{}).Width) + "x" +
                                       std::to_string(window.ClientSize.value_or(WindowSize{}).Height));
  add(window.Centered, "centered");
  add(window.OffScreen, "off-screen");
  add(system.EmbeddedIn.has_value(), "embedded=" + std::to_string(system.EmbeddedIn.value_or(0)));
  add(system.ScreenSaverRunning, "running");
  // PointerShows is the net count of ShowPointer calls: one hide and no show gives "pointer-1",
  // and a hide then a show cancel out to no word.
  add(system.PointerShows != 0, "pointer" + std::to_string(system.PointerShows));
  add(system.Hooked, "hooked");
  // std::map iterates by ascending handle, so windows 99 and 500 always come out in that order
  // whatever order the calls came in.
  for (const auto& [window, enabled] : system.WindowEnabled) {
    add(true, "window" + std::to_string(window) + (enabled ? "-enabled" : "-disabled"));
  }
  // Front requests keep their call order and their repeats, so bringing one window forward twice
  // gives two words.
  for (int32_t window : system.WindowsInFront) add(true, "window" + std::to_string(window) + "-front");
  add(system.PasswordChangedFor.has_value(), "password-change=" + std::to_string(system.PasswordChangedFor.value_or(0)));
  for (const std::string& text : system.Information) add(true, "information:" + text);
  add(system.Terminated, "terminated");
  std::string joined;
  // Words are joined by single spaces with none leading, and no words gives an empty string.
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The controller as the player's main window sets it up.
struct Saver {
  // HasPanel is set before the controller exists, so every question the controller asks about the
  // panel already gets this answer.
  explicit Saver(std::vector<std::string> args, bool windowHasPanel = true) {
    Window.HasPanel = windowHasPanel;
    Controller = std::make_unique<SaverController>(Window, System, std::move(args));
  }
  std::string State() const { return Describe(Window, System); }

  // Members are built in declaration order and destroyed in reverse. The log therefore exists
  // before the fakes that keep references to it. The controller is destroyed first, while the
  // window, the system and the log it calls are still alive.
  CallLog Log;
  FakeSaverWindow Window{Log};
  FakeSaverSystem System{Log};
  std::unique_ptr<SaverController> Controller;
};

struct ModeCase {
  const char* Name;
  std::vector<std::string> Args;
  bool WindowHasPanel;
  std::string State;              // after Loaded
  // Left empty for the password-change cases, where Loaded returns no mode.
  std::optional<ShowMode> Mode;  // what Loaded returns
};

class SaverModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SaverModeTest, ArrangesTheModeThenReturnsIt) {
  const ModeCase& c = GetParam();
  Saver saver(c.Args, c.WindowHasPanel);
  // Loaded runs before State() is read, so the summary holds everything the mode arranged.
  EXPECT_EQ(saver.Controller->Loaded(), c.Mode);
  EXPECT_EQ(saver.State(), c.State);
}

// Built the way Describe prints a message box, so it can be appended to an expected summary.
const std::string kInformation = std::string("information:") + kConfigurationBoxMessage;
// The 300x200 is the fake window's default PanelSize, copied into the client size.
const std::string kPanel = "panel-shown dialog-border client=300x200 centered";
// Started from the display settings of older systems: their dialog, found by its caption, is
// disabled and brought to the front. Since Vista the command line names the window, which is
// disabled where it is, and the caption is not looked for.
const std::string kPanelFromDisplayProperties = kPanel + " window500-disabled window500-front";
// The handle comes from "/c:1234", so no caption search is needed for the parent.
const std::string kPanelWithParent = kPanel + " window1234-disabled";
// pointer-1 is the single hide of the full-screen show.
const std::string kFullScreen = "maximized panel-hidden borderless on-top running pointer-1 hooked";
const std::string kUnembeddedPreview = "panel-hidden";

// These cases show how the arguments are read. Only the first argument counts, and its second
// character picks the mode in either case, so "xS" and "-P" work. A lone "s" has no second
// character and gives configuration. A preview parent of -1 or a non-number embeds nowhere, and a
// non-numeric password owner becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SaverModeTest,
    ::testing::Values(
        ModeCase{"PreviewEmbedded",
                 {"/p", "1234"},
                 true,
                 "panel-hidden embedded=1234",
                 ShowMode::Preview},
        ModeCase{"PreviewWithoutParent", {"/p"}, true, kUnembeddedPreview, ShowMode::Preview},
        ModeCase{"PreviewParentMinusOne", {"-P", "-1"}, true, kUnembeddedPreview,
                 ShowMode::Preview},
        ModeCase{"PreviewParentNotANumber", {"/p", "window"}, true, kUnembeddedPreview,
                 ShowMode::Preview},
        ModeCase{"FullScreen", {"/s"}, true, kFullScreen, ShowMode::FullScreen},
        ModeCase{"FullScreenAnyFirstCharacter", {"xS"}, true, kFullScreen, ShowMode::FullScreen},
        ModeCase{"FullScreenLongArgument", {"/scr", "1234"}, true, kFullScreen,
                 ShowMode::FullScreen},
        ModeCase{"ConfigurationFromDisplayProperties", {"/c"}, true, kPanelFromDisplayProperties,
                 ShowMode::Configuration},
        ModeCase{"ConfigurationWithParent", {"/c:1234"}, true, kPanelWithParent, ShowMode::Configuration},
        ModeCase{"NoArgument", {}, true, kPanel, ShowMode::Configuration},
        ModeCase{"EmptyArgument", {""}, true, kPanel, ShowMode::Configuration},
        ModeCase{"BareLetter", {"s"}, true, kPanel, ShowMode::Configuration},
        ModeCase{"UnknownLetter", {"/x", "1234"}, true, kPanel, ShowMode::Configuration},
        ModeCase{"OnlyTheFirstArgumentCounts", {"p", "/s"}, true, kPanel, ShowMode::Configuration},
        // Without a panel: the window off screen behind a message box, the parent disabled while
        // it shows and enabled after, then the end.
        ModeCase{"MessageFromDisplayProperties",
                 {"/c"},
                 false,
                 "off-screen window500-enabled window500-front " + kInformation + " terminated",
                 ShowMode::Configuration},
        ModeCase{"MessageWithParent",
                 {"/c:1234"},
                 false,
                 "off-screen window1234-enabled window1234-front " + kInformation + " terminated",
                 ShowMode::Configuration},
        ModeCase{"MessageWithoutArgument",
                 {},
                 false,
                 "off-screen " + kInformation + " terminated",
                 ShowMode::Configuration},
        ModeCase{"PasswordChange",
                 {"/a", "4321"},
                 true,
                 "minimized panel-hidden password-change=4321 terminated",
                 {}},
        ModeCase{"PasswordChangeOwnerNotANumber",
                 {"-A", "owner"},
                 false,
                 "minimized password-change=0 terminated",
                 {}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.Name); });

TEST(ScreenSaverTest, MessageOnAMaximizedWindowPutsItBackToNormalFirst) {
  Saver saver({"/c"}, /*windowHasPanel=*/false);
  saver.Window.Shown = WindowState::Maximized;
  EXPECT_EQ(saver.Controller->Loaded(), ShowMode::Configuration);
  const auto normal = std::find(saver.Log.begin(), saver.Log.end(), "SetState normal");
  const auto offScreen = std::find(saver.Log.begin(), saver.Log.end(), "MoveOffScreen");
  // ASSERT stops the test here when MoveOffScreen never happened, so the comparison below never
  // uses an end iterator for it.
  ASSERT_NE(offScreen, saver.Log.end());
  // If "SetState normal" is missing, find returns end, which is never less than a found position,
  // so this also fails when the state is not reset at all.
  EXPECT_LT(normal, offScreen);
}

struct DestroyCase {
  std::vector<std::string> Args;
  CallLog Expected;
};

class DestroyTest : public ::testing::TestWithParam<DestroyCase> {};

// Whatever the mode changed or not, destruction restores the system keys and the pointer.
TEST_P(DestroyTest, UndoesTheArrangementsInEveryMode) {
  Saver saver(GetParam().Args);
  saver.Controller->Loaded();
  // Only the destructor's calls stay in the log for the comparison.
  saver.Log.clear();
  // Resetting the unique_ptr runs the controller's destructor while the fakes are still alive.
  saver.Controller.reset();
  EXPECT_EQ(saver.Log, GetParam().Expected);
}

// The three restore calls every mode gets, in this order.
const CallLog kRestore = {"UnhookWindowProc", "SetScreenSaverRunning 0", "ShowPointer 1"};

// Only the configuration cases add a parent to re-enable and bring forward between unhooking and
// stopping the run flag. It is 99 when named on the command line, and 500 when found by the
// display settings caption.
INSTANTIATE_TEST_SUITE_P(
    Modes, DestroyTest,
    ::testing::Values(DestroyCase{{"/s"}, kRestore}, DestroyCase{{"/p", "1234"}, kRestore},
                      DestroyCase{{"/a"}, kRestore}, DestroyCase{{}, kRestore},
                      DestroyCase{{"/c:99"},
                                  {"UnhookWindowProc", "SetWindowEnabled 99 1", "BringWindowToFront 99",
                                   "SetScreenSaverRunning 0", "ShowPointer 1"}},
                      DestroyCase{{"/c"},
                                  {"UnhookWindowProc", "SetWindowEnabled 500 1", "BringWindowToFront 500",
                                   "SetScreenSaverRunning 0", "ShowPointer 1"}}));

// Older systems without the display settings open: no window to disable, none to enable after.
TEST(ConfigurationParentTest, NoDisplaySettingsOpenLeavesEveryWindowAlone) {
  Saver saver({"/c"});
  // With no captions known, FindWindowByCaption returns 0 for every search.
  saver.System.WindowsByCaption.clear();
  saver.Controller->Loaded();
  // kPanel alone: no window words, so no window was disabled or brought forward on load.
  EXPECT_EQ(saver.State(), kPanel);
  saver.Controller.reset();
  EXPECT_TRUE(saver.System.WindowEnabled.empty());
  EXPECT_TRUE(saver.System.WindowsInFront.empty());
}

struct PasswordCase {
  const char* Name;
  std::vector<std::string> Args;
  bool HasPassword;
  bool Accepted;
  bool Answer;
  CallLog Expected;
};

class VerifyPasswordTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(VerifyPasswordTest, AsksTheSystemOnlyInTheFullScreenShowWithAPassword) {
  const PasswordCase& c = GetParam();
  Saver saver(c.Args);
  saver.System.HasPassword = c.HasPassword;
  saver.System.PasswordAccepted = c.Accepted;
  saver.Controller->Loaded();
  // Only the calls made by VerifyPassword are left to compare.
  saver.Log.clear();
  EXPECT_EQ(saver.Controller->VerifyPassword(), c.Answer);
  EXPECT_EQ(saver.Log, c.Expected);
}

// VerifyPassword shows the pointer first in every mode. Only the full-screen mode goes on to ask
// whether a password is used, and only a yes leads to the check. Every case answers true except a
// refused check, which hides the pointer again.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyPasswordTest,
    ::testing::Values(
        PasswordCase{"NoPassword", {"/s"}, false, false, true, {"ShowPointer 1", "UsesPassword"}},
        PasswordCase{"Accepted",
                     {"/s"},
                     true,
                     true,
                     true,
                     {"ShowPointer 1", "UsesPassword", "VerifyScreenSavePassword"}},
        // A refused password keeps the show on, its pointer hidden again.
        PasswordCase{"Refused",
                     {"/s"},
                     true,
                     false,
                     false,
                     {"ShowPointer 1", "UsesPassword", "VerifyScreenSavePassword", "ShowPointer 0"}},
        PasswordCase{"Preview", {"/p", "1234"}, true, false, true, {"ShowPointer 1"}},
        PasswordCase{"Configuration", {"/c"}, true, false, true, {"ShowPointer 1"}},
        PasswordCase{"NoArgument", {}, true, false, true, {"ShowPointer 1"}}),
    [](const ::testing::TestParamInfo<PasswordCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace controller

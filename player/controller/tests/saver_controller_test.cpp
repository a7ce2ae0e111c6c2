#include "player/controller/saver_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "player/controller/tests/fake_saver.h"

namespace controller {
namespace {

// What the arrangements left on the form and the system, as words in a fixed order.
std::string Describe(const FakeSaverForm& form, const FakeSaverSystem& system) {
  std::vector<std::string> words;
  auto add = [&](bool on, std::string word) {
    if (on) words.push_back(std::move(word));
  };
  add(form.State != FormState::Normal, NameOf(form.State));
  add(form.PanelVisible.has_value(), form.PanelVisible.value_or(false) ? "panel-shown" : "panel-hidden");
  add(form.Borderless, "borderless");
  add(form.DialogBorder, "dialog-border");
  add(form.StayOnTop, "on-top");
  add(form.ClientSize.has_value(), "client=" + std::to_string(form.ClientSize.value_or(FormSize{}).Width) + "x" +
                                       std::to_string(form.ClientSize.value_or(FormSize{}).Height));
  add(form.Centered, "centered");
  add(form.Left.has_value(), "left=" + std::to_string(form.Left.value_or(0)));
  add(system.EmbeddedIn.has_value(), "embedded=" + std::to_string(system.EmbeddedIn.value_or(0)));
  add(system.ScreenSaverRunning, "running");
  add(system.PointerShows != 0, "pointer" + std::to_string(system.PointerShows));
  add(system.Hooked, "hooked");
  for (const auto& [window, enabled] : system.WindowEnabled) {
    add(true, "window" + std::to_string(window) + (enabled ? "-enabled" : "-disabled"));
  }
  for (int32_t window : system.WindowsInFront) add(true, "window" + std::to_string(window) + "-front");
  add(system.PasswordChangedFor.has_value(), "password-change=" + std::to_string(system.PasswordChangedFor.value_or(0)));
  for (const std::string& text : system.Information) add(true, "information:" + text);
  add(system.Terminated, "terminated");
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// The controller as the player's main window sets it up, with the three mode events handled:
// each handler notes its event and the state the arrangements had left when it fired.
struct Saver {
  explicit Saver(std::vector<std::string> args, bool formHasPanel = true, bool withHandlers = true) {
    Form.HasPanel = formHasPanel;
    Controller = std::make_unique<SaverController>(Form, System, std::move(args));
    if (withHandlers) {
      Controller->OnPreviewActive = [this] { Note("OnPreviewActive"); };
      Controller->OnMainSaverActive = [this] { Note("OnMainSaverActive"); };
      Controller->OnConfigBoxActive = [this] { Note("OnConfigBoxActive"); };
    }
  }
  void Note(const std::string& event) { Events.push_back(event + ": " + State()); }
  std::string State() const { return Describe(Form, System); }

  CallLog Log;
  std::vector<std::string> Events;
  FakeSaverForm Form{Log};
  FakeSaverSystem System{Log};
  std::unique_ptr<SaverController> Controller;
};

struct ModeCase {
  const char* Name;
  std::vector<std::string> Args;
  bool FormHasPanel;
  std::string State;                // after Loaded
  std::vector<std::string> Events;  // each with the state when it fired
};

class SaverModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SaverModeTest, ArrangesTheModeThenFiresItsEventOnce) {
  const ModeCase& c = GetParam();
  Saver saver(c.Args, c.FormHasPanel);
  saver.Controller->Loaded();
  EXPECT_EQ(saver.State(), c.State);
  EXPECT_EQ(saver.Events, c.Events);
}

TEST_P(SaverModeTest, AnEventWithoutHandlerIsSkipped) {
  const ModeCase& c = GetParam();
  Saver saver(c.Args, c.FormHasPanel, /*withHandlers=*/false);
  saver.Controller->Loaded();
  EXPECT_EQ(saver.State(), c.State);
}

const std::string kInformation = std::string("information:") + kConfigurationBoxMessage;
const std::string kPanel = "panel-shown dialog-border client=300x200 centered";
// Started from the display settings of older systems: their dialog, found by its caption, is
// disabled and brought to the front. Since Vista the command line names the window, which is
// disabled where it is, and the caption is not looked for.
const std::string kPanelFromDisplayProperties = kPanel + " window500-disabled window500-front";
const std::string kPanelWithParent = kPanel + " window1234-disabled";
const std::string kFullScreen = "maximized panel-hidden borderless on-top running pointer-1 hooked";
const std::string kUnembeddedPreview = "panel-hidden";

INSTANTIATE_TEST_SUITE_P(
    Modes, SaverModeTest,
    ::testing::Values(
        ModeCase{"PreviewEmbedded",
                 {"/p", "1234"},
                 true,
                 "panel-hidden embedded=1234",
                 {"OnPreviewActive: panel-hidden embedded=1234"}},
        ModeCase{"PreviewWithoutParent", {"/p"}, true, kUnembeddedPreview, {"OnPreviewActive: " + kUnembeddedPreview}},
        ModeCase{"PreviewParentMinusOne", {"-P", "-1"}, true, kUnembeddedPreview,
                 {"OnPreviewActive: " + kUnembeddedPreview}},
        ModeCase{"PreviewParentNotANumber", {"/p", "window"}, true, kUnembeddedPreview,
                 {"OnPreviewActive: " + kUnembeddedPreview}},
        ModeCase{"FullScreen", {"/s"}, true, kFullScreen, {"OnMainSaverActive: " + kFullScreen}},
        ModeCase{"FullScreenAnyFirstCharacter", {"xS"}, true, kFullScreen, {"OnMainSaverActive: " + kFullScreen}},
        ModeCase{"FullScreenLongArgument", {"/scr", "1234"}, true, kFullScreen,
                 {"OnMainSaverActive: " + kFullScreen}},
        ModeCase{"ConfigurationFromDisplayProperties", {"/c"}, true, kPanelFromDisplayProperties,
                 {"OnConfigBoxActive: " + kPanelFromDisplayProperties}},
        ModeCase{"ConfigurationWithParent", {"/c:1234"}, true, kPanelWithParent,
                 {"OnConfigBoxActive: " + kPanelWithParent}},
        ModeCase{"NoArgument", {}, true, kPanel, {"OnConfigBoxActive: " + kPanel}},
        ModeCase{"EmptyArgument", {""}, true, kPanel, {"OnConfigBoxActive: " + kPanel}},
        ModeCase{"BareLetter", {"s"}, true, kPanel, {"OnConfigBoxActive: " + kPanel}},
        ModeCase{"UnknownLetter", {"/x", "1234"}, true, kPanel, {"OnConfigBoxActive: " + kPanel}},
        ModeCase{"OnlyTheFirstArgumentCounts", {"p", "/s"}, true, kPanel, {"OnConfigBoxActive: " + kPanel}},
        // Without a panel: a message box off screen, the event behind it, then the end.
        ModeCase{"MessageFromDisplayProperties",
                 {"/c"},
                 false,
                 "left=-740 window500-enabled window500-front " + kInformation + " terminated",
                 {"OnConfigBoxActive: left=-740 window500-disabled " + kInformation}},
        ModeCase{"MessageWithParent",
                 {"/c:1234"},
                 false,
                 "left=-740 window1234-enabled window1234-front " + kInformation + " terminated",
                 {"OnConfigBoxActive: left=-740 window1234-disabled " + kInformation}},
        ModeCase{"MessageWithoutArgument",
                 {},
                 false,
                 "left=-740 " + kInformation + " terminated",
                 {"OnConfigBoxActive: left=-740 " + kInformation}},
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

TEST(ScreenSaverTest, MessageOnAMaximizedFormPutsItBackToNormalFirst) {
  Saver saver({"/c"}, /*formHasPanel=*/false);
  saver.Form.State = FormState::Maximized;
  saver.Form.Width = 1024;
  saver.Controller->Loaded();
  EXPECT_EQ(saver.Form.State, FormState::Normal);
  EXPECT_EQ(saver.Form.Left, -1124);
  EXPECT_EQ(saver.Events.size(), 1u);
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
  saver.Log.clear();
  saver.Controller.reset();
  EXPECT_EQ(saver.Log, GetParam().Expected);
}

const CallLog kRestore = {"UnhookWindowProc", "SetScreenSaverRunning 0", "ShowPointer 1"};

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
  saver.System.WindowsByCaption.clear();
  saver.Controller->Loaded();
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
  saver.Log.clear();
  EXPECT_EQ(saver.Controller->VerifyPassword(), c.Answer);
  EXPECT_EQ(saver.Log, c.Expected);
}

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

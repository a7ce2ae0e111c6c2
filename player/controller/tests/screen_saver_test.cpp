/*
 * Tests TScreenSaver against a fake form and the fake system, which write to one shared call log.
 * The three mode events are set to log their own names, so each test can check where an event
 * falls among the arrangements. The mode cases compare the whole log after Loaded, once with the
 * handlers set and once without them. Further cases cover the fallback to the message box, the
 * calls the destructor makes and the calls VerifyPassword makes.
 */
#include "player/controller/screen_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "player/controller/tests/fake_saver.h"

namespace controller {
namespace {

const std::string kInformation = std::string("ShowInformation ") + kConfigurationBoxMessage;

// The controller as the player's main window sets it up: its panel declared, the three mode
// events handled (and logged, so they land in order among the arrangements).
struct Saver {
  // Every Saver starts with the panel declared; the tests that need the message box change the
  // style after construction.
  explicit Saver(std::vector<std::string> args, bool formHasPanel = true, bool withHandlers = true) {
    Form.HasPanel = formHasPanel;
    Controller = std::make_unique<TScreenSaver>(Form, System, std::move(args));
    Controller->ConfigurationBoxStyle = TConfigBoxStyle::cbsPanel;
    Controller->ConfigurationBoxPanel = true;
    if (withHandlers) {
      // The handlers capture this, so the Saver must stay where it was made for as long as the
      // controller can fire them.
      Controller->OnPreviewActive = [this] { Log.push_back("OnPreviewActive"); };
      Controller->OnMainSaverActive = [this] { Log.push_back("OnMainSaverActive"); };
      Controller->OnConfigBoxActive = [this] { Log.push_back("OnConfigBoxActive"); };
    }
  }

  // Declared before the fakes that keep a reference to it, and the controller last, so the
  // controller's destructor still finds the form, the system and the log alive.
  CallLog Log;
  FakeSaverForm Form{Log};
  FakeSaverSystem System{Log};
  std::unique_ptr<TScreenSaver> Controller;
};

struct ModeCase {
  const char* Name;
  std::vector<std::string> Args;
  bool FormHasPanel;
  CallLog Expected;  // from Loaded on
};

class ModeOrderTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeOrderTest, ArrangementsComeBeforeTheModeEvent) {
  const ModeCase& c = GetParam();
  Saver saver(c.Args, c.FormHasPanel);
  saver.Controller->Loaded();
  // The whole log is compared, so every extra, missing or reordered call fails the case.
  EXPECT_EQ(saver.Log, c.Expected);
}

TEST_P(ModeOrderTest, AnEventWithoutHandlerIsSkipped) {
  const ModeCase& c = GetParam();
  Saver saver(c.Args, c.FormHasPanel, /*withHandlers=*/false);
  saver.Controller->Loaded();
  CallLog expected = c.Expected;
  // The handler entries are the only log lines starting with "On", so removing them gives what the
  // same run logs with no handlers set.
  std::erase_if(expected, [](const std::string& call) { return call.starts_with("On"); });
  EXPECT_EQ(saver.Log, expected);
}

// The panel is hidden before it is shown again. It then gets the normal state, a dialog border,
// the client size from the form's 300x200 panel and centring, and the event fires last.
const CallLog kPanelConfiguration = {"SetConfigurationPanelVisible 0", "SetConfigurationPanelVisible 1",
                                     "SetWindowState wsNormal",        "SetDialogBorder",
                                     "SetClientSize 300x200",          "CenterOnScreen",
                                     "OnConfigBoxActive"};

// Disabling the display settings and bringing them forward both come after the window is laid out
// and before the event.
const CallLog kPanelConfigurationFromDisplayProperties = {
    "SetConfigurationPanelVisible 0", "SetConfigurationPanelVisible 1",
    "SetWindowState wsNormal",        "SetDialogBorder",
    "SetClientSize 300x200",          "CenterOnScreen",
    "EnableDisplayProperties 0",      "BringDisplayPropertiesToFront",
    "OnConfigBoxActive"};

// The pointer is hidden and the run flag set before the window is maximized, made borderless and
// put on top, and the event follows the hook.
const CallLog kFullScreen = {"SetConfigurationPanelVisible 0",
                             "HideApplicationWindow",
                             "SetScreenSaverRunning 1",
                             "ShowPointer 0",
                             "SetWindowState wsMaximized",
                             "SetBorderless",
                             "SetStayOnTop",
                             "HookWindowProc",
                             "OnMainSaverActive"};

// Without a usable parent the preview stays an unembedded tool window.
const CallLog kUnembeddedPreview = {"SetConfigurationPanelVisible 0", "HideApplicationWindow",
                                    "MakeApplicationToolWindow", "OnPreviewActive"};

// A named handle such as "/c:1234" logs the same calls as the caption search. In the message cases
// the form moves off screen to a negative left, and the event fires both after the message and
// after Terminate. The password change never fires an event, and a form without a panel skips the
// panel-hiding call.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeOrderTest,
    ::testing::Values(
        ModeCase{"PreviewEmbedded",
                 {"/p", "1234"},
                 true,
                 {"SetConfigurationPanelVisible 0", "HideApplicationWindow", "MakeApplicationToolWindow",
                  "EmbedInPreviewWindow 1234", "OnPreviewActive"}},
        ModeCase{"PreviewWithoutParent", {"/p"}, true, kUnembeddedPreview},
        ModeCase{"PreviewParentMinusOne", {"-P", "-1"}, true, kUnembeddedPreview},
        ModeCase{"PreviewParentNotANumber", {"/p", "window"}, true, kUnembeddedPreview},
        ModeCase{"FullScreen", {"/s"}, true, kFullScreen},
        ModeCase{"FullScreenAnyFirstCharacter", {"xS"}, true, kFullScreen},
        ModeCase{"FullScreenLongArgument", {"/scr", "1234"}, true, kFullScreen},
        ModeCase{"ConfigurationFromDisplayProperties", {"/c"}, true, kPanelConfigurationFromDisplayProperties},
        ModeCase{"ConfigurationWithHandle", {"/c:1234"}, true, kPanelConfigurationFromDisplayProperties},
        ModeCase{"NoArgument", {}, true, kPanelConfiguration},
        ModeCase{"EmptyArgument", {""}, true, kPanelConfiguration},
        ModeCase{"BareLetter", {"s"}, true, kPanelConfiguration},
        ModeCase{"UnknownLetter", {"/x", "1234"}, true, kPanelConfiguration},
        ModeCase{"OnlyTheFirstArgumentCounts", {"p", "/s"}, true, kPanelConfiguration},
        ModeCase{"MessageFromDisplayProperties",
                 {"/c"},
                 false,
                 {"EnableDisplayProperties 0", "SetLeft -740", kInformation, "OnConfigBoxActive",
                  "EnableDisplayProperties 1", "BringDisplayPropertiesToFront", "Terminate", "OnConfigBoxActive"}},
        ModeCase{"MessageWithoutArgument",
                 {},
                 false,
                 {"SetLeft -740", kInformation, "OnConfigBoxActive", "Terminate", "OnConfigBoxActive"}},
        ModeCase{"PasswordChange",
                 {"/a", "4321"},
                 true,
                 {"SetConfigurationPanelVisible 0", "HideApplicationWindow", "SetWindowState wsMinimized",
                  "MakeApplicationToolWindow", "ChangePassword 4321", "Terminate"}},
        ModeCase{"PasswordChangeOwnerNotANumber",
                 {"-A", "owner"},
                 false,
                 {"HideApplicationWindow", "SetWindowState wsMinimized", "MakeApplicationToolWindow",
                  "ChangePassword 0", "Terminate"}}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.Name); });

TEST(ScreenSaverTest, UndeclaredPanelFallsBackToTheMessageOnANormalWindow) {
  Saver saver({"/c"});
  // The message style is set with the panel flag cleared, and the form starts maximized and 1024
  // wide.
  saver.Controller->ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
  saver.Controller->ConfigurationBoxPanel = false;
  saver.Form.State = TWindowState::wsMaximized;
  saver.Form.Width = 1024;
  saver.Controller->Loaded();
  // The style is still the message box after Loaded, which means this path did not switch it.
  EXPECT_EQ(saver.Controller->ConfigurationBoxStyle, TConfigBoxStyle::cbsMessageDlg);
  // The state returns to normal before the move, and with this width the left becomes -1124, so
  // the window sits off screen behind the message.
  const CallLog expected = {"EnableDisplayProperties 0", "SetWindowState wsNormal", "SetLeft -1124", kInformation,
                            "OnConfigBoxActive", "EnableDisplayProperties 1", "BringDisplayPropertiesToFront",
                            "Terminate", "OnConfigBoxActive"};
  EXPECT_EQ(saver.Log, expected);
}

TEST(ScreenSaverTest, FormWithoutPanelDropsTheDeclaredPanel) {
  Saver saver({"/s"}, /*formHasPanel=*/false);
  saver.Controller->Loaded();
  // Even in the full-screen mode, a form without a panel leaves the style at the message box and
  // the panel flag cleared.
  EXPECT_EQ(saver.Controller->ConfigurationBoxStyle, TConfigBoxStyle::cbsMessageDlg);
  EXPECT_FALSE(saver.Controller->ConfigurationBoxPanel);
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
  // Clearing the log here leaves only the destructor's calls to compare.
  saver.Log.clear();
  saver.Controller.reset();
  EXPECT_EQ(saver.Log, GetParam().Expected);
}

const CallLog kRestore = {"UnhookWindowProc", "SetScreenSaverRunning 0", "ShowPointer 1"};

// The "/c:99" case restores the display settings by name, not by handle, between unhooking and
// stopping the run flag.
INSTANTIATE_TEST_SUITE_P(
    Modes, DestroyTest,
    ::testing::Values(DestroyCase{{"/s"}, kRestore}, DestroyCase{{"/p", "1234"}, kRestore},
                      DestroyCase{{"/a"}, kRestore}, DestroyCase{{}, kRestore},
                      DestroyCase{{"/c:99"},
                                  {"UnhookWindowProc", "EnableDisplayProperties 1", "BringDisplayPropertiesToFront",
                                   "SetScreenSaverRunning 0", "ShowPointer 1"}}));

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
  // The calls made by Loaded are dropped, leaving only those made by VerifyPassword.
  saver.Log.clear();
  EXPECT_EQ(saver.Controller->VerifyPassword(), c.Answer);
  EXPECT_EQ(saver.Log, c.Expected);
}

// The first call is always a pointer show. The system is asked about a password only in the "/s"
// show, the check runs only when it says yes, and a refusal hides the pointer again and answers
// false.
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

#include "player/controller/saver_controller.h"

namespace controller {

SaverController::SaverController(SaverWindow& window, SaverSystem& system, std::vector<std::string> args)
    : window_(window), system_(system), commandLine_(ParseSaverCommandLine(args)) {}

// The system keys and the pointer are restored in every mode, whether or not the mode
// changed them.
SaverController::~SaverController() {
  system_.UnhookWindowProc();
  EnableConfigurationParent(true, /*toFront=*/true);
  system_.SetScreenSaverRunning(false);
  system_.ShowPointer(true);
}

int32_t SaverController::ConfigurationParent() {
  if (commandLine_.ConfigurationParent) return *commandLine_.ConfigurationParent;
  return commandLine_.Letter == "C" ? system_.FindWindowByCaption(kDisplayProperties) : 0;
}

void SaverController::EnableConfigurationParent(bool enabled, bool toFront) {
  const int32_t parent = ConfigurationParent();
  if (parent == 0) return;
  system_.SetWindowEnabled(parent, enabled);
  if (toFront) system_.BringWindowToFront(parent);
}

std::optional<ShowMode> SaverController::Loaded() {
  hasPanel_ = window_.HasConfigurationPanel();
  if (hasPanel_) window_.SetConfigurationPanelVisible(false);
  switch (commandLine_.Mode) {
    case SaverMode::Preview:
      return StartPreview();
    case SaverMode::FullScreen:
      return StartFullScreen();
    case SaverMode::PasswordChange:
      StartPasswordChange();
      return std::nullopt;
    case SaverMode::Configuration:
      break;
  }
  return StartConfiguration();
}

ShowMode SaverController::StartPreview() {
  if (commandLine_.PreviewParent) system_.EmbedInPreviewWindow(*commandLine_.PreviewParent);
  return ShowMode::Preview;
}

ShowMode SaverController::StartFullScreen() {
  system_.SetScreenSaverRunning(true);
  system_.ShowPointer(false);
  window_.SetState(WindowState::Maximized);
  window_.SetBorderless();
  window_.SetStayOnTop();
  system_.HookWindowProc();
  return ShowMode::FullScreen;
}

ShowMode SaverController::StartConfiguration() {
  if (hasPanel_) {
    window_.SetConfigurationPanelVisible(true);
    window_.SetState(WindowState::Normal);
    window_.SetDialogBorder();
    window_.SetClientSize(window_.ConfigurationPanelSize());
    window_.CenterOnScreen();
    // The display settings dialog found by its caption comes to the front, disabled; a parent
    // the command line names stays behind, so that the configuration comes up in front of it.
    EnableConfigurationParent(false, /*toFront=*/!commandLine_.ConfigurationParent);
    return ShowMode::Configuration;
  }
  // No panel to show: a message box instead, after which the program ends.
  EnableConfigurationParent(false, /*toFront=*/false);
  if (window_.State() != WindowState::Normal) window_.SetState(WindowState::Normal);
  window_.MoveOffScreen();
  system_.ShowInformation(kConfigurationBoxMessage);
  EnableConfigurationParent(true, /*toFront=*/true);
  system_.Terminate();
  return ShowMode::Configuration;
}

void SaverController::StartPasswordChange() {
  window_.SetState(WindowState::Minimized);
  system_.ChangePassword(commandLine_.PasswordOwner);
  system_.Terminate();
}

bool SaverController::VerifyPassword() {
  system_.ShowPointer(true);
  if (commandLine_.Mode != SaverMode::FullScreen) return true;
  if (!system_.UsesPassword() || system_.VerifyScreenSavePassword()) return true;
  system_.ShowPointer(false);
  return false;
}

}  // namespace controller

#include "player/controller/saver_controller.h"

namespace controller {

SaverController::SaverController(SaverForm& owner, SaverSystem& system, std::vector<std::string> args)
    : owner_(owner), system_(system), commandLine_(ParseSaverCommandLine(args)) {}

// The system keys and the pointer are restored in every mode, whether or not the mode
// changed them.
SaverController::~SaverController() {
  system_.UnhookWindowProc();
  EnableConfigurationParent(true, /*toFront=*/true);
  system_.SetScreenSaverRunning(false);
  system_.ShowPointer(true);
}

void SaverController::Fire(const Event& event) {
  if (event) event();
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

void SaverController::Loaded() {
  hasPanel_ = owner_.HasConfigurationPanel();
  if (hasPanel_) owner_.SetConfigurationPanelVisible(false);
  StartFromCommandLine();
}

void SaverController::StartFromCommandLine() {
  switch (commandLine_.Mode) {
    case SaverMode::Preview:
      StartPreview();
      break;
    case SaverMode::FullScreen:
      StartMainSaver();
      break;
    case SaverMode::PasswordChange:
      StartPasswordChange();
      break;
    case SaverMode::Configuration:
      StartConfigBox();
      break;
  }
}

void SaverController::StartPreview() {
  if (commandLine_.PreviewParent) system_.EmbedInPreviewWindow(*commandLine_.PreviewParent);
  Fire(OnPreviewActive);
}

void SaverController::StartMainSaver() {
  system_.SetScreenSaverRunning(true);
  system_.ShowPointer(false);
  owner_.SetWindowState(FormState::Maximized);
  owner_.SetBorderless();
  owner_.SetStayOnTop();
  system_.HookWindowProc();
  Fire(OnMainSaverActive);
}

void SaverController::StartConfigBox() {
  if (hasPanel_) {
    owner_.SetConfigurationPanelVisible(true);
    owner_.SetWindowState(FormState::Normal);
    owner_.SetDialogBorder();
    owner_.SetClientSize(owner_.ConfigurationPanelSize());
    owner_.CenterOnScreen();
    // The display settings dialog found by its caption comes to the front, disabled; a parent
    // the command line names stays behind, so that the configuration comes up in front of it.
    EnableConfigurationParent(false, /*toFront=*/!commandLine_.ConfigurationParent);
  } else {
    // No panel to show: a message box instead, after which the program ends. The event fires
    // behind the message.
    EnableConfigurationParent(false, /*toFront=*/false);
    if (owner_.WindowState() != FormState::Normal) owner_.SetWindowState(FormState::Normal);
    owner_.SetLeft(-owner_.FormWidth() - 100);
    system_.ShowInformation(kConfigurationBoxMessage);
    Fire(OnConfigBoxActive);
    EnableConfigurationParent(true, /*toFront=*/true);
    system_.Terminate();
    return;
  }
  Fire(OnConfigBoxActive);
}

void SaverController::StartPasswordChange() {
  owner_.SetWindowState(FormState::Minimized);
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

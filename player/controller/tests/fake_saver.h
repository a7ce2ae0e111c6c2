#pragma once
// A form and a system for the controller that write every arrangement they are asked for, in
// order, to one log shared with the controller's event handlers. Questions are answered from
// fields and are not logged, except the password questions, whose order matters.
#include <string>
#include <vector>

#include "player/controller/screen_saver.h"

namespace controller {

using CallLog = std::vector<std::string>;

inline const char* NameOf(TWindowState state) {
  switch (state) {
    case TWindowState::wsNormal:
      return "wsNormal";
    case TWindowState::wsMinimized:
      return "wsMinimized";
    case TWindowState::wsMaximized:
      return "wsMaximized";
  }
  return "?";
}

class FakeSaverForm : public SaverForm {
 public:
  explicit FakeSaverForm(CallLog& log) : log_(log) {}

  TWindowState State = TWindowState::wsNormal;
  int32_t Width = 640;
  bool HasPanel = true;
  FormSize PanelSize{300, 200};

  TWindowState WindowState() override { return State; }
  void SetWindowState(TWindowState state) override {
    State = state;
    log_.push_back(std::string("SetWindowState ") + NameOf(state));
  }
  void SetBorderless() override { log_.push_back("SetBorderless"); }
  void SetDialogBorder() override { log_.push_back("SetDialogBorder"); }
  void SetStayOnTop() override { log_.push_back("SetStayOnTop"); }
  void CenterOnScreen() override { log_.push_back("CenterOnScreen"); }
  int32_t FormWidth() override { return Width; }
  void SetLeft(int32_t left) override { log_.push_back("SetLeft " + std::to_string(left)); }
  void SetClientSize(FormSize size) override {
    log_.push_back("SetClientSize " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
  }
  bool HasConfigurationPanel() override { return HasPanel; }
  void SetConfigurationPanelVisible(bool visible) override {
    log_.push_back(std::string("SetConfigurationPanelVisible ") + (visible ? "1" : "0"));
  }
  FormSize ConfigurationPanelSize() override { return PanelSize; }

 private:
  CallLog& log_;
};

class FakeSaverSystem : public SaverSystem {
 public:
  explicit FakeSaverSystem(CallLog& log) : log_(log) {}

  bool HasPassword = false;     // the user's "ScreenSaveUsePassword"
  bool PasswordAccepted = true;  // what the system's password dialog answers

  void HideApplicationWindow() override { log_.push_back("HideApplicationWindow"); }
  void MakeApplicationToolWindow() override { log_.push_back("MakeApplicationToolWindow"); }
  void Terminate() override { log_.push_back("Terminate"); }
  void ShowInformation(const std::string& text) override { log_.push_back("ShowInformation " + text); }
  void EmbedInPreviewWindow(int32_t parent) override {
    log_.push_back("EmbedInPreviewWindow " + std::to_string(parent));
  }
  void SetScreenSaverRunning(bool running) override {
    log_.push_back(std::string("SetScreenSaverRunning ") + (running ? "1" : "0"));
  }
  void ShowPointer(bool show) override { log_.push_back(std::string("ShowPointer ") + (show ? "1" : "0")); }
  void HookWindowProc() override { log_.push_back("HookWindowProc"); }
  void UnhookWindowProc() override { log_.push_back("UnhookWindowProc"); }
  void EnableDisplayProperties(bool enabled) override {
    log_.push_back(std::string("EnableDisplayProperties ") + (enabled ? "1" : "0"));
  }
  void BringDisplayPropertiesToFront() override { log_.push_back("BringDisplayPropertiesToFront"); }
  void ChangePassword(int32_t ownerWindow) override {
    log_.push_back("ChangePassword " + std::to_string(ownerWindow));
  }
  bool UsesPassword() override {
    log_.push_back("UsesPassword");
    return HasPassword;
  }
  bool VerifyScreenSavePassword() override {
    log_.push_back("VerifyScreenSavePassword");
    return PasswordAccepted;
  }

 private:
  CallLog& log_;
};

}  // namespace controller

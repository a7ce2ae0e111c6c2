#pragma once
// A window and a system for the controller that keep the state the arrangements leave, and write
// every arrangement they are asked for, in order, to one log. Questions are answered from fields
// and are not logged, except the password questions, whose order matters.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/controller/saver_controller.h"

namespace controller {

using CallLog = std::vector<std::string>;

inline const char* NameOf(WindowState state) {
  switch (state) {
    case WindowState::Normal:
      return "normal";
    case WindowState::Minimized:
      return "minimized";
    case WindowState::Maximized:
      return "maximized";
  }
  return "?";
}

class FakeSaverWindow : public SaverWindow {
 public:
  explicit FakeSaverWindow(CallLog& log) : log_(log) {}

  WindowState Shown = WindowState::Normal;
  bool HasPanel = true;
  WindowSize PanelSize{300, 200};
  // What the arrangements left.
  bool Borderless = false;
  bool DialogBorder = false;
  bool StayOnTop = false;
  bool Centered = false;
  bool OffScreen = false;
  std::optional<WindowSize> ClientSize;
  std::optional<bool> PanelVisible;

  WindowState State() override { return Shown; }
  void SetState(WindowState state) override {
    Shown = state;
    log_.push_back(std::string("SetState ") + NameOf(state));
  }
  void SetBorderless() override {
    Borderless = true;
    log_.push_back("SetBorderless");
  }
  void SetDialogBorder() override {
    DialogBorder = true;
    log_.push_back("SetDialogBorder");
  }
  void SetStayOnTop() override {
    StayOnTop = true;
    log_.push_back("SetStayOnTop");
  }
  void CenterOnScreen() override {
    Centered = true;
    log_.push_back("CenterOnScreen");
  }
  void MoveOffScreen() override {
    OffScreen = true;
    log_.push_back("MoveOffScreen");
  }
  void SetClientSize(WindowSize size) override {
    ClientSize = size;
    log_.push_back("SetClientSize " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
  }
  bool HasConfigurationPanel() override { return HasPanel; }
  void SetConfigurationPanelVisible(bool visible) override {
    PanelVisible = visible;
    log_.push_back(std::string("SetConfigurationPanelVisible ") + (visible ? "1" : "0"));
  }
  WindowSize ConfigurationPanelSize() override { return PanelSize; }

 private:
  CallLog& log_;
};

class FakeSaverSystem : public SaverSystem {
 public:
  explicit FakeSaverSystem(CallLog& log) : log_(log) {}

  bool HasPassword = false;     // the user's "ScreenSaveUsePassword"
  bool PasswordAccepted = true;  // what the system's password dialog answers
  // What the arrangements left.
  bool Terminated = false;
  std::vector<std::string> Information;  // the message boxes shown
  std::optional<int32_t> EmbeddedIn;
  bool ScreenSaverRunning = false;
  int32_t PointerShows = 0;  // the system's count, relative to the start
  bool Hooked = false;
  // The windows enabled or disabled, by handle, and those brought to the front, in order.
  std::map<int32_t, bool> WindowEnabled;
  std::vector<int32_t> WindowsInFront;
  std::optional<int32_t> PasswordChangedFor;
  // What the search for a caption finds: the display settings dialog is open.
  std::map<std::string, int32_t> WindowsByCaption{{kDisplayProperties, kDisplayPropertiesWindow}};
  static constexpr int32_t kDisplayPropertiesWindow = 500;

  friend bool operator==(const FakeSaverSystem& a, const FakeSaverSystem& b) {
    return a.Terminated == b.Terminated && a.Information == b.Information && a.EmbeddedIn == b.EmbeddedIn &&
           a.ScreenSaverRunning == b.ScreenSaverRunning && a.PointerShows == b.PointerShows &&
           a.Hooked == b.Hooked && a.WindowEnabled == b.WindowEnabled && a.WindowsInFront == b.WindowsInFront &&
           a.PasswordChangedFor == b.PasswordChangedFor;
  }

  void Terminate() override {
    Terminated = true;
    log_.push_back("Terminate");
  }
  void ShowInformation(const std::string& text) override {
    Information.push_back(text);
    log_.push_back("ShowInformation " + text);
  }
  void EmbedInPreviewWindow(int32_t parent) override {
    EmbeddedIn = parent;
    log_.push_back("EmbedInPreviewWindow " + std::to_string(parent));
  }
  void SetScreenSaverRunning(bool running) override {
    ScreenSaverRunning = running;
    log_.push_back(std::string("SetScreenSaverRunning ") + (running ? "1" : "0"));
  }
  void ShowPointer(bool show) override {
    PointerShows += show ? 1 : -1;
    log_.push_back(std::string("ShowPointer ") + (show ? "1" : "0"));
  }
  void HookWindowProc() override {
    Hooked = true;
    log_.push_back("HookWindowProc");
  }
  void UnhookWindowProc() override {
    Hooked = false;
    log_.push_back("UnhookWindowProc");
  }
  void SetWindowEnabled(int32_t window, bool enabled) override {
    WindowEnabled[window] = enabled;
    log_.push_back("SetWindowEnabled " + std::to_string(window) + (enabled ? " 1" : " 0"));
  }
  void BringWindowToFront(int32_t window) override {
    WindowsInFront.push_back(window);
    log_.push_back("BringWindowToFront " + std::to_string(window));
  }
  int32_t FindWindowByCaption(const std::string& caption) override {
    const auto found = WindowsByCaption.find(caption);
    return found == WindowsByCaption.end() ? 0 : found->second;
  }
  void ChangePassword(int32_t ownerWindow) override {
    PasswordChangedFor = ownerWindow;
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

#include "player/win32/screen_saver.h"

#include <algorithm>
#include <cctype>

#include "player/show/command_line.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace saver {

namespace {

constexpr char kDisplayProperties[] = "Display Properties";
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

// There is one controller per program; the window procedure hook finds it here.
TScreenSaver* g_hooked = nullptr;

using PwdChangePasswordProc = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);
using VerifyScreenSavePwdProc = BOOL(WINAPI*)(HWND);

// The value of "ScreenSaveUsePassword" as an integer; nothing when the key or value is
// missing or stored with another type (a read that fails counts as no password).
bool UserHasPassword() {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  const win32common::UniqueRegistryKey key(opened);
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LONG status = RegQueryValueExA(key.Get(), "ScreenSaveUsePassword", nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) && value != 0;
}

}  // namespace

std::string SystemFolder() {
  char buffer[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
  std::string folder(buffer, length < MAX_PATH ? length : 0);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

TScreenSaver::TScreenSaver(SaverForm& owner, Application& application, std::vector<std::string> args)
    : owner_(owner), application_(application), args_(std::move(args)) {}

TScreenSaver::~TScreenSaver() {
  UnhookWindowProc();
  if (ModeLetter() == "C") SetDisplayPropertiesEnabled(true);
  DWORD scratch = 0;
  if (SystemKeysDisabled) SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 0, &scratch, 0);
  if (AutoMouseHide) ShowCursor(TRUE);
}

std::string TScreenSaver::ModeLetter() const { return show::ModeLetter(args_); }

std::string TScreenSaver::SecondArgument() const { return args_.size() >= 2 ? args_[1] : std::string(); }

void TScreenSaver::Fire(const Event& event) {
  if (event) event();
}

void TScreenSaver::Loaded() {
  if (!ConfigurationBoxPanel || !owner_.HasConfigurationPanel()) {
    ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
    ConfigurationBoxPanel = false;
  } else if (AutoPanelHide) {
    owner_.SetConfigurationPanelVisible(false);
  }
  if (AutoEnable) StartFromCommandLine();
}

void TScreenSaver::StartFromCommandLine() {
  const std::string letter = ModeLetter();
  if (letter == "P") {
    StartPreview();
  } else if (letter == "S") {
    StartMainSaver();
  } else if (letter == "A") {
    StartPasswordChange();
  } else {
    StartConfigBox();
  }
}

void TScreenSaver::HideApplicationWindow() {
  HWND window = FindWindowA(nullptr, application_.Title().c_str());
  if (window != nullptr) ShowWindow(window, SW_HIDE);
}

void TScreenSaver::SetDisplayPropertiesEnabled(bool enabled) {
  HWND properties = FindWindowA(nullptr, kDisplayProperties);
  if (properties == nullptr) return;
  EnableWindow(properties, enabled ? TRUE : FALSE);
  SetForegroundWindow(properties);
}

void TScreenSaver::StartPreview() {
  Fire(OnBeforePreviewActive);
  if (PreviewWindow) {
    HideApplicationWindow();
    SetWindowLongA(application_.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    const std::optional<int32_t> number = show::ParseSaverCommandLine(args_).PreviewParent;
    if (number) {
      HWND parent = reinterpret_cast<HWND>(static_cast<INT_PTR>(*number));
      HWND form = owner_.FormHandle();
      SetWindowLongA(form, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) | WS_CHILD | WS_DISABLED);
      SetWindowLongA(form, GWL_EXSTYLE, GetWindowLongA(parent, GWL_EXSTYLE));
      SetParent(form, parent);
      SetWindowPos(form, nullptr, 0, 0, kPreviewWidth, kPreviewHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
  }
  Fire(OnPreviewActive);
}

void TScreenSaver::StartMainSaver() {
  Fire(OnBeforeMainSaverActive);
  if (MainScreenSaver) {
    HideApplicationWindow();
    if (SystemKeysDisabled) {
      DWORD scratch = 0;
      SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, &scratch, 0);
    }
    if (AutoMouseHide) ShowCursor(FALSE);
    if (AutoMaximize) owner_.SetWindowState(TWindowState::wsMaximized);
    if (AutoBorderLess) owner_.SetBorderless();
    if (AutoOnTop) owner_.SetStayOnTop();
  }
  HookWindowProc();
  Fire(OnMainSaverActive);
}

void TScreenSaver::StartConfigBox() {
  Fire(OnBeforeConfigBoxActive);
  const bool fromDisplayProperties = ModeLetter() == "C";
  if (ConfigurationBox) {
    if (ConfigurationBoxStyle == TConfigBoxStyle::cbsPanel) {
      owner_.SetConfigurationPanelVisible(true);
      owner_.SetWindowState(TWindowState::wsNormal);
      owner_.SetDialogBorder();
      owner_.SetClientSize(owner_.ConfigurationPanelSize());
      owner_.CenterOnScreen();
      if (fromDisplayProperties) {
        HWND properties = FindWindowA(nullptr, kDisplayProperties);
        if (properties != nullptr) {
          EnableWindow(properties, FALSE);
          SetForegroundWindow(properties);
        }
      }
    } else {
      if (fromDisplayProperties) {
        HWND properties = FindWindowA(nullptr, kDisplayProperties);
        if (properties != nullptr) EnableWindow(properties, FALSE);
      }
      if (owner_.WindowState() != TWindowState::wsNormal) owner_.SetWindowState(TWindowState::wsNormal);
      owner_.SetLeft(-owner_.FormWidth() - 100);
      MessageBoxA(owner_.FormHandle(), ConfigurationBoxMessage.c_str(), application_.Title().c_str(),
                  MB_OK | MB_ICONINFORMATION);
      Fire(OnConfigBoxActive);
      if (fromDisplayProperties) SetDisplayPropertiesEnabled(true);
      application_.Terminate();
    }
  }
  Fire(OnConfigBoxActive);
}

void TScreenSaver::StartPasswordChange() {
  Fire(OnBeforePasswordSet);
  if (PasswordSetting) {
    HideApplicationWindow();
    owner_.SetWindowState(TWindowState::wsMinimized);
    SetWindowLongA(application_.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    std::string second = SecondArgument();
    std::transform(second.begin(), second.end(), second.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    const int32_t owner = show::ParseNumber(second).value_or(0);
    win32common::UniqueLibrary mpr(LoadLibraryA((SystemFolder() + "MPR.DLL").c_str()));
    if (mpr) {
      auto change = reinterpret_cast<PwdChangePasswordProc>(
          reinterpret_cast<void*>(GetProcAddress(mpr.Get(), "PwdChangePasswordA")));
      if (change != nullptr) change("SCRSAVE", reinterpret_cast<HWND>(static_cast<INT_PTR>(owner)), 0, 0);
    }
  }
  Fire(OnPasswordSet);
  if (PasswordSetting) application_.Terminate();
}

bool TScreenSaver::VerifyPassword() {
  HWND foreground = GetForegroundWindow();
  if (AutoMouseHide) ShowCursor(TRUE);
  if (ModeLetter() != "S") return true;
  if (!UserHasPassword()) return true;
  win32common::UniqueLibrary cpl(LoadLibraryA((SystemFolder() + "PASSWORD.CPL").c_str()));
  if (!cpl) return true;
  auto verify = reinterpret_cast<VerifyScreenSavePwdProc>(
      reinterpret_cast<void*>(GetProcAddress(cpl.Get(), "VerifyScreenSavePwd")));
  if (verify == nullptr) return true;
  if (verify(foreground)) return true;
  if (AutoMouseHide) ShowCursor(FALSE);
  return false;
}

void TScreenSaver::HookWindowProc() {
  HWND form = owner_.FormHandle();
  if (form == nullptr || previousWindowProc_ != nullptr) return;
  g_hooked = this;
  previousWindowProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TScreenSaver::SaverWindowProc)));
}

void TScreenSaver::UnhookWindowProc() {
  if (previousWindowProc_ != nullptr) {
    HWND form = owner_.FormHandle();
    if (form != nullptr) SetWindowLongPtrW(form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc_));
  }
  previousWindowProc_ = nullptr;
  if (g_hooked == this) g_hooked = nullptr;
}

LRESULT CALLBACK TScreenSaver::SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return win32common::Guarded(LRESULT(0), [&] {
    TScreenSaver* self = g_hooked;
    if (self == nullptr || self->previousWindowProc_ == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The system must not start a screensaver over the running show.
    if (message == WM_SYSCOMMAND && wParam == SC_SCREENSAVE) return LRESULT(0);
    return CallWindowProcW(self->previousWindowProc_, hwnd, message, wParam, lParam);
  });
}

}  // namespace saver

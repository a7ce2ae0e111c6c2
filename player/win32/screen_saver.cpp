#include "player/win32/screen_saver.h"

#include "win32common/exception_boundary.h"
#include "win32common/handles.h"

namespace saver {

namespace {

constexpr char kDisplayProperties[] = "Display Properties";
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

// There is one controller per program; the window procedure hook finds its system here.
WindowsSaverSystem* g_hooked = nullptr;

using PwdChangePasswordProc = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);
using VerifyScreenSavePwdProc = BOOL(WINAPI*)(HWND);

HWND WindowOfHandle(int32_t handle) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle)); }

}  // namespace

std::string SystemFolder() {
  char buffer[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
  std::string folder(buffer, length < MAX_PATH ? length : 0);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

void WindowsSaverSystem::HideApplicationWindow() {
  HWND window = FindWindowA(nullptr, application_.Title().c_str());
  if (window != nullptr) ShowWindow(window, SW_HIDE);
}

void WindowsSaverSystem::MakeApplicationToolWindow() {
  SetWindowLongA(application_.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

void WindowsSaverSystem::ShowInformation(const std::string& text) {
  MessageBoxA(form_, text.c_str(), application_.Title().c_str(), MB_OK | MB_ICONINFORMATION);
}

void WindowsSaverSystem::EmbedInPreviewWindow(int32_t parentHandle) {
  HWND parent = WindowOfHandle(parentHandle);
  SetWindowLongA(form_, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) | WS_CHILD | WS_DISABLED);
  SetWindowLongA(form_, GWL_EXSTYLE, GetWindowLongA(parent, GWL_EXSTYLE));
  SetParent(form_, parent);
  SetWindowPos(form_, nullptr, 0, 0, kPreviewWidth, kPreviewHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void WindowsSaverSystem::SetScreenSaverRunning(bool running) {
  DWORD scratch = 0;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &scratch, 0);
}

void WindowsSaverSystem::EnableDisplayProperties(bool enabled) {
  HWND properties = FindWindowA(nullptr, kDisplayProperties);
  if (properties != nullptr) EnableWindow(properties, enabled ? TRUE : FALSE);
}

void WindowsSaverSystem::BringDisplayPropertiesToFront() {
  HWND properties = FindWindowA(nullptr, kDisplayProperties);
  if (properties != nullptr) SetForegroundWindow(properties);
}

void WindowsSaverSystem::ChangePassword(int32_t ownerWindow) {
  win32common::UniqueLibrary mpr(LoadLibraryA((SystemFolder() + "MPR.DLL").c_str()));
  if (!mpr) return;
  auto change = reinterpret_cast<PwdChangePasswordProc>(
      reinterpret_cast<void*>(GetProcAddress(mpr.Get(), "PwdChangePasswordA")));
  if (change != nullptr) change("SCRSAVE", WindowOfHandle(ownerWindow), 0, 0);
}

// A value stored with another type than an integer counts as no password.
bool WindowsSaverSystem::UsesPassword() {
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

bool WindowsSaverSystem::VerifyScreenSavePassword() {
  HWND foreground = GetForegroundWindow();
  win32common::UniqueLibrary cpl(LoadLibraryA((SystemFolder() + "PASSWORD.CPL").c_str()));
  if (!cpl) return true;
  auto verify = reinterpret_cast<VerifyScreenSavePwdProc>(
      reinterpret_cast<void*>(GetProcAddress(cpl.Get(), "VerifyScreenSavePwd")));
  return verify == nullptr || verify(foreground) != FALSE;
}

void WindowsSaverSystem::HookWindowProc() {
  if (form_ == nullptr || previousWindowProc_ != nullptr) return;
  g_hooked = this;
  previousWindowProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(form_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowsSaverSystem::SaverWindowProc)));
}

void WindowsSaverSystem::UnhookWindowProc() {
  if (previousWindowProc_ != nullptr && form_ != nullptr) {
    SetWindowLongPtrW(form_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc_));
  }
  previousWindowProc_ = nullptr;
  if (g_hooked == this) g_hooked = nullptr;
}

LRESULT CALLBACK WindowsSaverSystem::SaverWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return win32common::Guarded(LRESULT(0), [&] {
    WindowsSaverSystem* self = g_hooked;
    if (self == nullptr || self->previousWindowProc_ == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The system must not start a screensaver over the running show.
    if (message == WM_SYSCOMMAND && wParam == SC_SCREENSAVE) return LRESULT(0);
    return CallWindowProcW(self->previousWindowProc_, hwnd, message, wParam, lParam);
  });
}

}  // namespace saver

/*
 * Carries out the mode controller's requests with Win32 calls on the player's window. Window
 * handles arrive as 32-bit integers, and WindowOfHandle turns them back into HWND. The password
 * libraries MPR.DLL and PASSWORD.CPL are loaded from the system folder on each call and released
 * when it returns. The registry decides whether a password is asked at all.
 */
#include "player/win32/screen_saver.h"

#include "base/wide_text.h"
#include "win32common/handles.h"

namespace saver {

namespace {

// The preview monitor's size; the embedded window is resized to exactly this.
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;

using PwdChangePasswordProc = DWORD(WINAPI*)(LPCSTR, HWND, DWORD, DWORD);
using VerifyScreenSavePwdProc = BOOL(WINAPI*)(HWND);

// The value goes through INT_PTR, so a handle passed as a negative number is sign-extended rather
// than zero-extended.
HWND WindowOfHandle(int32_t handle) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle)); }

}  // namespace

std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  // A failure (0) or a result of MAX_PATH or more leaves the folder empty, and it then becomes a
  // lone separator.
  std::wstring folder(buffer, length < MAX_PATH ? length : 0);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder;
}

void WindowsSaverSystem::ShowInformation(const std::string& text) {
  MessageBoxW(window_, base::Wide(text).c_str(), base::Wide(application_.Title()).c_str(), MB_OK | MB_ICONINFORMATION);
}

void WindowsSaverSystem::EmbedInPreviewWindow(int32_t parentHandle) {
  HWND parent = WindowOfHandle(parentHandle);
  // The parent's styles plus WS_CHILD and WS_DISABLED, so the preview takes no mouse or keyboard
  // input.
  SetWindowLongW(window_, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) | WS_CHILD | WS_DISABLED);
  SetWindowLongW(window_, GWL_EXSTYLE, GetWindowLongW(parent, GWL_EXSTYLE));
  SetParent(window_, parent);
  // SWP_FRAMECHANGED makes the styles just set take effect; the window sits at the parent's
  // top-left corner.
  SetWindowPos(window_, nullptr, 0, 0, kPreviewWidth, kPreviewHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void WindowsSaverSystem::SetScreenSaverRunning(bool running) {
  DWORD scratch = 0;
  SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running ? 1 : 0, &scratch, 0);
}

void WindowsSaverSystem::SetWindowEnabled(int32_t window, bool enabled) {
  // A handle that no longer names a window is ignored.
  if (IsWindow(WindowOfHandle(window))) EnableWindow(WindowOfHandle(window), enabled ? TRUE : FALSE);
}

void WindowsSaverSystem::BringWindowToFront(int32_t window) {
  if (IsWindow(WindowOfHandle(window))) SetForegroundWindow(WindowOfHandle(window));
}

int32_t WindowsSaverSystem::FindWindowByCaption(const std::string& caption) {
  // 0 when no top-level window has that caption; the handle is cut to 32 bits.
  return int32_t(reinterpret_cast<INT_PTR>(FindWindowW(nullptr, base::Wide(caption).c_str())));
}

void WindowsSaverSystem::ChangePassword(int32_t ownerWindow) {
  win32common::UniqueLibrary mpr(LoadLibraryW((SystemFolder() + L"MPR.DLL").c_str()));
  if (!mpr) return;
  auto change = reinterpret_cast<PwdChangePasswordProc>(
      reinterpret_cast<void*>(GetProcAddress(mpr.Get(), "PwdChangePasswordA")));
  // When the library or the export is missing, nothing happens.
  if (change != nullptr) change("SCRSAVE", WindowOfHandle(ownerWindow), 0, 0);
}

// A value stored with another type than an integer counts as no password.
bool WindowsSaverSystem::UsesPassword() {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return false;
  }
  const win32common::UniqueRegistryKey key(opened);
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LONG status = RegQueryValueExW(key.Get(), L"ScreenSaveUsePassword", nullptr, &type,
                                       reinterpret_cast<BYTE*>(&value), &size);
  // A 4-byte REG_DWORD of 1 answers true; a missing value or a 0 answers false.
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) && value != 0;
}

bool WindowsSaverSystem::VerifyScreenSavePassword() {
  // Taken before the library loads and passed to the check as its window.
  HWND foreground = GetForegroundWindow();
  win32common::UniqueLibrary cpl(LoadLibraryW((SystemFolder() + L"PASSWORD.CPL").c_str()));
  // Without the library or its export, the password counts as verified.
  if (!cpl) return true;
  auto verify = reinterpret_cast<VerifyScreenSavePwdProc>(
      reinterpret_cast<void*>(GetProcAddress(cpl.Get(), "VerifyScreenSavePwd")));
  return verify == nullptr || verify(foreground) != FALSE;
}

}  // namespace saver

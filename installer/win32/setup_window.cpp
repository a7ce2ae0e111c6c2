/*
 * Builds and drives the installer's single window. Create registers the classes, creates the
 * window and the controls listed in kControls, and lays them out. Show then reads the trailer from
 * the program's own file, names the window after the carried show and suggests the Windows folder.
 * Clicking Install checks the folder, creates the target file, copies the payload into it and runs
 * the shell "install" verb. It then reports the result and destroys the window, which ends the
 * message loop. Show needs a successful Create first, because LoadTrailer uses the window and its
 * controls.
 */
#include "installer/win32/setup_window.h"

#include <shellapi.h>

#include "base/long_paths.h"
#include "base/wide_text.h"
#include "installer/core/install_step.h"
#include "installer/win32/folder_browser.h"
#include "installer/win32/plain_controls.h"
#include "installer/win32/resource.h"
#include "win32common/dpi_scale.h"
#include "win32common/shell_paths.h"

namespace setup {
namespace {

constexpr wchar_t kWindowClass[] = L"TSCRSetup";
// Design size of the client area, before DPI scaling; it is passed to SetDesignClientSize.
constexpr int kClientWidth = 401;
constexpr int kClientHeight = 201;
// There is no sizing frame and no maximize box, so the design size is the only size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

enum ControlId {
  kHeaderPanel = 100,
  kHeaderTitle,
  kHeaderQuestion,
  kHeaderIcon,
  kHeaderRule,
  kInstructions,
  kFolderEdit,
  kBrowseButton,
  kButtonsRule,
  kLinkLabel,
  // Install and Cancel use IDOK and IDCANCEL, so the IDs that dialog navigation sends for the
  // default button and Escape reach them.
  kInstallButton = IDOK,
  kCancelButton = IDCANCEL,
};

using win32common::Fit;
using win32common::FontRole;
using win32common::kInWindow;

// In creation order: the tab order of the four tab stops (folder, Browse, Install, Cancel)
// follows it, and the rules come last so they lie beneath the controls they cross.
constexpr win32common::ControlSpec kControls[] = {
    {kHeaderPanel, kPanelClass, L"", 0, 0, kInWindow, 0, 0, kClientWidth, 49},
    {kHeaderTitle, L"STATIC", L"Select Destination Directory", SS_LEFT | SS_NOPREFIX, 0, kHeaderPanel, 10, 8, 0, 0,
     Fit::Text, 0, FontRole::DialogBold},
    {kHeaderQuestion, L"STATIC", L"Where should Screen Saver be installed?", SS_LEFT | SS_NOPREFIX, 0, kHeaderPanel, 24,
     24, 0, 0, Fit::Text},
    {kHeaderIcon, L"STATIC", L"", SS_ICON, 0, kHeaderPanel, 360, 8, 32, 32},
    {kInstructions, L"STATIC",
     L"Select the folder where you would like the Screen Saver to be installed, then click Install.",
     SS_LEFT | SS_NOPREFIX, 0, kInWindow, 24, 64, 345, 26},
    {kFolderEdit, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kInWindow, 24, 104, 281, 21},
    {kBrowseButton, L"BUTTON", L"&Browse", WS_TABSTOP | BS_PUSHBUTTON, 0, kInWindow, 312, 102, 67, 25},
    {kInstallButton, L"BUTTON", L"Install", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, kInWindow, 220, 168, 83, 25},
    {kCancelButton, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, kInWindow, 310, 168, 83, 25},
    {kLinkLabel, L"STATIC", L"", win32common::kLinkLabelStyle, 0, kInWindow, 24, 166, 0, 0, Fit::Text, 0,
     FontRole::Link},
    {kHeaderRule, kBevelClass, L"", WS_CLIPSIBLINGS, 0, kInWindow, 0, 49, kClientWidth, 9},
    {kButtonsRule, kBevelClass, L"", WS_CLIPSIBLINGS, 0, kInWindow, 0, kClientHeight - 45, kClientWidth, 45},
};

std::string WindowText(HWND hwnd) {
  // One extra character leaves room for the terminator. The string is then cut to the count
  // GetWindowTextW actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return base::Utf8(text);
}

void SetText(HWND hwnd, const std::string& text) { SetWindowTextW(hwnd, base::Wide(text).c_str()); }

bool DirectoryExists(const std::string& path) {
  // The extended-length form lets folders longer than MAX_PATH be checked. A missing path, or a
  // file that is not a directory, gives false.
  DWORD attributes = GetFileAttributesW(base::Wide(base::ExtendedLengthPath(path)).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  // Gives an empty string on failure (0) and when the buffer was too small, where the call returns
  // the size it would need.
  return length > 0 && length <= MAX_PATH ? base::Utf8(std::wstring_view(buffer, length)) : std::string();
}

}  // namespace

// files_ is held by reference, so the file system must outlive the window.
SetupWindow::SetupWindow(HINSTANCE instance, base::FileSystem& files, std::string ownPath)
    : DialogWindow(kControls), instance_(instance), files_(files), ownPath_(std::move(ownPath)) {}

bool SetupWindow::Create() {
  if (!RegisterPlainControls()) return false;
  WNDCLASSEXW windowClass = {};
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_SETUP));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterWindowClass(windowClass)) return false;

  // The window starts with an empty rectangle; LayOut gives it its real size.
  if (!CreateWindowFor(kWindowClass, 0, kStyle, L"Screen Saver Setup", RECT{0, 0, 0, 0}, nullptr)) return false;
  CreateControls();
  // The link label is attached only after CreateControls, because its control must already exist.
  link_.Attach(Control(kLinkLabel));
  LayOut();
  // Centring comes after LayOut, when the window's final size is known.
  win32common::CenterOnMonitor(Hwnd());
  return true;
}

void SetupWindow::LayOut() {
  const win32common::DpiScale scale = Scale();
  SetDesignClientSize(kClientWidth, kClientHeight);
  PlaceControls();
  // The icon is loaded at the size it is shown at; the one it replaces is freed.
  auto icon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON, scale(32), scale(32), 0));
  auto previous = reinterpret_cast<HICON>(
      SendMessageW(Control(kHeaderIcon), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
  // On the first layout the icon control has none to give back. On later layouts, such as after a
  // DPI change, the replaced icon is destroyed so it does not leak.
  if (previous != nullptr) DestroyIcon(previous);
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void SetupWindow::Show(int showCommand) {
  LoadTrailer();
  // When the trailer could not be read, a quit message is already posted, and the window is never
  // shown.
  if (terminating_) return;
  ShowWindow(Hwnd(), showCommand);
  UpdateWindow(Hwnd());
  SetFocus(Control(kFolderEdit));
}

int SetupWindow::ShowMessage(const std::string& text, const char* caption, UINT icon) {
  // An owner is given only while the window is visible. Install hides the window before reporting,
  // so its final messages have no owner.
  return MessageBoxW(IsWindowVisible(Hwnd()) ? Hwnd() : nullptr, base::Wide(text).c_str(), base::Wide(caption).c_str(),
                     MB_OK | icon);
}

void SetupWindow::LoadTrailer() {
  try {
    trailer_ = installer::ReadInstallTrailer(files_, ownPath_);
    // The stored texts become UTF-8 here, once, so they join the typed folder in one encoding.
    for (std::string* text : {&trailer_.SetupTitle, &trailer_.SetupFileName, &trailer_.SetupLink}) {
      *text = base::Utf8(base::Wide(*text));
    }
    SetText(Hwnd(), trailer_.SetupTitle + " Setup");
    link_.SetAddress(trailer_.SetupLink);
    // The link label is sized to its text, so a non-empty link needs a fresh layout.
    if (!trailer_.SetupLink.empty()) LayOut();
  } catch (...) {
    ShowMessage(installer::kCorruptedText, kApplicationTitle, MB_ICONERROR);
    terminating_ = true;
    PostQuitMessage(0);
  }
  // The folder field is filled even after a failure. If the Windows folder cannot be found, it is
  // left empty.
  SetText(Control(kFolderEdit), WindowsFolder());
}

void SetupWindow::Install() {
  HWND directory = Control(kFolderEdit);
  std::string folder = WindowText(directory);
  // A folder that does not exist stops the click here; the window stays open so the user can
  // correct it.
  if (!DirectoryExists(folder)) {
    ShowMessage("Invalid directory. Please select an existing directory.", kApplicationTitle, MB_ICONERROR);
    return;
  }
  std::string withBackslash = installer::WithTrailingBackslash(folder);
  // When WithTrailingBackslash changes the typed folder, the field shows the form used to build
  // the target.
  if (withBackslash != folder) SetText(directory, withBackslash);
  std::string target = withBackslash + trailer_.SetupFileName;

  // A target that cannot be created ends the click here, reported by the window procedure's
  // exception boundary; the window stays.
  std::unique_ptr<base::OutputFile> output = installer::CreateTarget(files_, target);
  // CopyPayload takes ownership of the created output file.
  bool success = installer::CopyPayload(files_, ownPath_, trailer_, std::move(output), target);
  // The shell verb runs only on a successful copy, so a partial file is never installed.
  if (success) win32common::ShellRun(nullptr, L"install", base::Wide(target), nullptr, {});

  ShowWindow(Hwnd(), SW_HIDE);
  // The caption is the current window title, set by LoadTrailer to the show's title followed by "
  // Setup".
  std::string caption = WindowText(Hwnd());
  if (success) {
    ShowMessage(trailer_.SetupTitle + " was successfully installed.", caption.c_str(), MB_ICONINFORMATION);
  } else {
    ShowMessage("There was an error installing " + trailer_.SetupTitle + ". Installation is not complete.",
                caption.c_str(), MB_ICONERROR);
  }
  // Destroying the window leads to WM_DESTROY, whose PostQuitMessage ends the program after either
  // message.
  DestroyWindow(Hwnd());
}

void SetupWindow::BrowseForTarget() {
  HWND directory = Control(kFolderEdit);
  // The browser opens at the folder currently typed. Cancelling leaves the field as it was.
  if (auto folder = BrowseForFolder(Hwnd(), "Browse", WindowText(directory))) {
    SetText(directory, *folder);
  }
}

void SetupWindow::Cancel() { DestroyWindow(Hwnd()); }

void SetupWindow::OnCommand(int id, int notification) {
  // Only BN_CLICKED from the three buttons acts; other notifications, such as edit-field changes,
  // fall through and are ignored.
  switch (id) {
    case kInstallButton:
      if (notification == BN_CLICKED) Install();
      return;
    case kCancelButton:
      if (notification == BN_CLICKED) Cancel();
      return;
    case kBrowseButton:
      if (notification == BN_CLICKED) BrowseForTarget();
      return;
  }
}

LRESULT SetupWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The link label sees each message first; when it returns a result, that result is final.
  if (const auto handled = link_.HandleMessage(Hwnd(), message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CLOSE:
      // Closing by the caption button or the system menu goes the same way as Cancel.
      Cancel();
      return 0;
    case WM_DESTROY:
      // Destroying the window ends the message loop, and with it the program.
      PostQuitMessage(0);
      return 0;
  }
  return DialogWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace setup

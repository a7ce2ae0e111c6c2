#include "installer/win32/setup_window.h"

#include <shellapi.h>

#include "base/wide_text.h"
#include "installer/core/install_step.h"
#include "installer/win32/folder_browser.h"
#include "installer/win32/plain_controls.h"
#include "installer/win32/resource.h"
#include "win32common/dpi_scale.h"

namespace setup {
namespace {

constexpr wchar_t kWindowClass[] = L"TSCRSetup";
constexpr int kClientWidth = 401;
constexpr int kClientHeight = 201;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

enum ControlId {
  kPanel2 = 100,
  kLabel5,
  kLabel6,
  kImage2,
  kBevel2,
  kLabel1,
  kEdDirectory,
  kBtnBrowse,
  kBevel1,
  kLink,
  kBtnOK = IDOK,
  kBtnCancel = IDCANCEL,
};

enum class Font { Normal, Bold, Link };

// The window's controls at 96 DPI, in creation order: the tab order of the four tab stops
// (folder, Browse, Install, Cancel) follows it, and the bevels come last so they lie beneath
// the controls they cross. A width of 0 sizes the label to its caption.
struct ControlSpec {
  int id;
  const char* windowClass;
  const char* caption;
  DWORD style;
  DWORD exStyle;
  int left, top, width, height;
  bool inPanel;
  Font font;
};

const ControlSpec kControls[] = {
    {kPanel2, kPanelClass, "", 0, 0, 0, 0, kClientWidth, 49, false, Font::Normal},
    {kLabel5, "STATIC", "Select Destination Directory", SS_LEFT | SS_NOPREFIX, 0, 10, 8, 0, 0, true, Font::Bold},
    {kLabel6, "STATIC", "Where should Screen Saver be installed?", SS_LEFT | SS_NOPREFIX, 0, 24, 24, 0, 0, true,
     Font::Normal},
    {kImage2, "STATIC", "", SS_ICON, 0, 360, 8, 32, 32, true, Font::Normal},
    {kLabel1, "STATIC",
     "Select the folder where you would like the Screen Saver to be installed, then click Install.",
     SS_LEFT | SS_NOPREFIX, 0, 24, 64, 345, 26, false, Font::Normal},
    {kEdDirectory, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 24, 104, 281, 21, false, Font::Normal},
    {kBtnBrowse, "BUTTON", "&Browse", WS_TABSTOP | BS_PUSHBUTTON, 0, 312, 102, 67, 25, false, Font::Normal},
    {kBtnOK, "BUTTON", "Install", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 220, 168, 83, 25, false, Font::Normal},
    {kBtnCancel, "BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, 310, 168, 83, 25, false, Font::Normal},
    {kLink, "STATIC", "", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, 24, 166, 0, 0, false, Font::Link},
    {kBevel2, kBevelClass, "", WS_CLIPSIBLINGS, 0, 0, 49, kClientWidth, 9, false, Font::Normal},
    {kBevel1, kBevelClass, "", WS_CLIPSIBLINGS, 0, 0, kClientHeight - 45, kClientWidth, 45, false, Font::Normal},
};

std::string WindowText(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return base::Utf8(text);
}

void SetText(HWND hwnd, const std::string& text) { SetWindowTextW(hwnd, base::Wide(text).c_str()); }

bool DirectoryExists(const std::string& path) {
  DWORD attributes = GetFileAttributesW(base::Wide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  return length > 0 && length <= MAX_PATH ? base::Utf8(std::wstring_view(buffer, length)) : std::string();
}

}  // namespace

TSCRSetup::TSCRSetup(HINSTANCE instance, base::FileSystem& files, std::string ownPath)
    : instance_(instance), files_(files), ownPath_(std::move(ownPath)) {}

bool TSCRSetup::Create() {
  if (!RegisterPlainControls(instance_)) return false;
  WNDCLASSEXW windowClass = {};
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(IDI_SETUP));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterWindowClass(windowClass)) return false;

  if (!CreateWindowFor(kWindowClass, 0, kStyle, L"Screen Saver Setup", RECT{0, 0, 0, 0}, nullptr)) return false;
  dpi_ = win32common::WindowDpi(Hwnd());
  CreateControls();
  LayOut();
  win32common::CenterOnMonitor(Hwnd());
  return true;
}

void TSCRSetup::CreateControls() {
  for (const ControlSpec& spec : kControls) {
    HWND parent = spec.inPanel ? panel_ : Hwnd();
    HWND control = CreateWindowExA(spec.exStyle, spec.windowClass, spec.caption, WS_CHILD | WS_VISIBLE | spec.style, 0,
                                   0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance_,
                                   nullptr);
    if (spec.id == kPanel2) panel_ = control;
  }
}

// Sizes the window and places its controls for its DPI, from the 96-DPI table, in fonts of that
// DPI; labels of width 0 take the size of their text. Runs again when a label's text or the DPI
// changes.
void TSCRSetup::LayOut() {
  const win32common::DpiScale scale(dpi_);
  win32common::UniqueFont fonts[] = {scale.DialogFont(), scale.DialogFont(FW_BOLD), scale.DialogFont(FW_NORMAL, true)};
  win32common::SetClientSize(Hwnd(), SIZE{scale(kClientWidth), scale(kClientHeight)});
  for (const ControlSpec& spec : kControls) {
    HWND control = GetDlgItem(spec.inPanel ? panel_ : Hwnd(), spec.id);
    HFONT font = fonts[static_cast<int>(spec.font)].Get();
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT rect = scale.Rect(spec.left, spec.top, spec.width, spec.height);
    if (spec.width == 0) rect = win32common::FitToText(control, font, rect, false);
    win32common::Place(control, rect);
  }
  // The icon is loaded at the size it is shown at; the one it replaces is freed.
  auto icon = static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON, scale(32), scale(32), 0));
  auto previous = reinterpret_cast<HICON>(
      SendMessageA(GetDlgItem(panel_, kImage2), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
  if (previous != nullptr) DestroyIcon(previous);
  font_ = std::move(fonts[static_cast<int>(Font::Normal)]);  // the old fonts go once no control uses them
  boldFont_ = std::move(fonts[static_cast<int>(Font::Bold)]);
  linkFont_ = std::move(fonts[static_cast<int>(Font::Link)]);
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

HWND TSCRSetup::Control(int id) const { return GetDlgItem(Hwnd(), id); }

void TSCRSetup::Show(int showCommand) {
  FormShow();
  if (terminating_) return;
  ShowWindow(Hwnd(), showCommand);
  UpdateWindow(Hwnd());
  SetFocus(Control(kEdDirectory));
}

void TSCRSetup::SetLinkCaption(const std::string& caption) {
  SetText(Control(kLink), caption);
  LayOut();
}

int TSCRSetup::ShowMessage(const std::string& text, const char* caption, UINT icon) {
  return MessageBoxW(IsWindowVisible(Hwnd()) ? Hwnd() : nullptr, base::Wide(text).c_str(), base::Wide(caption).c_str(),
                     MB_OK | icon);
}

void TSCRSetup::FormShow() {
  try {
    trailer_ = installer::ReadInstallTrailer(files_, ownPath_);
    // The stored texts become UTF-8 here, once, so they join the typed folder in one encoding.
    for (std::string* text : {&trailer_.SetupTitle, &trailer_.SetupFileName, &trailer_.SetupLink}) {
      *text = base::Utf8(base::Wide(*text));
    }
    SetText(Hwnd(), trailer_.SetupTitle + " Setup");
    if (!trailer_.SetupLink.empty()) {
      SetLinkCaption(trailer_.SetupLink);
    } else {
      ShowWindow(Control(kLink), SW_HIDE);
    }
  } catch (...) {
    ShowMessage(installer::kCorruptedText, kApplicationTitle, MB_ICONERROR);
    terminating_ = true;
    PostQuitMessage(0);
  }
  SetText(Control(kEdDirectory), WindowsFolder());
}

void TSCRSetup::btnOKClick() {
  HWND directory = Control(kEdDirectory);
  std::string folder = WindowText(directory);
  if (!DirectoryExists(folder)) {
    ShowMessage("Invalid directory. Please select an existing directory.", kApplicationTitle, MB_ICONERROR);
    return;
  }
  std::string withBackslash = installer::WithTrailingBackslash(folder);
  if (withBackslash != folder) SetText(directory, withBackslash);
  std::string target = withBackslash + trailer_.SetupFileName;

  // A target that cannot be created ends the click here, reported by the window procedure's
  // exception boundary; the window stays.
  std::unique_ptr<base::OutputFile> output = installer::CreateTarget(files_, target);
  bool success = installer::CopyPayload(files_, ownPath_, trailer_, std::move(output), target);
  if (success) ShellExecuteW(nullptr, L"install", base::Wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);

  ShowWindow(Hwnd(), SW_HIDE);
  std::string caption = WindowText(Hwnd());
  if (success) {
    ShowMessage(trailer_.SetupTitle + " was successfully installed.", caption.c_str(), MB_ICONINFORMATION);
  } else {
    ShowMessage("There was an error installing " + trailer_.SetupTitle + ". Installation is not complete.",
                caption.c_str(), MB_ICONERROR);
  }
  DestroyWindow(Hwnd());
}

void TSCRSetup::btnBrowseClick() {
  HWND directory = Control(kEdDirectory);
  if (auto folder = BrowseForFolder(Hwnd(), "Browse", WindowText(directory))) {
    SetText(directory, *folder);
  }
}

void TSCRSetup::btnCancelClick() { DestroyWindow(Hwnd()); }

void TSCRSetup::LinkClick() {
  if (trailer_.SetupLink.empty()) return;
  ShellExecuteW(Hwnd(), nullptr, base::Wide(trailer_.SetupLink).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TSCRSetup::OnCommand(int id, int notification) {
  switch (id) {
    case kBtnOK:
      if (notification == BN_CLICKED) btnOKClick();
      return;
    case kBtnCancel:
      if (notification == BN_CLICKED) btnCancelClick();
      return;
    case kBtnBrowse:
      if (notification == BN_CLICKED) btnBrowseClick();
      return;
    case kLink:
      if (notification == STN_CLICKED) LinkClick();
      return;
  }
}

LRESULT TSCRSetup::OnCtlColorStatic(HDC dc, HWND control) {
  if (control == Control(kLink)) SetTextColor(dc, RGB(0, 0, 255));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT TSCRSetup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == Control(kLink)) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // Keyboard focus returns to the control that had it when the window was left.
      if (LOWORD(wParam) == WA_INACTIVE) {
        focus_ = GetFocus();
      } else if (focus_ != nullptr && IsChild(Hwnd(), focus_)) {
        SetFocus(focus_);
        return 0;
      }
      break;
    case WM_CLOSE:
      btnCancelClick();
      return 0;
    case WM_DPICHANGED:
      dpi_ = win32common::DpiOfDpiChanged(wParam);
      LayOut();
      win32common::MoveToSuggestedPlace(Hwnd(), lParam);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace setup

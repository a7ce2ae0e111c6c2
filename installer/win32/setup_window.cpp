#include "installer/win32/setup_window.h"

#include <shellapi.h>

#include "installer/core/install_step.h"
#include "installer/win32/folder_browser.h"
#include "installer/win32/plain_controls.h"
#include "installer/win32/resource.h"

namespace setup {
namespace {

constexpr char kWindowClass[] = "TSCRSetup";
constexpr int kClientWidth = 401;
constexpr int kClientHeight = 201;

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
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool DirectoryExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string WindowsFolder() {
  char buffer[MAX_PATH + 1] = {};
  UINT length = GetWindowsDirectoryA(buffer, sizeof(buffer));
  return length > 0 && length < sizeof(buffer) ? std::string(buffer, length) : std::string();
}

UniqueFont MakeFont(int height, int weight, bool underline) {
  return UniqueFont(CreateFontA(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma"));
}

SIZE TextSize(HFONT font, const std::string& text) {
  SIZE size = {0, 0};
  ScreenDc dc(GetDC(nullptr));
  HGDIOBJ old = SelectObject(dc.Get(), font);
  GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc.Get(), old);
  return size;
}

}  // namespace

TSCRSetup::TSCRSetup(HINSTANCE instance, base::FileSystem& files, std::string ownPath)
    : instance_(instance), files_(files), ownPath_(std::move(ownPath)) {}

bool TSCRSetup::Create() {
  if (!RegisterPlainControls(instance_)) return false;
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(IDI_SETUP));
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassExA(&windowClass) == 0) return false;

  {
    ScreenDc dc(GetDC(nullptr));
    dpi_ = GetDeviceCaps(dc.Get(), LOGPIXELSY);
  }
  font_ = MakeFont(Scale(-11), FW_NORMAL, false);
  boldFont_ = MakeFont(Scale(-11), FW_BOLD, false);
  linkFont_ = MakeFont(Scale(-11), FW_NORMAL, true);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT frame = {0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND hwnd = CreateWindowExA(0, kWindowClass, "Screen Saver Setup", style, left, top, width, height, nullptr,
                              nullptr, instance_, this);
  if (hwnd == nullptr) return false;
  CreateControls();
  return true;
}

void TSCRSetup::CreateControls() {
  for (const ControlSpec& spec : kControls) {
    HFONT font = spec.font == Font::Bold ? boldFont_.Get() : spec.font == Font::Link ? linkFont_.Get() : font_.Get();
    int width = Scale(spec.width);
    int height = Scale(spec.height);
    if (spec.width == 0) {
      SIZE text = TextSize(font, spec.caption);
      width = text.cx;
      height = text.cy;
    }
    HWND parent = spec.inPanel ? panel_ : hwnd_;
    HWND control = CreateWindowExA(spec.exStyle, spec.windowClass, spec.caption, WS_CHILD | WS_VISIBLE | spec.style,
                                   Scale(spec.left), Scale(spec.top), width, height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance_, nullptr);
    if (control == nullptr) continue;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (spec.id == kPanel2) panel_ = control;
  }
  auto icon = static_cast<HICON>(
      LoadImageA(instance_, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON, Scale(32), Scale(32), LR_SHARED));
  HWND image = GetDlgItem(panel_, kImage2);
  SendMessageA(image, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  SetWindowPos(image, nullptr, 0, 0, Scale(32), Scale(32), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND TSCRSetup::Control(int id) const { return GetDlgItem(hwnd_, id); }

void TSCRSetup::Show(int showCommand) {
  FormShow();
  if (terminating_) return;
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
  SetFocus(Control(kEdDirectory));
}

void TSCRSetup::SetLinkCaption(const std::string& caption) {
  HWND link = Control(kLink);
  SetWindowTextA(link, caption.c_str());
  SIZE size = TextSize(linkFont_.Get(), caption);
  SetWindowPos(link, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TSCRSetup::ShowMessage(const std::string& text, const char* caption, UINT icon) {
  return MessageBoxA(IsWindowVisible(hwnd_) ? hwnd_ : nullptr, text.c_str(), caption, MB_OK | icon);
}

void TSCRSetup::FormShow() {
  try {
    trailer_ = installer::ReadInstallTrailer(files_, ownPath_);
    SetWindowTextA(hwnd_, (trailer_.SetupTitle + " Setup").c_str());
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
  SetWindowTextA(Control(kEdDirectory), WindowsFolder().c_str());
}

void TSCRSetup::btnOKClick() {
  HWND directory = Control(kEdDirectory);
  std::string folder = WindowText(directory);
  if (!DirectoryExists(folder)) {
    ShowMessage("Invalid directory. Please select an existing directory.", kApplicationTitle, MB_ICONERROR);
    return;
  }
  std::string withBackslash = installer::WithTrailingBackslash(folder);
  if (withBackslash != folder) SetWindowTextA(directory, withBackslash.c_str());
  std::string target = withBackslash + trailer_.SetupFileName;

  std::unique_ptr<base::OutputFile> output;
  try {
    output = installer::CreateTarget(files_, target);
  } catch (const std::exception& e) {
    // Reported the way an unexpected failure is: its text, closed by a period.
    std::string text = e.what();
    if (!text.empty() && text.back() > '.') text += '.';
    ShowMessage(text, kApplicationTitle, MB_ICONERROR);
    return;
  }
  bool success = installer::CopyPayload(files_, ownPath_, trailer_, std::move(output), target);
  if (success) ShellExecuteA(nullptr, "install", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);

  ShowWindow(hwnd_, SW_HIDE);
  std::string caption = WindowText(hwnd_);
  if (success) {
    ShowMessage(trailer_.SetupTitle + " was successfully installed.", caption.c_str(), MB_ICONINFORMATION);
  } else {
    ShowMessage("There was an error installing " + trailer_.SetupTitle + ". Installation is not complete.",
                caption.c_str(), MB_ICONERROR);
  }
  DestroyWindow(hwnd_);
}

void TSCRSetup::btnBrowseClick() {
  HWND directory = Control(kEdDirectory);
  if (auto folder = BrowseForFolder(hwnd_, "Browse", WindowText(directory))) {
    SetWindowTextA(directory, folder->c_str());
  }
}

void TSCRSetup::btnCancelClick() { DestroyWindow(hwnd_); }

void TSCRSetup::LinkClick() {
  if (trailer_.SetupLink.empty()) return;
  ShellExecuteA(hwnd_, nullptr, trailer_.SetupLink.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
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
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      // Keyboard focus returns to the control that had it when the window was left.
      if (LOWORD(wParam) == WA_INACTIVE) {
        focus_ = GetFocus();
      } else if (focus_ != nullptr && IsChild(hwnd_, focus_)) {
        SetFocus(focus_);
        return 0;
      }
      break;
    case WM_CLOSE:
      btnCancelClick();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace setup

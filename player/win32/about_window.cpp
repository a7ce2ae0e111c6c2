#include "player/win32/about_window.h"

#include <shellapi.h>

#include "base/wide_text.h"
#include "win32common/dpi_scale.h"

namespace saver {

namespace {

constexpr wchar_t kClassName[] = L"TAboutWindow";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 144;
constexpr int kIdTitle = 101;
constexpr int kIdText = 102;
constexpr int kIdLink = 103;

enum class LabelFont { Normal, Title, Link };

// The box's controls at 96 DPI. A width of 0 sizes the label to its text, up to MaxWidth.
struct LabelSpec {
  int Id;
  const wchar_t* ClassName;
  const wchar_t* Caption;
  DWORD Style;
  int X, Y, Width, Height, MaxWidth;
  LabelFont Font;
};

constexpr LabelSpec kControls[] = {
    {kIdTitle, L"STATIC", L"Screen Saver", SS_LEFT | SS_NOPREFIX, 16, 16, 0, 0, 0, LabelFont::Title},
    {kIdText, L"STATIC", L"Created by Unknown Author", SS_LEFT | SS_NOPREFIX, 16, 48, 273, 49, 0, LabelFont::Normal},
    {kIdLink, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 16, 111, 0, 0, 193, LabelFont::Link},
    {IDOK, L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 215, 111, 75, 25, 0, LabelFont::Normal},
};

}  // namespace

void OpenWebsite(HWND owner, const std::string& link) {
  ShellExecuteW(owner, nullptr, base::Wide(link).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool AboutWindow::Create() {
  if (!RegisterWindowClass(kClassName, nullptr)) return false;
  if (!CreateWindowFor(kClassName, kExStyle, kStyle, L"About", RECT{0, 0, 0, 0}, nullptr)) return false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const LabelSpec& spec : kControls) {
    CreateWindowExW(0, spec.ClassName, spec.Caption, WS_CHILD | WS_VISIBLE | spec.Style, 0, 0, 0, 0, Hwnd(),
                    reinterpret_cast<HMENU>(INT_PTR(spec.Id)), instance, nullptr);
  }
  title_ = GetDlgItem(Hwnd(), kIdTitle);
  text_ = GetDlgItem(Hwnd(), kIdText);
  linkLabel_ = GetDlgItem(Hwnd(), kIdLink);
  dpi_ = win32common::WindowDpi(Hwnd());
  LayOut();
  win32common::CenterOnMonitor(Hwnd());
  return true;
}

// Sizes the box and places its controls for its DPI, from the 96-DPI table, in fonts of that
// DPI; labels of width 0 take the size of their text. Runs again whenever the texts or the
// DPI change.
void AboutWindow::LayOut() {
  const win32common::DpiScale scale(dpi_);
  win32common::UniqueFont fonts[] = {scale.DialogFont(), scale.Font(L"MS Sans Serif", 12, FW_BOLD),
                                     scale.DialogFont(FW_NORMAL, true)};
  win32common::SetClientSize(Hwnd(), SIZE{scale(kClientWidth), scale(kClientHeight)});
  for (const LabelSpec& spec : kControls) {
    HWND control = GetDlgItem(Hwnd(), spec.Id);
    HFONT font = fonts[int(spec.Font)].Get();
    SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    RECT rect = scale.Rect(spec.X, spec.Y, spec.Width, spec.Height);
    if (spec.Width == 0) rect = win32common::FitToText(control, font, rect, false, scale(spec.MaxWidth));
    win32common::Place(control, rect);
  }
  font_ = std::move(fonts[int(LabelFont::Normal)]);  // the old fonts go once no control uses them
  titleFont_ = std::move(fonts[int(LabelFont::Title)]);
  linkFont_ = std::move(fonts[int(LabelFont::Link)]);
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void AboutWindow::FormShow(const package::TSCVarSizeInfo& strings) {
  if (!strings.ShowTitle.empty()) {
    SetWindowTextW(title_, base::Wide(strings.ShowTitle).c_str());
  }
  if (!strings.AboutText.empty()) SetWindowTextW(text_, base::Wide(strings.AboutText).c_str());
  link_ = strings.WebsiteLink;
  if (!link_.empty()) {
    SetWindowTextW(linkLabel_, base::Wide(link_).c_str());
    ShowWindow(linkLabel_, SW_SHOW);
  } else {
    ShowWindow(linkLabel_, SW_HIDE);
  }
  LayOut();
}

void AboutWindow::ShowModal(HWND owner, const package::TSCVarSizeInfo& strings) {
  if (Hwnd() == nullptr || open_) return;
  FormShow(strings);
  SetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  {
    // The owner comes back before the box goes, so the activation returns to it.
    const win32common::EnableWindowGuard ownerDisabled(owner);
    open_ = true;
    ShowWindow(Hwnd(), SW_SHOW);
    SetFocus(GetDlgItem(Hwnd(), IDOK));
    MSG message = {};
    while (open_) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got <= 0) {
        // The application is ending: leave the quit message for the main loop.
        if (got == 0) PostQuitMessage(int(message.wParam));
        break;
      }
      if (IsDialogMessageW(Hwnd(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    open_ = false;
  }
  ShowWindow(Hwnd(), SW_HIDE);
  if (owner != nullptr) SetActiveWindow(owner);
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return EraseWithButtonFace(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == linkLabel_) {
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == linkLabel_) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
        return TRUE;
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kIdLink && HIWORD(wParam) == STN_CLICKED) {
        if (!link_.empty()) OpenWebsite(Hwnd(), link_);
        return 0;
      }
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        open_ = false;
        return 0;
      }
      break;
    case WM_CLOSE:
      open_ = false;
      return 0;
    case WM_DPICHANGED:
      dpi_ = win32common::DpiOfDpiChanged(wParam);
      LayOut();
      win32common::MoveToSuggestedPlace(Hwnd(), lParam);
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace saver

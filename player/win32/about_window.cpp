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
enum ControlId : int { kTitleLabel = 101, kTextLabel, kLinkLabel, kCloseButton = IDOK };

using win32common::Fit;
using win32common::FontRole;
using win32common::kInWindow;

// The title and the link take the size of their texts, the link at most 193 wide.
constexpr win32common::ControlSpec kControls[] = {
    {kTitleLabel, L"STATIC", L"Screen Saver", SS_LEFT | SS_NOPREFIX, 0, kInWindow, 16, 16, 0, 0, Fit::Text, 0,
     FontRole::Title},
    {kTextLabel, L"STATIC", L"Created by Unknown Author", SS_LEFT | SS_NOPREFIX, 0, kInWindow, 16, 48, 273, 49},
    {kLinkLabel, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0, kInWindow, 16, 111, 0, 0, Fit::Text, 193,
     FontRole::Link},
    {kCloseButton, L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, kInWindow, 215, 111, 75, 25},
};

}  // namespace

void OpenWebsite(HWND owner, const std::string& link) {
  ShellExecuteW(owner, nullptr, base::Wide(link).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool AboutWindow::Create() {
  if (!RegisterWindowClass(kClassName, nullptr)) return false;
  if (!CreateWindowFor(kClassName, kExStyle, kStyle, L"About", RECT{0, 0, 0, 0}, nullptr)) return false;
  controls_ = win32common::CreateControls(Hwnd(), kControls);
  title_ = GetDlgItem(Hwnd(), kTitleLabel);
  text_ = GetDlgItem(Hwnd(), kTextLabel);
  linkLabel_ = GetDlgItem(Hwnd(), kLinkLabel);
  dpi_ = win32common::WindowDpi(Hwnd());
  LayOut();
  win32common::CenterOnMonitor(Hwnd());
  return true;
}

// Sizes the box and lays out its controls for its DPI. Runs again whenever the texts or the DPI
// change.
void AboutWindow::LayOut() {
  const win32common::DpiScale scale(dpi_);
  win32common::ControlFonts fonts(scale);
  win32common::SetClientSize(Hwnd(), SIZE{scale(kClientWidth), scale(kClientHeight)});
  win32common::LayOutControls(kControls, controls_, scale, fonts);
  fonts_ = std::move(fonts);  // the old fonts go once no control uses them
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void AboutWindow::FillTexts(const package::ShowStrings& strings) {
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

void AboutWindow::ShowModal(HWND owner, const package::ShowStrings& strings) {
  if (Hwnd() == nullptr || open_) return;
  FillTexts(strings);
  SetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  {
    // The owner comes back before the box goes, so the activation returns to it.
    const win32common::EnableWindowGuard ownerDisabled(owner);
    open_ = true;
    ShowWindow(Hwnd(), SW_SHOW);
    SetFocus(GetDlgItem(Hwnd(), kCloseButton));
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
      if (LOWORD(wParam) == kLinkLabel && HIWORD(wParam) == STN_CLICKED) {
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

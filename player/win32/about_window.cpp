#include "player/win32/about_window.h"

#include <shellapi.h>

#include <algorithm>

namespace saver {

namespace {

constexpr wchar_t kClassName[] = L"TAboutWindow";
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 144;
constexpr int kLinkMaxWidth = 193;
constexpr int kIdTitle = 101;
constexpr int kIdText = 102;
constexpr int kIdLink = 103;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

HFONT MakeFont(int height, int weight, bool underline, const wchar_t* face) {
  return CreateFontW(height, 0, 0, 0, weight, FALSE, underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

void OpenWebsite(HWND owner, const std::string& link) {
  ShellExecuteA(owner, nullptr, link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool AboutWindow::Create(UINT dpi) {
  dpi_ = dpi == 0 ? 96 : dpi;
  if (!RegisterWindowClass(kClassName, nullptr)) return false;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  RECT bounds = {0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  if (!CreateWindowFor(kClassName, exStyle, style, L"About", RECT{left, top, left + width, top + height}, nullptr)) {
    return false;
  }
  font_.Reset(MakeFont(-MulDiv(8, int(dpi_), 72), FW_NORMAL, false, L"Tahoma"));
  titleFont_.Reset(MakeFont(-Scale(16), FW_BOLD, false, L"MS Sans Serif"));
  linkFont_.Reset(MakeFont(-MulDiv(8, int(dpi_), 72), FW_NORMAL, true, L"Tahoma"));

  HINSTANCE instance = GetModuleHandleW(nullptr);
  auto make = [&](const wchar_t* cls, const wchar_t* caption, DWORD extra, int id, int x, int y, int w, int h,
                  HFONT font) {
    HWND control = CreateWindowExW(0, cls, caption, WS_CHILD | WS_VISIBLE | extra, Scale(x), Scale(y), Scale(w),
                                   Scale(h), Hwnd(), reinterpret_cast<HMENU>(INT_PTR(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    return control;
  };
  title_ = make(L"STATIC", L"Screen Saver", SS_LEFT | SS_NOPREFIX, kIdTitle, 16, 16, 0, 0, titleFont_.Get());
  text_ = make(L"STATIC", L"Created by Unknown Author", SS_LEFT | SS_NOPREFIX, kIdText, 16, 48, 273, 49, font_.Get());
  linkLabel_ = make(L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, kIdLink, 16, 111, 0, 0, linkFont_.Get());
  make(L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 215, 111, 75, 25, font_.Get());
  FitLabel(title_, titleFont_.Get(), 0);
  return true;
}

// Autosizes a label to its caption, no wider than maxWidth when that is given.
void AboutWindow::FitLabel(HWND label, HFONT font, int maxWidth) {
  wchar_t caption[1024] = {};
  GetWindowTextW(label, caption, int(sizeof(caption) / sizeof(caption[0])));
  win32common::WindowDc dc(label);
  HGDIOBJ previous = SelectObject(dc.Get(), font);
  RECT extent = {0, 0, 0, 0};
  DrawTextW(dc.Get(), caption, -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc.Get(), previous);
  int width = extent.right - extent.left;
  if (maxWidth > 0) width = std::min(width, Scale(maxWidth));
  SetWindowPos(label, nullptr, 0, 0, width, extent.bottom - extent.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AboutWindow::FormShow(const package::TSCVarSizeInfo& strings) {
  if (!strings.ShowTitle.empty()) {
    SetWindowTextW(title_, Wide(strings.ShowTitle).c_str());
    FitLabel(title_, titleFont_.Get(), 0);
  }
  if (!strings.AboutText.empty()) SetWindowTextW(text_, Wide(strings.AboutText).c_str());
  link_ = strings.WebsiteLink;
  if (!link_.empty()) {
    SetWindowTextW(linkLabel_, Wide(link_).c_str());
    FitLabel(linkLabel_, linkFont_.Get(), kLinkMaxWidth);
    ShowWindow(linkLabel_, SW_SHOW);
  } else {
    ShowWindow(linkLabel_, SW_HIDE);
  }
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
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace saver

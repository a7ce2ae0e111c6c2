/*
 * A plain saver window whose shape follows the command-line mode. In full screen it is a topmost
 * screen-sized popup that hides the pointer. In preview it is a fixed-size disabled child of the
 * given parent. Otherwise it is a captioned window centred on the screen. It paints only black. In
 * full screen, any key, mouse button or pointer drift of more than a few pixels posts WM_CLOSE; in
 * other modes only Escape does. Destruction shows the pointer again and ends the message loop.
 */
#include "player/win32/saver_window.h"

#include <windowsx.h>

#include <cstdlib>

#include "player/win32/win32_handles.h"

namespace saver {

namespace {

constexpr wchar_t kClassName[] = L"GlimmerSaverWindow";
constexpr int kPreviewWidth = 152;
constexpr int kPreviewHeight = 112;
constexpr int kMoveTolerance = 5;  // pixels the pointer may drift before the show ends

// The window is 480 by 320 at 96 DPI, scaled: at 144 DPI it is 720 by 480. On a 1920-pixel-wide
// screen that gives left = 600.
RECT ConfigurationBounds() {
  int dpi = 96;
  {
    WindowDc screen(nullptr);
    if (screen.Get() != nullptr) dpi = GetDeviceCaps(screen.Get(), LOGPIXELSX);
  }
  int width = MulDiv(480, dpi, 96);
  int height = MulDiv(320, dpi, 96);
  int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return RECT{left, top, left + width, top + height};
}

}  // namespace

bool SaverWindow::Create(const show::SaverCommandLine& line, const std::wstring& caption, HICON icon) {
  if (!RegisterWindowClass(kClassName, icon)) return false;
  // Stored before creation so that messages sent while the window is being made already see the
  // mode.
  mode_ = line.Mode;
  switch (line.Mode) {
    case show::SaverMode::FullScreen: {
      RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
      if (!CreateWindowFor(kClassName, WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, caption.c_str(), screen, nullptr)) {
        return false;
      }
      // This is balanced by the ShowCursor(TRUE) in WM_DESTROY, which also runs only in full
      // screen.
      ShowCursor(FALSE);
      return true;
    }
    case show::SaverMode::Preview: {
      // A missing preview parent becomes 0 and fails the check below.
      HWND parent = reinterpret_cast<HWND>(static_cast<INT_PTR>(line.PreviewParent.value_or(0)));
      if (parent == nullptr || !IsWindow(parent)) return false;
      // Disabled, so the preview takes no keyboard or mouse input of its own.
      return CreateWindowFor(kClassName, 0, WS_CHILD | WS_VISIBLE | WS_DISABLED, caption.c_str(),
                             RECT{0, 0, kPreviewWidth, kPreviewHeight}, parent);
    }
    case show::SaverMode::Configuration:
    case show::SaverMode::PasswordChange:
      // Both modes fall through to the captioned window below.
      break;
  }
  return CreateWindowFor(kClassName, 0, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE,
                         caption.c_str(), ConfigurationBounds(), nullptr);
}

LRESULT SaverWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // In full screen any key ends the show; elsewhere only Escape does.
      if (mode_ == show::SaverMode::FullScreen || wParam == VK_ESCAPE) EndShow();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (mode_ == show::SaverMode::FullScreen) EndShow();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(lParam);
      return 0;
    case WM_SYSCOMMAND:
      // The system must not start a screensaver over the running show.
      if (mode_ == show::SaverMode::FullScreen && wParam == SC_SCREENSAVE) return 0;
      break;
    case WM_DESTROY:
      if (mode_ == show::SaverMode::FullScreen) ShowCursor(TRUE);
      // Destroying this window ends the application's message loop.
      PostQuitMessage(0);
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void SaverWindow::OnPaint() {
  PaintScope paint(Hwnd());
  RECT client = {};
  GetClientRect(Hwnd(), &client);
  // The whole client area is filled, not just the part needing paint.
  FillRect(paint.Dc(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void SaverWindow::OnMouseMove(LPARAM lParam) {
  if (mode_ != show::SaverMode::FullScreen) return;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The first move only tells where the pointer rests when the show starts.
  if (!hasPointer_) {
    hasPointer_ = true;
    firstPointer_ = at;
    return;
  }
  // With the rest point at (100, 100), a move to (106, 100) ends the show, but (105, 105) does
  // not.
  if (std::abs(at.x - firstPointer_.x) > kMoveTolerance || std::abs(at.y - firstPointer_.y) > kMoveTolerance) {
    EndShow();
  }
}

// Posted rather than sent, so the close is handled after the current message returns.
void SaverWindow::EndShow() { PostMessageW(Hwnd(), WM_CLOSE, 0, 0); }

}  // namespace saver

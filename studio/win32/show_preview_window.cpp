/*
 * Plays the show in a popup over the owner's monitor. Open builds a PreviewPlayer at the chosen
 * size, fits and centres the window, and starts a frame timer. Each tick advances the player to
 * the elapsed time and repaints only when Tick reports a change. Paint copies the frame pixel for
 * pixel when it matches the client area and stretches it otherwise. With music, MCI notices reach
 * the window and go to PreviewMusic. Destroying the window stops the timer and the music and posts
 * the owner's closed message.
 */
#include "studio/win32/show_preview_window.h"

#include <mmsystem.h>

#include <algorithm>

#include "win32common/dib_section.h"

namespace studio {

namespace {

constexpr wchar_t kPreviewClass[] = L"GlimmerStudioPreview";
constexpr UINT_PTR kFrameTimer = 1;
// The player steps an effect once per screen refresh; the timer comes as close as it can.
constexpr UINT kFrameMilliseconds = 10;

MONITORINFO MonitorOf(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info;
}

}  // namespace

ShowPreviewWindow::ShowPreviewWindow(HWND owner, UINT closedMessage) : owner_(owner), closedMessage_(closedMessage) {}

ShowPreviewWindow::~ShowPreviewWindow() = default;

SIZE ShowPreviewWindow::MonitorSize(HWND owner) {
  const RECT area = MonitorOf(owner).rcMonitor;
  return SIZE{area.right - area.left, area.bottom - area.top};
}

bool ShowPreviewWindow::Open(const showpack::Manifest& manifest, SIZE size, bool music) {
  const RECT monitor = MonitorOf(owner_).rcMonitor;
  const SIZE screen = MonitorSize(owner_);
  // A zero or negative size means the monitor's own size, which also makes the fit below exactly
  // 1.
  if (size.cx <= 0 || size.cy <= 0) size = screen;
  // The player and the music are given the same seed.
  const uint32_t seed = GetTickCount();
  player_ = std::make_unique<PreviewPlayer>(manifest, size.cx, size.cy, seed);
  // Another size than the monitor's is shown whole, shrunk to fit it, in the middle of it.
  const double fit = std::min({1.0, double(screen.cx) / size.cx, double(screen.cy) / size.cy});
  const int width = int(size.cx * fit), height = int(size.cy * fit);
  const LONG left = monitor.left + (screen.cx - width) / 2, top = monitor.top + (screen.cy - height) / 2;
  const RECT bounds{left, top, left + width, top + height};
  if (!RegisterWindowClass(kPreviewClass, nullptr) ||
      !CreateWindowFor(kPreviewClass, 0, WS_POPUP, L"Show preview - Glimmer Studio", bounds, owner_)) {
    return false;
  }
  // The start time is taken just before Start(0), so Now counts milliseconds from the first frame.
  started_ = GetTickCount64();
  player_->Start(0);
  ShowWindow(Hwnd(), SW_SHOW);
  SetForegroundWindow(Hwnd());
  SetFocus(Hwnd());
  SetTimer(Hwnd(), kFrameTimer, kFrameMilliseconds, nullptr);
  if (music) {
    media_.SetNotifyWindow(Hwnd());
    music_ = std::make_unique<PreviewMusic>(manifest, media_, seed);
    music_->Start();
  }
  return true;
}

int64_t ShowPreviewWindow::Now() const { return int64_t(GetTickCount64() - started_); }

void ShowPreviewWindow::OnTimer() {
  // When Tick reports a change, the window is repainted at once; when it does not, nothing is
  // redrawn.
  if (player_ != nullptr && player_->Tick(Now())) {
    InvalidateRect(Hwnd(), nullptr, FALSE);
    UpdateWindow(Hwnd());
  }
}

void ShowPreviewWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Hwnd(), &paint);
  RECT client = {};
  GetClientRect(Hwnd(), &client);
  if (player_ != nullptr) {
    const raster::Bitmap& frame = player_->Frame();
    // When the client area matches the frame's size, only the invalid rectangle is copied; any
    // other size gets the whole frame stretched over the client area.
    if (frame.Width() == client.right && frame.Height() == client.bottom) {
      win32common::PresentBitmap(dc, frame, paint.rcPaint);
    } else {
      win32common::StretchBitmap(dc, frame, client);
    }
  }
  EndPaint(Hwnd(), &paint);
}

LRESULT ShowPreviewWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased, which leaves the whole background to Paint.
      return 1;
    case WM_TIMER:
      if (wParam == kFrameTimer) OnTimer();
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_F5) DestroyWindow(Hwnd());
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      DestroyWindow(Hwnd());
      return 0;
    case MM_MCINOTIFY:
      if (music_ != nullptr) music_->OnNotice(win32common::MciMediaPlayer::ResultOf(wParam));
      return 0;
    case WM_DESTROY:
      KillTimer(Hwnd(), kFrameTimer);
      if (music_ != nullptr) music_->Stop();
      // The notice is posted rather than sent, so the owner handles it after this message returns.
      PostMessageW(owner_, closedMessage_, 0, 0);
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace studio

/*
 * Implements the program's main window and the show's and controller's view of it. Create
 * registers the window and makes the configuration panel. It hooks the application loop: every
 * message goes to the show as input, transition steps run between messages, and dialog keys are
 * added only in configuration mode. It then builds the system object and the controller, which
 * chooses the mode from the arguments. The window owns the panel, the monitor covers, and the
 * picture windows indexed in call order. OnClose hides everything, closes the show, drops the
 * controller and terminates the loop. The destructor clears the hooks.
 */
#include "player/win32/main_window.h"

#include <mmsystem.h>
#include <shlobj.h>

#include <optional>
#include <vector>

#include "base/wide_text.h"
#include "player/show/picture_loading.h"
#include "player/win32/input_events.h"
#include "player/win32/metafile_renderer.h"
#include "win32common/dib_section.h"
#include "win32common/dpi_scale.h"
#include "win32common/exception_boundary.h"
#include "win32common/handles.h"
#include "win32common/link_label.h"
#include "win32common/message_loop.h"
#include "win32common/program_file.h"

namespace saver {

using controller::WindowState;

namespace {

// Class name registered for this window.
constexpr wchar_t kClassName[] = L"TSSWindow";
// The picture timer's id on this window.
constexpr UINT_PTR kPictureTimer = 1;
// The starting size, centred on the primary screen.
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 480;

// The primary monitor's size, with its origin at (0, 0).
RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// None maps to 0, so the message box shows no icon.
UINT IconFlags(show::MessageIcon icon) {
  switch (icon) {
    case show::MessageIcon::Information:
      return MB_ICONINFORMATION;
    case show::MessageIcon::Warning:
      return MB_ICONWARNING;
    case show::MessageIcon::Error:
      return MB_ICONERROR;
    case show::MessageIcon::None:
      break;
  }
  return 0;
}

// Strips every trailing slash or backslash. For example, "C:\\Windows\\" gives "C:\\Windows".
std::string WithoutTrailingSeparator(std::string folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace

MainWindow::MainWindow(Application& application, std::vector<std::string> args)
    : application_(application), args_(std::move(args)), show_(*this) {}

// The hooks capture this. In WinMain the application outlives the window, so clearing them keeps
// the loop from calling into a destroyed window.
MainWindow::~MainWindow() {
  application_.OnMessage = nullptr;
  application_.PreTranslate = nullptr;
  application_.StepBetweenMessages = nullptr;
}

bool MainWindow::Create(HICON icon) {
  if (!RegisterWindowClass(kClassName, icon)) return false;
  const RECT screen = ScreenRect();
  // Centred on the primary screen. For example, a 1920 × 1080 screen gives left 640 and top 300.
  const int left = (screen.right - kDesignWidth) / 2;
  const int top = (screen.bottom - kDesignHeight) / 2;
  if (!CreateWindowFor(kClassName, 0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, base::Wide(caption_).c_str(),
                       RECT{left, top, left + kDesignWidth, top + kDesignHeight}, nullptr)) {
    return false;
  }
  // MCI notifications are sent to this window as MM_MCINOTIFY.
  media_.SetNotifyWindow(Hwnd());
  // Each message's position is taken relative to the cover window that received it, so pointer
  // moves are in virtual-screen terms.
  application_.OnMessage = [this](const MSG& message) {
    if (const auto input = InputEventOf(message, ClientOriginOf(message.hwnd))) show_.OnInput(*input);
  };
  ConfigPanel::Actions actions;
  actions.About = [this] { about_.ShowModal(Hwnd(), show_.Loaded().Strings); };
  actions.Website = [this] { win32common::OpenLink(Hwnd(), show_.Loaded().Strings.WebsiteLink); };
  actions.Close = [this] { OnClose(); };
  // A panel that cannot be made does not fail Create; panelCreated_ gates every later use of it.
  panelCreated_ = panel_.Create(Hwnd(), Dpi(), std::move(actions));
  // The show's transitions, one step at a time, each held until its monitor's next refresh.
  application_.StepBetweenMessages = [this] { return show_.StepTransition(); };

  const bool started = win32common::Guarded([&] {
    saverSystem_ = std::make_unique<WindowsSaverSystem>(application_, Hwnd());
    controller_ = std::make_unique<controller::SaverController>(*this, *saverSystem_, args_);
    const std::optional<show::Mode> mode = controller_->Loaded();
    if (!mode) return;  // the password change: the program ends
    show_.EnterMode(*mode);
    // Dialog keys are added only for configuration mode, and not once the application has already
    // terminated.
    if (*mode == show::Mode::Configuration && !application_.Terminated()) {
      application_.PreTranslate = win32common::DialogKeys(Hwnd());
    }
    show_.Start();
  });
  // A failure inside still lets Create return true. WinMain then calls Show, which returns at once
  // because the application has terminated, and Run ends without waiting.
  if (!started) application_.Terminate();
  about_.Create();
  return true;
}

void MainWindow::Show() {
  // Nothing is shown once the application has terminated or the window does not exist.
  if (application_.Terminated() || Hwnd() == nullptr) return;
  show_.OnShown();
  if (show_.CurrentMode() == show::Mode::Preview) {
    // The embedded preview is shown without activation, so it does not take focus from its host.
    ShowWindow(Hwnd(), SW_SHOWNA);
  } else if (windowState_ == WindowState::Maximized) {
    ShowWindow(Hwnd(), SW_SHOWMAXIMIZED);
  } else if (windowState_ == WindowState::Minimized) {
    // Minimized without activation.
    ShowWindow(Hwnd(), SW_SHOWMINNOACTIVE);
  } else {
    ShowWindow(Hwnd(), SW_SHOW);
  }
  // An embedded preview became visible through its style bits, without a first paint.
  InvalidateRect(Hwnd(), nullptr, FALSE);
  UpdateWindow(Hwnd());
}

// ----- show::ShowFiles and show::ShowSurface

std::string MainWindow::OwnFilePath() { return base::Utf8(win32common::ProgramFile()); }

std::string MainWindow::TempFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  std::string folder = base::Utf8(std::wstring_view(buffer, length <= MAX_PATH ? length : 0));
  // Callers can append file names directly, since a trailing backslash is ensured.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::string MainWindow::ApplicationTitle() { return application_.Title(); }

void MainWindow::SetApplicationTitle(const std::string& title) { application_.SetTitle(title); }

void MainWindow::SetCaption(const std::string& caption) {
  // The caption is stored even before the window exists; Create uses it as the window's title.
  caption_ = caption;
  if (Hwnd() != nullptr) SetWindowTextW(Hwnd(), base::Wide(caption_).c_str());
}

void MainWindow::SetWindowColor(raster::ColorRef color) {
  // OnPaint uses this colour outside the surface.
  color_ = raster::PixelFromColorRef(color);
  if (Hwnd() != nullptr) InvalidateRect(Hwnd(), nullptr, FALSE);
}

int32_t MainWindow::ClientWidth() {
  RECT client = {};
  GetClientRect(Hwnd(), &client);
  return client.right - client.left;
}

int32_t MainWindow::ClientHeight() {
  RECT client = {};
  GetClientRect(Hwnd(), &client);
  return client.bottom - client.top;
}

void MainWindow::FillPanel(const package::PanelValues& values) { panel_.Fill(values); }

void MainWindow::SetWebsiteButtonVisible(bool visible) { panel_.SetWebsiteVisible(visible); }

void MainWindow::ShowMessage(const std::string& text, const std::string& caption, show::MessageIcon icon) {
  HWND owner = Hwnd() != nullptr && IsWindowVisible(Hwnd()) ? Hwnd() : nullptr;
  MessageBoxW(owner, base::Wide(text).c_str(), base::Wide(caption).c_str(), MB_OK | IconFlags(icon));
}

void MainWindow::Terminate() { application_.Terminate(); }

show::LoadedPicture MainWindow::LoadPicture(const std::string& path, const show::PictureScaleHint& hint) {
  return show::LoadPictureFile(path, hint, &RenderMetafile);
}

// ----- show::ShowTimer, ShowShell, ShowSettings and the rest of ShowSurface

void MainWindow::SetTimerInterval(int32_t milliseconds) {
  // Intervals below 1 ms become 1; for example, 0 or -20 gives 1.
  timerInterval_ = UINT(milliseconds < 1 ? 1 : milliseconds);
  // A disabled timer only records the interval; SetTimerEnabled(true) applies it. Resetting the
  // same id replaces the running timer.
  if (timerEnabled_) SetTimer(Hwnd(), kPictureTimer, timerInterval_, nullptr);
}

void MainWindow::SetTimerEnabled(bool enabled) {
  timerEnabled_ = enabled;
  if (enabled) {
    SetTimer(Hwnd(), kPictureTimer, timerInterval_, nullptr);
  } else {
    KillTimer(Hwnd(), kPictureTimer);
  }
}

int32_t MainWindow::WindowWidth() {
  RECT bounds = {};
  GetWindowRect(Hwnd(), &bounds);
  return bounds.right - bounds.left;
}

void MainWindow::CloseWindow() { OnClose(); }

void MainWindow::Present(const raster::Rect& changed) {
  // Empty rectangles are skipped. The drawing goes straight to the window's DC, outside WM_PAINT.
  if (changed.Right <= changed.Left || changed.Bottom <= changed.Top) return;
  if (Hwnd() == nullptr || !IsWindowVisible(Hwnd())) return;
  win32common::WindowDc dc(Hwnd());
  if (dc.Get() == nullptr) return;
  win32common::PresentBitmap(dc.Get(), show_.Surface(), RECT{changed.Left, changed.Top, changed.Right, changed.Bottom});
}

void MainWindow::DrawSurfaceText(int32_t x, int32_t y, const std::string& text) {
  raster::Bitmap& surface = show_.Surface();
  if (surface.IsEmpty()) return;
  // GDI draws the text into a DIB copy of the surface, and the copy then goes back into the
  // surface.
  win32common::DibSection dib(surface.Width(), surface.Height());
  dib.CopyFrom(surface);
  // The dialog font scaled to the window's DPI.
  const win32common::UniqueFont font = win32common::DpiScale(Dpi()).DialogFont();
  const std::wstring wide = base::Wide(text);
  HGDIOBJ previous = SelectObject(dib.Dc(), font.Get());
  // The surface's canvas: a white brush behind black text.
  SetBkMode(dib.Dc(), OPAQUE);
  SetBkColor(dib.Dc(), RGB(255, 255, 255));
  SetTextColor(dib.Dc(), RGB(0, 0, 0));
  TextOutW(dib.Dc(), x, y, wide.c_str(), int(wide.size()));
  SIZE extent = {};
  GetTextExtentPoint32W(dib.Dc(), wide.c_str(), int(wide.size()), &extent);
  SelectObject(dib.Dc(), previous);
  dib.CopyTo(surface);
  // Only the text's extent is presented. For example, text at (10, 20) measuring 100 × 13 presents
  // (10, 20)–(110, 33).
  Present(raster::Rect{x, y, x + extent.cx, y + extent.cy});
}

void MainWindow::StartConfigurationPanel() {
  if (panelCreated_) panel_.StartPreview();
}

void MainWindow::CoverMonitor(const raster::Rect& bounds, raster::Bitmap background) {
  auto cover = std::make_unique<MonitorCover>(bounds, std::move(background));
  // A monitor whose window cannot be made stays as it is; the show goes on.
  if (cover->Create()) covers_.push_back(std::move(cover));
}

void MainWindow::ShowOnMonitor(const raster::Rect& bounds, const raster::Bitmap& surface) {
  auto window = std::make_unique<MonitorCover>(bounds, &surface);
  // A monitor whose window cannot be made stays as it is; the show goes on without it.
  const bool created = window->Create();
  // One slot per call, even when creation fails, so the indices given to PresentOnMonitor stay in
  // call order. A failed monitor's slot is null.
  pictureWindows_.push_back(created ? window.get() : nullptr);
  if (created) covers_.push_back(std::move(window));
}

void MainWindow::PresentOnMonitor(size_t window, const raster::Rect& changed) {
  // Indices out of range and failed monitors are ignored.
  if (window < pictureWindows_.size() && pictureWindows_[window] != nullptr) pictureWindows_[window]->Present(changed);
}

// The monitor corner for a cover's window; (0, 0) for this window and any other.
raster::Point MainWindow::ClientOriginOf(HWND window) const {
  for (const auto& cover : covers_) {
    if (cover->Hwnd() == window) return raster::Point{cover->Bounds().Left, cover->Bounds().Top};
  }
  return raster::Point{};
}

// True when there is no controller, either before Create builds it or after OnClose drops it.
bool MainWindow::VerifyPassword() { return controller_ == nullptr || controller_->VerifyPassword(); }

raster::Point MainWindow::CursorPos() {
  POINT at = {};
  GetCursorPos(&at);
  return raster::Point{at.x, at.y};
}

// The primary screen, from its top-left corner, is copied into the canvas through a DIB; parts
// beyond the canvas's size are clipped.
void MainWindow::DesktopSnapshot(raster::Bitmap& canvas) {
  if (canvas.IsEmpty()) return;
  win32common::DibSection dib(canvas.Width(), canvas.Height());
  dib.CopyFrom(canvas);
  const win32common::WindowDc screen(nullptr);
  if (screen.Get() == nullptr) return;
  BitBlt(dib.Dc(), 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), screen.Get(), 0, 0, SRCCOPY);
  dib.CopyTo(canvas);
}

// Opened without an owner: the show's window may be gone by then (the exit link).
void MainWindow::OpenLink(const std::string& link) { win32common::OpenLink(nullptr, link); }

package::PanelValues MainWindow::ReadPanel() { return panel_.Read(); }

std::string MainWindow::WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH + 1);
  // A length over MAX_PATH means the buffer was too small; the path is then taken as empty.
  return WithoutTrailingSeparator(base::Utf8(std::wstring_view(buffer, length <= MAX_PATH ? length : 0)));
}

std::string MainWindow::UserAppDataFolder() {
  wchar_t buffer[MAX_PATH] = {};
  // On failure the temporary folder is used. It keeps its trailing backslash, unlike the stripped
  // success path.
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, buffer) != S_OK) return TempFolder();
  return WithoutTrailingSeparator(base::Utf8(buffer));
}

void MainWindow::ApplyWallpaper() { SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, SPIF_SENDCHANGE); }

// ----- controller::SaverWindow

void MainWindow::SetState(WindowState state) {
  // The show composes frames for the client size. Sizing to the full screen before the window is
  // shown lets the first frames fit.
  windowState_ = state;
  if (state == WindowState::Maximized && !IsWindowVisible(Hwnd())) {
    // The show composes its frames for the client area before the window is shown.
    const RECT screen = ScreenRect();
    SetWindowPos(Hwnd(), nullptr, 0, 0, screen.right, screen.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MainWindow::SetBorderless() {
  // A popup without frame or caption. SWP_FRAMECHANGED makes the new style take effect.
  SetWindowLongW(Hwnd(), GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN);
  SetWindowLongW(Hwnd(), GWL_EXSTYLE, GetWindowLongW(Hwnd(), GWL_EXSTYLE) & ~LONG(WS_EX_WINDOWEDGE));
  SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Re-sizes to the full screen for a maximized state, since the frame change altered the client
  // area.
  if (windowState_ == WindowState::Maximized) SetState(windowState_);
}

void MainWindow::SetDialogBorder() {
  SetWindowLongW(Hwnd(), GWL_STYLE, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN);
  SetWindowLongW(Hwnd(), GWL_EXSTYLE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
  SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void MainWindow::SetStayOnTop() {
  SetWindowPos(Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::CenterOnScreen() { win32common::CenterOnMonitor(Hwnd()); }

// Left of the screen by the window's width and 100 pixels more.
void MainWindow::MoveOffScreen() {
  RECT bounds = {};
  GetWindowRect(Hwnd(), &bounds);
  // For example, a 640-pixel-wide window moves to left -740.
  const int left = -(bounds.right - bounds.left) - 100;
  SetWindowPos(Hwnd(), nullptr, left, bounds.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SetConfigurationPanelVisible(bool visible) {
  if (panelCreated_) panel_.SetVisible(visible);
}

controller::WindowSize MainWindow::ConfigurationPanelSize() {
  const SIZE size = panel_.ClientSize();
  return controller::WindowSize{size.cx, size.cy};
}

void MainWindow::SetClientSize(controller::WindowSize size) {
  win32common::SetClientSize(Hwnd(), SIZE{size.Width, size.Height});
}

UINT MainWindow::Dpi() { return win32common::WindowDpi(Hwnd()); }

// ----- messages

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Nothing is erased here. OnPaint fills the area outside the surface with the window colour
      // and presents the surface over the rest.
      return 1;
    case WM_TIMER:
      if (wParam == kPictureTimer) {
        // A tick already queued after the timer was disabled is ignored.
        if (timerEnabled_) show_.OnPictureTimer();
        return 0;
      }
      break;
    case MM_MCINOTIFY:
      show_.OnMediaNotice(win32common::MciMediaPlayer::ResultOf(wParam));
      return 0;
    case WM_COMMAND:
      // These arrive as Enter or Escape through the dialog keys, and they close the window only in
      // configuration mode.
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
        if (show_.CurrentMode() == show::Mode::Configuration) OnClose();
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_SYSCOMMAND:
      // The system must not start a screensaver over the running show.
      if ((wParam & 0xFFF0) == SC_SCREENSAVE && saverSystem_ != nullptr && saverSystem_->BlocksSystemScreenSaver()) {
        return 0;
      }
      break;
    case WM_GETMINMAXINFO:
      // A window without a caption maximizes to the whole primary screen.
      if ((GetWindowLongW(Hwnd(), GWL_STYLE) & WS_CAPTION) == 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const RECT screen = ScreenRect();
        info->ptMaxPosition = POINT{0, 0};
        info->ptMaxSize = POINT{screen.right, screen.bottom};
        return 0;
      }
      break;
    case WM_DPICHANGED:
      // The configuration window follows its monitor's DPI; the full-screen show keeps the
      // screen's pixels.
      if (panelCreated_ && IsWindowVisible(panel_.Hwnd())) {
        // The panel rescales, then the window's client area is resized to the panel's new size and
        // the window is moved to the place that WM_DPICHANGED suggests.
        panel_.SetDpi(win32common::DpiOfDpiChanged(wParam));
        win32common::SetClientSize(Hwnd(), panel_.ClientSize());
        win32common::MoveToSuggestedPlace(Hwnd(), lParam);
      }
      return 0;
    case WM_DESTROY:
      // The preview's window goes with the display settings' monitor that holds it.
      application_.Terminate();
      return 0;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

void MainWindow::OnPaint() {
  win32common::PaintScope paint(Hwnd());
  const RECT& dirty = paint.Dirty();
  const raster::Bitmap& surface = show_.Surface();
  RECT client = {};
  GetClientRect(Hwnd(), &client);
  // The window colour where the surface does not reach.
  win32common::UniqueBrush brush(CreateSolidBrush(RGB(raster::RedOf(color_), raster::GreenOf(color_), raster::BlueOf(color_))));
  // For example, a 640 × 480 surface in an 800 × 600 client area fills x 640–800 and y 480–600
  // with the window colour.
  if (surface.Width() < client.right) {
    RECT right{surface.Width(), 0, client.right, client.bottom};
    FillRect(paint.Dc(), &right, brush.Get());
  }
  if (surface.Height() < client.bottom) {
    RECT below{0, surface.Height(), client.right, client.bottom};
    FillRect(paint.Dc(), &below, brush.Get());
  }
  // Only the part the system marked dirty is copied from the surface.
  if (!surface.IsEmpty()) win32common::PresentBitmap(paint.Dc(), surface, dirty);
}

void MainWindow::OnClose() {
  // Closing can come from WM_CLOSE, the Close button, the dialog keys or the show itself; only the
  // first call takes effect.
  if (closing_) return;
  closing_ = true;
  // Out of sight first: the show's closing may open its exit link.
  // The program has no window beside this one whose task bar button would need hiding.
  ShowWindow(Hwnd(), SW_HIDE);
  // pictureWindows_ holds raw pointers into covers_, so it is cleared first.
  pictureWindows_.clear();
  covers_.clear();
  // Raises the cursor display count by one.
  ShowCursor(TRUE);
  // Settings that cannot be saved are reported; the program still ends.
  win32common::Guarded([&] { show_.Close(); });
  // The controller goes after the show has closed; VerifyPassword then returns true.
  controller_.reset();
  application_.Terminate();
}

}  // namespace saver

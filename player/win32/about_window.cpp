/*
 * The About box: a hidden popup, created once, that ShowModal displays modally for each showing.
 * Create registers the window class, creates the window with an empty rectangle, builds the
 * controls from kControls, attaches the link label and lays everything out. LayOut sets the design
 * client size and places the controls. ShowModal refills the labels and runs a nested message loop
 * until open_ turns false. OK, Cancel or Close clear open_ rather than destroying the window, so
 * the same box can be shown again.
 */
#include "player/win32/about_window.h"

#include "base/wide_text.h"
#include "win32common/message_loop.h"

namespace saver {

namespace {

constexpr wchar_t kClassName[] = L"TAboutWindow";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kClientWidth = 298;
constexpr int kClientHeight = 144;
// The close button's id is IDOK, so pressing it or Enter sends the WM_COMMAND that closes the box.
// The labels take 101, 102 and 103.
enum ControlId : int { kTitleLabel = 101, kTextLabel, kLinkLabel, kCloseButton = IDOK };

using win32common::Fit;
using win32common::FontRole;
using win32common::kInWindow;

// The title and the link take the size of their texts, the link at most 193 wide.
constexpr win32common::ControlSpec kControls[] = {
    {kTitleLabel, L"STATIC", L"Screen Saver", SS_LEFT | SS_NOPREFIX, 0, kInWindow, 16, 16, 0, 0, Fit::Text, 0,
     FontRole::Title},
    {kTextLabel, L"STATIC", L"Created by Unknown Author", SS_LEFT | SS_NOPREFIX, 0, kInWindow, 16, 48, 273, 49},
    {kLinkLabel, L"STATIC", L"", win32common::kLinkLabelStyle, 0, kInWindow, 16, 111, 0, 0, Fit::Text, 193,
     FontRole::Link},
    {kCloseButton, L"BUTTON", L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, kInWindow, 215, 111, 75, 25},
};

}  // namespace

AboutWindow::AboutWindow() : DialogWindow(kControls) {}

bool AboutWindow::Create() {
  if (!RegisterWindowClass(kClassName, nullptr)) return false;
  // The window starts with a zero rectangle; LayOut sets its real size just after.
  if (!CreateWindowFor(kClassName, kExStyle, kStyle, L"About", RECT{0, 0, 0, 0}, nullptr)) return false;
  CreateControls();
  link_.Attach(Control(kLinkLabel));
  // Layout must follow Attach and CreateControls, because it places the controls that were just
  // made.
  LayOut();
  win32common::CenterOnMonitor(Hwnd());
  return true;
}

// Sizes the box and lays out its controls for its DPI.
void AboutWindow::LayOut() {
  SetDesignClientSize(kClientWidth, kClientHeight);
  PlaceControls();
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void AboutWindow::FillTexts(const package::ShowStrings& strings) {
  // An empty title or text keeps the default from kControls. The link address is always replaced,
  // even by an empty one.
  if (!strings.ShowTitle.empty()) SetWindowTextW(Control(kTitleLabel), base::Wide(strings.ShowTitle).c_str());
  if (!strings.AboutText.empty()) SetWindowTextW(Control(kTextLabel), base::Wide(strings.AboutText).c_str());
  link_.SetAddress(strings.WebsiteLink);
  // Laid out again because the title and link are sized to fit their new texts.
  LayOut();
}

void AboutWindow::ShowModal(HWND owner, const package::ShowStrings& strings) {
  // Does nothing if Create failed, or if the box is already open, so a nested call cannot start a
  // second modal loop.
  if (Hwnd() == nullptr || open_) return;
  FillTexts(strings);
  SetWindowLongPtrW(Hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  {
    // The owner comes back before the box goes, so the activation returns to it.
    const win32common::EnableWindowGuard ownerDisabled(owner);
    open_ = true;
    ShowWindow(Hwnd(), SW_SHOW);
    SetFocus(Control(kCloseButton));
    win32common::MessageLoop loop;
    loop.PreTranslate = win32common::DialogKeys(Hwnd());
    // Loops until a close message clears open_; DialogKeys lets Tab, Enter and Escape act on the
    // box's controls.
    loop.RunModal([this] { return !open_; });
    open_ = false;
  }
  ShowWindow(Hwnd(), SW_HIDE);
  if (owner != nullptr) SetActiveWindow(owner);
}

LRESULT AboutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The link label gets each message first; any result it returns is used as is.
  if (const auto handled = link_.HandleMessage(Hwnd(), message, wParam, lParam)) return *handled;
  switch (message) {
    case WM_ERASEBKGND:
      return EraseWithButtonFace(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
      // Both OK and Cancel only end the modal loop; ShowModal then hides the window.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        open_ = false;
        return 0;
      }
      break;
    case WM_CLOSE:
      open_ = false;
      return 0;
  }
  return DialogWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace saver

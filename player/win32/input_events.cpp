/*
 * Turns a message taken from the queue into the show's input. Key messages carry F1, F2 or Other.
 * Activation and button-down messages become key events without a key. Mouse moves become
 * positions on the virtual screen, and other messages yield nothing.
 */
#include "player/win32/input_events.h"

#include <windowsx.h>

namespace saver {
namespace {

// Only F1 and F2 are told apart; every other virtual key, F3 included, is Other.
show::Key KeyOf(WPARAM virtualKey) {
  if (virtualKey == VK_F1) return show::Key::F1;
  if (virtualKey == VK_F2) return show::Key::F2;
  return show::Key::Other;
}

}  // namespace

std::optional<show::InputEvent> InputEventOf(const MSG& message, raster::Point clientOrigin) {
  using show::InputKind;
  switch (message.message) {
    case WM_KEYDOWN:
      return show::KeyEvent(InputKind::KeyDown, KeyOf(message.wParam));
    case WM_KEYUP:
      return show::KeyEvent(InputKind::KeyUp, KeyOf(message.wParam));
    case WM_SYSKEYDOWN:
      return show::KeyEvent(InputKind::SystemKeyDown, KeyOf(message.wParam));
    case WM_SYSKEYUP:
      return show::KeyEvent(InputKind::SystemKeyUp, KeyOf(message.wParam));
    case WM_ACTIVATE:
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
      return show::KeyEvent(InputKind::Activation);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return show::KeyEvent(InputKind::ButtonDown);
    // For example, a move at client (10, -5) in the cover of a monitor at (1920, 0) gives (1930,
    // -5).
    case WM_MOUSEMOVE:
      // Client coordinates, each a signed 16-bit number: negative left of or above the window.
      return show::PointerMoveTo(raster::Point{GET_X_LPARAM(message.lParam) + clientOrigin.X,
                                               GET_Y_LPARAM(message.lParam) + clientOrigin.Y});
    default:
      return std::nullopt;
  }
}

}  // namespace saver

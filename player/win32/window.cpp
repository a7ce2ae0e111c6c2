/*
 * Binds a C++ Window object to a Win32 window: CreateWindowFor passes `this` as the creation
 * parameter, WindowProc stores it in GWLP_USERDATA on WM_NCCREATE and hands every later message to
 * HandleMessage, which here defers to DefWindowProcW. Messages that find no stored pointer go
 * straight to DefWindowProcW. The pointer is cleared on WM_NCDESTROY or in the destructor,
 * whichever comes first, so neither side outlives the other.
 */
#include "player/win32/window.h"

namespace saver {

Window::~Window() {
  if (hwnd_ != nullptr) {
    // The object dies first: detach it so late messages reach DefWindowProc only.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool Window::RegisterWindowClass(const wchar_t* className, HICON icon) {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  // A class already registered under this name counts as success and keeps its existing settings,
  // including its icon.
  if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &wc)) return true;
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = &Window::WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = icon;
  wc.hIconSm = icon;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = className;
  return RegisterClassExW(&wc) != 0;
}

bool Window::CreateWindowFor(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* caption,
                             RECT bounds, HWND parent) {
  // `this` rides in lpCreateParams so WindowProc can bind the object and set hwnd_ before
  // CreateWindowExW returns; the edges in bounds become a width and height.
  HWND hwnd = CreateWindowExW(exStyle, className, caption, style, bounds.left, bounds.top,
                              bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                              GetModuleHandleW(nullptr), this);
  return hwnd != nullptr;
}

LRESULT Window::EraseWithButtonFace(HDC dc) const {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // Nonzero tells Windows the background has been erased.
  return 1;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // Messages that come before WM_NCCREATE, or after the pointer is cleared, find no object.
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = self->HandleMessage(message, wParam, lParam);
  // After WM_NCDESTROY the handle is dead; nulling hwnd_ keeps the destructor from calling
  // DestroyWindow on it.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace saver

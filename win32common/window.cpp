/*
 * Links each HWND to its Window object. WindowProc takes the pointer from the creation parameters
 * at WM_NCCREATE and keeps it in GWLP_USERDATA. It hands every message to the virtual
 * HandleMessage and drops the link at WM_NCDESTROY, and the destructor drops it too before
 * destroying a window still alive. Registration fills in the size, module and default cursor, and
 * stops early for a class that already exists.
 */
#include "win32common/window.h"

#include "win32common/exception_boundary.h"

namespace win32common {

Window::~Window() {
  if (hwnd_ != nullptr) {
    // The object dies first: detach it so late messages reach DefWindowProc only.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool RegisterWindowClass(WNDCLASSEXW description) {
  description.cbSize = sizeof(description);
  description.hInstance = GetModuleHandleW(nullptr);
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof(existing);
  // An existing class answers true and keeps its first description. The new description, procedure
  // included, is ignored.
  if (GetClassInfoExW(description.hInstance, description.lpszClassName, &existing)) return true;
  if (description.hCursor == nullptr) description.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  return RegisterClassExW(&description) != 0;
}

bool Window::RegisterWindowClass(WNDCLASSEXW description) {
  // Every class registered through Window gets WindowProc, whatever procedure the description
  // named.
  description.lpfnWndProc = &Window::WindowProc;
  return win32common::RegisterWindowClass(description);
}

bool Window::RegisterWindowClass(const wchar_t* className, HICON icon) {
  WNDCLASSEXW description = {};
  description.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  description.hIcon = icon;
  description.hIconSm = icon;
  description.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  description.lpszClassName = className;
  return Window::RegisterWindowClass(description);
}

bool Window::CreateWindowFor(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* caption,
                             RECT bounds, HWND parent) {
  HWND hwnd = CreateWindowExW(exStyle, className, caption, style, bounds.left, bounds.top,
                              bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                              GetModuleHandleW(nullptr), this);
  return hwnd != nullptr;
}

LRESULT Window::EraseWithButtonFace(HDC dc) const {
  RECT client = {};
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // A nonzero answer tells the system the background has been erased.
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
  // Messages sent before WM_NCCREATE, or after the link was dropped, have no object and get
  // default handling.
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = Guarded(LRESULT(0), [&] { return self->HandleMessage(message, wParam, lParam); });
  // The link is dropped only after the handler has seen WM_NCDESTROY. Afterwards hwnd_ no longer
  // names a destroyed window, and the destructor does not call DestroyWindow again.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace win32common

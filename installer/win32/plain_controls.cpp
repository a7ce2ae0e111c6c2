#include "installer/win32/plain_controls.h"

#include "win32common/exception_boundary.h"

namespace setup {
namespace {

LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC) {
    SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT BevelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP);
    EndPaint(hwnd, &paint);
    return 0;
  }
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Register(HINSTANCE instance, const char* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

bool RegisterPlainControls(HINSTANCE instance) {
  return Register(instance, kPanelClass, &win32common::GuardedCallback<&PanelProc>::Call,
                  static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) &&
         Register(instance, kBevelClass, &win32common::GuardedCallback<&BevelProc>::Call,
                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

}  // namespace setup

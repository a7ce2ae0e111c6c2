/*
 * Registers the two window classes for the setup window's white header panel and its etched
 * separator rules. Each window procedure is wrapped in GuardedCallback before registration.
 */
#include "installer/win32/plain_controls.h"

#include "win32common/exception_boundary.h"
#include "win32common/handles.h"
#include "win32common/window.h"

namespace setup {
namespace {

LRESULT PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSTATIC) {
    // Static labels inside the panel ask their parent for colours; a white text background and a
    // white stock brush make them blend with the panel. Stock objects are not freed.
    SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT BevelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    const win32common::PaintScope paint(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // Only the top edge is drawn, so a rule shows as one etched line whatever its height.
    DrawEdge(paint.Dc(), &client, EDGE_ETCHED, BF_TOP);
    return 0;
  }
  // The rules are laid over other controls; HTTRANSPARENT passes mouse input to the windows
  // beneath them.
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool Register(const wchar_t* name, WNDPROC proc, HBRUSH background) {
  WNDCLASSEXW windowClass = {};
  windowClass.lpfnWndProc = proc;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return win32common::RegisterWindowClass(windowClass);
}

}  // namespace

bool RegisterPlainControls() {
  // Because of &&, the bevel class is not registered when the panel class fails.
  return Register(kPanelClass, &win32common::GuardedCallback<&PanelProc>::Call,
                  static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))) &&
         Register(kBevelClass, &win32common::GuardedCallback<&BevelProc>::Call,
                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

}  // namespace setup

#pragma once
// A window class whose instances are C++ objects: the object pointer travels in the creation
// parameters, is stored at WM_NCCREATE, and every later message goes to HandleMessage, behind
// the exception boundary (a handler that throws is reported and the message answers 0).
// Classes and windows are Unicode; ANSI text set on them is converted by the system.
#include <windows.h>

namespace win32common {

// Registers a window class of this program once per process: the description's name, window
// procedure, icons, brush and style, the arrow cursor unless it names one. True when the class
// is registered (also when it was before).
bool RegisterWindowClass(WNDCLASSEXW description);

class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Hwnd() const { return hwnd_; }

 protected:
  // Registers the class (win32common::RegisterWindowClass) with this base's window procedure;
  // false when registration fails.
  static bool RegisterWindowClass(WNDCLASSEXW description);
  // The same for a plain class: redrawn when sized, double clicks, black background, one icon
  // for both sizes.
  static bool RegisterWindowClass(const wchar_t* className, HICON icon);
  // Creates the window with this object attached; false when CreateWindowEx fails.
  bool CreateWindowFor(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* caption,
                       RECT bounds, HWND parent);

  // WM_ERASEBKGND for dialog-like windows: the whole client area in the button face colour.
  LRESULT EraseWithButtonFace(HDC dc) const;

  // Called for every message after WM_NCCREATE; the default passes it to DefWindowProc.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace win32common

#pragma once
// The owning wrappers of the Win32 handles both programs keep. UniqueHandle owns one handle and
// closes it once, the way its Traits say: Invalid() is the value a failed creator answers (null
// for most, INVALID_HANDLE_VALUE for CreateFile), Close(handle) frees it. The scope classes
// below pair a call with its undoing.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <utility>

namespace win32common {

template <typename T, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(T handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, Traits::Invalid())) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, Traits::Invalid());
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  T Get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }
  T Release() { return std::exchange(handle_, Traits::Invalid()); }
  void Reset(T handle = Traits::Invalid()) {
    if (handle_ != Traits::Invalid()) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  T handle_ = Traits::Invalid();
};

// Handles whose creator answers null when it fails, freed by Free.
template <typename T, auto Free>
struct NullInvalidTraits {
  static T Invalid() { return nullptr; }
  static void Close(T handle) { Free(handle); }
};

// CreateFile answers INVALID_HANDLE_VALUE on failure.
struct FileHandleTraits {
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};

// Fonts, brushes, bitmaps, regions: everything DeleteObject frees.
template <typename T>
using GdiObjectTraits = NullInvalidTraits<T, &DeleteObject>;

using UniqueFile = UniqueHandle<HANDLE, FileHandleTraits>;
using UniqueKernelHandle = UniqueHandle<HANDLE, NullInvalidTraits<HANDLE, &CloseHandle>>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits<HFONT>>;
using UniqueRegion = UniqueHandle<HRGN, GdiObjectTraits<HRGN>>;
using UniqueMemoryDc = UniqueHandle<HDC, NullInvalidTraits<HDC, &DeleteDC>>;
using UniqueLibrary = UniqueHandle<HMODULE, NullInvalidTraits<HMODULE, &FreeLibrary>>;
using UniqueRegistryKey = UniqueHandle<HKEY, NullInvalidTraits<HKEY, &RegCloseKey>>;
// Shell item lists, which the shell allocates with the COM allocator.
using UniqueItemList = UniqueHandle<LPITEMIDLIST, NullInvalidTraits<LPITEMIDLIST, &CoTaskMemFree>>;

// A window's DC from GetDC (the screen's for a null window), released to its window.
class WindowDc {
 public:
  explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(hwnd_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint / EndPaint around one WM_PAINT.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &paint_); }
  ~PaintScope() { EndPaint(hwnd_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC Dc() const { return dc_; }
  const RECT& Dirty() const { return paint_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT paint_ = {};
  HDC dc_ = nullptr;
};

// Keeps a window (a modal box's owner) disabled for its own lifetime; a null window is left
// alone.
class EnableWindowGuard {
 public:
  explicit EnableWindowGuard(HWND window) : window_(window) {
    if (window_ != nullptr) EnableWindow(window_, FALSE);
  }
  ~EnableWindowGuard() {
    if (window_ != nullptr) EnableWindow(window_, TRUE);
  }
  EnableWindowGuard(const EnableWindowGuard&) = delete;
  EnableWindowGuard& operator=(const EnableWindowGuard&) = delete;

 private:
  HWND window_;
};

// The thread's COM apartment, which the shell's folder browser and ShellExecute expect.
class ComApartment {
 public:
  ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComApartment() {
    if (ok_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool ok_;
};

}  // namespace win32common

#pragma once
// One owning wrapper per kind of Win32 handle the installer keeps: GDI objects, shell item
// lists and the COM apartment of the thread.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <utility>

namespace setup {

template <typename T, typename Traits>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(T handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, T{})) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, T{});
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  T Get() const { return handle_; }
  explicit operator bool() const { return handle_ != T{}; }
  void Reset() {
    if (handle_ != T{}) Traits::Close(handle_);
    handle_ = T{};
  }

 private:
  T handle_{};
};

struct GdiObjectTraits {
  static void Close(HGDIOBJ object) { DeleteObject(object); }
};
struct ItemListTraits {
  static void Close(LPITEMIDLIST list) { CoTaskMemFree(list); }
};
struct ScreenDcTraits {
  static void Close(HDC dc) { ReleaseDC(nullptr, dc); }
};

using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits>;
using UniqueItemList = UniqueHandle<LPITEMIDLIST, ItemListTraits>;
using ScreenDc = UniqueHandle<HDC, ScreenDcTraits>;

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

}  // namespace setup

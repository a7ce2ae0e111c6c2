#pragma once
// One owning wrapper per kind of Win32 handle the installer keeps: GDI objects, shell item
// lists and the COM apartment of the thread.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "win32common/unique_handle.h"

namespace setup {

using win32common::GdiObjectTraits;
using win32common::UniqueHandle;

struct ItemListTraits {
  static LPITEMIDLIST Invalid() { return nullptr; }
  static void Close(LPITEMIDLIST list) { CoTaskMemFree(list); }
};
struct ScreenDcTraits {
  static HDC Invalid() { return nullptr; }
  static void Close(HDC dc) { ReleaseDC(nullptr, dc); }
};

using UniqueFont = UniqueHandle<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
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

#pragma once
// UniqueHandle: owns one Win32 handle and closes it once, the way Traits says. Traits gives
// Invalid() (the value a failed creator answers: null for most, INVALID_HANDLE_VALUE for
// CreateFile) and Close(handle). Shared by the player and the installer.
#include <windows.h>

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

// Fonts, brushes, bitmaps, regions: everything DeleteObject frees.
template <typename T>
struct GdiObjectTraits {
  static T Invalid() { return nullptr; }
  static void Close(T object) { DeleteObject(object); }
};

}  // namespace win32common

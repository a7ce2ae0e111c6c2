#pragma once
// The media player over MCI, for the player's show and the Studio's preview: a file opened by
// its element name alone (the system picks the device by the extension), played from the start
// with a completion notice posted to the window as MM_MCINOTIFY, closed with or without a
// notice.
#include <windows.h>

#include <string>

#include "base/media_player.h"

namespace win32common {

class MciMediaPlayer : public base::MediaPlayer {
 public:
  explicit MciMediaPlayer(HWND notifyWindow = nullptr) : window_(notifyWindow) {}
  ~MciMediaPlayer() override;
  MciMediaPlayer(const MciMediaPlayer&) = delete;
  MciMediaPlayer& operator=(const MciMediaPlayer&) = delete;

  void SetNotifyWindow(HWND window) { window_ = window; }

  void Open(const std::string& fileName) override;
  void Play() override;
  void SetNotify(bool notify) override { notify_ = notify; }
  void Close() override;

  // The result code of an MM_MCINOTIFY's wParam.
  static base::NotifyResult ResultOf(WPARAM code);

 private:
  DWORD NotifyFlags();

  HWND window_;
  UINT device_ = 0;
  bool notify_ = true;
};

}  // namespace win32common

#pragma once
// The show played before it is built (F5): a window over the Studio's monitor that plays the
// core's PreviewPlayer. At the monitor's own size it covers the monitor and shows each frame
// pixel for pixel, as the player's window would; at another size the frames are fitted into the
// monitor. With music, the show's melodies play as the player plays them (PreviewMusic through
// MCI, as the player's). Esc, F5 or a click ends it and its music; it then posts
// `closedMessage` to its owner.
#include <windows.h>

#include <memory>

#include "builder/manifest.h"
#include "studio/core/preview_music.h"
#include "studio/core/preview_player.h"
#include "win32common/mci_media_player.h"
#include "win32common/window.h"

namespace studio {

class ShowPreviewWindow : public win32common::Window {
 public:
  ShowPreviewWindow(HWND owner, UINT closedMessage);
  ~ShowPreviewWindow() override;

  // The monitor `owner` is on: its size.
  static SIZE MonitorSize(HWND owner);
  // Prepares the first picture and shows the window; throws base::Error (the show's pictures or
  // settings) and returns false when the window cannot be made. `size` 0 × 0: the monitor's.
  // With `music`, the show's melodies play while it shows.
  bool Open(const showpack::Manifest& manifest, SIZE size, bool music);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnTimer();
  void Paint();
  int64_t Now() const;

  HWND owner_;
  UINT closedMessage_;
  std::unique_ptr<PreviewPlayer> player_;
  win32common::MciMediaPlayer media_;
  std::unique_ptr<PreviewMusic> music_;  // after the device it plays on, so it goes first
  ULONGLONG started_ = 0;
};

}  // namespace studio

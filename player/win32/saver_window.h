#pragma once
// The player's main window for each mode: full screen and topmost for the show, a 152 × 112
// child of the display settings' monitor for the preview, an ordinary captioned window for the
// configuration. It ends the show on a key, a button press or a real mouse move.
#include <windows.h>

#include <string>

#include "player/show/command_line.h"
#include "player/win32/window.h"

namespace saver {

class SaverWindow : public Window {
 public:
  // False when the window cannot be created.
  bool Create(const show::SaverCommandLine& line, const std::wstring& caption, HICON icon);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void OnMouseMove(LPARAM lParam);
  void EndShow();

  show::SaverMode mode_ = show::SaverMode::Configuration;
  bool hasPointer_ = false;
  POINT firstPointer_ = {};
};

}  // namespace saver

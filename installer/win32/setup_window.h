#pragma once
// The installer's one window, SCRSetup: asks for a destination folder, writes the carried
// player file there and hands it to the shell's "install" verb.
#include <windows.h>

#include <string>

#include "base/file_system.h"
#include "installer/core/install_trailer.h"
#include "win32common/dialog_window.h"
#include "win32common/link_label.h"

namespace setup {

inline constexpr char kApplicationTitle[] = "Screensaver Setup";

class SetupWindow : public win32common::DialogWindow {
 public:
  SetupWindow(HINSTANCE instance, base::FileSystem& files, std::string ownPath);

  // Registers the classes and creates the window with its controls; false on failure.
  bool Create();
  // Runs LoadTrailer, then shows the window unless the installer turned out to be damaged.
  void Show(int showCommand);

 protected:
  // Sizes the window and lays out its controls for its DPI; again when the link's text or the
  // DPI changes.
  void LayOut() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadTrailer();
  void Install();
  void BrowseForTarget();
  void Cancel();

  void OnCommand(int id, int notification);
  int ShowMessage(const std::string& text, const char* caption, UINT icon);

  HINSTANCE instance_;
  base::FileSystem& files_;
  std::string ownPath_;
  installer::InstallTrailer trailer_;
  bool terminating_ = false;
  win32common::LinkLabel link_;
};

}  // namespace setup

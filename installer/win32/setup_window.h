#pragma once
// The installer's one window, SCRSetup: asks for a destination folder, writes the carried
// player file there and hands it to the shell's "install" verb.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "installer/core/install_trailer.h"
#include "win32common/control_table.h"
#include "win32common/window.h"

namespace setup {

inline constexpr char kApplicationTitle[] = "Screensaver Setup";

class SetupWindow : public win32common::Window {
 public:
  SetupWindow(HINSTANCE instance, base::FileSystem& files, std::string ownPath);

  // Registers the classes and creates the window with its controls; false on failure.
  bool Create();
  // Runs LoadTrailer, then shows the window unless the installer turned out to be damaged.
  void Show(int showCommand);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadTrailer();
  void Install();
  void BrowseForTarget();
  void Cancel();
  void OpenSetupLink();

  void LayOut();
  void OnCommand(int id, int notification);
  LRESULT OnCtlColorStatic(HDC dc, HWND control);
  void SetLinkCaption(const std::string& caption);
  HWND Control(int id) const;
  int ShowMessage(const std::string& text, const char* caption, UINT icon);

  HINSTANCE instance_;
  base::FileSystem& files_;
  std::string ownPath_;
  installer::InstallTrailer trailer_;
  bool terminating_ = false;
  UINT dpi_ = 96;
  std::vector<HWND> controls_;  // in the order of the control table
  std::optional<win32common::ControlFonts> fonts_;
  HWND panel_ = nullptr;
  HWND focus_ = nullptr;
};

}  // namespace setup

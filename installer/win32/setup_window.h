#pragma once
// The installer's one window, SCRSetup: asks for a destination folder, writes the carried
// player file there and hands it to the shell's "install" verb.
#include <windows.h>

#include <string>

#include "base/file_system.h"
#include "installer/core/install_trailer.h"
#include "installer/win32/win32_handles.h"
#include "installer/win32/window_base.h"

namespace setup {

inline constexpr char kApplicationTitle[] = "Screensaver Setup";

class TSCRSetup : public WindowBase<TSCRSetup> {
 public:
  TSCRSetup(HINSTANCE instance, base::FileSystem& files, std::string ownPath);

  // Registers the classes and creates the window with its controls; false on failure.
  bool Create();
  // Runs FormShow, then shows the window unless the installer turned out to be damaged.
  void Show(int showCommand);

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void FormShow();
  void btnOKClick();
  void btnBrowseClick();
  void btnCancelClick();
  void LinkClick();

  void CreateControls();
  void OnCommand(int id, int notification);
  LRESULT OnCtlColorStatic(HDC dc, HWND control);
  void SetLinkCaption(const std::string& caption);
  int Scale(int value) const { return MulDiv(value, dpi_, 96); }
  HWND Control(int id) const;
  int ShowMessage(const std::string& text, const char* caption, UINT icon);

  HINSTANCE instance_;
  base::FileSystem& files_;
  std::string ownPath_;
  installer::InstallTrailer trailer_;
  bool terminating_ = false;
  int dpi_ = 96;
  UniqueFont font_, boldFont_, linkFont_;
  HWND panel_ = nullptr;
  HWND focus_ = nullptr;
};

}  // namespace setup

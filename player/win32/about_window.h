#pragma once
// AboutWindow, of class TAboutWindow: the About box. Created hidden at program start and shown
// modally; each showing refills its labels from the show's strings. Laid out for the DPI of its
// monitor.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "package/show_package.h"
#include "win32common/control_table.h"
#include "win32common/window.h"

namespace saver {

// Opens a link with the shell's default action, owned by `owner`. A failure is not reported.
void OpenWebsite(HWND owner, const std::string& link);

class AboutWindow : public win32common::Window {
 public:
  // False when the window cannot be created.
  bool Create();
  // Fills the labels from the strings as the show loaded them (a link that is not a web or mail
  // address is empty there, so the box neither shows nor opens it), then runs until the box is
  // closed, with its owner disabled meanwhile.
  void ShowModal(HWND owner, const package::ShowStrings& strings);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillTexts(const package::ShowStrings& strings);
  void LayOut();

  UINT dpi_ = 96;
  bool open_ = false;
  std::string link_;
  std::vector<HWND> controls_;  // in the order of the control table
  std::optional<win32common::ControlFonts> fonts_;
  HWND title_ = nullptr;
  HWND text_ = nullptr;
  HWND linkLabel_ = nullptr;
};

}  // namespace saver

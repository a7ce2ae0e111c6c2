#pragma once
// AboutWindow, of class TAboutWindow: the About box. Created hidden at program start and shown
// modally; each showing refills its labels from the show's strings. Laid out for the DPI of its
// monitor.
#include <windows.h>

#include "package/show_package.h"
#include "win32common/dialog_window.h"
#include "win32common/link_label.h"

namespace saver {

class AboutWindow : public win32common::DialogWindow {
 public:
  AboutWindow();

  // False when the window cannot be created.
  bool Create();
  // Fills the labels from the strings as the show loaded them (a link that is not a web or mail
  // address is empty there, so the box neither shows nor opens it), then runs until the box is
  // closed, with its owner disabled meanwhile.
  void ShowModal(HWND owner, const package::ShowStrings& strings);

 protected:
  void LayOut() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FillTexts(const package::ShowStrings& strings);

  bool open_ = false;
  win32common::LinkLabel link_;
};

}  // namespace saver

#pragma once
// Tab sheets: a tab control with one sheet per tab. A sheet is a plain child window of the tab
// control's parent, in the button face colour, lying over the tab control's display area; it
// hands its controls' notifications (commands, list and tab notices, track bar scrolls, owner
// drawing) to its parent, as if the controls were the parent's own. Only the chosen tab's sheet
// is shown.
#include <windows.h>

#include <vector>

namespace win32common {

// Registers the sheet class under `className` once per process; false when that fails.
bool RegisterTabSheetClass(const wchar_t* className);

class TabSheets {
 public:
  // Gives the tab control one tab per sheet, captioned with the sheet's text, and lays the
  // sheets over it.
  void Attach(HWND tabs, std::vector<HWND> sheets);

  // The sheets take the tab control's display area; again whenever the tab control has been
  // placed or its tabs have changed size.
  void PlaceSheets() const;

  // Chooses the tab `index` and shows its sheet alone.
  void Show(int index);
  int Shown() const { return shown_; }
  // The tab the user chose (on TCN_SELCHANGE).
  int Chosen() const;
  int Count() const { return int(sheets_.size()); }

 private:
  HWND tabs_ = nullptr;
  std::vector<HWND> sheets_;
  int shown_ = 0;
};

}  // namespace win32common

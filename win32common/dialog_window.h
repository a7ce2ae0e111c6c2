#pragma once
// A dialog-like window: its controls come from one control table (control_table.h), are found
// by their Id, and get their places and fonts at the window's DPI, at creation and again when
// the window moves to a monitor of another DPI. When the window is activated again, the
// keyboard focus returns to the control that had it.
#include <windows.h>

#include <optional>
#include <span>
#include <vector>

#include "win32common/control_table.h"
#include "win32common/dpi_scale.h"
#include "win32common/window.h"

namespace win32common {

class DialogWindow : public Window {
 public:
  // The control of the table's row with this Id; null when there is none.
  HWND Control(int id) const;

  // Lays the window out again for a monitor of another DPI.
  void SetDpi(UINT dpi);

 protected:
  explicit DialogWindow(std::span<const ControlSpec> table) : table_(table) {}

  // Once the window exists: makes the table's controls at `dpi`, or at the window's own DPI
  // when that is 0. LayOut places them.
  void CreateControls(UINT dpi = 0);

  UINT Dpi() const { return dpi_; }
  DpiScale Scale() const { return DpiScale(dpi_); }

  // Lays the whole window out at its DPI: its size, PlaceControls, and what depends on the
  // controls' places. Runs again when the DPI or a text that sizes a control changes.
  virtual void LayOut() = 0;

  // Places the table's controls at the window's DPI, in the fonts of that DPI; with `growth`
  // they follow their parents' edges (ControlSpec::Follows).
  void PlaceControls(ParentGrowth growth = nullptr, const void* context = nullptr);

  // Makes the client area width × height at 96 DPI, scaled; a top-level window keeps its place
  // and gets the frame its style draws around that.
  void SetDesignClientSize(int width, int height);

  // The control that gets the focus when the window is activated and none had it before; null
  // leaves it to the system.
  virtual HWND DefaultFocus() { return nullptr; }
  // Gives `control` the focus, and keeps it as the one to give back on activation: a window
  // inactive at the moment (another program's window or a tooltip took the activation) would
  // otherwise give back the control that had the focus before.
  void MoveFocus(HWND control) {
    focusBeforeInactive_ = control;
    SetFocus(control);
  }

  // Handles the DPI change and the activation as described above; everything else goes to
  // the window's default handling.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  std::span<const ControlSpec> table_;
  std::vector<HWND> controls_;  // one per row of the table
  UINT dpi_ = 96;
  std::optional<ControlFonts> fonts_;
  UINT fontsDpi_ = 0;
  HWND focusBeforeInactive_ = nullptr;
};

}  // namespace win32common

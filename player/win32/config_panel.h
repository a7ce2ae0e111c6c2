#pragma once
// CfgBox: the configuration panel as a child window of the main window, holding real system
// controls (tab control with three pages, group boxes, spin edit, drop-down list, check boxes,
// track bar, the checked list of effects, buttons) and the live effect preview. Every control
// comes from one table of 96-DPI positions scaled to the DPI of the panel's monitor.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "package/viewer_settings.h"
#include "player/show/config_preview.h"
#include "win32common/dialog_window.h"
#include "win32common/tab_sheet.h"

namespace saver {

class ConfigPanel : public win32common::DialogWindow {
 public:
  // What the panel's buttons ask of the program around it.
  struct Actions {
    std::function<void()> About;
    std::function<void()> Website;
    std::function<void()> Close;
  };

  ConfigPanel();
  ~ConfigPanel() override;

  // Creates the panel hidden, at (0, 0) of parent. False when a window cannot be created.
  bool Create(HWND parent, UINT dpi, Actions actions);

  SIZE ClientSize() const;  // 531 × 305 at 96 DPI, scaled
  void SetVisible(bool visible);

  void Fill(const package::PanelValues& values);
  package::PanelValues Read() const;
  void SetWebsiteVisible(bool visible);

  // The start of the configuration mode: the preview shows its second sample and its timer
  // starts; the keyboard focus goes to the page control.
  void StartPreview();

 protected:
  // Places every control for the panel's DPI; at creation and again on a monitor of another DPI.
  void LayOut() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Fills the lists and sets the controls' ranges and starting values.
  void FillControls();
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void SetAllEffects(bool checked);
  int SelectedEffect() const;
  void PresentPreview();
  // A tick of the preview timer: the preview's next step or next effect, then the interval it
  // wants next.
  void OnPreviewTimer();

  Actions actions_;
  win32common::TabSheets pages_;
  bool filling_ = false;
  UINT previewInterval_ = 0;
  std::unique_ptr<show::ConfigPreview> preview_;
};

}  // namespace saver

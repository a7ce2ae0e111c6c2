#pragma once
// CfgBox: the configuration panel as a child window of the main window, holding real system
// controls (tab control with three pages, group boxes, spin edit, drop-down list, check boxes,
// track bar, the checked list of effects, buttons) and the live effect preview. Every control
// comes from one table of 96-DPI positions scaled to the DPI of the panel's monitor.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "package/viewer_settings.h"
#include "player/show/config_preview.h"
#include "win32common/control_table.h"
#include "win32common/dpi_scale.h"
#include "win32common/handles.h"
#include "win32common/window.h"

namespace saver {

class ConfigPanel : public win32common::Window {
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
  // Lays the panel out again for a monitor of another DPI.
  void SetDpi(UINT dpi);
  void SetVisible(bool visible);

  void Fill(const package::PanelValues& values);
  package::PanelValues Read() const;
  void SetWebsiteVisible(bool visible);

  // The start of the configuration mode: the preview shows its second sample and its timer
  // starts; the keyboard focus goes to the page control.
  void StartPreview();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND Control(int id) const;
  void CreateControls();
  void LayOut();
  void ShowPage(int page);
  void OnCommand(int id, int code);
  LRESULT OnNotify(const NMHDR& header);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void SetAllEffects(bool checked);
  int SelectedEffect() const;
  void PresentPreview();
  // A tick of the preview timer: the preview's next step or next effect, then the interval it
  // wants next.
  void OnPreviewTimer();

  UINT dpi_ = 96;
  Actions actions_;
  std::optional<win32common::ControlFonts> fonts_;
  std::vector<HWND> controls_;  // one per row of the control table
  int page_ = 0;
  bool filling_ = false;
  UINT previewInterval_ = 0;
  std::unique_ptr<show::ConfigPreview> preview_;
};

}  // namespace saver

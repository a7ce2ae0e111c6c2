#pragma once
// A page of the show's settings in a person's words, one per page of the key table
// (SettingsPages()): a row for each key the table puts on it (setting_row.h), in the table's
// order, with access keys of their own; under the rows the help line of the control with the
// focus, which is also each control's tooltip. The Captions page adds its fields and samples
// (caption_tools.h). A page taller than its place scrolls (its bar, the wheel, and the control
// taking the focus brought into view). Every value goes through the key table's checks; the
// host hears of each value taken, and reads every page again after any edit of the show.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studio/core/key_setting.h"
#include "studio/win32/pages/setting_row.h"
#include "win32common/handles.h"
#include "win32common/window.h"

namespace studio {

class CaptionTools;

class SettingsPageWindow : public win32common::Window {
 public:
  struct Host {
    std::function<void()> Edited;                           // a value was taken
    std::function<std::optional<size_t>()> SelectedEntry;   // the picture chosen in the Pictures list
  };

  SettingsPageWindow(ShowDocument& document, showpack::KeyPage page, std::string_view title, Host host);
  ~SettingsPageWindow() override;

  // Makes the page in `parent`, hidden unless `visible`; `takenKeys` are the access keys the
  // window's menu and buttons use. False when the window cannot be made.
  bool Create(HWND parent, std::string_view takenKeys, bool visible);
  // Shows the show's values again (another document, an edit elsewhere, undo).
  void Refresh();
  // Another picture was chosen in the Pictures list: the caption's sample follows it. Many
  // changes of one choice (a range selected) come to one sample.
  void FollowSelection();
  // Takes what is being typed in the page's edits.
  void Commit();
  // Places the page over `area` of its parent at `dpi`, its controls in that DPI's font.
  void LayOut(const RECT& area, UINT dpi);
  // The control a person starts at.
  HWND FirstControl() const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCommand(HWND control, int code);
  void ShowHelp(HWND control);
  void AddTooltip(HWND control, std::string_view text);
  void Changed();
  // The rows placed from the top; again when a refusal made a row taller or shorter, or the
  // page scrolled.
  void PlaceRows();
  void ScrollTo(int designTop);
  void ScrollIntoView(HWND control);
  void OnScrollBar(int request);

  ShowDocument& document_;
  showpack::KeyPage page_;
  std::string title_;
  Host host_;
  std::vector<std::unique_ptr<SettingRow>> rows_;
  std::unique_ptr<CaptionTools> captionTools_;
  HWND help_ = nullptr;
  HWND tooltip_ = nullptr;
  UINT dpi_ = 0;
  int width_ = 0;                  // of the page, in pixels
  int height_ = 0;
  std::vector<int> rowHeights_;    // as the rows were placed, at 96 DPI
  int placedWidth_ = 0;            // the width the rows were placed in (less the scroll bar's)
  int placedTop_ = 0;
  int scrollTop_ = 0;              // at 96 DPI, as the rows' places
  int viewHeight_ = 0;             // the page's height at 96 DPI
  bool samplesPending_ = false;
  win32common::UniqueFont font_;
};

}  // namespace studio

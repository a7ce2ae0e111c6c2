#pragma once
// The Captions page's own parts: under the template, a button per field that inserts it at the
// caret and a live sample of what the template gives for the picture chosen in the Pictures
// list (the first when none is), following that choice at once; under the date format, what
// it writes. The samples' words come from the core's CaptionSamples.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "studio/core/caption_samples.h"
#include "studio/core/show_document.h"
#include "studio/win32/pages/setting_row.h"
#include "win32common/dpi_scale.h"

namespace studio {

class CaptionTools {
 public:
  CaptionTools(ShowDocument& document, HWND page) : page_(page), samples_(document) {}

  // Makes the parts that stand under `row`, right after it in the tab order.
  void MakeAfter(SettingRow& row, int& nextId);
  // The height (96 DPI) of the parts under `row`, 0 when it has none.
  int HeightAfter(const SettingRow& row, const win32common::DpiScale& scale, int width) const;
  // Places the parts under `row` from `top` (96 DPI), HeightAfter() tall.
  void PlaceAfter(const SettingRow& row, const win32common::DpiScale& scale, int top, int width) const;
  // An insert button pressed: true, and `edited` when the template changed. A template or date
  // format being typed updates its sample.
  bool OnCommand(HWND control, int code, bool& edited);
  // The samples again, for the picture `entry` of the Pictures list.
  void Refresh(std::optional<size_t> entry);
  // The insert buttons, which the page gives the fields' words as tooltips.
  const std::vector<HWND>& InsertButtons() const { return inserts_; }

 private:
  void ShowSamples();
  int SampleHeight(HWND sample, const win32common::DpiScale& scale, int width) const;
  static int SampleWidth(const win32common::DpiScale& scale, int width);

  HWND page_;
  CaptionSamples samples_;
  SettingRow* template_ = nullptr;
  SettingRow* dateFormat_ = nullptr;
  SettingRow* language_ = nullptr;
  std::vector<HWND> inserts_;
  HWND templateSample_ = nullptr;
  HWND dateSample_ = nullptr;
  std::optional<size_t> entry_;
};

}  // namespace studio

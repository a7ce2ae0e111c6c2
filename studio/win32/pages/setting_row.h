#pragma once
// One key on a settings page: its label, the control its kind asks for, and beside it why a
// value was refused. The control shows the open show's value (Show) and hands what the person
// chose to the key table's checks (KeySetting); a refusal leaves the show as it was.
//
//   Text, Font      an edit (fonts: a drop-down of the families captions can be drawn in that
//                   also takes a typed family list), taken when the focus leaves it or on Enter
//   Number          an edit with a spin box over the key's range, then its unit
//   YesNo           a check box carrying the label
//   Choice          a drop-down of the key table's choices; the caption position as a 3 × 3
//                   grid of radio buttons, the arrow keys moving across and down it
//   Colour          a swatch that opens the system's colour dialog
//   GradientStyle   a drop-down of the styles, each drawn as the show paints it
//   Picture         the file, Browse..., None, and the picture's thumbnail under them
//   OutputFile      the file and Browse...
#include <windows.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "studio/core/key_setting.h"
#include "win32common/dpi_scale.h"

namespace studio {

class SettingRow {
 public:
  // Makes the row's controls in `page`, hidden from nothing: `label` carries its access key.
  // Control ids are taken from `nextId` on.
  SettingRow(KeySetting setting, HWND page, const std::string& label, int& nextId);
  SettingRow(const SettingRow&) = delete;
  SettingRow& operator=(const SettingRow&) = delete;

  const KeySetting& Setting() const { return setting_; }
  // The row's height at 96 DPI on a page `width` pixels wide at `scale`. A refusal stands beside
  // the control in up to two lines; a longer one goes under the control across the page, and
  // the row is as tall as its lines need.
  int DesignHeight(const win32common::DpiScale& scale, int width) const;
  // Places the row at `top` (96 DPI) of a page `width` pixels wide.
  void Place(const win32common::DpiScale& scale, int top, int width) const;
  // Shows the show's value in the controls; a control being typed in keeps its text when it
  // says the same.
  void Show();
  // Takes what is typed in the row's edit, if it differs from the show's value.
  void Commit();

  // The row's part of its page's messages. True when the row handled it; `edited` tells
  // whether the show changed.
  bool OnCommand(HWND control, int code, bool& edited);
  bool OnSpin(HWND control, bool& edited);
  bool OnDrawItem(const DRAWITEMSTRUCT& item) const;
  // The background picture's thumbnail came (the page's kThumbnailReady).
  void TakeThumbnail();

  // The show's two colours, which a gradient style's samples are drawn in.
  void SetGradientColours(raster::ColorRef first, raster::ColorRef second);

  bool Owns(HWND control) const;
  bool IsRefusal(HWND control) const { return control == refusal_; }
  // The control that takes the focus for the row (the label's access key leads there).
  HWND Editor() const { return editor_; }
  // Every control of the row that takes the focus, for the tooltips and the help line.
  std::vector<HWND> FocusControls() const;
  HWND EditControl() const;  // the edit being typed in, when the row has one

 private:
  enum class Look { Edit, Number, Check, DropDown, Grid, Swatch, Gradient, Font, Picture, OutputFile };
  static Look LookOf(const KeySetting& setting);
  HWND Make(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle, int& nextId);
  void Refused(const std::string& reason);
  // The height of the row's controls, without the refusal.
  int ControlsDesignHeight() const;
  // Where the refusal stands at 96 DPI in a row at `top` of a page `width` pixels wide.
  RECT RefusalPlace(const win32common::DpiScale& scale, int width, int top) const;
  void ChooseColour();
  void BrowseFile();
  void StartThumbnail();
  // An arrow key on grid cell `from`: the cell that way is chosen. True when the key was one.
  bool MoveInGrid(HWND from, WPARAM key);
  static LRESULT CALLBACK GridCellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);

  KeySetting setting_;
  Look look_;
  HWND page_;
  HWND label_ = nullptr;
  HWND editor_ = nullptr;     // the edit, check box, drop-down, swatch or first radio button
  HWND spin_ = nullptr;
  HWND unit_ = nullptr;
  HWND browse_ = nullptr;
  HWND none_ = nullptr;
  HWND thumbnail_ = nullptr;
  std::vector<HWND> cells_;   // Grid: one radio button per choice
  std::vector<POINT> cellPlaces_;  // Grid: column, row
  std::vector<std::string> cellValues_;
  HWND refusal_ = nullptr;
  std::future<raster::Bitmap> thumbnailComing_;
  raster::Bitmap thumbnailPixels_;
  raster::ColorRef backColour_ = 0, gradientColour_ = 0;
};

// Posted to a page by a row's thumbnail worker when the picture is ready.
inline constexpr UINT kThumbnailReady = WM_APP + 40;

}  // namespace studio

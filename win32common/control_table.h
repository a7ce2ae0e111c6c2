#pragma once
// Dialog-like windows are built from a table of their controls, designed at 96 DPI: one row per
// control (id, class, caption, styles, parent, rectangle, how it fits its text, font role).
// CreateControls makes them in table order (the tab order; a parent before the controls in it),
// LayOutControls places them and gives them their fonts at the window's DPI, at creation and
// again when the DPI or a text changes.
#include <windows.h>

#include <array>
#include <span>
#include <vector>

#include "win32common/dpi_scale.h"
#include "win32common/handles.h"

namespace win32common {

// The fonts a window's controls are drawn in.
enum class FontRole { Dialog, DialogBold, Link, Title };

// One font per role, at one DPI: the dialog font (Tahoma 8 pt), bold and underlined (links), and
// the titles' MS Sans Serif 12 pt bold.
class ControlFonts {
 public:
  explicit ControlFonts(const DpiScale& scale);
  HFONT Get(FontRole role) const { return fonts_[size_t(role)].Get(); }

 private:
  std::array<UniqueFont, 4> fonts_;
};

// How a control's size follows its text.
enum class Fit {
  None,
  // As wide as the text (no wider than FitWidth at 96 DPI, when that is given), at least as tall.
  Text,
  // Widened beyond the designed width when FitWidth (the room beside the text: a check box's
  // box and gap) and the text need more; text does not grow exactly with the DPI.
  TextAndRoom,
};

inline constexpr int kInWindow = -1;  // Parent of a control that lies in the window itself

// How a control follows a parent that is larger than designed (a resizable window): its edges
// keep their distance to the parent's left and top unless told to follow the right or bottom.
enum Follow : unsigned {
  FollowNone = 0,
  FollowRight = 1,        // moves with the parent's right edge
  FollowBottom = 2,       // moves with the parent's bottom edge
  StretchToRight = 4,     // its right edge follows the parent's, its left stays
  StretchToBottom = 8,    // its bottom edge follows the parent's, its top stays
};

struct ControlSpec {
  int Id;  // 0 for controls nobody reads back
  const wchar_t* ClassName;
  const wchar_t* Caption;
  DWORD Style;  // besides WS_CHILD | WS_VISIBLE
  DWORD ExStyle;
  int Parent;  // the Id of the row whose control holds this one, or kInWindow
  int Left, Top, Width, Height;  // at 96 DPI, within the parent
  Fit FitToText = Fit::None;
  int FitWidth = 0;
  FontRole Font = FontRole::Dialog;
  unsigned Follows = FollowNone;
};

// The table's controls in `window`, made in table order; the result holds them in that order.
std::vector<HWND> CreateControls(HWND window, std::span<const ControlSpec> table);

// How much larger than designed (scaled to the DPI) the parent of the given Id is, in pixels.
using ParentGrowth = SIZE (*)(int parent, const void* context);

// Places each control (controls[i] is table[i]) for `scale` and sets its font. With `growth`,
// controls follow their parent's edges as their Follows say.
void LayOutControls(std::span<const ControlSpec> table, std::span<const HWND> controls, const DpiScale& scale,
                    const ControlFonts& fonts, ParentGrowth growth = nullptr, const void* context = nullptr);

}  // namespace win32common

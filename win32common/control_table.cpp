/*
 * Creates the child controls a ControlSpec table describes, then sizes and places them.
 * CreateControls makes one window per row, in table order, at zero size. LayOutControls walks the
 * same table beside the returned vector, index for index, so both spans must keep that order. For
 * each row it sets the font, scales the rectangle, may widen it to its text, and may shift or
 * stretch it by the growth its parent reports.
 */
#include "win32common/control_table.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace win32common {

ControlFonts::ControlFonts(const DpiScale& scale)
    : fonts_{scale.DialogFont(), scale.DialogFont(FW_BOLD), scale.DialogFont(FW_NORMAL, true),
             scale.Font(L"MS Sans Serif", 12, FW_BOLD)} {}

std::vector<HWND> CreateControls(HWND window, std::span<const ControlSpec> table) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  std::vector<HWND> controls;
  controls.reserve(table.size());
  for (const ControlSpec& spec : table) {
    HWND parent = window;
    if (spec.Parent != kInWindow) {
      // A parent is looked up by Id and used only when its row comes earlier, so it already
      // exists; otherwise the control goes straight into the window.
      const auto row = std::find_if(table.begin(), table.end(), [&](const ControlSpec& other) { return other.Id == spec.Parent; });
      if (row != table.end() && row - table.begin() < std::ptrdiff_t(controls.size())) parent = controls[size_t(row - table.begin())];
    }
    // Zero size here; LayOutControls gives the real rectangle.
    controls.push_back(CreateWindowExW(spec.ExStyle, spec.ClassName, spec.Caption, WS_CHILD | WS_VISIBLE | spec.Style, 0,
                                       0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(spec.Id)), instance, nullptr));
  }
  return controls;
}

void LayOutControls(std::span<const ControlSpec> table, std::span<const HWND> controls, const DpiScale& scale,
                    const ControlFonts& fonts, ParentGrowth growth, const void* context) {
  for (size_t index = 0; index < table.size() && index < controls.size(); ++index) {
    const ControlSpec& spec = table[index];
    HWND control = controls[index];
    HFONT font = fonts.Get(spec.Font);
    SendMessageW(control, WM_SETFONT, WPARAM(font), FALSE);
    // A static control with SS_NOPREFIX draws '&' as written; every other text marks a mnemonic.
    const bool mnemonics = _wcsicmp(spec.ClassName, WC_STATICW) != 0 || (spec.Style & SS_NOPREFIX) == 0;
    RECT rect = scale.Rect(spec.Left, spec.Top, spec.Width, spec.Height);
    if (spec.FitToText == Fit::Text) {
      rect = FitToText(control, font, rect, mnemonics, scale(spec.FitWidth));
    } else if (spec.FitToText == Fit::TextAndRoom) {
      const RECT text = FitToText(control, font, rect, mnemonics);
      // Only ever widens: a right edge of 100, text ending at 90 and 20 of scaled room give 110.
      rect.right = std::max(rect.right, text.right + scale(spec.FitWidth));
    }
    // The flags combine, so a row may both move and stretch by its parent's growth.
    if (growth != nullptr && spec.Follows != FollowNone) {
      const SIZE more = growth(spec.Parent, context);
      if (spec.Follows & FollowRight) OffsetRect(&rect, more.cx, 0);
      if (spec.Follows & FollowBottom) OffsetRect(&rect, 0, more.cy);
      if (spec.Follows & StretchToRight) rect.right += more.cx;
      if (spec.Follows & StretchToBottom) rect.bottom += more.cy;
    }
    Place(control, rect);
  }
}

}  // namespace win32common

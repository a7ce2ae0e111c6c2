/*
 * Builds and runs one settings row. The constructor picks a Look from the key's control kind and
 * makes that look's child windows in the page, each taking the next id from a shared counter. Show
 * puts the show's value into the controls. OnCommand, OnSpin and Commit read back what was chosen
 * and pass it to the KeySetting, whose answer Refused writes into the refusal static. DesignHeight
 * and Place both use RefusalPlace, so the height a page adds up matches where the refusal is later
 * put. A picture's thumbnail is made on a worker that posts kThumbnailReady to the page, which
 * then calls TakeThumbnail; OnDrawItem draws the swatch, the gradient list and the thumbnail.
 */
#include "studio/win32/pages/setting_row.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <iterator>

#include "base/wide_text.h"
#include "builder/path_text.h"
#include "studio/core/thumbnail_queue.h"
#include "studio/win32/pages/control_text.h"
#include "studio/win32/pages/page_drawing.h"
#include "studio/win32/studio_common.h"
#include "win32common/dib_section.h"

namespace studio {

using base::Wide;
using showpack::KeyControl;

namespace {

// The row's columns at 96 DPI: the label, the control (at most kEditorWidth), the refusal.
constexpr int kLabelLeft = 8, kLabelWidth = 180;
constexpr int kEditorLeft = 196, kEditorWidth = 356;
// kRefusalLeft is 196 + 356 + 8 = 560, just past the widest control's column.
constexpr int kRefusalLeft = kEditorLeft + kEditorWidth + 8;
// A caption grid cell is 100 by 20, so three columns span 300 of the editor column's 356.
constexpr int kRowHeight = 30, kGridCellWidth = 100, kGridCellHeight = 20;
constexpr int kRefusalBesideHeight = 28;  // two lines
// The picture row's thumbnail box; StartThumbnail asks for pictures at this size scaled to the
// page's DPI.
constexpr int kThumbnailWidth = 96, kThumbnailHeight = 72;
// kSmallButtonWidth is the width of Browse... and None; Place narrows the file edit by 72 + 6 = 78
// for each button.
constexpr int kDropDownWidth = 220, kSmallButtonWidth = 72;

// The caret goes to the end, where a field inserted into a caption template then lands.
void SetTextIfOther(HWND control, const std::string& text) {
  // An equal text is left alone, which keeps the caret and selection of a control being typed in;
  // only a new text moves the caret.
  if (ControlText(control) == text) return;
  SetWindowTextW(control, Wide(text).c_str());
  const int end = GetWindowTextLengthW(control);
  // Start and end are both the text's length: an empty selection, with the caret after the last
  // character.
  SendMessageW(control, EM_SETSEL, WPARAM(end), LPARAM(end));
}

// Where a caption position stands in a 3 × 3 grid: "top-left" is column 0 of row 0, "bottom"
// column 1 of row 2.
POINT GridCell(std::string_view position) {
  // Only the start and end of the words are checked, so a value matching neither, such as
  // "center", lands in row 1 and column 1.
  const LONG row = position.starts_with("top") ? 0 : position.starts_with("bottom") ? 2 : 1;
  const LONG column = position.ends_with("left") ? 0 : position.ends_with("right") ? 2 : 1;
  return POINT{column, row};
}

// The colour dialog's sixteen custom colours, shared by every swatch row for as long as the
// program runs, so a colour saved in one row is offered in the others.
COLORREF gCustomColours[16] = {};

}  // namespace

// Choice keys become drop-downs, except the key named caption_position, which becomes the radio
// button grid; Text and any kind not listed fall through to a plain edit.
SettingRow::Look SettingRow::LookOf(const KeySetting& setting) {
  switch (setting.Control()) {
    case KeyControl::Number: return Look::Number;
    case KeyControl::YesNo: return Look::Check;
    case KeyControl::Choice: return setting.Key().Name == "caption_position" ? Look::Grid : Look::DropDown;
    case KeyControl::Colour: return Look::Swatch;
    case KeyControl::GradientStyle: return Look::Gradient;
    case KeyControl::Font: return Look::Font;
    case KeyControl::Picture: return Look::Picture;
    case KeyControl::OutputFile: return Look::OutputFile;
    case KeyControl::Text: break;
  }
  return Look::Edit;
}

// Every control is made at zero size with the page's next id, which advances the counter; Place
// sizes it later. A child window's id travels in the menu slot.
HWND SettingRow::Make(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle, int& nextId) {
  return CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, page_,
                         reinterpret_cast<HMENU>(INT_PTR(nextId++)), GetModuleHandleW(nullptr), nullptr);
}

SettingRow::SettingRow(KeySetting setting, HWND page, const std::string& label, int& nextId)
    : setting_(setting), look_(LookOf(setting)), page_(page) {
  const std::wstring words = Wide(label);
  // Each row is a group of its own, so the arrow keys move among a grid's radio buttons only.
  constexpr DWORD kFocus = WS_TABSTOP | WS_GROUP;
  constexpr DWORD kPush = BS_PUSHBUTTON | BS_NOTIFY | kFocus;
  // A check box carries its own label, so it gets no static; label_ stays null and Place skips it.
  if (look_ != Look::Check) label_ = Make(WC_STATICW, words, SS_LEFT | WS_GROUP, 0, nextId);
  switch (look_) {
    case Look::Edit:
    case Look::OutputFile:
      editor_ = Make(WC_EDITW, L"", ES_AUTOHSCROLL | kFocus, WS_EX_CLIENTEDGE, nextId);
      break;
    case Look::Number:
      editor_ = Make(WC_EDITW, L"", ES_AUTOHSCROLL | ES_NUMBER | kFocus, WS_EX_CLIENTEDGE, nextId);
      // UDS_SETBUDDYINT makes the spin write its number into the edit, which OnSpin then commits
      // like typed text.
      spin_ = Make(UPDOWN_CLASSW, L"", UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, nextId);
      SendMessageW(spin_, UDM_SETBUDDY, WPARAM(editor_), 0);
      // The spin's arrows stay within the key's Low and High.
      SendMessageW(spin_, UDM_SETRANGE32, WPARAM(setting.Low()), LPARAM(setting.High()));
      unit_ = Make(WC_STATICW, Wide(setting.Unit()), SS_LEFT | SS_NOPREFIX, 0, nextId);
      break;
    case Look::Check:
      editor_ = Make(WC_BUTTONW, words, BS_AUTOCHECKBOX | BS_NOTIFY | kFocus, 0, nextId);
      break;
    case Look::DropDown:
      editor_ = Make(WC_COMBOBOXW, Wide(setting.Label()), CBS_DROPDOWNLIST | WS_VSCROLL | kFocus, 0, nextId);
      break;
    case Look::Grid: {
      // The key table's own choices, each a radio button at its place, made in reading order
      // so the arrow keys go from one to the next as they stand.
      std::vector<showpack::KeyChoice> choices = setting.Key().Shown.Choices();
      // stable_sort keeps the key table's order among choices that fall in the same cell.
      std::ranges::stable_sort(choices, [](const showpack::KeyChoice& a, const showpack::KeyChoice& b) {
        const POINT first = GridCell(a.Value), second = GridCell(b.Value);
        return first.y != second.y ? first.y < second.y : first.x < second.x;
      });
      for (const showpack::KeyChoice& choice : choices) {
        // Only the first button has WS_TABSTOP and WS_GROUP, so Tab reaches the grid once and the
        // other buttons join its group.
        const DWORD first = cells_.empty() ? kFocus : 0;
        cells_.push_back(Make(WC_BUTTONW, Wide(choice.Words), BS_AUTORADIOBUTTON | BS_NOTIFY | first, 0, nextId));
        cellPlaces_.push_back(GridCell(choice.Value));
        cellValues_.push_back(choice.Value);
      }
      // Rows no choice stands in are left out.
      std::vector<LONG> rows;
      // Example: choices only in the top and bottom rows give rows {0, 2}; a cell at y 2 becomes y
      // 1, so the grid is two rows high with no empty row between.
      for (const POINT& place : cellPlaces_) rows.push_back(place.y);
      std::ranges::sort(rows);
      rows.erase(std::ranges::unique(rows).begin(), rows.end());
      for (POINT& place : cellPlaces_) place.y = LONG(std::ranges::find(rows, place.y) - rows.begin());
      // Each cell is subclassed with a pointer to this row as its data, so GridCellProc can reach
      // MoveInGrid; the row must outlive its cells.
      for (HWND cell : cells_) SetWindowSubclass(cell, &SettingRow::GridCellProc, 1, reinterpret_cast<DWORD_PTR>(this));
      // With no choices the grid has no editor, and Editor gives null for it.
      editor_ = cells_.empty() ? nullptr : cells_.front();
      break;
    }
    case Look::Swatch:
      editor_ = Make(WC_BUTTONW, Wide(setting.Label()), BS_OWNERDRAW | BS_NOTIFY | kFocus, 0, nextId);
      break;
    case Look::Gradient:
      editor_ = Make(WC_COMBOBOXW, Wide(setting.Label()), CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | kFocus,
                     0, nextId);
      // One item per style from Low to High in order, so an item's index is style − Low; Show,
      // OnCommand and OnDrawItem convert with that.
      for (int32_t style = setting.Low(); style <= setting.High(); ++style) {
        SendMessageW(editor_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(style).c_str()));
      }
      break;
    case Look::Font:
      // CBS_DROPDOWN lets the edit part hold any typed family list as well as a listed family;
      // typed text is committed when the focus leaves.
      editor_ = Make(WC_COMBOBOXW, L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | kFocus, 0, nextId);
      for (const std::string& family : CaptionFontFamilies()) {
        SendMessageW(editor_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(family).c_str()));
      }
      break;
    case Look::Picture:
      editor_ = Make(WC_EDITW, L"", ES_AUTOHSCROLL | ES_READONLY | kFocus, WS_EX_CLIENTEDGE, nextId);
      break;
  }
  // Picture and OutputFile both get Browse...; only Picture gets None and the thumbnail box, so
  // for OutputFile none_ and thumbnail_ stay null.
  if (look_ == Look::Picture || look_ == Look::OutputFile) browse_ = Make(WC_BUTTONW, L"Browse...", kPush, 0, nextId);
  if (look_ == Look::Picture) {
    none_ = Make(WC_BUTTONW, L"None", kPush, 0, nextId);
    thumbnail_ = Make(WC_STATICW, L"", SS_OWNERDRAW, 0, nextId);
  }
  // A refusal may quote a value with no space in it (a path, a long field name): it breaks
  // inside the word rather than run past its place.
  refusal_ = Make(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, nextId);
}

int SettingRow::ControlsDesignHeight() const {
  // The grid's height follows the rows left after empty rows are dropped: three rows give 3 × 20 +
  // 8 = 68, while one row gives 28 and is raised to a plain row's 30.
  if (look_ == Look::Grid) {
    LONG rows = 0;
    for (const POINT& place : cellPlaces_) rows = std::max(rows, place.y + 1);
    return std::max(kRowHeight, int(rows) * kGridCellHeight + 8);
  }
  // The picture row adds the 72-high thumbnail and 6 of margin: 30 + 72 + 6 = 108.
  if (look_ == Look::Picture) return kRowHeight + kThumbnailHeight + 6;
  return kRowHeight;
}

RECT SettingRow::RefusalPlace(const win32common::DpiScale& scale, int width, int top) const {
  // Turns the page width from pixels back into 96-DPI units: where scale(96) is 144, a 900-pixel
  // page is 900 × 96 / 144 = 600 units.
  const int designWidth = width * 96 / std::max(1, scale(96));
  // Room beside the control: in that example 600 − 560 − 8 = 32 units; it is never negative.
  const int beside = std::max(0, designWidth - kRefusalLeft - 8);
  // The refusal is measured at that width and stays beside the control only while it fits in 28
  // units (two lines).
  if (TextDesignHeight(refusal_, scale, beside) <= kRefusalBesideHeight) {
    return RECT{kRefusalLeft, top, kRefusalLeft + beside, top + kRefusalBesideHeight};
  }
  // Too long for two lines beside the control: under it, across the page, as many lines as it takes.
  const int across = std::max(0, designWidth - kEditorLeft - 8);
  // Under the controls, rising 4 into their bottom; with top 0 its bottom gives DesignHeight the
  // row's full height.
  const int below = top + ControlsDesignHeight() - 4;
  return RECT{kEditorLeft, below, kEditorLeft + across, below + TextDesignHeight(refusal_, scale, across)};
}

int SettingRow::DesignHeight(const win32common::DpiScale& scale, int width) const {
  // Beside the control the refusal's two lines fit the row; under it they add to it.
  const RECT refusal = RefusalPlace(scale, width, 0);
  // A left edge at kRefusalLeft marks the beside case, where only the controls' height counts;
  // otherwise the row reaches to the refusal's bottom plus 6.
  return refusal.left == kRefusalLeft ? ControlsDesignHeight() : int(refusal.bottom) + 6;
}

void SettingRow::Place(const win32common::DpiScale& scale, int top, int width) const {
  // Scales each 96-DPI rectangle to pixels and skips controls this look did not make.
  auto place = [&](HWND control, int left, int y, int w, int h) {
    if (control != nullptr) win32common::Place(control, scale.Rect(left, y, w, h));
  };
  place(label_, kLabelLeft, top + 4, kLabelWidth, 14);
  const RECT refusal = RefusalPlace(scale, width, top);
  place(refusal_, refusal.left, refusal.top, refusal.right - refusal.left, refusal.bottom - refusal.top);
  switch (look_) {
    case Look::Edit: place(editor_, kEditorLeft, top, kEditorWidth, 21); break;
    case Look::Number:
      place(editor_, kEditorLeft, top, 48, 21);
      place(spin_, kEditorLeft + 48, top, 17, 21);
      // The unit starts 72 units in, past the 48-wide edit and the 17-wide spin.
      place(unit_, kEditorLeft + 72, top + 4, kEditorWidth - 72, 14);
      break;
    // The check box spans both the label and control columns, since it has no separate label.
    case Look::Check: place(editor_, kLabelLeft, top + 2, kEditorLeft + kEditorWidth - kLabelLeft, 17); break;
    case Look::DropDown:
    // For a combo box the 240 height is that of the whole box with its list open, not of the
    // closed field.
    case Look::Font: place(editor_, kEditorLeft, top, kDropDownWidth, 240); break;
    case Look::Gradient:
      place(editor_, kEditorLeft, top, kDropDownWidth, 240);
      // Item height -1 is the closed field's and 0 the list items'; both are set here again so
      // they follow the DPI after WM_MEASUREITEM sized them at creation.
      SendMessageW(editor_, CB_SETITEMHEIGHT, WPARAM(-1), scale(18));
      SendMessageW(editor_, CB_SETITEMHEIGHT, 0, scale(22));
      break;
    case Look::Grid:
      for (size_t cell = 0; cell < cells_.size(); ++cell) {
        // Cell (x, y) stands x × 100 right and y × 20 down from the editor column: the
        // bottom-right cell of a three-row grid is at left 196 + 200 and top + 2 + 40.
        place(cells_[cell], kEditorLeft + int(cellPlaces_[cell].x) * kGridCellWidth,
              top + 2 + int(cellPlaces_[cell].y) * kGridCellHeight, kGridCellWidth - 4, 17);
      }
      break;
    case Look::Swatch: place(editor_, kEditorLeft, top, 64, 23); break;
    case Look::Picture:
    case Look::OutputFile: {
      const int buttons = look_ == Look::Picture ? 2 : 1;
      // Each button takes 72 plus 6 of gap: Picture's edit is 356 − 2 × 78 = 200 wide,
      // OutputFile's 356 − 78 = 278. None goes after Browse and is skipped when null.
      const int editWidth = kEditorWidth - buttons * (kSmallButtonWidth + 6);
      place(editor_, kEditorLeft, top, editWidth, 21);
      place(browse_, kEditorLeft + editWidth + 6, top - 1, kSmallButtonWidth, 23);
      place(none_, kEditorLeft + editWidth + kSmallButtonWidth + 12, top - 1, kSmallButtonWidth, 23);
      // The thumbnail sits under the file line, 28 units below the row's top.
      place(thumbnail_, kEditorLeft, top + kRowHeight - 2, kThumbnailWidth, kThumbnailHeight);
      break;
    }
  }
}

void SettingRow::Show() {
  const std::string text = setting_.Text();
  switch (look_) {
    case Look::Edit:
    case Look::Number:
    case Look::OutputFile:
    case Look::Font:
      SetTextIfOther(editor_, text);
      break;
    case Look::Picture:
      // The thumbnail is only made again when the file text changes, so a Show that repeats the
      // value starts no worker.
      if (ControlText(editor_) != text) {
        SetWindowTextW(editor_, Wide(text).c_str());
        StartThumbnail();
      }
      break;
    case Look::Check:
      // A key with no yes/no value shows unchecked.
      SendMessageW(editor_, BM_SETCHECK, setting_.YesNo().value_or(false) ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case Look::DropDown: {
      const std::vector<showpack::KeyChoice> choices = setting_.Choices();
      // The list is refilled only when its count differs from the key's choices, so a repeated
      // Show leaves the items as they are.
      if (size_t(SendMessageW(editor_, CB_GETCOUNT, 0, 0)) != choices.size()) {
        SendMessageW(editor_, CB_RESETCONTENT, 0, 0);
        for (const showpack::KeyChoice& choice : choices) {
          SendMessageW(editor_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(choice.Words).c_str()));
        }
      }
      SendMessageW(editor_, CB_SETCURSEL, WPARAM(setting_.ChoiceIndex()), 0);
      break;
    }
    case Look::Grid:
      for (size_t cell = 0; cell < cells_.size(); ++cell) {
        SendMessageW(cells_[cell], BM_SETCHECK, cellValues_[cell] == text ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      break;
    case Look::Gradient: {
      const std::optional<int32_t> style = setting_.Number();
      // The index is style − Low, and with no number the selection is cleared (-1); e.g. Low 1 and
      // style 4 select item 3.
      SendMessageW(editor_, CB_SETCURSEL, style ? WPARAM(*style - setting_.Low()) : WPARAM(-1), 0);
      InvalidateRect(editor_, nullptr, FALSE);  // the colours may have changed
      break;
    }
    case Look::Swatch: InvalidateRect(editor_, nullptr, FALSE); break;
  }
  // The refusal line always shows the key's Problem text, so a Show replaces a refusal left from
  // an earlier attempt.
  SetWindowTextW(refusal_, Wide(setting_.Problem()).c_str());
}

// Only looks whose value is typed have an edit to commit; a picture's edit is read-only and is not
// among them.
HWND SettingRow::EditControl() const {
  switch (look_) {
    case Look::Edit:
    case Look::Number:
    case Look::OutputFile:
    case Look::Font: return editor_;
    default: return nullptr;
  }
}

void SettingRow::Commit() {
  // The other looks write their value the moment it is chosen, in OnCommand.
  if (EditControl() == nullptr) return;
  const std::string text = ControlText(editor_);
  // An unchanged text is not set again, so leaving an edit without typing neither writes the key
  // nor beeps.
  if (text == setting_.Text()) return;
  // Set's answer goes to the refusal line; an empty answer clears the line without a beep.
  Refused(setting_.Set(text));
}

void SettingRow::Refused(const std::string& reason) {
  SetWindowTextW(refusal_, Wide(reason).c_str());
  if (!reason.empty()) MessageBeep(MB_ICONWARNING);
}

bool SettingRow::OnCommand(HWND control, int code, bool& edited) {
  // Controls of other rows are left to them; the page stops at the first row that claims the
  // control.
  if (!Owns(control)) return false;
  // Both the text and whether the key is written are compared afterwards, so resetting a written
  // key to the same text still counts as an edit.
  const std::string was = setting_.Text();
  const bool written = setting_.Written();
  // Losing the focus commits the edit or the font box's typed family.
  if (control == editor_ && (code == EN_KILLFOCUS || code == CBN_KILLFOCUS)) {
    Commit();
  } else if (look_ == Look::Check && code == BN_CLICKED) {
    Refused(setting_.SetYesNo(SendMessageW(editor_, BM_GETCHECK, 0, 0) == BST_CHECKED));
  } else if (look_ == Look::Grid && code == BN_CLICKED) {
    // The clicked button's index picks its value from cellValues_, which was filled in the same
    // order as cells_.
    const size_t cell = size_t(std::ranges::find(cells_, control) - cells_.begin());
    Refused(setting_.Set(cellValues_[cell]));
  } else if ((look_ == Look::DropDown || look_ == Look::Gradient) && code == CBN_SELCHANGE) {
    const LRESULT chosen = SendMessageW(editor_, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected; then nothing is set.
    if (chosen >= 0) {
      // A gradient item's index maps back to Low + index; a drop-down passes its index as the
      // choice.
      Refused(look_ == Look::Gradient ? setting_.SetNumber(setting_.Low() + int32_t(chosen))
                                      : setting_.SetChoice(size_t(chosen)));
    }
  } else if (look_ == Look::Font && code == CBN_SELCHANGE) {
    const LRESULT chosen = SendMessageW(editor_, CB_GETCURSEL, 0, 0);
    if (chosen >= 0) {
      // Room for the item's text and its terminator; CB_GETLBTEXT returns the length without the
      // terminator, which trims the buffer.
      std::wstring family(size_t(SendMessageW(editor_, CB_GETLBTEXTLEN, WPARAM(chosen), 0)) + 1, L'\0');
      family.resize(size_t(SendMessageW(editor_, CB_GETLBTEXT, WPARAM(chosen), reinterpret_cast<LPARAM>(family.data()))));
      Refused(setting_.Set(base::Utf8(family)));
    }
  } else if (look_ == Look::Swatch && code == BN_CLICKED) {
    ChooseColour();
  } else if (control == browse_ && code == BN_CLICKED) {
    BrowseFile();
  } else if (control == none_ && code == BN_CLICKED) {
    // None resets the key and clears any refusal.
    setting_.Reset();
    Refused("");
  } else {
    // An owned control whose code is not handled here still counts as handled, and `edited` is
    // left as the caller set it.
    return true;
  }
  edited = setting_.Text() != was || setting_.Written() != written;
  return true;
}

bool SettingRow::OnSpin(HWND control, bool& edited) {
  // The page calls this only once the spin settles (SB_ENDSCROLL or SB_THUMBPOSITION); by then the
  // buddy edit holds the new number, which Commit takes.
  if (control != spin_) return false;
  const std::string was = setting_.Text();
  Commit();
  edited = setting_.Text() != was;
  return true;
}

bool SettingRow::MoveInGrid(HWND from, WPARAM key) {
  POINT step = {0, 0};
  switch (key) {
    case VK_LEFT: step.x = -1; break;
    case VK_RIGHT: step.x = 1; break;
    case VK_UP: step.y = -1; break;
    case VK_DOWN: step.y = 1; break;
    default: return false;
  }
  // The place of the cell that got the key; cells_ and cellPlaces_ share their indices.
  const POINT place = cellPlaces_[size_t(std::ranges::find(cells_, from) - cells_.begin())];
  // Looks for a cell exactly one step away; since empty rows were dropped, Down from row 0 reaches
  // the next row that has a choice.
  const auto to = std::ranges::find_if(cellPlaces_, [&](const POINT& cell) {
    return cell.x == place.x + step.x && cell.y == place.y + step.y;
  });
  // At the grid's edge the key does nothing.
  if (to == cellPlaces_.end()) return true;
  HWND cell = cells_[size_t(to - cellPlaces_.begin())];
  SetFocus(cell);
  // BM_CLICK makes the move also choose: the button checks itself and sends BN_CLICKED, which
  // OnCommand writes to the key.
  SendMessageW(cell, BM_CLICK, 0, 0);
  return true;
}

LRESULT CALLBACK SettingRow::GridCellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self) {
  switch (message) {
    case WM_GETDLGCODE:
      // The arrow keys move across and down the grid rather than through the group in a line.
      return DefSubclassProc(cell, message, wParam, lParam) | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // Arrow keys are consumed when MoveInGrid handled them; other keys go on to the button.
      if (reinterpret_cast<SettingRow*>(self)->MoveInGrid(cell, wParam)) return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(cell, &SettingRow::GridCellProc, id);
      break;
  }
  return DefSubclassProc(cell, message, wParam, lParam);
}

void SettingRow::ChooseColour() {
  CHOOSECOLORW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = GetAncestor(page_, GA_ROOT);
  // Only the low 24 bits are the colour; a key with no colour opens the dialog at black.
  dialog.rgbResult = COLORREF(setting_.Colour().value_or(0) & 0xFFFFFF);
  dialog.lpCustColors = gCustomColours;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  // Cancel leaves the key and the refusal as they were.
  if (!ChooseColorW(&dialog)) return;
  Refused(setting_.SetColour(raster::ColorRef(dialog.rgbResult & 0xFFFFFF)));
}

void SettingRow::BrowseFile() {
  HWND owner = GetAncestor(page_, GA_ROOT);
  std::optional<std::string> file;
  if (look_ == Look::OutputFile) {
    // The save dialog's title, file types, suggested name and extension come from the key's name.
    const OutputFileChoice choice = OutputFileChoiceFor(setting_.Key().Name);
    file = PickFileToSave(owner, choice.Title, *choice.Types, choice.Suggested, choice.Extension);
  } else {
    // The first picture chosen is used; a cancelled dialog gives none, and nothing changes.
    const std::vector<std::string> files = PickFilesToOpen(owner, L"Choose a picture", kPictureTypes, false);
    if (!files.empty()) file = files.front();
  }
  if (file) Refused(setting_.SetFile(showpack::PathOfUtf8(*file)));
}

void SettingRow::StartThumbnail() {
  // The old picture is dropped at once and the box repainted blank while the new one is made.
  thumbnailPixels_ = {};
  InvalidateRect(thumbnail_, nullptr, TRUE);
  const std::filesystem::path file = setting_.File();
  // An empty file leaves the box blank and starts no worker.
  if (file.empty()) return;
  // At the page's DPI: the box may not be placed yet.
  const win32common::DpiScale scale(win32common::WindowDpi(page_));
  const showpack::PictureSize size{scale(kThumbnailWidth), scale(kThumbnailHeight)};
  // The worker captures copies of the file, the size and the window handle, never the row itself.
  HWND page = page_;
  // A large picture takes a moment to decode: the page is told when it is there.
  thumbnailComing_ = std::async(std::launch::async, [file, size, page] {
    ThumbnailResult result = MakeThumbnailResult(0, file, size, GetSysColor(COLOR_BTNFACE));
    // The message is posted before the value is returned; if it arrives first, TakeThumbnail's get
    // waits for the rest.
    PostMessageW(page, kThumbnailReady, 0, 0);
    return std::move(result.Pixels);
  });
}

void SettingRow::TakeThumbnail() {
  // A row with no worker returns at once, so the page can tell every row on each kThumbnailReady;
  // get also empties the future, so a second message does nothing.
  if (!thumbnailComing_.valid()) return;
  thumbnailPixels_ = thumbnailComing_.get();
  InvalidateRect(thumbnail_, nullptr, TRUE);
}

bool SettingRow::OnDrawItem(const DRAWITEMSTRUCT& item) const {
  if (item.hwndItem == thumbnail_) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (!thumbnailPixels_.IsEmpty()) {
      const LONG width = thumbnailPixels_.Width(), height = thumbnailPixels_.Height();
      // Centred in the box: a 96 × 54 result in a 96 × 72 box gets top (72 − 54) / 2 = 9.
      const LONG left = (item.rcItem.right - width) / 2, top = (item.rcItem.bottom - height) / 2;
      win32common::StretchBitmap(item.hDC, thumbnailPixels_, RECT{left, top, left + width, top + height});
    }
    FrameRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNSHADOW));
    return true;
  }
  if (item.hwndItem != editor_) return false;
  if (look_ == Look::Swatch) {
    DrawFrameControl(item.hDC, const_cast<RECT*>(&item.rcItem), DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    RECT swatch = item.rcItem;
    // The colour is drawn 5 pixels inside the button's edge and the focus rectangle 3 inside.
    InflateRect(&swatch, -5, -5);
    DrawColourSwatch(item.hDC, swatch, setting_.Colour().value_or(0));
    if (item.itemState & ODS_FOCUS) {
      RECT focus = item.rcItem;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(item.hDC, &focus);
    }
    return true;
  }
  if (look_ == Look::Gradient) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // itemID -1 comes with an empty list or no selection; then only the background is drawn.
    if (item.itemID == UINT(-1)) return true;
    const int32_t style = setting_.Low() + int32_t(item.itemID);
    // The style's number, then its sample in the show's two colours.
    RECT number = item.rcItem;
    // The number's cell is as wide as the item is tall, plus 4; the sample fills the rest, 2 in
    // from the top, bottom and right.
    number.right = number.left + (number.bottom - number.top) + 4;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const std::wstring digits = std::to_wstring(style);
    DrawTextW(item.hDC, digits.c_str(), -1, &number, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT sample{number.right, item.rcItem.top + 2, item.rcItem.right - 2, item.rcItem.bottom - 2};
    // The two colours come from SetGradientColours; until it is called both are 0.
    DrawGradientSample(item.hDC, sample, style, backColour_, gradientColour_);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    return true;
  }
  return false;
}

void SettingRow::SetGradientColours(raster::ColorRef first, raster::ColorRef second) {
  // Nothing is repainted when the colours have not changed, since the page calls this on every
  // Refresh.
  if (look_ != Look::Gradient || (first == backColour_ && second == gradientColour_)) return;
  backColour_ = first;
  gradientColour_ = second;
  InvalidateRect(editor_, nullptr, FALSE);
}

bool SettingRow::Owns(HWND control) const {
  // Only the focusable controls count; the label, unit, thumbnail and refusal statics do not, and
  // IsRefusal answers for the refusal.
  return control != nullptr && (control == editor_ || control == spin_ || control == browse_ || control == none_ ||
                                std::ranges::find(cells_, control) != cells_.end());
}

std::vector<HWND> SettingRow::FocusControls() const {
  // A grid gives every radio button, so each one gets the tooltip and help line; other looks give
  // their one editor, then Browse and None where made.
  std::vector<HWND> controls = cells_.empty() ? std::vector<HWND>{editor_} : cells_;
  for (HWND button : {browse_, none_}) {
    if (button != nullptr) controls.push_back(button);
  }
  return controls;
}

}  // namespace studio

/*
 * Builds the configuration panel from the kControls table, with positions at 96 DPI. Create
 * registers the classes, makes the hidden child window and the controls, and attaches the three
 * sheets to the tab control. It then fills in ranges and starting values and lays everything out
 * for the DPI. Fill and Read move a package::PanelValues in and out of the controls. kChecks pairs
 * each check box with its bool member. StartPreview starts a timer whose ticks advance
 * show::ConfigPreview; its surface is painted into the owner-drawn box through WM_DRAWITEM. The
 * filling_ flag keeps list notifications raised by Fill from reaching the preview.
 */
#include "player/win32/config_panel.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>

#include "transitions/effect_names.h"
#include "win32common/dib_section.h"

namespace saver {

namespace {

// Class names registered in Create: the panel window itself and each tab sheet.
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr wchar_t kPageClass[] = L"TTabSheet";
// The panel's client size in 96-DPI pixels; ClientSize and LayOut scale it.
constexpr int kPanelWidth = 531;
constexpr int kPanelHeight = 305;
// The preview's timer id on the panel's own window.
constexpr UINT_PTR kPreviewTimer = 1;
constexpr int kCheckBoxTextIndent = 20;  // the box and the gaps around the text, at 96 DPI

// Control ids, also used as the parents of controls in kControls. The three sheets start at 1100
// so they stay clear of the ids counting up from 1001.
enum ControlId : int {
  kPageTabs = 1001,
  kAboutButton,
  kWebsiteButton,
  kCloseButton,
  kSecondsEdit,
  kSecondsSpin,
  kImageOrderList,
  kStretchCheck,
  kResizeCheck,
  kDesktopStartCheck,
  kEveryMonitorCheck,
  kEffectSpeedSlider,
  kEffectList,
  kSelectAllButton,
  kSelectNoneButton,
  kEffectPreviewFrame,
  kEffectPreview,
  kRepeatCheck,
  kShuffleCheck,
  kMuteCheck,
  kImagesPage = 1100,
  kEffectsPage,
  kSoundPage,
};

// Sheet captions in tab order; index 0 is the sheet pages_.Show(0) opens first.
constexpr const wchar_t* kPageCaptions[] = {L"Images", L"Effects", L"Sound"};
// Appended in this order, so a combo index equals PanelValues::ImageOrder: 0 is Sequential, 2 is
// Mixed.
constexpr const wchar_t* kImageOrders[] = {L"Sequential", L"Random", L"Mixed"};
// Both Fill and Read clamp into these ranges. For example, Seconds 90 shows as 60 and EffectSpeed
// 0 shows as 1.
constexpr int kSecondsMin = 1;
constexpr int kSecondsMax = 60;
constexpr int kSpeedMin = 1;
constexpr int kSpeedMax = 10;

using win32common::Fit;
using win32common::kInWindow;

// Where a group box lies on its page: the controls in it are placed from there.
struct Group {
  int Left, Top;
};
// Controls are offset from their group's corner. For example, the seconds edit is at kDuration
// plus (136, 20), which is (146, 28) on the Images sheet.
constexpr Group kDuration{10, 8}, kOrder{10, 72}, kImageOptions{10, 136};
constexpr Group kEffectSpeed{10, 8}, kUseEffects{10, 68};
constexpr Group kSoundOptions{10, 8};

// Styles shared by the push buttons and auto check boxes; WS_TABSTOP puts each one in the tab
// order.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;

// In tab order; each label comes right before the control its accelerator focuses. The sheets
// take the tab control's display area; the drop-down list's height holds its list.
constexpr win32common::ControlSpec kControls[] = {
    // Fixed-width tabs, hot tracking. Clipping its siblings keeps it from painting over the
    // sheets in front of it.
    {kPageTabs, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS | TCS_HOTTRACK | TCS_FIXEDWIDTH, 0, kInWindow, 12, 12,
     421, 281},
    {kImagesPage, kPageClass, kPageCaptions[0], WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, kInWindow, 12, 12, 421, 281},
    {kEffectsPage, kPageClass, kPageCaptions[1], WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, kInWindow, 12, 12, 421, 281},
    {kSoundPage, kPageClass, kPageCaptions[2], WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, kInWindow, 12, 12, 421, 281},
    // "Images"
    {0, WC_BUTTONW, L"Duration", BS_GROUPBOX, 0, kImagesPage, kDuration.Left, kDuration.Top, 393, 57},
    {0, WC_STATICW, L"&Display each image for", SS_LEFT, 0, kImagesPage, kDuration.Left + 16, kDuration.Top + 24, 0, 13,
     Fit::Text},
    {kSecondsEdit, WC_EDITW, L"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, kImagesPage,
     kDuration.Left + 136, kDuration.Top + 20, 65, 21},
    {kSecondsSpin, UPDOWN_CLASSW, L"", UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0,
     kImagesPage, 0, 0, 0, 0},  // placed beside its edit
    {0, WC_STATICW, L"seconds", SS_LEFT, 0, kImagesPage, kDuration.Left + 216, kDuration.Top + 24, 0, 13, Fit::Text},
    {0, WC_BUTTONW, L"Order", BS_GROUPBOX, 0, kImagesPage, kOrder.Left, kOrder.Top, 393, 57},
    {0, WC_STATICW, L"Select Display &Order:", SS_LEFT, 0, kImagesPage, kOrder.Left + 16, kOrder.Top + 24, 0, 13,
     Fit::Text},
    {kImageOrderList, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kImagesPage, kOrder.Left + 136,
     kOrder.Top + 20, 185, 21 + 120},
    {0, WC_BUTTONW, L"Options", BS_GROUPBOX, 0, kImagesPage, kImageOptions.Left, kImageOptions.Top, 393, 109},
    {kStretchCheck, WC_BUTTONW, L"&Stretch image to fit desktop (decreases quality)", kCheckBox, 0, kImagesPage,
     kImageOptions.Left + 16, kImageOptions.Top + 20, 249, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    {kResizeCheck, WC_BUTTONW, L"&Resize image to fit desktop maintaining aspect ratio", kCheckBox, 0, kImagesPage,
     kImageOptions.Left + 16, kImageOptions.Top + 40, 297, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    {kDesktopStartCheck, WC_BUTTONW, L"S&tart with desktop screenshot", kCheckBox, 0, kImagesPage,
     kImageOptions.Left + 16, kImageOptions.Top + 60, 169, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    {kEveryMonitorCheck, WC_BUTTONW, L"Show pictures on &every monitor", kCheckBox, 0, kImagesPage,
     kImageOptions.Left + 16, kImageOptions.Top + 80, 177, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    // "Effects"
    {0, WC_BUTTONW, L"Effect Speed", BS_GROUPBOX, 0, kEffectsPage, kEffectSpeed.Left, kEffectSpeed.Top, 393, 49},
    {0, WC_STATICW, L"Smooth", SS_LEFT, 0, kEffectsPage, kEffectSpeed.Left + 16, kEffectSpeed.Top + 20, 0, 13, Fit::Text},
    {kEffectSpeedSlider, TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP, 0,
     kEffectsPage, kEffectSpeed.Left + 64, kEffectSpeed.Top + 18, 273, 20},
    {0, WC_STATICW, L"Fast", SS_LEFT, 0, kEffectsPage, kEffectSpeed.Left + 352, kEffectSpeed.Top + 20, 0, 13, Fit::Text},
    {0, WC_BUTTONW, L"Use Effects", BS_GROUPBOX, 0, kEffectsPage, kUseEffects.Left, kUseEffects.Top, 393, 169},
    {kEffectList, WC_LISTVIEWW, L"",
     LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
     kEffectsPage, kUseEffects.Left + 16, kUseEffects.Top + 24, 225, 97},
    {kSelectAllButton, WC_BUTTONW, L"Select All", kButton, 0, kEffectsPage, kUseEffects.Left + 52,
     kUseEffects.Top + 132, 75, 25},
    {kSelectNoneButton, WC_BUTTONW, L"Select None", kButton, 0, kEffectsPage, kUseEffects.Left + 132,
     kUseEffects.Top + 132, 75, 25},
    {kEffectPreviewFrame, WC_STATICW, L"", SS_SUNKEN, 0, kEffectsPage, kUseEffects.Left + 256, kUseEffects.Top + 24, 121,
     97},
    {kEffectPreview, WC_STATICW, L"", SS_OWNERDRAW, 0, kEffectsPage, kUseEffects.Left + 257, kUseEffects.Top + 25, 119,
     95},
    // "Sound"
    {0, WC_BUTTONW, L"Options", BS_GROUPBOX, 0, kSoundPage, kSoundOptions.Left, kSoundOptions.Top, 393, 89},
    {kRepeatCheck, WC_BUTTONW, L"&Repeat melodies", kCheckBox, 0, kSoundPage, kSoundOptions.Left + 16,
     kSoundOptions.Top + 20, 105, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    {kShuffleCheck, WC_BUTTONW, L"S&huffle melody order", kCheckBox, 0, kSoundPage, kSoundOptions.Left + 16,
     kSoundOptions.Top + 40, 121, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    {kMuteCheck, WC_BUTTONW, L"&Mute sounds", kCheckBox, 0, kSoundPage, kSoundOptions.Left + 16, kSoundOptions.Top + 60,
     89, 17, Fit::TextAndRoom, kCheckBoxTextIndent},
    // the panel's own buttons
    {kAboutButton, WC_BUTTONW, L"About...", kButton, 0, kInWindow, 444, 34, 75, 25},
    {kWebsiteButton, WC_BUTTONW, L"Website...", kButton, 0, kInWindow, 444, 66, 75, 25},
    {kCloseButton, WC_BUTTONW, L"Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, kInWindow, 444, 268, 75, 25},
};

// Each check box and the value it shows.
constexpr std::pair<int, bool package::PanelValues::*> kChecks[] = {
    {kStretchCheck, &package::PanelValues::Stretch},           {kResizeCheck, &package::PanelValues::Resize},
    {kDesktopStartCheck, &package::PanelValues::DesktopStart}, {kEveryMonitorCheck, &package::PanelValues::EveryMonitor},
    {kRepeatCheck, &package::PanelValues::Loop},               {kShuffleCheck, &package::PanelValues::Shuffle},
    {kMuteCheck, &package::PanelValues::Mute},
};

}  // namespace

ConfigPanel::ConfigPanel() : DialogWindow(kControls) {}
ConfigPanel::~ConfigPanel() {
  // Stops the preview timer, which lives on this window, while the window still exists.
  if (Hwnd() != nullptr) KillTimer(Hwnd(), kPreviewTimer);
}

// preview_ is made before any window exists, because OnDrawItem and OnPreviewTimer use it without
// a null check.
bool ConfigPanel::Create(HWND parent, UINT dpi, Actions actions) {
  actions_ = std::move(actions);
  preview_ = std::make_unique<show::ConfigPreview>();
  // On failure actions_ and preview_ stay set, but no window is made.
  if (!RegisterWindowClass(kPanelClass, nullptr) || !win32common::RegisterTabSheetClass(kPageClass)) return false;
  // The zero rectangle and the missing WS_VISIBLE leave the panel sized later by LayOut and hidden
  // until SetVisible(true).
  if (!CreateWindowFor(kPanelClass, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, L"", RECT{0, 0, 0, 0}, parent)) {
    return false;
  }
  // A DPI of 0 is treated as the design DPI.
  CreateControls(dpi == 0 ? UINT(base::kDesignDpi) : dpi);
  // Attaching needs the control handles, so it comes after CreateControls. The sheet order matches
  // the tab index.
  pages_.Attach(Control(kPageTabs), {Control(kImagesPage), Control(kEffectsPage), Control(kSoundPage)});
  // FillControls runs before LayOut because LayOut sizes the list's column and rebuddies the spin,
  // and both are set up here.
  FillControls();
  LayOut();
  pages_.Show(0);
  return true;
}

SIZE ConfigPanel::ClientSize() const {
  const win32common::DpiScale scale = Scale();
  return SIZE{scale(kPanelWidth), scale(kPanelHeight)};
}

void ConfigPanel::SetVisible(bool visible) {
  // Without SWP_NOMOVE the panel is moved to (0, 0) of its parent, raised to the top of its
  // siblings and shown, at its current size.
  if (visible) SetWindowPos(Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  else ShowWindow(Hwnd(), SW_HIDE);
}

void ConfigPanel::FillControls() {
  HWND spin = Control(kSecondsSpin);
  // Binding the spin to the edit makes the spin write its position into the edit as text
  // (UDS_SETBUDDYINT).
  SendMessageW(spin, UDM_SETBUDDY, WPARAM(Control(kSecondsEdit)), 0);
  SendMessageW(spin, UDM_SETRANGE32, kSecondsMin, kSecondsMax);
  // Starting value of 5 seconds, used until Fill sets another.
  SendMessageW(spin, UDM_SETPOS32, 0, 5);
  for (const wchar_t* order : kImageOrders) {
    SendMessageW(Control(kImageOrderList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order));
  }
  HWND slider = Control(kEffectSpeedSlider);
  // Range 1 to 10. A page size of 1 makes Page Up/Page Down move one step, like the arrows.
  SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(kSpeedMin, kSpeedMax));
  SendMessageW(slider, TBM_SETPAGESIZE, 0, 1);
  SendMessageW(slider, TBM_SETPOS, TRUE, 4);

  HWND list = Control(kEffectList);
  // The first argument is the mask of styles to change, the last their values, so both extended
  // styles are switched on.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
               LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  // One column with only a width; LayOut sets the width once the list's size is known.
  LVCOLUMNW column = {};
  column.mask = LVCF_WIDTH;
  SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
  // Effect numbers start at 1, and effect n goes to row n - 1. Row indices are what Fill, Read,
  // SetAllEffects and SelectedEffect use.
  for (int effect = 1; effect <= base::kSelectableEffectCount; ++effect) {
    const std::string_view name = transitions::EffectName(effect);
    std::wstring text(name.begin(), name.end());  // the names are plain ASCII
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = effect - 1;
    item.pszText = text.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  // Repeat starts checked; the Website button starts hidden until SetWebsiteVisible(true).
  SendMessageW(Control(kRepeatCheck), BM_SETCHECK, BST_CHECKED, 0);
  SetWebsiteVisible(false);
}

// Places every control for the panel's DPI, from the 96-DPI table, in the dialog font of that
// DPI. Runs at creation and again when the window moves to a monitor of another DPI.
void ConfigPanel::LayOut() {
  const win32common::DpiScale scale = Scale();
  // The panel is resized for the current DPI before the controls are placed within it.
  SetDesignClientSize(kPanelWidth, kPanelHeight);
  PlaceControls();
  // The sheets fill the tab control's display area, below tabs of the new size.
  SendMessageW(Control(kPageTabs), TCM_SETITEMSIZE, 0, MAKELPARAM(scale(70), scale(20)));
  pages_.PlaceSheets();
  // The up-down takes its place at the right of the edit's new rectangle.
  SendMessageW(Control(kSecondsSpin), UDM_SETBUDDY, WPARAM(Control(kSecondsEdit)), 0);
  // With TBS_FIXEDLENGTH the thumb keeps the given length, so it is scaled here with everything
  // else.
  SendMessageW(Control(kEffectSpeedSlider), TBM_SETTHUMBLENGTH, WPARAM(scale(13)), 0);
  HWND list = Control(kEffectList);
  RECT client = {};
  GetClientRect(list, &client);
  // The column is narrowed by a scroll bar's width so that no horizontal scroll bar appears when
  // the vertical one shows.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, client.right - scale.SystemMetric(SM_CXVSCROLL));
  // The whole panel is repainted, background included, after every control has moved.
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ConfigPanel::Fill(const package::PanelValues& values) {
  // While filling_ is set, OnNotify ignores the list's item-change notifications, including those
  // raised by setting check states below.
  filling_ = true;
  // Clamped before use. For example, 0 shows as 1 and 75 as 60.
  SendMessageW(Control(kSecondsSpin), UDM_SETPOS32, 0, std::clamp(values.Seconds, kSecondsMin, kSecondsMax));
  SendMessageW(Control(kImageOrderList), CB_SETCURSEL, WPARAM(values.ImageOrder), 0);
  for (const auto& [id, value] : kChecks) {
    // Each entry's member pointer picks the bool that the check box shows.
    SendMessageW(Control(id), BM_SETCHECK, values.*value ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  SendMessageW(Control(kEffectSpeedSlider), TBM_SETPOS, TRUE, std::clamp(values.EffectSpeed, kSpeedMin, kSpeedMax));
  HWND list = Control(kEffectList);
  for (int i = 0; i < base::kSelectableEffectCount; ++i) ListView_SetCheckState(list, i, values.Effects[size_t(i)]);
  filling_ = false;
}

package::PanelValues ConfigPanel::Read() const {
  package::PanelValues values;
  // The spin edit's text may be anything typed; it reads as a number within its range.
  wchar_t text[16] = {};
  // At most 15 characters are read; the buffer keeps room for the terminator.
  GetWindowTextW(Control(kSecondsEdit), text, int(std::size(text)));
  wchar_t* end = nullptr;
  const long seconds = std::wcstol(text, &end, 10);
  // When no digits lead, end stays at text and the value is kSecondsMin. For example, "" or "abc"
  // gives 1, "7x" gives 7, and "120" gives 60.
  values.Seconds = end == text ? kSecondsMin : int32_t(std::clamp<long>(seconds, kSecondsMin, kSecondsMax));
  // The index is stored as it comes, including CB_ERR (-1) when nothing is selected.
  values.ImageOrder = int32_t(SendMessageW(Control(kImageOrderList), CB_GETCURSEL, 0, 0));
  // Only BST_CHECKED counts as true.
  for (const auto& [id, value] : kChecks) values.*value = SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  values.EffectSpeed = int32_t(SendMessageW(Control(kEffectSpeedSlider), TBM_GETPOS, 0, 0));
  HWND list = Control(kEffectList);
  for (int i = 0; i < base::kSelectableEffectCount; ++i) values.Effects[size_t(i)] = ListView_GetCheckState(list, i) != 0;
  return values;
}

void ConfigPanel::SetWebsiteVisible(bool visible) { ShowWindow(Control(kWebsiteButton), visible ? SW_SHOW : SW_HIDE); }

void ConfigPanel::StartPreview() {
  // The first frame is shown at once. The interval is remembered so that ticks reset the timer
  // only when the preview asks for another one.
  preview_->Start();
  PresentPreview();
  previewInterval_ = UINT(preview_->TimerInterval());
  SetTimer(Hwnd(), kPreviewTimer, previewInterval_, nullptr);
  // Focus goes to the tab control.
  SetFocus(Control(kPageTabs));
}

void ConfigPanel::SetAllEffects(bool checked) {
  HWND list = Control(kEffectList);
  for (int i = 0; i < base::kSelectableEffectCount; ++i) ListView_SetCheckState(list, i, checked);
}

int ConfigPanel::SelectedEffect() const {
  // Searching from -1 returns the first selected row. The list is single-select, so that is the
  // only one; it is -1 when no row is selected.
  return int(SendMessageW(Control(kEffectList), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void ConfigPanel::PresentPreview() {
  if (!preview_) return;
  const raster::Rect dirty = preview_->SurfaceCanvas().TakeDirty();
  // Nothing is redrawn for an empty dirty rectangle (Right ≤ Left or Bottom ≤ Top) or while the
  // preview box is hidden, for example when another sheet is shown.
  if (dirty.Right <= dirty.Left || dirty.Bottom <= dirty.Top) return;
  HWND box = Control(kEffectPreview);
  if (box == nullptr || !IsWindowVisible(box)) return;
  // RDW_UPDATENOW paints at once, which sends WM_DRAWITEM and so reaches OnDrawItem before this
  // returns.
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ConfigPanel::OnPreviewTimer() {
  preview_->Tick(SelectedEffect());
  PresentPreview();
  const UINT interval = UINT(preview_->TimerInterval());
  if (interval != previewInterval_) {
    previewInterval_ = interval;
    // SetTimer with the same id replaces the running timer instead of adding a second one.
    SetTimer(Hwnd(), kPreviewTimer, previewInterval_, nullptr);
  }
}

void ConfigPanel::OnDrawItem(const DRAWITEMSTRUCT& item) {
  // The whole preview surface is stretched into the box's rectangle, whatever the box's scaled
  // size.
  win32common::StretchBitmap(item.hDC, preview_->Surface(), item.rcItem);
}

void ConfigPanel::OnCommand(int id, int code) {
  // Only clicks are handled; other notifications from the buttons and the edit are ignored.
  if (code != BN_CLICKED) return;
  switch (id) {
    case kAboutButton:
      if (actions_.About) actions_.About();
      break;
    case kWebsiteButton:
      if (actions_.Website) actions_.Website();
      break;
    case kCloseButton:
      if (actions_.Close) actions_.Close();
      break;
    case kSelectAllButton:
      SetAllEffects(true);
      break;
    case kSelectNoneButton:
      SetAllEffects(false);
      break;
    default:
      break;
  }
}

LRESULT ConfigPanel::OnNotify(const NMHDR& header) {
  // The tab control only reports the change; the chosen sheet must be shown here.
  if (header.idFrom == UINT_PTR(kPageTabs) && header.code == TCN_SELCHANGE) {
    pages_.Show(pages_.Chosen());
  } else if (header.idFrom == UINT_PTR(kEffectList) && header.code == LVN_ITEMCHANGED && !filling_) {
    // The cast holds because NMLISTVIEW begins with NMHDR.
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    // Only a row that has just become selected restarts the preview. Toggling a row's check box
    // changes its state image, not LVIS_SELECTED, so it is ignored.
    const bool selected = (change.uChanged & LVIF_STATE) != 0 && (change.uNewState & LVIS_SELECTED) != 0 &&
                          (change.uOldState & LVIS_SELECTED) == 0;
    if (selected) {
      preview_->SelectionChanged();
      PresentPreview();
    }
  }
  return 0;
}

LRESULT ConfigPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      // The panel's background is the button face colour, like a dialog.
      return EraseWithButtonFace(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
      // The low word is the control id and the high word the notification code.
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only the preview box is drawn here; other owner-drawn items go to the base class.
      if (item.CtlID == UINT(kEffectPreview)) {
        OnDrawItem(item);
        return TRUE;
      }
      break;
    }
    case WM_TIMER:
      // Other timer ids go to DialogWindow.
      if (wParam == kPreviewTimer) {
        OnPreviewTimer();
        return 0;
      }
      break;
  }
  return DialogWindow::HandleMessage(message, wParam, lParam);
}

}  // namespace saver

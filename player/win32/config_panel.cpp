#include "player/win32/config_panel.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

#include "transitions/effect_names.h"
#include "win32common/dpi_scale.h"
#include "win32common/exception_boundary.h"

namespace saver {

namespace {

constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr wchar_t kPageClass[] = L"TTabSheet";
constexpr int kPanelWidth = 531;
constexpr int kPanelHeight = 305;
constexpr UINT_PTR kPreviewTimer = 1;
constexpr int kCheckBoxTextIndent = 20;  // the box and the gaps around the text, at 96 DPI

enum ControlId : int {
  kPageControl4 = 1001,
  kBtnAbout,
  kBtnWebsite,
  kBtnClose,
  kEdSeconds,
  kUdSeconds,
  kCbxImageOrder,
  kCbStretch,
  kCbResize,
  kCbDesktop,
  kTbEffectSpeed,
  kLbEffects,
  kBtnSelectAll,
  kBtnSelectNone,
  kBevel1,
  kImgPreviewTrans,
  kCbLoop,
  kCbShuffle,
  kCbMute,
  kPageFirst = 1100,  // + page index: the three tab sheets
};

enum class Kind { Button, DefaultButton, GroupBox, Label, SpinEdit, DropDown, CheckBox, TrackBar, CheckList, Bevel, Picture };

constexpr int kOnPanel = -1;
constexpr int kNoGroup = -1;

// One control of the panel. Positions are at 96 DPI: within the panel for kOnPanel, within the
// page for controls without a group, within the group box otherwise.
struct ControlSpec {
  int Id;  // 0 for controls nobody reads back (labels, group boxes)
  Kind Type;
  int Page;
  int Group;  // index into kControls of the group box holding it
  int X, Y, Width, Height;  // a width of 0 sizes a label to its text
  const wchar_t* Caption;
};

// In tab order; each label comes right before the control its accelerator focuses.
constexpr ControlSpec kControls[] = {
    // 0: "Images"
    {0, Kind::GroupBox, 0, kNoGroup, 10, 8, 393, 57, L"Duration"},
    {0, Kind::Label, 0, 0, 16, 24, 0, 13, L"&Display each image for"},
    {kEdSeconds, Kind::SpinEdit, 0, 0, 136, 20, 65, 21, L""},
    {0, Kind::Label, 0, 0, 216, 24, 0, 13, L"seconds"},
    {0, Kind::GroupBox, 0, kNoGroup, 10, 72, 393, 57, L"Order"},  // 4
    {0, Kind::Label, 0, 4, 16, 24, 0, 13, L"Select Display &Order:"},
    {kCbxImageOrder, Kind::DropDown, 0, 4, 136, 20, 185, 21, L""},
    {0, Kind::GroupBox, 0, kNoGroup, 10, 136, 393, 89, L"Options"},  // 7
    {kCbStretch, Kind::CheckBox, 0, 7, 16, 20, 249, 17, L"&Stretch image to fit desktop (decreases quality)"},
    {kCbResize, Kind::CheckBox, 0, 7, 16, 40, 297, 17, L"&Resize image to fit desktop maintaining aspect ratio"},
    {kCbDesktop, Kind::CheckBox, 0, 7, 16, 60, 169, 17, L"S&tart with desktop screenshot"},
    // 11: "Effects"
    {0, Kind::GroupBox, 1, kNoGroup, 10, 8, 393, 49, L"Effect Speed"},
    {0, Kind::Label, 1, 11, 16, 20, 0, 13, L"Smooth"},
    {kTbEffectSpeed, Kind::TrackBar, 1, 11, 64, 18, 273, 20, L""},
    {0, Kind::Label, 1, 11, 352, 20, 0, 13, L"Fast"},
    {0, Kind::GroupBox, 1, kNoGroup, 10, 68, 393, 169, L"Use Effects"},  // 15
    {kLbEffects, Kind::CheckList, 1, 15, 16, 24, 225, 97, L""},
    {kBtnSelectAll, Kind::Button, 1, 15, 52, 132, 75, 25, L"Select All"},
    {kBtnSelectNone, Kind::Button, 1, 15, 132, 132, 75, 25, L"Select None"},
    {kBevel1, Kind::Bevel, 1, 15, 256, 24, 121, 97, L""},
    {kImgPreviewTrans, Kind::Picture, 1, 15, 257, 25, 119, 95, L""},
    // 21: "Sound"
    {0, Kind::GroupBox, 2, kNoGroup, 10, 8, 393, 89, L"Options"},
    {kCbLoop, Kind::CheckBox, 2, 21, 16, 20, 105, 17, L"&Repeat melodies"},
    {kCbShuffle, Kind::CheckBox, 2, 21, 16, 40, 121, 17, L"S&huffle melody order"},
    {kCbMute, Kind::CheckBox, 2, 21, 16, 60, 89, 17, L"&Mute sounds"},
    // the panel's own buttons
    {kBtnAbout, Kind::Button, kOnPanel, kNoGroup, 444, 34, 75, 25, L"About..."},
    {kBtnWebsite, Kind::Button, kOnPanel, kNoGroup, 444, 66, 75, 25, L"Website..."},
    {kBtnClose, Kind::DefaultButton, kOnPanel, kNoGroup, 444, 268, 75, 25, L"Close"},
};

constexpr const wchar_t* kPageCaptions[] = {L"Images", L"Effects", L"Sound"};
constexpr int kPageCount = int(std::size(kPageCaptions));
constexpr const wchar_t* kImageOrders[] = {L"Sequential", L"Random", L"Mixed"};
constexpr int kSecondsMin = 1;
constexpr int kSecondsMax = 60;
constexpr int kSpeedMin = 1;
constexpr int kSpeedMax = 10;

struct ClassAndStyle {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExStyle;
};

ClassAndStyle ClassFor(Kind kind) {
  switch (kind) {
    case Kind::Button:
      return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, 0};
    case Kind::DefaultButton:
      return {WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, 0};
    case Kind::GroupBox:
      return {WC_BUTTONW, BS_GROUPBOX, 0};
    case Kind::Label:
      return {WC_STATICW, SS_LEFT, 0};
    case Kind::SpinEdit:
      return {WC_EDITW, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case Kind::DropDown:
      return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case Kind::CheckBox:
      return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case Kind::TrackBar:
      return {TRACKBAR_CLASSW, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | TBS_FIXEDLENGTH | WS_TABSTOP, 0};
    case Kind::CheckList:
      return {WC_LISTVIEWW,
              LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_VSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case Kind::Bevel:
      return {WC_STATICW, SS_SUNKEN, 0};
    case Kind::Picture:
      return {WC_STATICW, SS_OWNERDRAW, 0};
  }
  return {WC_STATICW, 0, 0};
}

// A tab sheet hands its controls' notifications to the panel, as if they were the panel's own.
LRESULT PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_DRAWITEM:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterPageClass() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kPageClass, &wc)) return true;
  wc.lpfnWndProc = &win32common::GuardedCallback<&PageProc>::Call;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kPageClass;
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

ConfigPanel::ConfigPanel() = default;
ConfigPanel::~ConfigPanel() {
  if (Hwnd() != nullptr) KillTimer(Hwnd(), kPreviewTimer);
}

bool ConfigPanel::Create(HWND parent, UINT dpi, Actions actions, base::RandomGenerator& random) {
  dpi_ = dpi == 0 ? UINT(base::kDesignDpi) : dpi;
  actions_ = std::move(actions);
  preview_ = std::make_unique<show::ConfigPreview>(random);
  if (!RegisterWindowClass(kPanelClass, nullptr) || !RegisterPageClass()) return false;
  if (!CreateWindowFor(kPanelClass, WS_EX_CONTROLPARENT, WS_CHILD | WS_CLIPCHILDREN, L"", RECT{0, 0, 0, 0}, parent)) {
    return false;
  }
  CreateControls();
  LayOut();
  ShowPage(0);
  return true;
}

SIZE ConfigPanel::ClientSize() const {
  const win32common::DpiScale scale(dpi_);
  return SIZE{scale(kPanelWidth), scale(kPanelHeight)};
}

void ConfigPanel::SetDpi(UINT dpi) {
  if (dpi == dpi_ || dpi == 0) return;
  dpi_ = dpi;
  LayOut();
}

void ConfigPanel::SetVisible(bool visible) {
  if (visible) SetWindowPos(Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  else ShowWindow(Hwnd(), SW_HIDE);
}

HWND ConfigPanel::Control(int id) const {
  for (int page = 0; page < kPageCount; ++page) {
    if (HWND found = GetDlgItem(GetDlgItem(Hwnd(), kPageFirst + page), id)) return found;
  }
  return GetDlgItem(Hwnd(), id);
}

// Makes the windows; LayOut places them and gives them their font.
void ConfigPanel::CreateControls() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // PageControl4: fixed-width tabs, hot tracking. Clipping its siblings keeps it from painting
  // over the sheets in front of it.
  HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_HOTTRACK | TCS_FIXEDWIDTH,
                              0, 0, 0, 0, Hwnd(), reinterpret_cast<HMENU>(INT_PTR(kPageControl4)), instance, nullptr);
  for (int page = 0; page < kPageCount; ++page) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(kPageCaptions[page]);
    SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(page), reinterpret_cast<LPARAM>(&item));
  }
  HWND pages[kPageCount] = {};
  for (int page = 0; page < kPageCount; ++page) {
    pages[page] = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, kPageCaptions[page], WS_CHILD | WS_CLIPSIBLINGS, 0,
                                  0, 0, 0, Hwnd(), reinterpret_cast<HMENU>(INT_PTR(kPageFirst + page)), instance,
                                  nullptr);
    SetWindowPos(pages[page], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  controls_.clear();
  for (const ControlSpec& spec : kControls) {
    HWND parent = spec.Page == kOnPanel ? Hwnd() : pages[spec.Page];
    const ClassAndStyle kind = ClassFor(spec.Type);
    HWND control = CreateWindowExW(kind.ExStyle, kind.ClassName, spec.Caption, WS_CHILD | WS_VISIBLE | kind.Style, 0,
                                   0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(spec.Id)), instance, nullptr);
    controls_.push_back(control);

    switch (spec.Type) {
      case Kind::SpinEdit: {
        HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                      WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS |
                                          UDS_NOTHOUSANDS,
                                      0, 0, 0, 0, parent, reinterpret_cast<HMENU>(INT_PTR(kUdSeconds)), instance,
                                      nullptr);
        SendMessageW(updown, UDM_SETBUDDY, WPARAM(control), 0);
        SendMessageW(updown, UDM_SETRANGE32, kSecondsMin, kSecondsMax);
        SendMessageW(updown, UDM_SETPOS32, 0, 5);
        break;
      }
      case Kind::DropDown:
        for (const wchar_t* order : kImageOrders) {
          SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(order));
        }
        break;
      case Kind::TrackBar:
        SendMessageW(control, TBM_SETRANGE, FALSE, MAKELPARAM(kSpeedMin, kSpeedMax));
        SendMessageW(control, TBM_SETPAGESIZE, 0, 1);
        SendMessageW(control, TBM_SETPOS, TRUE, 4);
        break;
      case Kind::CheckList: {
        SendMessageW(control, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                     LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH;
        SendMessageW(control, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        for (int effect = 1; effect <= transitions::kNamedEffectCount; ++effect) {
          const std::string_view name = transitions::EffectName(effect);
          std::wstring text(name.begin(), name.end());  // the names are plain ASCII
          LVITEMW item = {};
          item.mask = LVIF_TEXT;
          item.iItem = effect - 1;
          item.pszText = text.data();
          SendMessageW(control, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        break;
      }
      case Kind::CheckBox:
        if (spec.Id == kCbLoop) SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
        break;
      default:
        break;
    }
  }
  SetWebsiteVisible(false);
}

// Places every control for the panel's DPI, from the 96-DPI table, in the dialog font of that
// DPI. Runs at creation and again when the window moves to a monitor of another DPI.
void ConfigPanel::LayOut() {
  const win32common::DpiScale scale(dpi_);
  win32common::UniqueFont font = scale.DialogFont();
  const SIZE size = ClientSize();
  SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  HWND tabs = GetDlgItem(Hwnd(), kPageControl4);
  SendMessageW(tabs, WM_SETFONT, WPARAM(font.Get()), FALSE);
  SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(scale(70), scale(20)));
  const RECT tabsRect = scale.Rect(12, 12, 421, 281);
  win32common::Place(tabs, tabsRect);
  RECT sheet = tabsRect;
  SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&sheet));
  for (int page = 0; page < kPageCount; ++page) win32common::Place(GetDlgItem(Hwnd(), kPageFirst + page), sheet);

  for (size_t index = 0; index < controls_.size(); ++index) {
    const ControlSpec& spec = kControls[index];
    HWND control = controls_[index];
    // A control in a group box is placed within the page from its position in the group.
    int left = spec.X;
    int top = spec.Y;
    if (spec.Group != kNoGroup) {
      left += kControls[spec.Group].X;
      top += kControls[spec.Group].Y;
    }
    RECT rect = scale.Rect(left, top, spec.Width, spec.Height);
    if (spec.Type == Kind::Label && spec.Width == 0) {
      rect = win32common::FitToText(control, font.Get(), rect, true);
    } else if (spec.Type == Kind::CheckBox) {
      // Text does not grow exactly with the DPI: a check box is widened when its text needs it.
      const SIZE text = win32common::TextExtent(control, font.Get(), spec.Caption, true);
      rect.right = std::max(rect.right, rect.left + scale(kCheckBoxTextIndent) + text.cx);
    }
    if (spec.Type == Kind::DropDown) rect.bottom += scale(120);  // room for the dropped-down list
    SendMessageW(control, WM_SETFONT, WPARAM(font.Get()), FALSE);
    win32common::Place(control, rect);

    switch (spec.Type) {
      case Kind::SpinEdit:
        // The up-down takes its place at the right of the edit's new rectangle.
        SendMessageW(GetDlgItem(GetParent(control), kUdSeconds), UDM_SETBUDDY, WPARAM(control), 0);
        break;
      case Kind::TrackBar:
        SendMessageW(control, TBM_SETTHUMBLENGTH, WPARAM(scale(13)), 0);
        break;
      case Kind::CheckList: {
        RECT client = {};
        GetClientRect(control, &client);
        SendMessageW(control, LVM_SETCOLUMNWIDTH, 0, client.right - scale.SystemMetric(SM_CXVSCROLL));
        break;
      }
      default:
        break;
    }
  }
  font_ = std::move(font);  // the old font goes once no control uses it
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void ConfigPanel::ShowPage(int page) {
  page_ = page;
  SendMessageW(GetDlgItem(Hwnd(), kPageControl4), TCM_SETCURSEL, WPARAM(page), 0);
  for (int other = 0; other < kPageCount; ++other) {
    ShowWindow(GetDlgItem(Hwnd(), kPageFirst + other), other == page ? SW_SHOW : SW_HIDE);
  }
}

void ConfigPanel::Fill(const package::PanelValues& values) {
  filling_ = true;
  SendMessageW(Control(kUdSeconds), UDM_SETPOS32, 0, std::clamp(values.Seconds, kSecondsMin, kSecondsMax));
  SendMessageW(Control(kCbxImageOrder), CB_SETCURSEL, WPARAM(values.ImageOrder), 0);
  const std::pair<int, bool> checks[] = {
      {kCbStretch, values.Stretch}, {kCbResize, values.Resize}, {kCbLoop, values.Loop},
      {kCbShuffle, values.Shuffle}, {kCbMute, values.Mute},     {kCbDesktop, values.DesktopStart},
  };
  for (const auto& [id, checked] : checks) {
    SendMessageW(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  SendMessageW(Control(kTbEffectSpeed), TBM_SETPOS, TRUE, std::clamp(values.EffectSpeed, kSpeedMin, kSpeedMax));
  HWND list = Control(kLbEffects);
  for (int i = 0; i < package::kEffectListSize; ++i) ListView_SetCheckState(list, i, values.Effects[size_t(i)]);
  filling_ = false;
}

package::PanelValues ConfigPanel::Read() const {
  package::PanelValues values;
  // The spin edit's text may be anything typed; it reads as a number within its range.
  wchar_t text[16] = {};
  GetWindowTextW(Control(kEdSeconds), text, int(std::size(text)));
  wchar_t* end = nullptr;
  const long seconds = std::wcstol(text, &end, 10);
  values.Seconds = end == text ? kSecondsMin : int32_t(std::clamp<long>(seconds, kSecondsMin, kSecondsMax));
  values.ImageOrder = int32_t(SendMessageW(Control(kCbxImageOrder), CB_GETCURSEL, 0, 0));
  auto checked = [this](int id) { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; };
  values.Stretch = checked(kCbStretch);
  values.Resize = checked(kCbResize);
  values.Loop = checked(kCbLoop);
  values.Shuffle = checked(kCbShuffle);
  values.Mute = checked(kCbMute);
  values.DesktopStart = checked(kCbDesktop);
  values.EffectSpeed = int32_t(SendMessageW(Control(kTbEffectSpeed), TBM_GETPOS, 0, 0));
  HWND list = Control(kLbEffects);
  for (int i = 0; i < package::kEffectListSize; ++i) values.Effects[size_t(i)] = ListView_GetCheckState(list, i) != 0;
  return values;
}

void ConfigPanel::SetWebsiteVisible(bool visible) { ShowWindow(Control(kBtnWebsite), visible ? SW_SHOW : SW_HIDE); }

void ConfigPanel::StartPreview() {
  preview_->Start();
  PresentPreview();
  previewInterval_ = UINT(preview_->TimerInterval());
  SetTimer(Hwnd(), kPreviewTimer, previewInterval_, nullptr);
  SetFocus(GetDlgItem(Hwnd(), kPageControl4));
}

void ConfigPanel::SetAllEffects(bool checked) {
  HWND list = Control(kLbEffects);
  for (int i = 0; i < package::kEffectListSize; ++i) ListView_SetCheckState(list, i, checked);
}

int ConfigPanel::SelectedEffect() const {
  return int(SendMessageW(Control(kLbEffects), LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

void ConfigPanel::PresentPreview() {
  if (!preview_) return;
  const raster::Rect dirty = preview_->SurfaceCanvas().TakeDirty();
  if (dirty.Right <= dirty.Left || dirty.Bottom <= dirty.Top) return;
  HWND box = Control(kImgPreviewTrans);
  if (box == nullptr || !IsWindowVisible(box)) return;
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void ConfigPanel::OnPreviewTimer() {
  preview_->Tick(SelectedEffect());
  PresentPreview();
  const UINT interval = UINT(preview_->TimerInterval());
  if (interval != previewInterval_) {
    previewInterval_ = interval;
    SetTimer(Hwnd(), kPreviewTimer, previewInterval_, nullptr);
  }
}

void ConfigPanel::OnDrawItem(const DRAWITEMSTRUCT& item) {
  const raster::Bitmap& surface = preview_->Surface();
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = surface.Width();
  info.bmiHeader.biHeight = -surface.Height();  // top-down rows, as the bitmap stores them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const RECT& box = item.rcItem;
  SetStretchBltMode(item.hDC, COLORONCOLOR);
  StretchDIBits(item.hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0, surface.Width(),
                surface.Height(), surface.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

void ConfigPanel::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case kBtnAbout:
      if (actions_.About) actions_.About();
      break;
    case kBtnWebsite:
      if (actions_.Website) actions_.Website();
      break;
    case kBtnClose:
      if (actions_.Close) actions_.Close();
      break;
    case kBtnSelectAll:
      SetAllEffects(true);
      break;
    case kBtnSelectNone:
      SetAllEffects(false);
      break;
    default:
      break;
  }
}

LRESULT ConfigPanel::OnNotify(const NMHDR& header) {
  if (header.idFrom == UINT_PTR(kPageControl4) && header.code == TCN_SELCHANGE) {
    ShowPage(int(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
  } else if (header.idFrom == UINT_PTR(kLbEffects) && header.code == LVN_ITEMCHANGED && !filling_) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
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
      return EraseWithButtonFace(reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlID == UINT(kImgPreviewTrans)) {
        OnDrawItem(item);
        return TRUE;
      }
      break;
    }
    case WM_TIMER:
      if (wParam == kPreviewTimer) {
        OnPreviewTimer();
        return 0;
      }
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace saver

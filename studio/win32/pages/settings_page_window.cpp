/*
 * Runs one scrolling page of settings. Create builds a SettingRow for each of the page's keys,
 * adds the caption tools after each row on the Captions page, a tooltip for each focusable
 * control, and a help line at the bottom. Refresh shows the open show's values and Commit takes
 * typed text; commands and spin scrolls go to the row that owns the control, and the host hears
 * through Edited when the show changed. Positions are in 96-DPI units offset by scrollTop_.
 * PlaceRows measures every row, sets the scroll bar and moves controls only when heights, width or
 * scroll changed; LayOut gives it the size and DPI it needs.
 */
#include "studio/win32/pages/settings_page_window.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "base/wide_text.h"
#include "studio/core/caption_samples.h"
#include "studio/core/mnemonics.h"
#include "studio/win32/pages/caption_tools.h"
#include "win32common/dpi_scale.h"

namespace studio {

using base::Wide;

namespace {

constexpr wchar_t kPageClass[] = L"GlimmerStudioPage";
// Margins in 96-DPI units: kTop above the first row, and the help line and kBottom under the last.
constexpr int kTop = 8, kHelpHeight = 28, kBottom = 8;
constexpr int kScrollLine = 20;  // at 96 DPI
constexpr int kFirstControlId = 100;
// Posted by the page to itself; it differs from kThumbnailReady (WM_APP + 40), so the two never
// clash.
constexpr UINT kRefreshSamples = WM_APP + 41;

}  // namespace

SettingsPageWindow::SettingsPageWindow(ShowDocument& document, showpack::KeyPage page, std::string_view title, Host host)
    : document_(document), page_(page), title_(title), host_(std::move(host)) {}

SettingsPageWindow::~SettingsPageWindow() = default;

bool SettingsPageWindow::Create(HWND parent, std::string_view takenKeys, bool visible) {
  WNDCLASSEXW description = {};
  description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  description.lpszClassName = kPageClass;
  if (!RegisterWindowClass(description)) return false;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
  if (!CreateWindowFor(kPageClass, WS_EX_CONTROLPARENT, style, Wide(title_).c_str(), RECT{0, 0, 0, 0}, parent)) {
    return false;
  }
  // The page owns the tooltip, so the tooltip goes when the page window does.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Hwnd(), nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  // A width cap makes long help texts wrap onto several lines.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 400);

  std::vector<KeySetting> settings = PageSettings(document_, page_);
  std::vector<std::string> labels;
  for (const KeySetting& setting : settings) labels.emplace_back(setting.Label());
  // Access keys are chosen for all labels at once, avoiding those in takenKeys.
  const std::vector<std::string> marked = WithMnemonics(labels, takenKeys);
  if (page_ == showpack::KeyPage::Captions) captionTools_ = std::make_unique<CaptionTools>(document_, Hwnd());
  int nextId = kFirstControlId;
  for (size_t index = 0; index < settings.size(); ++index) {
    // Every row draws ids from one counter, so ids stay unique on the page; the caption tools take
    // theirs right after each row.
    rows_.push_back(std::make_unique<SettingRow>(settings[index], Hwnd(), marked[index], nextId));
    if (captionTools_) captionTools_->MakeAfter(*rows_.back(), nextId);
    for (HWND control : rows_.back()->FocusControls()) AddTooltip(control, settings[index].Help());
  }
  if (captionTools_) {
    const std::vector<CaptionInsert> inserts = CaptionInserts();
    for (size_t index = 0; index < inserts.size(); ++index) {
      // InsertButtons is indexed alongside CaptionInserts, one button per insert in the same
      // order.
      AddTooltip(captionTools_->InsertButtons()[index], "Inserts " + std::string(inserts[index].Words) + ".");
    }
  }
  help_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, Hwnd(),
                          reinterpret_cast<HMENU>(INT_PTR(nextId++)), GetModuleHandleW(nullptr), nullptr);
  // The values come with the window's first Refresh, once the edits have their widths: an edit
  // given a text while it has none shows the text scrolled out of sight.
  ShowHelp(FirstControl());
  return true;
}

void SettingsPageWindow::AddTooltip(HWND control, std::string_view text) {
  std::wstring wide = Wide(text);
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof(tool);
  // TTF_SUBCLASS lets the tooltip watch the control's mouse messages itself; TTF_IDISHWND names
  // the control by its handle in uId.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = Hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SettingsPageWindow::Refresh() {
  const auto colour = [&](std::string_view name) {
    // The show's two colours are read again on every Refresh from the manifest keys back_color and
    // gradient_color; a key with no colour counts as 0.
    return KeySetting(document_, *showpack::FindManifestKey("show", name)).Colour().value_or(0);
  };
  const raster::ColorRef back = colour("back_color"), gradient = colour("gradient_color");
  for (const auto& row : rows_) {
    // Colours go in before Show, so the gradient samples repaint in the new ones.
    row->SetGradientColours(back, gradient);
    row->Show();
  }
  // The caption tools follow the entry the host has selected, or none when the host gives no
  // SelectedEntry.
  if (captionTools_) captionTools_->Refresh(host_.SelectedEntry ? host_.SelectedEntry() : std::nullopt);
  PlaceRows();
}

void SettingsPageWindow::FollowSelection() {
  // exchange sets the flag and returns its old value, so while a refresh is already posted no
  // second one is; many selection changes give one sample refresh.
  if (captionTools_ == nullptr || std::exchange(samplesPending_, true)) return;
  PostMessageW(Hwnd(), kRefreshSamples, 0, 0);
}

void SettingsPageWindow::Commit() {
  bool edited = false;
  for (const auto& row : rows_) {
    const std::string before = row->Setting().Text();
    row->Commit();
    // Edits are judged by text alone, and the host is told once for the whole page.
    edited = edited || row->Setting().Text() != before;
  }
  // Placed again, since a refusal may have grown or gone.
  PlaceRows();
  if (edited) Changed();
}

void SettingsPageWindow::Changed() {
  if (host_.Edited) host_.Edited();
}

void SettingsPageWindow::LayOut(const RECT& area, UINT dpi) {
  win32common::Place(Hwnd(), area);
  const win32common::DpiScale scale(dpi);
  // Fonts are made and sent to every child only when the DPI changes; a resize at the same DPI
  // keeps them.
  if (dpi != dpi_) {
    dpi_ = dpi;
    font_ = scale.DialogFont();
    for (HWND child = GetWindow(Hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      SendMessageW(child, WM_SETFONT, WPARAM(font_.Get()), FALSE);
    }
  }
  width_ = area.right - area.left;
  height_ = area.bottom - area.top;
  // Cleared so PlaceRows moves every control even when the heights come out the same, as the area
  // itself may have moved.
  rowHeights_.clear();
  PlaceRows();
}

void SettingsPageWindow::PlaceRows() {
  const win32common::DpiScale scale(dpi_);
  // Each row's height and that of the samples under it (0 without) at a width, and the page's.
  std::vector<int> heights;
  int content = 0;
  const auto measure = [&](int width) {
    heights.clear();
    // The fixed parts are kTop, the help line with its 6 of gap, and kBottom; each row then adds
    // two entries, its own height and the height of whatever comes after it.
    content = kTop + 6 + kHelpHeight + kBottom;
    for (const auto& row : rows_) {
      heights.push_back(row->DesignHeight(scale, width));
      heights.push_back(captionTools_ ? captionTools_->HeightAfter(*row, scale, width) : 0);
    }
    for (int height : heights) content += height;
  };
  int width = width_;
  measure(width);
  // When the content is taller than the page it is measured again, less the scroll bar's width,
  // since narrower rows may wrap their refusals into more lines.
  const bool scrolls = scale(content) > height_;
  if (scrolls) {
    width = std::max(0, width_ - scale.SystemMetric(SM_CXVSCROLL));
    measure(width);
  }
  // The page's height in 96-DPI units: where scale(96) is 144, 600 pixels give 400.
  viewHeight_ = height_ * 96 / std::max(1, scale(96));
  // The position is kept between 0 and content − view; with no bar it goes back to 0.
  scrollTop_ = scrolls ? std::clamp(scrollTop_, 0, std::max(0, content - viewHeight_)) : 0;
  // Range and page are in 96-DPI units too, so the thumb's track position can go straight to
  // ScrollTo.
  SCROLLINFO bar = {sizeof(bar), SIF_RANGE | SIF_PAGE | SIF_POS, 0, scrolls ? content - 1 : 0,
                    UINT(scrolls ? viewHeight_ : 0), scrollTop_, 0};
  SetScrollInfo(Hwnd(), SB_VERT, &bar, TRUE);
  // The same heights at the same place: nothing moves.
  if (heights == rowHeights_ && width == placedWidth_ && scrollTop_ == placedTop_) return;
  rowHeights_ = heights;
  placedWidth_ = width;
  placedTop_ = scrollTop_;
  int top = kTop - scrollTop_;
  for (size_t index = 0; index < rows_.size(); ++index) {
    rows_[index]->Place(scale, top, width);
    // heights holds two entries per row: [2i] is the row, [2i + 1] what the caption tools put
    // after it.
    top += heights[2 * index];
    if (captionTools_) captionTools_->PlaceAfter(*rows_[index], scale, top, width);
    top += heights[2 * index + 1];
  }
  const int designWidth = width * 96 / std::max(1, scale(96));
  // The help line goes 6 under the last row, spanning the page less 8 on each side.
  win32common::Place(help_, scale.Rect(8, top + 6, std::max(0, designWidth - 16), kHelpHeight));
  InvalidateRect(Hwnd(), nullptr, TRUE);
}

void SettingsPageWindow::ScrollTo(int designTop) {
  // PlaceRows clamps the value, so callers may pass a negative one or one past the end.
  scrollTop_ = designTop;
  PlaceRows();
}

void SettingsPageWindow::ScrollIntoView(HWND control) {
  RECT place = {};
  GetWindowRect(control, &place);
  // The control's rectangle in page pixels, where 0 is the top of the visible part.
  MapWindowPoints(HWND_DESKTOP, Hwnd(), reinterpret_cast<POINT*>(&place), 2);
  const int pixels = std::max(1, win32common::DpiScale(dpi_)(96));
  // Above the view: scroll up by how far it sticks out, in 96-DPI units, plus kTop as a margin.
  // Below: scroll down by the overhang plus kTop.
  if (place.top < 0) {
    ScrollTo(scrollTop_ + int(place.top) * 96 / pixels - kTop);
  } else if (place.bottom > height_) {
    ScrollTo(scrollTop_ + (int(place.bottom) - height_ + pixels - 1) * 96 / pixels + kTop);
  }
}

void SettingsPageWindow::OnScrollBar(int request) {
  switch (request) {
    case SB_LINEUP: ScrollTo(scrollTop_ - kScrollLine); break;
    case SB_LINEDOWN: ScrollTo(scrollTop_ + kScrollLine); break;
    case SB_PAGEUP: ScrollTo(scrollTop_ - viewHeight_); break;
    case SB_PAGEDOWN: ScrollTo(scrollTop_ + viewHeight_); break;
    case SB_TOP: ScrollTo(0); break;
    // Any large value reaches the last position once PlaceRows clamps it.
    case SB_BOTTOM: ScrollTo(INT_MAX / 2); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO bar = {};
      bar.cbSize = sizeof(bar);
      bar.fMask = SIF_TRACKPOS;
      // nTrackPos is in the same units as scrollTop_, since PlaceRows set the range in them.
      if (GetScrollInfo(Hwnd(), SB_VERT, &bar)) ScrollTo(bar.nTrackPos);
      break;
    }
    default: break;
  }
}

HWND SettingsPageWindow::FirstControl() const { return rows_.empty() ? nullptr : rows_.front()->Editor(); }

void SettingsPageWindow::ShowHelp(HWND control) {
  for (const auto& row : rows_) {
    if (row->Owns(control)) {
      SetWindowTextW(help_, Wide(row->Setting().Help()).c_str());
      return;
    }
  }
}

void SettingsPageWindow::OnCommand(HWND control, int code) {
  // Each kind of control says "focus" in its own words.
  wchar_t className[16] = {};
  // Sixteen characters hold the class names compared here: "Edit", "ComboBox" and "Button".
  GetClassNameW(control, className, int(std::size(className)));
  const bool focused = (_wcsicmp(className, WC_EDITW) == 0 && code == EN_SETFOCUS) ||
                       (_wcsicmp(className, WC_COMBOBOXW) == 0 && code == CBN_SETFOCUS) ||
                       (_wcsicmp(className, WC_BUTTONW) == 0 && code == BN_SETFOCUS);
  // ShowHelp leaves the help line as it was for a control no row owns.
  if (focused) ShowHelp(control);
  bool edited = false;
  // The caption tools get the command first; when they take it, the rows are neither asked nor
  // placed again.
  if (captionTools_ && captionTools_->OnCommand(control, code, edited)) {
    if (edited) Changed();
    return;
  }
  for (const auto& row : rows_) {
    // The first row that owns the control handles it, and the rest are not asked.
    if (row->OnCommand(control, code, edited)) break;
  }
  PlaceRows();  // a refusal or a sample grown or gone
  // Scrolled after placing, so the rectangle used is the control's new place.
  if (focused) ScrollIntoView(control);
  if (edited) Changed();
}

LRESULT SettingsPageWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Commands with no control, such as those from menus or accelerators, are not the page's.
      if (lParam != 0) OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_VSCROLL: {
      if (lParam == 0) {  // the page's own bar; the spin buttons send theirs
        OnScrollBar(LOWORD(wParam));
        return 0;
      }
      bool edited = false;
      // A spin's number is committed only once the click or drag ends, not at each step.
      if (LOWORD(wParam) == SB_ENDSCROLL || LOWORD(wParam) == SB_THUMBPOSITION) {
        for (const auto& row : rows_) {
          if (row->OnSpin(reinterpret_cast<HWND>(lParam), edited)) break;
        }
        PlaceRows();
      }
      if (edited) Changed();
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (const auto& row : rows_) {
        if (row->OnDrawItem(item)) break;
      }
      // TRUE even when no row drew the item.
      return TRUE;
    }
    case WM_MEASUREITEM:
      // Made before the page is laid out; LayOut sets the heights for the DPI.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(win32common::DpiScale(dpi_)(22));
      return TRUE;
    case WM_CTLCOLORSTATIC: {
      const auto control = reinterpret_cast<HWND>(lParam);
      // Only refusal statics are coloured; other statics get the default handling.
      const bool refusal = std::ranges::any_of(rows_, [&](const auto& row) { return row->IsRefusal(control); });
      if (!refusal) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Dark red text on the button face, with the brush that paints the static's background.
      SetTextColor(dc, RGB(176, 0, 0));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case kRefreshSamples:
      // Clearing the flag first lets FollowSelection post again for the next change.
      samplesPending_ = false;
      if (captionTools_) captionTools_->Refresh(host_.SelectedEntry ? host_.SelectedEntry() : std::nullopt);
      return 0;
    case kThumbnailReady:
      // Every row is told, since the message names no row; rows with no worker return at once.
      for (const auto& row : rows_) row->TakeThumbnail();
      return 0;
    case WM_MOUSEWHEEL:
      // One notch (WHEEL_DELTA) moves three lines, 60 units; a positive delta, the wheel turned
      // away, scrolls up.
      ScrollTo(scrollTop_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * kScrollLine / WHEEL_DELTA);
      return 0;
    case WM_ERASEBKGND:
      return EraseWithButtonFace(reinterpret_cast<HDC>(wParam));
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace studio

// The Studio window's View menu: the picture list's views, the caption command, and the show
// preview (F5) with the sizes it can be played at and whether its music plays.
#include "studio/win32/studio_window.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/error.h"
#include "studio/win32/resource.h"
#include "studio/win32/studio_common.h"

namespace studio {

// The menu is emptied and rebuilt at each call, so checks and labels always follow the current
// view, size and music setting.
void StudioWindow::UpdateViewMenu() {
  while (GetMenuItemCount(viewMenu_) > 0) DeleteMenu(viewMenu_, 0, MF_BYPOSITION);
  AppendMenuW(viewMenu_, MF_STRING, ID_VIEW_DETAILS, L"&Details\tCtrl+Shift+6");
  AppendMenuW(viewMenu_, MF_STRING, ID_VIEW_MEDIUM, L"&Medium thumbnails\tCtrl+Shift+3");
  AppendMenuW(viewMenu_, MF_STRING, ID_VIEW_LARGE, L"&Large thumbnails\tCtrl+Shift+2");
  AppendMenuW(viewMenu_, MF_STRING, ID_VIEW_EXTRA_LARGE, L"E&xtra large thumbnails\tCtrl+Shift+1");
  const int view = pictures_ != nullptr ? int(pictures_->View()) : 0;
  // The view ids are consecutive in PictureView order, so ID_VIEW_DETAILS plus the view is its
  // item; without a picture page, Details is checked.
  CheckMenuRadioItem(viewMenu_, ID_VIEW_DETAILS, ID_VIEW_EXTRA_LARGE, ID_VIEW_DETAILS + view, MF_BYCOMMAND);
  AppendMenuW(viewMenu_, MF_STRING, ID_VIEW_CAPTION, L"&Caption of the selected pictures\tF2");
  AppendMenuW(viewMenu_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(viewMenu_, MF_STRING, ID_VIEW_SHOW_PREVIEW, L"&Preview the show\tF5");
  HMENU sizes = CreatePopupMenu();
  const SIZE screen = ShowPreviewWindow::MonitorSize(Hwnd());
  for (size_t index = 0; index < std::size(kShowPreviewSizes); ++index) {
    // The first entry is labelled with the size of the monitor the window is on, not with its
    // stored value.
    const SIZE size = index == 0 ? screen : kShowPreviewSizes[index];
    std::wstring item = std::to_wstring(size.cx) + L" \u00D7 " + std::to_wstring(size.cy);
    if (index == 0) item += L" (this screen)";
    AppendMenuW(sizes, MF_STRING, ID_VIEW_PREVIEW_SIZE_FIRST + index, item.c_str());
  }
  const auto chosen = std::ranges::find_if(kShowPreviewSizes, [&](const SIZE& size) {
    return size.cx == showPreviewSize_.cx && size.cy == showPreviewSize_.cy;
  });
  // The radio check goes by position in the submenu, which is the same offset OnCommand takes from
  // ID_VIEW_PREVIEW_SIZE_FIRST.
  CheckMenuRadioItem(sizes, 0, UINT(std::size(kShowPreviewSizes)) - 1, UINT(chosen - std::begin(kShowPreviewSizes)),
                     MF_BYPOSITION);
  // Once appended, the submenu belongs to viewMenu_, and DeleteMenu destroys it at the next
  // rebuild.
  AppendMenuW(viewMenu_, MF_POPUP, UINT_PTR(sizes), L"Preview &size");
  AppendMenuW(viewMenu_, MF_STRING | (showPreviewMusic_ ? MF_CHECKED : MF_UNCHECKED), ID_VIEW_PREVIEW_MUSIC,
              L"Preview with m&usic");
}

void StudioWindow::ToggleShowPreview() {
  // With a preview open, F5 closes it.
  if (showPreview_ != nullptr) {
    showPreview_.reset();
    return;
  }
  // The window is stored only after it opens, so a failure or exception leaves showPreview_ null
  // and destroys the window here.
  auto window = std::make_unique<ShowPreviewWindow>(Hwnd(), kShowPreviewClosed);
  try {
    // The first picture is prepared before the window shows.
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32514)));  // IDC_WAIT
    if (showPreviewMusic_) StopMelody();  // one melody at a time: the Music tab's gives way
    if (!window->Open(document_.Manifest(), showPreviewSize_, showPreviewMusic_)) return;
  } catch (const base::Error& error) {
    SetStatus(std::string("The show cannot be previewed: ") + error.what());
    return;
  }
  showPreview_ = std::move(window);
}

}  // namespace studio

// The Studio window's settings pages: one SettingsPageWindow per page of the key table, each a tab of
// its own but Music, which stands on the Music sheet under the melodies. The window hears of
// every value a page takes and reads all pages again after any edit of the show.
#include <algorithm>

#include "studio/win32/list_view.h"
#include "studio/win32/studio_common.h"
#include "studio/win32/studio_window.h"

namespace studio {

namespace {

// The access keys of the menu (File, Edit, View, Build) and the build bar (Build, Cancel).
constexpr char kWindowKeys[] = "fecvb";
// The Music sheet's buttons besides: Add, Remove, Move up, Move down, Play, Stop.
constexpr char kMusicSheetKeys[] = "fecvbaruwps";

}  // namespace

std::vector<HWND> StudioWindow::MakeSettingsPages() {
  SettingsPageWindow::Host host{
      [this] { SettingsPageEdited(); },
      [this]() -> std::optional<size_t> {
        const std::vector<size_t> rows = SelectedRows(Control(kPictureList));
        return rows.empty() ? std::nullopt : std::optional<size_t>(rows.front());
      }};
  std::vector<HWND> pageTabs;
  std::vector<HWND> pageFocus;
  for (const SettingsPage& page : SettingsPages()) {
    const bool onMusicSheet = page.Page == showpack::KeyPage::Music;
    auto made = std::make_unique<SettingsPageWindow>(document_, page.Page, page.Title, host);
    const bool created = onMusicSheet ? made->Create(Control(kMusicSheet), kMusicSheetKeys, true)
                                      : made->Create(Hwnd(), kWindowKeys, false);
    if (!created) continue;
    if (onMusicSheet) {
      musicPage_ = made.get();
    } else {
      pageTabs.push_back(made->Hwnd());
      pageFocus.push_back(made->FirstControl());
    }
    pages_.push_back(std::move(made));
  }
  // Pictures, Show .. Captions, Effects, Music, Output, Advanced.
  const size_t beforeEffects = std::min<size_t>(pageTabs.size(), kEffectsTab - 1);
  std::vector<HWND> tabs = {Control(kPicturesSheet)};
  tabFocus_ = {Control(kPictureList)};
  tabs.insert(tabs.end(), pageTabs.begin(), pageTabs.begin() + ptrdiff_t(beforeEffects));
  tabFocus_.insert(tabFocus_.end(), pageFocus.begin(), pageFocus.begin() + ptrdiff_t(beforeEffects));
  tabs.insert(tabs.end(), {Control(kEffectsSheet), Control(kMusicSheet)});
  tabFocus_.insert(tabFocus_.end(), {Control(kEffectList), Control(kMelodyList)});
  tabs.insert(tabs.end(), pageTabs.begin() + ptrdiff_t(beforeEffects), pageTabs.end());
  tabFocus_.insert(tabFocus_.end(), pageFocus.begin() + ptrdiff_t(beforeEffects), pageFocus.end());
  tabs.push_back(Control(kSettingsSheet));
  tabFocus_.push_back(Control(kSettingList));
  return tabs;
}

void StudioWindow::PlaceSettingsPages() {
  const win32common::DpiScale scale = Scale();
  RECT area = {};
  for (const auto& page : pages_) {
    if (page.get() == musicPage_) {
      GetClientRect(Control(kMusicSheet), &area);
      RECT list = {};
      GetWindowRect(Control(kMelodyList), &list);
      MapWindowPoints(nullptr, Control(kMusicSheet), reinterpret_cast<POINT*>(&list), 2);
      area.top = list.bottom + scale(kMusicPageTop - 300);
      area.right = list.right;
    } else {
      // Over the tab control's display area, as the sheets lie.
      GetWindowRect(Control(kPicturesSheet), &area);
      MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&area), 2);
    }
    page->LayOut(area, Dpi());
  }
}

void StudioWindow::RefreshSettingsPages() {
  for (const auto& page : pages_) page->Refresh();
}

void StudioWindow::CommitSettingsPages() {
  for (const auto& page : pages_) page->Commit();
}

void StudioWindow::FollowPictureSelection() {
  for (const auto& page : pages_) page->FollowSelection();
}

void StudioWindow::SettingsPageEdited() {
  FillSettings();
  FillEffects();
  Edited();
}

}  // namespace studio

// The Studio window's Effects tab: the effects to check and the live preview of the selected
// one (the core's EffectPreview), stepped by the window's timer while the tab is shown.
#include "studio/win32/studio_window.h"

#include <array>
#include <optional>

#include "base/wide_text.h"
#include "builder/effect_list.h"
#include "builder/path_text.h"
#include "builder/value_text.h"
#include "studio/win32/list_view.h"
#include "studio/win32/studio_common.h"
#include "transitions/effect_names.h"
#include "win32common/dib_section.h"

namespace studio {

using base::Wide;

void StudioWindow::FillEffects() {
  std::string selection;
  try {
    selection = showpack::ParseEffectList(document_.Setting("show", "effects"));
  } catch (const base::Error&) {
    selection.clear();  // the Show settings tab says what is wrong with it
  }
  std::array<bool, base::kSelectableEffectCount + 1> on = {};
  for (unsigned char effect : selection) {
    if (effect >= 1 && effect <= base::kSelectableEffectCount) on[effect] = true;
  }
  HWND list = Control(kEffectList);
  filling_ = true;
  if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0) {
    std::vector<std::vector<std::string>> rows;
    for (int effect = 1; effect <= base::kSelectableEffectCount; ++effect) {
      rows.push_back({std::string(transitions::EffectName(effect))});
    }
    SetListRows(list, rows);
    SelectRows(list, {0});
  }
  for (int effect = 1; effect <= base::kSelectableEffectCount; ++effect) {
    ListView_SetCheckState(list, effect - 1, on[size_t(effect)]);
  }
  filling_ = false;
  const auto speed = showpack::ParseWholeNumber(document_.Setting("show", "effect_speed"), 1, 10);
  SendMessageW(Control(kSpeedSlider), TBM_SETPOS, TRUE, speed.value_or(5));
}

void StudioWindow::OnEffectChecked() {
  HWND list = Control(kEffectList);
  std::string selection;
  for (int effect = 1; effect <= base::kSelectableEffectCount; ++effect) {
    if (ListView_GetCheckState(list, effect - 1)) selection.push_back(char(effect));
  }
  const std::string text = showpack::FormatEffectList(selection);
  if (text == document_.Setting("show", "effects")) return;
  document_.SetSetting("show", "effects", text);
  FillSettings();
  Edited();
}

void StudioWindow::SetAllEffects(bool on) {
  document_.SetSetting("show", "effects", on ? "all" : "none");
  FillEffects();
  FillSettings();
  Edited();
}

void StudioWindow::OnEffectSpeed() {
  const int speed = int(SendMessageW(Control(kSpeedSlider), TBM_GETPOS, 0, 0));
  if (std::to_string(speed) == document_.Setting("show", "effect_speed")) return;
  document_.SetSetting("show", "effect_speed", std::to_string(speed));
  FillSettings();
  Edited();
  StartPreview();
}

// Begins the selected effect from one of the show's pictures to the next; the timer steps it.
void StudioWindow::StartPreview() {
  KillTimer(Hwnd(), kPreviewTimer);
  const std::vector<size_t> rows = SelectedRows(Control(kEffectList));
  previewEffect_ = rows.empty() ? 1 : int(rows.front()) + 1;
  previewPause_ = 0;
  std::vector<ListEntry> pictures = document_.Entries(FileList::Pictures);
  std::erase_if(pictures, [](const ListEntry& entry) { return entry.Value.find_first_of("*?") != std::string::npos; });
  RECT box = {};
  GetClientRect(Control(kEffectPreview), &box);
  previewNote_.clear();
  if (pictures.size() < 2) {
    previewNote_ = "The preview needs two pictures of the show.";
  } else if (box.right > 0 && box.bottom > 0) {
    // The show's settings as a build reads them; a mistake in them is what the preview shows.
    std::optional<showpack::Manifest> manifest;
    try {
      manifest = document_.Manifest();
    } catch (const base::Error& error) {
      previewNote_ = error.what();
    }
    const auto speed = showpack::ParseWholeNumber(document_.Setting("show", "effect_speed"), 1, 10);
    // Unreadable pictures are passed over: the preview goes on with the next pair.
    for (size_t attempt = 0; manifest && attempt < pictures.size(); ++attempt) {
      const size_t from = (previewPicture_ + attempt) % pictures.size();
      const size_t to = (from + 1) % pictures.size();
      try {
        preview_.Begin(previewEffect_, ComposePreviewFrames(*manifest, pictures[from].File, pictures[to].File, box.right, box.bottom),
                       speed.value_or(5));
        previewPicture_ = from;
        previewNote_ = std::string(transitions::EffectName(previewEffect_)) + ": " + FileName(pictures[from].File) +
                       " to " + FileName(pictures[to].File);
        break;
      } catch (const base::Error& error) {
        previewNote_ = error.what();
      }
    }
  }
  SetWindowTextW(Control(kPreviewNote), Wide(previewNote_).c_str());
  InvalidateRect(Control(kEffectPreview), nullptr, FALSE);
  if (preview_.Running()) SetTimer(Hwnd(), kPreviewTimer, 30, nullptr);
}

void StudioWindow::OnPreviewTimer() {
  if (previewPause_ > 0) {
    if (--previewPause_ == 0) {
      ++previewPicture_;
      StartPreview();
    }
    return;
  }
  if (!preview_.Step()) previewPause_ = 30;  // the whole new frame stays a moment
  InvalidateRect(Control(kEffectPreview), nullptr, FALSE);
}

void StudioWindow::PaintPreview(const DRAWITEMSTRUCT& item) {
  const raster::Bitmap& frame = preview_.Frame();
  if (frame.IsEmpty()) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_APPWORKSPACE));
    return;
  }
  win32common::StretchBitmap(item.hDC, frame, item.rcItem);
}

}  // namespace studio

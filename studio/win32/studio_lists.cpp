// The Studio window's Pictures and Music tabs: the lists of the show's files (the pictures'
// through the PicturesPage), reordering, captions typed, and a melody played through MCI.
#include "studio/win32/studio_window.h"

#include <mmsystem.h>

#include <algorithm>
#include <iterator>

#include "base/wide_text.h"
#include "builder/path_text.h"
#include "builder/picture_formats.h"
#include "studio/win32/list_view.h"
#include "studio/win32/studio_common.h"

namespace studio {

using base::Wide;

// Any value other than FileList::Pictures maps to the melody list.
HWND StudioWindow::ListOf(FileList list) const {
  return Control(list == FileList::Pictures ? kPictureList : kMelodyList);
}

// Goes by the tab that is shown. On every other tab there is no list for commands to act on.
std::optional<FileList> StudioWindow::FocusedList() const {
  if (sheets_.Shown() == kPicturesTab) return FileList::Pictures;
  if (sheets_.Shown() == kMusicTab) return FileList::Melodies;
  return std::nullopt;
}

// Does nothing while pictures_ is null, so calls made before it is set change nothing. The label
// shows "Preview: none", "Preview: " followed by the chosen file's name, or "Preview: the first
// picture".
void StudioWindow::RefreshPictures(const std::vector<size_t>& select) {
  if (pictures_ == nullptr) return;
  pictures_->Refresh(document_, select);
  const ShowDocument::Preview preview = document_.PreviewChoice();
  const std::string label = preview.Choice == ShowDocument::Preview::Kind::None ? "Preview: none"
                            : preview.Choice == ShowDocument::Preview::Kind::File
                                ? "Preview: " + FileName(preview.File)
                                : "Preview: the first picture";
  SetWindowTextW(Control(kPreviewLabel), Wide(label).c_str());
}

// Dereferences pictures_ without a check, so pictures_ must already be set. The current selection
// is passed on so that it survives the view change.
void StudioWindow::SetPictureView(PictureView view) {
  pictures_->SetView(view);
  RefreshPictures(SelectedRows(Control(kPictureList)));
  UpdateViewMenu();
}

// Empty text clears the rows' own captions instead of setting an empty one. On a SettingError,
// only the status line reports it, and the method returns before the refresh and before Edited().
void StudioWindow::SetOwnCaptions(const std::vector<size_t>& rows, const std::string& text) {
  try {
    if (text.empty()) {
      document_.ClearOwnCaption(rows);
    } else {
      document_.SetOwnCaption(rows, text);
    }
  } catch (const SettingError& error) {
    SetStatus(std::string("The caption was not taken: ") + error.what());
    return;
  }
  RefreshPictures(rows);
  Edited();
}

// Each row has two columns: the file's name and the entry's Value.
void StudioWindow::RefreshMelodies(const std::vector<size_t>& select) {
  std::vector<std::vector<std::string>> rows;
  for (const ListEntry& entry : document_.Entries(FileList::Melodies)) {
    rows.push_back({FileName(entry.File), entry.Value});
  }
  SetListRows(Control(kMelodyList), rows);
  SelectRows(Control(kMelodyList), select);
}

// Files are split by IsMelodyFile, so melodies added through the Pictures tab land in the Music
// list. Each list reselects the indices that AddFiles returns. Edited() runs even when both groups
// are empty.
void StudioWindow::AddPictureFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<std::filesystem::path> pictures, melodies;
  for (const auto& file : files) (showpack::IsMelodyFile(file) ? melodies : pictures).push_back(file);
  if (!pictures.empty()) RefreshPictures(document_.AddFiles(FileList::Pictures, pictures));
  if (!melodies.empty()) RefreshMelodies(document_.AddFiles(FileList::Melodies, melodies));
  Edited();
}

// Melodies in the same folder are added to the Music list as well. For example, the status could
// read "3 pictures added; left out a.tif: reason", and a single picture reads "1 picture added".
void StudioWindow::AddPictureFolder(const std::filesystem::path& folder) {
  std::vector<showpack::SkippedFile> skipped;
  const std::vector<size_t> added = document_.AddFolder(FileList::Pictures, folder, &skipped);
  RefreshMelodies(document_.AddFolder(FileList::Melodies, folder));
  RefreshPictures(added);
  std::string text = std::to_string(added.size()) + (added.size() == 1 ? " picture added" : " pictures added");
  for (const showpack::SkippedFile& file : skipped) text += "; left out " + file.Name + ": " + file.Reason;
  SetStatus(text);
  Edited();
}

// The row after the removed block takes the selection. For example, removing rows {2,3} out of 5
// leaves 3 rows, and row 2 is selected. Removing rows {3,4} out of 5 gives next = 3, which is not
// below 3, so nothing is selected.
void StudioWindow::RemoveSelected(FileList list) {
  const std::vector<size_t> rows = SelectedRows(ListOf(list));
  if (rows.empty()) return;
  document_.Remove(list, rows);
  const size_t next = std::min(rows.front(), document_.Entries(list).size());
  std::vector<size_t> select;
  if (next < document_.Entries(list).size()) select.push_back(next);
  list == FileList::Pictures ? RefreshPictures(select) : RefreshMelodies(select);
  Edited();
}

// MoveByOne returns the rows' new indices, and those rows are reselected so that they can be moved
// again.
void StudioWindow::MoveSelected(FileList list, int delta) {
  const std::vector<size_t> rows = SelectedRows(ListOf(list));
  if (rows.empty()) return;
  const std::vector<size_t> moved = document_.MoveByOne(list, rows, delta);
  list == FileList::Pictures ? RefreshPictures(moved) : RefreshMelodies(moved);
  Edited();
}

// Only the first selected row moves. After the move it is row 0, so row 0 is selected.
void StudioWindow::MakeFirstPicture() {
  const std::vector<size_t> rows = SelectedRows(Control(kPictureList));
  if (rows.empty()) return;
  document_.MakeFirstPicture(rows.front());
  RefreshPictures({0});
  Edited();
}

// FillSettings runs as well, because the preview choice is also a setting listed on the Advanced
// tab.
void StudioWindow::UsePreviewPicture() {
  const std::vector<size_t> rows = SelectedRows(Control(kPictureList));
  const std::vector<ListEntry> entries = document_.Entries(FileList::Pictures);
  if (rows.empty() || rows.front() >= entries.size()) return;
  ShowDocument::Preview preview;
  preview.Choice = ShowDocument::Preview::Kind::File;
  preview.File = entries[rows.front()].File;
  document_.SetPreview(preview);
  RefreshPictures(rows);
  FillSettings();
  Edited();
}

// Drag and drop inside a list: the dragged rows go before the row they are dropped on, or to
// the end below the last row.
void StudioWindow::DropDragged(int listId, POINT point) {
  // Any listId other than kPictureList is treated as the melody list. The point arrives in the
  // main window's coordinates and is mapped into the list's client area. A drop outside that area
  // is ignored.
  const FileList list = listId == kPictureList ? FileList::Pictures : FileList::Melodies;
  HWND view = ListOf(list);
  const std::vector<size_t> rows = SelectedRows(view);
  MapWindowPoints(Hwnd(), view, &point, 1);
  RECT client = {};
  GetClientRect(view, &client);
  if (rows.empty() || !PtInRect(&client, point)) return;
  LVHITTESTINFO hit = {};
  hit.pt = point;
  // LVM_HITTEST returns -1 below the last row. Taking the entry count as the target then moves the
  // rows to the end.
  const int target = int(SendMessageW(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  const size_t to = target >= 0 ? size_t(target) : document_.Entries(list).size();
  const std::vector<size_t> moved = document_.Move(list, rows, to);
  list == FileList::Pictures ? RefreshPictures(moved) : RefreshMelodies(moved);
  Edited();
}

// Closing any melody already open first frees the studio_melody alias for this one. The path is
// quoted so that spaces in it survive the MCI command.
void StudioWindow::PlayMelody() {
  const std::vector<size_t> rows = SelectedRows(Control(kMelodyList));
  const std::vector<ListEntry> entries = document_.Entries(FileList::Melodies);
  if (rows.empty() || rows.front() >= entries.size()) return;
  StopMelody();
  const std::wstring open = L"open \"" + entries[rows.front()].File.wstring() + L"\" alias studio_melody";
  wchar_t error[256] = {};
  MCIERROR failure = mciSendStringW(open.c_str(), nullptr, 0, nullptr);
  if (failure == 0) {
    // Set as soon as the open succeeds, so that a failed play still closes the device through
    // StopMelody().
    melodyOpen_ = true;
    failure = mciSendStringW(L"play studio_melody", nullptr, 0, nullptr);
  }
  if (failure != 0) {
    mciGetErrorStringW(failure, error, UINT(std::size(error)));
    SetStatus("Cannot play " + FileName(entries[rows.front()].File) + ": " + base::Utf8(error));
    StopMelody();
  } else {
    SetStatus("Playing " + FileName(entries[rows.front()].File));
  }
}

// Has no effect unless a melody was opened, so it can be called at any time.
void StudioWindow::StopMelody() {
  if (!melodyOpen_) return;
  mciSendStringW(L"close studio_melody", nullptr, 0, nullptr);
  melodyOpen_ = false;
}

}  // namespace studio

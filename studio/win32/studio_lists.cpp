// The Studio window's Pictures and Music tabs: the lists of the show's files, their thumbnails
// (made by the core's ThumbnailQueue), reordering, and a melody played through MCI.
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

HWND StudioWindow::ListOf(FileList list) const {
  return Control(list == FileList::Pictures ? kPictureList : kMelodyList);
}

std::optional<FileList> StudioWindow::FocusedList() const {
  if (sheets_.Shown() == kPicturesTab) return FileList::Pictures;
  if (sheets_.Shown() == kMusicTab) return FileList::Melodies;
  return std::nullopt;
}

void StudioWindow::ClearThumbnails() {
  thumbnails_->CancelAll();
  thumbnailFiles_.clear();
  for (auto& [file, info] : pictureInfo_) {
    info.Image = 0;
    info.Queued = false;
  }
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = ImageList_Create(thumbnailBox_.cx, thumbnailBox_.cy, ILC_COLOR32, 16, 16);
  // 0: the box while the thumbnail is made; 1: the mark of a picture that cannot be read.
  const raster::Bitmap blank;
  HBITMAP empty = ThumbnailBitmap(blank, thumbnailBox_);
  ImageList_Add(images_, empty, nullptr);
  DeleteObject(empty);
  raster::Bitmap cross(thumbnailBox_.cy, thumbnailBox_.cy, 0xFFFFFF);
  for (int32_t i = 0; i < cross.Width(); ++i) {
    for (int32_t thick = -2; thick <= 2; ++thick) {
      const int32_t j = std::clamp(i + thick, 0, cross.Width() - 1);
      cross.Set(i, j, 0xD02020);
      cross.Set(cross.Width() - 1 - i, j, 0xD02020);
    }
  }
  HBITMAP mark = ThumbnailBitmap(cross, thumbnailBox_);
  ImageList_Add(images_, mark, nullptr);
  DeleteObject(mark);
  SendMessageW(Control(kPictureList), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
}

void StudioWindow::RefreshPictures(const std::vector<size_t>& select) {
  if (Control(kPictureList) == nullptr || images_ == nullptr) return;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> images;
  rowsOfFile_.clear();
  for (const ListEntry& entry : document_.Entries(FileList::Pictures)) {
    PictureInfo& info = pictureInfo_[entry.File];
    if (entry.Value.find_first_of("*?") != std::string::npos) {
      info.Note = "every file this pattern matches";
    } else if (!info.Queued) {
      const uint64_t id = nextThumbnail_++;
      thumbnailFiles_[id] = entry.File;
      thumbnails_->Enqueue(id, entry.File, showpack::PictureSize{thumbnailBox_.cx, thumbnailBox_.cy});
      info.Queued = true;
    }
    rowsOfFile_[entry.File].push_back(rows.size());
    rows.push_back({entry.Value, info.Size, info.Note});
    images.push_back(info.Image);
  }
  SetListRows(Control(kPictureList), rows, images);
  SelectRows(Control(kPictureList), select);
  const ShowDocument::Preview preview = document_.PreviewChoice();
  const std::string label = preview.Choice == ShowDocument::Preview::Kind::None ? "Preview: none"
                            : preview.Choice == ShowDocument::Preview::Kind::File
                                ? "Preview: " + FileName(preview.File)
                                : "Preview: the first picture";
  SetWindowTextW(Control(kPreviewLabel), Wide(label).c_str());
}

void StudioWindow::OnThumbnails() {
  HWND list = Control(kPictureList);
  for (ThumbnailResult& result : thumbnails_->TakeResults()) {
    const auto job = thumbnailFiles_.find(result.Id);
    if (job == thumbnailFiles_.end()) continue;
    const std::filesystem::path file = job->second;
    thumbnailFiles_.erase(job);
    PictureInfo& info = pictureInfo_[file];
    if (result.Size.Width > 0) info.Size = std::to_string(result.Size.Width) + " x " + std::to_string(result.Size.Height);
    if (!result.Readable) {
      info.Note = "Cannot be read: " + result.Reason;
      info.Image = 1;
    } else {
      info.Note = result.Reason;
      HBITMAP bitmap = ThumbnailBitmap(result.Pixels, thumbnailBox_);
      info.Image = ImageList_Add(images_, bitmap, nullptr);
      DeleteObject(bitmap);
    }
    const auto rows = rowsOfFile_.find(file);
    if (rows == rowsOfFile_.end()) continue;
    for (size_t row : rows->second) {
      SetListImage(list, row, info.Image);
      SetListCell(list, row, 1, info.Size);
      SetListCell(list, row, 2, info.Note);
    }
  }
}

void StudioWindow::RefreshMelodies(const std::vector<size_t>& select) {
  std::vector<std::vector<std::string>> rows;
  for (const ListEntry& entry : document_.Entries(FileList::Melodies)) {
    rows.push_back({FileName(entry.File), entry.Value});
  }
  SetListRows(Control(kMelodyList), rows);
  SelectRows(Control(kMelodyList), select);
}

void StudioWindow::AddPictureFiles(const std::vector<std::filesystem::path>& files) {
  std::vector<std::filesystem::path> pictures, melodies;
  for (const auto& file : files) (showpack::IsMelodyFile(file) ? melodies : pictures).push_back(file);
  if (!pictures.empty()) RefreshPictures(document_.AddFiles(FileList::Pictures, pictures));
  if (!melodies.empty()) RefreshMelodies(document_.AddFiles(FileList::Melodies, melodies));
  Edited();
}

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

void StudioWindow::MoveSelected(FileList list, int delta) {
  const std::vector<size_t> rows = SelectedRows(ListOf(list));
  if (rows.empty()) return;
  const std::vector<size_t> moved = document_.MoveByOne(list, rows, delta);
  list == FileList::Pictures ? RefreshPictures(moved) : RefreshMelodies(moved);
  Edited();
}

void StudioWindow::MakeFirstPicture() {
  const std::vector<size_t> rows = SelectedRows(Control(kPictureList));
  if (rows.empty()) return;
  document_.MakeFirstPicture(rows.front());
  RefreshPictures({0});
  Edited();
}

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
  const FileList list = listId == kPictureList ? FileList::Pictures : FileList::Melodies;
  HWND view = ListOf(list);
  const std::vector<size_t> rows = SelectedRows(view);
  MapWindowPoints(Hwnd(), view, &point, 1);
  RECT client = {};
  GetClientRect(view, &client);
  if (rows.empty() || !PtInRect(&client, point)) return;
  LVHITTESTINFO hit = {};
  hit.pt = point;
  const int target = int(SendMessageW(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  const size_t to = target >= 0 ? size_t(target) : document_.Entries(list).size();
  const std::vector<size_t> moved = document_.Move(list, rows, to);
  list == FileList::Pictures ? RefreshPictures(moved) : RefreshMelodies(moved);
  Edited();
}

void StudioWindow::PlayMelody() {
  const std::vector<size_t> rows = SelectedRows(Control(kMelodyList));
  const std::vector<ListEntry> entries = document_.Entries(FileList::Melodies);
  if (rows.empty() || rows.front() >= entries.size()) return;
  StopMelody();
  const std::wstring open = L"open \"" + entries[rows.front()].File.wstring() + L"\" alias studio_melody";
  wchar_t error[256] = {};
  MCIERROR failure = mciSendStringW(open.c_str(), nullptr, 0, nullptr);
  if (failure == 0) {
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

void StudioWindow::StopMelody() {
  if (!melodyOpen_) return;
  mciSendStringW(L"close studio_melody", nullptr, 0, nullptr);
  melodyOpen_ = false;
}

}  // namespace studio

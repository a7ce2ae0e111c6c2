/*
 * Shows a show's pictures in a list view, as report rows or as a grid of thumbnails. Refresh
 * rebuilds the rows from the document and queues a thumbnail job on a ThumbnailQueue for each file
 * not yet queued, mapping job ids to files. OnThumbnails drains the finished jobs, adds their
 * bitmaps to the image list, and updates every list row showing that file through rowsOfFile_.
 * Per-file results live in info_ across refreshes. ClearThumbnails, run on a view or DPI change,
 * drops them, cancels the queue and rebuilds the image list. The next Refresh therefore queues
 * every file again. Captions are edited in an edit control laid over the cell, and its text is
 * reported through captionTyped_.
 */
#include "studio/win32/pages/pictures_page.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/wide_text.h"
#include "studio/win32/list_view.h"
#include "studio/win32/studio_common.h"

namespace studio {

namespace {

constexpr int kCaptionColumn = 2;

// The thumbnail box of each view at 96 DPI, and the room the grid leaves around one.
struct ViewSize {
  PictureView View;
  SIZE Box;
};
// Every box is 4:3, and each view is half again as large as the one before.
constexpr ViewSize kViewSizes[] = {
    {PictureView::Details, {64, 48}},
    {PictureView::Medium, {128, 96}},
    {PictureView::Large, {192, 144}},
    {PictureView::ExtraLarge, {288, 216}},
};
constexpr int kGridGap = 16;
constexpr int kGridLabelHeight = 40;

// A caption on one line, as a list cell shows it.
std::string OneLine(std::string text) {
  std::erase(text, '\r');
  // "a\r\nb" becomes "a b".
  std::ranges::replace(text, '\n', ' ');
  return text;
}

}  // namespace

PicturesPage::PicturesPage(HWND list, std::function<void()> thumbnailsWaiting, CaptionTyped captionTyped)
    : list_(list), captionTyped_(std::move(captionTyped)),
      thumbnails_(std::make_unique<ThumbnailQueue>(std::move(thumbnailsWaiting), ThumbnailQueue::kDefaultWorkers,
                                                   GetSysColor(COLOR_WINDOW))) {
  // The caption editor lies on the list; the list leaves it alone when it paints.
  SetWindowLongPtrW(list_, GWL_STYLE, GetWindowLongPtrW(list_, GWL_STYLE) | WS_CLIPCHILDREN);
}

PicturesPage::~PicturesPage() {
  // The queue is released explicitly before the image list is destroyed.
  thumbnails_.reset();
  if (images_ != nullptr) ImageList_Destroy(images_);
}

SIZE PicturesPage::ThumbnailBox() const {
  // view_ must be one of the four views in kViewSizes, or the find would reach the end.
  const auto size = std::ranges::find(kViewSizes, view_, &ViewSize::View);
  return SIZE{scale_(size->Box.cx), scale_(size->Box.cy)};
}

void PicturesPage::SetView(PictureView view) {
  if (view == view_) return;
  EndCaptionEdit(true);
  view_ = view;
  // Changing view replaces the image list and its size, so the rows show real thumbnails again
  // only after the next Refresh queues them.
  const bool grid = view != PictureView::Details;
  LONG_PTR style = GetWindowLongPtrW(list_, GWL_STYLE) & ~LONG_PTR(LVS_TYPEMASK | LVS_AUTOARRANGE);
  style |= grid ? (LVS_ICON | LVS_AUTOARRANGE) : LVS_REPORT;
  SetWindowLongPtrW(list_, GWL_STYLE, style);
  ClearThumbnails();
}

bool PicturesPage::LayOut(const win32common::DpiScale& scale) {
  scale_ = scale;
  SetListColumns(list_, {{L"Picture", 240}, {L"Size", 90}, {L"Caption", 180}, {L"Note", 0}}, scale);
  // Rebuilds only on the first call or when the scaled box width changes, as after a DPI change. A
  // true return tells the caller that a Refresh is needed.
  if (images_ != nullptr && ThumbnailBox().cx == box_.cx) return false;
  ClearThumbnails();
  return true;
}

void PicturesPage::Forget() {
  // The open caption edit is discarded rather than reported, since its rows belong to the document
  // being forgotten.
  EndCaptionEdit(false);
  info_.clear();
  ClearThumbnails();
}

void PicturesPage::ClearThumbnails() {
  // Forgetting the job ids makes OnThumbnails skip any result still arriving from before.
  thumbnails_->CancelAll();
  thumbnailFiles_.clear();
  for (auto& [file, info] : info_) {
    info.Image = 0;
    info.Queued = false;
  }
  box_ = ThumbnailBox();
  if (images_ != nullptr) ImageList_Destroy(images_);
  // The image list starts with room for 16 images and grows by 16 at a time.
  images_ = ImageList_Create(box_.cx, box_.cy, ILC_COLOR32, 16, 16);
  // 0: the box while the thumbnail is made; 1: the mark of a picture that cannot be read.
  HBITMAP empty = ThumbnailBitmap(raster::Bitmap(), box_);
  ImageList_Add(images_, empty, nullptr);
  DeleteObject(empty);
  // The cross is a square of the box's height, and ThumbnailBitmap centres it in the wider box.
  // Its half-thickness is cy/24, at least 2, so 2 at 48 pixels and 9 at 216.
  raster::Bitmap cross(box_.cy, box_.cy, 0xFFFFFF);
  const int32_t thickness = std::max(2, int32_t(box_.cy / 24));
  for (int32_t i = 0; i < cross.Width(); ++i) {
    for (int32_t thick = -thickness; thick <= thickness; ++thick) {
      // Both diagonals are painted, each widened by up to `thickness` pixels on either side,
      // clamped at the edges.
      const int32_t j = std::clamp(i + thick, 0, cross.Width() - 1);
      cross.Set(i, j, 0xD02020);
      cross.Set(cross.Width() - 1 - i, j, 0xD02020);
    }
  }
  HBITMAP mark = ThumbnailBitmap(cross, box_);
  ImageList_Add(images_, mark, nullptr);
  DeleteObject(mark);
  const bool grid = view_ != PictureView::Details;
  // Icon view draws from the normal image list and report view from the small one, so the list is
  // set in the slot the current view uses.
  SendMessageW(list_, LVM_SETIMAGELIST, grid ? LVSIL_NORMAL : LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
  if (grid) {
    SendMessageW(list_, LVM_SETICONSPACING, 0,
                 MAKELPARAM(box_.cx + scale_(kGridGap), box_.cy + scale_(kGridLabelHeight)));
  }
}

std::string PicturesPage::Label(const PictureRow& row) const {
  if (view_ == PictureView::Details) return row.Value;
  // In the grid a picture is labelled by its caption, or by its file name when the caption is
  // empty.
  return row.Caption.Text.empty() ? FileName(row.File) : OneLine(row.Caption.Text);
}

bool PicturesPage::Greyed(size_t row) const {
  // Greyed means the caption comes from the template rather than the picture's own; empty captions
  // and rows out of range are never greyed.
  return row < rows_.size() && !rows_[row].Caption.Own && !rows_[row].Caption.Text.empty();
}

void PicturesPage::Refresh(const ShowDocument& document, const std::vector<size_t>& select) {
  // Does nothing until LayOut has made the image list, because thumbnails need its box size.
  if (images_ == nullptr) return;
  std::optional<showpack::Manifest> manifest;
  try {
    manifest = document.Manifest();
  } catch (const base::Error&) {
    // Settings that do not read give no template; the settings say what is wrong.
  }
  rows_ = PictureRows(document, manifest);
  std::vector<std::vector<std::string>> cells;
  std::vector<int> images;
  rowsOfFile_.clear();
  for (const PictureRow& row : rows_) {
    // info_ keeps each file's size, note and image across refreshes, and is created empty the
    // first time a file is seen.
    PictureInfo& info = info_[row.File];
    // Pattern rows stand for many files and get no thumbnail job.
    if (row.Pattern) {
      info.Note = "every file this pattern matches";
    } else if (!info.Queued) {
      const uint64_t id = nextThumbnail_++;
      thumbnailFiles_[id] = row.File;
      // Each file is queued once until ClearThumbnails resets Queued, even when it appears in
      // several rows.
      thumbnails_->Enqueue(id, row.File, showpack::PictureSize{box_.cx, box_.cy});
      info.Queued = true;
    }
    // One file can fill several rows, and all of them are updated together when its thumbnail
    // arrives.
    rowsOfFile_[row.File].push_back(cells.size());
    // The cells follow the column order Picture, Size, Caption, Note; a thumbnail not made yet
    // shows image 0.
    cells.push_back({Label(row), info.Size, OneLine(row.Caption.Text), info.Note});
    images.push_back(info.Image);
  }
  SetListRows(list_, cells, images);
  SelectRows(list_, select);
}

void PicturesPage::OnThumbnails() {
  for (ThumbnailResult& result : thumbnails_->TakeResults()) {
    const auto job = thumbnailFiles_.find(result.Id);
    if (job == thumbnailFiles_.end()) continue;
    const std::filesystem::path file = job->second;
    thumbnailFiles_.erase(job);
    PictureInfo& info = info_[file];
    // The size is kept whenever one was read, even for a picture whose thumbnail failed.
    if (result.Size.Width > 0) info.Size = std::to_string(result.Size.Width) + " x " + std::to_string(result.Size.Height);
    if (!result.Readable) {
      info.Note = "Cannot be read: " + result.Reason;
      info.Image = 1;
    } else {
      info.Note = result.Reason;
      HBITMAP bitmap = ThumbnailBitmap(result.Pixels, box_);
      // The image list gets each new thumbnail appended; index 0 and index 1 stay fixed.
      info.Image = ImageList_Add(images_, bitmap, nullptr);
      DeleteObject(bitmap);
    }
    const auto rows = rowsOfFile_.find(file);
    // A file no longer in the list keeps its results in info_ for the next Refresh.
    if (rows == rowsOfFile_.end()) continue;
    for (size_t row : rows->second) {
      SetListImage(list_, row, info.Image);
      SetListCell(list_, row, 1, info.Size);
      SetListCell(list_, row, 3, info.Note);
    }
  }
}

std::optional<LRESULT> PicturesPage::OnNotify(const NMHDR& header) {
  switch (header.code) {
    case NM_CUSTOMDRAW:
      return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    case NM_DBLCLK:
      EditCaption();
      return 0;
    case LVN_KEYDOWN:
      if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_F2) EditCaption();
      return 0;
  }
  // nullopt leaves the notification to the caller's default handling.
  return std::nullopt;
}

LRESULT PicturesPage::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      // In report view colour is set per subitem. In the grid the whole label is greyed when the
      // caption comes from the template.
      if (view_ == PictureView::Details) return CDRF_NOTIFYSUBITEMDRAW;
      if (!Greyed(size_t(draw.nmcd.dwItemSpec))) return CDRF_DODEFAULT;
      draw.clrText = GetSysColor(COLOR_GRAYTEXT);
      return CDRF_NEWFONT;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const bool grey = draw.iSubItem == kCaptionColumn && Greyed(size_t(draw.nmcd.dwItemSpec));
      // Every subitem sets its colour explicitly, grey or normal, rather than keeping the colour
      // of the cell before it.
      draw.clrText = GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
      return CDRF_NEWFONT;
    }
  }
  return CDRF_DODEFAULT;
}

void PicturesPage::EditCaption() {
  // An editor already open is closed, keeping its text, before the new one is opened.
  EndCaptionEdit(true);
  // The typed caption will apply to every row selected now, not only to the one edited.
  editedRows_ = SelectedRows(list_);
  if (editedRows_.empty() || editedRows_.front() >= rows_.size()) return;
  // The editor goes over the focused row when it is selected, and otherwise over the first
  // selected row.
  int row = int(SendMessageW(list_, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED | LVNI_SELECTED));
  if (row < 0) row = int(editedRows_.front());
  SendMessageW(list_, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
  RECT place = {};
  if (view_ == PictureView::Details) {
    // For LVM_GETSUBITEMRECT the subitem index travels in `top` and the kind of rectangle in
    // `left`.
    place.top = kCaptionColumn;
    place.left = LVIR_LABEL;
    SendMessageW(list_, LVM_GETSUBITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
  } else {
    place.left = LVIR_LABEL;
    SendMessageW(list_, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&place));
    // A grid label can be shorter than a line of text, so the editor is at least 22 design pixels
    // tall.
    place.bottom = std::max<LONG>(place.bottom, place.top + scale_(22));
  }
  // The picture's own caption as typed; a template's result is only shown, never edited in.
  const ListCaption& caption = rows_[size_t(row)].Caption;
  const std::wstring text = base::Wide(caption.Own ? caption.Text : std::string());
  editor_ = CreateWindowExW(0, WC_EDITW, text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE,
                            place.left, place.top, place.right - place.left, place.bottom - place.top, list_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (editor_ == nullptr) return;
  SendMessageW(editor_, WM_SETFONT, SendMessageW(list_, WM_GETFONT, 0, 0), TRUE);
  // The subclass carries `this`, so EditorProc can reach the page.
  SetWindowSubclass(editor_, &PicturesPage::EditorProc, 1, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(editor_, EM_SETSEL, 0, -1);
  ShowWindow(editor_, SW_SHOW);
  SetFocus(editor_);
}

void PicturesPage::EndCaptionEdit(bool keep) {
  // editor_ is cleared before DestroyWindow. The WM_KILLFOCUS this causes then fails EditorProc's
  // editor_ check and does not end the edit a second time.
  HWND editor = std::exchange(editor_, nullptr);
  if (editor == nullptr) return;
  std::wstring text(size_t(GetWindowTextLengthW(editor)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(editor, text.data(), int(text.size()))));
  const bool focused = GetFocus() == editor;
  DestroyWindow(editor);
  // Focus returns to the list only when the editor had it, so focus moving elsewhere is left
  // alone.
  if (focused) SetFocus(list_);
  // editedRows_ is handed over and emptied only when the text is kept; a discarded edit leaves it
  // to the next EditCaption.
  if (keep) captionTyped_(std::exchange(editedRows_, {}), base::Utf8(text));
}

LRESULT CALLBACK PicturesPage::EditorProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                          DWORD_PTR self) {
  auto* page = reinterpret_cast<PicturesPage*>(self);
  switch (message) {
    case WM_GETDLGCODE:
      // Asking for all keys lets Enter, Esc and Tab reach the editor instead of the dialog
      // navigation.
      return DLGC_WANTALLKEYS | DefSubclassProc(edit, message, wParam, lParam);
    case WM_KEYDOWN:
      // Enter keeps the caption, Shift+Enter begins a new line in it, Esc leaves it as it was.
      if (wParam == VK_ESCAPE || (wParam == VK_RETURN && GetKeyState(VK_SHIFT) >= 0)) {
        page->EndCaptionEdit(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == VK_ESCAPE) return 0;  // no beep for the key that closed it
      break;
    case WM_KILLFOCUS:
      // Only the current editor ends the edit on losing focus; during EndCaptionEdit's own
      // DestroyWindow, editor_ is already null.
      if (page->editor_ == edit) {
        page->EndCaptionEdit(true);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // The subclass is removed as the window goes, so the window no longer calls EditorProc after
      // it is gone.
      RemoveWindowSubclass(edit, &PicturesPage::EditorProc, id);
      break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace studio

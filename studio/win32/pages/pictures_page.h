#pragma once
// The Pictures page's list of the show's pictures: a grid of thumbnails (medium, large or extra
// large, each picture's caption under it) or the details list (file, size, caption, note).
// Thumbnails come from the core's ThumbnailQueue at the size of the view; a caption is edited
// in place (F2, a double click, or EditCaption) and goes to every selected picture at once. A
// caption the template gives, where a picture has none of its own, is drawn in grey.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "studio/core/picture_rows.h"
#include "studio/core/show_document.h"
#include "studio/core/thumbnail_queue.h"
#include "win32common/dpi_scale.h"

namespace studio {

enum class PictureView { Details, Medium, Large, ExtraLarge };

class PicturesPage {
 public:
  // The rows (list indices) whose caption was typed, and the text; empty: the template again.
  using CaptionTyped = std::function<void(const std::vector<size_t>& rows, const std::string& text)>;

  // `thumbnailsWaiting` runs on a worker when thumbnails wait for OnThumbnails.
  PicturesPage(HWND list, std::function<void()> thumbnailsWaiting, CaptionTyped captionTyped);
  ~PicturesPage();
  PicturesPage(const PicturesPage&) = delete;
  PicturesPage& operator=(const PicturesPage&) = delete;

  PictureView View() const { return view_; }
  // Switches the list's view; the thumbnails are made again at the view's size. The caller
  // fills the list again (Refresh).
  void SetView(PictureView view);
  // The columns and the thumbnails' size for the DPI; true when the thumbnails are to be made
  // again (the caller fills the list again).
  bool LayOut(const win32common::DpiScale& scale);
  // Fills the list from the document, asking for the thumbnails not yet made; selects `select`.
  void Refresh(const ShowDocument& document, const std::vector<size_t>& select);
  // Another show: what is known of its files and the thumbnails pending are dropped.
  void Forget();
  void OnThumbnails();
  // The list's notifications it handles (custom draw, F2, a double click); nullopt for others.
  std::optional<LRESULT> OnNotify(const NMHDR& header);
  // Opens the caption editor on the focused (or first) selected picture.
  void EditCaption();

 private:
  struct PictureInfo {
    std::string Size;     // "4032 x 3024"
    std::string Note;     // the mark of a picture that cannot be read, with the reason
    int Image = 0;        // in the image list; 0 is the blank box, 1 the mark
    bool Queued = false;  // its thumbnail was asked for at this size
  };

  SIZE ThumbnailBox() const;
  void ClearThumbnails();
  // Column 0: the file in the details list, the caption (else the file's name) in the grid.
  std::string Label(const PictureRow& row) const;
  bool Greyed(size_t row) const;
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
  void EndCaptionEdit(bool keep);
  static LRESULT CALLBACK EditorProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR self);

  HWND list_;
  CaptionTyped captionTyped_;
  win32common::DpiScale scale_{96};
  PictureView view_ = PictureView::Details;
  HIMAGELIST images_ = nullptr;
  SIZE box_ = {0, 0};
  uint64_t nextThumbnail_ = 1;
  std::map<uint64_t, std::filesystem::path> thumbnailFiles_;
  std::map<std::filesystem::path, PictureInfo> info_;
  std::map<std::filesystem::path, std::vector<size_t>> rowsOfFile_;
  std::vector<PictureRow> rows_;
  HWND editor_ = nullptr;
  std::vector<size_t> editedRows_;
  std::unique_ptr<ThumbnailQueue> thumbnails_;  // last: its workers stop before the rest goes
};

}  // namespace studio

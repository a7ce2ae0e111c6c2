/*
 * Fills and reads report-style list views through their window messages, and turns a picture into
 * a thumbnail bitmap. SetListColumns makes the columns on its first call and only resizes them on
 * later calls. SetListRows refills every row, and SetListCell and SetListImage then change single
 * cells in place. Rows are addressed by their index in the list throughout. ThumbnailBitmap
 * returns a new 32-bit bitmap that the caller must delete.
 */
#include "studio/win32/list_view.h"

#include <commctrl.h>

#include <algorithm>

#include "base/wide_text.h"

namespace studio {

void SetListColumns(HWND list, const std::vector<ListColumn>& columns, const win32common::DpiScale& scale) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // The columns count as already made when the header holds exactly as many as asked for, so
  // calling again, as on a DPI or size change, does not add a second set.
  const bool made = int(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) == int(columns.size());
  RECT client = {};
  GetClientRect(list, &client);
  int used = 0;
  for (const ListColumn& column : columns) used += scale(column.Width);
  int index = 0;
  for (const ListColumn& column : columns) {
    // A width of 0 takes what is left of the client width after the sum of every column's scaled
    // width and a vertical scroll bar, but never less than 80 design pixels. For example, at 96
    // DPI with 800 pixels, 240+90+180 used and a 17-pixel scroll bar, it gets 273.
    const int width = column.Width > 0 ? scale(column.Width)
                                       : std::max(scale(80), int(client.right) - used - scale.SystemMetric(SM_CXVSCROLL));
    if (made) {
      // Laid out again: the columns keep their rows' texts and only change their widths.
      SendMessageW(list, LVM_SETCOLUMNWIDTH, WPARAM(index++), width);
      continue;
    }
    LVCOLUMNW spec = {};
    spec.mask = LVCF_TEXT | LVCF_WIDTH;
    spec.pszText = const_cast<wchar_t*>(column.Title);
    spec.cx = width;
    SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(index++), reinterpret_cast<LPARAM>(&spec));
  }
}

void SetListRows(HWND list, const std::vector<std::vector<std::string>>& rows, const std::vector<int>& images) {
  // Redraw stays off while the rows are deleted and reinserted, so the list paints once at the
  // end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (size_t row = 0; row < rows.size(); ++row) {
    std::wstring first = rows[row].empty() ? std::wstring() : base::Wide(rows[row][0]);
    LVITEMW item = {};
    // The image index is sent only when any images are given; rows past the end of `images` get
    // image 0.
    item.mask = LVIF_TEXT | (images.empty() ? 0 : LVIF_IMAGE);
    item.iItem = int(row);
    item.pszText = first.data();
    item.iImage = row < images.size() ? images[row] : 0;
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Column 0 goes in with the insert; the other columns can only be set as subitems of an item
    // that already exists.
    for (size_t column = 1; column < rows[row].size(); ++column) SetListCell(list, row, int(column), rows[row][column]);
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void SetListCell(HWND list, size_t row, int column, const std::string& text) {
  std::wstring wide = base::Wide(text);
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, WPARAM(row), reinterpret_cast<LPARAM>(&item));
}

void SetListImage(HWND list, size_t row, int image) {
  LVITEMW item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = int(row);
  item.iImage = image;
  SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

std::vector<size_t> SelectedRows(HWND list) {
  std::vector<size_t> rows;
  // LVM_GETNEXTITEM from -1 finds the first selected row and then each next one, and returns -1
  // when none is left.
  for (int row = -1; (row = int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED))) >= 0;) {
    rows.push_back(size_t(row));
  }
  return rows;
}

void SelectRows(HWND list, const std::vector<size_t>& rows) {
  LVITEMW clear = {};
  clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  // Index -1 applies the state to every item, and state 0 under this mask clears both selection
  // and focus before the new rows are set.
  SendMessageW(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&clear));
  for (size_t row : rows) {
    LVITEMW set = {};
    set.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    set.state = row == rows.front() ? (LVIS_SELECTED | LVIS_FOCUSED) : LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&set));
  }
  if (!rows.empty()) SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(rows.front()), FALSE);
}

HBITMAP ThumbnailBitmap(const raster::Bitmap& picture, SIZE box) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = box.cx;
  // A negative height makes row 0 the top row.
  info.bmiHeader.biHeight = -box.cy;  // top-down, as raster::Bitmap
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // COLORREF keeps red in the low byte, while a 32-bit DIB pixel read as a uint32 is 0x00RRGGBB,
  // so the channels are swapped here.
  const uint32_t background = (uint32_t(GetRValue(window)) << 16) | (uint32_t(GetGValue(window)) << 8) | GetBValue(window);
  auto* pixels = static_cast<uint32_t*>(bits);
  std::fill(pixels, pixels + size_t(box.cx) * size_t(box.cy), background);
  if (picture.IsEmpty()) return bitmap;
  // The queue made the picture to fit the box; a larger one (another DPI) is cut at the centre.
  const int32_t width = std::min<int32_t>(picture.Width(), box.cx), height = std::min<int32_t>(picture.Height(), box.cy);
  const int32_t left = (box.cx - width) / 2, top = (box.cy - height) / 2;
  const int32_t fromX = (picture.Width() - width) / 2, fromY = (picture.Height() - height) / 2;
  for (int32_t y = 0; y < height; ++y) {
    const raster::Pixel* source = picture.Row(fromY + y) + fromX;
    uint32_t* target = pixels + size_t(top + y) * size_t(box.cx) + size_t(left);
    // The top byte of each copied pixel is cleared, as the background's is.
    for (int32_t x = 0; x < width; ++x) target[x] = source[x] & 0x00FFFFFF;
  }
  return bitmap;
}

}  // namespace studio

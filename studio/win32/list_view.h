#pragma once
// Helpers for the Studio's report-style list views: columns, rows of UTF-8 texts, the
// selection as row indices, check boxes, and thumbnails through an image list.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "raster/bitmap.h"
#include "win32common/dpi_scale.h"

namespace studio {

struct ListColumn {
  const wchar_t* Title;
  int Width;  // at 96 DPI; 0: the rest of the list's width
};

// Makes the columns, or when they are there sets their widths for `scale` and the list's width.
void SetListColumns(HWND list, const std::vector<ListColumn>& columns, const win32common::DpiScale& scale);

// Replaces every row; row[i][c] is the text of column c. `images[i]` is its image index (when
// the list has an image list).
void SetListRows(HWND list, const std::vector<std::vector<std::string>>& rows, const std::vector<int>& images = {});
void SetListCell(HWND list, size_t row, int column, const std::string& text);
void SetListImage(HWND list, size_t row, int image);

std::vector<size_t> SelectedRows(HWND list);
// Selects exactly these rows, focuses the first and scrolls it into view.
void SelectRows(HWND list, const std::vector<size_t>& rows);

// A thumbnail of `box` pixels: `picture` fitted and centred on the window colour. Empty
// pictures give the plain box.
HBITMAP ThumbnailBitmap(const raster::Bitmap& picture, SIZE box);

}  // namespace studio

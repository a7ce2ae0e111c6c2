#pragma once
// A 32-bit top-down DIB section selected into its own memory DC: GDI draws into it, and its
// pixels have the layout of raster::Bitmap, so they are copied across row for row.
#include <windows.h>

#include <cstdint>

#include "win32common/handles.h"
#include "raster/bitmap.h"

namespace win32common {

class DibSection {
 public:
  // Throws base::Error when GDI cannot make it.
  DibSection(int32_t width, int32_t height);
  ~DibSection();
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  HDC Dc() const { return dc_.Get(); }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint32_t* Pixels() { return bits_; }

  void Fill(raster::Pixel pixel);
  // The bitmap's pixels at (0, 0), as far as both reach.
  void CopyFrom(const raster::Bitmap& bitmap);
  // The section's pixels into the bitmap at (0, 0), as far as both reach, X byte cleared.
  void CopyTo(raster::Bitmap& bitmap);

 private:
  int32_t width_;
  int32_t height_;
  uint32_t* bits_ = nullptr;
  win32common::UniqueMemoryDc dc_;
  win32common::UniqueBitmap bitmap_;
  HGDIOBJ previous_ = nullptr;
};

// Shows the rectangle `area` of `bitmap` on the device at the same position.
void PresentBitmap(HDC dc, const raster::Bitmap& bitmap, const RECT& area);

// Shows the whole of `bitmap` on the device, stretched to fill `box`.
void StretchBitmap(HDC dc, const raster::Bitmap& bitmap, const RECT& box);

}  // namespace win32common

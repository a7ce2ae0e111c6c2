/*
 * Wraps a 32-bit top-down DIB section that GDI draws into, and copies pixels between it and
 * raster::Bitmap rows; two helpers draw a raster::Bitmap straight onto a device. The constructor
 * selects the bitmap into its own memory DC and keeps the DC's previous object, so the destructor
 * can select that object back before the members delete the bitmap and the DC. Each pixel access
 * first calls GdiFlush, so that GDI drawing still queued for the DC has reached the bits.
 */
#include "win32common/dib_section.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"

namespace win32common {

namespace {

BITMAPINFO TopDownInfo(int32_t width, int32_t height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 comes first in memory.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

DibSection::DibSection(int32_t width, int32_t height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw base::Error("Out of system resources (device context)");
  BITMAPINFO info = TopDownInfo(width_, height_);
  void* bits = nullptr;
  bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || bits == nullptr) throw base::Error("Out of system resources (bitmap)");
  bits_ = static_cast<uint32_t*>(bits);
  previous_ = SelectObject(dc_.Get(), bitmap_.Get());
}

DibSection::~DibSection() {
  // Selects the old object back, so the bitmap is no longer in the DC when the members delete it.
  if (previous_ != nullptr) SelectObject(dc_.Get(), previous_);
}

void DibSection::Fill(raster::Pixel pixel) {
  GdiFlush();
  // The pixel count is computed in size_t; 50000 × 50000 would overflow int32_t.
  std::fill(bits_, bits_ + size_t(width_) * size_t(height_), pixel);
}

void DibSection::CopyFrom(const raster::Bitmap& bitmap) {
  GdiFlush();
  const int32_t w = std::min(width_, bitmap.Width());
  const int32_t h = std::min(height_, bitmap.Height());
  // Section rows are width_ pixels apart. With a 640×480 section and an 800×400 bitmap, 400 rows
  // of 640 pixels are copied.
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(bits_ + size_t(y) * size_t(width_), bitmap.Row(y), size_t(w) * sizeof(uint32_t));
  }
}

void DibSection::CopyTo(raster::Bitmap& bitmap) {
  GdiFlush();
  const int32_t w = std::min(width_, bitmap.Width());
  const int32_t h = std::min(height_, bitmap.Height());
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* from = bits_ + size_t(y) * size_t(width_);
    raster::Pixel* to = bitmap.Row(y);
    // Only the low three bytes are kept, whatever GDI wrote in the top byte.
    for (int32_t x = 0; x < w; ++x) to[x] = from[x] & 0x00FFFFFFu;
  }
}

void PresentBitmap(HDC dc, const raster::Bitmap& bitmap, const RECT& area) {
  RECT r = area;
  // Clips the area to the bitmap: area (-10, 5, 700, 300) on a 640×480 bitmap becomes (0, 5, 640,
  // 300), and an area wholly outside the bitmap draws nothing.
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, bitmap.Width());
  r.bottom = std::min<LONG>(r.bottom, bitmap.Height());
  if (r.right <= r.left || r.bottom <= r.top) return;
  BITMAPINFO info = TopDownInfo(bitmap.Width(), bitmap.Height());
  // With a top-down DIB, scan line 0 is the top row: hand over the rows r.top..r.bottom only.
  info.bmiHeader.biHeight = -(r.bottom - r.top);
  const raster::Pixel* rows = bitmap.Row(r.top);
  // The header keeps the full width, so each row passed has the bitmap's stride and source x
  // r.left picks the columns; source y 0 is the band's top row.
  SetDIBitsToDevice(dc, r.left, r.top, DWORD(r.right - r.left), DWORD(r.bottom - r.top), r.left, 0, 0,
                    UINT(r.bottom - r.top), rows, &info, DIB_RGB_COLORS);
}

void StretchBitmap(HDC dc, const raster::Bitmap& bitmap, const RECT& box) {
  const BITMAPINFO info = TopDownInfo(bitmap.Width(), bitmap.Height());
  // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
  SetStretchBltMode(dc, COLORONCOLOR);
  // The whole bitmap is the source, so a box of another aspect ratio distorts it.
  StretchDIBits(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0, bitmap.Width(),
                bitmap.Height(), bitmap.Data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace win32common

#include "studio/win32/pages/page_drawing.h"

#include <algorithm>
#include <optional>

#include "base/wide_text.h"
#include "gradient/gradient.h"
#include "package/show_package.h"
#include "win32common/dib_section.h"
#include "win32common/handles.h"

namespace studio {

// Renders a gradient sample into a raster bitmap of the box's size and then copies it into the DC.
// A box with no width or height draws nothing.
void DrawGradientSample(HDC dc, const RECT& box, int32_t style, raster::ColorRef first, raster::ColorRef second) {
  const int32_t width = box.right - box.left, height = box.bottom - box.top;
  if (width <= 0 || height <= 0) return;
  raster::Bitmap sample(width, height, 0xFFFFFF);
  if (const std::optional<int32_t> painter = package::PainterStyleFor(style)) {
    // The manifest's style number is mapped to a painter style first; a style without one leaves
    // the sample white.
    gradient::PaintGradient(sample, uint8_t(*painter), first, second, sample.Bounds());
  }
  win32common::StretchBitmap(dc, sample, box);
}

void DrawColourSwatch(HDC dc, const RECT& box, raster::ColorRef colour) {
  // raster's 0xBBGGRR... as COLORREF keeps red in the low byte: the same order.
  win32common::UniqueBrush fill(CreateSolidBrush(COLORREF(colour & 0xFFFFFF)));
  FillRect(dc, &box, fill.Get());
  // The frame uses a stock brush, which is not freed.
  FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
}

namespace {

int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM families) {
  // Raster fonts are not the engine's; "@" names are the vertical forms of East Asian fonts.
  if ((type & TRUETYPE_FONTTYPE) == 0 && (type & DEVICE_FONTTYPE) == 0) return 1;
  if (font->lfFaceName[0] == L'@') return 1;
  reinterpret_cast<std::vector<std::string>*>(families)->push_back(base::Utf8(font->lfFaceName));
  return 1;
}

}  // namespace

std::vector<std::string> CaptionFontFamilies() {
  std::vector<std::string> system;
  LOGFONTW wanted = {};
  wanted.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  // With DEFAULT_CHARSET a face is reported once per character set it supports, which is why the
  // list is sorted and de-duplicated afterwards.
  EnumFontFamiliesExW(screen, &wanted, &AddFamily, reinterpret_cast<LPARAM>(&system), 0);
  ReleaseDC(nullptr, screen);
  std::ranges::sort(system);
  system.erase(std::ranges::unique(system).begin(), system.end());
  // The three generic names always come first, and only the system faces after them are sorted.
  std::vector<std::string> families = {"sans-serif", "serif", "monospace"};
  families.insert(families.end(), system.begin(), system.end());
  return families;
}

}  // namespace studio

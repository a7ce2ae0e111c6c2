#pragma once
// What the settings pages draw themselves: a gradient style as the show paints it, a colour
// swatch, and the font families the caption engine can draw.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "raster/bitmap.h"

namespace studio {

// Gradient style `style` (the manifest's number) from `first` to `second` over `box`, painted by
// the show's own gradient code; white when the style has no painter.
void DrawGradientSample(HDC dc, const RECT& box, int32_t style, raster::ColorRef first, raster::ColorRef second);

// A filled box of `colour` (0xBBGGRR) in a dark frame.
void DrawColourSwatch(HDC dc, const RECT& box, raster::ColorRef colour);

// The families captions can be drawn in: the generic sans-serif, serif and monospace, then the
// system's scalable fonts, which the engine's text layout finds by name.
std::vector<std::string> CaptionFontFamilies();

}  // namespace studio

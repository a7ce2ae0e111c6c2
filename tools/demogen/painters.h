#pragma once
// Procedural demo pictures; each painter fills a whole image of any size.
#include "tools/demogen/image.h"

namespace demogen {

void PaintSunset(Image& image);     // sky gradient, sun, layered hills
void PaintPlasma(Image& image);     // interfering sine waves
void PaintRings(Image& image);      // concentric coloured rings
void PaintMountains(Image& image);  // night sky, stars, snowy peaks
void PaintMosaic(Image& image);     // tiles of graded colours
void PaintTile(Image& image);       // a quiet seamless pattern for the background
void PaintPreview(Image& image);    // a small picture with a frame, for the preview

}  // namespace demogen

#pragma once
// An RGB image for the demo pictures: rows top to bottom, three bytes per pixel (R, G, B),
// no padding. Drawn by the procedures in painters.h, written by the encoders in encoders.h.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace demogen {

struct Rgb {
  uint8_t R = 0, G = 0, B = 0;
};

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Pixels;  // Width × Height × 3

  Image(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 3) {}
  void Set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    uint8_t* p = &Pixels[(static_cast<size_t>(y) * Width + x) * 3];
    p[0] = c.R;
    p[1] = c.G;
    p[2] = c.B;
  }
  Rgb Get(int x, int y) const {
    const uint8_t* p = &Pixels[(static_cast<size_t>(y) * Width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

}  // namespace demogen

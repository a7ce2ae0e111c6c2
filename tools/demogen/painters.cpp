/*
 * Procedural painters built from a few shared primitives: a vertical gradient, a disc with a soft
 * rim, and a fill below a ridge curve. All of them draw through Image::Set, which ignores
 * coordinates outside the image. Each painter takes its proportions from the image size, so one
 * painter can serve pictures of different shapes. Layers are drawn back to front, with later calls
 * overwriting or blending over earlier ones. Star positions come from a fixed-seed generator, so
 * every run draws the same pictures.
 */
#include "tools/demogen/painters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace demogen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Clamps to 0..255 and then truncates, so 12.7 becomes 12 and -3 becomes 0.
uint8_t Clamp(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

// Linear interpolation: t = 0 gives a and t = 1 gives b. The channel differences are computed in
// int after promotion, so a channel of b below a's still works.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp(a.R + (b.R - a.R) * t), Clamp(a.G + (b.G - a.G) * t), Clamp(a.B + (b.B - a.B) * t)};
}

void VerticalGradient(Image& image, Rgb top, Rgb bottom) {
  for (int y = 0; y < image.Height; ++y) {
    // A one-row image uses t = 0 instead of dividing by zero; otherwise the last row gets exactly
    // `bottom`.
    Rgb c = Mix(top, bottom, image.Height > 1 ? double(y) / (image.Height - 1) : 0.0);
    for (int x = 0; x < image.Width; ++x) image.Set(x, y, c);
  }
}

void Disc(Image& image, double cx, double cy, double r, Rgb c) {
  // The disc's bounding box is clipped to the image with max and min, so a disc reaching past an
  // edge draws only its visible part.
  for (int y = std::max(0, int(cy - r)); y <= std::min(image.Height - 1, int(cy + r)); ++y) {
    for (int x = std::max(0, int(cx - r)); x <= std::min(image.Width - 1, int(cx + r)); ++x) {
      double d = std::hypot(x - cx, y - cy);
      // Pixels within one pixel of the edge blend by r - d, giving a soft rim: at d = r - 0.3 the
      // colour is 30 % c. Deeper pixels take c fully.
      if (d <= r) image.Set(x, y, Mix(image.Get(x, y), c, std::min(1.0, r - d)));
    }
  }
}

// Fills below a ridge line given per column as a fraction of the height.
template <typename Ridge>
void Hills(Image& image, Ridge ridge, Rgb near, Rgb far) {
  for (int x = 0; x < image.Width; ++x) {
    // u runs over [0, 1) across the columns. top is the ridge row; it may be negative or beyond
    // the height, and the loop bounds clip both.
    double u = double(x) / image.Width;
    int top = int(ridge(u) * image.Height);
    for (int y = std::max(0, top); y < image.Height; ++y) {
      // Colour goes from far at the ridge toward near at the bottom. max(1, ...) keeps the divisor
      // positive when the ridge sits on the last row.
      image.Set(x, y, Mix(far, near, double(y - top) / std::max(1, image.Height - top)));
    }
  }
}

// A small deterministic generator so every run draws the same pictures.
struct Lcg {
  uint32_t State;
  double Next() {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
    State = State * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give a value in [0, 1), so multiplying by a width never yields the
    // width itself.
    return (State >> 8) / double(1u << 24);
  }
};

}  // namespace

void PaintSunset(Image& image) {
  VerticalGradient(image, {40, 30, 110}, {250, 150, 70});
  Disc(image, image.Width * 0.68, image.Height * 0.55, image.Height * 0.14, {255, 230, 150});
  // The higher, farther ridge is drawn first, and the lower one second so that it covers the
  // first.
  Hills(image, [](double u) { return 0.62 + 0.06 * std::sin(u * 2 * kPi * 1.5); }, {90, 50, 80}, {140, 80, 110});
  Hills(image, [](double u) { return 0.75 + 0.05 * std::sin(u * 2 * kPi * 2.3 + 1); }, {30, 20, 40}, {70, 40, 70});
}

void PaintPlasma(Image& image) {
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      double u = double(x) / image.Width, v = double(y) / image.Height;
      // p lies in [-3, 3]. The three channels use the same sine shifted by 2 and 4 radians, so
      // they peak at different p.
      double p = std::sin(u * 9) + std::sin(v * 7 + u * 3) + std::sin(std::hypot(u - 0.5, v - 0.5) * 18);
      image.Set(x, y, {Clamp(128 + 127 * std::sin(p * kPi / 2)), Clamp(128 + 127 * std::sin(p * kPi / 2 + 2)),
                       Clamp(128 + 127 * std::sin(p * kPi / 2 + 4))});
    }
  }
}

void PaintRings(Image& image) {
  const Rgb colours[] = {{230, 60, 60}, {250, 180, 40}, {60, 170, 90}, {40, 120, 220}, {150, 70, 200}};
  double cx = image.Width / 2.0, cy = image.Height / 2.0;
  // Ring width is a fourteenth of the shorter side but at least 4 pixels: 800 × 600 gives 600 /
  // 14, about 42.9.
  double ring = std::max(4.0, std::min(image.Width, image.Height) / 14.0);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      int band = int(std::hypot(x - cx, y - cy) / ring);
      // The distance is never negative, so band % 5 cycles through the five colours outward from
      // the centre.
      image.Set(x, y, colours[band % 5]);
    }
  }
}

void PaintMountains(Image& image) {
  VerticalGradient(image, {5, 10, 35}, {40, 60, 120});
  Lcg random{12345};
  // One star per 900 pixels, placed in the upper 60 % of the height: 1600 × 1200 gives 2133 stars.
  for (int i = 0; i < image.Width * image.Height / 900; ++i) {
    image.Set(int(random.Next() * image.Width), int(random.Next() * image.Height * 0.6), {255, 255, 240});
  }
  Disc(image, image.Width * 0.2, image.Height * 0.2, image.Height * 0.07, {240, 240, 210});
  // The ridge lies between 0.45 and 0.7 of the height from the top, where smaller is higher. fabs
  // turns the sine into 2.5 humps with sharp valleys.
  auto peaks = [](double u) { return 0.45 + 0.25 * std::fabs(std::sin(u * kPi * 2.5)) * (0.6 + 0.4 * std::sin(u * 7)); };
  // Because far is light, each peak starts near white at the ridge and darkens downward.
  Hills(image, peaks, {40, 50, 70}, {230, 235, 250});
}

void PaintMosaic(Image& image) {
  // Tiles are a twelfth of the width but at least 8 pixels, so 320 wide gives 26-pixel tiles.
  int tile = std::max(8, image.Width / 12);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      int tx = x / tile, ty = y / tile;
      // Grout is the first row and column of each tile, so neighbouring tiles are one pixel apart.
      bool grout = x % tile == 0 || y % tile == 0;
      Rgb c = grout ? Rgb{245, 240, 230}
                    : Rgb{Clamp(60 + tx * 15), Clamp(90 + ty * 20), Clamp(200 - (tx + ty) * 8)};
      image.Set(x, y, c);
    }
  }
}

void PaintTile(Image& image) {
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // u and v each cover one whole period across the image, so every term repeats at the edges
      // and the tile joins seamlessly.
      double u = 2 * kPi * x / image.Width, v = 2 * kPi * y / image.Height;
      double t = 0.5 + 0.25 * std::sin(u) * std::cos(v) + 0.25 * std::sin(u + v);
      image.Set(x, y, Mix({20, 30, 60}, {45, 65, 110}, t));
    }
  }
}

void PaintPreview(Image& image) {
  PaintSunset(image);
  // A one-pixel white border over the sunset: the top and bottom rows first, then the side
  // columns.
  for (int x = 0; x < image.Width; ++x) {
    image.Set(x, 0, {255, 255, 255});
    image.Set(x, image.Height - 1, {255, 255, 255});
  }
  for (int y = 0; y < image.Height; ++y) {
    image.Set(0, y, {255, 255, 255});
    image.Set(image.Width - 1, y, {255, 255, 255});
  }
}

}  // namespace demogen

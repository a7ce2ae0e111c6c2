/*
 * Paints gradient styles 0 to 12 by drawing up to 256 shapes, one colour step each from First to
 * Second. PaintGradient makes a canvas of rect.Right by rect.Bottom filled with kUnpainted, and
 * PaintStyle dispatches to the style's painter through Painter. RampColor gives the step colours.
 * Later shapes overwrite earlier ones. Moving coordinates are kept as doubles, added in extended
 * precision and truncated to int32 only when drawn. The finished canvas is copied into the
 * destination.
 */
#include "gradient/gradient.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "raster/blit.h"
#include "raster/shapes.h"

namespace gradient {

namespace {

using base::Extended;
using base::MulDiv;
using raster::Bitmap;
using raster::ColorRef;
using raster::Point;
using raster::Rect;

// Whatever a style leaves unpainted, and all of an unknown style, reaches the destination as this
// value.
constexpr raster::Pixel kUnpainted = 0x00FFFFFF;

// Running coordinates are doubles; each update is evaluated in extended precision and stored back.
double Add(double a, Extended b) { return double(Extended(a) + b); }

// Clamping keeps the conversion within int32 even for coordinates far outside the canvas.
int32_t TruncTo32(Extended v) {
  return int32_t(std::clamp<int64_t>(base::Trunc(v), INT32_MIN, INT32_MAX));
}

// One painter serves a single canvas; W and H are its size, and each fill takes step k of n.
struct Painter {
  Bitmap& Canvas;
  ColorRef First, Second;
  int32_t W, H;

  void Fill(int32_t l, int32_t t, int32_t r, int32_t b, int32_t k, int32_t n) {
    raster::FillRect(Canvas, Rect{l, t, r, b}, RampColor(First, Second, k, n));
  }
  void Polygon(std::initializer_list<Point> points, int32_t k, int32_t n) {
    raster::FillPolygon(Canvas, std::span<const Point>(points.begin(), points.size()),
                        RampColor(First, Second, k, n), raster::FillMode::Alternate);
  }
};

// There are 256 strips coloured k/255, so the last one is exactly Second. With W = 1024, strip k
// spans x from 4k to 4k + 4.
void HorizontalRamp(Painter& p) {
  for (int32_t k = 0; k <= 255; ++k) p.Fill(MulDiv(k, p.W, 256), 0, MulDiv(k + 1, p.W, 256), p.H, k, 255);
}

void VerticalRamp(Painter& p) {
  for (int32_t k = 0; k <= 255; ++k) p.Fill(0, MulDiv(k, p.H, 256), p.W, MulDiv(k + 1, p.H, 256), k, 255);
}

// The ellipses start a quarter of the size beyond each side and shrink by three quarters of the
// size over 155 steps. With W = 1240, x1 starts at -310, x2 at 1554 and sx is 6, so after k = 155
// x1 is 626 and x2 618. Each smaller ellipse covers the last, so the centre ends nearest Second.
void ConcentricEllipses(Painter& p) {
  const Extended w = p.W, h = p.H;
  double x1 = double(-w / 4), x2 = double(w / 4 + w + 4);
  double y1 = double(-h / 4), y2 = double(h / 4 + h + 4);
  const double sx = double((w / 2 + w / 4) / 155), sy = double((h / 2 + h / 4) / 155);
  for (int32_t k = 0; k <= 155; ++k) {
    x1 = Add(x1, sx);
    x2 = Add(x2, -Extended(sx));
    y1 = Add(y1, sy);
    y2 = Add(y2, -Extended(sy));
    raster::FillEllipse(p.Canvas, Rect{TruncTo32(x1), TruncTo32(y1), TruncTo32(x2), TruncTo32(y2)},
                        RampColor(p.First, p.Second, k, 155));
  }
}

void NestedRectangles(Painter& p) {
  double x1 = 0, y1 = 0, x2 = p.W, y2 = p.H;
  // Each side moves in by half the size over 255 steps, so the last rectangle lies near the
  // centre.
  const double sx = double(Extended(p.W) / 2 / 255), sy = double(Extended(p.H) / 2 / 255);
  for (int32_t k = 0; k <= 255; ++k) {
    p.Fill(TruncTo32(x1), TruncTo32(y1), TruncTo32(x2), TruncTo32(y2), k, 255);
    x1 = Add(x1, sx);
    x2 = Add(x2, -Extended(sx));
    y1 = Add(y1, sy);
    y2 = Add(y2, -Extended(sy));
  }
}

void MirroredVertical(Painter& p) {
  // The second fill is descending (Top = H - k > Bottom), which covers the single row H - k.
  const int32_t h = p.H / 2;
  // MulDiv(k, h, h) is k, so each band is one row coloured k/h. The top half runs down and the
  // bottom half runs up to meet Second at the middle.
  for (int32_t k = 0; k <= h; ++k) {
    p.Fill(0, MulDiv(k, h, h), p.W, MulDiv(k + 1, h, h), k, h);
    p.Fill(0, p.H - MulDiv(k, h, h), p.W, p.H - MulDiv(k + 1, h, h), k, h);
  }
}

void MirroredHorizontal(Painter& p) {
  const int32_t w = p.W / 2;
  // The same mirrored ramp across columns, one column per step.
  for (int32_t k = 0; k <= w; ++k) {
    p.Fill(MulDiv(k, w, w), 0, MulDiv(k + 1, w, w), p.H, k, w);
    p.Fill(p.W - MulDiv(k, w, w), 0, p.W - MulDiv(k + 1, w, w), p.H, k, w);
  }
}

// Diagonal bands: band k runs between the distances a = k·s and b = (k + 1)·s from the corner of
// the style, s = (W + H) / 255; each corner of a band is placed by one rule of the style.
struct Corner {
  Extended X, Y;
};
using CornerRule = Corner (*)(Extended d, Extended W, Extended H);

struct DiagonalStyle {
  // The rules are applied to the distances a, b, b, a in that order by DiagonalBands.
  std::array<CornerRule, 4> Rules;  // P1 from a, P2 and P3 from b, P4 from a
};

// A rule walks along the edge next to the style's corner and turns onto the adjoining edge once d
// passes that edge's length. For style 6, d < W lies on the top edge at (d, 0); otherwise it lies
// on the right edge at (W - 1, d - W).
const DiagonalStyle kDiagonalStyles[] = {
    // 6: from the top-left corner
    {{[](Extended d, Extended W, Extended) { return d < W ? Corner{d, 0} : Corner{W - 1, d - W}; },
      [](Extended d, Extended W, Extended) { return d < W ? Corner{d, 0} : Corner{W - 1, d - W}; },
      [](Extended d, Extended, Extended H) { return d < H ? Corner{0, d} : Corner{d - H, H - 1}; },
      [](Extended d, Extended, Extended H) { return d < H ? Corner{0, d} : Corner{d - H, H - 1}; }}},
    // 7: from the top-right corner; P2 follows the right edge past the bottom
    {{[](Extended d, Extended W, Extended H) {
        return d < H ? Corner{W - 1, d} : Corner{(W - 1) - (d - H), H - 1};
      },
      [](Extended d, Extended W, Extended) { return Corner{W - 1, d}; },
      [](Extended d, Extended W, Extended) {
        const Extended c = (W - 1) - d;
        return c > 0 ? Corner{c, 0} : Corner{0, -c};
      },
      [](Extended d, Extended W, Extended) {
        const Extended c = (W - 1) - d;
        return c > 0 ? Corner{c, 0} : Corner{0, -c};
      }}},
    // 8: from the bottom-right corner
    {{[](Extended d, Extended W, Extended H) {
        const Extended c = (H - 1) - d;
        return c > 0 ? Corner{W - 1, c} : Corner{W - 1 + c, 0};
      },
      [](Extended d, Extended W, Extended H) {
        const Extended c = (H - 1) - d;
        return c > 0 ? Corner{W - 1, c} : Corner{W - 1 + c, 0};
      },
      [](Extended d, Extended W, Extended H) {
        const Extended c = (W - 1) - d;
        return c > 0 ? Corner{c, H - 1} : Corner{0, H - 1 + c};
      },
      [](Extended d, Extended W, Extended H) {
        const Extended c = (W - 1) - d;
        return c > 0 ? Corner{c, H - 1} : Corner{0, H - 1 + c};
      }}},
    // 9: from the bottom-left corner
    {{[](Extended d, Extended, Extended H) {
        const Extended c = (H - 1) - d;
        return c > 0 ? Corner{0, c} : Corner{-c, 0};
      },
      [](Extended d, Extended, Extended H) {
        const Extended c = (H - 1) - d;
        return c > 0 ? Corner{0, c} : Corner{-c, 0};
      },
      [](Extended d, Extended W, Extended H) {
        return d < W ? Corner{d, H - 1} : Corner{W - 1, (H - 1) - (d - W)};
      },
      [](Extended d, Extended W, Extended H) {
        return d < W ? Corner{d, H - 1} : Corner{W - 1, (H - 1) - (d - W)};
      }}},
};

void DiagonalBands(Painter& p, const DiagonalStyle& style) {
  const Extended W = p.W, H = p.H;
  // There are 255 bands (k = 0 to 254), so b reaches W + H on the last, the far corner. With W =
  // 1920 and H = 1080, s ≈ 11.76.
  const double s = double((W + H) / 255);
  for (int32_t k = 0; k <= 254; ++k) {
    const double a = double(Extended(k) * s), b = double(Extended(k + 1) * s);
    const Extended from[4] = {a, b, b, a};
    Point pts[4];
    for (int i = 0; i < 4; ++i) {
      const Corner c = style.Rules[i](from[i], W, H);
      pts[i] = Point{TruncTo32(c.X), TruncTo32(c.Y)};
    }
    raster::FillPolygon(p.Canvas, pts, RampColor(p.First, p.Second, k, 255),
                        raster::FillMode::Alternate);
  }
}

// Each step draws four triangles from the centre, one against each edge. Repeating the third point
// lets a four-point list draw a triangle. Opposite edges run in reverse (H - yk, W - xk), so the
// colours turn around the centre.
void Fan(Painter& p) {
  const Point c{p.W / 2, p.H / 2};
  for (int32_t k = 0; k <= 255; ++k) {
    const int32_t yk = MulDiv(k, p.H, 255), yk1 = MulDiv(k + 1, p.H, 255);
    const int32_t xk = MulDiv(k, p.W, 255), xk1 = MulDiv(k + 1, p.W, 255);
    p.Polygon({c, {0, yk}, {0, yk1}, {0, yk1}}, k, 255);
    p.Polygon({c, {p.W, p.H - yk}, {p.W, p.H - yk1}, {p.W, p.H - yk1}}, k, 255);
    p.Polygon({c, {xk, 0}, {xk1, 0}, {xk1, 0}}, k, 255);
    p.Polygon({c, {p.W - xk, p.H}, {p.W - xk1, p.H}, {p.W - xk1, p.H}}, k, 255);
  }
}

void DiagonalQuadrilateral(Painter& p) {
  for (int32_t k = 0; k <= 255; ++k) {
    // One corner slides along the diagonal from (0, 0) to (W, H) while another climbs the left
    // edge from (0, H) to (0, 0). Each shape overwrites the last.
    p.Polygon({{MulDiv(k, p.W, 255), MulDiv(k, p.H, 255)},
               {0, p.H - MulDiv(k, p.H, 255)},
               {p.W, p.H},
               {p.W, 0}},
              k, 255);
  }
}

void ClosingOntoTheDiagonal(Painter& p) {
  const int32_t hw = p.W / 2, hh = p.H / 2;
  for (int32_t k = 0; k <= 255; ++k) {
    // Two corners move from (0, 0) and (W, H) toward the centre, so the quadrilateral narrows onto
    // the diagonal from (0, H) to (W, 0).
    p.Polygon({{MulDiv(k, hw, 255), MulDiv(k, hh, 255)},
               {0, p.H},
               {p.W - MulDiv(k, hw, 255), p.H - MulDiv(k, hh, 255)},
               {p.W, 0}},
              k, 255);
  }
}

void PaintStyle(Painter& p, uint8_t style) {
  switch (style) {
    case 0: return HorizontalRamp(p);
    case 1: return VerticalRamp(p);
    case 2: return ConcentricEllipses(p);
    case 3: return NestedRectangles(p);
    case 4: return MirroredVertical(p);
    case 5: return MirroredHorizontal(p);
    case 6:
    case 7:
    case 8:
    // Styles 6 to 9 share the band painter; style - 6 picks their corner rules.
    case 9: return DiagonalBands(p, kDiagonalStyles[style - 6]);
    case 10: return Fan(p);
    case 11: return DiagonalQuadrilateral(p);
    case 12: return ClosingOntoTheDiagonal(p);
    default: return;  // nothing painted
  }
}

}  // namespace

// Each byte is c1 + k·(c2 − c1)/n, so k = 0 gives First and k = n gives Second. Red 0x00 to 0xFF
// at k = 128 of 255 gives 128.
raster::Pixel RampColor(ColorRef first, ColorRef second, int32_t k, int32_t n) {
  auto component = [&](int shift) {
    const int32_t c1 = int32_t((first >> shift) & 0xFF), c2 = int32_t((second >> shift) & 0xFF);
    return uint8_t((c1 + MulDiv(k, c2 - c1, n)) & 0xFF);
  };
  return raster::PixelFromRgb(component(0), component(8), component(16));
}

raster::Rect PaintGradient(Bitmap& dst, uint8_t style, ColorRef first, ColorRef second,
                           const Rect& rect) {
  // Only Right and Bottom size the canvas; the whole canvas, from (0, 0), is copied to the same
  // place in dst.
  Bitmap canvas(rect.Right, rect.Bottom, kUnpainted);
  Painter painter{canvas, first, second, canvas.Width(), canvas.Height()};
  // An empty canvas skips painting, so no style divides by a zero size.
  if (!canvas.IsEmpty()) PaintStyle(painter, style);
  return raster::CopyRect(dst, canvas.Bounds(), canvas, canvas.Bounds());
}

}  // namespace gradient

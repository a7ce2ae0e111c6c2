#include "raster/scan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/wide_math.h"

namespace raster::detail {

namespace {

using Span = Region::Span;

int32_t ClampTo(int64_t v, int64_t lo, int64_t hi) { return int32_t(std::clamp(v, lo, hi)); }

uint64_t ISqrt(uint64_t n) {
  uint64_t r = uint64_t(std::sqrt((long double)n));
  while (r > 0 && r > n / r) --r;
  while ((r + 1) <= n / (r + 1)) ++r;
  return r;
}

// On a row whose centre lies y/2 from the centre of an a × b ellipse box (doubled units, |y| < b),
// the ellipse's doubled half-width is t = a·sqrt(b² − y²)/b. Gives floor(t) and whether t is whole.
struct HalfWidth {
  int64_t Floor;
  bool Exact;
};

HalfWidth EllipseHalfWidth(int64_t a, int64_t b, int64_t y) {
  uint64_t d, a2, v, b2;
  if (!__builtin_mul_overflow(uint64_t(b - y), uint64_t(b + y), &d) &&
      !__builtin_mul_overflow(uint64_t(a), uint64_t(a), &a2) &&
      !__builtin_mul_overflow(a2, d, &v) &&
      !__builtin_mul_overflow(uint64_t(b), uint64_t(b), &b2)) {
    const uint64_t q = ISqrt(v / b2);
    return HalfWidth{int64_t(q), q * q * b2 == v};
  }
  // Shapes this large only occur with extreme coordinates; the 80-bit type is the same on every
  // build, so the pixels still agree.
  const long double t = (long double)a * std::sqrt((long double)(b - y) * (long double)(b + y)) /
                        (long double)b;
  const long double q = std::floor(t);
  return HalfWidth{int64_t(q), q == t};
}

}  // namespace

void ScanRoundRect(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t cornerWidth,
                   int64_t cornerHeight, const Window& window, SpanSink& sink) {
  const int64_t rowLo = std::max(top, window.Top);
  const int64_t rowHi = std::min(bottom, window.Bottom);
  if (left >= right || rowLo >= rowHi) return;
  const int64_t ew = cornerWidth, eh = cornerHeight;

  // Rows whose centre lies between the corner ellipses' centres span the full width.
  const int64_t midLo = std::clamp(CeilDiv(2 * top + eh - 1, 2), rowLo, rowHi);
  const int64_t midHi = std::clamp(FloorDiv(2 * bottom - eh - 1, 2) + 1, midLo, rowHi);

  auto cornerRow = [&](int64_t y, int64_t rowOffset) {
    const HalfWidth hw = EllipseHalfWidth(ew, eh, rowOffset);
    const int64_t xl = CeilDiv(2 * left + ew - hw.Floor - 1, 2);
    const int64_t xr = FloorDiv(2 * right - ew + hw.Floor + (hw.Exact ? 0 : 1), 2);
    const Span s{ClampTo(xl, window.Left, window.Right), ClampTo(xr, window.Left, window.Right)};
    if (s.Left < s.Right) sink.Band(int32_t(y), int32_t(y + 1), &s, 1);
  };

  for (int64_t y = rowLo; y < midLo; ++y) cornerRow(y, 2 * y + 1 - (2 * top + eh));
  if (midLo < midHi) {
    const Span s{ClampTo(left, window.Left, window.Right), ClampTo(right, window.Left, window.Right)};
    if (s.Left < s.Right) sink.Band(int32_t(midLo), int32_t(midHi), &s, 1);
  }
  for (int64_t y = midHi; y < rowHi; ++y) cornerRow(y, 2 * y + 1 - (2 * bottom - eh));
}

namespace {

struct Edge {
  int64_t XTop, YTop, YBottom, Dx, Dy;
  int Direction;  // +1 downwards, -1 upwards
};

struct Crossing {
  int64_t X;
  int Direction;
};

// First pixel column whose centre lies at or right of the edge on row y.
int64_t CrossingColumn(const Edge& e, int64_t y) {
  int64_t a, b, n;
  if (!__builtin_mul_overflow(2 * e.XTop - 1, e.Dy, &a) &&
      !__builtin_mul_overflow(2 * y + 1 - 2 * e.YTop, e.Dx, &b) &&
      !__builtin_add_overflow(a, b, &n)) {
    return CeilDiv(n, 2 * e.Dy);
  }
  const long double num = (long double)(2 * e.XTop - 1) * (long double)e.Dy +
                          (long double)(2 * y + 1 - 2 * e.YTop) * (long double)e.Dx;
  const long double x = std::ceil(num / (long double)(2 * e.Dy));
  return int64_t(std::clamp(x, -9.0e18L, 9.0e18L));
}

}  // namespace

void ScanPolygon(std::span<const Point> points, FillMode mode, const Window& window,
                 SpanSink& sink) {
  if (points.size() < 3) return;
  std::vector<Edge> edges;
  edges.reserve(points.size());
  int64_t minY = INT64_MAX, maxY = INT64_MIN;
  for (size_t k = 0; k < points.size(); ++k) {
    const Point& p = points[k];
    const Point& q = points[(k + 1) % points.size()];
    if (p.Y == q.Y) continue;
    const bool down = p.Y < q.Y;
    const Point& t = down ? p : q;
    const Point& b = down ? q : p;
    edges.push_back(Edge{t.X, t.Y, b.Y, int64_t(b.X) - t.X, int64_t(b.Y) - t.Y, down ? 1 : -1});
    minY = std::min<int64_t>(minY, t.Y);
    maxY = std::max<int64_t>(maxY, b.Y);
  }
  if (edges.empty()) return;

  std::vector<Crossing> crossings;
  std::vector<Span> spans;
  const int64_t rowLo = std::max(minY, window.Top);
  const int64_t rowHi = std::min(maxY, window.Bottom);
  for (int64_t y = rowLo; y < rowHi; ++y) {
    crossings.clear();
    for (const Edge& e : edges) {
      if (e.YTop <= y && y < e.YBottom) crossings.push_back({CrossingColumn(e, y), e.Direction});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.X < b.X; });
    spans.clear();
    auto add = [&](int64_t x0, int64_t x1) {
      const int32_t l = ClampTo(x0, window.Left, window.Right);
      const int32_t r = ClampTo(x1, window.Left, window.Right);
      if (l >= r) return;
      if (!spans.empty() && spans.back().Right >= l) {
        spans.back().Right = std::max(spans.back().Right, r);
      } else {
        spans.push_back(Span{l, r});
      }
    };
    if (mode == FillMode::Alternate) {
      for (size_t k = 0; k + 1 < crossings.size(); k += 2) add(crossings[k].X, crossings[k + 1].X);
    } else {
      int winding = 0;
      for (size_t k = 0; k + 1 < crossings.size(); ++k) {
        winding += crossings[k].Direction;
        if (winding != 0) add(crossings[k].X, crossings[k + 1].X);
      }
    }
    if (!spans.empty()) sink.Band(int32_t(y), int32_t(y + 1), spans.data(), spans.size());
  }
}

}  // namespace raster::detail

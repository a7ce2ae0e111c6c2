#include "raster/scan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "raster/wide_math.h"

namespace raster::detail {

namespace {

using Span = Region::Span;

int32_t ClampTo(int64_t v, int64_t lo, int64_t hi) { return int32_t(std::clamp(v, lo, hi)); }

// floor(sqrt(n)): the floating-point root is within a few units, then exact integer checks (by
// multiplying, so no division per row).
uint64_t ISqrt(uint64_t n) {
  uint64_t r = uint64_t(std::sqrt(double(n)));
  uint64_t square;
  while (r > 0 && (__builtin_mul_overflow(r, r, &square) || square > n)) --r;
  while (!__builtin_mul_overflow(r + 1, r + 1, &square) && square <= n) ++r;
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

// One polygon edge, top to bottom, covering the rows whose centre lies in [YTop, YBottom). On a
// row y its crossing is the first pixel column whose centre lies at or right of the edge:
// Column = ceil(N / D) with N = (2·XTop − 1)·Dy + (2y + 1 − 2·YTop)·Dx and D = 2·Dy. Moving down
// a row adds 2·Dx to N, so the column is stepped exactly with a remainder (Error = Column·D − N)
// instead of dividing on every row; an edge whose N could pass 64 bits divides row by row.
struct Edge {
  int64_t XTop, YTop, YBottom, Dx, Dy;
  int32_t Direction;  // winding contribution: +1 downwards, -1 upwards, times the polygon's sign
  bool Stepped;       // N stays within 64 bits over the edge's rows
};

// An edge while the scan is on its rows, packed for the row loop.
struct Crossing {
  int64_t Column;
  int64_t Error;  // Column·D − N, in [0, D)
  int64_t StepColumns, StepError, Denominator;
  int64_t Bottom;
  int32_t Direction;
  uint32_t Edge;  // index of the edge, for those that divide row by row
};

int64_t Numerator(const Edge& e, int64_t y) {
  return (2 * e.XTop - 1) * e.Dy + (2 * y + 1 - 2 * e.YTop) * e.Dx;
}

// The crossing column on row y for any edge: exact while the products fit in 64 bits, otherwise
// in 80-bit arithmetic (only edges millions of pixels long get there).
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

bool FitsStepping(const Edge& e) {
  // |N| <= |2·XTop − 1|·Dy + 2·Dy·|Dx| over the edge's rows, and Column·D adds less than D.
  int64_t a, b, sum;
  return !__builtin_mul_overflow(std::abs(2 * e.XTop - 1), e.Dy, &a) &&
         !__builtin_mul_overflow(2 * e.Dy, std::abs(e.Dx), &b) &&
         !__builtin_add_overflow(a, b, &sum) && !__builtin_add_overflow(sum, 2 * e.Dy, &sum);
}

Crossing StartAt(const Edge& e, uint32_t index, int64_t y) {
  Crossing c{0, 0, 0, 0, 0, e.YBottom, e.Direction, index};
  if (!e.Stepped) {
    c.Column = CrossingColumn(e, y);
    return c;
  }
  const int64_t d = 2 * e.Dy, n = Numerator(e, y);
  c.Column = CeilDiv(n, d);
  c.Error = c.Column * d - n;
  c.StepColumns = FloorDiv(2 * e.Dx, d);
  c.StepError = 2 * e.Dx - c.StepColumns * d;
  c.Denominator = d;
  return c;
}

// The edges of one or more polygons, scanned together: with the winding rule and every polygon
// oriented alike this gives the union of simple polygons in one pass.
class EdgeTable {
 public:
  explicit EdgeTable(size_t edges) { edges_.reserve(edges); }

  void AddPolygon(std::span<const Point> points, int sign) {
    for (size_t k = 0; k < points.size(); ++k) Add(points[k], points[(k + 1) % points.size()], sign);
  }

  void Scan(FillMode mode, const Window& window, SpanSink& sink);

 private:
  void Add(const Point& p, const Point& q, int sign) {
    if (p.Y == q.Y) return;
    const bool down = p.Y < q.Y;
    const Point& t = down ? p : q;
    const Point& b = down ? q : p;
    Edge e{t.X, t.Y, b.Y, int64_t(b.X) - t.X, int64_t(b.Y) - t.Y, (down ? 1 : -1) * sign, false};
    e.Stepped = FitsStepping(e);
    edges_.push_back(e);
  }

  std::vector<Edge> edges_;
};

void EdgeTable::Scan(FillMode mode, const Window& window, SpanSink& sink) {
  if (edges_.empty()) return;
  std::sort(edges_.begin(), edges_.end(),
            [](const Edge& a, const Edge& b) { return a.YTop < b.YTop; });
  int64_t maxY = INT64_MIN;
  for (const Edge& e : edges_) maxY = std::max(maxY, e.YBottom);
  const int64_t rowHi = std::min(maxY, window.Bottom);

  std::vector<Crossing> active;
  active.reserve(edges_.size());
  std::vector<Span> spans(edges_.size() / 2 + 1);
  size_t next = 0;
  int64_t y = std::max(edges_.front().YTop, window.Top);
  int64_t firstEnd = INT64_MAX;  // the first row an active edge no longer covers
  while (y < rowHi) {
    if (firstEnd <= y) {
      active.erase(std::remove_if(active.begin(), active.end(),
                                  [y](const Crossing& c) { return c.Bottom <= y; }),
                   active.end());
      firstEnd = INT64_MAX;
      for (const Crossing& c : active) firstEnd = std::min(firstEnd, c.Bottom);
    }
    for (; next < edges_.size() && edges_[next].YTop <= y; ++next) {
      const Edge& e = edges_[next];
      if (e.YBottom <= y) continue;
      active.push_back(StartAt(e, uint32_t(next), y));
      firstEnd = std::min(firstEnd, e.YBottom);
    }
    if (active.empty()) {
      if (next == edges_.size()) break;
      y = edges_[next].YTop;
      continue;
    }
    // Crossings move little from row to row: insertion sort is close to linear here.
    for (size_t k = 1; k < active.size(); ++k) {
      if (active[k - 1].Column <= active[k].Column) continue;
      const Crossing c = active[k];
      size_t j = k;
      for (; j > 0 && active[j - 1].Column > c.Column; --j) active[j] = active[j - 1];
      active[j] = c;
    }

    // A row holds at most one span per pair of crossings: room for them all was made up front.
    size_t count = 0;
    const auto add = [&](int64_t x0, int64_t x1) {
      const int32_t l = ClampTo(x0, window.Left, window.Right);
      const int32_t r = ClampTo(x1, window.Left, window.Right);
      if (l >= r) return;
      if (count > 0 && spans[count - 1].Right >= l) {
        spans[count - 1].Right = std::max(spans[count - 1].Right, r);
      } else {
        spans[count++] = Span{l, r};
      }
    };
    if (mode == FillMode::Alternate) {
      for (size_t k = 0; k + 1 < active.size(); k += 2) add(active[k].Column, active[k + 1].Column);
    } else {
      // Only where the winding number leaves or returns to zero does a span start or end.
      int winding = 0;
      int64_t start = 0;
      for (const Crossing& c : active) {
        const int before = winding;
        winding += c.Direction;
        if (before == 0 && winding != 0) {
          start = c.Column;
        } else if (before != 0 && winding == 0) {
          add(start, c.Column);
        }
      }
    }
    if (count > 0) sink.Band(int32_t(y), int32_t(y + 1), spans.data(), count);
    for (Crossing& c : active) {
      if (c.Denominator == 0) {
        c.Column = CrossingColumn(edges_[c.Edge], y + 1);
        continue;
      }
      // Branch-free: whether the remainder wraps is as good as random from row to row.
      c.Column += c.StepColumns;
      c.Error -= c.StepError;
      const int64_t wrapped = c.Error >> 63;  // all ones when negative
      c.Error += wrapped & c.Denominator;
      c.Column -= wrapped;
    }
    ++y;
  }
}

// Twice the signed area of the triangle, or nullopt when it cannot be had in 64 bits.
std::optional<int64_t> DoubledArea(const Triangle& t) {
  const int64_t ax = int64_t(t.B.X) - t.A.X, ay = int64_t(t.B.Y) - t.A.Y;
  const int64_t bx = int64_t(t.C.X) - t.A.X, by = int64_t(t.C.Y) - t.A.Y;
  int64_t p, q, r;
  if (__builtin_mul_overflow(ax, by, &p) || __builtin_mul_overflow(ay, bx, &q) ||
      __builtin_sub_overflow(p, q, &r)) {
    return std::nullopt;
  }
  return r;
}

}  // namespace

void ScanPolygon(std::span<const Point> points, FillMode mode, const Window& window,
                 SpanSink& sink) {
  if (points.size() < 3) return;
  EdgeTable table(points.size());
  table.AddPolygon(points, 1);
  table.Scan(mode, window, sink);
}

bool ScanTriangleUnion(std::span<const Triangle> triangles, const Window& window, SpanSink& sink) {
  // Each triangle turned to wind positively counts 1 inside and 0 outside, so the winding sum of
  // all of them is non-zero exactly on their union, pixel centres and edge rule included.
  EdgeTable table(3 * triangles.size());
  for (const Triangle& t : triangles) {
    const std::optional<int64_t> area = DoubledArea(t);
    if (!area) return false;
    if (*area == 0) continue;  // covers no pixel centre
    const Point corners[] = {t.A, t.B, t.C};
    table.AddPolygon(corners, *area > 0 ? 1 : -1);
  }
  table.Scan(FillMode::Winding, window, sink);
  return true;
}

}  // namespace raster::detail

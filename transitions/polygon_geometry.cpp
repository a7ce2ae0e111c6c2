#include "transitions/polygon_geometry.h"

#include <cmath>
#include <numbers>
#include <span>

#include "base/numbers.h"
#include "transitions/arithmetic.h"

namespace transitions {
namespace {

using base::Extended;
using raster::Point;

int32_t CeilOf(Extended v) { return int32_t(base::Ceil(v)); }

enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// A right triangle in a corner of the picture, legs lx along the edge and ly down (or up) the
// side: (corner, corner ± ly, corner ∓ lx).
void AddCornerTriangle(StepTriangles& out, Corner corner, int32_t lx, int32_t ly, int32_t w,
                       int32_t h) {
  switch (corner) {
    case TopLeft: out.Add({0, 0}, {0, ly}, {lx, 0}); break;
    case TopRight: out.Add({w, 0}, {w, ly}, {w - lx, 0}); break;
    case BottomRight: out.Add({w, h}, {w, h - ly}, {w - lx, h}); break;
    case BottomLeft: out.Add({0, h}, {0, h - ly}, {lx, h}); break;
  }
}

// Clocks (7, 8): the quarter the hand is in at step i, and its tip's distance from that
// quarter's starting corner. Quarters alternate between the first and the second edge length.
struct ClockQuarter {
  int32_t Quarter;  // 0..3
  int32_t Tip;
};

ClockQuarter ClockTip(int32_t i, int32_t n, int32_t firstEdge, int32_t secondEdge) {
  const Extended q1 = Extended(n) / 4;
  const Extended q2 = Extended(n) / 2;
  const Extended q3 = Extended(Mul32(3, n)) / 4;
  if (i <= q1) return {0, CeilOf(Quotient(Mul32(Mul32(4, i), firstEdge), n))};
  // (i − quarter start) × 4 × edge / N, evaluated left to right.
  auto along = [&](Extended start, int32_t edge) {
    return CeilOf(Quotient((Extended(i) - start) * 4 * edge, n));
  };
  if (i <= q2) return {1, along(q1, secondEdge)};
  if (i <= q3) return {2, along(q2, firstEdge)};
  return {3, along(q3, secondEdge)};
}

raster::Point ChaosPoint(Extended theta, int32_t w, Extended rx, Extended ry) {
  return {w / 2 + int32_t(base::Round(std::cos(theta) * rx)),
          w / 2 + int32_t(base::Round(std::sin(theta) * ry))};
}

void AddTriangles(StepTriangles& out, int32_t i, int32_t n, int32_t w, int32_t h) {
  const int32_t half = TrianglesHalfCount(n);
  const int32_t lx = CeilOf(Quotient(Quotient(Mul32(i, w), half), 3));
  const int32_t ly = CeilOf(Quotient(Quotient(Mul32(i, h), half), 3));
  out.Add({0, 0}, {0, ly}, {lx, 0});
  for (int32_t c = 0; c <= 6; ++c) {
    const int32_t xc = Mul32(c, w) / 6;
    for (int32_t r = 0; r <= 6; ++r) {
      const int32_t yr = Mul32(r, h) / 6;
      out.Add({xc, yr}, {xc, yr + ly}, {xc + lx, yr});
    }
  }
}

// Quarter clocks (12 to 15): a hand pivoting at a corner whose tip runs (W + H)/N per step along
// the two far edges. `first` is the first edge's length. The first phase spans from the hand's
// start to the tip at D(i); the step whose tip passes the far corner copies that whole half of
// the picture; later steps span from the far corner to the tip at E − first on the second edge.
void AddQuarterClock(StepTriangles& out, int32_t variant, int32_t i, int32_t n, int32_t w,
                     int32_t h) {
  const int32_t span = w + h;
  auto d = [&](int32_t j) { return base::Ceil(Quotient(Mul32(j, span), n)); };
  const int32_t first = (variant == 12 || variant == 14) ? w : h;
  const int64_t tip = d(i);
  if (tip <= first) {
    const int32_t t = int32_t(tip);
    switch (variant) {
      case 12: out.Add({0, 0}, {0, h}, {t, 0}); break;
      case 13: out.Add({w, h}, {0, h}, {w, h - t}); break;
      case 14: out.Add({w, h}, {w, 0}, {w - t, h}); break;
      case 15: out.Add({0, 0}, {w, 0}, {0, t}); break;
    }
    return;
  }
  if (d(i - 1) <= first) {
    switch (variant) {
      case 12: out.Add({0, 0}, {0, h}, {w, 0}); break;
      case 13: out.Add({0, h}, {w, h}, {w, 0}); break;
      case 14: out.Add({w, h}, {w, 0}, {0, h}); break;
      case 15: out.Add({w, 0}, {0, 0}, {0, h}); break;
    }
    return;
  }
  // The tip on the second edge: E − first, the ceiling taken after the subtraction.
  const int32_t t = CeilOf(Quotient(Mul32(i, span), n) - first);
  switch (variant) {
    case 12: out.Add({w, 0}, {0, h}, {w, t}); break;
    case 13: out.Add({w, 0}, {0, h}, {w - t, 0}); break;
    case 14: out.Add({0, h}, {w, 0}, {0, h - t}); break;
    case 15: out.Add({0, h}, {w, 0}, {t, h}); break;
  }
}

}  // namespace

int32_t TrianglesHalfCount(int32_t stepCount) {
  return int32_t(base::Ceil(Extended(stepCount) / 2));
}

int32_t TrianglesStepIndex(int32_t i, int32_t stepCount) {
  return i > TrianglesHalfCount(stepCount) ? stepCount + 1 : i;
}

StepTriangles PolygonTriangles(int32_t variant, int32_t i, int32_t n, int32_t w, int32_t h) {
  StepTriangles out;
  const Point c{w / 2, h / 2};
  auto x = [&] { return CeilOf(Quotient(Mul32(i, w), n)); };
  auto y = [&] { return CeilOf(Quotient(Mul32(i, h), n)); };

  switch (variant) {
    case 1: case 2: case 3: case 4: {
      const int32_t x2 = CeilOf(Quotient(Mul32(Mul32(2, i), w), n));
      const int32_t y2 = CeilOf(Quotient(Mul32(Mul32(2, i), h), n));
      AddCornerTriangle(out, Corner(variant - 1), x2, y2, w, h);
      break;
    }
    case 5: {
      const int32_t px = x(), py = y();
      out.Add({0, 0}, c, {px, 0});
      out.Add({0, h}, c, {0, h - py});
      out.Add({w, h}, c, {w - px, h});
      out.Add({w, 0}, c, {w, py});
      break;
    }
    case 6: {
      const int32_t px = x(), py = y();
      out.Add({w, 0}, c, {w - px, 0});
      out.Add({0, 0}, c, {0, py});
      out.Add({0, h}, c, {px, h});
      out.Add({w, h}, c, {w, h - py});
      break;
    }
    case 7: {
      const ClockQuarter q = ClockTip(i, n, w, h);
      switch (q.Quarter) {
        case 0: out.Add({0, 0}, c, {q.Tip, 0}); break;
        case 1: out.Add({w, 0}, c, {w, q.Tip}); break;
        case 2: out.Add({w, h}, c, {w - q.Tip, h}); break;
        default: out.Add({0, h}, c, {0, h - q.Tip}); break;
      }
      break;
    }
    case 8: {
      const ClockQuarter q = ClockTip(i, n, h, w);
      switch (q.Quarter) {
        case 0: out.Add({0, 0}, c, {0, q.Tip}); break;
        case 1: out.Add({0, h}, c, {q.Tip, h}); break;
        case 2: out.Add({w, h}, c, {w, h - q.Tip}); break;
        default: out.Add({w, 0}, c, {w - q.Tip, 0}); break;
      }
      break;
    }
    case 9: {
      const Extended rx = Quotient(Mul32(i, h), n);
      const Extended ry = Quotient(Mul32(i, w), n);
      const Extended theta = i;
      const Extended quarterTurn = theta + std::numbers::pi_v<Extended> / 2;
      out.Add(c, ChaosPoint(theta, w, rx, ry), ChaosPoint(quarterTurn, w, rx, ry));
      break;
    }
    case 10: {
      const int32_t px = x(), py = y();
      out.Add({0, 0}, {0, h}, {px, h - py});
      out.Add({w, h}, {w, 0}, {w - px, py});
      break;
    }
    case 11: AddTriangles(out, i, n, w, h); break;
    case 12: case 13: case 14: case 15: AddQuarterClock(out, variant, i, n, w, h); break;
    case 16: case 18: case 19: {
      const int32_t lx = x(), ly = y();
      static constexpr Corner kAll[] = {TopLeft, TopRight, BottomRight, BottomLeft};
      static constexpr Corner kFirstPair[] = {TopLeft, BottomRight};
      static constexpr Corner kSecondPair[] = {TopRight, BottomLeft};
      std::span<const Corner> corners =
          variant == 16 ? std::span<const Corner>(kAll)
                        : (variant == 18 ? std::span<const Corner>(kFirstPair) : kSecondPair);
      for (Corner corner : corners) AddCornerTriangle(out, corner, lx, ly, w, h);
      break;
    }
    case 17: {
      const int32_t dx = x(), dy = y();
      out.Add(c, {c.X, c.Y - dy}, {c.X - dx, c.Y});
      out.Add(c, {c.X, c.Y - dy}, {c.X + dx, c.Y});
      out.Add(c, {c.X, c.Y + dy}, {c.X + dx, c.Y});
      out.Add(c, {c.X, c.Y + dy}, {c.X - dx, c.Y});
      break;
    }
    default: break;
  }
  return out;
}

}  // namespace transitions

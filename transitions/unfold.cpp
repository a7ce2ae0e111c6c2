// The unfold and line effects: every variant is a set of strips (MovingStrip) that copy the new
// frame where they pass. A strip as wide as its step wipes; one half as wide leaves lines that a
// later strip fills; one that starts outside the frame enters late, which staggers the parts.
#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/pieces.h"

namespace transitions {
namespace {

using base::Extended;

// One strip's setup values, in the order MovingStrip::Setup takes them.
struct Strip {
  int32_t X = 0, Y = 0, SizeX = 0, SizeY = 0, Steps = 0;
  double StepX = 0, StepY = 0;
};

// A pass advances at most this many strips.
constexpr size_t kMaxStripsPerPass = 40;

int32_t CeilOf(Extended v) { return int32_t(base::Ceil(v)); }
int32_t RoundOf(Extended v) { return int32_t(base::Round(v)); }

// Part i (1..10) of a frame side `size` split in ten starts at Round((i−1)·size / 10).
int32_t TenthEdge(int32_t i, int32_t size) { return RoundOf(Quotient((i - 1) * size, 10)); }

// How one parity of the 32-band variants moves along its band.
struct BandMove {
  int32_t Start;       // start on the wipe axis, in frame lengths (−1: a whole frame before it)
  int32_t Direction;   // +1 away from the origin, −1 towards it (negative size and step)
  int32_t StepsPerN;   // the step count is StepsPerN·n + ExtraSteps
  int32_t ExtraSteps;
};

struct BandVariant {
  bool Horizontal;  // horizontal bands wiped along x, else vertical bands wiped along y
  BandMove Even, Odd;
};

// Effects 47–56, by variant − 25: even bands at once, odd ones a frame later or from the other
// side.
constexpr BandVariant kBandVariants[] = {
    {true, {0, 1, 1, 0}, {-1, 1, 2, 0}},
    {true, {1, -1, 1, 1}, {2, -1, 2, 1}},
    {true, {0, 1, 1, 0}, {2, -1, 2, 1}},
    {true, {1, -1, 1, 1}, {-1, 1, 2, 0}},
    {true, {0, 1, 1, 0}, {1, -1, 1, 1}},
    {false, {0, 1, 1, 0}, {-1, 1, 2, 0}},
    {false, {1, -1, 1, 1}, {2, -1, 2, 1}},
    {false, {0, 1, 1, 0}, {2, -1, 2, 1}},
    {false, {1, -1, 1, 1}, {-1, 1, 2, 0}},
    {false, {0, 1, 1, 0}, {1, -1, 1, 1}},
};

class StripPlan {
 public:
  StripPlan(int32_t w, int32_t h, int32_t n) : W(w), H(h), n(n) {
    strips_.reserve(kMaxStripsPerPass);
  }

  std::vector<Strip> For(int32_t variant);

 private:
  void Add(int32_t x, int32_t y, int32_t sizeX, int32_t sizeY, int32_t steps, Extended stepX,
           Extended stepY) {
    strips_.push_back(Strip{x, y, sizeX, sizeY, steps, double(stepX), double(stepY)});
  }
  void Bands(const BandVariant& v);
  // Effects 41 and 42: each set i of strips starts further out and runs longer.
  int32_t StaggeredSteps(int32_t i) const { return RoundOf(0.15L * n * (i - 1) + n); }

  const int32_t W, H, n;
  std::vector<Strip> strips_;
};

void StripPlan::Bands(const BandVariant& v) {
  const int32_t length = v.Horizontal ? W : H;
  const Extended step = Quotient(length, n);
  const int32_t size = CeilOf(step);
  const int32_t band = CeilOf(Quotient(v.Horizontal ? H : W, 32));
  for (int32_t j = 0; j < 32; ++j) {
    const BandMove& m = j % 2 == 0 ? v.Even : v.Odd;
    const int32_t start = m.Start * length, steps = m.StepsPerN * n + m.ExtraSteps;
    if (v.Horizontal) {
      Add(start, j * band, m.Direction * size, band, steps, m.Direction * step, 0);
    } else {
      Add(j * band, start, band, m.Direction * size, steps, 0, m.Direction * step);
    }
  }
}

std::vector<Strip> StripPlan::For(int32_t variant) {
  const int32_t W2 = W / 2, H2 = H / 2;
  // Quotients by n are taken where a variant uses them, so that a zero n raises only there.
  auto dx = [this] { return Quotient(W, n); };
  auto dy = [this] { return Quotient(H, n); };
  auto tenthW = [this] { return CeilOf(Quotient(W, 10)); };
  auto tenthH = [this] { return CeilOf(Quotient(H, 10)); };
  strips_.clear();
  switch (variant) {
    case 1:  // from the left
      Add(0, 0, CeilOf(dx()), H, n, dx(), 0);
      break;
    case 2:  // from the right
      Add(W, 0, -CeilOf(dx()), H, n + 1, -dx(), 0);
      break;
    case 3:  // from the top
      Add(0, 0, W, CeilOf(dy()), n, 0, dy());
      break;
    case 4:  // from the bottom
      Add(0, H, W, -CeilOf(dy()), n + 1, 0, -dy());
      break;
    case 5:  // from the corners: a column and a row that meet in an L
      Add(0, -H, CeilOf(dx()), H, n, dx(), dy());
      Add(-W, 0, W + CeilOf(dx()), CeilOf(dy()), n, dx(), dy());
      break;
    case 6:
      Add(W, -H, -CeilOf(dx()), H, n + 1, -dx(), dy());
      Add(2 * W, 0, -W - CeilOf(dx()), CeilOf(dy()), n + 1, -dx(), dy());
      break;
    case 7:
      Add(W, 2 * H, -CeilOf(dx()), -H, n + 1, -dx(), -dy());
      Add(2 * W, H, -W - CeilOf(dx()), -CeilOf(dy()), n + 1, -dx(), -dy());
      break;
    case 8:
      Add(0, 2 * H, CeilOf(dx()), -H, n + 1, dx(), -dy());
      Add(-W, H, W + CeilOf(dx()), -CeilOf(dy()), n + 1, dx(), -dy());
      break;
    case 9: {  // both sides to the middle
      const Extended q = Quotient(W, 2 * n);
      Add(0, 0, CeilOf(q), H, n, q, 0);
      Add(W, 0, -CeilOf(q), H, n + 1, -q, 0);
      break;
    }
    case 10: {  // the middle to both sides
      const Extended q = dx() / 2;
      Add(W2, 0, CeilOf(q), H, n, q, 0);
      Add(W2, 0, -CeilOf(q), H, n + 1, -q, 0);
      break;
    }
    case 11: {  // four quarter windows from beyond the corners
      const Extended qx = Quotient(W / 2.0L, n), qy = Quotient(H / 2.0L, n);
      Add(-W2, -H2, W2, H2, n + 1, qx, qy);
      Add(W + W2, H + H2, -W2, -H2, n + 1, -qx, -qy);
      Add(W + W2, -H2, -W2, H2, n + 2, -qx, qy);
      Add(-W2, H + H2, W2, -H2, n + 2, qx, -qy);
      break;
    }
    case 12: {  // each quarter from its outer edge, turning round the centre
      const Extended qx = Quotient(W / 2.0L, n), qy = Quotient(H / 2.0L, n);
      Add(0, 0, CeilOf(dx() / 2), CeilOf(H / 2.0L), n + 1, qx, 0);
      Add(W2, 0, CeilOf(W / 2.0L), CeilOf(dy() / 2), n + 1, 0, qy);
      Add(W, H2, CeilOf(dx() / 2), CeilOf(H / 2.0L), n + 1, -qx, 0);
      Add(0, H, CeilOf(W / 2.0L), CeilOf(dy() / 2), n + 1, 0, -qy);
      break;
    }
    case 13:  // ten columns from alternate edges
      for (int32_t i = 1; i <= 10; ++i) {
        if (i % 2 == 1) {
          Add(TenthEdge(i, W), 0, tenthW(), CeilOf(dy()), n, 0, dy());
        } else {
          Add(TenthEdge(i, W), H, tenthW(), -CeilOf(dy()), n + 1, 0, -dy());
        }
      }
      break;
    case 14:  // ten columns, each starting n div 2 steps after its neighbour
      for (int32_t i = 1; i <= 10; ++i) {
        Add(TenthEdge(i, W), RoundOf(0.5L * H * (i - 1) - H * (i - 1)), tenthW(), CeilOf(dy()),
            n + (i - 1) * (n / 2), 0, dy());
      }
      break;
    case 15:  // ten rows from alternate edges
      for (int32_t i = 1; i <= 10; ++i) {
        if (i % 2 == 1) {
          Add(0, TenthEdge(i, H), CeilOf(dx()), tenthH(), n, dx(), 0);
        } else {
          Add(W, TenthEdge(i, H), -CeilOf(dx()), tenthH(), n + 1, -dx(), 0);
        }
      }
      break;
    case 16:  // ten rows, each starting n div 2 steps after its neighbour
      for (int32_t i = 1; i <= 10; ++i) {
        Add(RoundOf(0.5L * W * (i - 1) - W * (i - 1)), TenthEdge(i, H), CeilOf(dx()), tenthH(),
            n + (i - 1) * (n / 2), dx(), 0);
      }
      break;
    case 17:
      Add(0, 0, W2, CeilOf(dy()), n, 0, dy());
      Add(W2, H, W, -CeilOf(dy()), n + 1, 0, -dy());
      break;
    case 18:
      Add(0, 0, CeilOf(dx()), H2, n, dx(), 0);
      Add(W, H2, -CeilOf(dx()), H, n + 1, -dx(), 0);
      break;
    case 19:  // ten rows from both ends towards a diagonal meeting line
      for (int32_t i = 1; i <= 10; ++i) {
        Add(RoundOf(0.75L * W * (i - 1) - W * (i - 1)), (i - 1) * H / 10, CeilOf(dx() + 1),
            tenthH(), StaggeredSteps(i), dx(), 0);
      }
      for (int32_t i = 1; i <= 10; ++i) {
        Add(RoundOf(W * i - 0.75L * W * (i - 1)), (11 - i) * H / 10, -CeilOf(dx() + 1), tenthH(),
            StaggeredSteps(i), -dx(), 0);
      }
      break;
    case 20:  // the same with ten columns
      for (int32_t i = 1; i <= 10; ++i) {
        Add((i - 1) * W / 10, RoundOf(0.75L * H * (i - 1) - H * (i - 1)), tenthW(),
            CeilOf(dy() + 1), StaggeredSteps(i), 0, dy());
      }
      for (int32_t i = 1; i <= 10; ++i) {
        Add((11 - i) * W / 10, RoundOf(H * i - 0.75L * H * (i - 1)), tenthW(), -CeilOf(dy()),
            StaggeredSteps(i), 0, -dy());
      }
      break;
    case 21:
    case 23: {  // lines half a step wide from the left; filled from the right or on the way back
      const int32_t m = std::min(n, W / 2);
      const Extended step = Quotient(W, m);
      Add(0, 0, CeilOf(step / 2), H, m, step, 0);
      if (variant == 21) {
        Add(W, 0, -CeilOf(step / 2), H, m, -step, 0);
      } else {
        Add(2 * W, 0, -CeilOf(step / 2 + 1), H, 2 * m, -step, 0);
      }
      break;
    }
    case 22:
    case 24: {  // the same with horizontal lines from the top
      const int32_t m = std::min(n, H / 2);
      const Extended step = Quotient(H, m);
      Add(0, 0, W, CeilOf(step / 2), m, 0, step);
      if (variant == 22) {
        Add(0, H, W, -CeilOf(step / 2), m, 0, -step);
      } else {
        Add(0, 2 * H, W, -CeilOf(step / 2 + 1), 2 * m, 0, -step);
      }
      break;
    }
    case 25: case 26: case 27: case 28: case 29:
    case 30: case 31: case 32: case 33: case 34:
      Bands(kBandVariants[variant - 25]);
      break;
    case 35: case 36: case 37: case 38: {  // cross lines: a first crossing each way, then back
      const int32_t m = std::min(n, H / 2);
      const Extended sx = Quotient(W, m), sy = Quotient(H, m);
      const bool fromLeft = variant <= 36, fromBottom = variant % 2 == 1;
      if (fromLeft) {
        Add(0, 0, CeilOf(sx / 2), H, m, sx, 0);
      } else {
        Add(W - 1, 0, -CeilOf(sx / 2), H, m, -sx, 0);
      }
      if (fromBottom) {
        Add(0, H - 1, W, -CeilOf(sy / 2), m, 0, -sy);
        Add(0, -H - 1, W, CeilOf(sy / 2 + 1), 2 * m, 0, sy);
      } else {
        Add(0, 0, W, CeilOf(sy / 2), m, 0, sy);
        Add(0, 2 * H, W, -CeilOf(sy / 2 + 1), 2 * m, 0, -sy);
      }
      if (fromLeft) {
        Add(2 * W, 0, -CeilOf(sx / 2 + 1), H, 2 * m, -sx, 0);
      } else {
        Add(-W - 1, 0, CeilOf(sx / 2 + 1), H, 2 * m, sx, 0);
      }
      break;
    }
    case 39: {  // ten columns one after another, alternating direction
      const int32_t k = std::max(4, n / 3);
      const Extended step = Quotient(H, k);
      for (int32_t i = 1; i <= 10; ++i) {
        if (i % 2 == 1) {
          Add(TenthEdge(i, W), -(i - 1) * H, tenthW(), CeilOf(step), i * k, 0, step);
        } else {
          Add(TenthEdge(i, W), i * H, tenthW(), -CeilOf(step), i * k + 1, 0, -step);
        }
      }
      break;
    }
    case 40: {  // the same with ten rows
      const int32_t k = std::max(4, n / 3);
      const Extended step = Quotient(W, k);
      for (int32_t i = 1; i <= 10; ++i) {
        if (i % 2 == 1) {
          Add(-(i - 1) * W, TenthEdge(i, H), CeilOf(step), tenthH(), i * k, step, 0);
        } else {
          Add(i * W, TenthEdge(i, H), -CeilOf(step), tenthH(), i * k + 1, -step, 0);
        }
      }
      break;
    }
    case 41:
    case 42: {  // four sweeps one after another, each a quarter step further on
      const int32_t m = std::min(n / 4, H / 4);
      const Extended step = Quotient(variant == 41 ? W : H, m);
      const int32_t c = CeilOf(step / 4);
      for (int32_t j = 0; j < 4; ++j) {
        if (variant == 41) {
          Add(j * c - j * W, 0, c, H, (j + 1) * m, step, 0);
        } else {
          Add(0, j * c - j * H, W, c, (j + 1) * m, 0, step);
        }
      }
      break;
    }
    default:
      break;
  }
  return std::move(strips_);
}

}  // namespace

FamilySteps UnfoldTransition(FamilyContext& c, int32_t variant) {
  const std::vector<Strip> plan = StripPlan(c.W, c.H, c.Steps()).For(variant);
  std::vector<MovingStrip> strips(std::min(plan.size(), kMaxStripsPerPass));
  for (size_t i = 0; i < strips.size(); ++i) {
    const Strip& s = plan[i];
    strips[i].Setup(s.X, s.Y, s.SizeX, s.SizeY, s.Steps, s.StepX, s.StepY, c.Target, c.Source);
  }
  if (strips.empty()) co_return;
  for (;;) {
    bool more = false;
    for (MovingStrip& strip : strips) more = strip.Advance() || more;
    if (!more) co_return;
    co_yield StepPause{};
  }
}

}  // namespace transitions

// The ellipse effects copy the whole new frame through a rounded-rectangle clip that changes
// every step: a centred ellipse growing (Ellipse Out) or a hole closing around a shrinking one
// (Ellipse In), or an ellipse growing from one edge whose corners then straighten until it
// covers the picture (the four side variants).
#include <algorithm>
#include <optional>

#include "base/numbers.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"

namespace transitions {
namespace {

using base::Extended;
using raster::Rect;
using raster::Region;

struct EllipseGeometry {
  int32_t W = 0, H = 0, N = 0;
  int32_t CellWidth = 0;   // Ceil(W / N)
  int32_t CellHeight = 0;  // Ceil(H / N)
};

int32_t CeilQuotient(Extended a, Extended b) { return int32_t(base::Ceil(Quotient(a, b))); }

// The corner size of the closing phase for one side of length `side`: it shrinks from about
// the side to 0 as i runs from 0.9 N to 1.4 N.
int32_t ClosingCorner(const EllipseGeometry& g, int32_t i, int32_t side) {
  const Extended shrink = (Extended(i) - 0.9L * g.N) * Quotient(side, g.N) * 2;
  return int32_t(std::max<int64_t>(0, side - base::Ceil(shrink)));
}

Region RoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                 int32_t cornerHeight) {
  return Region::FromRoundRect(Rect{left, top, right, bottom}, cornerWidth, cornerHeight);
}

// Ellipse Out and Ellipse In: the ellipse filling the centred box of half-size k cells.
Region CentredEllipse(const EllipseGeometry& g, int32_t k) {
  const int32_t cx = g.W / 2, cy = g.H / 2;
  return RoundRect(cx - k * g.CellWidth, cy - k * g.CellHeight, cx + k * g.CellWidth,
                   cy + k * g.CellHeight, g.W, g.H);
}

std::optional<Region> StepRegion(const EllipseGeometry& g, int32_t variant, int32_t i) {
  const int32_t W = g.W, H = g.H, cw = g.CellWidth, ch = g.CellHeight;
  // The closing phase: the rectangle stays, its corners straighten. `height` is the side the
  // vertical corner size is measured on.
  auto closing = [&](int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t height) {
    return RoundRect(left, top, right, bottom, ClosingCorner(g, i, W), ClosingCorner(g, i, height));
  };
  switch (variant) {
    case 1:
      if (i == 0) return std::nullopt;
      return CentredEllipse(g, i);
    case 2: {
      const auto k = int32_t(base::Round(Quotient(g.N, 1.5L) - i));
      return CentredEllipse(g, k) ^ Region::FromRect(Rect{0, 0, W, H});
    }
    case 3:  // from the left edge
      if (i * cw > W) return closing(-W, 0, W, H + 1, H);
      if (i >= 1) return RoundRect(-i * cw, 0, i * cw, H + 1, W, H);
      return std::nullopt;
    case 4:  // from the right edge
      if (i * cw > W) return closing(0, 0, 2 * W, H + 1, H);
      if (i >= 1) return RoundRect(W - i * cw, 0, W + i * cw, H + 1, W, H);
      return std::nullopt;
    case 5: {  // from the top edge, measured on H + 1 throughout
      const int32_t h1 = H + 1, ch1 = CeilQuotient(h1, g.N);
      if (i * ch1 > h1) return closing(0, -h1, W + 1, h1, h1);
      if (i >= 1) return RoundRect(0, -i * ch1, W + 1, i * ch1, W, h1);
      return std::nullopt;
    }
    case 6:  // from the bottom edge; the phase is decided on the width, as for 3 and 4
      if (i * cw > W) return closing(0, 0, W + 1, 2 * H, H);
      if (i >= 1) return RoundRect(0, H - std::min(H, i * ch), W + 1, H + i * ch, W, H);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

FamilySteps EllipseTransition(FamilyContext& c, int32_t variant) {
  if (variant < 1 || variant > 6) co_return;
  EllipseGeometry g;
  g.W = c.W;
  g.H = c.H;
  g.N = c.Steps();
  g.CellWidth = CeilQuotient(g.W, g.N);
  g.CellHeight = CeilQuotient(g.H, g.N);
  // The centred variants end after step N / 1.5, the side ones after step 1.5 N; the step that
  // passes the limit is still drawn.
  const Extended limit = variant <= 2 ? Quotient(g.N, 1.5L) : 1.5L * g.N;
  const Rect whole{0, 0, g.W, g.H};
  bool last = false;
  for (int32_t i = 0; !last; ++i) {
    std::optional<Region> region = StepRegion(g, variant, i);
    last = Extended(i) > limit;
    if (region) {
      c.Target.SelectClip(std::move(*region));
      c.Target.CopyRect(whole, c.Source, whole);
      c.Target.ClearClip();
    }
    co_yield StepPause{};
  }
}

}  // namespace transitions

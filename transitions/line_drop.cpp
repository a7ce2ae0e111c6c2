// The line drops wipe the new frame in from one edge with a single strip and smear the line at
// the wipe front over everything ahead of it, so the line seems dragged across the old frame.
#include "base/numbers.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/pieces.h"

namespace transitions {
namespace {

using base::Extended;
using raster::Rect;

// The vertical variants stretch the front row over a band this high, then the band over the rest.
constexpr int32_t kSmearBand = 60;

// Stretches the new frame's line at the strip's position over the part of the target ahead of it.
void Smear(FamilyContext& c, int32_t variant, const MovingStrip& strip) {
  const int32_t W = c.W, H = c.H;
  const auto x = int32_t(base::Round(strip.X()));
  const auto y = int32_t(base::Round(strip.Y()));
  switch (variant) {
    case 1:
      c.Target.CopyRect(Rect{x, 0, W, H}, c.Source, Rect{x, 0, x + 1, H});
      break;
    case 2:
      c.Target.CopyRect(Rect{0, 0, x, H}, c.Source, Rect{x, 0, x + 1, H});
      break;
    case 3: {
      const Rect band{0, y, W, y + kSmearBand};
      c.Target.CopyRect(band, c.Source, Rect{0, y, W, y + 1});
      // Near the bottom this destination is descending and lies wholly below the frame.
      c.Target.CopyRect(Rect{0, y + kSmearBand, W, H}, c.Target.Pixels(), band);
      break;
    }
    case 4: {
      const auto t = int32_t(base::Round(Extended(strip.Y()) - kSmearBand));
      const Rect band{0, t, W, y};
      c.Target.CopyRect(band, c.Source, Rect{0, y, W, y + 1});
      // Near the top t is negative: the descending destination then covers row 0 alone.
      c.Target.CopyRect(Rect{0, 0, W, t}, c.Target.Pixels(), band);
      break;
    }
  }
}

}  // namespace

FamilySteps LineDropTransition(FamilyContext& c, int32_t variant) {
  if (variant < 1 || variant > 4) co_return;
  const int32_t W = c.W, H = c.H, n = c.Steps();
  MovingStrip strip;
  if (variant <= 2) {
    const Extended step = Quotient(W, n);
    const auto size = int32_t(base::Ceil(step));
    if (variant == 1) {
      strip.Setup(0, 0, size, H, n, double(step), 0, c.Target, c.Source);
    } else {
      strip.Setup(W, 0, -size, H, n, double(-step), 0, c.Target, c.Source);
    }
  } else {
    const Extended step = Quotient(H, n);
    const auto size = int32_t(base::Ceil(step));
    if (variant == 3) {
      strip.Setup(0, 0, W, size, n, 0, double(step), c.Target, c.Source);
    } else {
      strip.Setup(0, H, W, -size, n, 0, double(-step), c.Target, c.Source);
    }
  }
  while (strip.Advance()) {
    Smear(c, variant, strip);
    co_yield StepPause{};
  }
}

}  // namespace transitions

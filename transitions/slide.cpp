// Effects 1..22: the new frame, or rectangular pieces of it, slide into place over the old
// frame; "Door Open" slides the halves of the old frame out while strips uncover the new one.
#include <algorithm>
#include <array>
#include <limits>

#include "base/numbers.h"
#include "raster/blit.h"
#include "transitions/arithmetic.h"
#include "transitions/families.h"
#include "transitions/pieces.h"

namespace transitions {
namespace {

using base::Extended;
using raster::Rect;

constexpr int32_t kSlideSlots = 40;
constexpr Extended kTenth = 0.1L;  // the extended value nearest to 0.1

struct Pieces {
  std::array<SlidingBox, kSlideSlots> Slides;
  int32_t SlideCount = 0;
  std::array<MovingStrip, 2> Strips;
  int32_t StripCount = 0;
};

int32_t RoundToInt(Extended v) { return int32_t(base::Round(v)); }

// n + (i - 1) · (n div 4): the staggered step counts, kept within range for absurd n.
int32_t StaggeredSteps(int32_t n, int32_t i) {
  const int64_t steps = int64_t(n) + int64_t(i - 1) * Div(n, 4);
  return int32_t(std::clamp<int64_t>(steps, std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max()));
}

class SlideBuilder {
 public:
  SlideBuilder(FamilyContext& c, Pieces& pieces) : c_(c), pieces_(pieces) {}

  void Add(const Rect& box, int32_t startX, int32_t startY, double stepX, double stepY,
           int32_t steps, const raster::Bitmap* source = nullptr) {
    pieces_.Slides[size_t(pieces_.SlideCount++)].Setup(
        startX, startY, steps, stepX, stepY, box.Left, box.Top, box.Right, box.Bottom, c_.Target,
        source != nullptr ? *source : c_.Source);
  }
  void Add(const Rect& box, int32_t startX, int32_t startY, double stepX, double stepY) {
    Add(box, startX, startY, stepX, stepY, c_.Steps());
  }

 private:
  FamilyContext& c_;
  Pieces& pieces_;
};

// Variants 1..8: the whole frame from one side or corner. Direction (a, b): the content starts
// at (−a·W, −b·H) and moves by (a·W/n, b·H/n).
struct Direction {
  int32_t A, B;
};
constexpr Direction kWholeFrame[8] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1},
                                      {1, 0},  {-1, 0}, {0, -1},  {0, 1}};

void SetUpDoorOpen(FamilyContext& c, Pieces& pieces, SlideBuilder& add, raster::Bitmap& snapshot) {
  const int32_t n = c.Steps(), W = c.W, H = c.H, W2 = W / 2;
  // A copy made in one pass into storage the host keeps (an assignment of the same size reuses
  // it): sizing first would write every pixel twice, and fresh pages at 3840 × 2160 cost more
  // than a refresh.
  snapshot = c.Target.Pixels();
  const Extended half = Quotient(W, n) / 2;
  const auto step = double(half);
  add.Add({0, 0, W2, H}, RoundToInt(half), 0, -step, 0, n, &snapshot);
  add.Add({W2, 0, W, H}, RoundToInt(Quotient(-W, n) / 2), 0, step, 0, n, &snapshot);
  const auto width = int32_t(base::Ceil(half));
  pieces.Strips[0].Setup(W2 - 1, 0, width, H, n, step, 0, c.Target, c.Source);
  pieces.Strips[1].Setup(W2 + 1, 0, -width, H, n + 1, -step, 0, c.Target, c.Source);
  pieces.StripCount = 2;
}

void SetUp(FamilyContext& c, int32_t variant, Pieces& pieces) {
  const int32_t n = c.Steps(), W = c.W, H = c.H, W2 = W / 2, H2 = H / 2;
  SlideBuilder add(c, pieces);
  if (variant >= 1 && variant <= 8) {
    const Direction d = kWholeFrame[variant - 1];
    const auto sx = double(Quotient(W, n)), sy = double(Quotient(H, n));
    add.Add({0, 0, W, H}, -d.A * W, -d.B * H, d.A * sx, d.B * sy);
    return;
  }
  if (variant == 10) {
    SetUpDoorOpen(c, pieces, add, c.Scratch);
    return;
  }
  const auto sx = double(Quotient(W, n)), sy = double(Quotient(H, n));
  const auto hx = double(Quotient(W, n) / 2), hy = double(Quotient(H, n) / 2);
  switch (variant) {
    case 9:  // "Door Close"
      add.Add({0, 0, W2, H}, -W2, 0, hx, 0);
      add.Add({W2, 0, W, H}, W2, 0, -hx, 0);
      break;
    case 11:  // "Close From Corners"
      add.Add({0, 0, W2, H2}, -W2, -H2, hx, hy);
      add.Add({W2, 0, W, H2}, W2, -H2, -hx, hy);
      add.Add({0, H2, W2, H}, -W2, H2, hx, -hy);
      add.Add({W2, H2, W, H}, W2, H2, -hx, -hy);
      break;
    case 12:  // "Iris Close"
      add.Add({0, 0, W2, H2}, -W2, 0, hx, 0);
      add.Add({W2, 0, W, H2}, 0, -H2, 0, hy);
      add.Add({0, H2, W2, H}, 0, H2, 0, -hy);
      add.Add({W2, H2, W, H}, W2, 0, -hx, 0);
      break;
    case 13:  // "Sliding Jaws Vertical": slots 0..4 fall, slots 5..9 rise
      for (int32_t i = 1; i <= 5; ++i) {
        add.Add({(2 * i - 2) * W / 10, 0, (2 * i - 1) * W / 10, H}, 0, -H, 0, sy);
      }
      for (int32_t i = 1; i <= 5; ++i) {
        add.Add({(2 * i - 1) * W / 10, 0, 2 * i * W / 10, H}, 0, H, 0, -sy);
      }
      break;
    case 15:  // "Sliding Jaws Horizontal"
      for (int32_t i = 1; i <= 5; ++i) {
        add.Add({0, (2 * i - 2) * H / 10, W, (2 * i - 1) * H / 10}, -W, 0, sx, 0);
      }
      for (int32_t i = 1; i <= 5; ++i) {
        add.Add({0, (2 * i - 1) * H / 10, W, 2 * i * H / 10}, W, 0, -sx, 0);
      }
      break;
    case 14:  // "Falling Columns"
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({(i - 1) * W / 10, 0, i * W / 10, H}, 0,
                RoundToInt(0.75L * H * (i - 1) - H * i), 0, sy, StaggeredSteps(n, i));
      }
      break;
    case 16:  // "Sliding Columns"
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({0, (i - 1) * H / 10, W, i * H / 10}, RoundToInt(0.75L * W * (i - 1) - W * i), 0,
                sx, 0, StaggeredSteps(n, i));
      }
      break;
    case 17:  // "Vertical Two Part Slide"
      add.Add({0, 0, W2, H}, 0, -H, 0, sy);
      add.Add({W2, 0, W, H}, 0, H, 0, -sy);
      break;
    case 18:  // "Horizontal Two Part Slide"
      add.Add({0, 0, W, H2}, -W, 0, sx, 0);
      add.Add({0, H2, W, H}, W, 0, -sx, 0);
      break;
    case 19:  // "Sliding Columns From Sides": slots 0..9 from the left, 10..19 from the right
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({0, (i - 1) * H / 10, RoundToInt(W - kTenth * (i - 1) * W), i * H / 10},
                RoundToInt(0.75L * W * (i - 1) - W * i), 0, sx, 0, StaggeredSteps(n, i));
      }
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({RoundToInt(kTenth * i * W), (10 - i) * H / 10, W, (11 - i) * H / 10},
                RoundToInt(W * i - 0.75L * W * (i - 1)), 0, -sx, 0, StaggeredSteps(n, i));
      }
      break;
    case 20:  // "Sliding Columns From Up and Bottom"
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({(i - 1) * W / 10, 0, i * W / 10, RoundToInt(H - kTenth * (i - 1) * H)}, 0,
                RoundToInt(0.75L * H * (i - 1) - H * i), 0, sy, StaggeredSteps(n, i));
      }
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({(10 - i) * W / 10, RoundToInt(kTenth * i * H) - 1, (11 - i) * W / 10, H}, 0,
                RoundToInt(H * i - 0.75L * H * (i - 1)), 0, -sy, StaggeredSteps(n, i));
      }
      break;
    case 21:    // "Blinds Slide Right"
    case 22: {  // "Blinds Slide Left"
      const int32_t sign = variant == 21 ? 1 : -1;
      const auto start = int32_t(base::Ceil(Extended(W) / 10));
      const auto step = double(Quotient(Extended(sign * W) / 10, n));
      for (int32_t i = 1; i <= 10; ++i) {
        add.Add({(i - 1) * W / 10, 0, i * W / 10, H}, -sign * start, 0, step, 0);
      }
      break;
    }
    default:
      break;
  }
}

// Advances every piece once, slides in slot order then strips; true while any has steps left.
bool Pass(Pieces& pieces) {
  bool more = false;
  for (int32_t k = 0; k < pieces.SlideCount; ++k) more = pieces.Slides[size_t(k)].Advance() || more;
  for (int32_t k = 0; k < pieces.StripCount; ++k) more = pieces.Strips[size_t(k)].Advance() || more;
  return more;
}

}  // namespace

FamilySteps SlideTransition(FamilyContext& c, int32_t variant) {
  Pieces pieces;
  SetUp(c, variant, pieces);
  while (Pass(pieces)) co_yield StepPause{};
}

}  // namespace transitions

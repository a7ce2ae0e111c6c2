/*
 * Checks Region against independent pixel-level references. Random rectangle masks on a 48 × 48
 * square become regions row by row and are combined with each boolean operator. The results are
 * compared with the same operator applied pixel by pixel, both as representations and through
 * Contains. Ellipses and polygons are checked against direct pixel-centre tests written out below.
 * The remaining tests pin band merging, rectangle construction, offsets near the 32-bit limits,
 * triangle unions and clipping to the shape window.
 */
#include "raster/region.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/random.h"
#include "testsupport/raster_asserts.h"

namespace raster {
namespace {

Region Rects(std::initializer_list<Rect> rects) {
  Region r;
  for (const Rect& rect : rects) r |= Region::FromRect(rect);
  return r;
}

// A region as a set of pixels in a small square, for checking against per-pixel set logic.
constexpr int kSide = 48;
using Mask = std::vector<bool>;

// Hands the builder every row from 0 to kSide − 1, empty ones included, with one single-pixel span
// per set pixel, so neighbouring pixels arrive as touching spans that are not yet joined.
Region RegionFromMask(const Mask& mask) {
  RegionBuilder builder;
  std::vector<Region::Span> spans;
  for (int y = 0; y < kSide; ++y) {
    spans.clear();
    for (int x = 0; x < kSide; ++x) {
      if (mask[y * kSide + x]) spans.push_back({x, x + 1});
    }
    builder.AddRow(y, spans.data(), spans.size());
  }
  return builder.Finish();
}

// Reads the region back only through Contains, so it checks pixels independently of how bands and
// spans are laid out.
Mask MaskFromRegion(const Region& region) {
  Mask mask(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) mask[y * kSide + x] = region.Contains(x, y);
  return mask;
}

// Paints 1 to 6 rectangles in order, each with corners in 0 .. kSide and so possibly empty; one in
// four on average clears instead of sets, punching holes in earlier ones.
Mask RandomMask(base::RandomGenerator& rng) {
  Mask mask(kSide * kSide);
  const int shapes = 1 + rng.Random(6);
  for (int s = 0; s < shapes; ++s) {
    const int x0 = rng.Random(kSide), y0 = rng.Random(kSide);
    const int x1 = x0 + rng.Random(kSide - x0 + 1), y1 = y0 + rng.Random(kSide - y0 + 1);
    const bool erase = rng.Random(4) == 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) mask[y * kSide + x] = !erase;
  }
  return mask;
}

TEST(RegionTest, BooleanOperationsMatchPerPixelSetLogic) {
  struct Op {
    const char* Name;
    std::function<Region(const Region&, const Region&)> Apply;
    std::function<bool(bool, bool)> Pixel;
  };
  const Op ops[] = {
      {"union", [](const Region& a, const Region& b) { return a | b; },
       [](bool a, bool b) { return a || b; }},
      {"intersection", [](const Region& a, const Region& b) { return a & b; },
       [](bool a, bool b) { return a && b; }},
      {"difference", [](const Region& a, const Region& b) { return a - b; },
       [](bool a, bool b) { return a && !b; }},
      {"xor", [](const Region& a, const Region& b) { return a ^ b; },
       [](bool a, bool b) { return a != b; }},
  };
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    base::RandomGenerator rng;
    rng.Seed = seed;
    const Mask a = RandomMask(rng), b = RandomMask(rng);
    const Region ra = RegionFromMask(a), rb = RegionFromMask(b);
    ASSERT_TRUE(ra.IsValid()) << "seed " << seed;
    const Mask c = RandomMask(rng);
    Mask any(kSide * kSide);
    for (size_t k = 0; k < any.size(); ++k) any[k] = a[k] || b[k] || c[k];
    const Region parts[] = {ra, rb, RegionFromMask(c)};
    EXPECT_REGION_EQ(Region::UnionOf(parts), RegionFromMask(any)) << "union of three, seed " << seed;
    for (const Op& op : ops) {
      Mask expected(kSide * kSide);
      for (size_t k = 0; k < expected.size(); ++k) expected[k] = op.Pixel(a[k], b[k]);
      const Region actual = op.Apply(ra, rb);
      ASSERT_TRUE(actual.IsValid()) << op.Name << ", seed " << seed;
      // Two checks: equal representation with a region built from the expected mask, then equal
      // pixels read through Contains.
      EXPECT_REGION_EQ(actual, RegionFromMask(expected)) << op.Name << ", seed " << seed;
      EXPECT_EQ(MaskFromRegion(actual), expected) << op.Name << ", seed " << seed;
    }
  }
}

TEST(RegionTest, UnionMergesBands) {
  const Region r = Region::FromRect({0, 0, 10, 5}) | Region::FromRect({0, 5, 10, 9});
  // The rectangles share their spans and meet at row 5, so their bands join into one covering rows
  // 0 .. 8.
  EXPECT_EQ(r.BandCount(), 1u);
  EXPECT_REGION_EQ(r, Region::FromRect({0, 0, 10, 9}));
  // Touching spans within a band become one.
  EXPECT_REGION_EQ(Region::FromRect({0, 0, 5, 1}) | Region::FromRect({5, 0, 9, 1}),
                   Region::FromRect({0, 0, 9, 1}));
}

TEST(RegionTest, EqualPixelSetsHaveEqualRepresentations) {
  const Region a = Rects({{0, 0, 4, 4}, {2, 2, 6, 6}});
  // Both cover rows 0 .. 1 at columns 0 .. 3, rows 2 .. 3 at 0 .. 5 and rows 4 .. 5 at 2 .. 5; b
  // only splits the middle rows differently.
  const Region b = Rects({{2, 2, 6, 6}, {0, 0, 4, 2}, {0, 2, 2, 4}});
  EXPECT_REGION_EQ(a, b);
}

TEST(RegionTest, FromRectCases) {
  const struct {
    Rect In;
    Rect Box;
  } cases[] = {
      {{1, 2, 5, 7}, {1, 2, 5, 7}},
      {{5, 7, 1, 2}, {1, 2, 5, 7}},  // swapped corners are put in order
      {{5, 2, 1, 7}, {1, 2, 5, 7}},
      {{3, 3, 3, 9}, {}},            // empty
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}},
  };
  for (const auto& c : cases) EXPECT_EQ(Region::FromRect(c.In).Box(), c.Box) << c.In;
}

TEST(RegionTest, BoxContainsAndRects) {
  const Region r = Rects({{0, 0, 2, 2}, {5, 1, 7, 4}});
  EXPECT_EQ(r.Box(), (Rect{0, 0, 7, 4}));
  EXPECT_TRUE(r.Contains(1, 1));
  EXPECT_FALSE(r.Contains(2, 1));
  EXPECT_TRUE(r.Contains(6, 3));
  EXPECT_FALSE(r.Contains(6, 4));
  // The first rectangle ends at row 2 and the second starts at row 1, so the bands are row 0, row
  // 1 with both spans, and rows 2 .. 3; Rects gives one rectangle per span per band, top to
  // bottom.
  const std::vector<Rect> expected = {{0, 0, 2, 1}, {0, 1, 2, 2}, {5, 1, 7, 2}, {5, 2, 7, 4}};
  EXPECT_EQ(r.Rects(), expected);
  EXPECT_EQ(Region().Box(), Rect{});
}

TEST(RegionTest, BandsInNestedForm) {
  const Region r = Rects({{0, 0, 2, 2}, {5, 0, 7, 2}});
  ASSERT_EQ(r.Bands().size(), 1u);
  EXPECT_EQ(r.Bands()[0].Top, 0);
  EXPECT_EQ(r.Bands()[0].Bottom, 2);
  const std::vector<Region::Span> spans = {{0, 2}, {5, 7}};
  EXPECT_EQ(r.Bands()[0].Spans, spans);
}

TEST(RegionTest, OffsetMovesAndDropsWhatLeavesThePlane) {
  EXPECT_REGION_EQ(Region::FromRect({0, 0, 3, 3}).Offset(10, -5),
                   Region::FromRect({10, -5, 13, -2}));
  // Shifted, the columns would run to INT32_MAX + 5; the part past the plane is dropped, leaving
  // five columns.
  EXPECT_REGION_EQ(Region::FromRect({0, 0, 10, 10}).Offset(INT32_MAX - 5, 0),
                   Region::FromRect({INT32_MAX - 5, 0, INT32_MAX, 10}));
  EXPECT_TRUE(Region::FromRect({-10, 0, -5, 3}).Offset(INT32_MIN + 2, 0).IsEmpty());
}

TEST(RegionTest, UnionOfManyEqualsOneByOne) {
  std::vector<Region> parts;
  Region oneByOne;
  for (int k = 0; k < 9; ++k) {
    parts.push_back(Region::FromEllipse({k * 7, k * 3, k * 7 + 20, k * 3 + 15}));
    oneByOne |= parts.back();
  }
  EXPECT_REGION_EQ(Region::UnionOf(parts), oneByOne);
  EXPECT_TRUE(Region::UnionOf({}).IsEmpty());
}

// Ellipses: a pixel belongs when its centre lies inside; with integer corners no centre ever
// lies exactly on the curve.
bool InEllipse(const Rect& r, int x, int y) {
  // Works in doubled coordinates: X and Y are twice the centre's offset from the ellipse centre
  // and a, b the full width and height, so (X / a)² + (Y / b)² < 1 is multiplied through by a²b².
  // For box (0, 0, 4, 4), pixel (0, 0) gives 144 + 144 = 288, not below 256, so it is out; pixel
  // (1, 0) gives 16 + 144 = 160, in. A zero width or height gives 0 < 0, never inside.
  const int64_t a = r.Right - r.Left, b = r.Bottom - r.Top;
  const int64_t X = 2 * x + 1 - (r.Left + r.Right), Y = 2 * y + 1 - (r.Top + r.Bottom);
  return X * X * b * b + Y * Y * a * a < a * a * b * b;
}

TEST(RegionTest, EllipseMatchesPixelCentreRule) {
  base::RandomGenerator rng;
  rng.Seed = 99;
  for (int n = 0; n < 200; ++n) {
    // Only Left and Top of r are used; the box is 0 .. 29 wide and high, so empty and one-pixel
    // ellipses occur, and the checked square −6 .. 49 covers every box with a margin.
    const Rect r{rng.Random(20) - 5, rng.Random(20) - 5, 0, 0};
    const Rect box{r.Left, r.Top, r.Left + rng.Random(30), r.Top + rng.Random(30)};
    const Region e = Region::FromEllipse(box);
    ASSERT_TRUE(e.IsValid());
    for (int y = -6; y < 50; ++y)
      for (int x = -6; x < 50; ++x)
        ASSERT_EQ(e.Contains(x, y), InEllipse(box, x, y)) << box << " at " << x << ", " << y;
  }
}

TEST(RegionTest, SmallEllipseByHand) {
  EXPECT_REGION_EQ(Region::FromEllipse({0, 0, 4, 4}), Rects({{1, 0, 3, 1}, {0, 1, 4, 3}, {1, 3, 3, 4}}));
  EXPECT_REGION_EQ(Region::FromEllipse({4, 4, 0, 0}), Region::FromEllipse({0, 0, 4, 4}));
  EXPECT_TRUE(Region::FromEllipse({3, 3, 3, 10}).IsEmpty());
}

TEST(RegionTest, RoundRectCases) {
  const Rect r{10, 20, 110, 80};
  // A corner ellipse as large as the rectangle, or larger (clamped), gives the ellipse.
  EXPECT_REGION_EQ(Region::FromRoundRect(r, 100, 60), Region::FromEllipse(r));
  EXPECT_REGION_EQ(Region::FromRoundRect(r, 5000, 9000), Region::FromEllipse(r));
  // Swapped corners are put in order.
  EXPECT_REGION_EQ(Region::FromRoundRect({110, 80, 10, 20}, 30, 20), Region::FromRoundRect(r, 30, 20));
  // No corner ellipse: the rectangle.
  EXPECT_REGION_EQ(Region::FromRoundRect(r, 0, 0), Region::FromRect(r));
  // The corners are the quarters of a 30 x 20 ellipse.
  const Region rr = Region::FromRoundRect(r, 30, 20);
  // The 30 × 20 ellipse placed at the top-left corner is (10, 20, 40, 40); its top-left quarter
  // (10, 20, 25, 30) must match the rounded corner pixel for pixel.
  const Region corner = Region::FromEllipse({10, 20, 40, 40}) & Region::FromRect({10, 20, 25, 30});
  EXPECT_REGION_EQ(rr & Region::FromRect({10, 20, 25, 30}), corner);
  // Between the corner quarters, columns 25 .. 94, every row of the rectangle is full.
  EXPECT_REGION_EQ(rr & Region::FromRect({25, 20, 95, 80}), Region::FromRect({25, 20, 95, 80}));
}

// Polygons: a pixel belongs when its centre lies inside, counting an edge crossing at or left of
// the centre, with each edge holding its top end and not its bottom end (the top-left rule).
bool InPolygon(const std::vector<Point>& pts, FillMode mode, int x, int y) {
  // An edge counts on rows with top ≤ y < bottom, which for integer ends means it spans the centre
  // row y + 0.5. Its crossing there, p.X + (y + 0.5 − p.Y)·dx / dy, is compared with x + 0.5 after
  // multiplying by 2·dy, positive after the swap, so everything stays in integers; dir keeps the
  // original direction for the winding sum.
  int crossings = 0, winding = 0;
  for (size_t k = 0; k < pts.size(); ++k) {
    Point p = pts[k], q = pts[(k + 1) % pts.size()];
    if (p.Y == q.Y) continue;
    const int dir = p.Y < q.Y ? 1 : -1;
    if (p.Y > q.Y) std::swap(p, q);
    if (!(p.Y <= y && y < q.Y)) continue;
    const int64_t dy = q.Y - p.Y, dx = q.X - p.X;
    // crossing x <= centre x, both sides times 2·dy
    if (2 * int64_t(p.X) * dy + (2 * int64_t(y) + 1 - 2 * p.Y) * dx <= (2 * int64_t(x) + 1) * dy) {
      ++crossings;
      winding += dir;
    }
  }
  return mode == FillMode::Alternate ? (crossings % 2) != 0 : winding != 0;
}

// 3 .. 2 + corners points with coordinates in [low, low + range).
std::vector<Point> RandomPolygon(base::RandomGenerator& rng, int32_t corners, int32_t low, int32_t range) {
  std::vector<Point> pts(size_t(3 + rng.Random(corners)));
  for (Point& p : pts) p = Point{low + rng.Random(range), low + rng.Random(range)};
  return pts;
}

TEST(RegionTest, PolygonMatchesPixelCentreRule) {
  base::RandomGenerator rng;
  rng.Seed = 7;
  for (int n = 0; n < 300; ++n) {
    // Corners lie in −4 .. 35 and the checked square −5 .. 39 reaches past them on every side.
    const std::vector<Point> pts = RandomPolygon(rng, 5, -4, 40);
    for (FillMode mode : {FillMode::Alternate, FillMode::Winding}) {
      const Region r = Region::FromPolygon(pts, mode);
      ASSERT_TRUE(r.IsValid());
      for (int y = -5; y < 40; ++y)
        for (int x = -5; x < 40; ++x)
          ASSERT_EQ(r.Contains(x, y), InPolygon(pts, mode, x, y))
              << "polygon " << n << " mode " << int(mode) << " at " << x << ", " << y;
    }
  }
}

TEST(RegionTest, LongPolygonEdgesKeepExactCrossings) {
  // Crossings are stepped from row to row; over thousands of rows they must still land on the
  // column the pixel-centre rule gives.
  base::RandomGenerator rng;
  rng.Seed = 11;
  for (int n = 0; n < 20; ++n) {
    const std::vector<Point> pts = RandomPolygon(rng, 4, -200000, 400000);
    const FillMode mode = n % 2 == 0 ? FillMode::Winding : FillMode::Alternate;
    const Region r = Region::FromPolygon(pts, mode);
    ASSERT_TRUE(r.IsValid());
    int checked = 0;
    r.VisitBands([&](int32_t top, int32_t bottom, const Region::Span* spans, size_t count) {
      if (rng.Random(50) != 0) return;  // a sample of the rows keeps the test quick
      // For the first and last row of a sampled band each span's ends must be exact: Left and
      // Right − 1 inside, the pixels just beyond outside, so spans are neither short, long nor
      // split.
      for (int32_t y : {top, bottom - 1}) {
        for (size_t k = 0; k < count; ++k) {
          ASSERT_TRUE(InPolygon(pts, mode, spans[k].Left, y)) << "polygon " << n << " row " << y;
          ASSERT_FALSE(InPolygon(pts, mode, spans[k].Left - 1, y)) << "polygon " << n << " row " << y;
          ASSERT_TRUE(InPolygon(pts, mode, spans[k].Right - 1, y)) << "polygon " << n << " row " << y;
          ASSERT_FALSE(InPolygon(pts, mode, spans[k].Right, y)) << "polygon " << n << " row " << y;
          ++checked;
        }
      }
    });
    for (int k = 0; k < 2000; ++k) {
      const int x = rng.Random(400000) - 200000, y = rng.Random(400000) - 200000;
      ASSERT_EQ(r.Contains(x, y), InPolygon(pts, mode, x, y)) << "polygon " << n << " at " << x << ", " << y;
    }
    EXPECT_GT(checked, 0) << "polygon " << n;
  }
}

TEST(RegionTest, UnionOfTrianglesEqualsUnitingEachPolygon) {
  struct Case {
    const char* Name;
    int32_t Low, Range;  // corner coordinates drawn from [Low, Low + Range)
    bool Extreme;        // corners near either end of the 32-bit range or near 0 instead
    uint32_t Seeds;      // extreme shapes fill the whole shape window: a few are enough
  } const cases[] = {
      {"small, overlapping", -8, 60, false, 60},
      {"screen sized", -200, 2400, false, 60},
      {"areas beyond 64 bits", 0, 1000, true, 4},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= c.Seeds; ++seed) {
      base::RandomGenerator rng;
      rng.Seed = seed;
      std::vector<Triangle> triangles(1 + rng.Random(12));
      for (Triangle& t : triangles) {
        for (Point* p : {&t.A, &t.B, &t.C}) {
          for (int32_t* v : {&p->X, &p->Y}) {
            *v = c.Low + rng.Random(c.Range);
            // Two thirds of coordinates move to within 1000 of INT32_MAX or INT32_MIN, so
            // triangles can span nearly the whole 32-bit plane.
            if (c.Extreme && rng.Random(3) != 0) *v = rng.Random(2) != 0 ? INT32_MAX - *v : INT32_MIN + *v;
          }
        }
        if (rng.Random(6) == 0) t.C = t.B;  // degenerate ones cover nothing
      }
      if (triangles.size() > 1 && rng.Random(3) == 0) triangles.back() = triangles.front();
      std::vector<Region> parts;
      for (const Triangle& t : triangles) {
        const Point corners[] = {t.A, t.B, t.C};
        parts.push_back(Region::FromPolygon(corners, FillMode::Winding));
      }
      const Region actual = Region::UnionOfTriangles(triangles);
      ASSERT_TRUE(actual.IsValid()) << c.Name << ", seed " << seed;
      EXPECT_REGION_EQ(actual, Region::UnionOf(parts)) << c.Name << ", seed " << seed;
    }
  }
  EXPECT_TRUE(Region::UnionOfTriangles({}).IsEmpty());
}

TEST(RegionTest, DiamondKeepsLeftAndTopEdges) {
  // Centres on the left edges belong to the shape, centres on the right edges do not.
  const std::vector<Point> diamond = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
  // In row 1, pixel 3's centre (3.5, 1.5) lies on edge (2, 0)–(4, 2) and that crossing counts,
  // making two, so it is out; pixel 0's centre lies on the left edge and counts once, so it is in.
  // Row 4 holds nothing, as bottom ends are excluded.
  EXPECT_REGION_EQ(Region::FromPolygon(diamond, FillMode::Alternate),
                   Rects({{1, 0, 2, 1}, {0, 1, 3, 3}, {1, 3, 2, 4}}));
}

TEST(RegionTest, WindingAndAlternateDifferOnDoubleLoops) {
  const std::vector<Point> twice = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // Each inside centre sees the left edge twice, once per loop: two crossings is even, so
  // Alternate leaves it out, while the winding sum is ±2, so Winding keeps it.
  EXPECT_TRUE(Region::FromPolygon(twice, FillMode::Alternate).IsEmpty());
  EXPECT_REGION_EQ(Region::FromPolygon(twice, FillMode::Winding), Region::FromRect({0, 0, 4, 4}));
}

TEST(RegionTest, DegenerateTrianglesAreEmpty) {
  const std::vector<Point> flat = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  EXPECT_TRUE(Region::FromPolygon(flat, FillMode::Winding).IsEmpty());
  const std::vector<Point> line = {{0, 0}, {0, 10}, {0, 0}};
  // The edge down and the edge back up cross the same rows at the same column, so the winding sum
  // is 0.
  EXPECT_TRUE(Region::FromPolygon(line, FillMode::Winding).IsEmpty());
  EXPECT_TRUE(Region::FromPolygon({}, FillMode::Winding).IsEmpty());
}

TEST(RegionTest, ExtremeCoordinatesStayInsideTheShapeWindow) {
  const Rect huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  const Region e = Region::FromEllipse(huge);
  ASSERT_TRUE(e.IsValid());
  // The ellipse is cut to the shape window of ±ShapeLimit, and its box is then exactly that
  // window.
  EXPECT_EQ(e.Box(), (Rect{-Region::ShapeLimit, -Region::ShapeLimit, Region::ShapeLimit,
                           Region::ShapeLimit}));
  const std::vector<Point> tri = {{INT32_MIN, INT32_MIN}, {INT32_MAX, 0}, {INT32_MIN, INT32_MAX}};
  const Region p = Region::FromPolygon(tri, FillMode::Winding);
  ASSERT_TRUE(p.IsValid());
  EXPECT_TRUE(p.Contains(0, 0));
  EXPECT_TRUE(Region::FromRoundRect(huge, INT32_MAX, INT32_MIN).IsValid());
}

}  // namespace
}  // namespace raster

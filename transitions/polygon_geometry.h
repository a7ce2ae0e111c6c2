#pragma once
// The triangles of one step of the polygon family (effects 77 to 95), as pure geometry.
//
// Products of integers wrap as 32-bit values before a division; quotients by the step count and
// everything built on them are evaluated in extended precision, the ceiling taken last.
#include <array>
#include <cstdint>

#include "raster/rect.h"

namespace transitions {

using Triangle = raster::Triangle;

// Up to 50 triangles ("Triangles" unites one corner triangle with a 7 × 7 grid of them), kept
// inline so a step allocates nothing but its region.
struct StepTriangles {
  static constexpr int32_t Capacity = 50;
  std::array<Triangle, Capacity> Items{};
  int32_t Count = 0;

  void Add(raster::Point a, raster::Point b, raster::Point c) { Items[size_t(Count++)] = {a, b, c}; }
  const Triangle* begin() const { return Items.data(); }
  const Triangle* end() const { return Items.data() + Count; }
};

// The triangles of `variant` (1..19) at step `i` of `stepCount` over a w × h picture; none for a
// variant outside 1..19. Throws ArithmeticError when stepCount is 0 (or, for "Triangles", when
// half of it rounds up to 0). For "Triangles" (variant 11) `i` is the value after the
// substitution of TrianglesStepIndex.
StepTriangles PolygonTriangles(int32_t variant, int32_t i, int32_t stepCount, int32_t w, int32_t h);

// "Triangles" runs on half the step count: n = Ceil(N / 2). A step whose index passes n uses
// N + 1 instead, which also ends the run after it.
int32_t TrianglesHalfCount(int32_t stepCount);
int32_t TrianglesStepIndex(int32_t i, int32_t stepCount);

}  // namespace transitions

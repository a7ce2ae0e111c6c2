#pragma once
// Number conventions shared by the engine and the show: integer division truncating toward zero
// (C++ '/' on integers already does this), Round with ties to even, Ceil and Trunc on 80-bit
// extended values, and MulDiv.
#include <cmath>
#include <cstdint>

namespace base {

using Extended = long double;  // the x87 80-bit type on every build we make

// Nearest, ties to even: Round(0.5) = 0, Round(1.5) = 2, Round(-0.5) = 0. Inline: the effects
// round several positions per strip per step.
inline int64_t Round(Extended v) {
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
  // One x87 store in the current rounding mode, which nobody in this program changes from
  // round-to-nearest-even (what llrintl does, without the call and the spills around it).
  int64_t r;
  __asm__("fistpll %0" : "=m"(r) : "t"(v) : "st");
  return r;
#else
  return std::llrint(v);
#endif
}
int64_t Ceil(Extended v);
int64_t Trunc(Extended v);
// (a × b) / c with a 64-bit product, halves rounded away from zero; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace base

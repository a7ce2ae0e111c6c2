#pragma once
// Divisions as the engine's arithmetic defines them: a zero divisor raises instead of producing
// an infinity or undefined behaviour, so a run with a zero step count fails at its first
// division and the dispatcher discards it.
#include <cstdint>
#include <limits>

#include "base/error.h"
#include "base/numbers.h"

namespace transitions {

class ArithmeticError : public base::Error {
 public:
  using base::Error::Error;
};

// a × b as a 32-bit product, wrapping on overflow as the machine's multiplication does.
constexpr int32_t Mul32(int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }

// Floating-point quotient in extended precision.
inline base::Extended Quotient(base::Extended a, base::Extended b) {
  if (b == 0) throw ArithmeticError("Floating-point division by zero");
  return a / b;
}

// Integer division truncating toward zero.
inline int32_t Div(int32_t a, int32_t b) {
  if (b == 0) throw ArithmeticError("Integer division by zero");
  if (b == -1 && a == std::numeric_limits<int32_t>::min()) {
    throw ArithmeticError("Integer overflow");
  }
  return a / b;
}

}  // namespace transitions

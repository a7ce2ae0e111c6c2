#include "base/numbers.h"

#include <cmath>
#include <cstdlib>

namespace base {

int64_t Ceil(Extended v) { return int64_t(std::ceil(v)); }

int64_t Trunc(Extended v) { return int64_t(std::trunc(v)); }

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t(a) * int64_t(b);
  const bool negative = (product < 0) != (c < 0);
  const uint64_t magnitude = uint64_t(std::llabs(product));
  const uint64_t divisor = uint64_t(std::llabs(int64_t(c)));
  const uint64_t quotient = (magnitude + divisor / 2) / divisor;
  const int64_t result = negative ? -int64_t(quotient) : int64_t(quotient);
  // Like the platform's MulDiv, a result outside the 32-bit range is reported as -1.
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int32_t(result);
}

}  // namespace base

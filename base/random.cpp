/*
 * Steps the linear congruential seed and seeds it from the clock.
 */
#include "base/random.h"

#include <chrono>

namespace base {

int32_t RandomGenerator::Random(int32_t m) {
  Seed = Seed * 134775813u + 1u;
  return int32_t((uint64_t(Seed) * uint64_t(uint32_t(m))) >> 32);
}

void RandomGenerator::Randomize() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  // system_clock counts from midnight UTC, so milliseconds modulo one day give the millisecond of
  // the UTC day.
  const auto ms = duration_cast<milliseconds>(now).count() % (int64_t(24) * 60 * 60 * 1000);
  RandomizeFromTimeOfDay(uint32_t(ms));
}

}  // namespace base

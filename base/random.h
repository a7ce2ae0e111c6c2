#pragma once
// The program-wide pseudo-random generator: one 32-bit seed, a linear congruential step, and
// Random(m) taking the upper 32 bits of seed × m. Held in one object passed by reference.
#include <cstdint>

namespace base {

class RandomGenerator {
 public:
  uint32_t Seed = 0;

  // For m >= 1: seed := seed × 134775813 + 1 (mod 2^32); returns (seed × m) >> 32, 0..m-1.
  int32_t Random(int32_t m);
  // seed := ((hour × 60 + minute) × 60 + second) × 1000 + millisecond of the UTC time of day.
  void Randomize();
  // Same as Randomize for a given number of milliseconds since midnight UTC.
  void RandomizeFromTimeOfDay(uint32_t millisecondsOfDay) { Seed = millisecondsOfDay; }
};

}  // namespace base

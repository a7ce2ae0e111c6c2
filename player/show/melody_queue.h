#pragma once
// Which melody plays next. In table order the melodies play once (from the first again when
// looping). Shuffled, each round plays every melody once in a shuffled order; without looping
// there is one round only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/random.h"

namespace show {

class MelodyQueue {
 public:
  explicit MelodyQueue(base::RandomGenerator& random) : random_(random) {}

  // Starts over for `count` melodies: the first melody of the table is the current one.
  void Reset(int32_t count, bool shuffle, bool loop);
  // Moves on to the next melody; afterwards there may be none (HasCurrent false).
  void Advance();
  // The melody playing, as an index of the table; valid only while HasCurrent.
  int32_t Current() const { return current_; }
  bool HasCurrent() const { return current_ >= 0 && current_ < count_; }

  size_t BagCapacity() const { return bag_.capacity(); }

 private:
  base::RandomGenerator& random_;
  int32_t count_ = 0;
  bool shuffle_ = false;
  bool loop_ = false;
  int32_t current_ = 0;
  std::vector<int32_t> bag_;  // the rest of the shuffled round, taken from the back
  bool lastRoundDone_ = false;  // without looping: the one round has been dealt
};

}  // namespace show

/*
 * Steps through melody indices: table order counts up, wrapping to 0 only when looping; shuffled
 * order deals from a bag refilled each round.
 */
#include "player/show/melody_queue.h"

#include <utility>

namespace show {

void MelodyQueue::Reset(int32_t count, bool shuffle, bool loop) {
  count_ = count;
  shuffle_ = shuffle;
  loop_ = loop;
  current_ = 0;
  bag_.clear();
  lastRoundDone_ = false;
}

void MelodyQueue::Advance() {
  const int32_t n = count_;
  if (n == 0) return;
  if (!shuffle_) {
    ++current_;
    if (current_ >= n && loop_) current_ = 0;
    return;
  }
  if (bag_.empty() && !lastRoundDone_) {
    bag_.resize(size_t(n));
    for (int32_t i = 0; i < n; ++i) bag_[size_t(i)] = i;
    for (int32_t j = 0; j < n; ++j) std::swap(bag_[size_t(j)], bag_[size_t(random_.Random(n))]);
  }
  if (bag_.empty()) {
    current_ = -1;
    return;
  }
  current_ = bag_.back();
  bag_.pop_back();
  // Without looping, the Advance after the last deal skips the refill and sets current_ to -1.
  if (bag_.empty() && !loop_) lastRoundDone_ = true;
}

}  // namespace show

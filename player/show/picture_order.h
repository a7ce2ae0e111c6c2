#pragma once
// The order the show's pictures come in, and the effect each change draws.
//
// Sequential wraps around; random never shows the same picture twice running; mixed shows each
// picture once per cycle, a new cycle never starting with the picture shown last.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/random.h"

namespace show {

class PictureOrder {
 public:
  explicit PictureOrder(base::RandomGenerator& random) : random_(random) {}

  // Starts over for `count` pictures in the stored order kind (package::ImageOrderKind): no
  // picture chosen yet.
  void Reset(int32_t count, int32_t orderKind);
  // Chooses the next picture. No pictures, or an order kind the show does not know, keep the
  // current one.
  void Advance();
  // The picture chosen last; -1 before the first.
  int32_t Current() const { return current_; }

  size_t MixBagCapacity() const { return mixBag_.capacity(); }

 private:
  base::RandomGenerator& random_;
  int32_t count_ = 0;
  int32_t orderKind_ = 0;
  int32_t current_ = -1;
  std::vector<int32_t> mixBag_;  // the rest of the mixed cycle, taken from the back
};

// An effect number drawn from the selection's bytes; 0 for an empty selection.
int32_t ChooseEffect(const std::string& selection, base::RandomGenerator& random);

}  // namespace show

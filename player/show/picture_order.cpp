/*
 * Advance moves current_ according to the stored order kind. Mixed order deals from a bag shuffled
 * by random transpositions, and ChooseEffect picks one byte of a selection string.
 */
#include "player/show/picture_order.h"

#include <utility>

#include "package/show_package.h"

namespace show {

void PictureOrder::Reset(int32_t count, int32_t orderKind) {
  count_ = count;
  orderKind_ = orderKind;
  current_ = -1;
  mixBag_.clear();
}

void PictureOrder::Advance() {
  const int32_t n = count_;
  if (n <= 0) return;
  switch (orderKind_) {
    case package::Sequential:
      // Starting from -1 after Reset, the first pick is 0.
      current_ = (current_ + 1) % n;
      break;
    case package::Random: {
      const int32_t previous = current_;
      do {
        current_ = random_.Random(n);
      } while (n >= 2 && current_ == previous);
      break;
    }
    case package::Mixed: {
      const int32_t previous = current_;
      if (mixBag_.empty()) {
        mixBag_.resize(size_t(n));
        for (int32_t i = 0; i < n; ++i) mixBag_[size_t(i)] = i;
        // Transpositions until well mixed and the new cycle does not start with the picture
        // shown last.
        for (int32_t k = 1;; ++k) {
          const int32_t a = random_.Random(n);
          const int32_t b = random_.Random(n);
          std::swap(mixBag_[size_t(a)], mixBag_[size_t(b)]);
          // Makes at least 3n+1 swaps, e.g. 13 for four pictures, and keeps going until the
          // cycle's first pick, taken from the back, differs from the last picture shown. With one
          // picture the loop stops after one swap.
          if (k > 3 * n && mixBag_.back() != previous) break;
          if (n < 2) break;
        }
      }
      current_ = mixBag_.back();
      mixBag_.pop_back();
      break;
    }
    default:
      break;
  }
}

int32_t ChooseEffect(const std::string& selection, base::RandomGenerator& random) {
  if (selection.empty()) return 0;
  // The byte is read unsigned, so effects range from 0 to 255.
  return static_cast<unsigned char>(selection[size_t(random.Random(int32_t(selection.size())))]);
}

}  // namespace show

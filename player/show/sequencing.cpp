/*
 * Picks the next picture index for image order 0 (in turn), 1 (random, no immediate repeat from
 * two pictures up) or 2 (dealt from a shuffled bag), and a random effect byte from the effect
 * selection, 0 when it is empty.
 */
#include "player/show/ss_window.h"

#include <utility>

namespace show {

void TSSWindow::ChooseNextCounter() {
  const int32_t n = Load.ShowHeader.ImageCount;
  if (n <= 0) return;
  int32_t& counter = Load.ImageCounter;
  switch (Load.ShowHeader.ImageOrder) {
    case 0:
      counter = (counter + 1) % n;
      break;
    case 1: {
      const int32_t previous = counter;
      do {
        counter = Random.Random(n);
      } while (n >= 2 && counter == previous);
      break;
    }
    case 2: {
      const int32_t previous = counter;
      if (MixBag.empty()) {
        MixBag.resize(size_t(n));
        for (int32_t i = 0; i < n; ++i) MixBag[size_t(i)] = i;
        // Transpositions until well mixed and the new cycle does not start with the picture
        // shown last.
        for (int32_t k = 1;; ++k) {
          const int32_t a = Random.Random(n);
          const int32_t b = Random.Random(n);
          std::swap(MixBag[size_t(a)], MixBag[size_t(b)]);
          // Example n = 3, last shown 2: at least ten swaps, continuing until the bag's back,
          // dealt first, is not 2; with one picture the loop stops after a single swap.
          if (k > 3 * n && MixBag.back() != previous) break;
          if (n < 2) break;
        }
      }
      counter = MixBag.back();
      MixBag.pop_back();
      break;
    }
    default:
      break;
  }
}

int32_t TSSWindow::RandomEffect(const std::string& selection) {
  if (selection.empty()) return 0;
  return static_cast<unsigned char>(selection[size_t(Random.Random(int32_t(selection.size())))]);
}

}  // namespace show

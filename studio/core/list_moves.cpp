#include "studio/core/list_moves.h"

#include <algorithm>

namespace studio {
namespace {

std::vector<bool> Marks(size_t size, std::span<const size_t> selected) {
  std::vector<bool> marks(size, false);
  for (size_t i : selected) {
    if (i < size) marks[i] = true;
  }
  return marks;
}

Reordering WithSelected(std::vector<size_t> order, const std::vector<bool>& marks) {
  Reordering result{std::move(order), {}};
  for (size_t i = 0; i < result.Order.size(); ++i) {
    if (marks[result.Order[i]]) result.Selected.push_back(i);
  }
  return result;
}

}  // namespace

Reordering MoveSelection(size_t size, std::span<const size_t> selected, size_t to) {
  const std::vector<bool> marks = Marks(size, selected);
  std::vector<size_t> moved, order;
  size_t insertAt = 0;  // in `order`, the list without the moved entries
  for (size_t i = 0; i < size; ++i) {
    if (i < to && !marks[i]) ++insertAt;
    (marks[i] ? moved : order).push_back(i);
  }
  order.insert(order.begin() + std::ptrdiff_t(insertAt), moved.begin(), moved.end());
  return WithSelected(std::move(order), marks);
}

Reordering MoveSelectionByOne(size_t size, std::span<const size_t> selected, int delta) {
  const std::vector<bool> marks = Marks(size, selected);
  std::vector<size_t> order(size);
  for (size_t i = 0; i < size; ++i) order[i] = i;
  if (delta == 0 || size < 2) return WithSelected(std::move(order), marks);
  const auto swapIfMovable = [&](size_t at, size_t neighbour) {
    if (marks[order[at]] && !marks[order[neighbour]]) std::swap(order[at], order[neighbour]);
  };
  // Walking from the edge the entries move towards, a selected run at that edge never finds an
  // unselected neighbour, and an entry that moved is not met again.
  if (delta < 0) {
    for (size_t i = 1; i < size; ++i) swapIfMovable(i, i - 1);
  } else {
    for (size_t i = size - 1; i-- > 0;) swapIfMovable(i, i + 1);
  }
  return WithSelected(std::move(order), marks);
}

}  // namespace studio

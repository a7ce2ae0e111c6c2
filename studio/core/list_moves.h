#pragma once
// Reordering a list by a selection of its entries, as the picture and melody lists do it. Both
// give the new order as the old indices of the entries, in their new places, and the new
// indices of the selected entries; a selection may be in any order and hold repeats or indices
// past the end, which count once or not at all.
#include <cstddef>
#include <span>
#include <vector>

namespace studio {

struct Reordering {
  std::vector<size_t> Order;     // Order[new index] = old index
  std::vector<size_t> Selected;  // the selected entries' new indices, ascending
};

// Drag and drop: the selected entries, in list order, go before the entry at `to` (as the list
// stands before the move; `to` >= size: the end). Dropping onto a selected entry puts them
// before the first unselected entry after it.
Reordering MoveSelection(size_t size, std::span<const size_t> selected, size_t to);

// Ctrl+Up (delta -1) and Ctrl+Down (+1): every selected entry trades places with its unselected
// neighbour; a run of selected entries against the edge stays where it is.
Reordering MoveSelectionByOne(size_t size, std::span<const size_t> selected, int delta);

}  // namespace studio

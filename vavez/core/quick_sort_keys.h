#pragma once
// Ordering of the key array the selection and numbering routines fill.

#include <cstddef>

#include "vavez/core/model_store.h"

namespace tarvo {

// Sorts keys at positions first..last (1-based: position p is entry p - 1)
// ascending by quicksort with the middle element as pivot, moving the items
// in step. Equal keys end in no defined order. Positions outside the arrays
// are clamped to them.
void QuickSortKeys(SortKeys& sortKeys, std::size_t first, std::size_t last);

}  // namespace tarvo

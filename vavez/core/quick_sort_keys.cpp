#include "vavez/core/quick_sort_keys.h"

#include <algorithm>
#include <utility>

namespace tarvo {

namespace {

// Indices are 0-based here. The smaller part is sorted by recursion and the
// larger by the loop, so the depth stays logarithmic.
void sortRange(SortKeys& s, std::ptrdiff_t lo, std::ptrdiff_t hi) {
  while (lo < hi) {
    const double pivot = s.keys[static_cast<std::size_t>(lo + (hi - lo) / 2)];
    std::ptrdiff_t i = lo, j = hi;
    while (i <= j) {
      while (s.keys[static_cast<std::size_t>(i)] < pivot) ++i;
      while (pivot < s.keys[static_cast<std::size_t>(j)]) --j;
      if (i <= j) {
        std::swap(s.keys[static_cast<std::size_t>(i)], s.keys[static_cast<std::size_t>(j)]);
        std::swap(s.items[static_cast<std::size_t>(i)], s.items[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    }
    if (j - lo < hi - i) {
      sortRange(s, lo, j);
      lo = i;
    } else {
      sortRange(s, i, hi);
      hi = j;
    }
  }
}

}  // namespace

void QuickSortKeys(SortKeys& sortKeys, std::size_t first, std::size_t last) {
  const std::size_t size = std::min(sortKeys.keys.size(), sortKeys.items.size());
  last = std::min(last, size);
  if (first < 1) first = 1;
  if (first >= last) return;
  sortRange(sortKeys, static_cast<std::ptrdiff_t>(first) - 1, static_cast<std::ptrdiff_t>(last) - 1);
}

}  // namespace tarvo

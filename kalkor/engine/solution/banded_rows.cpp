/*
 * Allocates, zeroes and frees the one contiguous array from which BandRows hands out row pointers.
 */
#include "kalkor/engine/solution/banded_rows.h"

#include <algorithm>

namespace tarvo {

BandRows::BandRows(std::int64_t rows, std::int32_t band, std::int32_t cases)
    : rows_(rows), band_(band), cases_(cases),
      values_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(band + cases), 0.0) {}

void BandRows::clear() { std::fill(values_.begin(), values_.end(), 0.0); }

void BandRows::release() {
  values_.clear();
  // clear() empties the vector but keeps its capacity; this asks for it back.
  values_.shrink_to_fit();
}

}  // namespace tarvo

#pragma once
// A row of the list buffers from its first values, the rest 0.

#include <initializer_list>

#include "postra/core/lists/list_state.h"

namespace tarvo::test {

inline ListValues listValues(std::initializer_list<double> v) {
  ListValues row{};
  std::size_t i = 0;
  for (double x : v) row[i++] = x;
  return row;
}

}  // namespace tarvo::test

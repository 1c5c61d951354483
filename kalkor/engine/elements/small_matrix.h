#pragma once
// Fixed-size matrices of the bar element work: the 3-vector and 3 x 3
// direction matrix of a bar or node (common/geometry) and the 12 x 12
// element matrix. Matrices are stored row after row, as in the scratch
// records; the rows of a direction matrix are the axes of its system (bar
// x', y', z' or node axes) in global components, so a global vector u has
// local components M u.

#include <array>
#include <cstddef>

#include "common/geometry/mat3.h"

namespace tarvo {

// Element matrix, 12 x 12; a truss bar uses only its leading 6 x 6 part.
struct Matrix12 {
  static constexpr int kOrder = 12;
  std::array<double, 144> v{};
  double& operator()(int r, int c) { return v[kOrder * r + c]; }
  double operator()(int r, int c) const { return v[kOrder * r + c]; }
  // Sets (r, c) and its mirror (c, r).
  void setSymmetric(int r, int c, double value) {
    (*this)(r, c) = value;
    (*this)(c, r) = value;
  }
  Matrix12& operator+=(const Matrix12& o) {
    for (std::size_t i = 0; i < v.size(); ++i) v[i] += o.v[i];
    return *this;
  }
};

}  // namespace tarvo

#pragma once
// Fixed-size vectors and matrices of the bar element work: a 3-vector, the
// 3 x 3 direction matrix of a bar or node, and the 12 x 12 element matrix.
// Matrices are stored row after row, as in the scratch records.

#include <array>
#include <cmath>

namespace tarvo {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Rows are the axes of a system (bar x', y', z' or node axes) in global
// components, so a global vector u has local components M u.
struct Mat3 {
  std::array<double, 9> v{};
  double& operator()(int r, int c) { return v[3 * r + c]; }
  double operator()(int r, int c) const { return v[3 * r + c]; }
  static Mat3 identity() {
    Mat3 m;
    m(0, 0) = m(1, 1) = m(2, 2) = 1;
    return m;
  }
  static Mat3 fromRows(const Vec3& a, const Vec3& b, const Vec3& c) {
    Mat3 m;
    m.v = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
    return m;
  }
};

// a * transpose(b)
inline Mat3 multiplyTransposed(const Mat3& a, const Mat3& b) {
  Mat3 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m(r, c) += a(r, k) * b(c, k);
  return m;
}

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

#pragma once
// The 3 x 3 matrix of axes and rotations, stored row after row as the job
// header's view matrix and the solver's scratch records keep it. Whether the
// axes of a system are its rows or its columns is the contract of the routine
// that builds it: the solver's bar and node axes are rows (a global vector u
// has local components M u), the picture's axes from points are columns.

#include <array>

#include "common/geometry/vec3.h"

namespace tarvo {

struct Mat3 {
  std::array<double, 9> v{};  // entry (r, c) at 3 r + c

  double& operator()(int r, int c) { return v[3 * r + c]; }
  double operator()(int r, int c) const { return v[3 * r + c]; }
  Vec3 row(int r) const { return {v[3 * r], v[3 * r + 1], v[3 * r + 2]}; }
  Vec3 column(int c) const { return {v[c], v[3 + c], v[6 + c]}; }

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
  static Mat3 fromColumns(const Vec3& a, const Vec3& b, const Vec3& c) {
    Mat3 m;
    m.v = {a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z};
    return m;
  }
  bool operator==(const Mat3&) const = default;
};

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m(r, c) += a(r, k) * b(k, c);
  return m;
}

inline Vec3 operator*(const Mat3& m, const Vec3& u) {
  return {m(0, 0) * u.x + m(0, 1) * u.y + m(0, 2) * u.z, m(1, 0) * u.x + m(1, 1) * u.y + m(1, 2) * u.z,
          m(2, 0) * u.x + m(2, 1) * u.y + m(2, 2) * u.z};
}

inline Mat3 transpose(const Mat3& m) {
  Mat3 t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t(r, c) = m(c, r);
  return t;
}

// transpose(M) u without forming the transpose: global components of a
// vector given in the axes that are M's rows.
inline Vec3 transposeTimes(const Mat3& m, const Vec3& u) {
  return {m(0, 0) * u.x + m(1, 0) * u.y + m(2, 0) * u.z, m(0, 1) * u.x + m(1, 1) * u.y + m(2, 1) * u.z,
          m(0, 2) * u.x + m(1, 2) * u.y + m(2, 2) * u.z};
}

// a * transpose(b)
inline Mat3 multiplyTransposed(const Mat3& a, const Mat3& b) {
  Mat3 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < 3; ++k) m(r, c) += a(r, k) * b(c, k);
  return m;
}

// Right-handed rotation about global axis k (1 X, 2 Y, 3 Z) by degrees: the
// columns are the turned axes. Any other k gives the identity.
Mat3 axisRotation(int axis, double degrees);

}  // namespace tarvo

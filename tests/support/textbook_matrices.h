#pragma once
// Textbook bar matrices written out row by row, independent of the engine's
// code, for comparing the engine's element matrices against.

#include <Eigen/Dense>

namespace tarvo::test {

using Matrix12d = Eigen::Matrix<double, 12, 12>;

// Space-frame bar in local axes (u, v, w, rx, ry, rz per node) with the shear
// parameters phiY = 12 E Iz / (G Asy L²) and phiZ = 12 E Iy / (G Asz L²);
// both 0 give the Euler-Bernoulli matrix.
inline Matrix12d textbookFrame(double E, double G, double A, double Iy, double Iz, double J,
                               double L, double phiY = 0, double phiZ = 0) {
  const double a = E * A / L, t = G * J / L;
  const double z1 = 12 * E * Iz / (L * L * L * (1 + phiY)), z2 = 6 * E * Iz / (L * L * (1 + phiY));
  const double z3 = (4 + phiY) * E * Iz / (L * (1 + phiY)), z4 = (2 - phiY) * E * Iz / (L * (1 + phiY));
  const double y1 = 12 * E * Iy / (L * L * L * (1 + phiZ)), y2 = 6 * E * Iy / (L * L * (1 + phiZ));
  const double y3 = (4 + phiZ) * E * Iy / (L * (1 + phiZ)), y4 = (2 - phiZ) * E * Iy / (L * (1 + phiZ));
  Matrix12d k;
  // clang-format off
  k <<  a,   0,   0,  0,   0,   0,  -a,   0,   0,  0,   0,   0,
        0,  z1,   0,  0,   0,  z2,   0, -z1,   0,  0,   0,  z2,
        0,   0,  y1,  0, -y2,   0,   0,   0, -y1,  0, -y2,   0,
        0,   0,   0,  t,   0,   0,   0,   0,   0, -t,   0,   0,
        0,   0, -y2,  0,  y3,   0,   0,   0,  y2,  0,  y4,   0,
        0,  z2,   0,  0,   0,  z3,   0, -z2,   0,  0,   0,  z4,
       -a,   0,   0,  0,   0,   0,   a,   0,   0,  0,   0,   0,
        0, -z1,   0,  0,   0, -z2,   0,  z1,   0,  0,   0, -z2,
        0,   0, -y1,  0,  y2,   0,   0,   0,  y1,  0,  y2,   0,
        0,   0,   0, -t,   0,   0,   0,   0,   0,  t,   0,   0,
        0,   0, -y2,  0,  y4,   0,   0,   0,  y2,  0,  y3,   0,
        0,  z2,   0,  0,   0,  z4,   0, -z2,   0,  0,   0,  z3;
  // clang-format on
  return k;
}

// Consistent geometric matrix of an axial force N (tension positive), in the
// common form N / (30 L) [36, 3L, -36, 3L; 3L, 4L², -3L, -L²; ...] for each
// bending plane; the x'z' plane has the opposite sign of the rotation terms.
inline Matrix12d textbookGeometric(double N, double L) {
  const double c = N / (30 * L);
  const double p = 36 * c, q = 3 * L * c, r = 4 * L * L * c, s = L * L * c;
  Matrix12d k;
  // clang-format off
  k <<  0,  0,  0, 0,  0,  0,  0,  0,  0, 0,  0,  0,
        0,  p,  0, 0,  0,  q,  0, -p,  0, 0,  0,  q,
        0,  0,  p, 0, -q,  0,  0,  0, -p, 0, -q,  0,
        0,  0,  0, 0,  0,  0,  0,  0,  0, 0,  0,  0,
        0,  0, -q, 0,  r,  0,  0,  0,  q, 0, -s,  0,
        0,  q,  0, 0,  0,  r,  0, -q,  0, 0,  0, -s,
        0,  0,  0, 0,  0,  0,  0,  0,  0, 0,  0,  0,
        0, -p,  0, 0,  0, -q,  0,  p,  0, 0,  0, -q,
        0,  0, -p, 0,  q,  0,  0,  0,  p, 0,  q,  0,
        0,  0,  0, 0,  0,  0,  0,  0,  0, 0,  0,  0,
        0,  0, -q, 0, -s,  0,  0,  0,  q, 0,  r,  0,
        0,  q,  0, 0,  0, -s,  0, -q,  0, 0,  0,  r;
  // clang-format on
  return k;
}

}  // namespace tarvo::test

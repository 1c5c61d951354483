#include "kalkor/engine/elements/geometric_stiffness.h"

namespace tarvo {

void addTrussGeometricStiffness(Matrix12& k, double N, double L) {
  if (!(N < 0)) return;
  const double g = N / L;
  for (int d : {1, 2}) {
    k(d, d) += g;
    k(d + 3, d + 3) += g;
    k(d, d + 3) -= g;
    k(d + 3, d) -= g;
  }
}

namespace {

void addSymmetric(Matrix12& k, int r, int c, double value) {
  k(r, c) += value;
  if (r != c) k(c, r) += value;
}

}  // namespace

void addBeamGeometricStiffness(Matrix12& k, double N, double L) {
  const double a = 6 * N / (5 * L), b = N / 10, c = 2 * N * L / 15, d = N * L / 30;
  // x'y' plane: uy1 (1), rz1 (5), uy2 (7), rz2 (11).
  addSymmetric(k, 1, 1, a);
  addSymmetric(k, 7, 7, a);
  addSymmetric(k, 1, 7, -a);
  addSymmetric(k, 1, 5, b);
  addSymmetric(k, 1, 11, b);
  addSymmetric(k, 5, 7, -b);
  addSymmetric(k, 7, 11, -b);
  addSymmetric(k, 5, 5, c);
  addSymmetric(k, 11, 11, c);
  addSymmetric(k, 5, 11, -d);
  // x'z' plane: uz1 (2), ry1 (4), uz2 (8), ry2 (10).
  addSymmetric(k, 2, 2, a);
  addSymmetric(k, 8, 8, a);
  addSymmetric(k, 2, 8, -a);
  addSymmetric(k, 2, 4, -b);
  addSymmetric(k, 2, 10, -b);
  addSymmetric(k, 4, 8, b);
  addSymmetric(k, 8, 10, b);
  addSymmetric(k, 4, 4, c);
  addSymmetric(k, 10, 10, c);
  addSymmetric(k, 4, 10, -d);
}

}  // namespace tarvo

/*
 * Softens a compressed truss bar sideways: N -100 kN over L 4 m adds -25 to each diagonal term.
 */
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

}  // namespace tarvo

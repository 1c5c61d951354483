#pragma once
// The exact stiffness of a straight prismatic bar bending under a constant
// axial force N [kN] (tension positive): in each bending plane the end
// moments of the beam-column, M1 = (EI / L)(s theta1 + s c theta2) with the
// rotations taken from the chord, and the string force N / L across it.
// The stability functions s and s c come from trigonometric forms in
// compression and hyperbolic ones in tension; near N = 0 from their
// series, so that no two nearly equal numbers are subtracted.

#include "kalkor/engine/elements/small_matrix.h"

namespace tarvo {

// s and s c for lambda = -N L² / EI (positive in compression): the end
// moments, in units of EI / L, at the turned end and at the held end of a
// bar turned by a unit rotation at one end; 4 and 2 at lambda = 0.
struct StabilityFunctions {
  double s = 4;
  double sc = 2;
};
StabilityFunctions stabilityFunctions(double lambda);

// One bending plane of a frame bar.
struct BendingPlane {
  double EI = 0;           // [kNm²]
  double shearStiffness = 0;  // G As [kN]; 0 leaves out shear deformation
};

// Overwrites the bending entries of both planes (x'y' with EIz, x'z' with
// EIy) of the local matrix `k` with the beam-column's under N, the string
// term included. A plane without bending stiffness keeps only the string.
void setBeamColumnBending(Matrix12& k, double N, double L, const BendingPlane& aboutZ, const BendingPlane& aboutY);

}  // namespace tarvo

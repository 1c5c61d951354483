#pragma once
// The exact stiffness of a straight prismatic bar bending under a constant
// axial force N [kN] (tension positive): in each bending plane the end
// moments of the beam-column, M1 = (EI / L)(s theta1 + s c theta2) with the
// rotations taken from the chord, and the string force N / L across it.
// The stability functions s and s c come from trigonometric forms in
// compression and hyperbolic ones in tension; near N = 0 from their
// series, so that no two nearly equal numbers are subtracted.

#include <numbers>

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

// The first pole of s and s c: lambda = 4 pi², the critical force of the bar
// clamped at both ends, where 2 - 2 cos u - u sin u (u² = lambda) first
// vanishes. Their other poles lie beyond it (tan(u / 2) = u / 2 at u =
// 8.99), the shear flexibility below moves none of them closer (it leaves
// s - s c as it is and only softens s + s c, which stays positive up to
// this pole), and the pinned forms' pole at lambda = pi² is never evaluated
// (they serve the series and tension only). The fixed-end forces of span
// loads have the same first pole.
inline constexpr double kClampedCriticalLambda = 4 * std::numbers::pi * std::numbers::pi;

// Whether lambda reaches the first pole. A millionth short of it counts:
// lambda comes from loads, moduli and sections kept as 4-byte reals, which
// cannot tell so near a point from the pole itself.
bool reachesClampedCritical(double lambda);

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

#pragma once
// Fixed-end forces of span loads on a bar bending under a constant axial
// force N [kN] (tension positive): the forces of the clamped beam-column,
// which meet those of first order as N goes to 0.
//
// The pin-ended beam-column under the loads turns its ends by
// theta1 = -(1 / EI) integral R(L - s) M0(s) ds and theta2 = (1 / EI)
// integral R(s) M0(s) ds, with M0 the moment of the loads on the simply
// supported bar (EI v'' = M0 + N v, v(0) = v(L) = 0) and R(t) = S(t) / S(L),
// S(t) = sin(k t) in compression, sinh(k t) in tension, t for N = 0, k² =
// |N| / EI. Clamping the ends takes the moments (EI / L)(s theta1 + s c
// theta2) and (EI / L)(s c theta1 + s theta2) (the stability functions),
// EI dropping out. The ends stay on the bar's axis, so the end forces
// across it follow from the moments by the statics of first order.

#include <array>
#include <vector>

#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

// One bending plane with v across the bar and the rotation its slope v':
// a transverse load varying linearly from `start` to `end` [kN/m],
// transverse forces [kN] and couples [kNm, turning as the slope] standing
// inside the bar, `at` metres from its start.
struct PlaneSpanLoad {
  double start = 0, end = 0;
  struct Point {
    double at = 0;
    double value = 0;
  };
  std::vector<Point> forces, couples;
};

// The node loads equivalent to the loads of the clamped beam-column, F1,
// M1, F2, M2 (forces across the bar and moments turning as the slope);
// `EI` > 0 [kNm²].
std::array<double, 4> beamColumnPlaneLoads(double L, double N, double EI, const PlaneSpanLoad& load);

// What the fixed-end forces s1 .. s12 (TBarForcesRec order) of a frame bar's
// transverse span loads gain under N over those of first order: the line
// loads `qa` to `qb` (local, kN/m) and the forces standing on the bar.
// `aboutZ` and `aboutY` are the bending stiffnesses of the planes x'y' and
// x'z'; a plane without stiffness gains nothing. Axial forces, twisting
// and distributed moments keep their first-order values, and so do the end
// moments of a temperature difference: its curvature is the same all along
// the bar, so the clamped bar stays straight and N has no lever.
std::array<double, 12> beamColumnFixedEndGain(double L, double N, double aboutZ, double aboutY, const Vec3& qa,
                                              const Vec3& qb, const std::vector<SpanPointForce>& forces);

}  // namespace tarvo

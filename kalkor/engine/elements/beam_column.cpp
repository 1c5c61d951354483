#include "kalkor/engine/elements/beam_column.h"

#include <cmath>

namespace tarvo {

namespace {

// Below this |lambda| the series; above it the closed forms lose at most a
// digit and a half to cancellation.
constexpr double kSeriesBelow = 1;

// The rotation flexibilities of the pin-ended beam-column in units of
// L / EI, alpha at the loaded end and beta at the other, as power series
// in lambda: alpha = (1 - u cot u) / u², beta = (u / sin u - 1) / u² with
// u² = lambda. Both converge for |lambda| < pi², each term about a tenth
// of the one before at |lambda| = 1.
constexpr double kAlpha[] = {
    0.33333333333333331,    0.022222222222222223,   0.0021164021164021165,  0.00021164021164021165,
    2.1377799155576935e-05, 2.1644042808063972e-06, 2.1925947851873778e-07, 2.2214608789979678e-08,
    2.2507846516808994e-09, 2.2805151204592183e-10, 2.3106432599002624e-11, 2.3411706819824882e-12,
    2.3721017400233653e-13, 2.4034415333307705e-14, 2.4351954029183367e-15};
constexpr double kBeta[] = {
    0.16666666666666666,    0.019444444444444445,   0.0020502645502645501,  0.0002099867724867725,
    2.1336045641601196e-05, 2.1633474427786596e-06, 2.192327134456764e-07,  2.2213930853920414e-08,
    2.2507674795567867e-09, 2.2805107707218211e-10, 2.3106421580996967e-11, 2.3411704028931947e-12,
    2.3721016693292245e-13, 2.4034415154237358e-14, 2.4351953983824319e-15};

double series(const double (&c)[15], double lambda) {
  double sum = 0;
  for (int i = 14; i >= 0; --i) sum = sum * lambda + c[i];
  return sum;
}

// The stiffness of the two ends from their flexibilities.
StabilityFunctions fromFlexibility(double alpha, double beta) {
  const double d = alpha * alpha - beta * beta;
  return {alpha / d, beta / d};
}

}  // namespace

StabilityFunctions stabilityFunctions(double lambda) {
  if (std::fabs(lambda) < kSeriesBelow) return fromFlexibility(series(kAlpha, lambda), series(kBeta, lambda));
  if (lambda > 0) {
    // Compression: finite through u = pi, where the pinned flexibilities
    // are not; the clamped member's critical force at u = 2 pi.
    const double u = std::sqrt(lambda), sn = std::sin(u), cs = std::cos(u);
    const double phi = 2 - 2 * cs - u * sn;
    return {u * (sn - u * cs) / phi, u * (u - sn) / phi};
  }
  // Tension: the flexibilities stay finite and apart however long the bar.
  const double u = std::sqrt(-lambda);
  return fromFlexibility((u / std::tanh(u) - 1) / (u * u), (1 - u / std::sinh(u)) / (u * u));
}

bool reachesClampedCritical(double lambda) { return lambda >= kClampedCriticalLambda * (1 - 1e-6); }

namespace {

// Local freedoms of one plane: transverse translation and rotation at both
// ends; `sign` +1 where the rotation is the slope (x'y', rz), -1 where it is
// minus the slope (x'z', ry).
struct PlaneFreedoms {
  int v1, r1, v2, r2;
  double sign;
};

void setPlane(Matrix12& k, const PlaneFreedoms& d, double N, double L, const BendingPlane& p) {
  double a = 0, b = 0;
  if (p.EI > 0) {
    const StabilityFunctions f = stabilityFunctions(-N * L * L / p.EI);
    a = f.s;
    b = f.sc;
    if (p.shearStiffness > 0) {
      // Shear flexibility 1 / (G As L) on both ends' rotations from the
      // chord, in units of L / EI.
      const double t = p.EI / (p.shearStiffness * L * L) * (a + b);
      const double na = (a * (1 + t) - b * t) / (1 + 2 * t), nb = (b * (1 + t) - a * t) / (1 + 2 * t);
      a = na;
      b = nb;
    }
    a *= p.EI / L;
    b *= p.EI / L;
  }
  const double turn = d.sign * (a + b) / L;
  const double sway = 2 * (a + b) / (L * L) + N / L;
  k.setSymmetric(d.v1, d.v1, sway);
  k.setSymmetric(d.v2, d.v2, sway);
  k.setSymmetric(d.v1, d.v2, -sway);
  k.setSymmetric(d.v1, d.r1, turn);
  k.setSymmetric(d.v1, d.r2, turn);
  k.setSymmetric(d.r1, d.v2, -turn);
  k.setSymmetric(d.v2, d.r2, -turn);
  k.setSymmetric(d.r1, d.r1, a);
  k.setSymmetric(d.r2, d.r2, a);
  k.setSymmetric(d.r1, d.r2, b);
}

}  // namespace

void setBeamColumnBending(Matrix12& k, double N, double L, const BendingPlane& aboutZ, const BendingPlane& aboutY) {
  setPlane(k, {1, 5, 7, 11, 1}, N, L, aboutZ);
  setPlane(k, {2, 4, 8, 10, -1}, N, L, aboutY);
}

}  // namespace tarvo

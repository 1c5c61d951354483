#include "deded/engine/torsion.h"

#include <algorithm>
#include <cmath>

namespace tarvo::deded {

namespace {

constexpr double kRadiusStart = 0.2;
constexpr double kRadiusStep = 0.1;

// Distance from a point to the fillet arc of radius r whose centre lies at
// (fx, fy) from it: the length of the vector from the point to the arc's
// nearest point.
double distanceToFillet(double fx, double fy, double r) {
  const double d = std::hypot(fx, fy);
  if (d == 0) return r;
  return std::hypot(fx - r * fx / d, fy - r * fy / d);
}

// Grows g until the circle reaches the fillet; the steps are counted, not
// summed, so g is exactly start + n · step to the rounding of one product.
template <typename Gap>
double growCircle(Gap gapAt) {
  constexpr int kMaxSteps = 1'000'000;
  for (int n = 0; n < kMaxSteps; ++n) {
    const double g = kRadiusStart + n * kRadiusStep;
    if (!(g < gapAt(g))) return 2 * g;
  }
  return 2 * (kRadiusStart + kMaxSteps * kRadiusStep);
}

}  // namespace

double ComputeRectangleTorsion(double& wt, double p, double q) {
  if (p == 0 || q == 0) return 0;
  const double longSide = std::max(p, q);
  const double shortSide = std::min(p, q);
  const double ratio = longSide / shortSide;
  double alpha = SaintVenantTable.back().alpha;
  double beta = SaintVenantTable.back().beta;
  if (ratio < SaintVenantTable.back().ratio) {
    std::size_t k = 0;
    while (k + 2 < SaintVenantTable.size() && ratio >= SaintVenantTable[k + 1].ratio) ++k;
    const SaintVenantColumn& lo = SaintVenantTable[k];
    const SaintVenantColumn& hi = SaintVenantTable[k + 1];
    const double share = (ratio - lo.ratio) / (hi.ratio - lo.ratio);
    alpha = lo.alpha + share * (hi.alpha - lo.alpha);
    beta = lo.beta + share * (hi.beta - lo.beta);
  }
  wt = beta * longSide * shortSide * shortSide / 1000;
  return alpha * longSide * shortSide * shortSide * shortSide;
}

double ComputeJunctionCircleCentred(const TProfileRec& profile) {
  const double web = profile.real(3);
  const double flange = profile.real(4);
  const double r = profile.real(5);
  const double cx = web / 2 + r;
  const double cy = flange + r;
  return growCircle([&](double g) { return distanceToFillet(cx, cy - g, r); });
}

double ComputeJunctionCircleCorner(const TProfileRec& profile) {
  const double t1 = profile.real(3);
  const double t2 = profile.real(4);
  const double r = profile.real(5);
  return growCircle([&](double g) { return distanceToFillet(t1 + r - g, t2 + r - g, r); });
}

}  // namespace tarvo::deded

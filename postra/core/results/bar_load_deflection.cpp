#include "postra/core/results/bar_load_deflection.h"

#include <algorithm>
#include <utility>

namespace tarvo {

namespace {

// Four-point Gauss-Legendre on [-1, 1]: exact to degree 7, so a constant
// stiffness under linear loads (moments of degree 3, integrands of degree
// at most 5) is integrated exactly in one piece.
constexpr double kNodes[4] = {-0.861136311594052575, -0.339981043584856265, 0.339981043584856265,
                              0.861136311594052575};
constexpr double kWeights[4] = {0.347854845137453857, 0.652145154862546143, 0.652145154862546143,
                                0.347854845137453857};
constexpr int kVaryingPieces = 8;
// Up to this many forces the walk over them is as cheap as gathering them.
constexpr std::size_t kForcesWalkedOver = 32;

// The loads that bend each plane (indices of BarLoads) and the moment of
// ComputeForcesAtPoint that goes with them: along z' qz and my with My,
// along y' qy and mz with Mz.
constexpr std::size_t kLoads[2][4] = {{2, 5, 7, 10}, {1, 4, 8, 11}};
constexpr std::size_t kMoment[2] = {4, 5};

// f(s, weight) at the quadrature points of [a, b] cut into `pieces`.
template <typename F>
void integrate(double a, double b, int pieces, F&& f) {
  const double h = (b - a) / pieces;
  for (int p = 0; p < pieces; ++p) {
    const double mid = a + (p + 0.5) * h;
    for (int i = 0; i < 4; ++i) f(mid + 0.5 * h * kNodes[i], 0.5 * h * kWeights[i]);
  }
}

// Moments at s of a unit of each load of a plane, from a start without
// forces: the load's own moment, as the internal forces take it.
std::array<double, 4> unitMoments(int plane, double s, double length) {
  std::array<double, 4> out{};
  for (std::size_t k = 0; k < 4; ++k) {
    BarLoads q{};
    q[kLoads[plane][k]] = 1;
    out[k] = ComputeForcesAtPoint(BarForces{}, q, s, length)[kMoment[plane]];
  }
  return out;
}

// Axial forces at s of a unit qx at the start and at the end, from a start
// without forces.
std::array<double, 2> unitAxialForces(double s, double length) {
  std::array<double, 2> out{};
  for (std::size_t k = 0; k < 2; ++k) {
    BarLoads q{};
    q[3 * k] = 1;
    out[k] = ComputeForcesAtPoint(BarForces{}, q, s, length)[0];
  }
  return out;
}

}  // namespace

BarLoadDeflection::BarLoadDeflection(double length, Stiffness stiffness, Variation variation, AxialStiffness axial)
    : length_(length),
      stiffness_(std::move(stiffness)),
      pieces_(variation == Variation::Varying ? kVaryingPieces : 1),
      axial_(std::move(axial)) {
  if (!(length_ > 0)) return;
  if (axial_) {
    // The axial force at the start that holds the far end in place.
    double flexibility = 0;
    std::array<double, 2> stretch{};
    bool positive = true;
    integrate(0, length_, pieces_, [&](double s, double w) {
      const double ea = axial_(s);
      if (!(ea > 0)) {
        positive = false;
        return;
      }
      flexibility += w / ea;
      const auto n = unitAxialForces(s, length_);
      for (std::size_t k = 0; k < 2; ++k) stretch[k] += w * n[k] / ea;
    });
    stretches_ = positive && flexibility > 0;
    if (stretches_) {
      axialFlexibility_ = flexibility;
      for (std::size_t k = 0; k < 2; ++k) axialClamping_[k] = -stretch[k] / flexibility;
    }
  }
  // Flexibilities of the clamping moment and shear and the loads' own
  // rotation and deflection at the far end of the bar free there.
  std::array<std::array<double, 3>, 2> f{};
  std::array<std::array<std::array<double, 2>, 4>, 2> g{};
  bool positive[2] = {true, true};
  integrate(0, length_, pieces_, [&](double s, double w) {
    const auto ei = stiffness_(s);
    for (int p = 0; p < 2; ++p) {
      if (!(ei[static_cast<std::size_t>(p)] > 0)) {
        positive[p] = false;
        continue;
      }
      const double c = w / ei[static_cast<std::size_t>(p)];
      auto& fp = f[static_cast<std::size_t>(p)];
      fp[0] += c, fp[1] += c * s, fp[2] += c * s * s;
      const auto m = unitMoments(p, s, length_);
      for (std::size_t k = 0; k < 4; ++k) {
        g[static_cast<std::size_t>(p)][k][0] += c * m[k];
        g[static_cast<std::size_t>(p)][k][1] += c * s * m[k];
      }
    }
  });
  // Zero slope and deflection at the far end:
  //   f0 M0 + f1 V0 = -g0,  f1 M0 + f2 V0 = -g1.
  for (std::size_t p = 0; p < 2; ++p) {
    const auto& fp = f[p];
    const double det = fp[0] * fp[2] - fp[1] * fp[1];
    bends_[p] = positive[p] && det > 0;
    if (!bends_[p]) continue;
    flexibility_[p] = fp;
    for (std::size_t k = 0; k < 4; ++k) {
      const double g0 = g[p][k][0], g1 = g[p][k][1];
      clamping_[p][k] = {(-g0 * fp[2] + g1 * fp[1]) / det, (-g1 * fp[0] + g0 * fp[1]) / det};
    }
  }
}

std::array<double, 2> BarLoadDeflection::equivalentStiffness() const {
  std::array<double, 2> out{};
  if (!(length_ > 0)) return out;
  for (std::size_t p = 0; p < 2; ++p)
    if (bends_[p] && flexibility_[p][0] > 0) out[p] = length_ / flexibility_[p][0];
  return out;
}

BarLoadDeflection::Weights BarLoadDeflection::weightsAt(double x) const {
  Weights out;
  if (!(length_ > 0) || !(x > 0) || !(x < length_)) return out;
  if (stretches_)
    integrate(0, x, pieces_, [&](double s, double w) {
      const double c = w / axial_(s);
      const auto n = unitAxialForces(s, length_);
      for (std::size_t k = 0; k < 2; ++k) out.axial[k] += c * (axialClamping_[k] + n[k]);
    });
  if (!bends_[0] && !bends_[1]) return out;
  integrate(0, x, pieces_, [&](double s, double w) {
    const auto ei = stiffness_(s);
    for (int p = 0; p < 2; ++p) {
      const auto P = static_cast<std::size_t>(p);
      if (!bends_[P]) continue;
      const double c = w * (x - s) / ei[P];
      const auto m = unitMoments(p, s, length_);
      for (std::size_t k = 0; k < 4; ++k)
        out.plane[P][k] += c * (clamping_[P][k][0] + clamping_[P][k][1] * s + m[k]);
    }
  });
  return out;
}

std::array<double, 3> BarLoadDeflection::deflection(const Weights& w, const BarLoads& q) {
  std::array<double, 2> along{};
  for (std::size_t p = 0; p < 2; ++p)
    for (std::size_t k = 0; k < 4; ++k) along[p] += w.plane[p][k] * q[kLoads[p][k]];
  return {w.axial[0] * q[0] + w.axial[1] * q[3], along[1], along[0]};
}

BarLoadDeflection::Running BarLoadDeflection::runningAt(double t) const {
  Running out;
  integrate(0, t, pieces_, [&](double s, double w) {
    const auto ei = stiffness_(s);
    for (std::size_t p = 0; p < 2; ++p) {
      if (!bends_[p]) continue;
      const double c = w / ei[p];
      out.bending[p][0] += c, out.bending[p][1] += c * s, out.bending[p][2] += c * s * s;
    }
    if (stretches_) out.axial += w / axial_(s);
  });
  return out;
}

// A force at a held bar's place a, of unit size in a bending plane, with
// J_k(t) the integrals of s^k / EI from 0 to t: beyond a it adds (s - a) to
// the moment, and the clamping moment and shear that hold the far end are
// linear in g0 = integral a..L of (s - a) / EI and g1 = of s (s - a) / EI.
// The deflection it adds at x > a, integral a..x of (x - s)(s - a) / EI,
// expands into x J1(x) - J2(x) - a x J0(x) + a J1(x) less the same terms
// at a: sums over the forces before x of P, P a, P J_k(a) and P a J_k(a)
// give every force's share at once. Along the bar likewise with 1 / EA.
BarLoadDeflection::ForceSums BarLoadDeflection::gatherForces(const BarLoads& loads) const {
  ForceSums out;
  if (loads.forces.size() <= kForcesWalkedOver || !(length_ > 0)) return out;
  std::vector<BarPointForce> forces = loads.forces;
  for (BarPointForce& f : forces) f.at = std::clamp(f.at, 0.0, length_);
  std::stable_sort(forces.begin(), forces.end(), [](const BarPointForce& a, const BarPointForce& b) { return a.at < b.at; });
  const Running whole = runningAt(length_);
  out.forces = forces.size();
  out.places.reserve(forces.size());
  for (auto& p : out.plane) p.assign(forces.size() + 1, {});
  out.axial.assign(forces.size() + 1, {});
  for (std::size_t i = 0; i < forces.size(); ++i) {
    const BarPointForce& f = forces[i];
    const double a = f.at;
    out.places.push_back(a);
    const Running at = runningAt(a);
    for (std::size_t p = 0; p < 2; ++p) {
      auto& sum = out.plane[p][i + 1];
      sum = out.plane[p][i];
      const double P = f.force[p == 0 ? 2 : 1];
      if (!bends_[p] || P == 0) continue;
      const auto& J = at.bending[p];
      const auto& JL = whole.bending[p];
      const double g0 = (JL[1] - J[1]) - a * (JL[0] - J[0]), g1 = (JL[2] - J[2]) - a * (JL[1] - J[1]);
      const auto& fl = flexibility_[p];
      const double det = fl[0] * fl[2] - fl[1] * fl[1];
      out.clampingMoment[p] += P * (-g0 * fl[2] + g1 * fl[1]) / det;
      out.clampingShear[p] += P * (-g1 * fl[0] + g0 * fl[1]) / det;
      const double add[7] = {P, P * a, P * J[0], P * J[1], P * J[2], P * a * J[0], P * a * J[1]};
      for (std::size_t k = 0; k < 7; ++k) sum[k] += add[k];
    }
    out.axial[i + 1] = out.axial[i];
    if (stretches_ && f.force[0] != 0) {
      out.axialStart += f.force[0] * (whole.axial - at.axial) / axialFlexibility_;
      out.axial[i + 1][0] += f.force[0];
      out.axial[i + 1][1] += f.force[0] * at.axial;
    }
  }
  return out;
}

std::array<double, 3> BarLoadDeflection::deflectionAt(double x, const Weights& weights, const BarLoads& loads,
                                                      const ForceSums* sums) const {
  auto out = deflection(weights, loads);
  if (sums && sums->forces > 0 && sums->forces == loads.forces.size()) {
    if (!(length_ > 0) || !(x > 0) || !(x < length_)) return out;
    const Running r = runningAt(x);
    const std::size_t before =
        static_cast<std::size_t>(std::lower_bound(sums->places.begin(), sums->places.end(), x) - sums->places.begin());
    for (std::size_t p = 0; p < 2; ++p) {
      if (!bends_[p]) continue;
      const auto& J = r.bending[p];
      const auto& S = sums->plane[p][before];
      const double held = sums->clampingMoment[p] * (x * J[0] - J[1]) + sums->clampingShear[p] * (x * J[1] - J[2]);
      const double beyond = x * J[1] * S[0] - x * S[3] - x * J[0] * S[1] + x * S[5] - J[2] * S[0] + S[4] +
                            J[1] * S[1] - S[6];
      out[p == 0 ? 2 : 1] += held + beyond;
    }
    if (stretches_) {
      const auto& S = sums->axial[before];
      out[0] += sums->axialStart * r.axial - r.axial * S[0] + S[1];
    }
    return out;
  }
  for (const BarPointForce& f : loads.forces) {
    const auto d = forceDeflection(x, f);
    for (std::size_t c = 0; c < 3; ++c) out[c] += d[c];
  }
  return out;
}

std::array<double, 3> BarLoadDeflection::forceDeflection(double x, const BarPointForce& force) const {
  std::array<double, 3> out{};
  if (!(length_ > 0) || !(x > 0) || !(x < length_)) return out;
  const double a = std::clamp(force.at, 0.0, length_);
  // Beyond its place a unit force adds its lever (s - a) to the moment of
  // its plane and takes 1 from the axial force, as ComputeForcesAtPoint
  // counts it; the pieces meet at a, where the integrands bend.
  auto lever = [a](double s) { return std::max(0.0, s - a); };
  auto overPieces = [&](double to, auto&& f) {
    integrate(0, std::min(to, a), pieces_, f);
    if (to > a) integrate(a, to, pieces_, f);
  };
  for (std::size_t p = 0; p < 2; ++p) {
    const double P = force.force[p == 0 ? 2 : 1];
    if (!bends_[p] || P == 0) continue;
    double g0 = 0, g1 = 0;
    integrate(a, length_, pieces_, [&](double s, double w) {
      const double c = w / stiffness_(s)[p];
      g0 += c * lever(s);
      g1 += c * s * lever(s);
    });
    const auto& f = flexibility_[p];
    const double det = f[0] * f[2] - f[1] * f[1];
    const double m0 = (-g0 * f[2] + g1 * f[1]) / det, v0 = (-g1 * f[0] + g0 * f[1]) / det;
    double w = 0;
    overPieces(x, [&](double s, double weight) { w += weight * (x - s) / stiffness_(s)[p] * (m0 + v0 * s + lever(s)); });
    out[p == 0 ? 2 : 1] = P * w;
  }
  if (stretches_ && force.force[0] != 0) {
    double beyond = 0;
    integrate(a, length_, pieces_, [&](double s, double w) { beyond += w / axial_(s); });
    const double n0 = beyond / axialFlexibility_;
    double u = 0;
    overPieces(x, [&](double s, double w) { u += w * (n0 - (s > a ? 1.0 : 0.0)) / axial_(s); });
    out[0] = force.force[0] * u;
  }
  return out;
}

}  // namespace tarvo

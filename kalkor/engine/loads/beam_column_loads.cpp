#include "kalkor/engine/loads/beam_column_loads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kalkor/engine/elements/beam_column.h"

namespace tarvo {

namespace {

// Four-point Gauss-Legendre on [-1, 1].
constexpr double kGaussNodes[4] = {-0.861136311594052575, -0.339981043584856265, 0.339981043584856265,
                                   0.861136311594052575};
constexpr double kGaussWeights[4] = {0.347854845137453857, 0.652145154862546143, 0.652145154862546143,
                                     0.347854845137453857};

// R(t) = S(t) / S(L); in tension scaled by exp(-k L), so that a long tie
// cannot overflow.
class EndShare {
 public:
  EndShare(double k, bool tension, double L) : k_(k), L_(L), tension_(tension) {
    if (k_ > 0 && !tension_) sinL_ = std::sin(k_ * L);
  }
  double operator()(double t) const {
    if (k_ == 0) return t / L_;
    if (!tension_) return std::sin(k_ * t) / sinL_;
    return std::exp(k_ * (t - L_)) * std::expm1(-2 * k_ * t) / std::expm1(-2 * k_ * L_);
  }

 private:
  double k_, L_, sinL_ = 0;
  bool tension_;
};

std::array<double, 4> clampedLoads(double L, double k, bool tension, const PlaneSpanLoad& q) {
  const double rise = q.end - q.start;
  // The simply supported bar: its start reaction from the moments about
  // its end, then M0 from the loads left of s.
  double aboutEnd = q.start * L * L / 2 + rise * L * L / 6;
  for (const auto& f : q.forces) aboutEnd += f.value * (L - f.at);
  for (const auto& c : q.couples) aboutEnd -= c.value;
  const double reaction = -aboutEnd / L;
  auto moment = [&](double s) {
    double m = reaction * s + q.start * s * s / 2 + rise * s * s * s / (6 * L);
    for (const auto& f : q.forces)
      if (f.at < s) m += f.value * (s - f.at);
    for (const auto& c : q.couples)
      if (c.at < s) m -= c.value;
    return m;
  };

  // M0 kinks under a force and jumps under a couple: the integration
  // breaks there, in pieces no longer than 1 / (2k).
  std::vector<double> breaks{0, L};
  for (const auto* points : {&q.forces, &q.couples})
    for (const auto& p : *points)
      if (p.at > 0 && p.at < L) breaks.push_back(p.at);
  std::sort(breaks.begin(), breaks.end());
  const EndShare share(k, tension, L);
  double turn1 = 0, turn2 = 0;  // EI theta1 and EI theta2 of the pinned bar
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double from = breaks[i], to = breaks[i + 1];
    if (!(to > from)) continue;
    const int pieces = std::clamp(static_cast<int>(std::ceil(2 * k * (to - from))), 1, 4000);
    const double h = (to - from) / pieces;
    for (int piece = 0; piece < pieces; ++piece) {
      const double mid = from + (piece + 0.5) * h;
      for (int g = 0; g < 4; ++g) {
        const double s = mid + 0.5 * h * kGaussNodes[g], w = 0.5 * h * kGaussWeights[g];
        const double m = moment(s);
        turn1 -= w * share(L - s) * m;
        turn2 += w * share(s) * m;
      }
    }
  }
  const double kL = k * L;
  const StabilityFunctions f = stabilityFunctions(tension ? -kL * kL : kL * kL);
  const double m1 = (f.s * turn1 + f.sc * turn2) / L, m2 = (f.sc * turn1 + f.s * turn2) / L;

  double total = (q.start + q.end) * L / 2, aboutStart = q.start * L * L / 2 + rise * L * L / 3;
  for (const auto& p : q.forces) {
    total += p.value;
    aboutStart += p.value * p.at;
  }
  for (const auto& c : q.couples) aboutStart += c.value;
  const double f2 = (aboutStart - m1 - m2) / L;
  return {total - f2, m1, f2, m2};
}

// How far from the pinned member's critical force (k L = pi) the forms keep
// their digits; closer, the mean of two points just beside it. The clamped
// member's forces are finite there, but not at k L = 2 pi, where sin k L
// vanishes again: that is their pole, which no mean bridges, and a bar so
// loaded has reached its own critical force (reachesClampedCritical).
constexpr double kNearPinnedCritical = 1e-5, kBeside = 3e-5;

}  // namespace

std::array<double, 4> beamColumnPlaneLoads(double L, double N, double EI, const PlaneSpanLoad& load) {
  double k = EI > 0 ? std::sqrt(std::fabs(N) / EI) : 0;
  if (!(k * L > 1e-9)) k = 0;
  const bool tension = N > 0;
  if (k > 0 && !tension && std::fabs(k * L - std::numbers::pi) < kNearPinnedCritical) {
    const auto below = clampedLoads(L, k * (1 - kBeside), false, load);
    const auto above = clampedLoads(L, k * (1 + kBeside), false, load);
    return {(below[0] + above[0]) / 2, (below[1] + above[1]) / 2, (below[2] + above[2]) / 2,
            (below[3] + above[3]) / 2};
  }
  return clampedLoads(L, k, tension, load);
}

std::array<double, 12> beamColumnFixedEndGain(double L, double N, double aboutZ, double aboutY, const Vec3& qa,
                                              const Vec3& qb, const std::vector<SpanPointForce>& forces) {
  std::array<double, 12> gain{};
  if (N == 0 || !(L > 0)) return gain;
  auto plane = [&](double EI, double Vec3::*across) -> std::array<double, 4> {
    if (!(EI > 0)) return {};
    PlaneSpanLoad load;
    load.start = qa.*across;
    load.end = qb.*across;
    for (const SpanPointForce& f : forces) load.forces.push_back({std::clamp(f.at, 0.0, L), f.force.*across});
    const auto exact = beamColumnPlaneLoads(L, N, EI, load), first = beamColumnPlaneLoads(L, 0, EI, load);
    return {exact[0] - first[0], exact[1] - first[1], exact[2] - first[2], exact[3] - first[3]};
  };
  // x'y': slope = rz; x'z': slope = -ry.
  const auto y = plane(aboutZ, &Vec3::y);
  gain[1] = y[0];
  gain[5] = y[1];
  gain[7] = y[2];
  gain[11] = y[3];
  const auto z = plane(aboutY, &Vec3::z);
  gain[2] = z[0];
  gain[4] = -z[1];
  gain[8] = z[2];
  gain[10] = -z[3];
  return gain;
}

}  // namespace tarvo

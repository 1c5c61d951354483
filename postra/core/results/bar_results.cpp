#include "postra/core/results/bar_results.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/core/byte_codec.h"

namespace tarvo {

namespace {

// Up to this many forces a walk over them costs no more than a search, and
// gives the sums in the order they always had.
constexpr std::size_t kForcesWalkedOver = 32;

// The solver stores end forces acting on the bar; the start end's axial
// force and Mz, and the far end's four middle forces, change sign so that
// both ends read as internal forces.
void internalForces(const std::array<double, 12>& e, BarForces& f1, BarForces& f2) {
  f1 = {-e[0], e[1], e[2], e[3], e[4], -e[5]};
  f2 = {e[6], -e[7], -e[8], -e[9], -e[10], e[11]};
}

BarForces forcesOfLoads(const BarForces& f1, const BarLoads& q, double x, double length) {
  const double r = length != 0 ? x / length : 0;
  auto at = [&](int start) { return q[static_cast<std::size_t>(start)] + r * (q[static_cast<std::size_t>(start + 3)] - q[static_cast<std::size_t>(start)]); };
  const double qx = at(0), qy = at(1), qz = at(2), mx = at(6), my = at(7), mz = at(8);
  const double qx1 = q[0], qy1 = q[1], qz1 = q[2], mx1 = q[6], my1 = q[7], mz1 = q[8];
  BarForces out;
  out[0] = f1[0] - x * (qx1 + qx) / 2;
  out[1] = f1[1] + x * (qy1 + qy) / 2;
  out[2] = f1[2] + x * (qz1 + qz) / 2;
  out[3] = f1[3] + x * (mx1 + mx) / 2;
  // A distributed moment enters by its integral from 0 to x, the mean of
  // its two values times x, as the twisting moment does.
  out[4] = f1[4] + x * x * qz1 / 2 + x * x * (qz - qz1) / 6 + f1[2] * x + x * (my1 + my) / 2;
  out[5] = f1[5] + x * x * qy1 / 2 + x * x * (qy - qy1) / 6 + f1[1] * x - x * (mz1 + mz) / 2;
  // A force is the limit of a short line load: it changes N, Ty and Tz by
  // its components and the moments by its lever beyond its place.
  if (q.forceSums.size() == q.forces.size() + 1 && q.forces.size() > kForcesWalkedOver) {
    const auto before = std::lower_bound(q.forces.begin(), q.forces.end(), x,
                                         [](const BarPointForce& p, double at) { return p.at < at; });
    const auto& sum = q.forceSums[static_cast<std::size_t>(before - q.forces.begin())];
    out[0] -= sum[0];
    out[1] += sum[1];
    out[2] += sum[2];
    out[4] += sum[2] * x - sum[4];
    out[5] += sum[1] * x - sum[3];
    return out;
  }
  for (const BarPointForce& p : q.forces) {
    if (!(x > p.at)) continue;
    const double lever = x - p.at;
    out[0] -= p.force[0];
    out[1] += p.force[1];
    out[2] += p.force[2];
    out[4] += p.force[2] * lever;
    out[5] += p.force[1] * lever;
  }
  return out;
}

}  // namespace

void ReadBarResultRecord(const TBarForcesRec& record, BarLoads& loads, BarForces& f1, BarForces& f2) {
  loads.intensities = record.intensities;
  loads.clearForces();
  loads.farEnd.reset();
  loads.bending = {};
  internalForces(record.endForces, f1, f2);
}

void ReadBarResultRecord(const std::uint8_t* bytes, BarLoads& loads, BarForces& f1, BarForces& f2) {
  std::array<double, 12> ends;
  loads.clearForces();
  loads.farEnd.reset();
  loads.bending = {};
  for (std::size_t i = 0; i < 12; ++i) {
    loads[i] = decodeF64(bytes + 16 + 8 * i);
    ends[i] = decodeF64(bytes + 112 + 8 * i);
  }
  internalForces(ends, f1, f2);
}

void BarLoads::sortForces() {
  std::stable_sort(forces.begin(), forces.end(), [](const BarPointForce& a, const BarPointForce& b) { return a.at < b.at; });
  forceSums.assign(forces.size() + 1, {});
  for (std::size_t j = 0; j < forces.size(); ++j) {
    const BarPointForce& p = forces[j];
    forceSums[j + 1] = forceSums[j];
    auto& sum = forceSums[j + 1];
    sum[0] += p.force[0];
    sum[1] += p.force[1];
    sum[2] += p.force[2];
    sum[3] += p.force[1] * p.at;
    sum[4] += p.force[2] * p.at;
  }
}

namespace {

// The forces of the loads with the far end's difference spread linearly
// along the bar: they meet both ends' forces.
class StraightenedForces {
 public:
  StraightenedForces(const BarForces& f1, const BarLoads& q, double length) : f1_(f1), q_(q), length_(length) {
    if (q.farEnd && length > 0) {
      const BarForces reached = forcesOfLoads(f1, q, length, length);
      for (std::size_t c = 0; c < gap_.size(); ++c) gap_[c] = (*q.farEnd)[c] - reached[c];
    }
  }
  BarForces at(double x) const {
    BarForces out = forcesOfLoads(f1_, q_, x, length_);
    if (length_ > 0)
      for (std::size_t c = 0; c < out.size(); ++c) out[c] += x / length_ * gap_[c];
    return out;
  }

 private:
  const BarForces& f1_;
  const BarLoads& q_;
  double length_;
  BarForces gap_{};
};

// The moment of each bending plane: along z' My, along y' Mz.
constexpr std::size_t kPlaneMoment[2] = {4, 5};

// Four-point Gauss-Legendre on [-1, 1].
constexpr double kGaussNodes[4] = {-0.861136311594052575, -0.339981043584856265, 0.339981043584856265,
                                   0.861136311594052575};
constexpr double kGaussWeights[4] = {0.347854845137453857, 0.652145154862546143, 0.652145154862546143,
                                     0.347854845137453857};

// The Green's function of u'' - alpha u with u(0) = u(L) = 0, alpha = N / EI:
// G(x, s) = -S(a) S(L - b) / S(L), a the smaller and b the larger of x and
// s, S(t) = sin(k t) / k in compression (alpha = -k²), sinh(k t) / k in
// tension (alpha = k²), t as k goes to 0. None of the forms subtracts
// nearly equal numbers, so a small k L needs no series; the hyperbolic
// one is scaled by exp(-k L) so that a long bar in tension cannot
// overflow.
class Greens {
 public:
  Greens(double alpha, double length) : length_(length) {
    k_ = std::sqrt(std::fabs(alpha));
    if (!(k_ * length > 1e-9)) k_ = 0;
    tension_ = alpha > 0;
    if (k_ > 0 && !tension_) sinL_ = std::sin(k_ * length);
  }
  double k() const { return k_; }
  bool tension() const { return tension_; }
  double at(double x, double s) const {
    const double a = std::min(x, s), b = length_ - std::max(x, s);
    if (k_ == 0) return -a * b / length_;
    if (!tension_) return -std::sin(k_ * a) * std::sin(k_ * b) / (k_ * sinL_);
    // sinh(ka) sinh(kb) / sinh(kL) with sinh(t) = -exp(t) expm1(-2t) / 2.
    return std::exp(k_ * (a + b - length_)) * std::expm1(-2 * k_ * a) * std::expm1(-2 * k_ * b) /
           (2 * k_ * std::expm1(-2 * k_ * length_));
  }

 private:
  double length_, k_ = 0, sinL_ = 0;
  bool tension_ = false;
};

// Up to this many forces the integration breaks at each of them, where
// the moment has a kink.
constexpr std::size_t kForcesBrokenAt = 32;

// Per plane (0 along z', 1 along y') the deflection u at x from the chord:
// the integral over the bar of G(x, s) Mf(s) / EI.
std::array<double, 2> chordDeflection(const StraightenedForces& mf, const BarForces& f1, const BarLoads& q, double x,
                                      double length) {
  std::array<double, 2> out{};
  if (!(length > 0) || !(x > 0) || !(x < length)) return out;
  const double N = f1[0];
  std::array<std::optional<Greens>, 2> greens;
  // The larger k sets the pieces; in tension the smaller one how far G
  // reaches.
  double k = 0, slowest = 1e300;
  bool fading = true;
  for (std::size_t p = 0; p < 2; ++p)
    if (q.bending[p] > 0) {
      greens[p].emplace(N / q.bending[p], length);
      k = std::max(k, greens[p]->k());
      slowest = std::min(slowest, greens[p]->k());
      fading = fading && greens[p]->tension() && greens[p]->k() > 0;
    }
  if (!greens[0] && !greens[1]) return out;
  std::vector<double> breaks{0, x, length};
  if (q.forces.size() <= kForcesBrokenAt)
    for (const BarPointForce& f : q.forces)
      if (f.at > 0 && f.at < length) breaks.push_back(f.at);
  std::sort(breaks.begin(), breaks.end());
  // Pieces no longer than 1 / (2k) resolve the sines and exponentials;
  // in tension G fades as exp(-k |x - s|) and is left out beyond 40 / k.
  const double reach = fading ? 40 / slowest : length;
  for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
    const double from = std::max(breaks[i], x - reach), to = std::min(breaks[i + 1], x + reach);
    if (!(to > from)) continue;
    const int pieces = std::clamp(static_cast<int>(std::ceil(2 * k * (to - from))), 1, 4000);
    const double h = (to - from) / pieces;
    for (int piece = 0; piece < pieces; ++piece) {
      const double mid = from + (piece + 0.5) * h;
      for (int g = 0; g < 4; ++g) {
        const double s = mid + 0.5 * h * kGaussNodes[g], w = 0.5 * h * kGaussWeights[g];
        const BarForces m = mf.at(s);
        for (std::size_t p = 0; p < 2; ++p)
          if (greens[p]) out[p] += w * greens[p]->at(x, s) * m[kPlaneMoment[p]] / q.bending[p];
      }
    }
  }
  for (double& u : out)
    if (!std::isfinite(u)) u = 0;
  return out;
}

}  // namespace

BarForces ComputeForcesAtPoint(const BarForces& f1, const BarLoads& q, double x, double length) {
  if (!q.farEnd || length == 0) return forcesOfLoads(f1, q, x, length);
  const StraightenedForces mf(f1, q, length);
  BarForces out = mf.at(x);
  if (q.bending[0] > 0 || q.bending[1] > 0) {
    const auto u = chordDeflection(mf, f1, q, x, length);
    for (std::size_t p = 0; p < 2; ++p) out[kPlaneMoment[p]] += f1[0] * u[p];
  }
  return out;
}

std::array<double, 2> BeamColumnDeflection(const BarForces& f1, const BarLoads& q, double x, double length) {
  if (!q.farEnd || !(q.bending[0] > 0 || q.bending[1] > 0)) return {};
  const auto u = chordDeflection(StraightenedForces(f1, q, length), f1, q, x, length);
  return {u[1], u[0]};
}

std::array<double, 3> InterpolateBarDisplacement(Interpolation mode, const EndDisplacements& u, double x,
                                                 double length) {
  const double xi = length != 0 ? x / length : 0, eta = 1 - xi;
  std::array<double, 3> out{};
  out[0] = eta * u[0] + xi * u[6];
  if (mode == Interpolation::Linear) {
    out[1] = eta * u[1] + xi * u[7];
    out[2] = eta * u[2] + xi * u[8];
    return out;
  }
  const double L = length;
  out[1] = eta * eta * (3 - 2 * eta) * u[1] + eta * eta * xi * L * u[5] + xi * xi * (3 - 2 * xi) * u[7] -
           xi * xi * eta * L * u[11];
  out[2] = eta * eta * (3 - 2 * eta) * u[2] - eta * eta * xi * L * u[4] + xi * xi * (3 - 2 * xi) * u[8] +
           xi * xi * eta * L * u[10];
  return out;
}

bool ComputeSectionStresses(const BarForces& f, const TSectionRec& s, ModelKind modelKind, SectionStresses& out) {
  out = SectionStresses{};
  if (isTruss(modelKind)) {
    if (s.area == 0) return false;
    out.sigmaMax = out.sigmaMin = 10 * f[0] / s.area;
    return true;
  }
  if (s.area == 0 || s.inertiaY == 0 || s.inertiaZ == 0) return false;
  const int n = s.usableOutlinePoints();
  if (n > 0) {
    out.count = n;
    out.sigmaMax = -1e20;
    out.sigmaMin = 1e20;
    for (int i = 0; i < n; ++i) {
      const OutlinePoint& p = s.outline[static_cast<std::size_t>(i)];
      const double sigma = 10 * f[0] / s.area - 100 * f[4] * p.x / s.inertiaY - 100 * f[5] * p.y / s.inertiaZ;
      out.atPoint[static_cast<std::size_t>(i)] = sigma;
      if (sigma > out.sigmaMax) out.sigmaMax = sigma;
      if (sigma < out.sigmaMin) out.sigmaMin = sigma;
    }
  }
  out.shear[0] = s.shearAreaY > 0 ? std::fabs(10 * f[1] / s.shearAreaY) : -1;
  out.shear[1] = s.shearAreaZ > 0 ? std::fabs(10 * f[2] / s.shearAreaZ) : -1;
  out.shear[2] = torsionModulus(s) > 0 ? std::fabs(1000 * f[3] / torsionModulus(s)) : -1;
  return true;
}

TSectionRec RotateSectionRecord(const TSectionRec& source, int k) {
  TSectionRec out = source;
  k &= 3;
  if (k == 0) return out;
  out.furtherConstants128[2] += k * std::numbers::pi / 2;
  if (k % 2 == 1) {
    std::swap(out.shearAreaY, out.shearAreaZ);
    std::swap(out.inertiaY, out.inertiaZ);
  }
  // Exact quarter turns keep the coordinates exact.
  static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
  const double c = kCos[k], sn = kSin[k];
  for (OutlinePoint& p : out.outline) {
    const double x = p.x, y = p.y;
    p.x = c * x + sn * y;
    p.y = -sn * x + c * y;
  }
  return out;
}

bool NodesCoincide(const ResultsModel& model, std::size_t a, std::size_t b) {
  const Vec3& p = model.CalcNodes[a - 1];
  const Vec3& q = model.CalcNodes[b - 1];
  return p.x == q.x && p.y == q.y && p.z == q.z;
}

}  // namespace tarvo

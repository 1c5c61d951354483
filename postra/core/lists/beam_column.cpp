/*
 * Builds stiffness matrices and support springs for bars and finds the lowest critical compressive
 * force of a member. For a BeamColumn, assembleBeamColumn fills the band matrices K and KG, then
 * FindCriticalLoadFactor factorises K once and iterates with the factors until force and shape
 * settle. The 12 by 12 bar matrices are separate building blocks in bar axes. Lengths are divisors
 * throughout, so they must be above zero.
 */
#include "postra/core/lists/beam_column.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvo {

namespace {

// E I in kN m² from MPa and cm⁴; E A in kN from MPa and cm².
constexpr double kBendingUnits = 1e-5;
// 1 MPa is 1000 kN/m² and 1 cm² is 1e-4 m², which gives 0.1; with cm⁴ = 1e-8 m⁴ the bending factor
// above becomes 1e-5.
constexpr double kAxialUnits = 0.1;

}  // namespace

double inertiaForDeflectionY(const TSectionRec& section, int axisCode) {
  return axisCode == 1 || axisCode == 3 ? section.inertiaY : section.inertiaZ;
}

double inertiaForDeflectionZ(const TSectionRec& section, int axisCode) {
  return axisCode == 1 || axisCode == 3 ? section.inertiaZ : section.inertiaY;
}

// For E = 210000 MPa and ν = 0.3 this gives about 80769 MPa.
double shearModulus(const TMaterialRec& material) {
  if (material.isTimber()) return material.poissonOrShearModulus;
  return material.elasticModulus / (2.0 * (1.0 + material.poissonOrShearModulus));
}

BarMatrix BuildFrameStiffness(bool axialOnly, int axisCode, const TSectionRec& section,
                              const TMaterialRec& material, double l) {
  BarMatrix k{};
  const double e = material.elasticModulus;
  const double axial = e * section.area * kAxialUnits / l;
  entry(k, 0, 0) = entry(k, 6, 6) = axial;
  entry(k, 0, 6) = entry(k, 6, 0) = -axial;
  // With axialOnly the matrix keeps just the four axial entries; the zero rows make it singular by
  // itself.
  if (axialOnly) return k;
  const double torsion = shearModulus(material) * section.torsionConstant * kBendingUnits / l;
  entry(k, 3, 3) = entry(k, 9, 9) = torsion;
  entry(k, 3, 9) = entry(k, 9, 3) = -torsion;
  // Bending: the x'z' plane has the coupling terms of opposite sign.
  for (int plane = 0; plane < 2; ++plane) {
    const double ei = e * kBendingUnits *
                      (plane == 0 ? inertiaForDeflectionY(section, axisCode) : inertiaForDeflectionZ(section, axisCode));
    const double s = plane == 0 ? 1.0 : -1.0;
    const auto& d = kBendingDofs[plane];
    // With E I = 1000 kN m² and l = 2 m: a = 1500, b = 1500, c = 2000, h = 1000. Only b, which
    // couples translation with rotation, changes sign between the planes.
    const double a = 12 * ei / (l * l * l), b = s * 6 * ei / (l * l), c = 4 * ei / l, h = 2 * ei / l;
    const double m[4][4] = {{a, b, -a, b}, {b, c, -b, h}, {-a, -b, a, -b}, {b, h, -b, c}};
    for (int r = 0; r < 4; ++r)
      for (int q = 0; q < 4; ++q) entry(k, d[static_cast<std::size_t>(r)], d[static_cast<std::size_t>(q)]) = m[r][q];
  }
  return k;
}

// Uses the same freedoms and sign rule as BuildFrameStiffness, so the two matrices can be combined
// entry by entry. The axial and torsional entries stay 0.
BarMatrix BuildGeometricStiffness(double l) {
  BarMatrix k{};
  for (int plane = 0; plane < 2; ++plane) {
    const double s = plane == 0 ? 1.0 : -1.0;
    const auto& d = kBendingDofs[plane];
    const double a = 6 / (5 * l), b = s * 0.1, c = 2 * l / 15, h = -l / 30;
    const double m[4][4] = {{a, b, -a, b}, {b, c, -b, h}, {-a, -b, a, -b}, {b, h, -b, c}};
    for (int r = 0; r < 4; ++r)
      for (int q = 0; q < 4; ++q) entry(k, d[static_cast<std::size_t>(r)], d[static_cast<std::size_t>(q)]) = m[r][q];
  }
  return k;
}

// The half-bandwidth counts the diagonal, so 4 stores the diagonal and three entries to its right.
// a_ is sized from b_, which works because b_ is declared before a_.
BandMatrix::BandMatrix(std::size_t n, std::size_t halfBandwidth)
    : n_(n), b_(std::max<std::size_t>(halfBandwidth, 1)), a_(n * b_, 0.0) {}

double BandMatrix::at(std::size_t i, std::size_t j) const {
  if (j < i) std::swap(i, j);
  if (j >= n_ || j - i >= b_) return 0;
  // With b_ = 4, entry (5, 3) is swapped to (3, 5) and read from a_[14].
  return a_[i * b_ + (j - i)];
}

// One call covers both (i, j) and (j, i), so a symmetric pair must be added once only. False means
// that the value was not stored.
bool BandMatrix::add(std::size_t i, std::size_t j, double value) {
  if (j < i) std::swap(i, j);
  if (j >= n_ || j - i >= b_) return false;
  a_[i * b_ + (j - i)] += value;
  return true;
}

std::vector<double> BandMatrix::multiply(const std::vector<double>& x) const {
  std::vector<double> y(n_, 0.0);
  for (std::size_t i = 0; i < n_; ++i) {
    y[i] += a_[i * b_] * x[i];
    // Each stored entry right of the diagonal stands for two matrix entries and therefore feeds
    // both y[i] and y[i + k].
    for (std::size_t k = 1; k < b_ && i + k < n_; ++k) {
      const double v = a_[i * b_ + k];
      y[i] += v * x[i + k];
      y[i + k] += v * x[i];
    }
  }
  return y;
}

// Eliminates on a copy; the untouched `matrix` supplies the original diagonals for the pivot test.
// Each row keeps its pivot and the entries right of it, from which solve recovers the multipliers.
// After false the factors are incomplete and must not be used.
bool BandFactors::factorise(const BandMatrix& matrix) {
  f_ = matrix;
  const std::size_t n = f_.n_, b = f_.b_;
  std::vector<double>& a = f_.a_;
  for (std::size_t k = 0; k < n; ++k) {
    const double pivot = a[k * b];
    const double own = std::fabs(matrix.a_[k * b]);
    if (pivot == 0 || std::fabs(pivot) <= 1e-9 * own) return false;
    for (std::size_t i = 1; i < b && k + i < n; ++i) {
      const double f = a[k * b + i] / pivot;
      if (f == 0) continue;
      const std::size_t row = k + i;
      for (std::size_t j = i; j < b && k + j < n; ++j) a[row * b + (j - i)] -= f * a[k * b + j];
    }
  }
  return true;
}

// Runs forward elimination, then back substitution, on its own copy of the right-hand side. It
// needs a successful factorise and one value per matrix row.
std::vector<double> BandFactors::solve(std::vector<double> x) const {
  const std::size_t n = f_.n_, b = f_.b_;
  const std::vector<double>& a = f_.a_;
  for (std::size_t k = 0; k < n; ++k) {
    const double f = x[k] / a[k * b];
    for (std::size_t i = 1; i < b && k + i < n; ++i) x[k + i] -= a[k * b + i] * f;
  }
  for (std::size_t k = n; k-- > 0;) {
    double sum = x[k];
    for (std::size_t i = 1; i < b && k + i < n; ++i) sum -= a[k * b + i] * x[k + i];
    x[k] = sum / a[k * b];
  }
  return x;
}

void BeamColumn::addBar(double length, double stiffness, int count) {
  // The first bar brings the node at the member's start; after that each element adds its end
  // node. A 6 m bar with count 3 gives three 2 m elements and four nodes.
  if (lengths.empty()) lateralSprings.assign(1, 0.0), rotationSprings.assign(1, 0.0);
  for (int e = 0; e < count; ++e) {
    lengths.push_back(length / count);
    bending.push_back(stiffness);
    lateralSprings.push_back(0);
    rotationSprings.push_back(0);
  }
}

// Node i has its translation at 2i and its rotation at 2i + 1. An element couples freedoms at most
// three apart, which is why half-bandwidth 4 is enough. Springs go into K alone, since they resist
// deflection whatever the axial force.
void assembleBeamColumn(const BeamColumn& member, BandMatrix& k, BandMatrix& kg) {
  const std::size_t n = 2 * member.nodes();
  k = BandMatrix(n, 4);
  kg = BandMatrix(n, 4);
  for (std::size_t e = 0; e < member.lengths.size(); ++e) {
    const double l = member.lengths[e], ei = member.bending[e];
    const double ke[4][4] = {{12 * ei / (l * l * l), 6 * ei / (l * l), -12 * ei / (l * l * l), 6 * ei / (l * l)},
                             {6 * ei / (l * l), 4 * ei / l, -6 * ei / (l * l), 2 * ei / l},
                             {-12 * ei / (l * l * l), -6 * ei / (l * l), 12 * ei / (l * l * l), -6 * ei / (l * l)},
                             {6 * ei / (l * l), 2 * ei / l, -6 * ei / (l * l), 4 * ei / l}};
    const double a = 6 / (5 * l), b = 0.1, c = 2 * l / 15, h = -l / 30;
    const double ge[4][4] = {{a, b, -a, b}, {b, c, -b, h}, {-a, -b, a, -b}, {b, h, -b, c}};
    for (std::size_t r = 0; r < 4; ++r)
      for (std::size_t q = r; q < 4; ++q) {
        k.add(2 * e + r, 2 * e + q, ke[r][q]);
        kg.add(2 * e + r, 2 * e + q, ge[r][q]);
      }
  }
  for (std::size_t node = 0; node < member.nodes(); ++node) {
    k.diagonal(2 * node) += member.lateralSprings[node];
    k.diagonal(2 * node + 1) += member.rotationSprings[node];
  }
}

std::optional<CriticalLoad> FindCriticalLoadFactor(const BandMatrix& k, const BandMatrix& kg) {
  const std::size_t n = k.size();
  if (n == 0) return std::nullopt;
  BandFactors factors;
  if (!factors.factorise(k)) return std::nullopt;
  // A start with no symmetry along the member: a symmetric one would keep
  // the iteration among the symmetric modes of a symmetric member and miss
  // a lower antisymmetric one. Freedoms held by a support start at 0.
  std::vector<double> x(n, 0.0);
  bool any = false;
  // A held freedom has a 1e10 spring plus the element's own stiffness, which takes its diagonal
  // over this limit.
  for (std::size_t i = 0; i < n; ++i)
    if (k.diagonal(i) <= 1e10) x[i] = 1 + 0.37 * static_cast<double>(i), any = true;
  if (!any) std::fill(x.begin(), x.end(), 1.0);
  std::vector<double> y = factors.solve(x);
  double previous = 0;
  for (int pass = 1; pass < 1000; ++pass) {
    const std::vector<double> v = y;
    std::vector<double> w = kg.multiply(v);
    double p = 0;
    // p becomes the square root of vᵀ KG v. Once the shape repeats itself, p equals 1/λ, so a
    // critical force of 250 kN shows as p = 0.004.
    for (std::size_t i = 0; i < n; ++i) p += v[i] * w[i];
    // Written as a negation so that NaN is rejected too.
    if (!(p > 0)) return std::nullopt;
    p = std::sqrt(p);
    for (double& wi : w) wi /= p;
    y = factors.solve(w);
    double largest = 0;
    for (double yi : y) largest = std::max(largest, std::fabs(yi));
    // `previous` starts at 0, so the first pass can't converge. The shape must settle as well as
    // p; components below 1e-6 of the largest are left out, as their relative change is only
    // noise.
    bool converged = std::fabs(p - previous) / p <= 1e-5;
    for (std::size_t i = 0; converged && i < n; ++i)
      if (std::fabs(y[i]) > 1e-6 * largest && std::fabs((v[i] - y[i]) / y[i]) > 1e-5) converged = false;
    previous = p;
    if (!converged) continue;
    const double force = 1 / p;
    if (!(force > 1e-6) || !std::isfinite(force)) return std::nullopt;
    CriticalLoad result;
    result.force = force;
    // The even freedoms are the translations; the rotations between them are dropped.
    for (std::size_t i = 0; i < n; i += 2) result.shape.push_back(y[i]);
    return result;
  }
  return std::nullopt;
}

std::optional<CriticalLoad> criticalLoadOf(const BeamColumn& member) {
  BandMatrix k, kg;
  assembleBeamColumn(member, k, kg);
  return FindCriticalLoadFactor(k, kg);
}

// Translations take C times the block face square to each axis, rotations C times second moments
// of faces. For C = 50, a = 2, b = 1, h = 0.5 the first translation is 25000 kN/m and the first
// rotation 9375 kNm/rad.
std::array<double, 6> ComputeFootingSprings(const TSupportTypeRec& type) {
  // C in MPa/m is 1000 kN/m³, for the translations as for the rotations.
  const double c = type.beddingModulus, a = type.blockDimensions[0], b = type.blockDimensions[1],
               h = type.blockDimensions[2];
  return {1000 * c * b * h,
          1000 * c * a * h,
          1000 * c * a * b,
          1000 * c * a * (b * b * b + h * h * h) / 12,
          1000 * c * b * (a * a * a + h * h * h) / 12,
          1000 * c * h * (a * a * a + b * b * b) / 12};
}

std::array<double, 6> supportSprings(const TSupportTypeRec& type, const ComponentFlags& fixed) {
  std::array<double, 6> k{};
  switch (type.supportKind) {
    case static_cast<std::uint8_t>(SupportKind::Elastic):
      for (std::size_t c = 0; c < 3; ++c) {
        if (fixed[c]) k[c] = type.translationStiffness[c] * 1000.0;
        // 10 kNm per degree becomes about 573 kNm/rad.
        if (fixed[c + 3]) k[c + 3] = type.rotationStiffness[c] * 180.0 / std::numbers::pi;
      }
      return k;
    // A footing block ignores `fixed` and acts in all six components.
    case static_cast<std::uint8_t>(SupportKind::Foundation): return ComputeFootingSprings(type);
    default:
      for (std::size_t c = 0; c < 6; ++c) k[c] = fixed[c] ? 1e10 : 0;
      return k;
  }
}

}  // namespace tarvo

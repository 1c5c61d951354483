#pragma once
// The beam-column mathematics of the critical-force command: elastic and
// geometric matrices of a space-frame bar, a small symmetric band matrix
// with its in-memory Gauss elimination, and the inverse iteration that finds
// the lowest critical force of a member modelled on its own. Units: lengths
// m, E MPa, areas cm², moments of inertia cm⁴; stiffnesses come out in kN.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "jobfiles/property_records.h"
#include "jobfiles/support_records.h"

namespace tarvo {

// A bar's twelve freedoms in its own axes: u, v, w, rotations about x', y',
// z' at its first end, then the same at its second end.
using BarMatrix = std::array<double, 144>;
inline double& entry(BarMatrix& m, int r, int c) { return m[static_cast<std::size_t>(12 * r + c)]; }
inline double entry(const BarMatrix& m, int r, int c) { return m[static_cast<std::size_t>(12 * r + c)]; }

// The bar's moments of inertia for bending with deflection along y' (about
// z') and along z' (about y'); axis codes 1 and 3 turn the section.
double inertiaForDeflectionY(const TSectionRec& section, int axisCode);
double inertiaForDeflectionZ(const TSectionRec& section, int axisCode);
// Shear modulus: E / (2 (1 + ν)); timber keeps G in the Poisson field.
double shearModulus(const TMaterialRec& material);

BarMatrix BuildFrameStiffness(bool axialOnly, int axisCode, const TSectionRec& section,
                              const TMaterialRec& material, double length);
// The consistent geometric matrix of a unit compressive force.
BarMatrix BuildGeometricStiffness(double length);

// The freedoms of a bar's bending: with deflection along y' (direction 1)
// and along z' (direction 2); translation then rotation at each end.
inline constexpr std::array<int, 4> kBendingDofs[2] = {{1, 5, 7, 11}, {2, 4, 8, 10}};

// A symmetric band stored by rows, the diagonal first in each row.
class BandMatrix {
 public:
  BandMatrix() = default;
  BandMatrix(std::size_t n, std::size_t halfBandwidth);
  std::size_t size() const { return n_; }
  std::size_t halfBandwidth() const { return b_; }
  // (i, j) in either order; outside the band it holds 0 and cannot be added to.
  double at(std::size_t i, std::size_t j) const;
  bool add(std::size_t i, std::size_t j, double value);
  double& diagonal(std::size_t i) { return a_[i * b_]; }
  double diagonal(std::size_t i) const { return a_[i * b_]; }
  std::vector<double> multiply(const std::vector<double>& x) const;
  // Bytes the band of n rows and half-bandwidth b takes, with its
  // right-hand side.
  static double bytesNeeded(std::size_t n, std::size_t halfBandwidth) {
    return static_cast<double>(n) * static_cast<double>(halfBandwidth + 1) * 8.0;
  }

 private:
  friend class BandFactors;
  std::size_t n_ = 0, b_ = 0;
  std::vector<double> a_;
};

// Gauss elimination of a symmetric band without pivoting, kept for many
// right-hand sides. A pivot that falls to 1e-9 of its row's own diagonal
// (or a zero diagonal) is a zero pivot: the matrix is singular, as a
// mechanism makes it once rounding has left a tiny remainder.
class BandFactors {
 public:
  bool factorise(const BandMatrix& matrix);
  std::vector<double> solve(std::vector<double> rhs) const;

 private:
  BandMatrix f_;
};

// The member model of one bending plane: elements along the member, a
// lateral and a rotational spring at every model node (elements + 1).
struct BeamColumn {
  std::vector<double> lengths;  // m
  std::vector<double> bending;  // E I per element, kN m²
  std::vector<double> lateralSprings, rotationSprings;  // per node, kN/m and kNm/rad
  // Nodes with an element count each: `count` equal elements of `length`.
  void addBar(double length, double stiffness, int count);
  std::size_t nodes() const { return lengths.size() + 1; }
};

struct CriticalLoad {
  double force = 0;           // kN; 0 when none was found
  std::vector<double> shape;  // lateral translation of every model node
};

// K and KG of the member: two freedoms per node (translation, rotation),
// half-bandwidth 4.
void assembleBeamColumn(const BeamColumn& member, BandMatrix& k, BandMatrix& kg);
// The smallest λ of K φ = λ KG φ by inverse iteration: nothing at a zero
// pivot, a non-positive Rayleigh estimate, no convergence in 999 passes or
// a force of at most 1e-6.
std::optional<CriticalLoad> FindCriticalLoadFactor(const BandMatrix& k, const BandMatrix& kg);
std::optional<CriticalLoad> criticalLoadOf(const BeamColumn& member);

// The springs of a footing block (support kind 5): C, a, b, h of the type.
std::array<double, 6> ComputeFootingSprings(const TSupportTypeRec& type);
// The six springs of a support in the components of its node, kN/m and
// kNm/rad: a rigid support (and a column or wall support) 1e10 on its fixed
// components, an elastic one its springs there (stored in kN/mm and kNm
// per degree), a footing block its own springs.
std::array<double, 6> supportSprings(const TSupportTypeRec& type, const ComponentFlags& fixed);

}  // namespace tarvo

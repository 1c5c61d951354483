#pragma once
// Results inside a bar from what the solver stores per bar and variant (the
// end forces and the load intensities along the bar): internal forces and
// displacements at any distance from the start node, and the stresses at
// the stress points of the cross-section. Units: kN, kNm, m for forces and
// lengths along the bar; the section record in cm units with stress points
// in mm; stresses in MPa.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/property_records.h"
#include "jobfiles/result_records.h"
#include "postra/core/model/results_model.h"

namespace tarvo {

// A concentrated force standing on a bar between its nodes (a moving force
// of the variant): `at` m from the start, its components in the bar's local
// axes x', y', z' in kN.
struct BarPointForce {
  double at = 0;
  std::array<double, 3> force{};
};

using BarForces = std::array<double, 6>;  // N, Ty, Tz, Ms, My, Mz

// Everything that loads a bar between its nodes: the intensities of its
// record (qx1 qy1 qz1 qx2 qy2 qz2, mx1 my1 mz1 mx2 my2 mz2, varying
// linearly along it) and the concentrated forces standing on it, which its
// record cannot hold. Indexing reaches the intensities.
struct BarLoads {
  std::array<double, 12> intensities{};
  std::vector<BarPointForce> forces;
  // Set by sortForces: the forces in order of place and, per entry j, the
  // sums over the first j of them of N, Ty, Tz and of Ty, Tz times their
  // places, so that a point's internal forces cost a search instead of a
  // walk over every force. Used only while it has one entry more than
  // `forces`; changing `forces` otherwise calls for sortForces again.
  std::vector<std::array<double, 5>> forceSums;
  // The internal forces at the far end, where the start's forces and the
  // loads alone cannot reach them: second-order results (the end forces
  // balance the deformed bar) and loads known to be missing (moving forces
  // whose file cannot be read). The values along the bar take the
  // difference in a share growing linearly from the start, so that they
  // meet both ends. Empty otherwise.
  std::optional<BarForces> farEnd;
  // Second-order results only: EI [kNm²] about y' (bending along z') and
  // about z' (along y'). In a plane with a positive EI the moment along the
  // bar is that of the beam-column under the start's axial force N: the
  // straight-line-corrected moment Mf plus N times the bar's deflection
  // from the chord of its ends, u, which solves EI u'' - N u = Mf with
  // u(0) = u(L) = 0. Zero: first-order values.
  std::array<double, 2> bending{};

  double operator[](std::size_t i) const { return intensities[i]; }
  double& operator[](std::size_t i) { return intensities[i]; }
  void sortForces();
  void clearForces() {
    forces.clear();
    forceSums.clear();
  }
};
using EndDisplacements = std::array<double, 12>;  // u1x u1y u1z r1x r1y r1z, then the far end's six

// Both ends in one convention: F1 are the internal forces at distance 0 and
// F2 those at distance L.
void ReadBarResultRecord(const TBarForcesRec& record, BarLoads& loads, BarForces& f1, BarForces& f2);
// The same from the 208 bytes of a .SWB record, for loaders that take the
// records of every variant in one block.
void ReadBarResultRecord(const std::uint8_t* bytes, BarLoads& loads, BarForces& f1, BarForces& f2);

// Internal forces at distance x from the start of a bar of length L, the
// intensities varying linearly along it; a concentrated force counts from
// beyond its place on; with a far end given, x / L of what they miss there
// is added, and with bending stiffnesses the moments are the beam-column's.
// The transverse forces stay those across the bar's axis: they meet the
// listed end forces, which the derivative of a second-order moment (N u'
// more) would miss at a sloping end.
BarForces ComputeForcesAtPoint(const BarForces& f1, const BarLoads& loads, double x, double length);

// Second order (loads with farEnd and bending): the bar's deflection u
// from the chord of its ends at distance x, along y' and along z', m; zero
// in a plane without bending stiffness.
std::array<double, 2> BeamColumnDeflection(const BarForces& f1, const BarLoads& loads, double x, double length);

// Displacements at distance x in the bar's local axes: linear between the
// ends (trusses, cables) or the beam's cubic.
enum class Interpolation { Linear, Cubic };
std::array<double, 3> InterpolateBarDisplacement(Interpolation mode, const EndDisplacements& ends, double x,
                                                 double length);

// What ComputeSectionStresses gives. A shear stress that cannot be
// computed (no shear area, no torsion modulus) is -1.
struct SectionStresses {
  int count = 1;  // stress points used (1 when the section has none)
  double sigmaMin = 0, sigmaMax = 0;
  std::array<double, 3> shear{};  // tau y, tau z, tau s
  std::array<double, TSectionRec::kMaxOutlinePoints> atPoint{};
};

// False when the section cannot carry the forces: no area, or (frames) no
// moment of inertia. Model kinds 1 and 2 are trusses: N alone.
bool ComputeSectionStresses(const BarForces& forces, const TSectionRec& section, ModelKind modelKind,
                            SectionStresses& out);

// The principal-axis angle (f64 at 144) and the torsion modulus (f64 at 96).
inline double principalAngle(const TSectionRec& s) { return s.furtherConstants128[2]; }
inline double torsionModulus(const TSectionRec& s) { return s.furtherConstant96; }

// The section turned by k quarter turns about the bar axis.
TSectionRec RotateSectionRecord(const TSectionRec& source, int quarterTurns);

// 1-based calculation nodes at the same place.
bool NodesCoincide(const ResultsModel& model, std::size_t a, std::size_t b);

}  // namespace tarvo

#pragma once
// Material and section tables of the element phase, from the job's records,
// in the solver's units. Index 0 is what a material or section number 0
// refers to.

#include <vector>

#include "jobfiles/property_records.h"
#include "kalkor/engine/model/element_values.h"

namespace tarvo {

// Poisson's ratio taken for a timber material whose record holds no shear
// modulus.
inline constexpr double kTimberPoissonRatio = 0.06;

// The header's self-weight-mass multiplier (f32 at 504): 0 means 1, -1
// means no mass, any other value is used as it is.
double selfWeightMassFactor(float headerMultiplier);

// E = f32 at 128 x 1000 [kPa]. G: for timber the record holds the shear
// modulus itself [MPa], so G = that x 1000 (a record without it falls back to
// Poisson's ratio 0.06); for other materials G = E / (2 (1 + nu)).
// rho = factor x unit weight / 9.81 [t/m³].
MaterialValues materialValues(const TMaterialRec& record, double massFactor);

// Entry 0 first: E = 1 when the job has no materials, zeros otherwise.
std::vector<MaterialValues> buildMaterialTable(const std::vector<TMaterialRec>& records,
                                               double massFactor);

struct SectionEntry {
  SectionValues values;  // m², m⁴
  double slope = 0;      // of a varying section (mm per m), 0 when constant
  int timberKind = 0;    // jointed timber kind, 0 none
};

// A = cm² / 10⁴, J, Iy, Iz = cm⁴ / 10⁸. The timber kind counts only when some
// material of the job is timber. Entry 0 first: A = J = Iy = Iz = 1 when the
// job has no sections, zeros otherwise.
std::vector<SectionEntry> buildSectionTable(const std::vector<TSectionRec>& records,
                                            bool anyTimberMaterial);

// Multipliers of a segment bar; 0 counts as 1.
StiffnessMultipliers segmentMultipliers(double aboutY, double aboutZ);

}  // namespace tarvo

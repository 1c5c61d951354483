/*
 * Converts material and section records to solver units and lays them out in tables indexed by the
 * number a bar refers to. Each table starts with an entry for number 0, which gets unit values
 * only when the job has no records of that sort.
 */
#include "kalkor/engine/model/element_tables.h"

#include "jobfiles/load_type_records.h"

namespace tarvo {

double selfWeightMassFactor(float headerMultiplier) {
  if (headerMultiplier == 0) return 1.0;
  if (headerMultiplier == -1) return 0.0;
  return headerMultiplier;
}

MaterialValues materialValues(const TMaterialRec& r, double massFactor) {
  MaterialValues m;
  m.E = static_cast<double>(r.elasticModulus) * 1000;
  // One field serves two meanings: the shear modulus for timber, Poisson's ratio otherwise. With E
  // = 2.05e8 kPa and a ratio of 0.3, G is about 7.88e7 kPa.
  const double field = r.poissonOrShearModulus;
  if (r.isTimber())
    m.G = field > 0 ? field * 1000 : m.E / (2 * (1 + kTimberPoissonRatio));
  else
    m.G = m.E / (2 * (1 + field));
  m.rho = massFactor * static_cast<double>(r.unitWeight) / kGravity;
  return m;
}

std::vector<MaterialValues> buildMaterialTable(const std::vector<TMaterialRec>& records,
                                               double massFactor) {
  std::vector<MaterialValues> table(1);
  if (records.empty()) {
    table[0].E = 1.0;
    table[0].G = 0.5;  // nu = 0
  }
  // Entry 0 already exists, so the first record lands at index 1 and record numbers need no shift.
  for (const auto& r : records) table.push_back(materialValues(r, massFactor));
  return table;
}

std::vector<SectionEntry> buildSectionTable(const std::vector<TSectionRec>& records,
                                            bool anyTimberMaterial) {
  std::vector<SectionEntry> table(1);
  if (records.empty()) table[0].values = {1.0, 0, 0, 1.0, 1.0, 1.0};
  for (const auto& r : records) {
    SectionEntry e;
    // An area of 25 cm² becomes 0.0025 m².
    e.values = {r.area / 1e4,           r.shearAreaY / 1e4, r.shearAreaZ / 1e4,
                r.torsionConstant / 1e8, r.inertiaY / 1e8,   r.inertiaZ / 1e8};
    e.slope = r.isVarying() ? r.slope : 0;
    e.timberKind = anyTimberMaterial ? r.timberKind : 0;
    table.push_back(e);
  }
  return table;
}

StiffnessMultipliers segmentMultipliers(double aboutY, double aboutZ) {
  return {aboutY == 0 ? 1.0 : aboutY, aboutZ == 0 ? 1.0 : aboutZ};
}

}  // namespace tarvo

#pragma once
// Self weight of the active bars and the weight of the concentrated masses.

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "jobfiles/load_type_records.h"
#include "jobfiles/property_records.h"
#include "kalkor/engine/loads/load_vectors.h"

namespace tarvo {

struct SelfWeightProperties {
  std::vector<double> unitWeights;  // material m at index m, index 0 = no material: 0 [kN/m³]
  std::vector<double> areas;        // section s at index s, index 0 = no section: 0 [m²]
  // The area [m²] of a bar whose first section varies along it, evaluated
  // from its section file; empty (or no value) leaves the table's area.
  std::function<std::optional<double>(const CalcBar&)> varyingArea;

  double unitWeight(int material) const;
  double area(int section) const;
};

// Unit weight = f32 at 164; A = cm² / 10⁴.
SelfWeightProperties MakeSelfWeightProperties(const std::vector<TMaterialRec>& materials,
                                              const std::vector<TSectionRec>& sections);

// Weight of every active bar along the gravity versor (gx, gy, gz), times
// the case's load factor; a composite bar adds its second layer with the
// plain area of its second section. A truss or cable bar gives half its
// weight to each end; a beam or frame bar gets a uniform span load with its
// fixed-end forces, which replace whatever the case's span record held
// (self weight is the first load of a case). Only the bars at positions
// first .. last - 1 of the model are loaded, so a large model can be taken
// in slices.
void ApplySelfWeight(const CalcModel& model, const LoadRules& rules, const SelfWeightProperties& properties,
                     const Vec3& gravity, CaseLoads& loads, std::size_t first = 0,
                     std::size_t last = std::numeric_limits<std::size_t>::max());

// Weight of the concentrated masses (kg, times 9.81 / 1000 kN) along the
// gravity versor, added in global axes whatever the node's own axes (the
// node load records turn them once, into the node axes).
void ApplyMassWeight(const CalcModel& model, const LoadRules& rules, const std::vector<TMassRec>& masses,
                     const Vec3& gravity, CaseLoads& loads);

}  // namespace tarvo

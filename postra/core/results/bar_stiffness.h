#pragma once
// The bending stiffness of the calculation bars, built as the solver builds
// its bars: the material's E and the section's moments of inertia (.MAT,
// .PRZ), the section turned by the bar's quarter turns, a composite bar's
// second material and section added, the bending multipliers of its
// segment (.ZMS) applied; a tapered section rebuilt along the bar from its
// section file. From it, the deflection a bar's own loads cause between its
// ends (BarLoadDeflection).

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/property_records.h"
#include "platform/core/status.h"
#include "postra/core/results/bar_load_deflection.h"
#include "postra/core/results/tapered_section_stresses.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

class BarStiffnesses {
 public:
  // Reads the files once (each only when present) and the section files of
  // the tapered sections the bars use; afterwards the object only reads
  // memory, so threads may share it. A file that cannot be read comes back
  // as a Status naming it.
  Status load(const ResultsState& state);

  // Calculation bar k (0-based) under its own loads; empty when it has no
  // section or material to bend with.
  std::optional<BarLoadDeflection> loadDeflectionOf(const ResultsState& state, std::size_t k) const;
  // The constant EI [kNm²] about y' and z' that a beam-column of bar k
  // (0-based) bends with; zero for a cable and a bar that cannot bend.
  std::array<double, 2> beamColumnStiffnessOf(const ResultsState& state, std::size_t k) const;

 private:
  const TSectionRec* section(int number) const;
  const TMaterialRec* material(int number) const;

  std::vector<TSectionRec> sections_;
  std::vector<TMaterialRec> materials_;
  std::vector<TSegmentStiffnessRec> multipliers_;
  std::map<int, TSectionShapeRec> shapes_;  // the readable shapes of the tapered sections
};

}  // namespace tarvo

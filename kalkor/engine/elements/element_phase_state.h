#pragma once
// What the element and load phases of a run leave for the solution, the
// iterations and the result writers: the calculation model they all read,
// the element records of every family in the order the assembly meets them,
// each element's equation range, the node load records of every case and
// the switches of the current case. Owned by the run state; one per run.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kalkor/engine/elements/beam_column.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/iteration/corrections.h"
#include "kalkor/engine/elements/element_phase_inputs.h"
#include "kalkor/engine/scratch/element_scratch_files.h"
#include "kalkor/engine/elements/foundation_elements.h"
#include "kalkor/engine/model/half_band.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/scratch/scratch_record_store.h"
#include "kalkor/engine/elements/support_springs.h"
#include "platform/core/status.h"

namespace tarvo {

// Bytes of records each scratch store keeps in memory before it moves them
// to its file in the run's scratch folder.
inline constexpr std::size_t kDefaultScratchMemoryBudget = std::size_t{256} << 20;

// The load phase's own working tables (cached load files, the case being
// built, the load sums); opaque here.
struct LoadPhaseWork;

struct SolveInputs {
  explicit SolveInputs(const std::filesystem::path& scratchFolder,
                       std::size_t memoryBudgetBytes = kDefaultScratchMemoryBudget);

  // Drops every record and starts empty stores with another memory budget
  // (0 sends every record to its file).
  void setMemoryBudget(std::size_t bytes);
  std::size_t memoryBudget() const { return budget_; }

  // The calculation model, built once per run from the node tables and .BES.
  std::optional<CalcModel> model;

  // "MacBel.$$$" / "MacBSW.$$$": one pair per active bar in .BES order (a bar
  // of zero length has a pair without stiffness or equations, so the pairs
  // stay in step with .BES).
  ElementScratchFiles elements;
  // "MacPod.$$$": the support springs (calculation-node supports in .POD
  // order), then one record per .WGR spring.
  ScratchRecordStore<TSupportSpringRec> springs;
  // "MacWin.$$$": one record per subsoil element the header counts.
  ScratchRecordStore<TFoundationElementRec> foundations;
  // "Korekta.$$$": one record per element in the order of `layout`; written
  // per case in nonlinear statics and on a layered subsoil, and by the
  // iterations; the element phase reads a bar's axial force from it.
  ScratchRecordStore<TCorrectionRec> corrections;
  // Second order, in bar order: the bending planes of every bar (zero for
  // a truss or a bar of zero length), and what the fixed-end forces of its
  // span loads in the current case gain under the axial force its record
  // in `elements` was built with (empty while the records are those of
  // first order). The end forces of a solve lose that gain as the node
  // loads gain it.
  std::vector<std::array<BendingPlane, 2>> barBending;
  std::vector<std::array<double, 12>> spanLoadGains;
  // Second order: the bars (positions in .BES order, from 1) whose records
  // in `elements` were built at or past their own critical force, the pole
  // of their beam-column forms in a bending plane of the model.
  std::vector<std::int32_t> barsPastCritical;
  // Second order: the forces standing inside frame bars, per case (case k
  // at k - 1), for the fixed-end forces of the beam-column.
  std::vector<std::vector<SpanPointForce>> spanPointForces;
  // "SilWez.$$$": the node load records of every case, cases ascending,
  // nodes ascending within a case.
  ScratchRecordStore<TNodeLoadRec> nodeLoads;

  // One entry per element in assembly order: active bars, support springs,
  // layered-subsoil springs (empty ranges: the assembly takes their single
  // equation directly), foundation elements.
  std::vector<EquationRange> ElementEquationRange;
  // How many elements of each family the element phase wrote, and the node
  // of every support spring.
  CorrectionLayout layout;

  // What takes part in the current case (bars, foundation elements, support
  // components, nodes); set before the loads of a case and before each
  // solve, empty after its release.
  std::optional<CaseSwitches> switches;

  // The node load records of cases first .. first + count - 1, in the order
  // they were written.
  Result<std::vector<TNodeLoadRec>> nodeLoadsOfCases(std::int32_t firstCase, std::int32_t caseCount) const;

  // The faulty-bar messages of the element phase are shown once per run,
  // not again when the matrices are rebuilt.
  bool faultyBarsReported = false;

  // Not for the solution phases.
  std::shared_ptr<LoadPhaseWork> loadWork;

 private:
  std::filesystem::path folder_;
  std::size_t budget_;
};

}  // namespace tarvo

#pragma once
// The load phase's working tables, kept in the run state between its slots:
// the switch files (read once per run), the load files (read once for the
// load phase and handed to each case by scheme), the rules of the job's
// load factors, the loads of the case being built and the load sums.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "jobfiles/load_records.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/support_records.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/loads/load_sums.h"
#include "kalkor/engine/loads/load_vectors.h"
#include "kalkor/engine/run/run_state.h"
#include "kalkor/engine/loads/self_weight.h"
#include "common/core/force_losses.h"
#include "common/core/user_interface.h"

namespace tarvo {

// The records of a load file in scheme order (file order within a scheme).
template <typename Rec>
class SchemeRecords {
 public:
  explicit SchemeRecords(std::vector<Rec> records) : records_(std::move(records)) {
    std::stable_sort(records_.begin(), records_.end(),
                     [](const Rec& a, const Rec& b) { return a.scheme < b.scheme; });
  }
  // What a case applies: its own scheme's records, or every record in a
  // derived job (each then weighted by its scheme's multiplier).
  std::vector<Rec> forCase(std::int32_t caseNumber, bool derivedJob) const {
    if (derivedJob) return records_;
    const auto [first, last] =
        std::equal_range(records_.begin(), records_.end(), caseNumber, Order{});
    return {first, last};
  }

 private:
  struct Order {
    bool operator()(const Rec& r, std::int32_t s) const { return r.scheme < s; }
    bool operator()(std::int32_t s, const Rec& r) const { return s < r.scheme; }
  };
  std::vector<Rec> records_;
};

struct LoadPhaseWork {
  // Read once per run; used before the loads of every case and before each solve.
  std::optional<CaseSwitchFiles> switchFiles;
  std::vector<TNonlinearSupportRec> nonlinearSupports;

  // From the first case of the load phase to FinishLoads.
  bool loading = false;
  LoadRules rules;
  std::optional<LoadSums> sums;
  std::optional<CaseLoads> current;  // the case being built
  bool spansRead = false;            // current->spans holds the case's .SWB block

  // Load files, read at their first use in the phase.
  std::optional<SelfWeightProperties> selfWeight;
  std::optional<std::vector<TMassRec>> masses;
  std::optional<SchemeRecords<TMovingForceRec>> movingForces;
  double movingTolerance = 0;
  std::vector<SchemeForceLoss> unplacedMovingForces;  // by scheme, reported when the loads end
  std::optional<SchemeRecords<TNodalForceRec>> nodalForces;
  std::optional<SchemeRecords<TLineLoadRec>> lineLoads;
  std::vector<TLineLoadTypeRec> lineLoadTypes;
  std::vector<double> perimeters;  // section s at s [cm], only with icing loads

  // Drops what only the load phase needs.
  void endLoading();
};

// The work of the run, made at the first call.
LoadPhaseWork& loadWorkOf(RunState& state);

// The switch files of the job (.POD, .WGR, .MOS, .ZMC, .ZME, .ZMG, .ZMP and
// .NPD), read at the first call of the run.
Status ensureSwitchFiles(RunState& state, LoadPhaseWork& work);

// The loads of CurrentCase: the load phase starts at its first case (the
// node load records and the sums of an earlier phase dropped, the load
// factors and .DEF read) and every case starts from zero loads.
Result<CaseLoads*> caseLoadsOf(RunState& state, LoadPhaseWork& work, const CalcModel& model);

// Span loads are kept only by bar models above the truss kinds; their
// routines read the case's .SWB block before they add to it.
Status readSpanBlock(RunState& state, LoadPhaseWork& work, const CalcModel& model);

// The self-weight tables: unit weights, areas, and the area of a bar whose
// section varies along it from its section file.
Status ensureSelfWeight(RunState& state, LoadPhaseWork& work, const CalcModel& model);

// The switches of CurrentCase into state.solve.switches; in nonlinear
// statics and on a layered subsoil also the case's initial "Korekta.$$$"
// records, one per element the element phase wrote. Run before the loads of
// a case and again before each solve.
Status PrepareCaseCorrections(RunState& state);
// The switches of the case released after its solve.
Status ReleaseCaseCorrections(RunState& state);

// What such a routine starts from: the run's model, the load phase's work,
// the loads and the switches of the current case, and a way to the user.
struct SchemeLoadContext {
  const CalcModel& model;
  LoadPhaseWork& work;
  CaseLoads& loads;
  const CaseSwitches& switches;
};
Result<SchemeLoadContext> schemeLoadContext(RunState& state);

// The messages of the load routines go to the run's progress window.
class RunMessages : public UserInterface {
 public:
  explicit RunMessages(SolverProgress& progress) : progress_(progress) {}
  bool showMessage(const UserMessage& m) override;

 private:
  SolverProgress& progress_;
};

}  // namespace tarvo

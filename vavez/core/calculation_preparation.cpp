#include "vavez/core/calculation_preparation.h"

#include "vavez/core/calculation_check_bridge.h"
#include "vavez/core/calculation_model.h"
#include "vavez/core/calculation_preparation_options.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/model_writers.h"
#include "vavez/core/record_bytes.h"
#include "vavez/core/solver_aux_files.h"
#include "vavez/core/timed_backup.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

namespace {

constexpr std::int32_t kMergeNodeLimit = 10000;
constexpr double kMaxMergeDistance = 0.01;

// Calculation-model files an earlier run may have left that the solver
// would apply to the new model.
constexpr std::string_view kStaleAuxFiles[] = {"TEM", "ZMC", "MOS", "ROW"};
// Results of other modules and the results program's envelope values.
constexpr std::string_view kOutdatedResults[] = {"DST", "DDR", "OBW"};

// A purge changes nothing when no bar is hidden and every node is an end of
// an active bar (or plane elements keep all nodes); it is not run then, so
// a preparation that ends later leaves the files untouched.
bool purgeNeeded(const ModelStore& store) {
  std::vector<bool> used(static_cast<std::size_t>(std::max(store.header.nodeCount, 0)), store.header.planeElementCount > 0);
  for (const TBarRec& bar : store.BarTable) {
    if (!bar.isActive()) return true;
    for (std::int32_t n : {bar.firstNode, bar.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= used.size()) used[static_cast<std::size_t>(n) - 1] = true;
  }
  return std::find(used.begin(), used.end(), false) != used.end();
}

// Findings that depend only on the header, the bar table and the existence
// of files; they end the preparation with their message.
Result<bool> startFindings(const ModelStore& store, UserInterface& ui) {
  const TJobHeaderRec& h = store.header;
  if (h.supportCount <= 0 && !store.job.exists("EGR") && !store.job.exists("WIE")) {
    showError(ui, "Brak podparcia");
    return false;
  }
  if (h.naturalVibration == 0 && h.schemeCount <= 0) {
    showWarning(ui, "Brak obciążeń");
    return false;
  }
  auto available = ReadAnalysisAvailability(store);
  if (!available) return available.status();
  if (auto finding = CalculationOptionsFinding(h, *available)) {
    ui.showMessage(*finding);
    return false;
  }
  return true;
}

Status deleteStaleAuxFiles(const JobFiles& job) {
  for (std::string_view ext : kStaleAuxFiles)
    if (Status s = job.remove(ext); !s) return s;
  return Status::ok();
}

}  // namespace

double mergeDistanceOf(const TJobHeaderRec& header) {
  const double tolerance = header.pickTolerance;
  return tolerance > 0 && tolerance <= kMaxMergeDistance ? tolerance : kMaxMergeDistance;
}

Result<PreparationOutcome> PrepareCalculation(ModelStore& store, UserInterface& ui, const PreparationHooks& hooks) {
  PreparationOutcome out;
  auto go = startFindings(store, ui);
  if (!go) return go.status();
  if (!*go) return out;
  if (Status s = deleteStaleAuxFiles(store.job); !s) return s;

  const double distance = mergeDistanceOf(store.header);
  CalculationCheckFindings findings;
  do {
    if (store.header.nodeCount < kMergeNodeLimit)
      if (Status s = RunNodeMergeStandIn(store, ui, distance); !s) return s;
    if (purgeNeeded(store)) {
      auto purged = PurgeHiddenElements(store, ui, false, hooks.purge);
      if (!purged) return purged.status();
    }
    auto checked = RunCalculationCheckStandIn(store, ui);
    if (!checked) return checked.status();
    findings = *checked;
  } while (findings.code == 1);
  out.checkCode = findings.code;
  if (findings.code != 0) {
    const auto message = CalculationCheckMessageStandIn(findings);
    const bool confirmed = message && ui.showMessage(*message);
    if (findings.code != 7 || !confirmed) return out;
  }
  // The check and the purge may have dropped supports or schemes.
  go = startFindings(store, ui);
  if (!go) return go.status();
  if (!*go) return out;

  // The bar file's staging closes up the direction points, so the model is
  // built from the tables as they are saved.
  FileSetCommit commit;
  if (!store.BarTable.empty()) stageBarFile(store, commit);
  stageNodeFiles(store, commit);
  auto model = BuildCalculationModel(store);
  if (!model) return model.status();
  auto equationInputs = ReadEquationInputs(store.job, store.header);
  if (!equationInputs) return equationInputs.status();
  const HorizontalSupport horizontal = TestHorizontalSupport(store.modelKind(), *equationInputs);
  if (horizontal.ask && !askQuestion(ui, "Brak podparcia poziomego", "Kontynuować?")) {
    out.end = PreparationEnd::Declined;
    return out;
  }
  auto auxInputs = ReadSolverAuxInputs(store.job, store.header);
  if (!auxInputs) return auxInputs.status();

  TJobHeaderRec header = store.header;
  completeCalculationOptions(header);
  ElementNodeLists lists = BuildElementNodeLists(*model);
  const std::vector<TNodeRec> modelNodes(model->nodes.begin(), model->nodes.begin() + model->modelNodeCount);
  out.band = RenumberForNarrowBand(lists, *model, header.planeElementCount, DefaultSortAxis(modelNodes));
  const EquationFiles equations = BuildEquationFiles(*model, lists, header, *equationInputs, horizontal, hooks.options);
  out.equationCount = equations.equationCount;

  StageSolverAuxFiles(*model, *auxInputs, store.job, header, commit);
  StageEquationFiles(equations, *model, store.job, header, commit);
  for (std::string_view ext : kOutdatedResults)
    if (store.job.exists(ext)) commit.remove(store.job.path(ext));
  commit.replace(store.job.path("OGL"), encodeRecord(header));
  if (Status s = commit.commit(hooks.commit); !s) return s;
  store.header = header;

  // The saved model makes the backup copy and the undo steps obsolete; a
  // copy that cannot go is reported but does not undo the preparation.
  if (Status s = DeleteAutoPack(store.job); !s) showError(ui, s.message());
  Status undo;
  if (hooks.deleteUndoFiles) {
    undo = hooks.deleteUndoFiles(store.job);
  } else {
    UndoState state;
    undo = DeleteUndoFiles(state, store.job);
  }
  if (!undo) showError(ui, undo.message());
  out.end = PreparationEnd::Prepared;
  return out;
}

Result<PreparationOutcome> PrepareJob(const std::filesystem::path& jobBase, UserInterface& ui,
                                      const PreparationHooks& hooks) {
  ModelStore store{JobFiles(jobBase)};
  auto header = readJobHeader(store.job.path("OGL"));
  if (!header) return Status::error("Nie ma takiego zadania");
  store.header = *header;
  if (!LoadJobModel(store, ui)) return Status::error("Zadanie zniszczone");
  return PrepareCalculation(store, ui, hooks);
}

}  // namespace tarvo

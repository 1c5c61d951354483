#include "vavez/core/calculation_preparation.h"

#include <algorithm>
#include <string>

#include "jobfiles/bound_files.h"
#include "jobfiles/input_values.h"
#include "jobfiles/job_leftovers.h"
#include "jobfiles/moving_force_schemes.h"

#include "vavez/core/calculation_model.h"
#include "vavez/core/calculation_preparation_options.h"
#include "vavez/core/file_set_commit.h"
#include "vavez/core/job_loading.h"
#include "vavez/core/model_check.h"
#include "vavez/core/model_writers.h"
#include "vavez/core/node_merge.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/solver_aux_files.h"
#include "vavez/core/timed_backup.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

namespace {

// Calculation-model files an earlier run may have left that the solver
// would apply to the new model.
constexpr std::string_view kStaleAuxFiles[] = {"TEM", "ZMC", "MOS", "ROW"};
constexpr std::string_view kNoHorizontalSupport = "Brak podparcia poziomego";
constexpr std::string_view kGoOn = "Kontynuować?";
constexpr std::string_view kNoActiveBars = "Brak aktywnych prętów";
// Results of other modules and the results program's envelope values.
constexpr std::string_view kOutdatedResults[] = {"DST", "DDR", "OBW"};

// Whether the analysis is still to be chosen in the options dialog.
enum class OptionsChoice { InHeader, InDialog };

// A static analysis needs a load scheme; natural vibration needs none.
bool staticsWithoutLoads(const TJobHeaderRec& h) { return h.naturalVibration == 0 && h.schemeCount <= 0; }

// Findings that depend only on the header, the bar table and the existence
// of files; they end the preparation with their message. While the dialog
// is still to choose the analysis, a job without schemes goes on: the dialog
// offers it natural vibration alone.
Result<bool> startFindings(const ModelStore& store, UserInterface& ui, OptionsChoice choice) {
  const TJobHeaderRec& h = store.header;
  if (h.supportCount <= 0 && !store.job.exists("EGR") && !store.job.exists("WIE")) {
    showError(ui, "Brak podparcia");
    return false;
  }
  if (choice == OptionsChoice::InHeader && staticsWithoutLoads(h)) {
    showWarning(ui, "Brak obciążeń");
    return false;
  }
  if (choice == OptionsChoice::InDialog) return true;
  auto available = ReadAnalysisAvailability(store);
  if (!available) return available.status();
  if (auto finding = CalculationOptionsFinding(h, *available)) {
    ui.showMessage(*finding);
    return false;
  }
  return true;
}

// Nodes without any active bar: the purge would delete the whole model and
// every file on its nodes, so the preparation stops before it. A model with
// plane elements keeps its nodes in the purge.
bool noActiveBarLeft(const ModelStore& store) {
  if (store.NodeTable().empty() || store.header.planeElementCount > 0) return false;
  return std::none_of(store.BarTable().begin(), store.BarTable().end(), [](const TBarRec& b) { return b.isActive(); });
}

// Damage the loading does not repair, found before anything is written: a
// model without active bars, a scheme count above the records of .WAR and a
// number no model has in the node, section, material and load files.
Result<bool> inputFindings(const ModelStore& store, UserInterface& ui) {
  if (noActiveBarLeft(store)) {
    showError(ui, kNoActiveBars);
    return false;
  }
  const TJobHeaderRec& h = store.header;
  if (h.schemeCount > 0 && store.job.exists("WAR")) {
    auto schemes = store.job.typed(files::kWAR).count();
    if (!schemes) return schemes.status();
    if (static_cast<std::size_t>(h.schemeCount) > *schemes) {
      showError(ui, "Błędy w opisie obciążeń",
                store.job.path("WAR").filename().string() + ": schematów w nagłówku " +
                    std::to_string(h.schemeCount) + ", rekordów " + std::to_string(*schemes));
      return false;
    }
  }
  // The node file as stored: the loading reads a number no model has as 0.
  auto fault = findFaultyInputValue(store.job, files::kWEZ);
  if (fault && !*fault) fault = findFaultyModelValue(store.job, h);
  if (!fault) return fault.status();
  if (*fault) {
    showError(ui, (*fault)->text(), (*fault)->place());
    return false;
  }
  // A moving force of no scheme loads nothing: said, and the preparation
  // goes on.
  auto outside = movingForcesOutsideSchemes(store.job, h.schemeCount);
  if (!outside) return outside.status();
  if (!outside->empty()) showWarning(ui, kMovingForcesOutsideSchemes, movingForcesOutsideSchemesText(store.job, *outside));
  return true;
}

NumberFormat numberFormatOf(const TJobHeaderRec& header) {
  NumberFormat format;
  format.decimals = NumberFormat::decimalsFromHeaderByte(header.screenDecimals);
  if (header.minimumNumber > 0) format.minimumNumber = header.minimumNumber;
  return format;
}

Status deleteStaleAuxFiles(const JobFiles& job) {
  for (std::string_view ext : kStaleAuxFiles)
    if (Status s = job.remove(ext); !s) return s;
  return Status::ok();
}

}  // namespace

Result<PreparationOutcome> PrepareCalculation(ModelStore& store, UserInterface& ui,
                                              const PreparationServices& services) {
  PreparationOutcome out;
  const OptionsChoice choice = services.chooseOptions ? OptionsChoice::InDialog : OptionsChoice::InHeader;
  auto go = inputFindings(store, ui);
  if (!go) return go.status();
  if (!*go) return out;
  go = startFindings(store, ui, choice);
  if (!go) return go.status();
  if (!*go) return out;
  if (Status s = deleteStaleAuxFiles(store.job); !s) return s;

  // Asked before anything is written, so "Nie" leaves the job as it was.
  bool horizontalAsked = false;
  {
    auto early = ReadEquationInputs(store.job, store.header);
    if (!early) return early.status();
    if (TestHorizontalSupport(store.modelKind(), *early).ask) {
      horizontalAsked = true;
      if (!askQuestion(ui, kNoHorizontalSupport, kGoOn)) {
        out.end = PreparationEnd::Declined;
        return out;
      }
    }
  }
  if (Status s = deleteStaleAuxFiles(store.job); !s) return s;

  const double distance = calculationMergeDistance(store.header);
  ModelCheckOutcome findings;
  do {
    if (mergesNodesBeforeCalculation(store.header.nodeCount))
      if (Status s = MergeCoincidentNodes(store, ui, MergePlacement::Midpoint, distance, services.purge); !s) return s;
    if (noActiveBarLeft(store)) {
      showError(ui, kNoActiveBars);
      return out;
    }
    if (PurgeWouldRemoveAnything(store)) {
      auto purged = PurgeHiddenElements(store, ui, PurgeQuestion::Skip, services.purge);
      if (!purged) return purged.status();
    }
    auto checked = CheckModelForCalculation(store, ui, services.check);
    if (!checked) return checked.status();
    findings = std::move(*checked);
  } while (findings.code == kCheckRepeat);
  out.checkCode = findings.code;
  out.markedBars = findings.markedBars;
  out.markedSupportNodes = findings.markedSupportNodes;
  if (findings.code != kCheckGoOn) {
    const NumberFormat format = services.numberFormat ? *services.numberFormat : numberFormatOf(store.header);
    const auto message = ModelCheckMessage(findings.code, findings.shortestBarLength, format);
    const bool confirmed = message && ui.showMessage(*message);
    if (findings.code != kCheckShortBars || !confirmed) return out;
  }
  // The check and the purge may have dropped supports or schemes.
  go = startFindings(store, ui, choice);
  if (!go) return go.status();
  if (!*go) return out;

  EquationOptions equationOptions = services.options;
  std::optional<std::uint8_t> sortAxis;
  if (services.chooseOptions) {
    if (!services.chooseOptions(store, equationOptions, sortAxis)) {
      out.end = PreparationEnd::Cancelled;
      return out;
    }
    // The options as chosen meet the checks the header's options met.
    go = startFindings(store, ui, OptionsChoice::InHeader);
    if (!go) return go.status();
    if (!*go) return out;
  }

  // The bar file's staging closes up the direction points, so the model is
  // built from the tables as they are saved.
  FileSetCommit commit;
  if (!store.BarTable().empty()) stageBarFile(store, commit);
  stageNodeFiles(store, commit);
  auto model = BuildCalculationModel(store);
  if (!model) return model.status();
  auto equationInputs = ReadEquationInputs(store.job, store.header);
  if (!equationInputs) return equationInputs.status();
  const HorizontalSupport horizontal = TestHorizontalSupport(store.modelKind(), *equationInputs);
  if (horizontal.ask && !horizontalAsked && !askQuestion(ui, kNoHorizontalSupport, kGoOn)) {
    out.end = PreparationEnd::Declined;
    return out;
  }
  auto auxInputs = ReadSolverAuxInputs(store.job, store.header);
  if (!auxInputs) return auxInputs.status();

  TJobHeaderRec header = store.header;
  completeCalculationOptions(header);
  ElementNodeLists lists = BuildElementNodeLists(*model);
  const std::vector<TNodeRec> modelNodes(model->nodes.begin(), model->nodes.begin() + model->modelNodeCount);
  out.band = RenumberForNarrowBand(lists, *model, header.planeElementCount,
                                   sortAxis.value_or(DefaultSortAxis(modelNodes)));
  const EquationFiles equations = BuildEquationFiles(*model, lists, header, *equationInputs, horizontal, equationOptions);
  out.equationCount = equations.equationCount;

  StageSolverAuxFiles(*model, *auxInputs, store.job, header, commit);
  StageEquationFiles(equations, *model, store.job, header, commit);
  for (std::string_view ext : kOutdatedResults)
    if (store.job.exists(ext)) commit.remove(store.job.path(ext));
  commit.replace(store.job.path("OGL"), encodeRecord(header));
  if (Status s = commit.commit(); !s) return s;
  store.header = header;

  // The saved model makes the backup copy and the undo steps obsolete; a
  // copy that cannot go is reported but does not undo the preparation.
  if (Status s = DeleteAutoPack(store.job); !s) showError(ui, s.message());
  if (Status s = deleteUndoFilesWith(services.deleteUndoFiles, store.job); !s) showError(ui, s.message());
  out.end = PreparationEnd::Prepared;
  return out;
}

Result<PreparationOutcome> PrepareJob(const std::filesystem::path& jobBase, UserInterface& ui,
                                      const PreparationServices& services) {
  ModelStore store{JobFiles(jobBase)};
  if (Status s = checkJobNameLength(store.job); !s) return s;
  auto header = readJobHeader(store.job.path("OGL"));
  if (!header) return Status::notFound("Nie ma takiego zadania");
  // A writer of the job: what killed writers left of it goes first. What
  // cannot go now is tried again by the next writer.
  (void)clearLeftoversOfKilledWriters(store.job);
  store.header = *header;
  const LoadOutcome loaded = loadJobModelReportingDamage(store, ui);
  if (loaded.end == LoadEnd::NotWritten) return Status::ioError(kJobNotWritten);
  if (!loaded) return PreparationOutcome{};
  return PrepareCalculation(store, ui, services);
}

}  // namespace tarvo

/*
 * Takes the calculation command from the chosen options to a running solver, and the results
 * command to the results program. StartCalculation hands the options dialog to the preparation as
 * a callback, so the choices reach the header and the local options while PrepareCalculation runs.
 * Only a preparation that ends as Prepared goes on to drop added variants, store the settings and
 * start the solver. Both commands share the folder lookup, the start function and the failure
 * message.
 */
#include "vavez/core/calculation_start.h"

#include <algorithm>

#include "jobfiles/scheme_table.h"
#include "platform/core/settings_values.h"
#include "vavez/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/timed_backup.h"
#include "vavez/core/undo_snapshots.h"

namespace tarvo {

namespace {

constexpr std::string_view kUnnamedJob = "Bez_nazwy";

// Clamping comes before the narrowing cast: 300 becomes 255, where a bare cast would wrap it to
// 44.
std::uint8_t byteOption(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, kByteOptionLimit));
}

bool iterativeChoice(AnalysisChoice a) {
  return a == AnalysisChoice::Nonlinear || a == AnalysisChoice::SecondOrder;
}

// Falls back to the base as the job gives it when the absolute path cannot be formed; the
// error_code overload reports that without throwing.
std::filesystem::path absoluteBase(const JobFiles& job) {
  std::error_code ec;
  auto base = std::filesystem::absolute(job.base(), ec);
  return ec ? job.base() : base;
}

Status start(const CalculationStartServices& services, const ProgramStart& program) {
  return services.startProgram ? services.startProgram(program) : startDetached(program);
}

// The program's path goes on the second line, where the message box keeps
// its name however long the folders before it are.
void showStartFailure(UserInterface& ui, const Status& failure, const ProgramStart& program) {
  const StartFailureMessage m = startFailureMessage(failure, program);
  showError(ui, m.text + ". Sprawdź ustawienie \"Miejsce\"", m.path);
}

// Compares numbers of items only, so moving a node does not count as a change here.
bool countsChanged(const ModelStore& store) {
  const TJobHeaderRec& h = store.header;
  const OpenCounts& c = store.countsAtOpen;
  return h.nodeCount != c.nodes || h.barCount != c.bars || h.planeElementCount != c.planeElements ||
         h.supportCount != c.supports;
}

// The end of editing: a new thumbnail when the model's size changed, and
// one for a job that has none (a new job whose editor was killed before its
// first close), since the job list knows a job only by its thumbnail. A
// thumbnail that cannot be written is reported; the job itself is saved.
void finishEditing(ModelStore& store, UserInterface& ui, const CalculationStartServices& services) {
  if (!services.writeThumbnail || (!countsChanged(store) && store.job.exists("BMP"))) return;
  if (Status s = services.writeThumbnail(store); !s) showError(ui, s.message());
}

// All three signs must be missing: either file on its own is enough for the job to count as
// supported, even with supportCount 0.
bool hasNoSupport(const ModelStore& store) {
  return store.header.supportCount <= 0 && !store.job.exists("EGR") && !store.job.exists("WIE");
}

}  // namespace

void StoreCalculationOptions(TJobHeaderRec& h, const CalculationOptions& o) {
  const auto accuracy = static_cast<float>(o.accuracy);
  h.naturalVibration = o.analysis == AnalysisChoice::NaturalVibration ? 1 : 0;
  if (h.naturalVibration != 0) {
    h.frequencyCount = byteOption(o.frequencyCount);
    h.eigenIterationLimit = byteOption(o.iterationLimit);
    h.eigenAccuracy = accuracy;
  } else {
    AnalysisKind kind = AnalysisKind::Linear;
    // With a single scheme a ticked variable structure falls through to Linear, yet the flag
    // stored further down still keeps the tick.
    if (o.analysis == AnalysisChoice::Linear && o.variableStructure && h.schemeCount > 1)
      kind = AnalysisKind::VariableStructure;
    else if (o.analysis == AnalysisChoice::SecondOrder)
      kind = AnalysisKind::SecondOrder;
    else if (o.analysis == AnalysisChoice::Nonlinear)
      kind = AnalysisKind::Nonlinear;
    h.analysisKind = static_cast<std::uint8_t>(kind);
    // For a linear analysis without subsoil kind 1 the typed limit and accuracy are dropped, and
    // the header keeps its earlier values.
    if (kind == AnalysisKind::SecondOrder || kind == AnalysisKind::Nonlinear || h.subsoilKind == 1) {
      h.staticIterationLimit = byteOption(o.iterationLimit);
      h.iterationAccuracy = accuracy;
    }
    h.variableStructure = o.variableStructure ? 1 : 0;
  }
  h.addImperfections = o.addImperfections ? 1 : 0;
  h.blockDivisor = std::max(o.blockCount, 0);
}

// The user's consent alone is not enough: a linear or vibration choice keeps the variants even
// with deleteAddedVariants set.
bool deletesAddedVariants(const TJobHeaderRec& header, const CalculationOptions& options) {
  return options.deleteAddedVariants && iterativeChoice(options.analysis) && header.addedVariantCount > 0;
}

// Changes go to a header copy and to one commit; store.header takes the new count only after the
// commit succeeded, so after a failure memory still holds the old count.
Status DeleteAddedVariants(ModelStore& store) {
  FileSetCommit commit;
  if (store.job.exists("WAR")) {
    auto table = readSchemeTable(store.job, store.header);
    if (!table) return table.status();
    std::vector<TLoadSchemeRec> kept;
    // Base schemes stand at the front of each block. With baseCount 3 a block of 5 keeps its first
    // 3 records; the minimum keeps a block of 2 from being read past its end.
    for (const auto& block : table->blocks)
      kept.insert(kept.end(), block.begin(),
                  block.begin() + static_cast<std::ptrdiff_t>(std::min(table->baseCount, block.size())));
    commit.replace(store.job.path("WAR"), encodeRecords(kept));
  }
  if (store.job.exists("DOD")) commit.remove(store.job.path("DOD"));
  TJobHeaderRec header = store.header;
  header.addedVariantCount = 0;
  commit.replace(store.job.path("OGL"), encodeRecord(header));
  if (Status s = commit.commit(); !s) return s;
  store.header = header;
  return Status::ok();
}

std::filesystem::path InstallationFolder(const Settings& settings) {
  const std::string folder = readSettingText(settings, setup_key::kZure, "Miejsce");
  return folder.empty() ? executableFolder() : std::filesystem::path(folder);
}

ProgramStart SolverStart(const JobFiles& job, const std::filesystem::path& installFolder) {
  const auto base = absoluteBase(job);
  return {suiteProgram(installFolder, "kalkor"), {base.string()}, base.parent_path()};
}

ProgramStart ResultsProgramStart(const JobFiles& job, const std::filesystem::path& installFolder,
                                 std::string_view extension) {
  // The folder comes from the absolute base and only the file name from job.path, so the argument
  // does not depend on a relative job path.
  const auto base = absoluteBase(job);
  ProgramStart s{suiteProgram(installFolder, "postra"), {}, base.parent_path()};
  // The file as it is named on disk, whatever the case of its extension.
  if (!extension.empty()) s.arguments.push_back((base.parent_path() / job.path(extension).filename()).string());
  return s;
}

Result<CalculationStartOutcome> StartCalculation(ModelStore& store, UserInterface& ui, Settings& settings,
                                                 const CalculationStartServices& services) {
  CalculationStartOutcome out;
  // A copy, because the services are const and chooseOptions is replaced below.
  PreparationServices preparation = services.preparation;
  // The callback captures these two by reference and fills them during PrepareCalculation; they
  // must outlive that call and are read after it.
  CalculationOptions options;
  bool dropVariants = false;
  if (services.chooseOptions) {
    // The dialog comes once the model passed its checks, as its band figures
    // need the checked model; "Anuluj" leaves every calculation file as it was.
    preparation.chooseOptions = [&](ModelStore& s, EquationOptions& equations, std::optional<std::uint8_t>& axis) {
      auto chosen = services.chooseOptions(s);
      if (!chosen) return false;
      options = *chosen;
      // Only notes the decision. The files are touched after the preparation has succeeded, so a
      // run stopped by a finding keeps its variants.
      dropVariants = deletesAddedVariants(s.header, options);
      StoreCalculationOptions(s.header, options);
      equations.supportFlexibility = options.supportFlexibility;
      axis = options.sortAxis;
      return true;
    };
  } else {
    // Without the dialog the header is set before the preparation starts, overriding whatever
    // analysis it held. Iteration limits and the other options in it stay as they are.
    store.header.analysisKind = static_cast<std::uint8_t>(AnalysisKind::Linear);
    store.header.naturalVibration = 0;
    options.solverWaitsBefore = true;
    options.solverWaitsAfter = false;
  }

  // Must come before the preparation: saveAs rebinds store.job, and the calculation files have to
  // be written under the new name.
  if (services.saveAs && store.job.base().string().find(kUnnamedJob) != std::string::npos)
    if (Status s = services.saveAs(store); !s) return s;

  auto prepared = PrepareCalculation(store, ui, preparation);
  if (!prepared) return prepared.status();
  out.preparation = std::move(*prepared);
  switch (out.preparation.end) {
    case PreparationEnd::Stopped:
      out.noSupport = hasNoSupport(store);
      out.end = CalculationStartEnd::Stopped;
      return out;
    // The editor closes after this end as it does after a solver start, so the thumbnail is
    // brought up to date; a cancelled or stopped run leaves the editor open and skips that.
    case PreparationEnd::Declined:
      finishEditing(store, ui, services);
      out.end = CalculationStartEnd::NotStarted;
      return out;
    case PreparationEnd::Cancelled:
      out.end = CalculationStartEnd::Cancelled;
      return out;
    case PreparationEnd::Prepared: break;
  }
  // An error here returns before the settings are written and the solver is started.
  if (dropVariants)
    if (Status s = DeleteAddedVariants(store); !s) return s;

  settings.RegWriteBool(setup_key::kZure, "SolBegin", options.solverWaitsBefore);
  settings.RegWriteBool(setup_key::kZure, "SolEnd", options.solverWaitsAfter);
  const ProgramStart solver = SolverStart(store.job, InstallationFolder(settings));
  // A failed start is an outcome and not an error status, since the user has already seen the
  // message. The settings written above stay.
  if (Status s = start(services, solver); !s) {
    showStartFailure(ui, s, solver);
    out.end = CalculationStartEnd::StartFailed;
    return out;
  }
  finishEditing(store, ui, services);
  out.end = CalculationStartEnd::SolverStarted;
  return out;
}

// Looks only at which files exist, not at whether they match the model; StartResultsProgram checks
// for changes before it asks.
ResultsFiles FindResultsFiles(const JobFiles& job) {
  const bool statics = job.exists("PRS"), dynamics = job.exists("PRD");
  if (statics && dynamics) return ResultsFiles::Both;
  if (statics) return ResultsFiles::Static;
  if (dynamics) return ResultsFiles::Dynamic;
  return ResultsFiles::None;
}

Result<bool> StartResultsProgram(ModelStore& store, UserInterface& ui, const Settings& settings,
                                 const ResultsStartServices& services) {
  // The clean-up and the header write come before the question below, so they take effect even
  // when the user declines the calculation.
  if (Status s = DeleteAutoPack(store.job); !s) return s;
  if (Status s = deleteUndoFilesWith(services.deleteUndoFiles, store.job); !s) return s;
  if (Status s = writeJobHeader(store.job.path("OGL"), store.header); !s) return s;

  if (store.modelChanged()) {
    if (!askQuestion(ui, "Do modelu wprowadzono zmiany", "Uruchomić obliczenia?")) return false;
    return services.startCalculation ? services.startCalculation() : false;
  }
  std::string extension;
  switch (FindResultsFiles(store.job)) {
    case ResultsFiles::Both: {
      // Without a chooser the case of two result files counts as dismissed, and the editor stays
      // open.
      auto chosen = services.chooseResults ? services.chooseResults() : std::optional<std::string>{};
      if (!chosen) return false;
      extension = *chosen;
      break;
    }
    case ResultsFiles::Static: extension = "PRS"; break;
    case ResultsFiles::Dynamic: extension = "PRD"; break;
    // The results program is still started, just without a file argument.
    case ResultsFiles::None: break;
  }
  const ProgramStart program = ResultsProgramStart(store.job, InstallationFolder(settings), extension);
  const Status s = services.startProgram ? services.startProgram(program) : startDetached(program);
  if (!s) {
    showStartFailure(ui, s, program);
    return false;
  }
  return true;
}

}  // namespace tarvo

#include "kalkor/engine/run/run_control.h"
#include "jobfiles/bound_files.h"

#include <array>
#include <cmath>
#include <ctime>

#include "jobfiles/load_scheme_record.h"
#include "kalkor/engine/run/run_guards.h"
#include "kalkor/engine/run/run_header.h"
#include "kalkor/engine/run/run_inputs.h"
#include "kalkor/engine/run/run_inputs_watch.h"
#include "kalkor/engine/run/run_turns.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "kalkor/engine/solution/solution_phases.h"
#include "platform/core/file_system.h"
#include "platform/core/large_blocks.h"

namespace tarvo {

namespace {

// From this many equations the heap holds enough records that huge pages
// pay for their clearing; a small job's heap would only be cleared in
// larger pieces.
constexpr std::int32_t kHugeHeapFromEquations = 2000;

// The end of every run that stops early: scratch files go, the reason stays.
// A run that stops leaves the job's results and header as they were.
RunOutcome stop(RunState& s, RunEnd end, const Status& why) {
  (void)endScratchFiles(s);
  s.results.discard();
  releaseJobTurn(s);
  if (s.halt == RunHalt::Aborted) return {RunEnd::Aborted, why.message()};
  if (s.halt == RunHalt::DiskFull) return {RunEnd::Failed, why.message()};
  if (end == RunEnd::Failed && s.halt != RunHalt::MessageShown) s.progress.showMessage(solverError(why.message()));
  return {end, why.message()};
}

// The header the run was given was read before the watch of its inputs
// began (the window reads it at its start, and may wait for "Licz"); the
// job's header now must be the one read, or the one the run holds as its
// caller wrote it, or the run would compute one model under the counts of
// another.
Status headerAsRead(RunState& s) {
  const std::filesystem::path file = s.job.path("OGL");
  auto now = readJobHeader(file);
  if (!now) return now.status();
  std::array<std::uint8_t, TJobHeaderRec::kSize> held{};
  s.header.encode(held.data());
  if (now->raw == s.header.raw || now->raw == held) return Status::ok();
  return s.stopWithMessage(modelChangedDuringRun(Status::invalid("zmieniono " + file.filename().string())));
}

bool iterates(const RunState& s) { return s.analysisKind() != AnalysisKind::Linear || s.layeredSubsoil(); }

Status staticLoads(RunState& s, const SolverPhases& p) {
  auto schemes = s.job.typed(files::kWAR).readAll();
  if (!schemes) return schemes.status();
  const auto count = static_cast<std::size_t>(std::max(s.header.schemeCount, 0));
  if (schemes->size() < count)
    return Status::damaged(s.job.path("WAR").string() + ": " + std::to_string(schemes->size()) +
                         " schematów, w nagłówku " + std::to_string(count));
  s.LoadRecordCount = 0;
  if (Status st = p.createResultFiles(s); !st) return st;
  for (std::size_t k = 1; k <= count; ++k) {
    s.CurrentCase = static_cast<std::int32_t>(k);
    if (Status st = p.prepareCaseCorrections(s); !st) return st;
    const TLoadSchemeRec& scheme = (*schemes)[k - 1];
    for (LoadRoutine r : loadRoutinesFor(scheme))
      if (Status st = p.loadRoutines[static_cast<std::size_t>(r)](s, scheme); !st) return st;
    if (Status st = s.processEvents(); !st) return st;
  }
  return p.finishLoads(s);
}

// The static passes; `singular` is set when a singular system ended the run.
Status staticPasses(RunState& s, const SolverPhases& p, bool& singular) {
  const int schemes = std::max(s.header.schemeCount, 0);
  const int passes = iterates(s) ? schemes : (schemes > 0 ? 1 : 0);
  s.CasesPerSolve = iterates(s) ? 1 : schemes;
  const AnalysisKind kind = s.analysisKind();
  const int limit = s.header.staticIterationLimit;
  bool accuracyMissed = false;
  for (int pass = 1; pass <= passes; ++pass) {
    s.progress.resetPanels(pass > 1);
    s.IterationCounter = 0;
    s.ConvergenceHistory.clear();
    s.progress.showAccuracies({});
    if (Status st = s.processEvents(); !st) return st;
    if (pass > 1 && kind == AnalysisKind::SecondOrder)
      if (Status st = p.buildElementMatrices(s); !st) return st;
    s.CurrentCase = pass;
    if (Status st = p.prepareCaseCorrections(s); !st) return st;

    SolveCode code = 0;
    for (;;) {
      if (iterates(s) || s.isDynamics()) s.progress.showProgressBox(progressBoxLine(s));
      auto solved = p.assembleAndSolve(s);
      if (!solved) return solved.status();
      code = *solved;
      if (code != 0) {
        if (kind == AnalysisKind::SecondOrder) {
          s.progress.showMessage(solverWarning("Obciążenie większe od krytycznego"));
          s.IterationCounter = limit + 1;
        } else if (code > 0) {
          auto place = p.locateSingularEquation(s, code);
          if (!place) return place.status();
          s.progress.showMessage(solverError("Macierz osobliwa, brak rozwiązania",
                                  "(wezeł/element: " + std::to_string(place->node) + "/" +
                                      std::to_string(place->element) + ")"));
          singular = true;
          s.lastCode = code;
          return Status::invalid("Macierz osobliwa, brak rozwiązania");
        } else if (kind == AnalysisKind::Linear) {
          s.progress.showMessage(solverWarning("Układ niestabilny", "Rozwiązanie niepewne"));
        }
      }
      if (code < 0) s.anyUnstable = true;
      // Above the critical load there is nothing left to iterate.
      if (kind == AnalysisKind::SecondOrder && code != 0) break;
      if (s.header.analysisKind < 2 && !s.layeredSubsoil()) break;
      auto converged = p.checkConvergence(s);
      if (!converged) return converged.status();
      if (*converged) break;
      if (s.IterationCounter >= limit) break;
      ++s.IterationCounter;
      auto tables = ReadNodeTables(s.job, s.header);
      if (!tables) return tables.status();
      s.tables = std::move(*tables);
      if (Status st = p.computeCorrectionForces(s); !st) return st;
      if (Status st = s.processEvents(); !st) return st;
      s.progress.resetPanels(true);
      if (kind == AnalysisKind::SecondOrder || kind == AnalysisKind::CrackedPlate)
        if (Status st = p.rebuildFromCorrections(s); !st) return st;
    }
    s.lastCode = code;

    if (!s.ConvergenceHistory.empty() && s.ConvergenceHistory.back() > s.header.iterationAccuracy) {
      if (passes == 1)
        s.progress.showMessage(solverWarning("Dokładność rozwiązania",
                                       std::to_string(std::llround(s.ConvergenceHistory.back())) + "%"));
      else
        accuracyMissed = true;
    }
    if (Status st = p.writeResults(s, code); !st) return st;
    if (kind == AnalysisKind::SecondOrder || kind == AnalysisKind::Nonlinear || s.layeredSubsoil()) {
      if (Status st = p.appendIterationLog(s, code, pass); !st) return st;
    } else {
      s.header.staticIterationsDone = static_cast<std::uint8_t>(std::clamp(s.IterationCounter, 0, 255));
    }
    if (code < 0 && kind != AnalysisKind::Linear)
      s.progress.showMessage(solverWarning("Układ niestabilny", "Rozwiązanie niepewne"));
    if (Status st = p.releaseCaseCorrections(s); !st) return st;
  }
  if (accuracyMissed) s.progress.showMessage(solverWarning("Nie osiągnięto dokładności", "Patrz Różne-Dane o iteracjach"));
  return Status::ok();
}

}  // namespace

SolverMessage vibrationFailureMessage(int code) {
  switch (code) {
    case 1: return solverError("Brak stopni swobody");
    case 2: return solverError("Za mało stopni swobody");
    case 3: return solverError("Nie ma wektorów początkowych");
    case 4: return solverError("Zły układ podporowy", "Możliwość ruchu całości");
    case 5: return solverError("Brak pierwiastków");
    case 6: return solverError("Brak wartości własnych");
    default: return {};
  }
}

std::string progressBoxLine(const RunState& s) {
  if (s.isDynamics()) return "Iteracja: " + std::to_string(s.IterationCounter);
  std::string line = "Schemat: " + std::to_string(s.CurrentCase);
  if (s.IterationCounter != 0) line += "         Iteracja: " + std::to_string(s.IterationCounter);
  return line;
}

std::string clockText(WallClock::time_point time) {
  const std::time_t t = WallClock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

RunOutcome runSolver(RunState& s, const SolverPhases& p) {
  if (const std::vector<std::string> empty = emptyPhaseSlots(p); !empty.empty())
    return stop(s, RunEnd::Failed, Status::invalid("Brak fazy obliczeń: " + empty.front()));
  if (Status st = s.processEvents(); !st) return stop(s, RunEnd::Aborted, st);
  if (Status st = waitForJobTurn(s); !st) return stop(s, s.halt == RunHalt::Aborted ? RunEnd::Aborted : RunEnd::Failed, st);
  s.header.addedVariantsRecomputed = 0;
  // The run reads, frees and reads again blocks of records; kept in the
  // process they cost no fresh pages the second time.
  keepFreedMemoryInProcess();
  if (s.header.equationCount >= kHugeHeapFromEquations) useHugePagesForTheHeap();
  s.startTime = s.clock();
  s.progress.runStarted(clockText(s.startTime));
  s.progress.operationStarted(SolverOperation::ElementMatrices);
  s.CurrentCase = 1;
  s.anyUnstable = false;
  s.lastCode = 0;

  if (Status st = removeKilledRunTemporaries(s); !st) return stop(s, RunEnd::Failed, st);
  // From here on every file of the job the run looks at is one of its
  // inputs, checked at the commit.
  RunInputsWatch inputs(fileSystem(), s.job);
  const ScopedFileSystem watching(inputs);
  s.inputs = &inputs;
  const struct Unwatched {
    RunState& s;
    ~Unwatched() { s.inputs = nullptr; }
  } unwatched{s};
  if (Status st = headerAsRead(s); !st) return stop(s, RunEnd::Failed, st);
  if (Status st = CheckRunInputs(s); !st) return stop(s, RunEnd::Failed, st);
  if (Status st = ReadRunFlags(s); !st) return stop(s, RunEnd::Failed, st);
  auto tables = ReadNodeTables(s.job, s.header);
  if (!tables) return stop(s, RunEnd::Failed, tables.status());
  s.tables = std::move(*tables);
  if (Status st = CountElementsAndSaveHeader(s); !st) return stop(s, RunEnd::Failed, st);
  if (Status st = CheckCommitDiskSpace(s); !st) return stop(s, RunEnd::Failed, st);
  if (Status st = p.buildElementMatrices(s); !st) return stop(s, RunEnd::Failed, st);

  if (s.isDynamics()) {
    s.progress.operationStarted(SolverOperation::Decomposition);
    auto result = p.subspaceIteration(s);
    if (!result) return stop(s, RunEnd::Failed, result.status());
    const int code = *result;
    if (code > 0) {
      if (code <= 6) s.progress.showMessage(vibrationFailureMessage(code));
      return stop(s, RunEnd::DataError, Status::invalid(vibrationFailureMessage(code).text));
    }
    s.lastCode = code;
  } else {
    StartSparseAnalysisAhead(s);
    if (Status st = staticLoads(s, p); !st) return stop(s, RunEnd::Failed, st);
    bool singular = false;
    if (Status st = staticPasses(s, p, singular); !st) return stop(s, singular ? RunEnd::DataError : RunEnd::Failed, st);
  }

  if (Status st = finishRunHeader(s); !st) return stop(s, RunEnd::Failed, st);
  (void)s.progress.processEvents();
  if (s.analysisKind() != AnalysisKind::Linear) s.progress.showProgressBox(progressBoxLine(s));
  Status deleted = endScratchFiles(s);
  releaseJobTurn(s);
  s.progress.runFinished(clockText(s.endTime));
  if (!deleted) s.progress.showMessage(solverWarning(deleted.message()));
  return {s.lastCode >= 1 ? RunEnd::CriticalLoad : RunEnd::Computed, {}};
}

}  // namespace tarvo

#pragma once
// The state of one solver run, owned by the program and passed by reference
// to every phase: the job, its header as the run changes it, the counters of
// the progress display, the run flags and the node tables.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "kalkor/engine/elements/element_phase_state.h"
#include "kalkor/engine/model/node_tables.h"
#include "kalkor/engine/results/run_result_files.h"
#include "kalkor/engine/run/solver_progress.h"
#include "platform/core/status.h"

namespace tarvo {

class SparseCholesky;
class RunInputsWatch;

using WallClock = std::chrono::system_clock;

// Flags the element phase and the iterations read.
struct RunFlags {
  bool HasCableBars = false;
  bool HasHingeCapacities = false;
  bool HasNonlinearSupports = false;
  bool HasNonlinearSubsoil = false;
  bool operator==(const RunFlags&) const = default;
};

// Why a phase stopped the run early.
// Why a run stopped early besides an error of its own: the user stopped it,
// the disk filled, or a phase already showed the message that ends it.
enum class RunHalt { None, Aborted, DiskFull, MessageShown };

inline constexpr std::int64_t kResponsiveStride = 2048;

class RunState {
 public:
  // `jobPath` is the command-line parameter: folder and job name, no
  // extension. Scratch files go to a new folder of this run beside the job,
  // made here and removed with the state. `progress` is not owned.
  RunState(const std::filesystem::path& jobPath, SolverProgress& progress);
  ~RunState();
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  JobFiles job;
  // The run's result files until a computed run puts them in place.
  RunResultFiles results{job};
  // Why the run's scratch folder could not be made; ok when it was.
  Status scratchFolderMade = Status::ok();
  // The run's own scratch folder (solverScratchMarker): no other run of
  // the folder's jobs writes in it.
  std::filesystem::path scratchFolder;
  // The job's header held open with its lock while the run computes, so
  // that a second run of the same job waits for this one; -1 when not held.
  int jobTurnLock = -1;
  SolverProgress& progress;
  TJobHeaderRec header;
  // The job's files as the run found them, for the check at its commit;
  // set by runSolver for the length of the run, not owned.
  RunInputsWatch* inputs = nullptr;

  bool SolBegin = true;  // the run waits for "Licz"
  bool SolEnd = true;    // the results program is not started at the end
  bool DecimalPoint = false;  // "Kropka": numbers written with '.' instead of ','

  // Wall-clock stamps with their dates, so a run across midnight keeps a
  // positive computing time. `clock` is replaceable for tests.
  std::function<WallClock::time_point()> clock = [] { return WallClock::now(); };
  WallClock::time_point startTime{};
  WallClock::time_point endTime{};

  std::int32_t CurrentCase = 1;
  std::int32_t CasesPerSolve = 1;
  std::int32_t IterationCounter = 0;
  std::int32_t LoadRecordCount = 0;
  std::int32_t ElementCount = 0;
  std::int32_t ProgressStep = 1;
  std::int32_t ProgressCounter = 0;
  std::int32_t HalfBandWidth = 0;
  // Model bar b at b - 1: its 1-based position in .BES, 0 when not active.
  std::vector<std::int32_t> BarMap;
  std::vector<double> ConvergenceHistory;
  // The iteration of the current case: the largest translation of the last
  // check [m], the correction loads appended behind the case's node loads,
  // and whether the last correction step switched any cable, support
  // component or subsoil direction on or off.
  double PreviousMaxTranslation = 0;
  std::int32_t CorrectionRecordCount = 0;
  bool SwitchSetChanged = false;
  RunFlags flags;
  std::optional<NodeTables> tables;
  // What the element and load phases leave for the solution phases.
  SolveInputs solve{scratchFolder};
  // The sparse factorisation of the static solves, kept so that the
  // iterations reuse its ordering and symbolic analysis.
  std::shared_ptr<SparseCholesky> sparse;
  // False: every solve by the band elimination, for comparing the two ways.
  bool sparseSolution = true;

  // Outcome of the passes: the code of the last solution and whether any
  // solution of the run met a negative pivot.
  int lastCode = 0;
  bool anyUnstable = false;
  RunHalt halt = RunHalt::None;

  // Units of work (records read or applied, terms gathered) between two
  // hand-overs to the watcher outside the element counting. Each unit costs
  // microseconds, so "Koniec" is answered within milliseconds in any phase.
  std::int64_t responsiveStride = kResponsiveStride;

  bool isDynamics() const { return header.naturalVibration != 0; }
  AnalysisKind analysisKind() const { return static_cast<AnalysisKind>(header.analysisKind); }
  bool layeredSubsoil() const { return header.subsoilKind == 1; }
  // The position of an active bar in .BES, 0 for a bar that is not active.
  std::int32_t barPosition(std::int32_t bar) const;

  // One element of an operation done: the counter grows, and at every
  // progress step the panel widens and pending input is handled. An error
  // when the user stopped the run (halt becomes Aborted).
  Status countProgress(SolverOperation operation);
  // Pending input handled outside the element counting.
  Status processEvents();
  // `units` of work done in a loop outside the element counting; pending
  // input is handled once responsiveStride units have gathered since the
  // last hand-over. An error when the user stopped the run.
  Status keepResponsive(std::int64_t units = 1);
  // Shows the message that ends the run, with its own title and second
  // line, and gives the error that stops it (shown once, not again).
  Status stopWithMessage(const SolverMessage& message);

  // Rewrites record 0 of <job>.OGL from `header`.
  Status WriteJobHeader() const;

 private:
  std::int64_t workSinceHandOver_ = 0;
};

}  // namespace tarvo

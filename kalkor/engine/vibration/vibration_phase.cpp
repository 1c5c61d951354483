#include "kalkor/engine/vibration/vibration_phase.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "jobfiles/load_type_records.h"
#include "kalkor/engine/solution/block_sizing.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/vibration/eigen_log.h"
#include "kalkor/engine/vibration/mode_shapes.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/solution/solution_phases.h"
#include "kalkor/engine/solution/sparse_cholesky.h"
#include "kalkor/engine/vibration/subspace_iteration.h"
#include "platform/core/system_resources.h"

namespace tarvo {

namespace {

constexpr double kKilogramsPerTonne = 1000;

// Which spring components act: the fixed components of the supports and UZ
// of the layered-subsoil springs, as in a static case without switches.
Result<CaseSwitches> vibrationSwitches(const RunState& s, const CalcModel& model) {
  CaseSwitchFiles files;
  auto supports = s.job.readAll(files::kPOD);
  if (!supports) return supports.status();
  files.supports = std::move(*supports);
  files.supports.resize(std::min(files.supports.size(), static_cast<std::size_t>(std::max(s.header.supportCount, 0))));
  auto springs = s.job.readAll(files::kWGR);
  if (!springs) return springs.status();
  files.subsoilSprings = std::move(*springs);
  return PrepareCaseSwitches(model, files, 1, 0, s.solve.layout.plates);
}

Result<BandSystem> assembleVibrationSystem(RunState& s, const AssemblyInput& input, const BlockPlan& plan) {
  s.progress.operationStarted(SolverOperation::Assembly);
  s.ProgressCounter = 0;
  auto counted = [&s](std::int32_t, std::int32_t) { return s.countProgress(SolverOperation::Assembly); };
  auto system = AssembleBlocks(input, plan, s.scratchFolder, counted);
  if (!system) return system.status();
  s.progress.operationProgress(SolverOperation::Assembly, s.ElementCount, s.ElementCount);
  return system;
}

// The stiffness factorised in memory by the sparse factorisation; nothing
// when its factor does not fit in `memory` or it is not positive definite,
// which the band then handles as it always has.
Result<std::shared_ptr<SparseCholesky>> factoriseSparse(RunState& s, const AssemblyInput& input,
                                                        std::uint64_t memory, const BandSolveProgress& progress) {
  auto sparse = std::make_shared<SparseCholesky>();
  s.progress.operationStarted(SolverOperation::Assembly);
  s.ProgressCounter = 0;
  if (Status st = sparse->assemble(input, [&s](std::int32_t, std::int32_t) {
        return s.countProgress(SolverOperation::Assembly);
      });
      !st)
    return st;
  s.progress.operationProgress(SolverOperation::Assembly, s.ElementCount, s.ElementCount);
  // Without stiffness there is nothing to factorise.
  if (sparse->nonzeroDiagonalCount() == 0) return sparse;
  s.progress.operationStarted(SolverOperation::Decomposition);
  auto analysed = sparse->analyse(progress);
  if (!analysed) return analysed.status();
  if (memory != 0 && sparse->factorBytes() > memory) return std::shared_ptr<SparseCholesky>{};
  auto outcome = sparse->factorise(progress);
  if (!outcome) return outcome.status();
  if (*outcome != SparseFactorOutcome::Factorised) return std::shared_ptr<SparseCholesky>{};
  return sparse;
}

}  // namespace

Result<AssemblyInput> VibrationAssemblyInput(RunState& s) {
  if (!s.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  const CalcModel& model = *s.solve.model;
  auto switches = vibrationSwitches(s, model);
  if (!switches) return switches.status();
  s.solve.switches = std::move(*switches);
  auto input = SolveAssemblyInput(s);
  s.solve.switches.reset();
  if (!input) return input.status();

  input->cases = 0;
  input->loads.clear();
  input->collectMasses = true;
  auto masses = s.job.readAll(files::kMAS);
  if (!masses) return masses.status();
  for (const TMassRec& mass : *masses) {
    const std::int32_t node = model.calcNode(mass.node);
    if (node == 0) continue;
    const EquationSix& equations = model.equationsOf(node);
    for (std::size_t k = 0; k < 3; ++k)
      if (equations[k] > 0) input->extraMasses.push_back({equations[k], mass.mass / kKilogramsPerTonne});
  }
  return input;
}

Result<int> SubspaceIteration(RunState& s, VibrationResults* results) {
  s.IterationCounter = 0;
  // Every freedom removed: nothing to assemble, which is the status of a
  // system without stiffness.
  if (s.header.equationCount <= 0) return static_cast<int>(kNoDegreesOfFreedom);
  auto input = VibrationAssemblyInput(s);
  if (!input) return input.status();
  const std::uint64_t memory = planningBytes(availableMemoryBytes());
  const BlockSizing sizing =
      PlanBlocks({input->equations, input->band, input->cases, memory, s.header.blockDivisor, true});
  s.progress.showStatistic(SolverStatistic::BlockEquations, std::to_string(sizing.plan.rows));
  const bool sparseAsked = sparsePathAsked(s);
  if (sizing.failure != BlockSizingFailure::None &&
      !(sparseAsked && sizing.failure == BlockSizingFailure::DynamicsTooLarge))
    return s.stopWithMessage(blockSizingMessage(sizing.failure));

  auto solveProgress = [&s](SolverOperation op, std::int64_t done, std::int64_t total) -> Status {
    s.progress.operationProgress(op, done, total);
    return s.processEvents();
  };
  std::shared_ptr<SparseCholesky> sparse;
  if (sparseAsked) {
    auto factorised = factoriseSparse(s, *input, memory, solveProgress);
    if (!factorised) return factorised.status();
    sparse = std::move(*factorised);
    s.sparse = sparse;
    if (sparse && sparse->nonzeroDiagonalCount() == 0) return static_cast<int>(kNoDegreesOfFreedom);
    if (!sparse && sizing.failure != BlockSizingFailure::None)
      return s.stopWithMessage(blockSizingMessage(sizing.failure));
  }
  std::optional<BandSystem> system;
  if (!sparse) {
    auto band = assembleVibrationSystem(s, *input, sizing.plan);
    if (!band) return band.status();
    system.emplace(std::move(*band));
    if (system->NonzeroDiagonalCount == 0) return static_cast<int>(kNoDegreesOfFreedom);
  }
  const std::int32_t positiveMasses = sparse ? sparse->positiveMassCount() : system->PositiveMassCount;

  const SubspaceSize size = ChooseSubspaceSize(s.header.frequencyCount, positiveMasses);
  if (size.frequencies < 1) return static_cast<int>(kTooFewMasses);
  if (size.frequencies != s.header.frequencyCount) {
    std::string detail = "(";
    detail.append(std::to_string(size.frequencies)).append(")");
    s.progress.showMessage(solverWarning("Zmniejszono liczbę częstości do", detail));
    s.header.frequencyCount = static_cast<std::uint8_t>(size.frequencies);
    s.progress.showStatistic(SolverStatistic::LoadCount, std::to_string(size.frequencies));
  }

  SubspaceOptions options;
  options.frequencies = size.frequencies;
  options.vectors = size.vectors;
  options.iterationLimit = s.header.eigenIterationLimit;
  options.accuracyPercent = s.header.eigenAccuracy;
  const std::int64_t N = input->equations;
  SubspaceHooks hooks;
  hooks.stepStarting = [&s, N](int stepsDone) -> Status {
    s.IterationCounter = stepsDone;
    s.progress.showProgressBox(progressBoxLine(s));
    s.progress.operationProgress(SolverOperation::Displacements, 0, N);
    s.progress.operationStarted(SolverOperation::Displacements);
    return s.processEvents();
  };
  hooks.progress = solveProgress;
  auto outcome = [&]() -> Result<SubspaceOutcome> {
    if (!sparse) return RunSubspaceIteration(*system, options, hooks);
    SubspaceSolver solver;
    solver.diagonal = sparse->diagonal();
    solver.masses = sparse->masses();
    solver.factorise = [] { return Status::ok(); };
    solver.solve = [&sparse, &hooks](VectorBlock& x) -> Result<bool> {
      if (Status st = sparse->solve(x.data(), static_cast<std::int32_t>(x.columns()), hooks.progress); !st) return st;
      return true;
    };
    return RunSubspaceIteration(solver, options, hooks);
  }();
  if (!outcome) return outcome.status();
  s.IterationCounter = outcome->steps;
  if (outcome->status != kVibrationDone) return outcome->status;

  if (s.IterationCounter >= options.iterationLimit)
    s.progress.showMessage(solverWarning("Wyczerpano liczbę iteracji", "Sprawdź dokładność"));
  NumberFormat format;
  format.minimumNumber = s.header.minimumNumber;
  format.decimalPoint = s.DecimalPoint;
  if (Status st = WriteEigenLog(s.results.path("ITD"), outcome->omega, outcome->changes, format); !st) return st;
  if (Status st = WriteModeShapes(s, outcome->modes); !st) return st;
  s.header.eigenIterationsDone = static_cast<std::uint8_t>(s.IterationCounter & 0xFF);
  if (results) *results = {std::move(outcome->omega), std::move(outcome->changes), std::move(outcome->modes)};
  return static_cast<int>(kVibrationDone);
}

void installVibrationPhases(SolverPhases& phases) {
  phases.subspaceIteration = [](RunState& s) { return SubspaceIteration(s); };
}

}  // namespace tarvo

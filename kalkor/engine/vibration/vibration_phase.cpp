#include "kalkor/engine/vibration/vibration_phase.h"
#include "jobfiles/bound_files.h"

#include <algorithm>

#include "jobfiles/load_type_records.h"
#include "kalkor/engine/solution/block_sizing.h"
#include "kalkor/engine/loads/case_switches.h"
#include "kalkor/engine/vibration/eigen_log.h"
#include "kalkor/engine/vibration/mode_shapes.h"
#include "kalkor/engine/run/run_control.h"
#include "kalkor/engine/solution/solution_phases.h"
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

Result<BandSystem> assembleVibrationSystem(RunState& s) {
  auto input = VibrationAssemblyInput(s);
  if (!input) return input.status();
  const BlockSizing sizing = PlanBlocks(
      {input->equations, input->band, input->cases, availableMemoryBytes(), s.header.blockDivisor, true});
  s.progress.showStatistic(SolverStatistic::BlockEquations, std::to_string(sizing.plan.rows));
  if (sizing.failure != BlockSizingFailure::None) return s.stopWithMessage(blockSizingMessage(sizing.failure));

  s.progress.operationStarted(SolverOperation::Assembly);
  s.ProgressCounter = 0;
  auto counted = [&s](std::int32_t, std::int32_t) { return s.countProgress(SolverOperation::Assembly); };
  auto system = AssembleBlocks(*input, sizing.plan, s.scratchFolder, counted);
  if (!system) return system.status();
  s.progress.operationProgress(SolverOperation::Assembly, s.ElementCount, s.ElementCount);
  return system;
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
  auto system = assembleVibrationSystem(s);
  if (!system) return system.status();
  if (system->NonzeroDiagonalCount == 0) return static_cast<int>(kNoDegreesOfFreedom);

  const SubspaceSize size = ChooseSubspaceSize(s.header.frequencyCount, system->PositiveMassCount);
  if (size.frequencies < 1) return static_cast<int>(kTooFewMasses);
  if (size.frequencies != s.header.frequencyCount) {
    s.progress.showMessage(
        {"UWAGA", "Zmniejszono liczbę częstości do", "(" + std::to_string(size.frequencies) + ")"});
    s.header.frequencyCount = static_cast<std::uint8_t>(size.frequencies);
  }

  SubspaceOptions options;
  options.frequencies = size.frequencies;
  options.vectors = size.vectors;
  options.iterationLimit = s.header.eigenIterationLimit;
  options.accuracyPercent = s.header.eigenAccuracy;
  const std::int64_t N = system->equations;
  SubspaceHooks hooks;
  hooks.stepStarting = [&s, N](int stepsDone) -> Status {
    s.IterationCounter = stepsDone;
    s.progress.showProgressBox(progressBoxLine(s));
    s.progress.operationProgress(SolverOperation::Displacements, 0, N);
    s.progress.operationStarted(SolverOperation::Displacements);
    return s.processEvents();
  };
  hooks.progress = [&s](SolverOperation op, std::int64_t done, std::int64_t total) -> Status {
    s.progress.operationProgress(op, done, total);
    return s.processEvents();
  };
  auto outcome = RunSubspaceIteration(*system, options, hooks);
  if (!outcome) return outcome.status();
  s.IterationCounter = outcome->steps;
  if (outcome->status != kVibrationDone) return outcome->status;

  if (s.IterationCounter >= options.iterationLimit)
    s.progress.showMessage({"UWAGA", "Wyczerpano liczbę iteracji", "Sprawdź dokładność"});
  NumberFormat format;
  format.minimumNumber = s.header.minimumNumber;
  format.decimalPoint = s.DecimalPoint;
  if (Status st = WriteEigenLog(s.job.path("ITD"), outcome->omega, outcome->changes, format); !st) return st;
  if (Status st = WriteModeShapes(s, outcome->modes); !st) return st;
  s.header.eigenIterationsDone = static_cast<std::uint8_t>(s.IterationCounter & 0xFF);
  if (Status st = s.WriteJobHeader(); !st) return st;
  if (results) *results = {std::move(outcome->omega), std::move(outcome->changes), std::move(outcome->modes)};
  return static_cast<int>(kVibrationDone);
}

void installVibrationPhases(SolverPhases& phases) {
  phases.subspaceIteration = [](RunState& s) { return SubspaceIteration(s); };
}

}  // namespace tarvo

#include "kalkor/engine/solution/solution_phases.h"

#include <algorithm>
#include <optional>

#include "kalkor/engine/solution/block_sizing.h"
#include "kalkor/engine/solution/elimination.h"
#include "kalkor/engine/model/node_tables_constants.h"
#include "kalkor/engine/results/result_files.h"
#include "kalkor/engine/run/run_guards.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "kalkor/engine/iteration/second_order.h"
#include "kalkor/engine/solution/singular_equation.h"
#include "kalkor/engine/solution/sparse_cholesky.h"
#include "kalkor/engine/scratch/banded_scratch_files.h"
#include "platform/core/system_resources.h"

namespace tarvo {

namespace {

bool signedPositive(std::uint8_t flag) { return static_cast<std::int8_t>(flag) > 0; }

// Below this many equations the ordering takes a few hundredths of a
// second: not worth a thread.
constexpr std::int32_t kAnalysisAheadFrom = 20000;

// All schemes go into one solve, each in its own column.
bool allCasesTogether(const RunState& s) { return s.header.analysisKind == 0 && s.header.subsoilKind != 1; }

}  // namespace

Result<AssemblyInput> SolveAssemblyInput(RunState& s, bool withLoads) {
  if (!s.solve.model) return Status::invalid("Brak modelu obliczeniowego");
  SolveInputs& solve = s.solve;
  const CalcModel& model = *solve.model;
  const CaseSwitches* switches = solve.switches ? &*solve.switches : nullptr;
  const bool nonlinear = s.analysisKind() == AnalysisKind::Nonlinear && !s.isDynamics();

  AssemblyInput in;
  in.equations = s.header.equationCount;
  in.band = std::max(s.HalfBandWidth, 1);
  in.cases = std::max(s.CasesPerSolve, 1);

  std::vector<TCorrectionRec> corrections;
  if (nonlinear) {
    auto all = solve.corrections.readAll();
    if (!all) return all.status();
    corrections = std::move(*all);
  }
  auto correctionOf = [&](std::size_t index) -> const TCorrectionRec* {
    return index < corrections.size() ? &corrections[index] : nullptr;
  };

  const std::size_t bars = solve.elements.count();
  in.barCount = bars;
  in.barRange = [&solve](std::size_t i) {
    return i < solve.ElementEquationRange.size() ? solve.ElementEquationRange[i] : EquationRange{};
  };
  in.readBar = [&solve](std::size_t i) -> Result<TElementMatrixRec> {
    auto pair = solve.elements.read(i);
    if (!pair) return pair.status();
    return pair->matrices;
  };
  in.barLeftOut.assign(bars, 0);
  for (std::size_t b = 0; b < bars; ++b) {
    if (Status st = s.keepResponsive(); !st) return st;
    if (switches && switches->isBarSwitchedOff(static_cast<std::int32_t>(b) + 1)) in.barLeftOut[b] = 1;
    if (const TCorrectionRec* c = correctionOf(b); c && c->flags[0] == TCorrectionRec::kSwitchedOff) in.barLeftOut[b] = 1;
  }

  const std::size_t plates = solve.layout.plates;
  auto springs = solve.springs.readAll();
  if (!springs) return springs.status();
  in.springRecordCount = springs->size();
  for (std::size_t r = 0; r < springs->size(); ++r) {
    if (Status st = s.keepResponsive(); !st) return st;
    const TSupportSpringRec& spring = (*springs)[r];
    ComponentFlags acting{};
    if (switches && spring.node > 0 && static_cast<std::size_t>(spring.node) <= switches->supportDofActive.size())
      acting = switches->supportDofActive[static_cast<std::size_t>(spring.node - 1)];
    const TCorrectionRec* c = correctionOf(bars + plates + r);
    for (std::size_t k = 0; k < 6; ++k) {
      if (acting[k] == 0 || (c && signedPositive(c->flags[k]))) continue;
      if (spring.equations[k] > 0 && spring.stiffness[k] != 0)
        in.springs.push_back({spring.equations[k], spring.stiffness[k]});
    }
  }

  if (s.header.subsoilKind >= 1 && s.header.subsoilKind <= 3) {
    auto elements = solve.foundations.readAll();
    if (!elements) return elements.status();
    const std::size_t first = bars + plates + springs->size();
    for (std::size_t e = 0; e < elements->size(); ++e) {
      if (Status st = s.keepResponsive(); !st) return st;
      const TFoundationElementRec& element = (*elements)[e];
      FoundationBlocks blocks;
      if (!(switches && switches->isFoundationSwitchedOff(model, element.element))) {
        const TCorrectionRec* c = nonlinear && s.IterationCounter > 0 ? correctionOf(first + e) : nullptr;
        const std::size_t nodes = std::min<std::size_t>(element.nodeCount, TFoundationElementRec::kMaxNodes);
        std::vector<FoundationNodeSprings> springsOfNodes(nodes);
        for (std::size_t n = 0; n < nodes; ++n) {
          springsOfNodes[n].stiffness = element.stiffness[n];
          springsOfNodes[n].directions = element.directions[n];
          for (std::size_t i = 0; i < 3; ++i)
            springsOfNodes[n].switchedOff[i] = c && signedPositive(c->flags[3 * n + i]);
        }
        const auto matrices = BuildFoundationElementMatrix(springsOfNodes);
        for (std::size_t n = 0; n < nodes; ++n) blocks.nodes.push_back({element.equations[n], matrices[n]});
      }
      in.foundations.push_back(std::move(blocks));
    }
  }

  if (!withLoads) return in;
  auto loads = solve.nodeLoadsOfCases(s.CurrentCase, in.cases);
  if (!loads) return loads.status();
  const bool together = allCasesTogether(s);
  for (const TNodeLoadRec& rec : *loads) {
    if (Status st = s.keepResponsive(); !st) return st;
    const std::int32_t column = together ? rec.caseNumber - s.CurrentCase + 1 : 1;
    if (!together && rec.caseNumber != s.CurrentCase) continue;
    for (std::size_t k = 0; k < 6; ++k)
      if (rec.equations[k] > 0 && rec.loads[k] != 0) in.loads.push_back({rec.equations[k], column, rec.loads[k]});
  }
  return in;
}

namespace {

// Progress of the ordering, factorisation and solution on the panels, the
// displacements' panel started with the first step of the solution.
EliminationProgress solvePanels(RunState& s, bool windowed, bool& displacementsStarted) {
  return [&s, windowed, &displacementsStarted](SolverOperation op, std::int64_t done, std::int64_t total) -> Status {
    if (op == SolverOperation::Displacements && !displacementsStarted) {
      displacementsStarted = true;
      s.progress.operationStarted(SolverOperation::Displacements);
      if (windowed) s.progress.showStatistic(SolverStatistic::EquationNumber, "");
    }
    s.progress.operationProgress(op, done, total);
    if (windowed && op == SolverOperation::Decomposition)
      s.progress.showStatistic(SolverStatistic::EquationNumber, std::to_string(done));
    return s.processEvents();
  };
}

// The in-memory sparse solution. Nothing when it cannot take the solve: the
// factor does not fit in `memory`, or the matrix is not positive definite
// or shows a vanishing pivot, which the band elimination then reports as it
// always has.
Result<std::optional<SolveCode>> solveSparse(RunState& s, const AssemblyInput& input, std::uint64_t memory) {
  const std::int64_t need = solutionScratchBytes(input.equations, input.band, input.cases, {input.equations, 1});
  if (Status st = CheckDiskSpace(s, need, false); !st) return st;
  if (!s.sparse) s.sparse = std::make_shared<SparseCholesky>();
  SparseCholesky& sparse = *s.sparse;

  s.progress.operationStarted(SolverOperation::Assembly);
  s.ProgressCounter = 0;
  if (Status st = sparse.assemble(input, [&s](std::int32_t, std::int32_t) {
        return s.countProgress(SolverOperation::Assembly);
      });
      !st)
    return st;
  s.progress.operationProgress(SolverOperation::Assembly, s.ElementCount, s.ElementCount);

  s.progress.operationStarted(SolverOperation::Decomposition);
  bool displacementsStarted = false;
  const EliminationProgress progress = solvePanels(s, false, displacementsStarted);
  auto analysed = sparse.analyse(progress);
  if (!analysed) return analysed.status();
  if (memory != 0 && sparse.factorBytes() > memory) {
    s.sparse.reset();
    return std::optional<SolveCode>{};
  }
  auto outcome = sparse.factorise(progress);
  if (!outcome) return outcome.status();
  if (*outcome != SparseFactorOutcome::Factorised) return std::optional<SolveCode>{};

  std::vector<double>& values = sparse.loads();
  if (Status st = sparse.solve(values.data(), input.cases, progress); !st) return st;
  const std::int64_t N = input.equations;
  auto writer = DisplacementFileWriter::create(s.scratchFolder / kDisplacementFileName, N);
  if (!writer) return writer.status();
  for (std::int32_t k = 0; k < input.cases; ++k)
    if (Status st = writer->appendColumn(values.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(N), 1);
        !st)
      return st;
  if (Status st = writer->close(); !st) return st;
  return std::optional<SolveCode>{0};
}

}  // namespace

bool sparsePathAsked(const RunState& s) { return s.sparseSolution && s.header.blockDivisor < 2; }

void StartSparseAnalysisAhead(RunState& s) {
  if (!sparsePathAsked(s) || s.isDynamics() || s.header.equationCount < kAnalysisAheadFrom) return;
  auto input = SolveAssemblyInput(s, false);
  if (!input) return;
  if (!s.sparse) s.sparse = std::make_shared<SparseCholesky>();
  s.sparse->analyseAhead(*input);
}

Result<SolveCode> AssembleAndSolve(RunState& s) {
  // A bar past its own critical force: a singular solve that no pivot shows.
  if (const SolveCode code = PastCriticalCode(s); code != 0) {
    if (Status st = WriteZeroDisplacements(s); !st) return st;
    return code;
  }
  auto input = SolveAssemblyInput(s);
  if (!input) return input.status();
  const std::uint64_t memory = planningBytes(availableMemoryBytes());
  const BlockSizing sizing =
      PlanBlocks({input->equations, input->band, input->cases, memory, s.header.blockDivisor, s.isDynamics()});
  s.progress.showStatistic(SolverStatistic::BlockEquations, std::to_string(sizing.plan.rows));
  if (sizing.failure != BlockSizingFailure::None) return s.stopWithMessage(blockSizingMessage(sizing.failure));
  if (sparsePathAsked(s)) {
    auto solved = solveSparse(s, *input, memory);
    if (!solved) return solved.status();
    if (*solved) return **solved;
  }

  const std::int64_t need = solutionScratchBytes(input->equations, input->band, input->cases, sizing.plan);
  if (Status st = CheckDiskSpace(s, need, false); !st) return st;

  s.progress.operationStarted(SolverOperation::Assembly);
  s.ProgressCounter = 0;
  std::int32_t lastBlock = 0;
  auto assemblyProgress = [&s, &lastBlock](std::int32_t block, std::int32_t blocks) -> Status {
    if (block != lastBlock) {
      lastBlock = block;
      s.ProgressCounter = 0;
      if (blocks > 1) s.progress.resetPanels(false);
    }
    return s.countProgress(SolverOperation::Assembly);
  };
  auto system = AssembleBlocks(*input, sizing.plan, s.scratchFolder, assemblyProgress);
  if (!system) return system.status();
  s.progress.operationProgress(SolverOperation::Assembly, s.ElementCount, s.ElementCount);

  s.progress.operationStarted(SolverOperation::Decomposition);
  bool displacementsStarted = false;
  const bool windowed = sizing.plan.blocks > 1;
  auto code = SolveBanded(*system, {memory, kRelativePivotLimit}, solvePanels(s, windowed, displacementsStarted));
  if (!code) return code.status();
  if (*code > 0) {
    // Above the critical load the run goes on with its other cases.
    if (EndsSecondOrderCase(s, *code)) {
      if (Status st = WriteZeroDisplacements(s); !st) return st;
    } else {
      (void)DeleteScratchFiles(s.scratchFolder);
    }
  }
  return *code;
}

Status WriteSolveResults(RunState& s, SolveCode code) {
  if (Status st = WriteDisplacementResults(s); !st) return st;
  return ComputeInternalForces(s, code);
}

void installSolutionPhases(SolverPhases& phases) {
  phases.createResultFiles = [](RunState& s) { return CreateResultFiles(s); };
  phases.assembleAndSolve = [](RunState& s) { return AssembleAndSolve(s); };
  phases.locateSingularEquation = [](RunState& s, int equation) { return LocateSingularEquation(s, equation); };
  phases.writeResults = [](RunState& s, SolveCode code) { return WriteSolveResults(s, code); };
}

}  // namespace tarvo

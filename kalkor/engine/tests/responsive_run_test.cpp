// "Koniec" during a run: every phase hands control to the watcher after a
// bounded amount of its own work, so the user's answer is seen at once, and
// a stop asked for in a phase ends the run inside that phase.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kalkor/engine/run/phases.h"
#include "kalkor/engine/run/run_control.h"
#include "tests/support/chain_job_fixture.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::TempFolder;
using test::writeCantileverChain;

constexpr int kBars = 400;
// Units of work between hand-overs in these runs: small, so that a model
// of a few hundred bars shows the rhythm of a large one.
constexpr std::int64_t kStride = 16;

// Records in which phase each hand-over happens and stops the run, as a
// click on "Koniec" answered "Tak" would, when a chosen phase begins.
class PhaseRecorder : public test::RecordingProgress {
 public:
  explicit PhaseRecorder(std::string stopIn = {}) : stopIn_(std::move(stopIn)) {}

  void enter(const std::string& phase) {
    phase_ = phase;
    entered.push_back(phase);
    if (phase == stopIn_) stopRequested = true;
  }
  void leave() { phase_.clear(); }

  bool processEvents() override {
    ++handOvers[phase_];
    return RecordingProgress::processEvents();
  }
  void operationStarted(SolverOperation op) override {
    switch (op) {
      case SolverOperation::Assembly: enter("assembly"); break;
      case SolverOperation::Decomposition: enter("decomposition"); break;
      case SolverOperation::Displacements: enter("displacements"); break;
      default: break;
    }
  }

  std::map<std::string, int> handOvers;
  std::vector<std::string> entered;

 private:
  std::string phase_;  // empty between the marked phases
  std::string stopIn_;
};

// Marks the phase a slot runs; the solution slot starts with the reading of
// its assembly input, the window's operations mark the rest.
template <typename R, typename... Args>
std::function<R(Args...)> marked(std::function<R(Args...)> slot, PhaseRecorder& recorder, std::string phase) {
  return [slot, &recorder, phase](Args... args) -> R {
    recorder.enter(phase);
    R result = slot(args...);
    recorder.leave();
    return result;
  };
}

SolverPhases markedPhases(PhaseRecorder& r) {
  SolverPhases p = defaultSolverPhases();
  auto routine = [&p](LoadRoutine which) -> auto& { return p.loadRoutines[static_cast<std::size_t>(which)]; };
  p.buildElementMatrices = marked(p.buildElementMatrices, r, "elements");
  routine(LoadRoutine::SelfWeight) = marked(routine(LoadRoutine::SelfWeight), r, "self weight");
  routine(LoadRoutine::NodalForces) = marked(routine(LoadRoutine::NodalForces), r, "nodal forces");
  routine(LoadRoutine::LineLoads) = marked(routine(LoadRoutine::LineLoads), r, "line loads");
  routine(LoadRoutine::WriteNodeLoadVector) =
      marked(routine(LoadRoutine::WriteNodeLoadVector), r, "node load vector");
  p.assembleAndSolve = marked(p.assembleAndSolve, r, "assembly input");
  p.computeCorrectionForces = marked(p.computeCorrectionForces, r, "corrections");
  p.writeResults = marked(p.writeResults, r, "results");
  return p;
}

RunOutcome run(const PreparedJob& job, PhaseRecorder& recorder, bool sparse = true) {
  RunState s(job.job().base(), recorder);
  s.header = readJobHeader(job.job().path("OGL")).value();
  s.responsiveStride = kStride;
  s.sparseSolution = sparse;
  return runSolver(s, markedPhases(recorder));
}

struct PhaseCase {
  const char* phase;
  AnalysisKind kind;
};
// The sparse factorisation and its solves run on a worker thread and hand
// over by the clock, not by the work done; there the band path is counted.
bool countedByWork(std::string_view phase, bool sparse) {
  return !sparse || (phase != "decomposition" && phase != "displacements");
}

const PhaseCase kPhases[] = {
    {"elements", AnalysisKind::Linear},         {"self weight", AnalysisKind::Linear},
    {"nodal forces", AnalysisKind::Linear},     {"line loads", AnalysisKind::Linear},
    {"node load vector", AnalysisKind::Linear}, {"assembly input", AnalysisKind::Linear},
    {"assembly", AnalysisKind::Linear},         {"decomposition", AnalysisKind::Linear},
    {"displacements", AnalysisKind::Linear},    {"results", AnalysisKind::Linear},
    {"corrections", AnalysisKind::SecondOrder},
};

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each phase works through at least one unit per bar or node of every
// scheme it serves, so a phase that hands over after every kStride units
// does so at least kBars / kStride times.
TEST(ResponsiveRun, EveryPhaseHandsOverAfterABoundedAmountOfWork) {
  for (bool sparse : {true, false})
    for (AnalysisKind kind : {AnalysisKind::Linear, AnalysisKind::SecondOrder}) {
      TempFolder dir;
      PreparedJob job(dir.path(), "LANCUCH", ModelKind::PlaneFrame);
      writeCantileverChain(job, kBars, kind);
      PhaseRecorder recorder;
      ASSERT_EQ(run(job, recorder, sparse).end, RunEnd::Computed);
      for (const PhaseCase& c : kPhases) {
        if (c.kind != kind || !countedByWork(c.phase, sparse)) continue;
        EXPECT_GE(recorder.handOvers[c.phase], kBars / kStride) << c.phase << (sparse ? " (sparse)" : " (band)");
      }
    }
}

// Work taken in slices adds up to the same loads and results as work
// taken whole.
TEST(ResponsiveRun, SlicedWorkGivesTheResultsOfWholeWork) {
  TempFolder sliced, whole;
  std::vector<std::vector<std::uint8_t>> files[2];
  int k = 0;
  for (const TempFolder* dir : {&sliced, &whole}) {
    PreparedJob job(dir->path(), "LANCUCH", ModelKind::PlaneFrame);
    writeCantileverChain(job, kBars, AnalysisKind::Linear);
    PhaseRecorder recorder;
    RunState s(job.job().base(), recorder);
    s.header = readJobHeader(job.job().path("OGL")).value();
    if (dir == &sliced) s.responsiveStride = kStride;
    ASSERT_EQ(runSolver(s, defaultSolverPhases()).end, RunEnd::Computed);
    for (const char* extension : {"PRS", "SWB", "SWR", "SUM"}) files[k].push_back(bytesOf(job.job().path(extension)));
    ++k;
  }
  ASSERT_FALSE(files[1][0].empty());
  EXPECT_EQ(files[0], files[1]);
}

// "Koniec" clicked as a phase begins is answered by that phase: the run
// ends as stopped and no later phase starts.
TEST(ResponsiveRun, StopAskedForInAPhaseEndsTheRunInThatPhase) {
  for (const PhaseCase& c : kPhases) {
    SCOPED_TRACE(c.phase);
    TempFolder dir;
    PreparedJob job(dir.path(), "LANCUCH", ModelKind::PlaneFrame);
    writeCantileverChain(job, kBars, c.kind);
    PhaseRecorder recorder(c.phase);
    const RunOutcome out = run(job, recorder);
    EXPECT_EQ(out.end, RunEnd::Aborted) << out.reason;
    ASSERT_FALSE(recorder.entered.empty());
    EXPECT_EQ(recorder.entered.back(), c.phase);
  }
}

}  // namespace
}  // namespace tarvo

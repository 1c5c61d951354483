// The order of a solver run, the header it leaves behind and its ways out,
// with phases that record what they were asked to do.

#include "kalkor/engine/run/run_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "kalkor/engine/run/run_guards.h"
#include "kalkor/engine/run/run_header.h"
#include "kalkor/engine/scratch/scratch_files.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/prepared_job.h"
#include "tests/support/recording_progress.h"
#include "tests/support/stub_phases.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::RecordingProgress;
using test::TempFolder;

// A plane frame of two bars, supported at both feet, with `schemes` schemes.
void writeFrame(PreparedJob& job, int schemes, AnalysisKind kind) {
  // Nodes 1 and 4 stand at z = 0 and are the feet; 2 and 3 are the top corners. Other tests rely
  // on this shape: three bars and two fully fixed supports give the ElementCount of 3 + 2 checked
  // in HeaderAtStartAndAtEnd.
  job.node(0, 0, 0), job.node(0, 0, 3), job.node(4, 0, 3), job.node(4, 0, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4);
  job.builder().material();
  job.builder().section("IPE", 50, 3000);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().rigidSupport(4, {1, 1, 1, 1, 1, 1});
  for (int k = 1; k <= schemes; ++k) job.builder().scheme("S" + std::to_string(k));
  // Only scheme 1 carries a force, so ApplyNodalForces is expected for case 1 alone, while later
  // schemes go straight to WriteNodeLoadVector.
  job.builder().nodalForce(1, 2, 10, 0, 0);
  job.header().analysisKind = static_cast<std::uint8_t>(kind);
  // The limit of 5 is what the second-order test counts against when it expects an
  // IterationCounter of 6.
  job.header().staticIterationLimit = 5;
  // The three flags start at 1 so that a run's effect on them shows: a completed run clears
  // modelChanged, and a run that fails must leave it at 1.
  job.header().modelChanged = 1;
  job.header().addedVariantsRecomputed = 1;
  job.header().unstable = 1;
  // A failed ASSERT returns from this helper only, so the calling test goes on and fails later for
  // lack of a job.
  ASSERT_TRUE(job.write());
}

// Logs the phases as text steps in the order runSolver calls them. The slots capture this object
// by pointer, so it must stay in place for as long as the table from phases() is in use.
struct Recorder {
  std::vector<std::string> steps;
  std::vector<SolveCode> codes;  // returned by successive solutions; 0 when used up
  std::size_t solved = 0;

  SolverPhases phases() {
    // Slots not replaced below keep the stub and leave no trace in steps.
    SolverPhases p = test::stubPhases();
    auto note = [this](std::string name) {
      return [this, name](RunState& s) {
        // Only "prepare" gets the case number, as in "prepare2"; the other phases noted this way
        // are logged by bare name.
        steps.push_back(name + (name == "prepare" ? std::to_string(s.CurrentCase) : ""));
        return Status::ok();
      };
    };
    p.buildElementMatrices = note("elements");
    p.createResultFiles = note("createResults");
    p.prepareCaseCorrections = note("prepare");
    // r is captured by value, so each slot keeps the name of its own routine after the loop has
    // moved on.
    for (int r = 0; r < kLoadRoutineCount; ++r)
      p.loadRoutines[r] = [this, r](RunState& s, const TLoadSchemeRec&) {
        steps.push_back(std::string(loadRoutineName(static_cast<LoadRoutine>(r))) + std::to_string(s.CurrentCase));
        return Status::ok();
      };
    p.finishLoads = note("finishLoads");
    p.assembleAndSolve = [this](RunState& s) -> Result<SolveCode> {
      // Logs the first case of the pass and the number of cases solved together: "solve1/3" is one
      // pass over three schemes, "solve2/1" a pass for scheme 2 alone.
      steps.push_back("solve" + std::to_string(s.CurrentCase) + "/" + std::to_string(s.CasesPerSolve));
      return solved < codes.size() ? codes[solved++] : 0;
    };
    p.writeResults = [this](RunState& s, SolveCode) {
      steps.push_back("results" + std::to_string(s.CurrentCase));
      return Status::ok();
    };
    p.releaseCaseCorrections = note("release");
    return p;
  }
};

// Keyed by file name in an ordered map, so two snapshots compare equal whatever order the
// directory is listed in.
std::map<std::string, std::vector<std::uint8_t>> folderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  // The job's files; the runs' own scratch folders come and go with them.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::readBytes(entry.path());
  return files;
}

// Reads OGL from disk each time, so it shows what the run left in the job and not the copy held in
// RunState.
TJobHeaderRec headerOf(const JobFiles& job) { return readJobHeader(job.path("OGL")).value(); }

// The arrangement of a run: the frame job in a fresh folder, a recording
// watcher, a recorder of phases and the run state loaded from the job.
struct FrameRun {
  // The order of the members matters: job is built from dir, and state is built from progress.
  // Destruction runs backwards, so state goes before the watcher and the folder it was built on.
  TempFolder dir;
  PreparedJob job{dir.path(), "RAMA", ModelKind::PlaneFrame};
  RecordingProgress progress;
  Recorder rec;
  // Empty until start(), because the job has to be written before its header can be loaded into
  // the state.
  std::optional<RunState> state;

  // Settings made on job.header() before this call reach the run, since writeFrame writes the job
  // last. Changes made to it afterwards stay out of the file.
  RunState& start(int schemes, AnalysisKind kind) {
    writeFrame(job, schemes, kind);
    state.emplace(job.job().base(), progress);
    state->header = header();
    return *state;
  }
  TJobHeaderRec header() const { return headerOf(job.job()); }
};

// Each TEST_F gets its own FrameRun this way; tests that loop over variants create one per turn
// instead.
class RunControl : public ::testing::Test, public FrameRun {};

TEST_F(RunControl, LinearStaticsSolvesAllSchemesInOnePass) {
  RunState& s = start(3, AnalysisKind::Linear);
  const RunOutcome out = runSolver(s, rec.phases());
  EXPECT_EQ(out.end, RunEnd::Computed);
  // Loads are prepared scheme by scheme first. The second "prepare1" after "finishLoads" belongs
  // to the single solution pass, which starts again from case 1 and covers all three.
  const std::vector<std::string> expected = {
      "elements", "createResults", "prepare1", "ApplyNodalForces1", "WriteNodeLoadVector1",
      "prepare2", "WriteNodeLoadVector2", "prepare3", "WriteNodeLoadVector3", "finishLoads",
      "prepare1", "solve1/3", "results1", "release"};
  EXPECT_EQ(rec.steps, expected);
  EXPECT_TRUE(progress.boxLines.empty()) << "the progress box stays hidden for linear statics";
}

TEST_F(RunControl, VariableStructureMakesOnePassPerScheme) {
  RunState& s = start(3, AnalysisKind::VariableStructure);
  runSolver(s, rec.phases());
  std::vector<std::string> passes;
  // rfind with position 0 tests for a prefix, which keeps the solutions and results and drops the
  // load steps between them.
  for (const auto& step : rec.steps)
    if (step.rfind("solve", 0) == 0 || step.rfind("results", 0) == 0) passes.push_back(step);
  EXPECT_EQ(passes, (std::vector<std::string>{"solve1/1", "results1", "solve2/1", "results2", "solve3/1", "results3"}));
  EXPECT_EQ(progress.boxLines, (std::vector<std::string>{"Schemat: 1", "Schemat: 2", "Schemat: 3", "Schemat: 3"}));
}

TEST_F(RunControl, HeaderAtStartAndAtEnd) {
  RunState& s = start(1, AnalysisKind::Linear);
  // 23:59:50 to 00:00:10 the next day: 20 s = 20 / 86400 day -> 23 units.
  const auto t0 = WallClock::time_point{} + std::chrono::hours(24 * 19000) - std::chrono::seconds(10);
  // t0 lies 10 s before a midnight, so a difference taken from the time of day alone would come
  // out negative. In units of 1/100000 day, 20 s is 23.15, rounded to 23.
  std::vector<WallClock::time_point> stamps = {t0, t0 + std::chrono::seconds(20)};
  // The first call gives the start and every later call the end, so the test does not depend on
  // how often the run reads the clock.
  s.clock = [&stamps, i = 0]() mutable { return stamps[std::min(i++, 1)]; };

  SolverPhases p = rec.phases();
  const std::vector<std::uint8_t> before = test::readBytes(job.job().path("OGL"));
  TJobHeaderRec afterCount;
  std::vector<std::uint8_t> duringResults;
  // Copies the header as it stands in memory when the first phase begins, after the elements have
  // been counted.
  p.buildElementMatrices = [&](RunState& st) {
    afterCount = st.header;
    return Status::ok();
  };
  // Reads the file on disk while the run is still under way, for comparison with its bytes before
  // the start.
  p.createResultFiles = [&](RunState& st) {
    duringResults = test::readBytes(st.job.path("OGL"));
    return Status::ok();
  };
  ASSERT_EQ(runSolver(s, p).end, RunEnd::Computed);

  EXPECT_EQ(afterCount.addedVariantsRecomputed, 0);
  EXPECT_EQ(afterCount.elasticSupportCount, 2);
  EXPECT_EQ(afterCount.subsoilElementCount, 0);
  EXPECT_EQ(s.ElementCount, 3 + 2);
  // The job's header changes only with the results it vouches for.
  EXPECT_EQ(duringResults, before);

  const TJobHeaderRec end = header();
  EXPECT_EQ(end.modelChanged, 0);
  EXPECT_EQ(end.unstable, 0);
  EXPECT_EQ(end.staticIterationsDone, 0);
  EXPECT_EQ(end.staticTime, 23);
  EXPECT_EQ(end.vibrationTime, 0);
  EXPECT_EQ(end.addedVariantsRecomputed, 0);
}

// runSolver refuses a table with an empty slot, so a phase missing here would stop every real run.
TEST_F(RunControl, DefaultPhasesFillEverySlot) {
  EXPECT_EQ(emptyPhaseSlots(defaultSolverPhases()), std::vector<std::string>{});
}

// A table with empty slots is refused before the run does anything, and the
// message names the first of them.
TEST_F(RunControl, EmptyPhaseSlotStopsTheRunAndIsNamed) {
  RunState& s = start(1, AnalysisKind::Linear);
  SolverPhases p = rec.phases();
  // The scheme asks for no shrinkage, yet the empty slot still stops the run: the whole table is
  // checked, not just the slots this job would use.
  p.loadRoutines[static_cast<std::size_t>(LoadRoutine::Shrinkage)] = nullptr;
  p.checkConvergence = nullptr;
  EXPECT_EQ(emptyPhaseSlots(p), (std::vector<std::string>{"ApplyShrinkage", "checkConvergence"}));

  const RunOutcome out = runSolver(s, p);
  EXPECT_EQ(out.end, RunEnd::Failed);
  EXPECT_EQ(out.reason, "Brak fazy obliczeń: ApplyShrinkage");
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_EQ(progress.messages[0], (SolverMessage{"BŁĄD", "Brak fazy obliczeń: ApplyShrinkage", {}}));
  EXPECT_TRUE(rec.steps.empty());
  EXPECT_EQ(header().modelChanged, 1) << "the job is left as it was";
}

TEST_F(RunControl, ComputingTimeIsRoundedDayFractions) {
  const WallClock::time_point t0{};
  // One unit is 0.864 s, so the rounding turns at 0.432 s, between these two times. An hour is
  // 4166.67 units and rounds up to 4167.
  EXPECT_EQ(computingTime(t0, t0 + std::chrono::milliseconds(431)), 0);    // 0.4988 units
  EXPECT_EQ(computingTime(t0, t0 + std::chrono::milliseconds(433)), 1);    // 0.5012 units
  EXPECT_EQ(computingTime(t0, t0 + std::chrono::hours(1)), 4167);          // 100000 / 24
}

TEST_F(RunControl, UnstableWhenAnyPassWasUnstable) {
  RunState& s = start(2, AnalysisKind::VariableStructure);
  // The stable pass comes last on purpose: if only the last pass counted, the header would end
  // with unstable at 0.
  rec.codes = {-1, 0};  // the first pass meets a negative pivot, the last does not
  ASSERT_EQ(runSolver(s, rec.phases()).end, RunEnd::Computed);
  EXPECT_EQ(header().unstable, 1);
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_EQ(progress.messages[0], (SolverMessage{"UWAGA", "Układ niestabilny", "Rozwiązanie niepewne"}));
}

TEST_F(RunControl, SecondOrderAboveCriticalLoadWritesAllPassesAndEnds) {
  RunState& s = start(2, AnalysisKind::SecondOrder);
  // The second solution returns a positive code. In second-order analysis this means a load above
  // the critical one and ends the run as CriticalLoad; in the linear run of the next test a
  // positive code is the number of the singular equation.
  rec.codes = {0, 7};
  SolverPhases p = rec.phases();
  int convergenceChecks = 0;
  p.checkConvergence = [&](RunState&) -> Result<bool> {
    ++convergenceChecks;
    return true;
  };
  const RunOutcome out = runSolver(s, p);
  EXPECT_EQ(out.end, RunEnd::CriticalLoad);
  EXPECT_EQ(std::count(rec.steps.begin(), rec.steps.end(), "results1"), 1);
  EXPECT_EQ(std::count(rec.steps.begin(), rec.steps.end(), "results2"), 1);
  EXPECT_EQ(std::count(rec.steps.begin(), rec.steps.end(), "elements"), 2) << "rebuilt for the second pass";
  ASSERT_FALSE(progress.messages.empty());
  EXPECT_EQ(progress.messages[0].text, "Obciążenie większe od krytycznego");
  // One above the limit of 5 set in writeFrame.
  EXPECT_EQ(s.IterationCounter, 6);
  // Results above the critical load still count as the job's results, so the header is completed
  // as after a normal run.
  EXPECT_EQ(header().modelChanged, 0);
}

TEST_F(RunControl, SingularSystemStopsWithTheEditorToFollow) {
  RunState& s = start(1, AnalysisKind::Linear);
  rec.codes = {4};
  SolverPhases p = rec.phases();
  // The code 4 returned by the solution arrives here as the equation number, and the pair given
  // back appears in the message as "2/1".
  p.locateSingularEquation = [](RunState&, int equation) -> Result<SingularPlace> {
    EXPECT_EQ(equation, 4);
    return SingularPlace{2, 1};
  };
  EXPECT_EQ(runSolver(s, p).end, RunEnd::DataError);
  ASSERT_EQ(progress.messages.size(), 1u);
  EXPECT_EQ(progress.messages[0],
            (SolverMessage{"BŁĄD", "Macierz osobliwa, brak rozwiązania", "(wezeł/element: 2/1)"}));
  EXPECT_EQ(header().modelChanged, 1) << "the job is left as it was";
}

// Whatever ends a run early, its scratch files and the result files it had
// written go, and the job keeps its earlier results and header.
TEST_F(RunControl, EveryWayOutDeletesScratchAndResultFilesAndLeavesTheJobAsItWas) {
  enum class Way { Abort, PhaseError, VibrationFailure };
  for (Way way : {Way::Abort, Way::PhaseError, Way::VibrationFailure}) {
    SCOPED_TRACE(static_cast<int>(way));
    FrameRun run;
    // Has to be set before start(), which writes the header and loads it back.
    if (way == Way::VibrationFailure) run.job.header().naturalVibration = 1;
    RunState& s = run.start(1, AnalysisKind::Linear);
    RecordingProgress& progress = run.progress;
    SolverPhases p = run.rec.phases();
    // Leaves files in both places: three in the run's scratch folder, which must go, and Hmax.$$$
    // in the job's folder, which must stay.
    p.buildElementMatrices = [&](RunState& st) {
      for (auto name : {"MacBel.$$$", "Disp.$$$", "A.$$$"}) std::ofstream(st.scratchFolder / name) << "x";
      std::ofstream(run.dir / "Hmax.$$$") << "x";
      return Status::ok();
    };
    // Matters only with naturalVibration set. In that case writeResults below would report an I/O
    // error, so the expected DataError also shows that the run ended here and never got to it.
    p.subspaceIteration = [](RunState&) -> Result<int> { return 4; };
    p.writeResults = [&](RunState& st, SolveCode) -> Status {
      // Written through st.results, not st.job; the job itself must not have a PRS once the run
      // has ended early.
      std::ofstream(st.results.path("PRS")) << "new";
      if (way == Way::Abort) {
        progress.stopRequested = true;
        // Returning the status of countProgress lets the stop request travel out through the
        // phase's own result.
        return st.countProgress(SolverOperation::Displacements);
      }
      return Status::ioError("SWB: zapis nieudany");
    };
    const RunOutcome out = runSolver(s, p);
    // Indexed by the value of Way, so the entries must keep the order of the enum.
    const RunEnd expected[] = {RunEnd::Aborted, RunEnd::Failed, RunEnd::DataError};
    EXPECT_EQ(out.end, expected[static_cast<int>(way)]);
    EXPECT_FALSE(std::filesystem::exists(s.scratchFolder)) << "the run's scratch files and their folder go";
    EXPECT_TRUE(std::filesystem::exists(run.dir / "Hmax.$$$")) << "an input of the result writers, not ours";
    EXPECT_EQ(run.header().modelChanged, 1);
    EXPECT_FALSE(run.job.job().exists("PRS"));
    for (const auto& entry : std::filesystem::directory_iterator(run.dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    if (way == Way::PhaseError) {
      ASSERT_EQ(progress.messages.size(), 1u);
      EXPECT_EQ(progress.messages[0].text, "SWB: zapis nieudany");
    }
    if (way == Way::VibrationFailure) {
      ASSERT_EQ(progress.messages.size(), 1u);
      EXPECT_EQ(progress.messages[0], (SolverMessage{"BŁĄD", "Zły układ podporowy", "Możliwość ruchu całości"}));
    }
  }
}

// A disk without room for the results beside the old ones stops the run at
// its start with the disk message, before the element matrices, and the
// job's results and header stay as they were; with just enough room the
// run goes on. With second names or without them (then the commit's copies
// of the old files count).
TEST(RunControlDisk, ADiskTooSmallForTheResultsStopsTheRunBeforeItComputes) {
  for (const bool links : {true, false}) {
    for (const bool enough : {false, true}) {
      SCOPED_TRACE(std::string(links ? "second names" : "copies") + (enough ? ", just enough" : ", too little"));
      FrameRun run;
      RunState& s = run.start(2, AnalysisKind::Linear);
      // Old results of known size, 4000 and 900 bytes. They add to the need only when the commit
      // has to copy them.
      test::writeBytes(run.job.job().path("SWB"), std::vector<std::uint8_t>(4000, 1));
      test::writeBytes(run.job.job().path("PRS"), std::vector<std::uint8_t>(900, 2));
      // Taken before the probe below, so the final comparison also shows that working out the need
      // leaves the folder unchanged.
      const auto before = folderContents(run.dir.path());
      FaultInjectingFileSystem fs;
      ScopedFileSystem use(fs);
      if (!links) fs.refuseHardLinks();
      // The need of this very run, its counts made as the run makes them.
      RecordingProgress quiet;
      // A second state over the same job, so that s enters runSolver untouched. Its own watcher
      // keeps anything it reports out of the messages counted later.
      RunState probe(run.job.job().base(), quiet);
      probe.header = s.header;
      probe.tables = ReadNodeTables(probe.job, probe.header).value();
      ASSERT_TRUE(CountElementsAndSaveHeader(probe));
      const std::int64_t need = commitDiskNeed(probe);
      // With second names the need exceeds 528 + 4096 = 4624 bytes. With copies another 528 and
      // the old 4000 and 900 are added, giving more than 10052.
      ASSERT_GT(need, links ? 528 + 4096 : 528 + 4096 + 528 + 4000 + 900);
      // Tests both sides of the limit: exactly the need lets the run go on, one byte less stops
      // it.
      fs.fillDiskAfter(static_cast<std::uint64_t>(need) - (enough ? 0 : 1));
      const RunOutcome out = runSolver(s, run.rec.phases());
      // The element matrices are the first recorded phase, so this step in the log means the disk
      // check was passed.
      const bool computed = std::find(run.rec.steps.begin(), run.rec.steps.end(), "elements") != run.rec.steps.end();
      EXPECT_EQ(computed, enough);
      if (enough) continue;
      EXPECT_EQ(out.end, RunEnd::Failed);
      EXPECT_EQ(s.halt, RunHalt::DiskFull);
      ASSERT_EQ(run.progress.messages.size(), 1u);
      EXPECT_EQ(run.progress.messages[0], (SolverMessage{"BŁĄD", "Za mały dysk", "Potrzeba: 0MB"}));
      EXPECT_EQ(folderContents(run.dir.path()), before);
    }
  }
}

TEST_F(RunControl, ProgressStepAndProgressBox) {
  // The step changes just above 1000: 1000 units still count singly, 1001 already by tens.
  EXPECT_EQ(progressStepFor(1000), 1);
  EXPECT_EQ(progressStepFor(1001), 10);
  // No job exists at this path; the box line is made from the state alone.
  RunState s("/tmp/X", progress);
  s.CurrentCase = 2;
  EXPECT_EQ(progressBoxLine(s), "Schemat: 2");
  s.IterationCounter = 3;
  EXPECT_EQ(progressBoxLine(s), "Schemat: 2         Iteracja: 3");
  s.header.naturalVibration = 1;
  // With vibration the scheme is dropped from the line although CurrentCase is still 2.
  EXPECT_EQ(progressBoxLine(s), "Iteracja: 3");
  // 200 * 1 / 3 = 66.67 is rounded to 67, not cut to 66.
  EXPECT_EQ(progressPanelWidth(200, 1, 3), 67);
  EXPECT_EQ(progressPanelWidth(200, 3, 3), 200);
}

TEST_F(RunControl, LoadRoutinesFollowTheSchemeRecord) {
  TLoadSchemeRec none;
  // The node load vector is written even for a scheme without loads.
  EXPECT_EQ(loadRoutinesFor(none), (std::vector<LoadRoutine>{LoadRoutine::WriteNodeLoadVector}));
  TLoadSchemeRec all;
  all.gravity = {0, 0, -1};
  all.rotationSpeed = 10;
  // The offsets are positions in the whole record; subtracting kLoadKindOffset turns them into
  // indices of loadKinds. These eight flags bring in eight routines, gravity adds SelfWeight and
  // the rotation speed MassLoads.
  for (std::size_t offset : {128, 129, 131, 133, 135, 137, 138, 139})
    all.loadKinds[offset - TLoadSchemeRec::kLoadKindOffset] = 1;
  // The order is part of the check: WriteNodeLoadVector comes last, after all routines that apply
  // loads.
  const std::vector<LoadRoutine> everything = {
      LoadRoutine::SelfWeight,       LoadRoutine::MovingLoads,          LoadRoutine::NodalForces,
      LoadRoutine::LineLoads,        LoadRoutine::TemperatureLoads,     LoadRoutine::TemperatureGradients,
      LoadRoutine::Shrinkage,        LoadRoutine::Tensioning,           LoadRoutine::InitialDisplacements,
      LoadRoutine::MassLoads,        LoadRoutine::WriteNodeLoadVector};
  EXPECT_EQ(loadRoutinesFor(all), everything);
  TLoadSchemeRec accelerated;
  // Angular acceleration without any speed is enough to call for MassLoads.
  accelerated.angularAcceleration = 0.5;
  EXPECT_EQ(loadRoutinesFor(accelerated).front(), LoadRoutine::MassLoads);
}

}  // namespace
}  // namespace tarvo

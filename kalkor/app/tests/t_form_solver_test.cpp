// The solver's window and programs on prepared jobs: the run in order, the
// header it leaves, and the program it hands the job to.

#include "kalkor/app/t_form_solver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kalkor/engine/run/run_startup.h"
#include "kalkor/engine/run/run_turns.h"
#include "platform/core/file_system.h"
#include "tests/support/chain_job_fixture.h"
#include "tests/support/ended_process.h"
#include "tests/support/stub_phases.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/prepared_job.h"
#include "tests/support/recording_progress.h"
#include "tests/support/stub_program.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::PreparedJob;
using test::RecordingProgress;
using test::TempFolder;
using test::waitForStubRecord;
using test::writeStubProgram;

void writeFrame(PreparedJob& job) {
  job.node(0, 0, 0), job.node(0, 0, 3), job.node(4, 0, 3);
  job.bar(1, 2), job.bar(2, 3);
  job.builder().material();
  job.builder().section("IPE", 50, 3000);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().scheme("Stałe");
  job.builder().scheme("Wiatr");
  job.header().modelChanged = 1;
  job.header().addedVariantsRecomputed = 1;
  ASSERT_TRUE(job.write());
}

SolverPhases recordingPhases(std::vector<std::string>& steps) {
  SolverPhases p = test::stubPhases();
  auto note = [&steps](std::string name) {
    return [&steps, name](RunState&) {
      steps.push_back(name);
      return Status::ok();
    };
  };
  p.buildElementMatrices = note("elements");
  p.createResultFiles = note("createResults");
  p.finishLoads = note("finishLoads");
  p.assembleAndSolve = [&steps](RunState& s) -> Result<SolveCode> {
    steps.push_back("solve" + std::to_string(s.CasesPerSolve));
    return 0;
  };
  p.writeResults = [&steps](RunState&, SolveCode) {
    steps.push_back("results");
    return Status::ok();
  };
  return p;
}

TEST(TFormSolver, LiczRunsThePhasesWritesTheHeaderAndStartsTheResultsProgram) {
  ensureApplication();
  TempFolder dir, install;
  PreparedJob job(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  writeFrame(job);
  writeStubProgram(install / "postra", install / "postra.out");
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  settings.RegWriteBool(setup_key::kZure, "SolEnd", false);

  std::vector<std::string> steps;
  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, recordingPhases(steps));
  window.FormActivate();
  EXPECT_EQ(window.windowTitle(), "Statyka liniowa");
  EXPECT_EQ(window.EditTypModelu->text(), "Rama płaska");
  EXPECT_EQ(window.LabelWezlow->text(), "3");
  EXPECT_EQ(window.LabelObc->text(), "2");
  EXPECT_TRUE(steps.empty()) << "without SolBegin the window waits for Licz";
  EXPECT_FALSE(window.ButtonLicz->isHidden());

  QTest::mouseClick(window.ButtonLicz, Qt::LeftButton);
  EXPECT_EQ(steps, (std::vector<std::string>{"elements", "createResults", "finishLoads", "solve2", "results"}));
  ASSERT_TRUE(window.outcome());
  EXPECT_EQ(window.outcome()->end, RunEnd::Computed);
  EXPECT_TRUE(window.finished());

  const TJobHeaderRec h = readJobHeader(job.job().path("OGL")).value();
  EXPECT_EQ(h.addedVariantsRecomputed, 0);
  EXPECT_EQ(h.elasticSupportCount, 1);
  EXPECT_EQ(h.modelChanged, 0);
  EXPECT_EQ(h.unstable, 0);
  EXPECT_GE(h.staticTime, 0);

  const auto lines = waitForStubRecord(install / "postra.out");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::filesystem::path(lines[0]), std::filesystem::canonical(dir.path()));
  EXPECT_EQ(lines[1], std::string("[") + job.job().base().string() + ".PRS]");
}

// A second window on a job another run computes: "Licz" waits, the
// progress box saying for which job (shown even where a linear run hides
// it), the window answering meanwhile; when the other run ends, the run
// computes and the box is as it was.
TEST(TFormSolver, ARunOfAJobComputedElsewhereWaitsAndSaysForWhichJob) {
  ensureApplication();
  TempFolder dir;
  PreparedJob job(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  writeFrame(job);
  MemorySettings settings;
  std::vector<std::string> steps;
  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, recordingPhases(steps));
  window.FormActivate();
  window.show();
  ASSERT_TRUE(window.PaintBoxNrWar->isHidden());
  int held = ::open(job.job().path("OGL").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  QString waitingText;
  bool boxShown = false;
  bool liczShown = true;
  std::vector<std::string> stepsWhileWaiting{"none"};
  QTimer::singleShot(300, [&] {
    waitingText = window.PaintBoxNrWar->text();
    boxShown = !window.PaintBoxNrWar->isHidden();
    liczShown = !window.ButtonLicz->isHidden();
    stepsWhileWaiting = steps;
    if (const char* pictures = std::getenv("TARVO_PICTURES"))
      window.grab().save(QString(pictures) + "/solver_waits_for_job.png");
    ::close(held);
    held = -1;
  });
  QTest::mouseClick(window.ButtonLicz, Qt::LeftButton);
  if (held >= 0) ::close(held);
  EXPECT_EQ(waitingText.toStdString(), jobTurnWaitText(job.job()));
  EXPECT_TRUE(boxShown);
  EXPECT_FALSE(liczShown) << "the run has begun";
  EXPECT_TRUE(stepsWhileWaiting.empty()) << "nothing computed while it waited";
  ASSERT_TRUE(window.outcome());
  EXPECT_EQ(window.outcome()->end, RunEnd::Computed) << window.outcome()->reason;
  EXPECT_FALSE(steps.empty());
  EXPECT_TRUE(window.PaintBoxNrWar->isHidden());
}

// A FIFO planted under the name of a file set's record neither hangs the
// window nor keeps the job closed: one warning names it and the job opens.
TEST(TFormSolver, ARecordThatIsNoPlainFileIsToldAndTheJobOpens) {
  ensureApplication();
  TempFolder dir;
  PreparedJob job(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  writeFrame(job);
  const std::filesystem::path fifo = temporaryPathOf(dir / ".zestaw", test::endedProcessId(), 0);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  MemorySettings settings;
  ModalDialogScript script;
  script.thenPress("OK");
  std::vector<std::string> steps;
  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, recordingPhases(steps));
  window.FormActivate();
  EXPECT_EQ(script.answered(), (QStringList{"UWAGA"}));
  EXPECT_EQ(window.LabelWezlow->text(), "3");
  EXPECT_FALSE(window.ButtonLicz->isHidden());
}

TEST(TFormSolver, FailedVibrationStartsTheModelEditorWithTheJob) {
  ensureApplication();
  TempFolder dir, install;
  PreparedJob job(dir.path(), "DRGANIA", ModelKind::PlaneFrame);
  job.header().naturalVibration = 1;
  writeFrame(job);
  writeStubProgram(install / "vavez", install / "vavez.out");
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  settings.RegWriteBool(setup_key::kZure, "SolBegin", false);
  SolverPhases phases = test::stubPhases();
  phases.subspaceIteration = [](RunState&) -> Result<int> { return 4; };

  ModalDialogScript script;
  script.thenPress("OK");
  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, phases);
  window.FormActivate();  // starts the run at once
  EXPECT_EQ(window.windowTitle(), "Dynamika - częstości");
  EXPECT_EQ(script.answered(), QStringList{"BŁĄD"});
  EXPECT_TRUE(window.finished());
  const auto lines = waitForStubRecord(install / "vavez.out");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::filesystem::path(lines[0]), std::filesystem::canonical(std::filesystem::current_path()));
  EXPECT_EQ(lines[1], std::string("[") + job.job().base().string() + "]");
}

// A model prepared anew while the window computes: the window says so and
// ends, and the job keeps its header, which still says the model changed.
TEST(TFormSolver, AModelChangedDuringTheRunIsToldAndNothingIsCommitted) {
  ensureApplication();
  TempFolder dir;
  PreparedJob job(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  writeFrame(job);
  const std::vector<std::uint8_t> header = test::readBytes(job.job().path("OGL"));
  MemorySettings settings;
  settings.RegWriteBool(setup_key::kZure, "SolBegin", false);
  SolverPhases phases = test::stubPhases();
  phases.buildElementMatrices = [&](RunState&) {
    // Another program replaces the calculation nodes.
    const ScopedFileSystem outside(posixFileSystem());
    const std::vector<std::uint8_t> nodes = test::readBytes(job.job().path("WES"));
    return writeFileAtomically(job.job().path("WES"), nodes);
  };
  ModalDialogScript script;
  QString text;
  script.then([&](QDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) text += label->text() + "\n";
    if (const char* pictures = std::getenv("TARVO_PICTURES")) dialog.grab().save(QString(pictures) + "/model_changed.png");
    pressButton(dialog, "OK");
  });
  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, phases);
  window.FormActivate();  // starts the run at once
  EXPECT_EQ(script.answered(), QStringList{"UWAGA"});
  EXPECT_TRUE(text.contains("Model zmieniono w czasie obliczeń")) << text.toStdString();
  EXPECT_TRUE(window.finished());
  EXPECT_EQ(test::readBytes(job.job().path("OGL")), header);
}

// A plane cantilever with two masses has four mass degrees of freedom: of
// the three frequencies asked for the run keeps two (the subspace needs
// twice as many vectors), and the window's count says so.
TEST(TFormSolver, FrequencyCountShowsTheNumberTheRunKept) {
  ensureApplication();
  TempFolder dir, install;
  PreparedJob job(dir.path(), "DRGANIA", ModelKind::PlaneFrame);
  job.node(0, 0, 0), job.node(3, 0, 0), job.node(6, 0, 0);
  job.bar(1, 2), job.bar(2, 3);
  job.builder().material();
  job.builder().section("IPE", 50, 3000);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().mass(2, 1000);
  job.builder().mass(3, 1000);
  job.header().planeInXZ = 1;
  job.builder().naturalVibration(3);
  ASSERT_TRUE(job.write());
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  settings.RegWriteBool(setup_key::kZure, "SolEnd", true);

  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())});
  window.FormActivate();
  EXPECT_EQ(window.LabelObc->text(), "3");
  ModalDialogScript script;
  QString shown;
  script.then([&shown](QDialog& d) {
    for (QLabel* label : d.findChildren<QLabel*>()) shown += label->text() + " ";
    pressButton(d, "OK");
  });
  QTest::mouseClick(window.ButtonLicz, Qt::LeftButton);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_NE(shown.indexOf(QString::fromUtf8("Zmniejszono liczbę częstości do")), -1) << shown.toStdString();
  ASSERT_TRUE(window.outcome());
  EXPECT_EQ(window.outcome()->end, RunEnd::Computed) << window.outcome()->reason;
  EXPECT_EQ(window.LabelObc->text(), "2");
  EXPECT_EQ(readJobHeader(job.job().path("OGL")).value().frequencyCount, 2);
  if (const char* pictures = std::getenv("TARVO_PICTURES")) window.grab().save(QString(pictures) + "/solver_frequencies.png");
}

TEST(TFormSolver, WithoutJobNameTheWindowAsksToEnd) {
  ensureApplication();
  MemorySettings settings;
  ModalDialogScript script;
  script.thenPress("OK").thenPress("Tak");
  TFormSolver window(settings, {});
  window.FormActivate();
  EXPECT_EQ(script.answered(), (QStringList{"BŁĄD", "PYTANIE"}));
  EXPECT_TRUE(window.ButtonLicz->isHidden());
  EXPECT_TRUE(window.finished());
}

// Centred, or centred on the left half for two monitors, the window lies on
// the screen.
TEST(TFormSolver, TheWindowStandsOnTheScreen) {
  ensureApplication();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  for (const bool twoMonitors : {false, true}) {
    SCOPED_TRACE(twoMonitors ? "two monitors" : "one monitor");
    MemorySettings settings;
    ASSERT_TRUE(settings.RegWriteBool(setup_key::kClose, "Double", twoMonitors));
    TFormSolver window(settings, {});
    const QRect place(window.pos(), window.size());
    EXPECT_TRUE(area.contains(place));
    // Off centre only as far as the screen's edge pushes it.
    const int centre = twoMonitors ? area.width() / 4 : area.width() / 2;
    EXPECT_LE(std::abs(place.center().x() - centre), std::max(0, window.width() / 2 - centre) + 1);
  }
}

// The window keeps one size whatever it shows, offers no maximise, and a
// full progress panel stays inside its frame.
TEST(TFormSolver, FixedWindowWithPanelsInsideTheirFramesAndAccuracyLabels) {
  ensureApplication();
  TempFolder dir;
  PreparedJob job(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  writeFrame(job);
  MemorySettings settings;
  TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, test::stubPhases());
  window.show();
  window.FormActivate();
  QApplication::processEvents();
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::CustomizeWindowHint);
  const QSize size = window.size();
  EXPECT_EQ(window.minimumSize(), size);
  EXPECT_EQ(window.maximumSize(), size);

  const SolverOperation ops[] = {SolverOperation::ElementMatrices, SolverOperation::Assembly,
                                 SolverOperation::Decomposition, SolverOperation::Displacements,
                                 SolverOperation::InternalForces};
  for (SolverOperation op : ops) window.operationProgress(op, 7, 7);
  window.showAccuracies({"5. 12,50", "6. 0,06"});
  QApplication::processEvents();
  for (QFrame* panel : {window.PanelElem, window.PanelAgreg, window.PanelRozklad, window.PanelDisp, window.PanelSW}) {
    const QWidget* frame = panel->parentWidget();
    EXPECT_EQ(panel->width(), frame->width() - 5) << panel->objectName().toStdString();
    EXPECT_TRUE(static_cast<const QFrame*>(frame)->contentsRect().contains(panel->geometry()))
        << panel->objectName().toStdString();
  }
  EXPECT_EQ(window.size(), size) << "labels shown, the size stays";
  EXPECT_TRUE(window.LabelIter[0]->isVisible());
  EXPECT_EQ(window.LabelIter[1]->text(), "5. 12,50");
  EXPECT_EQ(window.LabelIter[2]->text(), "6. 0,06");
  EXPECT_FALSE(window.LabelIter[3]->isVisible());
  window.showAccuracies({});
  EXPECT_FALSE(window.LabelIter[0]->isVisible());
  EXPECT_FALSE(window.LabelIter[1]->isVisible());
}

// "Koniec" clicked while a phase computes: the phase itself handles the
// click, the question is answered "Tak", and the run ends inside that phase.
TEST(TFormSolver, KoniecIsAnsweredInsideEveryLongPhase) {
  ensureApplication();
  // More bars than the units of work between two hand-overs, so that
  // every phase hands over in its middle.
  const int bars = static_cast<int>(kResponsiveStride) + 500;
  TempFolder dir;
  PreparedJob job(dir.path(), "LANCUCH", ModelKind::PlaneFrame);
  test::writeCantileverChain(job, bars, AnalysisKind::Linear);
  const char* phases[] = {"elements", "self weight", "nodal forces", "line loads", "node load vector",
                          "assembly input", "results"};
  for (const char* phase : phases) {
    SCOPED_TRACE(phase);
    MemorySettings settings;
    settings.RegWriteBool(setup_key::kZure, "SolEnd", true);
    std::string stoppedIn;
    SolverPhases p = defaultSolverPhases();
    auto clickedDuring = [&](auto slot, const char* name) {
      return [slot, name, phase, &stoppedIn](auto&&... args) {
        if (std::string(name) == phase)
          QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
              if (auto* solver = dynamic_cast<TFormSolver*>(w)) solver->SpeedButtonKoniec->click();
          });
        auto result = slot(args...);
        if (!result && stoppedIn.empty()) stoppedIn = name;
        return result;
      };
    };
    auto routine = [&p](LoadRoutine r) -> auto& { return p.loadRoutines[static_cast<std::size_t>(r)]; };
    p.buildElementMatrices = clickedDuring(p.buildElementMatrices, "elements");
    routine(LoadRoutine::SelfWeight) = clickedDuring(routine(LoadRoutine::SelfWeight), "self weight");
    routine(LoadRoutine::NodalForces) = clickedDuring(routine(LoadRoutine::NodalForces), "nodal forces");
    routine(LoadRoutine::LineLoads) = clickedDuring(routine(LoadRoutine::LineLoads), "line loads");
    routine(LoadRoutine::WriteNodeLoadVector) =
        clickedDuring(routine(LoadRoutine::WriteNodeLoadVector), "node load vector");
    p.assembleAndSolve = clickedDuring(p.assembleAndSolve, "assembly input");
    p.writeResults = clickedDuring(p.writeResults, "results");

    ModalDialogScript script;
    script.thenPress("Tak");
    TFormSolver window(settings, {QString::fromStdString(job.job().base().string())}, p);
    window.show();
    window.FormActivate();
    window.ButtonLiczClick();
    EXPECT_EQ(script.answered(), QStringList{"PYTANIE"});
    ASSERT_TRUE(window.outcome());
    EXPECT_EQ(window.outcome()->end, RunEnd::Aborted);
    EXPECT_EQ(stoppedIn, phase);
    EXPECT_TRUE(window.finished());
  }
}

TEST(SolverPrograms, SolveJobComputesAPreparedJobAndNamesWhatIsMissing) {
  TempFolder dir;
  PreparedJob job(dir.path(), "PORTAL", ModelKind::PlaneFrame);
  writeFrame(job);
  QProcess solve;
  solve.start(TARVO_SOLVE_JOB_PROGRAM, {QString::fromStdString(job.job().base().string())});
  ASSERT_TRUE(solve.waitForFinished(30000));
  EXPECT_EQ(solve.exitCode(), 0) << solve.readAllStandardError().toStdString();
  EXPECT_TRUE(solve.readAllStandardOutput().contains("Obliczono"));
  EXPECT_EQ(readJobHeader(job.job().path("OGL")).value().modelChanged, 0);

  solve.start(TARVO_SOLVE_JOB_PROGRAM, {QString::fromStdString((dir.path() / "BRAK").string())});
  ASSERT_TRUE(solve.waitForFinished(30000));
  EXPECT_NE(solve.exitCode(), 0);
  EXPECT_TRUE(solve.readAllStandardError().contains("BRAK.OGL"));
}

// solve_job reads the settings as the window does: the frequency log takes
// the decimal sign "Kropka" chooses. The iteration log keeps its point
// whatever the setting, as its fixed fields are read back by position.
TEST(SolverPrograms, SolveJobWritesTheDecimalSignOfTheSettings) {
  for (const bool point : {false, true}) {
    SCOPED_TRACE(point ? "Kropka" : "przecinek");
    TempFolder dir, config;
    SettingsFile settings(config.path() / "setup.ini");
    ASSERT_TRUE(settings.RegWriteBool(setup_key::kClose, "Kropka", point));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVO_SETTINGS", QString::fromStdString((config.path() / "setup.ini").string()));
    auto solve = [&](const PreparedJob& job) {
      QProcess process;
      process.setProcessEnvironment(env);
      process.start(TARVO_SOLVE_JOB_PROGRAM, {QString::fromStdString(job.job().base().string())});
      EXPECT_TRUE(process.waitForFinished(30000));
      EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    };

    // A clamped cantilever with a tonne at its tip, the clamp a rigid spring.
    PreparedJob vibration(dir.path(), "DRGANIA", ModelKind::PlaneFrame);
    vibration.node(0, 0, 0), vibration.node(3, 0, 0);
    vibration.bar(1, 2);
    vibration.builder().material();
    vibration.builder().section("IPE", 50, 3000);
    vibration.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
    vibration.builder().mass(2, 1000);
    vibration.header().planeInXZ = 1;
    vibration.builder().naturalVibration(1);
    ASSERT_TRUE(vibration.write());
    solve(vibration);
    const auto itd = test::readBytes(vibration.job().path("ITD"));
    const std::string frequencies(itd.begin(), itd.end());
    ASSERT_FALSE(frequencies.empty());
    EXPECT_EQ(frequencies.find(point ? ',' : '.'), std::string::npos) << frequencies;
    EXPECT_NE(frequencies.find(point ? '.' : ','), std::string::npos) << frequencies;

    PreparedJob secondOrder(dir.path(), "SLUP", ModelKind::PlaneFrame);
    secondOrder.node(0, 0, 0), secondOrder.node(0, 0, 3);
    secondOrder.bar(1, 2);
    secondOrder.builder().material();
    secondOrder.builder().section("IPE", 50, 3000);
    secondOrder.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
    secondOrder.builder().nodalForce(secondOrder.builder().scheme("P"), 2, 5, 0, -100);
    secondOrder.header().planeInXZ = 1;
    secondOrder.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
    secondOrder.header().staticIterationLimit = 10;
    secondOrder.header().iterationAccuracy = 0.1f;
    ASSERT_TRUE(secondOrder.write());
    solve(secondOrder);
    const auto ite = test::readBytes(secondOrder.job().path("ITE"));
    const std::string log(ite.begin(), ite.end());
    ASSERT_EQ(log.size(), 21u) << log;  // one case: 5 + 5 + 9 characters and CR LF
    EXPECT_EQ(log[16], '.') << log;
  }
}

// The program itself, headless, with the run started at once: the header is
// computed while the window stays with "Wyniki" (then the test closes it). A
// job named like an option of the toolkit is still the job.
TEST(SolverPrograms, KalkorComputesTheJobNamedOnItsCommandLine) {
  for (const char* name : {"PORTAL", "-reverse"}) {
    SCOPED_TRACE(name);
    TempFolder dir, config;
    PreparedJob job(dir.path(), name, ModelKind::PlaneFrame);
    writeFrame(job);
    SettingsFile settings(config.path() / "setup.ini");
    settings.RegWriteBool(setup_key::kZure, "SolBegin", false);
    QProcess kalkor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TARVO_SETTINGS", QString::fromStdString((config.path() / "setup.ini").string()));
    kalkor.setProcessEnvironment(env);
    kalkor.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    kalkor.start(TARVO_KALKOR_PROGRAM, {name});
    ASSERT_TRUE(kalkor.waitForStarted(10000));
    bool computed = false;
    for (int i = 0; i < 200 && !computed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      auto h = readJobHeader(job.job().path("OGL"));
      computed = h && h->modelChanged == 0 && h->addedVariantsRecomputed == 0;
    }
    EXPECT_TRUE(computed);
    kalkor.kill();
    kalkor.waitForFinished(5000);
  }
}

// Whatever the solver was started with, the programs it starts get absolute
// paths: a job named "-reverse" in the current folder stays a path, never an
// option, and the installation folder of the settings may be relative.
TEST(SolverPrograms, StartsPassAbsolutePaths) {
  RecordingProgress progress;
  RunState state(std::filesystem::path("-reverse"), progress);
  for (const ProgramStart& start : {resultsProgramStart(state, "instalacja"),
                                    editorProgramStart(state, "instalacja", std::filesystem::current_path())}) {
    SCOPED_TRACE(start.program.string());
    EXPECT_TRUE(start.program.is_absolute());
    ASSERT_EQ(start.arguments.size(), 1u);
    const std::filesystem::path job(start.arguments.front());
    EXPECT_TRUE(job.is_absolute());
    EXPECT_EQ(job.parent_path(), std::filesystem::current_path());
    EXPECT_EQ(job.stem().string(), "-reverse");
  }
}

// The job name leaves room for the temporaries the run writes its results
// through, or the run is refused before anything is read.
TEST(SolverPrograms, SolveJobRefusesANameWithoutRoomForTemporaries) {
  TempFolder dir;
  QProcess solve;
  const std::string name(kLongestJobName + 1, 'P');
  solve.start(TARVO_SOLVE_JOB_PROGRAM, {"--", QString::fromStdString((dir.path() / name).string())});
  ASSERT_TRUE(solve.waitForFinished(30000));
  EXPECT_NE(solve.exitCode(), 0);
  EXPECT_TRUE(solve.readAllStandardError().contains("Za długa nazwa zadania"));
}

}  // namespace
}  // namespace tarvo

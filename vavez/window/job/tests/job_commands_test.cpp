#include "vavez/window/job/job_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <fstream>
#include <set>

#include "hubra/core/job_operations.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/fault_injecting_file_system.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

using test::readBytes;
using test::writeBytes;

const std::string kLineDxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n100\n20\n50\n11\n110\n21\n50\n0\nENDSEC\n0\nEOF\n";

// A loaded job in a window with the job commands installed; the file
// dialogs answer with `chosenFile`.
class JobCommandsWindow : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }

  void open(std::string_view name = "RAMA", ModelKind kind = ModelKind::PlaneFrame) {
    JobBuilder b = test::cantilever(folder, name);
    b.header().modelKind = static_cast<std::uint8_t>(kind);
    ASSERT_TRUE(b.write());
    editor = std::make_unique<EditorState>(JobFiles(folder.path(), name));
    editor->JobName = std::string(name);
    auto header = readJobHeader(editor->store.job.path("OGL"));
    ASSERT_TRUE(header);
    editor->store.header = *header;
    ASSERT_TRUE(LoadJobModel(editor->store, ui));
    SetViewDirection(editor->store.header, ViewDirectionKind::Projection, 2);
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    commands = &installJobCommands(*form, ui, undo);
    registerJobServices(*editor, [this] { return form.get(); });
    commands->dialogs.chooseCopyFile = [this](const std::filesystem::path&, const QString&) { return chosenFile; };
    commands->dialogs.chooseUnderlayFile = [this](const std::filesystem::path&) { return chosenFile; };
  }
  ModelStore& store() { return editor->store; }
  const JobFiles& job() { return editor->store.job; }

  test::TempFolder folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  UndoState undo;
  std::unique_ptr<EditorState> editor;
  std::unique_ptr<TFormDane> form;
  JobCommands* commands = nullptr;
  std::optional<std::filesystem::path> chosenFile;
};

TEST_F(JobCommandsWindow, CopyNamesAndAnExistingTarget) {
  open();
  struct Case {
    const char* chosen;
    const char* job;
  } cases[] = {{"Nowa rama.BMP", "Nowa_rama"}, {"Kopia.BMP", "Kopia"}};
  for (const Case& c : cases) {
    chosenFile = folder.path() / c.chosen;
    ASSERT_TRUE(commands->ZapiszJakoClick()) << c.chosen;
    EXPECT_TRUE(JobFiles(folder.path(), c.job).exists("OGL")) << c.chosen;
  }
  EXPECT_EQ(job().name(), "RAMA");  // a named job stays the job being edited
  // A name that keeps a dot would bind its files as "Inna.bmp.OGL": refused
  // as the launcher refuses it, with nothing written.
  const auto beforeDot = test::folderContents(folder.path());
  chosenFile = folder.path() / "Inna.bmp";
  EXPECT_FALSE(commands->ZapiszJakoClick());
  EXPECT_EQ(test::folderContents(folder.path()), beforeDot);
  chosenFile = folder.path() / "Z menu.BMP";
  form->menuItem(MenuItem::ZapiszJako)->trigger();
  EXPECT_TRUE(JobFiles(folder.path(), "Z_menu").exists("OGL"));
  const auto before = test::folderContents(folder.path());
  chosenFile = folder.path() / "Kopia.BMP";
  ASSERT_TRUE(commands->ZapiszJakoClick());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Takie zadanie już jest");
  EXPECT_EQ(ui.messages()[0].secondLine, "Podaj inną nazwę");
  EXPECT_EQ(test::folderContents(folder.path()), before);
}

// A job kept with its archive, copied: the copy's archive holds the copy's
// files under the copy's names, so the launcher can delete the copy's files
// keeping the archive, and unpacks the copy whole when it is opened.
TEST_F(JobCommandsWindow, TheCopyOfAnArchivedJobGetsAnArchiveOfItsOwnFiles) {
  for (const auto& [name, value] : {std::pair{"SciezkaPak", "zip"}, {"ParamPak", "-q -nw"}, {"ExtPak", ".ZIP"},
                                    {"SciezkaUnPak", "unzip"}, {"ParamUnPak", "-o"}})
    ASSERT_TRUE(settings.RegWriteString(setup_key::kZuzadozo, name, value));
  open("portal");
  writeBytes(job().path("BMP"), {1, 2, 3});
  writeBytes(job().path("PRS"), {4, 5, 6, 7});
  const hubra::ArchiveContext archiving{settings, ui, hubra::patientWaits()};
  ASSERT_TRUE(hubra::packJob(archiving, folder.path(), "portal"));

  chosenFile = folder.path() / "kopia.BMP";
  ASSERT_TRUE(commands->ZapiszJakoClick());
  EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
  const JobFiles copy(folder.path(), "kopia");
  ASSERT_TRUE(copy.exists("ZIP"));
  std::set<std::string> expected;
  for (const auto& file : listJobFileSet(copy))
    if (file.extension() != ".BMP" && file.extension() != ".ZIP") expected.insert(file.filename().string());
  auto extracted = hubra::extractArchive(archiving, folder.path(), "kopia");
  ASSERT_TRUE(extracted);
  EXPECT_EQ(std::set<std::string>(extracted->files.begin(), extracted->files.end()), expected);
  extracted.reset();

  const auto whole = test::folderContents(folder.path());
  ASSERT_TRUE(hubra::deleteJobKeepingArchive(archiving, folder.path(), "kopia"));
  EXPECT_FALSE(copy.exists("OGL"));
  EXPECT_TRUE(copy.exists("BMP") && copy.exists("ZIP"));
  hubra::LauncherState launcher;
  launcher.WorkFolder = folder.path();
  launcher.LastJob = "kopia";
  ASSERT_TRUE(hubra::UnpackJob(archiving, launcher));
  EXPECT_EQ(test::folderContents(folder.path()), whole);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(JobCommandsWindow, UnnamedJobGoesOnUnderItsNewNameInTheTargetFolder) {
  open("Bez_nazwy");
  test::TempFolder other;
  chosenFile = other.path() / "Most.BMP";
  ASSERT_TRUE(commands->ZapiszJakoClick());
  EXPECT_TRUE(listJobFileSet(JobFiles(folder.path(), "Bez_nazwy")).empty());
  EXPECT_EQ(job().base(), other.path() / "Most");
  EXPECT_EQ(editor->JobName, "Most");
  // "Zamknij" of the same run writes the new name's files there.
  store().appendNode({7, 0, 0});
  store().setModelChanged();
  form->SpeedButtonZamknijClick();
  EXPECT_EQ(test::records<TNodeRec>(JobFiles(other.path(), "Most"), "WEZ").size(), 3u);
  EXPECT_TRUE(listJobFileSet(JobFiles(folder.path(), "Bez_nazwy")).empty());
}

TEST_F(JobCommandsWindow, FailedCopyKeepsTheJobAndItsFiles) {
  open("Bez_nazwy");
  writeBytes(job().path("BMP"), {1});  // so the copy writes no thumbnail first
  const auto before = test::folderContents(folder.path());
  chosenFile = folder.path() / "Most.BMP";
  FaultInjectingFileSystem refusing;
  refusing.failWhen([](FileOperation operation, const std::filesystem::path& to) {
    return operation == FileOperation::Rename && to.filename() == "Most.WEZ";
  });
  {
    ScopedFileSystem use(refusing);
    EXPECT_FALSE(commands->ZapiszJakoClick());
  }
  ASSERT_TRUE(refusing.failedAny());
  EXPECT_EQ(test::folderContents(folder.path()), before);
  EXPECT_EQ(job().name(), "Bez_nazwy");
  EXPECT_FALSE(JobFiles(folder.path(), "Most").exists("OGL"));
}

// Passes everything to the POSIX file system; the first look for
// <target>.OGL finds nothing and then lets `appear` save a job of that name,
// as another program might between the window's check and the copy.
class TargetAppearing final : public ForwardingFileSystem {
 public:
  TargetAppearing(std::filesystem::path target, std::function<void()> appear)
      : ForwardingFileSystem(posixFileSystem()), target_(std::move(target)), appear_(std::move(appear)) {}
  bool isFile(const std::filesystem::path& p) override {
    if (appear_ && p == target_) {
      auto appear = std::move(appear_);
      appear_ = nullptr;
      appear();
      return false;
    }
    return inner().isFile(p);
  }

 private:
  std::filesystem::path target_;
  std::function<void()> appear_;
};

// A copy whose target job appears after the window looked for it finds the
// target there and stops: "Takie zadanie już jest", and nothing of either
// job is packed, deleted or taken over - the unnamed job keeps its files and
// stays the job being edited, so the next save cannot land on the other one.
TEST_F(JobCommandsWindow, ATargetThatAppearsDuringTheCopyIsLeftAlone) {
  for (const auto& [name, value] : {std::pair{"SciezkaPak", "zip"}, {"ParamPak", "-q -nw"}, {"ExtPak", ".ZIP"}})
    ASSERT_TRUE(settings.RegWriteString(setup_key::kZuzadozo, name, value));
  open("Bez_nazwy");
  writeBytes(job().path("BMP"), {1});
  writeBytes(job().path("ZIP"), {2});  // the unnamed job is kept with an archive
  test::TempFolder other;
  chosenFile = other.path() / "Most.BMP";
  TargetAppearing appearing(other.path() / "Most.OGL", [&] {
    JobBuilder most = test::cantilever(other, "Most");
    ASSERT_TRUE(most.write());
    writeBytes(other.path() / "Most.ZIP", {3});
  });
  std::map<std::string, std::vector<std::uint8_t>> ownBefore, otherBefore;
  {
    ScopedFileSystem use(appearing);
    ownBefore = test::folderContents(folder.path());
    ASSERT_TRUE(commands->ZapiszJakoClick());
    otherBefore = test::folderContents(other.path());
  }
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Takie zadanie już jest");
  EXPECT_EQ(test::folderContents(folder.path()), ownBefore);
  EXPECT_EQ(readBytes(other.path() / "Most.ZIP"), std::vector<std::uint8_t>{3});
  EXPECT_EQ(test::records<TNodeRec>(JobFiles(other.path(), "Most"), "WEZ").size(), 2u);
  EXPECT_EQ(job().base(), folder.path() / "Bez_nazwy");
  EXPECT_EQ(editor->JobName, "Bez_nazwy");
  // The next save writes the unnamed job's files, not the other job's.
  store().appendNode({7, 0, 0});
  store().setModelChanged();
  form->SpeedButtonZamknijClick();
  EXPECT_EQ(test::folderContents(other.path()), otherBefore);
}

// The target job is saved by another program after every look for it, at
// the moment the copy moves its first file into place: the copy gives way
// with "Takie zadanie już jest", the other job's files stay byte for byte,
// no file of the copy is left beside them, and the editor goes on with its
// own job.
TEST_F(JobCommandsWindow, AJobSavedWhileTheCopyMovesInIsNeverReplaced) {
  open("Bez_nazwy");
  writeBytes(job().path("BMP"), {1});
  test::TempFolder other;
  chosenFile = other.path() / "Most.BMP";
  FaultInjectingFileSystem moment;
  std::map<std::string, std::vector<std::uint8_t>> otherJob;
  bool appeared = false;
  moment.failWhen([&](FileOperation operation, const std::filesystem::path& to) {
    if (appeared || operation != FileOperation::Rename || to.parent_path() != other.path()) return false;
    appeared = true;
    JobBuilder most = test::cantilever(other, "Most");
    EXPECT_TRUE(most.write());
    otherJob = test::folderContents(other.path());
    return false;
  });
  std::map<std::string, std::vector<std::uint8_t>> ownBefore;
  {
    ScopedFileSystem use(moment);
    ownBefore = test::folderContents(folder.path());
    ASSERT_TRUE(commands->ZapiszJakoClick());
  }
  ASSERT_TRUE(appeared) << "the copy never moved a file in";
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Takie zadanie już jest");
  EXPECT_EQ(ui.messages().back().secondLine, "Podaj inną nazwę");
  EXPECT_EQ(test::folderContents(other.path()), otherJob);
  EXPECT_EQ(test::folderContents(folder.path()), ownBefore);
  EXPECT_EQ(editor->JobName, "Bez_nazwy");
}

TEST_F(JobCommandsWindow, StepBackRunsTheRowOfTheRunningCommand) {
  open();
  std::vector<std::string> started;
  const auto record = [&started](const char* name) { return [&started, name] { started.push_back(name); }; };
  editor->propertyServices.RestartSectionAxisCommand = record("section axis");
  editor->propertyServices.RestartSupportDialog = record("support");
  editor->propertyServices.StartHingePick = record("hinges");
  editor->loadServices.RepeatConcentratedMasses = record("masses");
  editor->loadServices.StartNodalForces = record("forces");
  editor->loadServices.StartLineLoads = record("line loads");
  editor->loadServices.StartNodeTemperatures = record("temperatures");
  editor->loadServices.StartTemperatureIncrements = record("increments");
  editor->loadServices.StartShrinkage = record("shrinkage");
  editor->loadServices.StartTensioning = record("tensioning");
  editor->loadServices.JoinLastDistributionGroup = record("distribution");
  struct Case {
    bool& (*flag)(EditorState&);
    const char* started;
  } cases[] = {
      {[](EditorState& s) -> bool& { return s.flags.SectionAxisPending; }, "section axis"},
      {[](EditorState& s) -> bool& { return s.flags.SupportPending; }, "support"},
      {[](EditorState& s) -> bool& { return s.pending.HingeNodesPending; }, "hinges"},
      {[](EditorState& s) -> bool& { return s.flags.MassesPending; }, "masses"},
      {[](EditorState& s) -> bool& { return s.flags.NodalForcesPending; }, "forces"},
      {[](EditorState& s) -> bool& { return s.flags.LineLoadsPending; }, "line loads"},
      {[](EditorState& s) -> bool& { return s.flags.NodeTemperaturesPending; }, "temperatures"},
      {[](EditorState& s) -> bool& { return s.flags.TemperatureIncrementsPending; }, "increments"},
      {[](EditorState& s) -> bool& { return s.flags.ShrinkagePending; }, "shrinkage"},
      {[](EditorState& s) -> bool& { return s.flags.TensioningPending; }, "tensioning"},
      {[](EditorState& s) -> bool& { return s.pending.LoadDistributionPending; }, "distribution"},
  };
  for (const Case& c : cases) {
    editor->pending = {};
    editor->flags = {};
    c.flag(*editor) = true;
    started.clear();
    editor->view.PickPoints.push_back({});
    commands->CofnijKrokClick();
    EXPECT_EQ(started, std::vector<std::string>{c.started});
    EXPECT_TRUE(editor->view.PickPoints.empty());
  }
  // "Dodaj pręty..": a new chain begins and no bar goes.
  editor->pending = {};
  editor->pending.NewBarsPending = true;
  started.clear();
  commands->CofnijKrokClick();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(editor->pick.CurrentPrompt, "Wybierz węzeł początkowy");
  EXPECT_EQ(store().header.barCount, 1);
}

TEST_F(JobCommandsWindow, StepBackOfANodeCommandRestoresTheSnapshotAndTheCopyHoldsIt) {
  open();
  ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
  store().appendNode({9, 0, 0});
  ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
  store().appendNode({12, 0, 0});
  ASSERT_TRUE(SaveUndoStep(undo, store(), ui));
  editor->flags.MoveNodesPending = true;
  commands->CofnijKrokClick();
  ASSERT_EQ(store().header.nodeCount, 3);
  chosenFile = folder.path() / "Krok.BMP";
  ASSERT_TRUE(commands->ZapiszJakoClick());
  const auto nodes = test::records<TNodeRec>(JobFiles(folder.path(), "Krok"), "WEZ");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[2].x, 9);
  // The step back reached the job's own files at once, so a crash after it
  // reopens what the screen showed.
  EXPECT_EQ(test::records<TNodeRec>(job(), "WEZ").size(), 3u);
}

TEST_F(JobCommandsWindow, RecoveryRestoresTheTimedCopy) {
  open();
  AutoPackRequest changed{false, true, ""};
  TimedBackupState backup{1, 0};
  store().appendNode({5, 5, 0});
  const AutoPackGeometry geometry = autoPackGeometryOf(store());
  SystemClock clock;
  auto taken = SaveAutoPack(backup, job(), changed, clock, &geometry);
  ASSERT_TRUE(taken && *taken);
  ui.addAnswer(true);
  commands->SpeedButtonRatujClick();
  EXPECT_EQ(ui.messages().back().text, "Usunąć bieżący model i");
  EXPECT_EQ(test::records<TNodeRec>(job(), "WEZ").size(), 3u);
  EXPECT_EQ(store().NodeTable().size(), 3u);
  EXPECT_FALSE(AutoPackExists(job()));
  EXPECT_FALSE(form->mainButton(MainButton::Recover)->isEnabled());
}

// A copy cut short in its node and bar files (a cantilever: its last node
// reads as the origin, its one bar is lost) is restored as it stands and
// answered with the one message of a destroyed job, naming the first fault;
// the loading writes nothing back and the copy stays for another try.
TEST_F(JobCommandsWindow, RecoveryOfADamagedCopyGivesOneMessage) {
  open();
  TimedBackupState backup{1, 0};
  const AutoPackGeometry geometry = autoPackGeometryOf(store());
  SystemClock clock;
  auto taken = SaveAutoPack(backup, job(), AutoPackRequest{false, true, ""}, clock, &geometry);
  ASSERT_TRUE(taken && *taken);
  const std::filesystem::path copy = folder.path() / ".RAMA.autopack";
  const auto nodes = readBytes(copy / "AutoPack.WEZ");
  const auto bars = readBytes(copy / "AutoPack.BEL");
  ASSERT_GT(nodes.size(), TNodeRec::kSize + 5);
  writeBytes(copy / "AutoPack.WEZ", std::vector(nodes.begin(), nodes.begin() + TNodeRec::kSize + 5));
  writeBytes(copy / "AutoPack.BEL", std::vector(bars.begin(), bars.end() - 1));
  const auto copied = test::folderContents(copy);

  ui.addAnswer(true);
  const std::size_t shown = ui.messages().size();
  commands->SpeedButtonRatujClick();
  ASSERT_EQ(ui.messages().size(), shown + 2);  // the question and one message
  const UserMessage& message = ui.messages().back();
  EXPECT_EQ(message.title, "BŁĄD");
  EXPECT_EQ(message.text, "Zadanie zniszczone");
  EXPECT_EQ(message.secondLine, "RAMA.BEL, rekord 1");
  for (const auto& [name, bytes] : copied)
    EXPECT_EQ(readBytes(job().path(name.substr(std::string_view("AutoPack.").size()))), bytes) << name;
  EXPECT_TRUE(AutoPackExists(job()));
}

TEST_F(JobCommandsWindow, NewUnderlayNeedsAProjection) {
  struct Case {
    ModelKind kind;
    const char* secondLine;
  } cases[] = {{ModelKind::PlaneFrame, "na płaszczyznę XZ"}, {ModelKind::SpaceFrame, "na jedną z płaszczyzn głównych"}};
  for (const Case& c : cases) {
    open("RAMA", c.kind);
    writeBytes(job().path("CAD"), std::vector<std::uint8_t>(32, 0));
    SetViewDirection(store().header, ViewDirectionKind::Axonometric, 3);
    ScriptedUserInterface messages;
    ui = messages;
    commands->WymienCADClick();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Model musi być w rzucie");
    EXPECT_EQ(ui.messages()[0].secondLine, c.secondLine);
  }
}

TEST_F(JobCommandsWindow, CancelledUnderlayDialogKeepsTheOldUnderlay) {
  open();
  const std::vector<std::uint8_t> old(64, 7);
  writeBytes(job().path("CAD"), old);
  chosenFile = folder.path() / "plan.dxf";
  std::ofstream(*chosenFile) << kLineDxf;
  bool shownWhileOpen = false;
  editor->geometryServices.TFormCAD = [&](const std::filesystem::path&) {
    shownWhileOpen = editor->display.PokazCAD && editor->data.CadUnderlay.size() == 1;
    return false;
  };
  ui.addAnswer(true);  // "Wprowadzić nowy podkład CAD?"
  commands->WymienCADClick();
  EXPECT_TRUE(shownWhileOpen);
  EXPECT_EQ(readBytes(job().path("CAD")), old);
  EXPECT_TRUE(editor->data.CadUnderlay.empty());
  EXPECT_FALSE(form->menuItem(MenuItem::PokazCAD)->isChecked());
  for (const auto& [name, bytes] : test::folderContents(folder.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;  // the staged underlay is gone
}

TEST_F(JobCommandsWindow, AcceptedUnderlayInAPlaneSlabModel) {
  open("RAMA", ModelKind::Solid);
  // Nodes at Y 0 (two) and one more at Y 5.
  store().appendNode({1, 5, 0});
  store().header.pickTolerance = 0.1f;
  store().header.underlayZ = 0;
  SetViewDirection(store().header, ViewDirectionKind::Projection, 2);
  chosenFile = folder.path() / "plan.dxf";
  std::ofstream(*chosenFile) << kLineDxf;
  commands->WymienCADClick();
  EXPECT_EQ(test::records<TCadSegmentRec>(job(), "CAD").size(), 1u);
  EXPECT_EQ(store().header.underlayPlane, 2);
  EXPECT_EQ(store().NodeVisible()[2], 0);
  EXPECT_EQ(store().NodeVisible()[0], 1);
  EXPECT_EQ(editor->data.FragmentKind, 3);
  EXPECT_TRUE(form->menuItem(MenuItem::CalyCAD)->isChecked());
  EXPECT_EQ(editor->view.cadExtents.xmax, 10);

  ui.addAnswer(true);
  commands->UsunCADClick();
  EXPECT_FALSE(job().exists("CAD"));
  EXPECT_TRUE(editor->data.CadUnderlay.empty());
  EXPECT_FALSE(form->menuItem(MenuItem::PokazCAD)->isChecked());
}

// The underlay dialog's "OK" leaves "Cały zarys CAD" unticked; the new
// underlay is then shown whole: the item ticked, the view fitted to the
// 10 x 4 m underlay and centred on it, and so again after "Rzut na XZ".
TEST_F(JobCommandsWindow, AcceptedUnderlayIsShownWholeAndStaysFitted) {
  open();
  store().header.fillFactor = 0.8f;
  ViewState& v = editor->view;
  v.area = {0, 0, 800, 600};
  chosenFile = folder.path() / "plan.dxf";
  std::ofstream(*chosenFile) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n100\n20\n50\n11\n110\n21\n50\n"
                                "0\nLINE\n10\n110\n20\n50\n11\n110\n21\n54\n0\nENDSEC\n0\nEOF\n";
  editor->geometryServices.TFormCAD = [this](const std::filesystem::path&) {
    editor->display.CalyCAD = false;
    return true;
  };
  const double fitted = std::min(800 * 0.8 / 10, 600 * 0.8 / 4);
  auto expectFitted = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(editor->display.CalyCAD);
    EXPECT_TRUE(form->menuItem(MenuItem::CalyCAD)->isChecked());
    EXPECT_NEAR(v.FitScale, fitted, 1e-4);
    ASSERT_EQ(v.CadScreenLines.size(), 2u);
    const ScreenPoint a = v.CadScreenLines[0].a, b = v.CadScreenLines[1].b;
    EXPECT_NEAR((a.x + b.x) / 2.0, 400, 1);
    EXPECT_NEAR((a.y + b.y) / 2.0, 300, 1);
  };
  commands->WymienCADClick();
  expectFitted("OK");
  form->menuItem(MenuItem::RzutnaXZ)->trigger();
  expectFitted("Rzut na XZ");
}

TEST_F(JobCommandsWindow, UnderlayImportServiceShowsTheWholeUnderlay) {
  open();
  std::ofstream(folder.path() / "plan.dxf") << kLineDxf;
  ASSERT_TRUE(editor->generalServices.ImportDxfUnderlay);
  EXPECT_TRUE(editor->generalServices.ImportDxfUnderlay(folder.path() / "plan.dxf"));
  const auto written = test::records<TCadSegmentRec>(job(), "CAD");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].x2, 10);
  EXPECT_TRUE(form->menuItem(MenuItem::PokazCAD)->isChecked());
  EXPECT_TRUE(form->menuItem(MenuItem::CalyCAD)->isChecked());
  std::ofstream(folder.path() / "zly.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nx\n0\nEOF\n";
  EXPECT_FALSE(editor->generalServices.ImportDxfUnderlay(folder.path() / "zly.dxf"));
  EXPECT_EQ(ui.messages().back().text, "Niewłaściwa postać pliku");
  EXPECT_EQ(test::records<TCadSegmentRec>(job(), "CAD").size(), 1u);
}

TEST_F(JobCommandsWindow, BarsFromFiles) {
  open();
  // No node read: one undo step, nothing else.
  const auto nodesBefore = store().NodeTable();
  const int redraws = form->state.windowPick.redrawCount;
  commands->DodajBelkiZPlikowClick();
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_EQ(store().NodeTable().size(), nodesBefore.size());
  EXPECT_EQ(form->state.windowPick.redrawCount, redraws);
  EXPECT_FALSE(editor->pending.GeometryChanged);
  // New nodes on old ones are merged.
  store().header.pickTolerance = 0.01f;
  editor->generalServices.ShowTextImportDialog = [this] {
    store().appendNode({3, 0, 0.001});
    store().appendNode({3, 0, 4});
    TBarRec bar;
    bar.firstNode = 3;
    bar.secondNode = 4;
    bar.section = 1;
    store().appendBar(bar);
  };
  commands->DodajBelkiZPlikowClick();
  EXPECT_TRUE(editor->pending.GeometryChanged);
  EXPECT_EQ(store().BarTable().back().firstNode, 2);
  EXPECT_EQ(store().BarCentres().back()[2], 2);
  // The joined node is gone at once, from the tables and the files: one
  // node stands at the coinciding place.
  const auto count = static_cast<std::int32_t>(nodesBefore.size()) + 1;
  EXPECT_EQ(store().header.nodeCount, count);
  ASSERT_EQ(store().NodeTable().size(), static_cast<std::size_t>(count));
  EXPECT_EQ(store().BarTable().back().secondNode, count);
  auto onDisk = store().job.readAll(files::kWEZ);
  ASSERT_TRUE(static_cast<bool>(onDisk));
  EXPECT_EQ(onDisk->size(), static_cast<std::size_t>(count));
}

TEST_F(JobCommandsWindow, InPlaceListByItsCaption) {
  open();
  std::string picked;
  editor->propertyServices.SelectSectionFromList = [&] { picked = "section"; };
  editor->loadServices.PickLineLoadTypeFromList = [&] { picked = "line load"; };
  form->Label1->setText(QString::fromUtf8("Przekrój"));
  commands->ListBox1DblClick();
  EXPECT_EQ(picked, "section");
  form->Label1->setText("Liniowe");
  commands->ListBox1DblClick();
  EXPECT_EQ(picked, "line load");
}

}  // namespace
}  // namespace tarvo

// The running editor's ways back: the timed copy taken at a redraw once the
// interval has passed after an edit, offered again when a killed editor's
// job is opened and brought back by "Odzyskaj"; and "Cofnij o krok" back to
// the job as it was opened, with the job's files describing one model after
// every step.

#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>

#include "hubra/core/job_list.h"
#include "jobfiles/scheme_kind_files.h"
#include "platform/core/record_bytes.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/core/timed_backup.h"
#include "vavez/window/loads/load_commands.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

// A clock the test moves by hand, in days as the backup rule counts.
class ManualClock : public Clock {
 public:
  double nowInDays() const override { return now; }
  void advanceMinutes(double minutes) { now += minutes * kAutoPackMinute; }
  double now = 46000;
};

using Files = std::map<std::string, std::vector<std::uint8_t>>;

// Every file of the model in the folder with its bytes. The header is left
// to headerCounts: the editor writes its view and "model changed" into it,
// which are no part of the model.
Files modelFiles(const fs::path& folder) {
  Files files;
  for (const auto& [name, bytes] : folderContents(folder))
    if (!name.ends_with(".BMP") && !name.ends_with(".OGL")) files[name] = bytes;  // the thumbnail follows the screen
  return files;
}

// The files compared one by one, so a failure names the file.
void expectFiles(const Files& got, const Files& want) {
  for (const auto& [name, bytes] : want) {
    auto at = got.find(name);
    ASSERT_TRUE(at != got.end()) << name << " is gone";
    const auto differ = std::mismatch(bytes.begin(), bytes.end(), at->second.begin(), at->second.end());
    EXPECT_TRUE(at->second == bytes) << name << ": first difference at byte " << (differ.first - bytes.begin())
                                     << " of " << bytes.size() << " (now " << at->second.size() << ")";
  }
  for (const auto& entry : got) EXPECT_TRUE(want.count(entry.first)) << entry.first << " is new";
}

std::array<std::int32_t, 3> headerCounts(const JobFiles& job) {
  const TJobHeaderRec h = headerOf(job);
  return {h.nodeCount, h.barCount, h.supportCount};
}

// "Podziel pręty.." in two on bar `bar` of the window's model, then
// "Zakończ"; the extended menus must be shown.
void divideBar(TFormDane& window, std::int32_t bar) {
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  window.mainButton(MainButton::Elements)->click();
  QAction* a = window.menuItemNamed("PodzielElem");
  ASSERT_TRUE(a && a->isVisible() && a->isEnabled());
  a->trigger();
  window.popupMenu("PopupMenuPrety")->hide();
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Podział belek")});
  const ScreenPoint p = window.state.view.BarMidPoints[static_cast<std::size_t>(bar - 1)];
  window.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
  window.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  window.ZakonczWyborClick();
}

class EditorRecovery : public EditorTest {
 protected:
  EditorRecovery() {
    services = [this](EditorState& s) { s.backupClock = &clock; };
  }
  // The portal, its beam carrying a temperature increment in its scheme,
  // opened with "M" down.
  void startPortal() {
    writePortal("RAMA", "Portal", [](JobBuilder& b) {
      b.header().minBarLength = 0.1f;
      b.load(kBarTemperatureFile, 1, TTemperatureIncrementRec{2, 0, 10, 20});
    });
    ASSERT_TRUE(start({job()}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    ASSERT_TRUE(state().fullOptions);
  }
  void elementsItem(const char* name) {
    window().mainButton(MainButton::Elements)->click();
    QAction* a = item(name);
    ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << name;
    a->trigger();
    window().popupMenu("PopupMenuPrety")->hide();
  }
  // "Podziel pręty.." in two, on bar `bar`, then "Zakończ".
  void divide(std::int32_t bar) { divideBar(window(), bar); }
  bool recoverEnabled() { return window().mainButton(MainButton::Recover)->isEnabled(); }
  fs::path copyOf(const fs::path& folder) { return folder / ".RAMA.autopack" / "AutoPack.OGL"; }

  ManualClock clock;
};

// No copy of a job as opened, however long it stays; a redraw more than the
// interval after the last copy (or the opening) and after an edit writes
// one and enables "Odzyskaj"; an edit within the interval keeps that copy,
// which "Odzyskaj" then brings back over the later edit.
TEST_F(EditorRecovery, TheTimedCopyIsTakenAtARedrawPastTheIntervalAfterAnEdit) {
  startPortal();
  EXPECT_FALSE(recoverEnabled()) << "no copy yet";
  clock.advanceMinutes(5);
  window().RedrawModel();
  EXPECT_FALSE(fs::exists(copyOf(folder.path()))) << "the model as opened is on disk already";

  divide(2);
  ASSERT_EQ(state().store.header.barCount, 4);
  window().RedrawModel();
  ASSERT_TRUE(fs::exists(copyOf(folder.path())));
  EXPECT_TRUE(recoverEnabled());
  const fs::path copiedBars = folder.path() / ".RAMA.autopack" / "AutoPack.BEL";
  EXPECT_EQ(readBytes(copiedBars).size(), 4 * TBarRec::kSize);

  divide(1);
  window().RedrawModel();
  ASSERT_EQ(state().store.header.barCount, 5);
  EXPECT_EQ(readBytes(copiedBars).size(), 4 * TBarRec::kSize) << "the interval runs from the last copy";
  ui.addAnswer(true);
  window().mainButton(MainButton::Recover)->click();
  EXPECT_EQ(ui.messages().back().text, "Usunąć bieżący model i");
  EXPECT_EQ(state().store.header.barCount, 4);
  EXPECT_EQ(records<TBarRec>(state().store.job, "BEL").size(), 4u);
  EXPECT_FALSE(fs::exists(copyOf(folder.path())));
  EXPECT_FALSE(recoverEnabled());
}

// A killed editor leaves its files as they were at that moment (here: a
// copy of the folder, hidden folders included); opening that job offers the
// copy, and "Tak" gives the copied model, not the later one on disk.
TEST_F(EditorRecovery, AKilledEditorsJobOpensWithTheCopiedModel) {
  startPortal();
  divide(2);
  clock.advanceMinutes(1.5);
  window().RedrawModel();
  ASSERT_TRUE(fs::exists(copyOf(folder.path())));
  const std::vector<TNodeRec> copiedNodes = state().store.NodeTable();
  divide(1);
  ASSERT_EQ(records<TBarRec>(state().store.job, "BEL").size(), 5u);
  TempFolder killed;
  fs::copy(folder.path(), killed.path(), fs::copy_options::recursive);
  program.reset();

  // The job has no results: "Wyniki" is not offered while it opens (its
  // first undo step is taken after the question, before the buttons are
  // marked).
  std::optional<bool> resultsShownWhileOpening;
  services = [this, &resultsShownWhileOpening](EditorState& s) {
    s.backupClock = &clock;
    s.generalServices.SaveUndoStep = [this, step = s.generalServices.SaveUndoStep, &resultsShownWhileOpening] {
      if (program && program->window())
        resultsShownWhileOpening = program->window()->mainButton(MainButton::Results)->isVisible();
      return step ? step() : Status::ok();
    };
  };
  ui.addAnswer(true);
  ASSERT_TRUE(start({(killed.path() / "RAMA").string()}));
  EXPECT_EQ(resultsShownWhileOpening, std::optional<bool>(false));
  EXPECT_FALSE(window().mainButton(MainButton::Results)->isVisible());
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Odzyskać poprzedni model?");
  EXPECT_EQ(state().store.header.barCount, 4);
  EXPECT_EQ(encodeRecords(state().store.NodeTable()), encodeRecords(copiedNodes));
  EXPECT_EQ(records<TBarRec>(state().store.job, "BEL").size(), 4u);
  EXPECT_FALSE(fs::exists(copyOf(killed.path())));
  EXPECT_FALSE(recoverEnabled()) << "the copy is used up";
}

// The first edit after opening is undone back to the job as opened - the
// tables and every file of the model, the temperature load back on the
// whole beam - and the files follow each step at once, so an editor killed
// after either step leaves geometry and loads of one model.
TEST_F(EditorRecovery, StepBackGivesTheJobAsOpenedWithItsFilesInAgreement) {
  startPortal();
  const JobFiles& job = state().store.job;
  const auto openedCounts = headerCounts(job);
  const std::vector<TNodeRec> nodes = state().store.NodeTable();
  const std::vector<TBarRec> bars = state().store.BarTable();
  // The model as opened is the tables as loaded (the loading gives each bar
  // its default axis code, which a save writes), with every other file as
  // it lay.
  Files opened = modelFiles(folder.path());
  opened["RAMA.WEZ"] = encodeRecords(nodes);
  opened["RAMA.BEL"] = encodeRecords(bars);

  divide(2);
  ASSERT_EQ(records<TBarRec>(job, "BEL").size(), 4u);
  const Files divided = modelFiles(folder.path());
  const auto dividedCounts = headerCounts(job);
  ASSERT_EQ(records<TTemperatureIncrementRec>(job, "TEB").size(), 2u) << "a load on each half";

  elementsItem("CofnijBelki");
  EXPECT_EQ(encodeRecords(state().store.NodeTable()), encodeRecords(nodes));
  EXPECT_EQ(encodeRecords(state().store.BarTable()), encodeRecords(bars));
  expectFiles(modelFiles(folder.path()), opened);
  EXPECT_EQ(headerCounts(job), openedCounts);

  elementsItem("WrocBelki");
  EXPECT_EQ(state().store.header.barCount, 4);
  expectFiles(modelFiles(folder.path()), divided);
  EXPECT_EQ(headerCounts(job), dividedCounts);
}

// "Odzyskaj" is off while the loads panel shows a scheme, opened as an old
// one or as a new one, and on again once it is closed. So a scheme whose
// forces were all deleted and then closed leaves .SKU and the scheme
// records of .WAR telling the same.
TEST_F(EditorRecovery, RecoverIsOffWhileASchemeIsOpenSoLoadsAndSchemeRecordsAgree) {
  writePortal("RAMA", "Portal", [](JobBuilder& b) {
    b.header().minBarLength = 0.1f;  // so a half bar is a bar
    for (int node = 2; node <= 3; ++node) b.nodalForce(1, node, 0, 0, -18);
  });
  ASSERT_TRUE(start({job()}));
  window().show();
  if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  clock.advanceMinutes(5);
  divide(1);
  window().RedrawModel();
  ASSERT_TRUE(fs::exists(copyOf(folder.path())));
  ASSERT_TRUE(recoverEnabled());

  LoadCommands& panel = *window().loadCommands;
  auto openMenu = [&] {
    window().mainButton(MainButton::Loads)->click();
    window().popupMenu("PopupMenuObc")->hide();
  };
  openMenu();
  item("NowySchematObc")->trigger();
  ASSERT_TRUE(window().PanelObc->isVisible());
  EXPECT_FALSE(recoverEnabled()) << "a new scheme";
  panel.ButtonKoniecObc->click();
  ASSERT_FALSE(window().PanelObc->isVisible());
  EXPECT_TRUE(recoverEnabled());

  openMenu();
  for (QAction* a : item("StarySchematObc")->menu()->actions())
    if (a->data().toInt() == 1) a->trigger();
  ASSERT_EQ(state().data.CurrentScheme, 1);
  EXPECT_FALSE(recoverEnabled()) << "an old scheme";
  ui.addAnswer(true);
  panel.SpeedButtonSilyS->click();
  window().popupMenu("PopupMenuSilyS")->hide();
  item("UsunSilySAll")->trigger();
  ASSERT_EQ(ui.messages().back().text, "Usunąć wszystkie siły skupione?");
  const std::size_t asked = ui.messages().size();
  ui.addAnswer(true);
  window().mainButton(MainButton::Recover)->click();
  EXPECT_EQ(ui.messages().size(), asked) << "nothing asked, nothing brought back";
  panel.ButtonKoniecObc->click();

  const auto schemes = records<TLoadSchemeRec>(state().store.job, "WAR");
  const auto forces = records<TNodalForceRec>(state().store.job, "SKU");
  ASSERT_FALSE(schemes.empty());
  for (std::size_t k = 0; k < schemes.size(); ++k) {
    const bool held = std::any_of(forces.begin(), forces.end(),
                                  [&](const TNodalForceRec& f) { return f.scheme == static_cast<std::int32_t>(k + 1); });
    EXPECT_EQ(schemes[k].hasLoadKind(LoadKind::NodalForces), held) << "scheme " << k + 1;
  }
  EXPECT_TRUE(forces.empty());
}

// The editor program told by the system to end (SIGTERM) after an edit that
// is only in memory ends within a second without a question, leaves the
// job's files as they were and keeps the edit in the timed copy, which the
// next start offers.
TEST_F(EditorRecovery, TerminationSignalEndsTheEditorWithTheEditInTheCopy) {
  writePortal("RAMA", "Portal", [](JobBuilder& b) { b.header().minBarLength = 0.1f; });
  Files atSignal;
  std::chrono::steady_clock::time_point signalled;
  std::vector<TNodeRec> editedNodes;
  const int status = runEditor(ensureApplication(), {job()}, [&](TFormDane& w) {
    w.show();
    if (!w.mainButton(MainButton::Menu)->isChecked()) w.mainButton(MainButton::Menu)->click();
    divideBar(w, 2);
    ASSERT_EQ(w.state.store.header.barCount, 4);
    editedNodes = w.state.store.NodeTable();
    atSignal = modelFiles(folder.path());
    signalled = std::chrono::steady_clock::now();
    ::kill(::getpid(), SIGTERM);
  });
  const auto took = std::chrono::steady_clock::now() - signalled;
  EXPECT_EQ(status, 0);
  EXPECT_LT(took, std::chrono::seconds(1));
  ASSERT_FALSE(editedNodes.empty());
  expectFiles(modelFiles(folder.path()), atSignal);
  ASSERT_TRUE(fs::exists(copyOf(folder.path())));

  ui.addAnswer(true);
  ASSERT_TRUE(start({job()}));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().front().text, "Odzyskać poprzedni model?");
  EXPECT_EQ(state().store.header.barCount, 4);
  EXPECT_EQ(encodeRecords(state().store.NodeTable()), encodeRecords(editedNodes));
}

// The calculation of a job, "Obliczenia" with its dialog answered
// "Oblicz" and the solver's start taken in by the test.
void calculate(TFormDane& w) {
  w.startProgram = [](const ProgramStart&) { return Status::ok(); };
  ModalDialogScript script;
  script.then([](QDialog& d) { pressButton(d, "ButtonLicz"); });
  w.mainButton(MainButton::Calculation)->click();
  EXPECT_EQ(script.remaining(), 0u);
}

bool listedByTheLauncher(const fs::path& folder, const std::string& job) {
  for (const hubra::JobEntry& e : hubra::JobEntries(folder))
    if (e.job == job) return true;
  return false;
}

// A new job whose editor was told to end before its first close has no
// thumbnail. Brought back with "Tak", it gets one, and the launcher's job
// list shows it once it is computed.
TEST_F(EditorRecovery, ANewJobRecoveredAfterTheSignalIsListedOnceComputed) {
  writePortal("RAMA", "Portal", [](JobBuilder& b) { b.header().minBarLength = 0.1f; });
  const fs::path thumbnail = folder.path() / "RAMA.BMP";
  ASSERT_FALSE(fs::exists(thumbnail));
  const int status = runEditor(ensureApplication(), {job()}, [&](TFormDane& w) {
    w.show();
    if (!w.mainButton(MainButton::Menu)->isChecked()) w.mainButton(MainButton::Menu)->click();
    divideBar(w, 2);
    ::kill(::getpid(), SIGTERM);
  });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(fs::exists(copyOf(folder.path())));
  EXPECT_FALSE(fs::exists(thumbnail));
  EXPECT_FALSE(listedByTheLauncher(folder.path(), "RAMA"));

  ui.addAnswer(true);
  ASSERT_TRUE(start({job()}));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().front().text, "Odzyskać poprzedni model?");
  ASSERT_EQ(state().store.header.barCount, 4);
  EXPECT_TRUE(fs::exists(thumbnail)) << "written when the copy is taken back";
  window().show();
  if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  calculate(window());
  EXPECT_TRUE(fs::exists(thumbnail));
  EXPECT_TRUE(listedByTheLauncher(folder.path(), "RAMA"));
}

// A job without a thumbnail whose model did not change since it was opened
// gets one at the calculation's start.
TEST_F(EditorRecovery, TheCalculationStartGivesAJobWithoutAThumbnailOne) {
  writePortal();
  const fs::path thumbnail = folder.path() / "RAMA.BMP";
  ASSERT_TRUE(start({job()}));
  window().show();
  if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  ASSERT_FALSE(fs::exists(thumbnail));
  calculate(window());
  EXPECT_TRUE(fs::exists(thumbnail));
  EXPECT_TRUE(listedByTheLauncher(folder.path(), "RAMA"));
}

// Told to end while "Edycja starego" shows a scheme with a force just put on
// node 4 ("Zadaj siły..", the pick ended with "Zakończ", the scheme still
// open): the job's files stay as they were, and the copy the next start
// offers holds the force with its scheme's flag, as "Koniec obc." would
// have written them.
TEST_F(EditorRecovery, TerminationSignalKeepsTheOpenSchemesLoadsInTheCopy) {
  // The scheme holds a load already, so it opens without a notice.
  writePortal("RAMA", "Portal",
              [](JobBuilder& b) { b.load(kBarTemperatureFile, 1, TTemperatureIncrementRec{2, 0, 10, 20}); });
  Files atSignal;
  bool schemeOpenAtSignal = false;
  const int status = runEditor(ensureApplication(), {job()}, [&](TFormDane& w) {
    // The signal goes whatever fails on the way, so the loop ends; a dialog
    // nobody expected is closed at once rather than waited on.
    ModalDialogScript dialogs;
    dialogs.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Obciążenia skupione"));
      setEditText(d, "EditPZ", "-12");
      pressButton(d, "ButtonOK");
    });
    [&] {
      w.show();
      w.mainButton(MainButton::Loads)->click();
      w.popupMenu("PopupMenuObc")->hide();
      for (QAction* a : w.menuItemNamed("StarySchematObc")->menu()->actions())
        if (a->data().toInt() == 1) a->trigger();
      ASSERT_EQ(w.state.data.CurrentScheme, 1);
      w.loadCommands->SpeedButtonSilyS->click();  // a scheme without forces goes straight to the dialog
      ASSERT_EQ(dialogs.remaining(), 0u);
      const ScreenPoint p = w.state.view.NodeScreenPoints[3];
      QTest::mouseClick(w.PaintBoxSzkic, Qt::LeftButton, {}, QPoint(p.x, p.y));
      w.SpeedButtonZakoncz->click();
      ASSERT_EQ(w.state.scheme.SchemeNodalForces.size(), 1u);
      ASSERT_EQ(w.state.scheme.SchemeNodalForces[0].node, 4);
      schemeOpenAtSignal = w.PanelObc->isVisible();
    }();
    EXPECT_TRUE(dialogs.unanswered().isEmpty()) << dialogs.unanswered().join(", ").toStdString();
    atSignal = modelFiles(folder.path());
    ::kill(::getpid(), SIGTERM);
  });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(schemeOpenAtSignal);
  expectFiles(modelFiles(folder.path()), atSignal);
  EXPECT_FALSE(fs::exists(folder.path() / "RAMA.SKU")) << "the job's files are not saved at the signal";
  ASSERT_TRUE(fs::exists(copyOf(folder.path())));

  ui.addAnswer(true);
  ASSERT_TRUE(start({job()}));
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().front().text, "Odzyskać poprzedni model?");
  const auto forces = records<TNodalForceRec>(state().store.job, "SKU");
  ASSERT_EQ(forces.size(), 1u);
  EXPECT_EQ(forces[0].scheme, 1);
  EXPECT_EQ(forces[0].node, 4);
  EXPECT_EQ(forces[0].pz, -12);
  const auto schemes = records<TLoadSchemeRec>(state().store.job, "WAR");
  ASSERT_EQ(schemes.size(), 1u);
  EXPECT_TRUE(schemes[0].hasLoadKind(LoadKind::NodalForces));
  EXPECT_TRUE(schemes[0].hasLoadKind(LoadKind::BarTemperatureIncrements));
  EXPECT_EQ(records<TTemperatureIncrementRec>(state().store.job, "TEB").size(), 1u);

  // Opened again, the scheme shows the force.
  window().show();
  window().mainButton(MainButton::Loads)->click();
  window().popupMenu("PopupMenuObc")->hide();
  for (QAction* a : item("StarySchematObc")->menu()->actions())
    if (a->data().toInt() == 1) a->trigger();
  ASSERT_EQ(state().data.CurrentScheme, 1);
  ASSERT_EQ(state().scheme.SchemeNodalForces.size(), 1u);
  EXPECT_EQ(state().scheme.SchemeNodalForces[0].node, 4);
}

}  // namespace
}  // namespace tarvo::test

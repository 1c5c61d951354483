/*
 * Runs the calculation command of a real main window over a small cantilever job and checks what
 * stops it and what reaches the solver. The fixture writes the job to a temporary folder, loads it
 * back, opens the window with scripted messages and in-memory settings, and connects the commands.
 * ZakonczDane is replaced by a counter, so `ends` tells whether the editor was asked to close.
 * Tests either click the button or call LabelObliczClick with a script that answers the options
 * dialog.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "jobfiles/builder/job_builder.h"
#include "tests/support/temp_folder.h"
#include "vavez/core/job_loading.h"
#include "tests/support/store_fixture.h"
#include "common/picture/view_math.h"
#include "vavez/window/tests/layer_trace.h"
#include "vavez/window/job/job_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

class CalculationCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is created.
    ensureApplication();
    JobBuilder b = test::cantilever(temp);
    ASSERT_TRUE(b.write().isOk());
    editor = std::make_unique<EditorState>(b.job());
    store = &editor->store;
    store->header = *readJobHeader(b.job().path("OGL"));
    // Loading gets an interface of its own, so `ui` holds only the messages of the window and the
    // commands under test.
    ScriptedUserInterface loading;
    ASSERT_TRUE(LoadJobModel(*store, loading));
    store->countsAtOpen = {2, 1, 0, 1};
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    // The job's commands connect "Obliczenia" and "Wyniki", as the program's start does.
    installJobCommands(*form, ui, undo);
    form->ZakonczDane = [this] { ++ends; };
  }

  test::TempFolder temp, install;
  std::unique_ptr<EditorState> editor;
  ModelStore* store = nullptr;
  MemorySettings settings;
  ScriptedUserInterface ui;
  UndoState undo;
  // Declared after the editor, settings, interface and undo state it was given, so it is destroyed
  // before them.
  std::unique_ptr<TFormDane> form;
  int ends = 0;
};

TEST_F(CalculationCommands, MissingSolverIsReportedAndTheEditorStaysOpen) {
  // The folder named here is empty and startProgram is not replaced, so there is no solver to
  // start.
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  form->mainButton(MainButton::Calculation)->click();
  EXPECT_EQ(ends, 0);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
  EXPECT_TRUE(form->mainButton(MainButton::Calculation)->isEnabled());
}

// Both "Przeguby" items, of the show menu and of the hinge menu, are
// unchecked when a calculation starts.
TEST_F(CalculationCommands, TheStartUnchecksBothHingeItems) {
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  for (MenuItem item : {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby}) form->menuItem(item)->setChecked(true);
  // No solver is installed here either; the items must be cleared even though the calculation does
  // not get going.
  form->mainButton(MainButton::Calculation)->click();
  EXPECT_FALSE(form->menuItem(MenuItem::PrzegubyPokaz)->isChecked());
  EXPECT_FALSE(form->menuItem(MenuItem::PokazPrzeguby)->isChecked());
}

// A bar whose direction point is lost stops the calculation; it stays drawn
// in the error colour, thick, under its label "Bez układu".
TEST_F(CalculationCommands, ABarWithoutAxesStaysDrawnWithItsLabel) {
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  store->editableBars()[0].directionPoint = -1;
  // The view gets a fixed size and direction and is projected before the click, so the lines drawn
  // later can be compared with the screen points of the nodes.
  editor->view.area = {0, 0, 900, 640};
  SetViewDirection(store->header, ViewDirectionKind::Projection, 2);
  form->pickWindow().projectAndCentre(true);
  form->mainButton(MainButton::Menu)->setChecked(false);
  form->mainButton(MainButton::Calculation)->click();
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Belki są bez układu wsp.");
  EXPECT_EQ(ends, 0);
  const std::vector<RecordingCanvas::Call> marks = test::drawnByLayer(*editor, "36");
  EXPECT_TRUE(test::drewText(marks, "Bez układu"));
  const auto& points = editor->view.NodeScreenPoints;
  ASSERT_GE(points.size(), 2u);
  // Counts lines running exactly from the first node to the second; one means the bar is drawn
  // once, not doubled.
  int bars = 0;
  for (const RecordingCanvas::Call& c : marks)
    bars += c.kind == RecordingCanvas::Call::Kind::Line && c.x1 == points[0].x && c.y1 == points[0].y &&
            c.x2 == points[1].x && c.y2 == points[1].y;
  EXPECT_EQ(bars, 1);
}

TEST_F(CalculationCommands, OptionsFromTheDialogReachTheHeaderAndTheSolverStarts) {
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  std::vector<ProgramStart> started;
  // Records the start and reports success, so no process is launched.
  form->startProgram = [&](const ProgramStart& s) {
    started.push_back(s);
    return Status::ok();
  };
  form->mainButton(MainButton::Menu)->setChecked(true);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditBlok", "3");
    // The analysis kind is chosen before the iteration limit is typed, since the limit edit is
    // inactive under plain linear statics.
    pressButton(d, "RadioButtonIIrzad");
    setEditText(d, "EditLIter", "12");
    pressButton(d, "Licz");
  });
  form->LabelObliczClick();
  EXPECT_EQ(script.unanswered().size(), 0);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, install.path() / "kalkor");
  // The solver gets the job's path without an extension.
  EXPECT_EQ(started[0].arguments, std::vector<std::string>{(temp.path() / "RAMA").string()});
  EXPECT_EQ(ends, 1);
  // Read back from the file instead of the store, which proves that the options were written to
  // disk.
  const TJobHeaderRec h = *readJobHeader(store->job.path("OGL"));
  EXPECT_EQ(h.analysisKind, 2);
  EXPECT_EQ(h.staticIterationLimit, 12);
  EXPECT_EQ(h.blockDivisor, 3);
}

TEST_F(CalculationCommands, CancelledOptionsLeaveTheEditorOpen) {
  form->mainButton(MainButton::Menu)->setChecked(true);
  ModalDialogScript script;
  script.thenPress("Anuluj");
  form->LabelObliczClick();
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tarvo

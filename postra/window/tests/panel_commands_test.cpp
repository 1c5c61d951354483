/*
 * Runs commands of the results window's side panel on a solved job and checks what each one leaves
 * behind. A test opens a window through the fixture, triggers an action, button or command method,
 * then compares the controls, the shared state and, where the command saves a setting, the header
 * read back from RAMA.OGL. Modal dialogs hold up the call that opens them, so a ModalDialogScript
 * with its answers has to be in place before the command runs.
 */
#include "postra/window/panel_commands.h"

#include <gtest/gtest.h>

#include "platform/widgets/numeric_edit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <set>

#include "common/picture/view_math.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/window/tests/results_window_fixture.h"
#include "postra/window/t_form_skala_u.h"
#include "postra/window/command_popups.h"
#include "postra/window/t_form_wyniki.h"
#include "jobfiles/job_header.h"

namespace tarvo::test {
namespace {

class PanelCommandsWindow : public ResultsWindowFixture {
 protected:
  // The window is shown before it is returned because Qt reports isVisible() as false for children
  // of a hidden window, and some tests check the visibility of panel controls.
  std::unique_ptr<TFormWyniki> open() {
    auto w = create();
    w->show();
    return w;
  }
  // Reads the file anew on each call, so a change that reached only state.JobHeader does not pass
  // for a saved one.
  TJobHeaderRec headerOnDisk() const { return readJobHeader(dir / "RAMA.OGL").value(); }
};

// Each view direction of "Osie" is clicked through its row: it is ticked
// alone, and it writes a view of its own to the header on disk.
TEST_F(PanelCommandsWindow, EachViewDirectionItemWritesItsOwnView) {
  auto w = open();
  std::set<std::pair<int, int>> views;
  std::vector<QAction*> directions;
  for (const PopupItem& row : kPopupMenuOsie) {
    if (row.kind != PopupItem::Kind::Radio) continue;
    SCOPED_TRACE(row.objectName);
    QAction* a = w->findChild<QAction*>(row.objectName);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text().toStdString(), row.caption);
    a->trigger();
    directions.push_back(a);
    // The list holds the items clicked so far: after the third click the first two must have lost
    // their tick and only the third keeps it.
    for (QAction* other : directions) EXPECT_EQ(other->isChecked(), other == a);
    const TJobHeaderRec h = headerOnDisk();
    EXPECT_EQ(h.viewMatrix, state.JobHeader.viewMatrix);
    // The set drops equal pairs, so two directions that wrote the same view would leave five views
    // against six items. RzutXY, for example, writes projection 3, while PionowaY writes
    // projection 0 with axonometric view 2.
    views.insert({h.viewProjection, h.axonometricView});
  }
  EXPECT_EQ(directions.size(), 6u);
  EXPECT_EQ(views.size(), directions.size());
  // Every command of these popups has its handler, so none is disabled.
  for (QMenu* menu : {w->commands().PopupMenuOsie, w->commands().PopupMenuFragment, w->commands().PopupMenuZoom,
                      w->commands().PopupMenuPokaz})
    for (QAction* a : menu->findChildren<QAction*>())
      if (!a->isSeparator() && !a->objectName().isEmpty()) {
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
      }
}

// "Suflera" of "Pokaż" turns every prompter topic on and off with its tick.
TEST_F(PanelCommandsWindow, ThePrompterItemTurnsEveryTopicWithItsTick) {
  auto w = open();
  QAction* prompter = w->findChild<QAction*>("Suflera");
  ASSERT_NE(prompter, nullptr);
  // Both values are copied before the first trigger: starting from false the list is {true,
  // false}, so the second pass brings the starting state back.
  for (const bool on : {!state.options.prompterChecked, state.options.prompterChecked}) {
    prompter->trigger();
    EXPECT_EQ(prompter->isChecked(), on);
    EXPECT_EQ(state.options.prompterChecked, on);
    for (std::uint8_t flag : state.PromptTopicFlags) EXPECT_EQ(flag, on ? 1 : 0);
  }
}

// Halving the step from 0.5 m to 0.25 m must take effect at once: the model gets more intermediate
// points, and the new step is in both the state and the header on disk.
TEST_F(PanelCommandsWindow, TheAnalysisStepRebuildsThePointsOfTheJob) {
  auto w = open();
  PanelCommands& c = w->commands();
  state.options.fullMenu = true;  // the item belongs to the full range
  c.SpeedButtonPokazClick();
  c.PopupMenuPokaz->hide();
  QAction* step = w->findChild<QAction*>("KrokAnalizy");
  ASSERT_TRUE(step->isEnabled());
  EXPECT_EQ(step->text().toStdString(), "Krok analizy (0,5 m)");
  const auto pointsBefore = state.model.IntermediatePointTotal;
  ModalDialogScript script;
  script.then([](QDialog& d) {
    // The cast to a reference throws if a dialog of another class opens. The title is checked too,
    // and the number is typed with a decimal comma, as the item's caption shows it.
    auto& f = dynamic_cast<TFormSkalaU&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Krok analizy");
    f.EditSkala->setText("0,25");
    pressButton(d, "ButtonOK");
  });
  step->trigger();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_DOUBLE_EQ(state.AnalysisStep, 0.25);
  EXPECT_GT(state.model.IntermediatePointTotal, pointsBefore);
  EXPECT_FLOAT_EQ(readJobHeader(dir / "RAMA.OGL")->analysisStep, 0.25f);
}

TEST_F(PanelCommandsWindow, TheVariantUpDownStepsAndWraps) {
  auto w = open();
  ASSERT_TRUE(w->UpDownNrWar->isVisible());
  EXPECT_EQ(w->UpDownNrWar->value(), 1);
  std::vector<int> shown;
  for (int step : {1, 1, -1}) {
    w->UpDownNrWar->stepBy(step);
    shown.push_back(state.variants.CurrentVariant[0]);
    EXPECT_EQ(w->UpDownNrWar->value(), shown.back());
  }
  // The steps up, up, down from variant 1 give 2, then 1 past the upper end, then 2 again past the
  // lower end.
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 2}));
  EXPECT_FALSE(w->finished());
}

// The editor gets the job path as its single argument and the results window finishes, with the
// header file unchanged byte for byte and no message shown.
TEST_F(PanelCommandsWindow, DaneStartsTheEditorAndCloses) {
  auto w = open();
  const auto header = readBytes(dir / "RAMA.OGL");
  w->SpeedButtonDane->click();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].program.filename(), "vavez");
  EXPECT_EQ(starts[0].arguments, std::vector<std::string>{state.JobPath.string()});
  EXPECT_TRUE(w->finished());
  EXPECT_EQ(readBytes(dir / "RAMA.OGL"), header);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(PanelCommandsWindow, NielinioweCancelledStaysOnTheJob) {
  auto w = open();
  ModalDialogScript script;
  script.thenPress("SpeedButtonAnuluj");
  w->SpeedButtonNieliniowe->click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_TRUE(starts.empty());
  EXPECT_FALSE(w->finished());
  EXPECT_EQ(state.JobPath, dir / "RAMA");
}

// Tries both sides of the limit: 96 leaves the state at 0.85 and the file as it was, 95 is stored
// as 0.95. Each call of the command uses up one of the two queued answers.
TEST_F(PanelCommandsWindow, PoleRoboczeKeepsValuesBelow96) {
  auto w = open();
  QString shownText;
  ModalDialogScript script;
  auto answer = [&shownText](const char* text) {
    // The text pointer is captured by value because the dialog opens after the outer lambda has
    // returned; a reference to its parameter would dangle by then.
    return [&shownText, text](QDialog& d) {
      shownText = d.findChild<QLineEdit*>("EditObszar")->text();
      EXPECT_EQ(d.windowTitle().toStdString(), "Obszar roboczy");
      setEditText(d, "EditObszar", text);
      pressButton(d, "OK");
    };
  };
  script.then(answer("96")).then(answer("95"));
  w->commands().PoleRoboczeClick();
  EXPECT_EQ(shownText.toStdString(), "85%");
  EXPECT_FLOAT_EQ(headerOnDisk().fillFactor, solved.header.fillFactor);
  EXPECT_FLOAT_EQ(state.JobHeader.fillFactor, 0.85f);
  w->commands().PoleRoboczeClick();
  EXPECT_FLOAT_EQ(headerOnDisk().fillFactor, 0.95f);
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_TRUE(w->SpeedButtonPokaz->isEnabled());
}

TEST_F(PanelCommandsWindow, RotationTurnsAtEachArrowAndClosingUnturnedChangesNothing) {
  auto w = open();
  // The built job has no view yet: an axonometric view with Z vertical.
  w->findChild<QAction*>("PionowaZ")->trigger();
  // The baseline is taken after PionowaZ, so later differences come from the rotation dialog
  // alone.
  const TJobHeaderRec axonometric = state.JobHeader;
  const std::vector<PlanePoint> before = state.picture.view.NodeProjection;
  const auto onDisk = readBytes(dir / "RAMA.OGL");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Obroty");
      d.reject();
    });
    w->commands().ObrotClick();
  }
  EXPECT_EQ(readBytes(dir / "RAMA.OGL"), onDisk);
  // Equal sizes are asserted first, since the loop indexes both lists by the length of the earlier
  // one.
  ASSERT_EQ(state.picture.view.NodeProjection.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(state.picture.view.NodeProjection[i].u, before[i].u);
  bool movedWhileOpen = false;
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      setEditText(d, "EditKat", "90");
      d.findChild<UpDown*>("UpDownZ")->click(UpDownButton::Up);
      // Compared before OK is pressed, to show that the arrow itself turns the picture. One moved
      // node is enough, as a turn may leave some coordinates unchanged. The flag also stays false
      // if the dialog never opens.
      for (std::size_t i = 0; i < before.size(); ++i)
        movedWhileOpen |= state.picture.view.NodeProjection[i].u != before[i].u;
      pressButton(d, "OK");
    });
    w->commands().ObrotClick();
  }
  EXPECT_TRUE(movedWhileOpen);
  EXPECT_EQ(headerOnDisk().viewMatrix, state.JobHeader.viewMatrix);
  EXPECT_NE(state.JobHeader.viewMatrix, axonometric.viewMatrix);
  // A free turn leaves 0 here, unlike a direction item such as PionowaY, which writes 2.
  EXPECT_EQ(headerOnDisk().axonometricView, 0);
}

TEST_F(PanelCommandsWindow, OProgramieAndTheViewDirections) {
  auto w = open();
  w->findChild<QAction*>("OProgramie")->trigger();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "INFORMACJA");
  EXPECT_EQ(ui.messages()[0].text, "Wersja z: 2012-02-17");
  w->findChild<QAction*>("RzutXY")->trigger();
  EXPECT_EQ(headerOnDisk().viewProjection, 3);
  w->findChild<QAction*>("PionowaY")->trigger();
  // Choosing an axonometric direction must also clear the projection 3 left by RzutXY.
  EXPECT_EQ(headerOnDisk().viewProjection, 0);
  EXPECT_EQ(headerOnDisk().axonometricView, 2);
}

TEST_F(PanelCommandsWindow, TheSidePanelFollowsTheMenuRange) {
  auto w = open();
  EXPECT_FALSE(w->SpeedButtonNaprezenia->isVisible());
  w->SpeedButtonM->click();
  EXPECT_TRUE(w->SpeedButtonNaprezenia->isVisible());
  EXPECT_TRUE(w->SpeedButtonWyboczenie->isVisible());
  // The tooltip names the range the next click brings, not the current one: with the full range
  // shown it offers the shortened one.
  EXPECT_EQ(w->SpeedButtonM->toolTip().toStdString(), "Skrócony zakres menu");
  w->SpeedButtonM->click();
  EXPECT_FALSE(w->SpeedButtonNaprezenia->isVisible());
  EXPECT_EQ(w->SpeedButtonM->toolTip().toStdString(), "Pełny zakres menu");
}

}  // namespace
}  // namespace tarvo::test

// The internal-force and stress commands of the results window on the
// computed portal frame, end to end: the read-outs through their options,
// the list of a bar picked by window, the stress menu, the start of a
// course and the diagram flip kept in <job>.ZKB.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/window/mode_commands.h"
#include "postra/window/pick_commands.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/results_window_fixture.h"
#include "tests/support/postra/bar_jobs.h"

namespace tarvo::test {
namespace {

using I = ModeItem;

// Works the shown window through its own handlers: a mode button, a menu item, then the mouse on
// the picture. A dialog opened by a menu item or by the end of a pick is modal and blocks the
// caller, so each test queues its answers in a ModalDialogScript beforehand and checks remaining()
// to see that they were used. The outcome is read from the shared state, the rows of the list
// dialogs or the job files.
class ForceWindow : public ShownResultsWindow {
 protected:
  void SetUp() override {
    ShownResultsWindow::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so without this check the
    // setup would go on with a window that may not exist.
    if (HasFatalFailure()) return;
    fullMenusAndTightPicks();
  }
  // Calculation nodes 2 and 3 are the top corners (0, 0, 3) and (4, 0, 3).
  QPoint at(std::int32_t node) const { return nodeOnPicture(state, node); }
  void click(QPoint p) { clickPicture(*w, p); }
  void drag(QPoint from, QPoint to) { dragOnPicture(*w, from, to); }
  void grab(const char* name) { grabWindow(*w, name); }
  // The tools the pick menu offers, by object name.
  std::vector<std::string> offeredTools() {
    // The popup handler is called directly, so the offered tools can be read without showing the
    // menu. QAction::isVisible() tells whether an item is offered, not whether it is on the
    // screen.
    w->picks().PopupMenuWyborPopup();
    std::vector<std::string> names;
    for (QAction* a : w->PopupMenuWybor->actions())
      if (!a->isSeparator() && a->isVisible()) names.push_back(a->objectName().toStdString());
    return names;
  }
};

TEST_F(ForceWindow, ForceReadoutOfACornerLabelsBothBarsEnds) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt sił wewnętrznych");
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Forces, I::Odczyt);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state.pick.CurrentPrompt, "Odczyt sił wewnętrznych - wybierz miejsce");
  click(at(2));
  // The corner ends bars 1 and 2: a place at each.
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 2u);
  EXPECT_EQ(state.later.readouts.marks.labels.size(), 2u);
  grab("force_readout.png");
  w->SpeedButtonZakoncz->click();
  EXPECT_FALSE(state.later.PickActive);
  // Ending the pick keeps the places already read; a later read-out in the same window has to
  // reckon with them.
  EXPECT_EQ(state.later.ReadoutPlaces.size(), 2u);
}

TEST_F(ForceWindow, ForceListOfTheBeamPickedByWindow) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  ModalDialogScript script;
  std::vector<std::string> lines;
  std::string caption;
  script
      .then([](QDialog& d) {
        // click() emits clicked as a user's press does, whereas setChecked() would emit only
        // toggled.
        d.findChild<QCheckBox*>("CheckBoxP")->click();
        setEditText(d, "EditP", "1 m");
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        caption = d.windowTitle().toStdString();
        lines = listRows(d);
        if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
          d.grab().save(QString::fromUtf8(folder) + "/force_list.png");
        pressButton(d, "ButtonOK");
      });
  w->modes().itemClick(ResultMenu::Forces, I::Lista);
  EXPECT_EQ(state.pick.CurrentPrompt, "Lista sił wewnętrznych - wybierz belki");
  EXPECT_EQ(offeredTools(), (std::vector<std::string>{"WyborOknem", "Lukiem", "Odchylka", "Zakoncz"}));
  // The margin of 6 pixels puts both ends of the beam inside the window. Each column has just one
  // end in it and is not picked, so the list holds bar 2 alone.
  drag(at(2) + QPoint(-6, -6), at(3) + QPoint(6, 6));
  // The second dialog, the list itself, opens as soon as the drag ends, with no further command.
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(caption, "Lista sił wewnętrznych");
  // The beam of 4 m: its two ends and int(0.999 x 4 / 1) = 3 points between.
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(state.later.LastListPick, (std::vector<std::int32_t>{2}));
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_FALSE(state.pick.flag(PendingAction::ForceList));

  // "Stara lista" lists the beam again without a pick.
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  EXPECT_TRUE(state.resultMenus.item(ResultMenu::Forces, I::StaraLista).visible);
  // Emptied so that the five rows of the first list cannot pass for the second if no dialog opens.
  lines.clear();
  // One step is enough here: the options are not asked again, and the five rows show that the 1 m
  // spacing is still in force.
  script.then([&](QDialog& d) {
    lines = listRows(d);
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Forces, I::StaraLista);
  EXPECT_EQ(lines.size(), 5u);
}

TEST_F(ForceWindow, StressMenuReadoutAndList) {
  // Not on the deflected model: there the read-outs and the course are not offered.
  state.modes.DeflectedView = false;
  w->modes().modeButtonClick(ResultMenu::Stresses, false);
  EXPECT_TRUE(state.modes.StressMode);
  EXPECT_TRUE(w->modes().action(ResultMenu::Stresses, I::NormalnePlus)->isVisible());
  EXPECT_FALSE(w->modes().action(ResultMenu::Stresses, I::Normalne)->isVisible());
  EXPECT_TRUE(w->modes().action(ResultMenu::Stresses, I::PrzebiegNaprezen)->isVisible());
  grab("stress_colour_map.png");
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt naprężeń");
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Stresses, I::OdczytWartosci);
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state.pick.CurrentPrompt, "Odczyt naprężeń - wybierz miejsce");
  click(at(3));
  // Node 3 is where the beam meets the second column, so one click gives a place on each of the
  // two bars.
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 2u);
  EXPECT_EQ(state.later.readouts.marks.labels.size(), 2u);
  grab("stress_readout.png");
  w->SpeedButtonZakoncz->click();

  std::string caption;
  std::vector<std::string> lines;
  // Two dialogs follow each other: the options, accepted as they stand, then the list after the
  // drag.
  script.then([](QDialog& d) { pressButton(d, "ButtonOK"); })
      .then([&](QDialog& d) {
        caption = d.windowTitle().toStdString();
        lines = listRows(d);
        if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
          d.grab().save(QString::fromUtf8(folder) + "/stress_list.png");
        pressButton(d, "ButtonOK");
      });
  w->modes().itemClick(ResultMenu::Stresses, I::ListaWartosci);
  drag(at(2) + QPoint(-6, -6), at(3) + QPoint(6, 6));
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_EQ(caption, "Lista naprężeń [MPa]");
  // Only the two ends of the beam: CheckBoxP is left alone here, so there are no points between
  // them, unlike the five rows of the force list.
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ForceWindow, CourseStartOffersThePathTools) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  w->modes().itemClick(ResultMenu::Forces, I::Przebieg);
  EXPECT_EQ(state.pick.CurrentPrompt, "Przebiegi sił wewnętrznych");
  EXPECT_EQ(state.later.selectionTool, static_cast<int>(SelectionTool::Segment));
  // The path pick starts with "Odcinkiem" where the list pick has "WyborOknem"; the other three
  // tools are the same.
  EXPECT_EQ(offeredTools(), (std::vector<std::string>{"Odcinkiem", "Lukiem", "Odchylka", "Zakoncz"}));
  // The chain starts at a corner: a node that ends a bar.
  click(at(2));
  ASSERT_EQ(state.picture.view.PickPoints.size(), 1u);
  EXPECT_EQ(state.picture.view.PickPoints[0].number, 2);
  grab("course_pick.png");
  w->SpeedButtonZakoncz->click();
}

TEST_F(ForceWindow, FlippedDiagramsAreKeptInTheJob) {
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  grab("diagrams_before_flip.png");
  w->modes().itemClick(ResultMenu::Forces, I::ZmianaStrony);
  EXPECT_EQ(state.pick.CurrentPrompt, "Wybierz belki do odwrócenia wykresu");
  drag(at(2) + QPoint(-6, -6), at(3) + QPoint(6, 6));
  w->SpeedButtonZakoncz->click();
  // Guards the indexing below. The flags are indexed by bar number less one: [0] is the first
  // column, outside the window and still 1, and [1] is the beam, turned to -1.
  ASSERT_GE(state.DiagramSideFlags.size(), 3u);
  EXPECT_EQ(state.DiagramSideFlags[0], 1);
  EXPECT_EQ(state.DiagramSideFlags[1], -1);
  grab("diagrams_after_flip.png");
  // Read back from the disk, since the flip has to outlast the window's state.
  auto sides = JobFiles(dir / "RAMA").readAll(files::kZKB);
  ASSERT_TRUE(sides.isOk()) << sides.message();
  ASSERT_GE(sides->size(), 2u);
  EXPECT_EQ((*sides)[1].side, -1);
}

// The two cantilevers of a rectangle in their own window: the read-outs
// at the clamp and inside a bar give the section formulas.
class RectangleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    JobBuilder b(dir.path(), "PROSTO", ModelKind::SpaceFrame);
    rectangles(b);
    // The job must be solved before the window is constructed, as the window opens its results
    // file.
    ASSERT_EQ(prepareAndSolve(b).outcome.end, RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "PROSTO.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    state.modes.DeflectedView = false;
    setPickTolerance(state, 0.01);
  }
  QPoint at(std::int32_t node) const { return nodeOnPicture(state, node); }
  void click(QPoint p) { clickPicture(*w, p); }
  // Joins the lines of all labels in order, so that a test can compare everything written on the
  // picture at once.
  std::vector<std::string> labelLines() const {
    std::vector<std::string> lines;
    for (const auto& label : state.later.readouts.marks.labels)
      for (const std::string& line : label.lines) lines.push_back(line);
    return lines;
  }
  void grab(const char* name) { grabWindow(*w, name); }
  // The order of the members matters: they are destroyed in reverse, so the window goes first,
  // while the state, settings and user interface it was given still exist, and the folder with the
  // job files goes last.
  TempFolder dir;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
};

TEST_F(RectangleWindow, StressesAtTheClampAndForcesInsideTheBar) {
  w->modes().modeButtonClick(ResultMenu::Stresses, false);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt naprężeń");
    d.findChild<QCheckBox*>("CheckBoxX")->setChecked(true);
    d.findChild<QCheckBox*>("CheckBoxY")->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  w->modes().itemClick(ResultMenu::Stresses, I::OdczytWartosci);
  EXPECT_EQ(script.remaining(), 0u);
  click(at(1));
  // The clamped node ends a single bar, so there is one place and not the two found at a frame
  // corner.
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  // sigma+ = 1.25 + 9.375, sigma- = 1.25 - 9.375 MPa, in the job's whole numbers.
  EXPECT_EQ(labelLines(), (std::vector<std::string>{"ne=1", "s=11 MPa", "s=-8 MPa"}));
  grab("rectangle_stresses.png");
  w->SpeedButtonZakoncz->click();

  // Inside the first bar at its middle: N = 100 kN, M = 10 x 2.5 = 25 kNm.
  w->modes().modeButtonClick(ResultMenu::Forces, false);
  w->modes().itemClick(ResultMenu::Forces, I::My);
  // The ended stress read-out leaves its place behind; cleared here so that the count of one below
  // is the force read-out's own.
  state.later.ReadoutPlaces.clear();
  script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });
  w->modes().itemClick(ResultMenu::Forces, I::Odczyt);
  // The midpoint of the two nodes on the screen lies on the bar but away from its ends, so the
  // place has node 0 and is given by bar and relative position.
  click((at(1) + at(2)) / 2);
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 1u);
  EXPECT_EQ(state.later.ReadoutPlaces[0].node, 0);
  EXPECT_EQ(state.later.ReadoutPlaces[0].bar, 1);
  // The click falls on a whole pixel, so the position is only near 0.5.
  EXPECT_NEAR(state.later.ReadoutPlaces[0].position, 0.5, 0.02);
  grab("rectangle_forces.png");
  const std::vector<std::string> lines = labelLines();
  ASSERT_EQ(lines.size(), 1u);
  // Either sign passes: the test checks the size of the moment and not its sign convention.
  EXPECT_TRUE(lines[0] == "25 kNm" || lines[0] == "-25 kNm") << lines[0];
}

}  // namespace
}  // namespace tarvo::test

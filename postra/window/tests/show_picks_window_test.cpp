// The pick tools and the show menu's read-outs of the results window on the
// computed portal frame, driven through their menu items, the mouse and the
// one-value dialogs.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "common/ui/one_value_dialog.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/window/pick_commands.h"
#include "postra/window/panel_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

using Items = std::vector<std::int32_t>;

// Replays a user's picks on the portal: a menu item arms an action, simulated mouse presses choose
// nodes, and the outcome is read back from the shared `state`. Setup must run first, because it
// finds the four corner nodes and fixes the tolerance that every gesture relies on. Gestures call
// the pick handlers directly, so no event loop stands between a click and its check. Modal dialogs
// are answered by a script that has to be queued before the menu item that opens them is
// triggered.
class ShowPicksWindow : public ShownResultsWindow {
 protected:
  void SetUp() override {
    ShownResultsWindow::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so without this check the lines
    // below would go on with no window created.
    if (HasFatalFailure()) return;
    // The portal's calculation nodes by their place: feet and top corners.
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{0, 0, 3}, Vec3{4, 0, 3}, Vec3{4, 0, 0}}) {
      const auto& nodes = state.model.CalcNodes;
      // Node numbers count from 1 while the arrays count from 0, hence k + 1 here and the - 1 in
      // the two point helpers. Coordinates are compared exactly.
      for (std::size_t k = 0; k < state.model.calcNodeCount(); ++k)
        if (nodes[k].x == p.x && nodes[k].y == p.y && nodes[k].z == p.z) corner.push_back(static_cast<std::int32_t>(k + 1));
    }
    // A corner with no node, or with two, would shift the later indices. The tests use 0 to 3 as
    // left foot, left top, right top, right foot.
    ASSERT_EQ(corner.size(), 4u);
    setPickTolerance(state, 0.01);
    ASSERT_TRUE(state.modes.DeflectedView);
    ASSERT_NE(at(2), undeformed(2));  // the picks see the deflected shape
  }
  QAction* pokaz(const char* name) { return w->commands().PopupMenuPokaz->findChild<QAction*>(name); }
  QAction* wybor(const char* name) { return w->PopupMenuWybor->findChild<QAction*>(name); }
  // Where a click finds a corner: on the deflected shape of the shown
  // variant, as the window opens.
  QPoint at(int cornerIndex) const {
    // Takes a corner index from 0 to 3 and hides the base fixture's `at`, which expects a node
    // number.
    const ScreenPoint p = pickScreenPoint(state, static_cast<std::size_t>(corner[static_cast<std::size_t>(cornerIndex)]) - 1);
    return {p.x, p.y};
  }
  // Where the corner stands undeformed: the polygon's nodes.
  QPoint undeformed(int cornerIndex) const {
    const ScreenPoint p = state.picture.view.NodeScreenPoints[static_cast<std::size_t>(corner[static_cast<std::size_t>(cornerIndex)]) - 1];
    return {p.x, p.y};
  }
  // The picture's mouse handlers, as its events run them (the legend panel
  // may lie over the picture's corner, where a synthesized event would go).
  void click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    // Also hides the base `click`. A right press is sent without its release; the left button gets
    // both.
    w->picks().PaintBoxSzkicMouseDown(button, {}, p.x(), p.y());
    if (button == Qt::LeftButton) w->picks().PaintBoxSzkicMouseUp(button, {}, p.x(), p.y());
  }
  void drag(QPoint from, QPoint to) {
    w->picks().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, from.x(), from.y());
    w->picks().PaintBoxSzkicMouseMove({}, to.x(), to.y());
    w->picks().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, to.x(), to.y());
  }
  Items corners(std::initializer_list<int> indices) const {
    Items items;
    for (int i : indices) items.push_back(corner[static_cast<std::size_t>(i)]);
    return items;
  }

  Items corner;  // calculation nodes of (0,0,0), (0,0,3), (4,0,3), (4,0,0)
};

// "Czytaj wsp." runs the coordinate read-out's finish with each tool; the
// read-outs gather what each tool picked.
TEST_F(ShowPicksWindow, EachToolFromItsItemPicksWithTheMouseAndRunsThePendingAction) {
  state.options.fullMenu = true;
  struct Case {
    const char* tool;
    std::function<void()> gesture;
    Items picked;
    bool modeGoesOn;
  };
  const QPoint outside{5, 40};
  // `modeGoesOn` is whether the pick is still active after the gesture has finished. Only the
  // broken line, ended by the right button, switches it off. The plane needs three clicks yet
  // yields all four corners, since the fourth also lies at y = 0.
  const Case cases[] = {
      {"WyborOknem", [&] { drag(at(1) - QPoint{20, 20}, at(2) + QPoint{20, 20}); }, corners({1, 2}), true},
      {"Odcinkiem", [&] { click(at(1)), click(at(2)); }, corners({1, 2}), true},
      {"LiniaLamana", [&] { click(at(0)), click(at(1)), click(at(2)), click(outside, Qt::RightButton); },
       corners({0, 1, 2}), false},
      {"Lukiem", [&] { click(at(0)), click(at(1)), click(at(2)); }, corners({0, 1, 2}), true},
      {"Wielokatem",
       [&] {
         // Four clicks draw a box 20 pixels outside the two top corners, measured from their
         // undeformed places because this tool tests those and not the deflected ones.
         for (QPoint p : {undeformed(1) + QPoint{-20, -20}, undeformed(2) + QPoint{20, -20},
                          undeformed(2) + QPoint{20, 20}, undeformed(1) + QPoint{-20, 20}})
           click(p);
         // A grab of the pick under way, for a look: prompt, tool and rubber band.
         w->picks().PaintBoxSzkicMouseMove({}, 300, 400);
         // The picture is written only when the environment variable names a folder; an ordinary
         // run leaves no file.
         if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
           w->PaintBoxSzkic->grab().save(QString::fromUtf8(folder) + "/show_picks.png");
         click(outside, Qt::RightButton);
       },
       corners({1, 2}), true},
      {"Plaszczyzna", [&] { click(at(0)), click(at(1)), click(at(2)); }, corners({0, 1, 2, 3}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    // Read-outs accumulate over picks, so the previous tool's nodes would otherwise be counted
    // with this one's.
    state.later.CoordinateReadouts.clear();
    pokaz("CzytajWsp")->trigger();
    EXPECT_EQ(state.pick.CurrentPrompt, "Odczyt współrzędnych - wybierz węzły");
    EXPECT_TRUE(state.pick.flag(PendingAction::CoordinateReadout));
    wybor(c.tool)->trigger();
    c.gesture();
    Items read = state.later.CoordinateReadouts;
    // The plane tool's result is compared as a set, so both sides are sorted. For the other tools
    // the order of picking is part of the expectation.
    if (c.picked.size() > 2 && std::string(c.tool) == "Plaszczyzna") std::sort(read.begin(), read.end());
    Items expected = c.picked;
    if (std::string(c.tool) == "Plaszczyzna") std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(state.drawing.checks.coordinates);
    EXPECT_EQ(state.later.PickActive, c.modeGoesOn);
    EXPECT_TRUE(state.pick.PickedItems.empty());
    // Ends the mode that most tools leave running, so the next case starts from a fresh command.
    w->SpeedButtonZakoncz->click();
  }
}

TEST_F(ShowPicksWindow, ZakonczClearsTheFlagsAndKeepsTheReadoutPlaces) {
  w->picks().startPick(PendingAction::DeflectionReadout, PickTarget::Nodes, "Odczyt ugięć - wybierz miejsca");
  click(at(1));
  // The same node again is not dropped: it becomes a second place, with stacking index 1.
  click(at(1));
  ASSERT_EQ(state.later.ReadoutPlaces.size(), 2u);
  EXPECT_EQ(state.later.ReadoutPlaces[1].stackingIndex, 1);
  EXPECT_EQ(state.later.ReadoutFinishCount, 2);
  w->SpeedButtonZakoncz->click();
  for (int k = 1; k <= kPendingActionCount; ++k) {
    const auto a = static_cast<PendingAction>(k);
    // These three flags are left out of the check; every other pending action must be down.
    if (a != PendingAction::ZoomWindow && a != PendingAction::SubgradeList && a != PendingAction::CoursePick) {
      EXPECT_FALSE(state.pick.flag(a)) << k;
    }
  }
  EXPECT_FALSE(state.later.PickActive);
  EXPECT_EQ(state.later.ReadoutPlaces.size(), 2u);
  EXPECT_EQ(state.later.ReadoutFinishCount, 0);
  EXPECT_TRUE(state.later.ShowToolInPrompt);
}

// The tolerance dialog from "Odchyłka" of "Pokaż": what each entry leaves.
TEST_F(ShowPicksWindow, TheToleranceDialogChecksWhatIsTyped) {
  struct Case {
    const char* typed;
    const char* button;
    std::vector<bool> answers;
    double tolerance;
    const char* message;
  };
  // Each case starts from 0.05. Typing 0 falls back to 0.01 with a message; 0.2 asks first, and
  // "no" gives 0.1 while "yes" keeps 0.2; a negative entry or a cancel leaves 0.05 silently.
  const Case cases[] = {
      {"0", "ButtonOK", {}, 0.01, "Przyjęto odchyłkę 0,01 m"},
      {"0,2", "ButtonOK", {false}, 0.1, "Odchyłka większa od 0,1 m"},
      {"0,2", "ButtonOK", {true}, 0.2, "Odchyłka większa od 0,1 m"},
      {"-0,5", "ButtonOK", {}, 0.05, nullptr},
      {"0,03", "SpeedButtonAnuluj", {}, 0.05, nullptr},
      {"0,03", "ButtonOK", {}, 0.03, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.button);
    setPickTolerance(state, 0.05);
    for (bool a : c.answers) ui.addAnswer(a);
    // Messages pile up over the cases, so only the growth since this point is checked. A question
    // counts as one message whatever its answer.
    const std::size_t said = ui.messages().size();
    state.DialogPlace = {40, 50};
    QString opened;
    ModalDialogScript script;
    // Runs while the dialog is open inside the trigger below. The reference cast throws if a
    // different dialog appears.
    script.then([&](QDialog& d) {
      auto& dialog = dynamic_cast<TFormOdchylka&>(d);
      EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Odchyłka od linii i łuku"));
      opened = dialog.EditOdchylka->text();
      dialog.EditOdchylka->setText(QString::fromUtf8(c.typed));
      pressButton(d, c.button);
    });
    pokaz("Odchylka")->trigger();
    EXPECT_TRUE(script.unanswered().isEmpty());
    EXPECT_EQ(opened, QString::fromUtf8("0,05 m"));
    EXPECT_NEAR(state.pickTolerance, c.tolerance, 1e-7);
    EXPECT_FLOAT_EQ(state.JobHeader.pickTolerance, static_cast<float>(c.tolerance));
    ASSERT_EQ(ui.messages().size(), said + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(ui.messages().back().text, c.message);
    }
    EXPECT_TRUE(state.panel.mainButtonsEnabled);
  }
  setPickTolerance(state, 0.01);
  // The menu is opened and hidden once before its caption, which carries the current tolerance, is
  // read.
  w->commands().SpeedButtonPokazClick();
  w->commands().PopupMenuPokaz->hide();
  EXPECT_EQ(pokaz("Odchylka")->text(), QString::fromUtf8("Odchyłka (0,01 m)"));
  // The pick menu's own item keeps its caption.
  EXPECT_EQ(wybor("Odchylka")->text(), QString::fromUtf8("O&dchyłka.."));
}

TEST_F(ShowPicksWindow, TheHingeIconDialogShowsTheSizePlusOneAndRefusesANonInteger) {
  struct Case {
    const char* typed;
    int size;
  };
  // The order matters, as each case inherits the size left by the one before: "abc" opens showing
  // 8 and keeps 7, then "3" opens showing 8 again and leaves 3.
  for (const Case& c : {Case{"7", 7}, Case{"abc", 7}, Case{"3", 3}}) {
    SCOPED_TRACE(c.typed);
    const int before = state.settings.hingeIconSize;
    QString opened;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& dialog = dynamic_cast<TFormOdchylka&>(d);
      EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Ikona [pixels]"));
      opened = dialog.EditOdchylka->text();
      dialog.EditOdchylka->setText(QString::fromUtf8(c.typed));
      pressButton(d, "ButtonOK");
    });
    pokaz("IkonaPrzegubu")->trigger();
    EXPECT_EQ(opened, QString::number(before + 1));
    EXPECT_EQ(state.settings.hingeIconSize, c.size);
  }
  std::string stored;
  ASSERT_TRUE(settings.RegReadString(setup_key::kClose, "IkonaPrg", stored));
  EXPECT_EQ(stored, "3");
  EXPECT_TRUE(pokaz("Przeguby")->isChecked());
  // Only the "abc" entry speaks; both numbers are accepted without a message.
  EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ShowPicksWindow, ADimensionOfTwoNodesOffBothAxesAsksItsDirection) {
  w->commands().PopupMenuOsie->findChild<QAction*>("RzutXZ")->trigger();
  ASSERT_EQ(state.JobHeader.viewProjection, 2);
  pokaz("NowyWymiar")->trigger();
  EXPECT_EQ(state.pick.CurrentPrompt, "Wymiary - wybierz węzły");
  // Corners 0 and 2 differ by 4 in X and by 3 in Z, so neither direction is implied and the menu
  // has to ask.
  click(at(0));
  click(at(2));
  ASSERT_TRUE(dimensionDirectionOpen(state));
  EXPECT_TRUE(w->commands().PopupMenuWymiar->isVisible());
  w->commands().PopupMenuWymiar->findChild<QAction*>("Pionowo")->trigger();
  // Triggering the action from code does not close the popup as a mouse choice would, so it is
  // hidden by hand.
  w->commands().PopupMenuWymiar->hide();
  EXPECT_EQ(state.pick.CurrentPrompt, "Ustal miejsce wymiaru");
  // The third click picks no node; it places the dimension line, here 30 pixels left of the foot.
  click(at(0) + QPoint{-30, 0});
  ASSERT_EQ(state.later.DimensionList.size(), 1u);
  const DimensionRec& d = state.later.DimensionList[0];
  EXPECT_EQ(d.vertical, 1);
  EXPECT_EQ(d.projection, 2);
  EXPECT_DOUBLE_EQ(d.value, 3.0);  // the Z difference of the two corners
  EXPECT_TRUE(state.drawing.checks.userDimensions);
}

}  // namespace
}  // namespace tarvo::test

// Arcs, spirals, cables and a bar switched off in a scheme, in the running
// editor on the portal: the menu items, the dialogs answered, the picks
// clicked on the sketch, and what reaches the job files.

#include <QAction>
#include <QMenu>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/window/sketch_box.h"

namespace tarvo::test {
namespace {

// Drives the curve, cable and switch-off commands of a running editor as a user would, then
// compares the written records with geometry worked out by hand. A menu item raises a pending
// flag, scripted answers fill in the dialogs, and picks go straight to the sketch's mouse handlers
// at the screen points the view holds. Dialog answers must be scripted before the action that
// opens the dialog. The arc asks for its values before the picks and the spiral after them; these
// commands end with their last pick, while the cable and switch-off picks are ended explicitly.
class EditorCurves : public EditorTest {
 protected:
  // Node numbers start at 1 and the table at 0. The point is looked up at each call, so a pick
  // follows the picture when it has been refitted or has gained nodes.
  void clickNode(std::int32_t node) {
    const ScreenPoint p = state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  // The middle of the bar is clicked because its ends are shared with neighbouring bars and would
  // not tell which one is meant.
  void clickBar(std::int32_t bar) {
    const ScreenPoint p = state().view.BarMidPoints[static_cast<std::size_t>(bar - 1)];
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  // Reads the store in memory, so checks that take node numbers from the bar file also show that
  // file and store agree.
  Vec3 nodeAt(std::int32_t n) { return positionOf(state().store.node(n)); }
  // A space frame, the knee of a column and a beam from it (with a brace
  // back to the foot when asked), opened with the extended menus.
  void startKnee(bool brace) {
    JobBuilder b(folder.path(), "RAMA", ModelKind::SpaceFrame);
    b.node(0, 0, 0);
    b.node(0, 0, 4);
    b.node(6, 0, 4);
    b.bar(1, 2);
    b.bar(2, 3);
    // The brace makes three bars instead of two, which is the count the tests add their new bars
    // to.
    if (brace) b.bar(3, 1);
    b.material();
    b.section("IPE", 50, 3000);
    b.header().viewProjection = 2;  // onto XZ, where the three nodes stand apart
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job()}));
    window().show();
    fullMenus();
  }
  // The extended menus ("M" down) offer arcs, spirals and cables.
  void fullMenus() {
    // The button toggles, so it is clicked only when up; another click would take the extended
    // menus away again.
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
};

TEST_F(EditorCurves, AnArcThroughThreeNodesOfThePortal) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.show();
  fullMenus();
  EditorState& s = state();
  w.mainButton(MainButton::Elements)->click();
  QAction* arc = item("DodajLuk");
  ASSERT_TRUE(arc->isEnabled());
  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditL", "6");
    pressButton(d, "ButtonOK");
  });
  arc->trigger();
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Pręty na łuku")});
  ASSERT_TRUE(s.flags.ArcBarsPending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz początek łuku");
  // The circle through the feet and the left knee: centre (3, 0, 2).
  clickNode(1);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz punkt pośredni");
  clickNode(2);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz koniec łuku");
  clickNode(4);
  EXPECT_FALSE(s.flags.ArcBarsPending) << "a generated arc ends the command";
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  // Three bars of the portal and the six asked for in the dialog.
  ASSERT_EQ(bars.size(), 3u + 6u);
  EXPECT_EQ(headerOf(s.store.job).barCount, 9);
  EXPECT_EQ(headerOf(s.store.job).nodeCount, s.store.header.nodeCount);
  // From the centre (3, 0, 2) to the left foot (0, 0, 0) is 3 across and 2 down, so the radius is
  // the root of 9 + 4.
  const double radius = std::sqrt(13.0);
  // New bars follow the portal's three, so index 3 is the first bar of the arc; both ends of each
  // must lie on the circle.
  for (std::size_t b = 3; b < bars.size(); ++b)
    for (std::int32_t n : {bars[b].firstNode, bars[b].secondNode})
      EXPECT_NEAR(norm(nodeAt(n) - Vec3{3, 0, 2}), radius, 1e-6);
  EXPECT_EQ(bars.back().secondNode, 4) << "the arc ends on the right foot";
  const QImage picture = w.PaintBoxSzkic->grab().toImage();
  auto screen = [&](std::int32_t node) { return s.view.NodeScreenPoints[static_cast<std::size_t>(node - 1)]; };
  // darkAlong takes 17 points between a tenth and nine tenths of the bar, so more than 0.8 means
  // at least 14 of them lie on or beside a dark pixel.
  EXPECT_GT(darkAlong(picture, screen(bars[5].firstNode), screen(bars[5].secondNode)), 0.8);
}

TEST_F(EditorCurves, AnArcThroughAFootAFreePointAndTheOtherFootLiesOnItsCircle) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.show();
  fullMenus();
  EditorState& s = state();
  w.mainButton(MainButton::Elements)->click();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditL", "8");
    pressButton(d, "ButtonOK");
  });
  item("DodajLuk")->trigger();
  ASSERT_TRUE(s.flags.ArcBarsPending);
  clickNode(1);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz punkt pośredni");
  // The free place at (3, 3) in XZ, between the feet and below the beam.
  const ScreenPoint foot = s.view.NodeScreenPoints[0], far = s.view.NodeScreenPoints[2];
  // Half of the 6 m span gives x = 3, and three quarters of the 4 m height gives z = 3, both in
  // pixels counted from the left foot.
  const int x = foot.x + (far.x - foot.x) / 2, y = foot.y + (far.y - foot.y) * 3 / 4;
  QString shownX, shownZ;
  // Scripted before the click, as clicking a place without a node opens the coordinate dialog at
  // once.
  script.then([&](QDialog& d) {
    shownX = d.findChild<QLineEdit*>("EditX")->text();
    shownZ = d.findChild<QLineEdit*>("EditZ")->text();
    // A click is only as exact as a pixel, so the round values are typed over the shown ones to
    // make the expected circle exact.
    setEditText(d, "EditX", "3 m");
    setEditText(d, "EditZ", "3 m");
    pressButton(d, "ButtonOK");
  });
  w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, x, y);
  w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, x, y);
  EXPECT_EQ(script.answered().value(1), QString::fromUtf8("Współrzędne"));
  EXPECT_NEAR(ParseReal(shownX.toStdString()), 3, 0.1) << "the dialog opens on the clicked place";
  EXPECT_NEAR(ParseReal(shownZ.toStdString()), 3, 0.1);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz koniec łuku");
  ASSERT_EQ(s.view.PickPoints.size(), 2u);
  const std::int32_t typed = s.view.PickPoints.back().number;
  // The portal has four nodes, so the typed point becomes node 5.
  ASSERT_EQ(typed, 5);
  ASSERT_GE(s.view.NodeScreenPoints.size(), 5u) << "the typed node is shown, so the path starts at it";
  EXPECT_NEAR(s.view.NodeScreenPoints[4].x, x, 3);
  EXPECT_NEAR(s.view.NodeScreenPoints[4].y, y, 3);
  clickNode(4);
  EXPECT_FALSE(s.flags.ArcBarsPending);
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  ASSERT_EQ(bars.size(), 3u + 8u);
  // The circle through (0, 0), (3, 3) and (6, 0) of the XZ plane: centre
  // (3, 0), radius 3.
  for (std::size_t b = 3; b < bars.size(); ++b)
    for (std::int32_t n : {bars[b].firstNode, bars[b].secondNode}) {
      EXPECT_NEAR(norm(nodeAt(n) - Vec3{3, 0, 0}), 3.0, 1e-3) << "node " << n;
      // Points of the plane frame must stay in XZ, hence the exact comparison.
      EXPECT_EQ(nodeAt(n).y, 0);
    }
  EXPECT_EQ(bars[3].firstNode, 1);
  EXPECT_EQ(bars.back().secondNode, 4);
}

TEST_F(EditorCurves, ASpiralAboutTheLeftColumn) {
  startKnee(true);
  TFormDane& w = window();
  EditorState& s = state();
  w.mainButton(MainButton::Elements)->click();
  ASSERT_TRUE(item("Spirala")->isVisible());
  item("Spirala")->trigger();
  ASSERT_TRUE(s.flags.SpiralPending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybieranie promienia i osi spirali");
  ModalDialogScript script;
  // The dialog comes up after the third pick and is accepted with the values it offers.
  script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });
  clickNode(3);  // the start, 6 m from the axis
  // Nodes 1 and 2, the foot and the knee of the column, give the axis.
  clickNode(1);
  clickNode(2);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Elementy na spirali")});
  EXPECT_FALSE(s.flags.SpiralPending);
  // The radius is taken from the picks: node 3 at (6, 0, 4) is 6 m from the line x = 0, y = 0.
  EXPECT_EQ(s.data.spiralSettings.StartRadius, 6);
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  ASSERT_EQ(bars.size(), 3u + 18u);
  // Half a turn of 3 m a turn from (6, 0, 4): the end at (−6, 0, 5.5).
  EXPECT_NEAR(norm(nodeAt(bars.back().secondNode) - Vec3{-6, 0, 5.5}), 0, 1e-6);
  // There are as many direction points as spiral bars.
  EXPECT_EQ(records<TDirectionPointRec>(s.store.job, "KIE").size(), 18u);
}

// "Powiel elementy..", the spiral: the motif's points, then the spiral
// dialog, then the copies turned 90° and raised 0.75 m each.
TEST_F(EditorCurves, TheDuplicationCarriesABeamAlongASpiral) {
  startKnee(false);
  TFormDane& w = window();
  EditorState& s = state();
  w.mainButton(MainButton::Elements)->click();
  item("PowielBelki")->trigger();
  ASSERT_TRUE(s.flags.DuplicatePending);
  ModalDialogScript script;
  // This step only chooses the spiral and presses no ButtonOK; the command goes on to the picks of
  // radius and axis.
  script.then([](QDialog& d) {
    QRadioButton* spiral = d.findChild<QRadioButton*>("RadioButtonSpirala");
    ASSERT_TRUE(spiral->isEnabled());
    spiral->click();
  });
  script.then([](QDialog& d) {
    setEditText(d, "EditKat", "90°");
    setEditText(d, "EditLicz", "2");
    pressButton(d, "ButtonOK");
  });
  // A window around the beam alone.
  const ScreenPoint left = s.view.NodeScreenPoints[1], right = s.view.NodeScreenPoints[2];
  // The window reaches 10 pixels past both ends of the beam, so the column's foot stays outside
  // and the column is not part of the motif.
  w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, left.x - 10, left.y - 10);
  w.PaintBoxSzkicMouseMove({}, right.x + 10, right.y + 10);
  w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, right.x + 10, right.y + 10);
  ASSERT_EQ(script.answered().size(), 1);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybieranie promienia i osi spirali");
  clickNode(3);
  clickNode(1);
  clickNode(2);
  ASSERT_EQ(script.answered().size(), 2);
  EXPECT_FALSE(s.flags.DuplicatePending);
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  // Two bars of the knee and two copies of the beam.
  ASSERT_EQ(bars.size(), 4u);
  // The beam's first end lies on the axis, so turning leaves it in place and it only rises from 4
  // to 4.75.
  EXPECT_NEAR(norm(nodeAt(bars[2].firstNode) - Vec3{0, 0, 4.75}), 0, 1e-9);
  EXPECT_NEAR(norm(nodeAt(bars[2].secondNode) - Vec3{0, 6, 4.75}), 0, 1e-9);
  // The second copy has turned 180° and risen twice 0.75 m, which takes (6, 0, 4) to (-6, 0, 5.5).
  EXPECT_NEAR(norm(nodeAt(bars[3].secondNode) - Vec3{-6, 0, 5.5}), 0, 1e-9);
}

TEST_F(EditorCurves, ACableAndABarSwitchedOffInAScheme) {
  // writePortal adds "Stałe" before it calls this, so "Wiatr" is scheme 2, the one made current
  // further down.
  writePortal("RAMA", "Portal", [](JobBuilder& b) { b.scheme("Wiatr"); });
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.show();
  fullMenus();
  EditorState& s = state();
  w.mainButton(MainButton::Elements)->click();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditSilaC", "25");
    pressButton(d, "ButtonOK");
  });
  item("ZadajCieg")->trigger();
  ASSERT_TRUE(s.flags.CablesPending);
  EXPECT_TRUE(item("PokazCieg")->isChecked());
  clickBar(2);
  // Any number of bars may be picked for a cable, so the command stays pending until the picking
  // is ended here.
  w.ZakonczWyborClick();
  EXPECT_FALSE(s.flags.CablesPending);
  EXPECT_EQ(s.store.BarTable()[1].kind, 3);
  // The force of 25 typed in the dialog is kept with a minus sign in the field shared with the
  // design length.
  EXPECT_EQ(s.store.BarTable()[1].designLengthOrLimit, -25.0f);

  // The current scheme as selecting it leaves it.
  s.data.CurrentScheme = 2;
  // "Struktura" offers only the switch-off while no element is switched off.
  const auto structureMenu = [&] {
    // The menu is rebuilt at each call, so the list reflects the bars switched off at that moment.
    s.propertyServices.BuildVariableStructureMenu();
    QStringList shown;
    for (const char* name : {"ElemZbedne", "ElemWroc", "ElemAllObc", "ElemAll"})
      if (item(name)->isVisible()) shown << name;
    return shown;
  };
  EXPECT_EQ(structureMenu(), QStringList{"ElemZbedne"});
  if (const char* pictures = std::getenv("TARVO_PICTURES")) {
    QMenu* menu = w.popupMenu("PopupMenuPodpObc");
    menu->popup(w.mapToGlobal(QPoint(100, 100)));
    // Lets the popup be laid out and painted before it is grabbed.
    QApplication::processEvents();
    menu->grab().save(QString::fromUtf8(pictures) + "/structure_menu.png");
    menu->hide();
  }
  QAction* off = item("ElemZbedne");
  ASSERT_TRUE(off->isEnabled());
  off->trigger();
  ASSERT_TRUE(s.flags.SwitchOffElementsPending);
  clickBar(1);
  w.ZakonczWyborClick();
  EXPECT_FALSE(s.flags.SwitchOffElementsPending);
  const auto switched = records<TSwitchedBarRec>(s.store.job, "ZMB");
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(switched[0].bar, 1);
  // The record ties the bar to the scheme that was current when it was picked.
  EXPECT_EQ(switched[0].scheme, 2);
  EXPECT_EQ(structureMenu(), QStringList({"ElemZbedne", "ElemWroc", "ElemAllObc", "ElemAll"}));
}

}  // namespace
}  // namespace tarvo::test

// The node menu's join, merge, rotation, mirror, placement on a line or an
// arc and slide along a line in the running editor: the menu item, the
// picks on the sketch, the dialogs, the files, the picture and "Cofnij o
// krok".

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "platform/core/file_system.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/geometry/model_edit.h"

namespace tarvo::test {
namespace {

// The portal with a brace from its left knee to node 5 at (1, 0, 2).
class EditorNodeEdits : public EditorTest {
 protected:
  // The portal has four nodes and three bars: feet 1 at (0, 0, 0) and 4 at (6, 0, 0), knees 2 at
  // (0, 0, 4) and 3 at (6, 0, 4). The added node is therefore 5 and the brace is the fourth bar.
  void SetUp() override {
    writePortal("RAMA", "Portal", [](JobBuilder& b) {
      b.node(1, 0, 2);
      b.bar(2, 5);
    });
    ASSERT_TRUE(start({job()}));
    window().show();
    // The button is a toggle, so it is clicked only when it is up; a second click would release it
    // again.
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    // The step of the job as opened, as an earlier command leaves it, so
    // "Cofnij o krok" can take each command back.
    ASSERT_TRUE(state().generalServices.SaveUndoStep().isOk());
  }
  EditorState& s() { return state(); }
  const JobFiles& files() { return state().store.job; }
  Vec3 at(std::int32_t n) { return positionOf(state().store.node(n)); }
  // Read from the view at each call, so after an edit it gives the node's new place on the sketch.
  ScreenPoint screen(std::int32_t n) { return state().view.NodeScreenPoints[static_cast<std::size_t>(n - 1)]; }
  void click(std::int32_t node) {
    const ScreenPoint p = screen(node);
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
  }
  // A window dragged around the two nodes.
  void drag(std::int32_t a, std::int32_t b) {
    const ScreenPoint p = screen(a), q = screen(b);
    // The corners come from the smaller and larger coordinates, so the nodes may be given in
    // either order. The margin of 6 pixels also gives a window to two nodes at one height: (100,
    // 300) and (400, 300) give (94, 294) to (406, 306).
    const int x0 = std::min(p.x, q.x) - 6, y0 = std::min(p.y, q.y) - 6;
    const int x1 = std::max(p.x, q.x) + 6, y1 = std::max(p.y, q.y) + 6;
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, x0, y0);
    window().PaintBoxSzkicMouseMove({}, x1, y1);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, x1, y1);
  }
  void menu(const char* name) {
    window().mainButton(MainButton::Nodes)->click();
    QAction* a = item(name);
    // A failed ASSERT leaves only this helper, not the test that called it; the test then goes on
    // and reports its own failures too.
    ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << name;
    a->trigger();
  }
  // "Cofnij o krok" clicked in the element menu; the menu opens again where
  // it stood, for the next step, and is then closed.
  void undoStep() {
    window().mainButton(MainButton::Elements)->click();
    QMenu* elements = window().popupMenu("PopupMenuPrety");
    ASSERT_TRUE(elements->isVisible());
    const QPoint place = elements->pos();
    QAction* back = item("CofnijBelki");
    ASSERT_TRUE(back->isVisible() && back->isEnabled());
    // The item is clicked in the menu itself and not triggered, because only a click goes through
    // the menu's own closing, after which it must stand open again. The events are then processed
    // so that anything the click left queued has run before the checks.
    QTest::mouseClick(elements, Qt::LeftButton, {}, elements->actionGeometry(back).center());
    QApplication::processEvents();
    EXPECT_TRUE(elements->isVisible());
    EXPECT_EQ(elements->pos(), place);
    EXPECT_EQ(QApplication::activePopupWidget(), elements);
    elements->hide();
  }
  // The picture, kept for a look when TARVO_KEEP_PICTURES names a folder.
  QImage picture(const char* name) {
    const QImage image = window().PaintBoxSzkic->grab().toImage();
    if (const char* keep = std::getenv("TARVO_KEEP_PICTURES")) image.save(QString(keep) + "/" + name + ".png");
    return image;
  }
  // More than 0.8 of the line between the nodes' present screen points must be dark, so a bar
  // still drawn at its old place does not pass.
  bool drawn(const QImage& image, std::int32_t a, std::int32_t b) { return darkAlong(image, screen(a), screen(b)) > 0.8; }
  void expectNear(const Vec3& got, const Vec3& want) { EXPECT_NEAR(norm(got - want), 0, 1e-9) << got.x << " " << got.z; }
  void expectSound() { EXPECT_TRUE(state().store.checkInvariants().isOk()); }
};

// The feet at x = 0 and x = 6 are joined in the middle, at x = 3, under the number of node 1.
TEST_F(EditorNodeEdits, JoinPicksTwoFeetAndTheSurvivorKeepsItsSupport) {
  menu("PolaczWez");
  ASSERT_TRUE(s().flags.JoinNodesPending);
  ModalDialogScript script;
  // The radio button alone answers this dialog; no "ButtonOK" is pressed after it.
  script.then([](QDialog& d) { d.findChild<QRadioButton*>("RadioButtonSr")->click(); });
  drag(1, 4);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Łączenie węzłów")});
  expectSound();
  expectNear(at(1), {3, 0, 0});
  // The joined node 4 keeps its entry in the table and is only marked as not visible, so the
  // numbers of the other nodes do not shift. The right column, which ended at node 4, now ends at
  // node 1.
  EXPECT_EQ(s().store.NodeVisible()[3], 0);
  EXPECT_EQ(s().store.BarTable()[2].secondNode, 1);
  const auto supports = records<TSupportRec>(files(), "POD");
  ASSERT_EQ(supports.size(), 1u) << "node 1 keeps its own support";
  EXPECT_EQ(supports[0].node, 1);
  EXPECT_EQ(records<TNodeRec>(files(), "WEZ")[0].x, 0) << "the join writes no node file";
  const QImage joined = picture("join");
  EXPECT_TRUE(drawn(joined, 3, 1));
  window().ZakonczWyborClick();

  undoStep();
  expectSound();
  expectNear(at(1), {0, 0, 0});
  EXPECT_EQ(s().store.BarTable()[2].secondNode, 4);
  EXPECT_EQ(records<TSupportRec>(files(), "POD").size(), 2u);
}

// SetUp has already opened another job, so the new one needs the same steps again: the window
// shown, the menu button down and a first undo step saved.
TEST_F(EditorNodeEdits, MergeOverTheModelWritesTheFiles) {
  // A portal whose diagonal from the left foot ends 4 mm beside the right knee.
  writePortal("RAZEM", "Portal", [](JobBuilder& b) {
    b.node(6.004, 0, 4);
    b.bar(5, 1);
  });
  ASSERT_TRUE(start({job("RAZEM")}));
  window().show();
  if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  ASSERT_TRUE(state().generalServices.SaveUndoStep().isOk());
  ModalDialogScript script;
  // This command asks for no picks: the dialog comes as soon as the item is triggered, so its
  // answer has to be ready before the menu is used.
  script.then([](QDialog& d) {
    EXPECT_EQ(d.findChild<NumericEdit*>("EditPromien")->text(), "0,01 m");
    pressButton(d, "ButtonOK");
  });
  menu("RazemWez");
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Razem węzły ")});
  expectSound();
  // Nodes 3 and 5 lie 0.004 m apart, within the 0.01 m of the dialog, and meet halfway: (6 +
  // 6.004) / 2 = 6.002.
  expectNear(at(3), {6.002, 0, 4});
  EXPECT_EQ(s().store.NodeVisible()[4], 0);
  EXPECT_EQ(records<TBarRec>(files(), "BEL")[3].firstNode, 3);
  EXPECT_EQ(records<TNodeRec>(files(), "WEZ")[2].x, 6.002);
  // The count stays at 5, as the merged node is hidden and not taken out of the table.
  EXPECT_EQ(headerOf(files()).nodeCount, 5);
  EXPECT_TRUE(drawn(picture("merge"), 3, 1));
  undoStep();
  expectNear(at(3), {6, 0, 4});
  EXPECT_EQ(s().store.BarTable()[3].firstNode, 5);
}

// In this plane frame one point is enough for the axis; the space frame below needs three. A turn
// of 90° about the foot at the origin brings the knee from (0, 0, 4) to (4, 0, 0).
TEST_F(EditorNodeEdits, RotationTurnsTheKneeAboutTheFoot) {
  menu("ObrocWez");
  ASSERT_TRUE(s().flags.RotateNodesPending);
  EXPECT_EQ(s().pick.CurrentPrompt, "Wybierz punkt osi obrotu");
  click(1);
  EXPECT_EQ(s().pick.CurrentPrompt, "Wybierz węzły do zmiany położenia");
  ModalDialogScript script;
  script.then([](QDialog& d) {
    setEditText(d, "EditdKat", QString::fromUtf8("90°"));
    // One click up turns by the angle typed above, so the order of the two matters.
    d.findChild<UpDown*>("UpDownKat")->click(UpDownButton::Up);
    pressButton(d, "ButtonOK");
  });
  click(2);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Obracanie węzłów")});
  expectSound();
  expectNear(at(2), {4, 0, 0});
  expectNear(positionOf(records<TNodeRec>(files(), "WEZ")[1]), {4, 0, 0});
  EXPECT_TRUE(drawn(picture("rotation"), 1, 2));
  window().ZakonczWyborClick();
  undoStep();
  expectNear(at(2), {0, 0, 4});
}

// The node to reflect is picked first and the two points of the mirror after it. Nodes 1 and 2
// both have x = 0, so the knee goes from x = 6 to x = -6 and keeps its height.
TEST_F(EditorNodeEdits, MirrorReflectsTheRightKneeAcrossTheLeftColumn) {
  menu("LustroWez");
  ASSERT_TRUE(s().flags.MirrorNodesPending);
  click(3);
  EXPECT_EQ(s().pick.CurrentPrompt, "Wybierz dwa punkty lustra");
  click(1);
  click(2);
  expectSound();
  expectNear(at(3), {-6, 0, 4});
  expectNear(positionOf(records<TNodeRec>(files(), "WEZ")[2]), {-6, 0, 4});
  EXPECT_FALSE(s().flags.MirrorNodesPending) << "the mirror ends the command";
  EXPECT_TRUE(drawn(picture("mirror"), 2, 3));
  undoStep();
  expectNear(at(3), {6, 0, 4});
}

// The line through the feet has z = 0, so the perpendicular from (1, 0, 2) meets it at (1, 0, 0).
TEST_F(EditorNodeEdits, TheBraceEndIsPlacedOnTheGroundLineAndAgainEvenly) {
  ModalDialogScript script;
  script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });  // "Prostopadle"
  menu("ProstaWez");
  click(1);
  click(4);
  // The dialog comes once the line has its second point and before the nodes to place are picked.
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Węzły na prostej")});
  click(5);

  expectSound();
  expectNear(at(5), {1, 0, 0});
  expectNear(positionOf(records<TNodeRec>(files(), "WEZ")[4]), {1, 0, 0});
  EXPECT_EQ(item("NoweMiejsce")->text(), "Nowa prosta");
  EXPECT_TRUE(drawn(picture("line"), 2, 5));

  // "Cofnij " and "Równo": the brace end goes back and then to the middle.
  script.then([](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonR")->click();
    pressButton(d, "ButtonOK");
  });
  // The dialog is asked again and node 5 is placed anew without another click on it. A single node
  // spaced evenly between x = 0 and x = 6 lands at x = 3.
  item("CofnijProsta")->trigger();
  expectNear(at(5), {3, 0, 0});
  expectNear(positionOf(records<TNodeRec>(files(), "WEZ")[4]), {3, 0, 0});
  window().ZakonczWyborClick();
  EXPECT_FALSE(s().flags.NodesOnLinePending);
  // One step back passes over both placements, (3, 0, 0) and (1, 0, 0), to where the node stood
  // before the command.
  undoStep();
  expectNear(at(5), {1, 0, 2});
}

// Node 5 at (1, 0, 2) is level with the centre of the arc and to its left, so it moves along x
// alone, to 3 - 3.606 = -0.606.
TEST_F(EditorNodeEdits, TheBraceEndGoesRadiallyOntoTheArcThroughThePortal) {
  ModalDialogScript script;
  script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });  // "Po promieniu"
  menu("LukWez");
  click(1);
  click(2);
  click(3);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Węzły na łuku")});
  click(5);
  expectSound();
  // The circle through (0,0,0), (0,0,4), (6,0,4): centre (3,0,2), radius √13.
  expectNear(at(5), {3 - std::sqrt(13.0), 0, 2});
  EXPECT_EQ(item("NoweMiejsce")->text(), QString::fromUtf8("Nowy łuk"));
  EXPECT_TRUE(drawn(picture("arc"), 2, 5));
  window().ZakonczWyborClick();
  undoStep();
  expectNear(at(5), {1, 0, 2});
}

// The two feet give only the direction. Two clicks of 1 m take node 5 from x = 1 to x = 3, and it
// keeps z = 2 instead of dropping onto the line.
TEST_F(EditorNodeEdits, TheBraceEndSlidesAlongTheGround) {
  menu("PrzesunPoProstej");
  click(1);
  click(4);
  EXPECT_EQ(s().pick.CurrentPrompt, "Wybierz węzły do przesuwania");
  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QComboBox*>("ComboBoxKrok")->setEditText("1 m");
    d.findChild<UpDown*>("UpDownPrzesun")->click(UpDownButton::Up);
    d.findChild<UpDown*>("UpDownPrzesun")->click(UpDownButton::Up);
    pressButton(d, "ButtonOK");
  });
  click(5);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Przesuwanie po prostej")});
  expectSound();
  expectNear(at(5), {3, 0, 2});
  expectNear(positionOf(records<TNodeRec>(files(), "WEZ")[4]), {3, 0, 2});
  EXPECT_TRUE(drawn(picture("slide"), 2, 5));
  window().ZakonczWyborClick();
  undoStep();
  expectNear(at(5), {1, 0, 2});
}

// A space frame drawn in the XZ projection: the portal and a bar from
// (3, 0, 2) to (5, 0, 2) inside it.
class EditorSpaceNodeEdits : public EditorNodeEdits {
 protected:
  // The base SetUp is replaced and not called, so no first undo step is saved here; a test that
  // uses undoStep would have to save one. The added nodes are 5 and 6.
  void SetUp() override {
    JobBuilder b = portalJob("PRZESTRZEN");
    b.header().setKind(ModelKind::SpaceFrame);
    b.header().planeInXZ = 0;
    b.node(3, 0, 2);
    b.node(5, 0, 2);
    b.bar(5, 6);
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job("PRZESTRZEN")}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
};

TEST_F(EditorSpaceNodeEdits, TheRotationDialogShowsTheAxesOfTheThreePointLine) {
  // The axis from node 5 along +X, its plane through the foot at the
  // origin: y` points down the screen (-Z) from node 5, into the empty
  // middle of the portal; z` is the view direction and only a cross.
  menu("ObrocWez");
  EXPECT_EQ(s().pick.CurrentPrompt, "Wybierz dwa punkty osi obrotu i węzeł płaszczyzny");
  for (std::int32_t n : {5, 6, 1}) click(n);
  ASSERT_EQ(s().pickData.ConstructionPoints.size(), 3u);
  const ScreenPoint o = screen(5);
  const ScreenPoint down{o.x, o.y + 30};
  double whileOpen = 0;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    EXPECT_EQ(d.findChild<QRadioButton*>("RadioButtonY")->text(), QString::fromUtf8("Współrzędną y`"));
    // Measured inside the dialog's answer, since the axes have to be seen while the dialog is
    // open; the value is kept outside for the check after it.
    whileOpen = darkAlong(picture("rotation_axes"), o, down);
    if (const char* keep = std::getenv("TARVO_KEEP_PICTURES"))
      d.grab().save(QString(keep) + "/rotation_dialog.png");
    pressButton(d, "ButtonOK");
  });
  // The axis and its plane are complete, so this fourth click picks the node to turn and opens the
  // dialog. It is closed without an angle being clicked.
  click(3);
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Obracanie węzłów")});
  EXPECT_GT(whileOpen, 0.8) << "y` drawn from the axis origin";
  window().ZakonczWyborClick();
  // The same stretch of the sketch as before, which lies in the empty middle of the portal and so
  // must be light again.
  EXPECT_LT(darkAlong(picture("rotation_ended"), o, down), 0.2) << "the axes go with the command";
}

}  // namespace
}  // namespace tarvo::test

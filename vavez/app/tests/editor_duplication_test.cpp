// Duplicating elements in the running editor: "Elementy", "Powiel
// elementy..", a window around the motif, "Powielanie elementów", and the
// copies written with the supports and loads of the motif.

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QRadioButton>
#include <QToolButton>

#include "platform/core/file_system.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/window/sketch_box.h"

namespace tarvo::test {
namespace {

class EditorDuplication : public EditorTest {
 protected:
  // A window dragged around the whole sketch, the motif's pick.
  void windowAroundTheSketch() {
    const DrawingArea& area = state().view.area;
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, area.left + 2, area.top + 2);
    window().PaintBoxSzkicMouseMove({}, area.left + area.width - 2, area.top + area.height - 2);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, area.left + area.width - 2, area.top + area.height - 2);
  }
};

TEST_F(EditorDuplication, APortalCopiedSidewaysTakesItsSupportsAndLoads) {
  writePortal("RAMA", "Portal", [](JobBuilder& b) { b.nodalForce(1, 2, 10, 0, 0); });
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.show();
  EditorState& s = state();
  ASSERT_EQ(s.store.header.barCount, 3);

  w.mainButton(MainButton::Elements)->click();
  QAction* duplicate = item("PowielBelki");
  ASSERT_TRUE(duplicate->isVisible());
  ASSERT_TRUE(duplicate->isEnabled());
  duplicate->trigger();
  ASSERT_TRUE(s.flags.DuplicatePending);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz elementy do powtórzenia");

  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonLiniowy")->click();
    setEditText(d, "EditdX", "6 m");
    d.findChild<QCheckBox*>("CheckBoxPodp")->setChecked(true);
    d.findChild<QCheckBox*>("CheckBoxObc")->setChecked(true);
    pressButton(d, "ButtonOK");
  });
  // A window around the whole portal.
  windowAroundTheSketch();
  ASSERT_EQ(script.answered(), QStringList{QString::fromUtf8("Powielanie elementów")});
  EXPECT_FALSE(s.flags.DuplicatePending) << "a linear copy ends the command";

  const JobFiles& files = s.store.job;
  const auto bars = records<TBarRec>(files, "BEL");
  // The copy of the left column is the right column, already there.
  ASSERT_EQ(bars.size(), 5u);
  EXPECT_EQ(headerOf(files).barCount, 5);
  EXPECT_EQ(headerOf(files).nodeCount, 6) << "the copy's left foot and knee are the portal's right ones";
  const auto supports = records<TSupportRec>(files, "POD");
  ASSERT_EQ(supports.size(), 3u) << "the right foot keeps its own support";
  EXPECT_EQ(headerOf(files).supportCount, 3);
  const auto forces = records<TNodalForceRec>(files, "SKU");
  ASSERT_EQ(forces.size(), 2u);
  EXPECT_EQ(positionOf(s.store.node(forces[1].node)), (Vec3{6, 0, 4}));
  EXPECT_EQ(positionOf(s.store.node(supports[2].node)), (Vec3{12, 0, 0}));
  ModelStore reloaded = openStore(files);
  ASSERT_TRUE(LoadJobModel(reloaded, ui));
  EXPECT_EQ(reloaded.header.barCount, 5);

  // The copies are drawn in the refitted picture.
  const QImage picture = w.PaintBoxSzkic->grab().toImage();
  auto screen = [&](std::int32_t node) { return s.view.NodeScreenPoints[static_cast<std::size_t>(node - 1)]; };
  for (std::size_t b = 3; b < 5; ++b) {
    SCOPED_TRACE(b + 1);
    EXPECT_GT(darkAlong(picture, screen(bars[b].firstNode), screen(bars[b].secondNode)), 0.8);
  }
}

TEST_F(EditorDuplication, ARotationAsksForItsPointAndTurnsThePortalAboutIt) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.show();
  EditorState& s = state();
  w.mainButton(MainButton::Elements)->click();
  item("PowielBelki")->trigger();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonObrot")->click();
    setEditText(d, "EditKat", "90°");
    pressButton(d, "ButtonOK");
  });
  windowAroundTheSketch();
  ASSERT_EQ(script.answered().size(), 1);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz punkt osi obrotu");
  ASSERT_TRUE(s.flags.DuplicatePending);

  // The left foot is the axis: +X turns towards +Z.
  const ScreenPoint foot = s.view.NodeScreenPoints[0];
  w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, foot.x, foot.y);
  w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, foot.x, foot.y);
  EXPECT_FALSE(s.flags.DuplicatePending);
  const auto bars = records<TBarRec>(s.store.job, "BEL");
  ASSERT_EQ(bars.size(), 6u);
  const std::pair<Vec3, Vec3> want[] = {{{0, 0, 0}, {-4, 0, 0}}, {{-4, 0, 0}, {-4, 0, 6}}, {{-4, 0, 6}, {0, 0, 6}}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vec3 a = positionOf(s.store.node(bars[3 + i].firstNode)), b = positionOf(s.store.node(bars[3 + i].secondNode));
    EXPECT_NEAR(norm(a - want[i].first), 0, 1e-9);
    EXPECT_NEAR(norm(b - want[i].second), 0, 1e-9);
  }
}

// The box "oś Z" ("Pionowa") of a space model is a reminder only: a turn
// about the left column of a space portal, picked as its foot and its knee,
// gives the same copies with the box ticked and unticked. A quarter turn
// about +Z takes (x, y, z) to (-y, x, z): the right knee (6, 0, 4) goes to
// (0, 6, 4) and the right foot (6, 0, 0) to (0, 6, 0); the column itself
// is on the axis and is not copied again.
TEST_F(EditorDuplication, TheVerticalAxisBoxLeavesTheTurnOfASpacePortalAsItIs) {
  for (const bool vertical : {true, false}) {
    SCOPED_TRACE(vertical);
    JobBuilder b = portalJob(vertical ? "PIONOWA" : "DOWOLNA");
    b.header().setKind(ModelKind::SpaceFrame);
    b.header().planeInXZ = 0;
    b.header().viewProjection = 2;
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job(vertical ? "PIONOWA" : "DOWOLNA")}));
    TFormDane& w = window();
    w.show();
    EditorState& s = state();
    w.mainButton(MainButton::Elements)->click();
    item("PowielBelki")->trigger();
    ModalDialogScript script;
    script.then([vertical](QDialog& d) {
      auto* box = d.findChild<QCheckBox*>("CheckBoxOsZ");
      EXPECT_TRUE(box->isVisible());
      EXPECT_TRUE(box->isChecked());
      box->setChecked(vertical);
      d.findChild<QRadioButton*>("RadioButtonObrot")->click();
      setEditText(d, "EditKat", "90°");
      pressButton(d, "ButtonOK");
    });
    windowAroundTheSketch();
    ASSERT_EQ(script.answered().size(), 1);
    for (std::size_t node : {0u, 1u}) {
      const ScreenPoint p = s.view.NodeScreenPoints[node];
      w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
      w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
    }
    EXPECT_FALSE(s.flags.DuplicatePending);
    const auto bars = records<TBarRec>(s.store.job, "BEL");
    ASSERT_EQ(bars.size(), 5u);
    const std::pair<Vec3, Vec3> want[] = {{{0, 0, 4}, {0, 6, 4}}, {{0, 6, 4}, {0, 6, 0}}};
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const Vec3 a = positionOf(s.store.node(bars[3 + i].firstNode)), c = positionOf(s.store.node(bars[3 + i].secondNode));
      EXPECT_NEAR(norm(a - want[i].first), 0, 1e-9) << a.x << " " << a.y << " " << a.z;
      EXPECT_NEAR(norm(c - want[i].second), 0, 1e-9) << c.x << " " << c.y << " " << c.z;
    }
  }
}

}  // namespace
}  // namespace tarvo::test

#pragma once
// The running editor as the load flows drive it: the loads panel, a scheme
// opened from "Edycja starego", clicks and window picks on the sketch at the
// nodes' places, and a grab of the window for a look at the picture.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>

#include "common/picture/view_math.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/loads/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo::test {

class LoadFlowTest : public EditorTest {
 protected:
  LoadCommands& panel() { return *window().loadCommands; }
  // A beam along X of three 5 m bars (nodes every 5 m) in XZ, clamped at
  // both ends, as job "BELKA", not yet written.
  JobBuilder clampedBeam(ModelKind kind = ModelKind::PlaneFrame) {
    JobBuilder b(folder.path(), "BELKA", kind);
    b.header().planeInXZ = 1;
    b.header().viewProjection = 2;
    for (int i = 0; i < 4; ++i) b.node(5.0 * i, 0, 0);
    b.material();
    b.section("IPE", 50, 3000);
    for (int i = 1; i < 4; ++i) b.bar(i, i + 1);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
    return b;
  }
  // `b` written, and the editor started on it and shown.
  void startShown(JobBuilder& b) {
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job("BELKA")}));
    window().show();
    QApplication::processEvents();
  }
  const JobFiles& files() { return state().store.job; }
  void openScheme(int n) {
    window().mainButton(MainButton::Loads)->click();
    window().popupMenu("PopupMenuObc")->hide();
    for (QAction* a : item("StarySchematObc")->menu()->actions())
      if (a->data().toInt() == n) a->trigger();
    ASSERT_EQ(state().data.CurrentScheme, n);
  }
  QWidget* box() { return window().PaintBoxSzkic; }
  QPoint screenOf(int node) {
    const TNodeRec& n = state().store.node(node);
    const ScreenPoint p = ProjectPointToScreen(state().view, viewMatrixOf(state().store.header), {n.x, n.y, n.z});
    return {p.x, p.y};
  }
  void move(QPoint p) {
    QMouseEvent event(QEvent::MouseMove, p, box()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(box(), &event);
  }
  // A window dragged from a to b on the sketch.
  void windowPick(QPoint a, QPoint b) {
    QTest::mousePress(box(), Qt::LeftButton, {}, a);
    move(b);
    QTest::mouseRelease(box(), Qt::LeftButton, {}, b);
  }
  void clickNode(int node) { QTest::mouseClick(box(), Qt::LeftButton, {}, screenOf(node)); }
  // The window as it stands, saved where TARVO_GRAB_DIR names.
  void grab(const char* name) {
    window().RedrawModel();
    QApplication::processEvents();
    if (const char* dir = std::getenv("TARVO_GRAB_DIR")) window().grab().save(QString(dir) + "/" + name + ".png");
  }
};

}  // namespace tarvo::test

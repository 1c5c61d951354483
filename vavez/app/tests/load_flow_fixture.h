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
#include "vavez/window/load_commands.h"
#include "vavez/window/main_window.h"

namespace tarvo::test {

class LoadFlowTest : public EditorTest {
 protected:
  LoadCommands& panel() { return *window().loadCommands; }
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

// The selection tools as the running editor reaches them: the menu's items
// and a pick made with the mouse.

#include <QAction>

#include "platform/widgets/modal_dialog_driver.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/sketch_box.h"

namespace tarvo::test {
namespace {

using EditorSelection = EditorTest;

TEST_F(EditorSelection, TheMenuItemsChooseTheToolAndAskTheTolerance) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  w.menuItem(MenuItem::PlaszczWybor)->trigger();
  EXPECT_EQ(state().display.tool, SelectionTool::Plane);
  EXPECT_TRUE(w.menuItem(MenuItem::PlaszczWybor)->isChecked());

  ModalDialogScript script;
  script.thenPress("Anuluj");
  w.menuItem(MenuItem::OdchylkaWybor)->trigger();
  EXPECT_EQ(script.answered().size(), 1);
}

TEST_F(EditorSelection, AClickOnANodeReachesTheCommandsRoutine) {
  writePortal();
  ASSERT_TRUE(start({job()}));
  TFormDane& w = window();
  EditorState& s = state();
  w.startPick({&s.flags.CoordinateReadoutPending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window, ""});
  const ScreenPoint p = s.view.NodeScreenPoints[2];
  w.PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
  w.PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x + 1, p.y - 1);
  EXPECT_EQ(s.pickData.CoordinateReadouts, (std::vector<std::int32_t>{3}));
  EXPECT_TRUE(s.display.PokazWsp);
}

}  // namespace
}  // namespace tarvo::test

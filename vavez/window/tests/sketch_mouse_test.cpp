// The sketch's mouse driven through QTest on the offscreen window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {
namespace {

class SketchMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    editor = std::make_unique<EditorState>(JobFiles(temp.path(), "Rama"));
    TJobHeaderRec& h = editor->store.header;
    h.modelKind = 4;
    h.viewProjection = 2;
    h.fillFactor = 0.8f;
    TBarRec a;
    a.firstNode = 1, a.secondNode = 2;
    editor->store.replaceGeometry({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}, {a});
    form = std::make_unique<TFormDane>(*editor, settings, ui);
    form->show();
    ViewState& v = editor->view;
    v.FitScale = 100;
    v.OffsetX = 0;
    v.OffsetY = 200;
    v.NodeScreenPoints = {{0, 200}, {400, 200}, {400, -100}};
    v.BarMidPoints = {{200, 200}};
    v.NodeProjection = {{0, 0}, {4, 0}, {4, 3}};
    editor->selectionServices.PickInWindow = [this](int mode, const ScreenRect& area) {
      searched.push_back({mode, area});
      return mode == 1 && !nodesAtClicks.empty() ? next() : 0;
    };
    editor->propertyServices.ApplyMaterialToPicked = [this] { ++applied; };
  }
  std::int32_t next() {
    const std::int32_t n = nodesAtClicks.front();
    nodesAtClicks.erase(nodesAtClicks.begin());
    return n;
  }
  void startPick(SelectionTool tool, bool* flag) {
    PickStart start;
    start.flag = flag;
    start.tool = tool;
    form->startPick(start);
  }
  QWidget* box() { return form->PaintBoxSzkic; }
  void click(QPoint p, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(box(), button, modifiers, p);
  }
  void move(QPoint p, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(QEvent::MouseMove, p, box()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(box(), &event);
  }
  QString panel(int i) const { return form->statusPanels[static_cast<std::size_t>(i)]->text(); }

  test::TempFolder temp;
  std::unique_ptr<EditorState> editor;
  MemorySettings settings;
  ScriptedUserInterface ui;
  std::unique_ptr<TFormDane> form;
  std::vector<std::pair<int, ScreenRect>> searched;
  std::vector<std::int32_t> nodesAtClicks;
  int applied = 0;
};

TEST_F(SketchMouse, ClickSearchesTheToleranceSquareAndCtrlOnlyCollects) {
  startPick(SelectionTool::Window, &editor->flags.MaterialPending);
  editor->pickData.ClickTolerance = 4;
  click({100, 80}, Qt::ControlModifier);
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0].first, 0);
  EXPECT_EQ(searched[0].second, (ScreenRect{96, 76, 104, 84}));
  EXPECT_EQ(applied, 0) << "Ctrl collects without running the command";
  click({100, 80});
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(editor->pick.PickActive);
}

TEST_F(SketchMouse, ReadoutClickCollectsIntoTheMarksAndDraws) {
  int drawn = 0;
  editor->selectionServices.PickInWindow = [this](int, const ScreenRect&) {
    editor->pickData.ReadoutMarks.push_back({1, 0});
    return 0;
  };
  editor->propertyServices.DrawHingeReadout = [&] { ++drawn; };
  editor->flags.HingeReadoutPending = true;
  PickStart start;
  start.purpose = PickPurpose::Readout;
  form->startPick(start);
  click({100, 80}, Qt::ControlModifier);
  EXPECT_EQ(drawn, 0);
  click({100, 80});
  EXPECT_EQ(editor->pickData.ReadoutMarks.size(), 2u);
  EXPECT_EQ(drawn, 1);
}

TEST_F(SketchMouse, SegmentToolIgnoresTheMouseUpAfterAFinishedStep) {
  std::vector<std::int32_t> barEnds;
  editor->geometryServices.AddBarsBetweenPickedNodes = [&] {
    if (editor->view.PickPoints.size() < 2) return;
    for (const PickPoint& p : editor->view.PickPoints) barEnds.push_back(p.number);
    editor->view.PickPoints.erase(editor->view.PickPoints.begin());  // the chain goes on from the last node
  };
  startPick(SelectionTool::Segment, &editor->pending.NewBarsPending);
  nodesAtClicks = {1, 2, 3};
  click({0, 200});
  EXPECT_EQ(editor->pick.CurrentPrompt, "Wybierz węzeł końcowy");
  click({400, 200});
  EXPECT_EQ(barEnds, (std::vector<std::int32_t>{1, 2}));
  // A step finished elsewhere (a dialog of the command): its mouse-up is ignored once.
  form->PickFinished();
  barEnds.clear();
  click({400, 200});
  EXPECT_EQ(nodesAtClicks.size(), 1u);
  EXPECT_TRUE(barEnds.empty());
  click({400, 200});
  EXPECT_EQ(barEnds, (std::vector<std::int32_t>{2, 3}));
}

TEST_F(SketchMouse, ClickOnEmptySpaceAsksForANodeAndCancelEndsTheCommand) {
  int asked = 0;
  editor->geometryServices.EditNodeOnMouseUp = [&] {
    ++asked;
    return asked == 1 ? 3 : 0;
  };
  startPick(SelectionTool::Segment, &editor->pending.NewBarsPending);
  click({300, 30});
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(editor->view.PickPoints.size(), 1u);
  EXPECT_EQ(editor->view.PickPoints[0].number, 3);
  click({310, 30});
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(editor->pick.PickActive);
  EXPECT_FALSE(editor->pending.NewBarsPending);
}

TEST_F(SketchMouse, ShiftNearAnEdgePansAndLeavesTheStatusPanel) {
  startPick(SelectionTool::Window, &editor->flags.MaterialPending);
  move({10, 100}, Qt::ShiftModifier);
  EXPECT_EQ(editor->view.NodeScreenPoints[0], (ScreenPoint{5, 200}));
  EXPECT_FALSE(panel(5).contains(',')) << "no coordinates while Shift pans";
  move({100, 100}, Qt::ShiftModifier);  // away from the edges
  EXPECT_EQ(editor->view.NodeScreenPoints[0], (ScreenPoint{5, 200}));
}

TEST_F(SketchMouse, StatusPanelShowsPlaneCoordinatesInAProjection) {
  move({250, 100});
  EXPECT_EQ(panel(5), "2,500/1,000");
  editor->store.header.viewProjection = 0;
  move({250, 100});
  EXPECT_EQ(panel(5), "Widok");
}

TEST_F(SketchMouse, ZoomByClicksKeepsThePointUnderTheCursor) {
  editor->zoom.ZoomByClickActive = true;
  const ViewState& v = editor->view;
  auto modelPoint = [&] {
    return std::pair{(150 + v.OffsetX) / v.scale(), (v.OffsetY - 120) / v.scale()};
  };
  const auto before = modelPoint();
  click({150, 120});
  EXPECT_DOUBLE_EQ(v.ZoomFactor, 2);
  EXPECT_NEAR(modelPoint().first, before.first, 0.01);
  EXPECT_NEAR(modelPoint().second, before.second, 0.01);
  click({150, 120}, {}, Qt::RightButton);
  EXPECT_DOUBLE_EQ(v.ZoomFactor, 1);
  EXPECT_NEAR(modelPoint().first, before.first, 0.01);
}

TEST_F(SketchMouse, WindowZoomEndsWithItsFactorInPanelSix) {
  form->general().ZoomOknemClick();
  const ViewState& v = editor->view;
  QTest::mousePress(box(), Qt::LeftButton, {}, {50, 50});
  move({150, 100});
  QTest::mouseRelease(box(), Qt::LeftButton, {}, {150, 100});
  const double factor = std::min(v.area.width / 100.0, v.area.height / 50.0);
  EXPECT_DOUBLE_EQ(v.ZoomFactor, factor);
  EXPECT_EQ(panel(6).toStdString(), zoomFactorText(factor));
  EXPECT_FALSE(editor->pick.PickActive);
}

}  // namespace
}  // namespace tarvo

// Single moving forces of the open scheme: the vertical sign between the
// dialog and the list, adding in the place of a force already standing
// there, the refusal off the model, and the forces a picking window holds.

#include "vavez/loads/moving_forces.h"

#include <gtest/gtest.h>

#include "common/core/user_interface.h"
#include "common/picture/view_math.h"
#include "tests/support/temp_folder.h"
#include "vavez/state/editor_state.h"

namespace tarvo {
namespace {

TMovingForceRec shownForce(double down, double x, double z, std::int32_t scheme = 1) {
  TMovingForceRec f;
  f.scheme = scheme;
  f.force = {0, 0, down};
  f.point = {x, 0, z};
  return f;
}

class MovingForces : public ::testing::Test {
 protected:
  test::TempFolder folder;
  EditorState s{JobFiles{folder.path(), "RAMA"}};
  ScriptedUserInterface ui;
  std::vector<TMovingForceRec> list;

  // A portal frame in XZ whose beam runs at z = 4 from x = 0 to 6.
  void SetUp() override {
    s.store.header.setKind(ModelKind::PlaneFrame);
    s.store.header.planeInXZ = 1;
    s.store.header.viewProjection = 2;
    s.store.header.pickTolerance = 0.05f;
    TBarRec left, beam, right;
    left.firstNode = 1, left.secondNode = 2;
    beam.firstNode = 2, beam.secondNode = 3;
    right.firstNode = 4, right.secondNode = 3;
    s.store.replaceGeometry({{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 0, 0}}, {left, beam, right});
    // 50 pixels a metre, the model's origin at (0, 400) on the screen.
    s.view.extents = {0, 6, 0, 0, 0, 4};
    s.view.projection = {};
    s.view.FitScale = 50;
    s.view.OffsetY = 400;
  }
};

TEST_F(MovingForces, AVerticalForceIsStoredDownwardsAndShownAsTyped) {
  ASSERT_EQ(addMovingForce(s.store, list, shownForce(10, 3, 4), ui), ForcePlacing::Appended);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].force[2], -10);
  EXPECT_EQ(list[0].scheme, 1);
  EXPECT_EQ(withVerticalFlipped(list[0]).force[2], 10);  // what editing it shows
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MovingForces, AForceOffTheModelIsRefused) {
  list = {withVerticalFlipped(shownForce(5, 1, 4))};
  for (const TMovingForceRec& off : {shownForce(10, 3, 3.9), shownForce(10, 7, 4), shownForce(10, 0, 2)}) {
    SCOPED_TRACE(off.point[0] * 10 + off.point[2]);
    EXPECT_EQ(addMovingForce(s.store, list, off, ui), ForcePlacing::OffModel);
    EXPECT_EQ(replaceMovingForce(s.store, list[0], off, ui), ForcePlacing::OffModel);
  }
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].point[0], 1);
  ASSERT_EQ(ui.messages().size(), 6u);
  EXPECT_EQ(ui.messages()[0].title, kTitleInformation);
  EXPECT_EQ(ui.messages()[0].text, "Siła działa poza modelem");
}

TEST_F(MovingForces, AForceWithinThePickToleranceReplacesTheOneThereOnlyWhenAsked) {
  list = {withVerticalFlipped(shownForce(5, 1, 4)), withVerticalFlipped(shownForce(5, 3, 4))};
  ui.addAnswer(false);
  EXPECT_EQ(addMovingForce(s.store, list, shownForce(20, 3.04, 4), ui), ForcePlacing::Kept);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].force[2], -5);
  ui.addAnswer(true);
  EXPECT_EQ(addMovingForce(s.store, list, shownForce(20, 3.04, 4), ui), ForcePlacing::Replaced);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].force[2], -20);
  EXPECT_DOUBLE_EQ(list[1].point[0], 3.04);
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[0].title, kTitleQuestion);
  EXPECT_EQ(ui.messages()[0].text, "W tym miejscu siła już jest");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zastąpić?");

  // Beyond the tolerance, or where only a deleted force stands, it is added.
  list[0].scheme = 0;
  EXPECT_EQ(addMovingForce(s.store, list, shownForce(20, 3.1, 4), ui), ForcePlacing::Appended);
  EXPECT_EQ(addMovingForce(s.store, list, shownForce(20, 1, 4), ui), ForcePlacing::Appended);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(MovingForces, APickingWindowHoldsTheForcesWithinItsBordersAsAsked) {
  list = {shownForce(-1, 1, 4), shownForce(-1, 3, 4), shownForce(-1, 5, 4)};
  const Mat3 v = viewMatrixOf(s.store.header);
  const ScreenPoint a = ProjectPointToScreen(s.view, v, {1, 0, 4}), c = ProjectPointToScreen(s.view, v, {5, 0, 4});
  ASSERT_NE(a.x, c.x);
  // Dragged from the third force's point back to the first one's: both lie
  // on the border.
  s.view.PickRect = {c.x, c.y + 5, a.x, a.y - 5};
  EXPECT_EQ(forcesInWindow(s, list, WindowBorder::Inside), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(forcesInWindow(s, list, WindowBorder::Outside), (std::vector<std::size_t>{1}));
  list[1].scheme = 0;
  EXPECT_EQ(forcesInWindow(s, list, WindowBorder::Inside), (std::vector<std::size_t>{0, 2}));
}

TEST_F(MovingForces, DeletingMarksTheForcesStrictlyInside) {
  list = {shownForce(-1, 1, 4), shownForce(-1, 3, 4)};
  const ScreenPoint b = ProjectPointToScreen(s.view, viewMatrixOf(s.store.header), {3, 0, 4});
  s.view.PickRect = {b.x + 2, b.y + 2, b.x + 40, b.y + 40};  // holds no force
  EXPECT_EQ(deleteForcesInWindow(s, list), 0u);
  EXPECT_FALSE(s.scheme.SchemeChanged);
  s.view.PickRect = {b.x - 2, b.y - 2, b.x + 2, b.y + 2};
  EXPECT_EQ(deleteForcesInWindow(s, list), 1u);
  EXPECT_TRUE(s.scheme.SchemeChanged);
  EXPECT_EQ(list[0].scheme, 1);
  EXPECT_EQ(list[1].scheme, 0);
}

}  // namespace
}  // namespace tarvo

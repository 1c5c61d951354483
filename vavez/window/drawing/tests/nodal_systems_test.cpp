// Nodal systems, their read-out and the direction points being defined.

#include "common/picture/view_math.h"
#include "vavez/window/drawing/nodal_systems.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using Box = std::array<int, 4>;

class NodalSystems : public DrawingTest {
 protected:
  NodalSystems() {
    showEveryAxis();
    model({{100, 100}, {200, 100}}, {{1, 2}});
    state.store.editableNodes()[0] = {0, 0, 0};
    state.store.header.screenDecimals = 1;
    // Direction points are projected, so the view needs real extents.
    state.view.extents.xmin = state.view.extents.ymin = state.view.extents.zmin = 0;
  }
  TNodalSystemRec system(std::uint8_t kind) const {
    TNodalSystemRec s;
    s.node = 1;
    s.kind = kind;
    return s;
  }
  std::vector<Box> lineBoxes() const {
    std::vector<Box> out;
    for (const auto& l : lines()) out.push_back({l.x1, l.y1, l.x2, l.y2});
    return out;
  }
};

TEST_F(NodalSystems, RotationByNoAngleFollowsTheGlobalAxes) {
  state.store.setNodalSystems({system(3)});
  DrawContext c = context();
  DrawNodalSystems(c);
  // Each axis 20 pixels, its head's erased shaft and outline after it.
  const auto all = lineBoxes();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], (Box{100, 100, 116, 100}));
  EXPECT_EQ(all[2], (Box{100, 100, 93, 84}));
  EXPECT_EQ(all[4], (Box{100, 100, 110, 88}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"x`", "y`", "z`"}));
}

TEST_F(NodalSystems, SecondPointOnTheLineOfXGivesNoAxes) {
  TNodalSystemRec s = system(2);
  s.axisPoint = {1, 0, 0};
  s.planePoint = {3, 0, 0};
  state.store.setNodalSystems({s});
  Mat3 m;
  EXPECT_FALSE(GetNodalSystemAxes(state, s, m));
  state.display.UkladyWezlowe = true;
  DrawContext c = context();
  DrawNodalSystems(c);
  EXPECT_TRUE(canvas.calls().empty());
}

TEST_F(NodalSystems, TwoPointAxesAreTheViewOfTheLocalAxes) {
  TNodalSystemRec s = system(2);
  s.axisPoint = {0, 2, 0};   // x' along Y
  s.planePoint = {-1, 0, 0}; // y' along -X, so z' along Z
  Mat3 m;
  ASSERT_TRUE(GetNodalSystemAxes(state, s, m));
  // Columns: the view's Y, minus its X and its Z.
  EXPECT_NEAR(m(0, 0), -0.36, 1e-12);
  EXPECT_NEAR(m(1, 0), 0.8, 1e-12);
  EXPECT_NEAR(m(0, 1), -0.8, 1e-12);
  EXPECT_NEAR(m(1, 1), 0, 1e-12);
  EXPECT_NEAR(m(0, 2), 0.48, 1e-12);
  EXPECT_NEAR(m(1, 2), 0.6, 1e-12);
}

TEST_F(NodalSystems, RotationTurnsTheViewAboutTheFirstNonZeroAngle) {
  storeViewMatrix(state.store.header, Mat3::identity());
  TNodalSystemRec s = system(3);
  s.angleZ = 90;
  Mat3 m;
  ASSERT_TRUE(GetNodalSystemAxes(state, s, m));
  // In the view along Z, x' turned by 90 degrees about Z points up the screen.
  EXPECT_NEAR(m(0, 0), 0, 1e-12);
  EXPECT_NEAR(m(1, 0), 1, 1e-12);
  EXPECT_NEAR(m(0, 1), -1, 1e-12);
}

TEST_F(NodalSystems, DirectionPointsOnlyWhileTheMenuItemIsChecked) {
  TNodalSystemRec s = system(2);
  s.axisPoint = {1, 0, 0};
  s.planePoint = {0, 1, 0};
  state.store.setNodalSystems({s});
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked);
    canvas = RecordingCanvas();
    state.display.UkladyWezlowe = checked;
    DrawContext c = context();
    DrawNodalSystems(c);
    // One square per direction point; no labels or squares otherwise.
    EXPECT_EQ(canvas.callsOf(Kind::Rectangle).size(), checked ? 2u : 0u);
  }
}

TEST_F(NodalSystems, ReadoutOfARotationNamesTheAxisAndTheAngleOfTheFirstRecord) {
  TNodalSystemRec first = system(3);
  first.angleY = 30;
  TNodalSystemRec second = system(3);
  second.angleX = 45;
  state.store.setNodalSystems({first, second});
  state.pickData.ReadoutMarks = {{1}};
  DrawContext c = context();
  DrawNodalSystemReadout(c);
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "Wokół osi", "Y kąt=30,0°"}));
  const auto number = canvas.callsOf(Kind::Text)[0];
  EXPECT_EQ((std::array{number.x1, number.y1}), (std::array{100, 90}));
}

TEST_F(NodalSystems, ReadoutOfPointSystems) {
  TNodalSystemRec one = system(1);
  one.axisPoint = {1.5, 0, 0};
  TNodalSystemRec two = system(2);
  two.node = 2;
  two.axisPoint = {1, 2, 3};
  two.planePoint = {4, 5, 6};
  state.store.setNodalSystems({one, two});
  state.pickData.ReadoutMarks = {{1}, {2}};
  DrawContext c = context();
  DrawNodalSystemReadout(c);
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "Do pkt.", "X=1,5m", "Y=0,0m", "Z=0,0m", "2", "Do pkt.",
                                               "Xi=1,0m", "Yi=2,0m", "Zi=3,0m", "Xj=4,0m", "Yj=5,0m", "Zj=6,0m"}));
}

TEST_F(NodalSystems, DirectionPointMarksOfTheSystemBeingDefined) {
  state.data.NodalSystemTemplate = system(2);
  DrawContext c = context();
  DrawDirectionPointMarks(c);
  EXPECT_EQ(texts(), (std::vector<std::string>{"x`", "y`"}));
  state.data.NodalSystemTemplate.kind = 3;
  canvas = RecordingCanvas();
  DrawDirectionPointMarks(c);
  EXPECT_TRUE(canvas.calls().empty());
}

}  // namespace
}  // namespace tarvo::test

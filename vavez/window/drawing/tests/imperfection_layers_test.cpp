// Node imperfections: the displaced bars, the marks and the two read-outs,
// and the axes of the construction line.

#include "vavez/window/drawing/imperfection_layers.h"

#include <algorithm>

#include "vavez/window/drawing/pick_aids.h"

#include "vavez/window/drawing/tests/load_fixture.h"

namespace tarvo::test {
namespace {

using Segment = std::array<int, 4>;

class Imperfections : public LoadDrawingTest {
 protected:
  Imperfections() { model({{100, 100}, {200, 100}, {300, 100}, {300, 200}}, {{1, 2}, {2, 3}, {3, 4}}); }
  std::vector<Segment> boxes() const {
    std::vector<Segment> out;
    for (const auto& call : canvas.callsOf(Kind::Rectangle)) out.push_back({call.x1, call.y1, call.x2, call.y2});
    return out;
  }
};

TEST_F(Imperfections, BarsAtImperfectNodesAreDrawnDisplacedAndTheNodesMarked) {
  TImperfectionRec r;
  r.vector = 1, r.node = 2;
  state.overlays.NodeImperfections = {r};
  draw(DrawImperfectionMarks);
  EXPECT_TRUE(lines().empty());  // no offsets computed yet
  state.overlays.ImperfectionScreenOffsets = std::vector<ScreenPoint>{{0, 0}, {4, 6}, {0, 0}, {0, 0}};
  draw(DrawImperfectionMarks);
  std::vector<Segment> drawn;
  for (const auto& l : lines()) drawn.push_back({l.x1, l.y1, l.x2, l.y2});
  // Node 2 moves 4 right and 6 up; bar 3 touches no imperfect node.
  EXPECT_EQ(drawn, (std::vector<Segment>{{100, 100, 204, 94}, {204, 94, 300, 100}}));
  EXPECT_EQ(boxes(), (std::vector<Segment>{{199, 99, 202, 102}}));
}

TEST_F(Imperfections, ReadOutsOfANodeWithAnInclinationAndAVector) {
  state.store.header.screenDecimals = 255;
  TImperfectionRec r;
  r.vector = 1, r.inclination = 1, r.node = 1;
  r.entered = {0.002, 0, 0.0005};
  r.displacement = {0.003, 0, 0};
  state.overlays.NodeImperfections = {r};
  state.pickData.ReadoutMarks = {{1}, {2}};  // node 2 has none
  draw(DrawImperfectionTypeReadout);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Od pionu", "dX=2mm", "dZ=0,5mm", "dX=2mm/m", "dZ=0,5mm/m"}));
  r.axes = 1;
  state.overlays.NodeImperfections = {r};
  draw(DrawImperfectionTypeReadout);
  EXPECT_EQ(texts()[1], "dx`=2mm");
  draw(DrawImperfectionValueReadout);
  EXPECT_EQ(texts(), (std::vector<std::string>{"dx=3mm"}));
}

TEST_F(Imperfections, ConstructionAxesAre30PixelsFromTheFirstPoint) {
  topView();
  state.pickData.ConstructionPoints = {{100, -100, 0}, {200, -100, 0}, {100, 0, 0}};
  draw(DrawConstructionAxes);
  std::vector<Segment> fromOrigin;
  for (const auto& l : lines())
    if (l.x1 == 100 && l.y1 == 100) fromOrigin.push_back({l.x1, l.y1, l.x2, l.y2});
  // A line along X whose plane holds +Y: y' = +Y, up the screen; z' = +Z
  // points at the viewer and is only a cross, without its name.
  EXPECT_EQ(fromOrigin, (std::vector<Segment>{{100, 100, 100, 70}}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"y`"}));
}

TEST_F(Imperfections, TheConstructionLineShowsItsAxesOnlyWhileThreePointsTurnNodes) {
  topView();
  state.pickData.ConstructionPoints = {{100, -100, 0}, {200, -100, 0}, {100, 0, 0}};
  const auto axesDrawn = [this] {
    draw(DrawConstructionLine);
    const std::vector<std::string> t = texts();
    return std::find(t.begin(), t.end(), "y`") != t.end();
  };
  EXPECT_FALSE(axesDrawn()) << "no rotation under way";
  state.flags.RotateNodesPending = true;
  EXPECT_TRUE(axesDrawn());
  state.pickData.ConstructionPoints.pop_back();
  EXPECT_FALSE(axesDrawn()) << "a plane rotation's axis has no frame of its own";
}

}  // namespace
}  // namespace tarvo::test

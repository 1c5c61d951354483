// The order in which the results picture is composed, and what the
// symbol and read-out layers draw on the hand-placed portal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postra/picture/results_composition.h"
#include "postra/picture/tests/picture_fixture.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

std::vector<std::string> layerNames(const ResultsDrawContext& c) {
  std::vector<std::string> names;
  for (const PictureLayer* layer : composedLayers(c)) names.emplace_back(layer->name);
  return names;
}

// A deflection picture (its view ticked, as at start) with support icons, both numberings, node icons and
// a pending distance read-out between nodes 2 and 3.
ResultsState busyPicture() {
  ResultsState s = portalInMemory();
  s.modes.DeflectionMode = true;
  s.options.supportIcons = true;
  s.drawing.checks.nodeNumbers = true;
  s.drawing.checks.barNumbers = true;
  s.drawing.checks.nodeIcons = true;
  s.pick.flag(PendingAction::DistanceReadout) = true;
  s.later.ReadoutPlaces.push_back({2, 3, 0, 0});
  return s;
}

TEST(PictureComposition, LayersFollowTheFixedOrder) {
  struct Case {
    const char* what;
    void (*set)(ResultsState&);
    OutputTarget target;
    std::vector<std::string> layers;
  };
  const std::vector<Case> cases = {
      {"deflections with symbols, numbers, pick marks and a distance", [](ResultsState&) {}, OutputTarget::Screen,
       {"tło", "cały model", "ugięcia", "ikony podpór", "numery węzłów", "numery belek", "tytuł przemieszczeń",
        "znaczniki wyboru", "odległości", "osie"}},
      {"the same put out as a picture: the title block last", [](ResultsState&) {}, OutputTarget::Bitmap,
       {"tło", "cały model", "ugięcia", "ikony podpór", "numery węzłów", "numery belek", "tytuł przemieszczeń",
        "znaczniki wyboru", "odległości", "osie", "tabliczka"}},
      {"a list's sketch stops after the outline",
       [](ResultsState& s) { s.drawing.modes.SketchOnly = true; }, OutputTarget::Printer,
       {"tło", "cały model", "szkic: zarys"}},
      {"the sketch of a sag-arrow list shows the deformed shape under the outline",
       [](ResultsState& s) {
         s.drawing.modes.SketchOnly = true;
         s.pick.flag(PendingAction::DeflectionArrow) = true;
       },
       OutputTarget::Printer, {"tło", "cały model", "szkic: ugięcia", "szkic: zarys"}},
      {"outline only: no result layer and no overlays",
       [](ResultsState& s) { s.drawing.modes.OutlineOnly = true; }, OutputTarget::Screen,
       {"tło", "cały model", "zarys", "ikony podpór", "numery węzłów", "numery belek", "osie"}},
      {"the Ctrl wheel zoom ends with the outline",
       [](ResultsState& s) { s.drawing.modes.wheelZoomOutline = true; }, OutputTarget::Screen,
       {"tło", "cały model", "zarys"}},
      {"forces win over stresses; hinges, dimensions and the second-order note",
       [](ResultsState& s) {
         s.modes.DeflectionMode = false;
         s.modes.ForceMode = s.modes.StressMode = true;
         s.drawing.checks = {};
         s.drawing.checks.hinges = s.drawing.checks.overallDimensions = s.drawing.checks.userDimensions = true;
         s.options.supportIcons = false;
         s.pick.flag(PendingAction::DistanceReadout) = false;
         s.JobHeader.analysisKind = 2;
       },
       OutputTarget::Screen,
       {"tło", "cały model", "siły", "tytuł wykresu", "przeguby", "osie", "gabaryty", "wymiary", "teoria II rzędu"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResultsState s = busyPicture();
    k.set(s);
    RecordingCanvas canvas;
    const ResultsDrawContext c = contextOn(canvas, s, k.target);
    EXPECT_EQ(layerNames(c), k.layers);
  }
}

TEST(PictureComposition, TheLayersDrawTheirMarks) {
  const ResultsState s = busyPicture();
  RecordingCanvas canvas;
  ResultsDrawContext c = contextOn(canvas, s);
  DrawResultsPicture(c);
  // Node numbers stand 13 pixels above their nodes, bar numbers on the
  // midpoints (centred: " 2 " is 18 pixels wide, 12 high).
  for (const auto& call : canvas.callsOf(Kind::Text)) {
    if (call.text == "3") {
      EXPECT_EQ(std::tie(call.x1, call.y1), std::make_tuple(300, 137));
    }
    if (call.text == " 2 ") {
      EXPECT_EQ(std::tie(call.x1, call.y1), std::make_tuple(191, 144));
    }
  }
  EXPECT_TRUE(hasText(canvas, "1"));
  EXPECT_TRUE(hasText(canvas, "4"));
  // Nodes 2 and 3 stand at the same height: one difference, no "d=".
  EXPECT_TRUE(hasText(canvas, "dx=4m"));
  EXPECT_TRUE(hasText(canvas, "kąt=0.0°")) << ::testing::PrintToString(textsOf(canvas));
  for (const std::string& t : textsOf(canvas)) {
    EXPECT_NE(t.rfind("d=", 0), 0u) << t;
    EXPECT_NE(t.rfind("dz=", 0), 0u) << t;
  }
  // Node icons: a 4 x 4 square from (x - 1, y - 1) on each node.
  int squares = 0;
  for (const auto& r : canvas.callsOf(Kind::Rectangle))
    if (r.x2 - r.x1 == 3 && r.y2 - r.y1 == 3) ++squares;
  EXPECT_EQ(squares, 4);
}

// A force list picked along a path with values at the nodes marks the
// picked nodes (numbered beside them); picked by window it numbers the bars
// beside their midpoints.
TEST(PictureComposition, TheForceListMarksNodesAlongAPathAndNumbersBarsByWindow) {
  ResultsState s = portalInMemory();
  s.pick.flag(PendingAction::ForceList) = true;
  s.pick.PickedItems = {2, 3};
  s.options.fullMenu = true;
  s.lists.ForceListProfile.atNodeDistance = 0;
  auto placeOf = [&s](const std::string& text) {
    RecordingCanvas canvas;
    ResultsDrawContext c = contextOn(canvas, s);
    DrawResultsPicture(c);
    for (const auto& call : canvas.callsOf(Kind::Text))
      if (call.text == text) return std::make_pair(call.x1, call.y1);
    return std::make_pair(-1, -1);
  };
  s.later.selectionTool = static_cast<int>(SelectionTool::Segment);
  // Above right of node 2 at (100, 150), clear of the column and the beam.
  EXPECT_EQ(placeOf("2"), std::make_pair(103, 135));
  s.later.selectionTool = static_cast<int>(SelectionTool::Window);
  // Above right of bar 2's midpoint (200, 150), clear of the beam.
  EXPECT_EQ(placeOf("2"), std::make_pair(203, 135));
  s.later.selectionTool = static_cast<int>(SelectionTool::Segment);
  s.lists.ForceListProfile.atNodeDistance = -1;
  EXPECT_EQ(placeOf("2"), std::make_pair(203, 135));
}

}  // namespace
}  // namespace tarvo::test

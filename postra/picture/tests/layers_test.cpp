// The primitives and the small layers of the results picture, on the
// hand-placed portal.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/widgets/colours.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/model_overlays.h"
#include "postra/picture/model_symbols.h"
#include "postra/picture/pick_marks.h"
#include "postra/picture/pick_overlay.h"
#include "postra/picture/picture_messages.h"
#include "postra/picture/tests/picture_fixture.h"

namespace tarvo::test {
namespace {

using Kind = RecordingCanvas::Call::Kind;

TEST(DrawArrow, AlongTheViewingAxisACrossAndTheStartComesBack) {
  const ResultsState s = portalInMemory();
  RecordingCanvas canvas;
  ResultsDrawContext c = contextOn(canvas, s);
  int x = 50, y = 60;
  DrawArrow(c, x, y, 20, 0, 0, 1, "x`", {true, false, false});
  EXPECT_EQ(std::tie(x, y), std::make_tuple(50, 60));
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2u);  // half-size 5 with big heads
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(45, 55, 55, 65));
  EXPECT_EQ(std::tie(lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2), std::make_tuple(45, 65, 55, 55));
  EXPECT_TRUE(canvas.callsOf(Kind::Text).empty());

  RecordingCanvas moment;
  ResultsDrawContext m = contextOn(moment, s);
  DrawArrow(m, x, y, 10, 0, 0, 1, {}, {false, false, true});
  EXPECT_EQ(moment.callsOf(Kind::Arc).size(), 1u);
  EXPECT_EQ(std::tie(x, y), std::make_tuple(50, 60));

  // Along the screen: the shaft, one head and the label 7 pixels beyond.
  RecordingCanvas along;
  ResultsDrawContext a = contextOn(along, s);
  DrawArrow(a, x, y, 20, 1, 0, 1, "X");
  EXPECT_EQ(std::tie(along.callsOf(Kind::Line)[0].x2, along.callsOf(Kind::Line)[0].y2), std::make_tuple(70, 60));
  EXPECT_EQ(std::tie(x, y), std::make_tuple(50 + 20 + 6 + 7, 60));
}

TEST(SegmentInPicture, ASegmentCrossingThePictureShowsThoughBothEndsLieOutside) {
  const ResultsState s = portalInMemory();
  RecordingCanvas canvas;
  const ResultsDrawContext c = contextOn(canvas, s);
  struct Case {
    ScreenPoint a, b;
    bool shown;
  };
  const Case cases[] = {
      {{10, 10}, {900, 900}, true},     // one end inside
      {{-100, 50}, {500, 60}, true},    // across the picture
      {{-50, 500}, {500, -50}, true},   // across a corner's inside
      {{-100, -10}, {500, -5}, false},  // above the picture
      {{0, -10}, {0, 500}, false},      // along the left border only
      {{-10, 30}, {30, -10}, true},     // cuts the top-left corner
      {{-10, 5}, {5, -10}, false},      // passes the corner outside
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.a.x) + "," + std::to_string(k.a.y) + " - " + std::to_string(k.b.x) + "," +
                 std::to_string(k.b.y));
    EXPECT_EQ(SegmentInPicture(c, k.a, k.b), k.shown);
  }
}

TEST(ModelOutline, ABarAcrossAZoomedPictureIsDrawn) {
  ResultsState s = portalInMemory();
  // Zoomed in on the beam: both its ends lie outside the picture.
  s.picture.view.NodeScreenPoints = {{-500, 900}, {-500, 200}, {900, 200}, {900, 900}};
  const RecordingCanvas canvas = drawnBy(s, DrawModelOutline);
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(-500, 200, 900, 200));
}

// The pen colours the support strokes were drawn with.
std::vector<QColor> strokeColours(const RecordingCanvas& canvas) {
  std::vector<QColor> colours;
  QColor pen;
  for (const auto& call : canvas.calls()) {
    if (call.kind == Kind::Pen) pen = call.colour;
    if (call.kind == Kind::Line && std::find(colours.begin(), colours.end(), pen) == colours.end())
      colours.push_back(pen);
  }
  return colours;
}

TEST(SupportIcons, ADirectionSwitchedOffForTheVariantIsSilver) {
  ResultsState s = portalInMemory();
  const RecordingCanvas all = drawnBy(s, DrawSupportIcons);
  const auto active = strokeColours(all);
  EXPECT_EQ(std::count(active.begin(), active.end(), clSilver), 0);
  EXPECT_EQ(std::count(active.begin(), active.end(), clFuchsia), 1);  // translations
  EXPECT_EQ(std::count(active.begin(), active.end(), clBlue), 1);     // rotations (text colour)

  s.drawing.SupportDirectionActive.assign(4, {1, 1, 1, 1, 1, 1});
  s.drawing.SupportDirectionActive[0][2] = 0;  // Z of node 1
  const RecordingCanvas one = drawnBy(s, DrawSupportIcons);
  const auto colours = strokeColours(one);
  EXPECT_EQ(std::count(colours.begin(), colours.end(), clSilver), 1);
  // Z of node 1 points up the screen: its stroke of -(2 x 15) div 3 = -10
  // pixels runs down from the node, in silver.
  QColor pen;
  bool found = false;
  for (const auto& call : one.calls()) {
    if (call.kind == Kind::Pen) pen = call.colour;
    if (call.kind == Kind::Line && call.x1 == 100 && call.y1 == 300 && call.x2 == 100 && call.y2 == 310) {
      EXPECT_EQ(pen, clSilver);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST(NodePickMarks, LeftOutOffTheScreenForPlatesAndSolids) {
  struct Case {
    ModelKind kind;
    OutputTarget target;
    std::size_t marks;
  };
  const Case cases[] = {{ModelKind::PlaneFrame, OutputTarget::Bitmap, 4},
                        {ModelKind::Plate, OutputTarget::Screen, 4},
                        {ModelKind::Plate, OutputTarget::Bitmap, 0},
                        {ModelKind::Solid, OutputTarget::Printer, 0},
                        {ModelKind::Disc, OutputTarget::Printer, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    ResultsState s = portalInMemory();
    s.JobHeader.modelKind = static_cast<std::uint8_t>(k.kind);
    const RecordingCanvas canvas = drawnBy(s, DrawNodePickMarks, k.target);
    EXPECT_EQ(canvas.callsOf(Kind::Rectangle).size(), k.marks);
  }
}

TEST(DistanceReadout, ADiagonalGivesEveryDifferenceAndTheDistance) {
  ResultsState s = portalInMemory();
  s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::SpaceFrame);
  s.later.ReadoutPlaces.push_back({1, 3, 0, 0});
  const RecordingCanvas canvas = drawnBy(s, DrawDistanceReadout);
  // From (0,0,0) to (4,0,3): 4, 3 and 5 m; a space frame has no angle.
  EXPECT_EQ(textsOf(canvas), (std::vector<std::string>{"dx=4m", "dz=3m", "d=5m"}));
}

TEST(OverallDimensions, OnlyOnTheFittedProjection) {
  ResultsState s = portalInMemory();
  const RecordingCanvas canvas = drawnBy(s, DrawOverallDimensions);
  // 4 m wide and 3 m high: the screen box runs from (100, 150) to (300, 300).
  EXPECT_TRUE(hasText(canvas, " 4 "));
  EXPECT_TRUE(hasText(canvas, "3"));
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(100, 145, 100, 128));

  for (auto change : {+[](ResultsState& r) { r.picture.view.ZoomFactor = 2; },
                      +[](ResultsState& r) { r.JobHeader.viewProjection = 0; },
                      +[](ResultsState& r) { r.JobHeader.fillFactor = 0.95f; }}) {
    ResultsState t = portalInMemory();
    change(t);
    const RecordingCanvas none = drawnBy(t, DrawOverallDimensions);
    EXPECT_TRUE(none.callsOf(Kind::Line).empty());
  }
}

TEST(Hinges, CirclesJustInsideTheBarEndsOrOnTheNode) {
  ResultsState s = portalInMemory();
  s.model.CalcBars[1].firstEndCode = 1;   // the beam, at node 2: type 1 at the end
  s.model.CalcBars[1].secondEndCode = 2;  // at node 3: type 2 at a distance
  s.model.HingeTypes.resize(2);
  s.model.HingeTypes[1].distance = 0.1f;
  const RecordingCanvas canvas = drawnBy(s, DrawHinges);
  const auto circles = canvas.callsOf(Kind::Ellipse);
  ASSERT_EQ(circles.size(), 2u);
  // The beam runs from (100, 150) to (300, 150); radius 2.
  EXPECT_EQ(std::tie(circles[0].x1, circles[0].y1, circles[0].x2, circles[0].y2), std::make_tuple(99, 148, 103, 152));
  EXPECT_EQ(std::tie(circles[1].x1, circles[1].y1, circles[1].x2, circles[1].y2), std::make_tuple(298, 148, 302, 152));
}

TEST(Hinges, PlaneElementModelsRingTheirHingeNodes) {
  ResultsState s = portalInMemory();
  s.JobHeader.modelKind = static_cast<std::uint8_t>(ModelKind::Disc);
  s.model.HingeNodes = {1, 3};  // nodes 2 and 4
  s.model.NodeVisible[3] = 0;
  const RecordingCanvas canvas = drawnBy(s, DrawHinges);
  const auto circles = canvas.callsOf(Kind::Ellipse);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(std::tie(circles[0].x1, circles[0].y1, circles[0].x2, circles[0].y2), std::make_tuple(98, 148, 102, 152));
}

TEST(SlackCables, OnlyCablesWhoseForceIsExactlyZero) {
  ResultsState s = portalInMemory();
  s.model.CalcBars[0].kind = 0;  // a beam without force is no cable
  s.model.CalcBars[1].kind = 2;
  s.model.CalcBars[2].kind = 3;
  s.blocks.barForces.resize(3);
  s.blocks.barForces[2].endForces[0] = 1e-9;  // small but not zero
  const RecordingCanvas canvas = drawnBy(s, DrawSlackCables);
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(100, 150, 300, 150));
  EXPECT_EQ(canvas.callsOf(Kind::Pen).back().x1, 3);
}

TEST(SupportStates, AFreeDirectionIsNeverMarked) {
  ResultsState s = portalInMemory();
  s.model.Supports[0].fixed = {1, 0, 1, 0, 0, 0};  // X and Z fixed at node 1
  TReactionRec reaction;
  reaction.node = 1;
  reaction.states = {1, 1, 1, 1, 1, 1};  // every direction inactive with no reaction
  s.blocks.reactions = {reaction};
  s.resultMenus.item(ResultMenu::Misc, ModeItem::NieczynnePodpory).checked = true;
  const RecordingCanvas canvas = drawnBy(s, DrawSupportStates);
  // Translations point away from their axes, 2 x 15 pixels long.
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::tie(lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2), std::make_tuple(100, 300, 70, 300));
  EXPECT_EQ(std::tie(lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2), std::make_tuple(100, 300, 100, 330));

  // A working direction with a reaction is not inactive.
  s.blocks.reactions[0].reactions = {5, 0, 7, 0, 0, 0};
  const RecordingCanvas working = drawnBy(s, DrawSupportStates);
  EXPECT_TRUE(working.callsOf(Kind::Line).empty());
}

TEST(PickedNodeMarks, RepeatsInARowKeepTheirNumber) {
  ResultsState s = portalInMemory();
  s.pick.PickedItems = {2, 2, 3, 1};
  s.settings.listNumbering = false;
  const RecordingCanvas canvas = drawnBy(s, DrawPickedNodeMarks);
  EXPECT_EQ(textsOf(canvas), (std::vector<std::string>{"1", "1", "2", "3"}));
  const auto texts = canvas.callsOf(Kind::Text);
  EXPECT_EQ(std::tie(texts[0].x1, texts[0].y1), std::tie(texts[1].x1, texts[1].y1)) << "a repeat at the same place";
  // Above right of node 3 at (300, 150), 3 pixels off it: the beam runs
  // left of the node and the column down from it.
  EXPECT_EQ(std::tie(texts[2].x1, texts[2].y1), std::make_tuple(303, 135));
  EXPECT_EQ(canvas.callsOf(Kind::Rectangle).size(), 4u);

  s.settings.listNumbering = true;
  const RecordingCanvas own = drawnBy(s, DrawPickedNodeMarks);
  EXPECT_EQ(textsOf(own), (std::vector<std::string>{"2", "2", "3", "1"}));
}

// The foot of the left column, fixed in every direction: with the support
// icons shown the cross of the rotation about Y (half size 5) covers the
// four near corners, so the number stands one ring out, 3 + 6 pixels off
// the node, clear of the strokes along X and Z and of the column.
TEST(PickedNodeMarks, NumbersKeepClearOfTheSupportSymbols) {
  ResultsState s = portalInMemory();
  s.pick.PickedItems = {1};
  s.options.supportIcons = false;
  auto at = [](const RecordingCanvas& canvas) {
    const auto text = canvas.callsOf(Kind::Text).at(0);
    return std::make_tuple(text.x1, text.y1);
  };
  EXPECT_EQ(at(drawnBy(s, DrawPickedNodeMarks)), std::make_tuple(103, 285));
  s.options.supportIcons = true;
  EXPECT_EQ(at(drawnBy(s, DrawPickedNodeMarks)), std::make_tuple(109, 279));
}

TEST(CoordinateReadouts, LabelsByModelKindOrMarkersOnly) {
  ResultsState s = portalInMemory();
  s.later.CoordinateReadouts = {3};
  const RecordingCanvas canvas = drawnBy(s, DrawCoordinateReadouts);
  EXPECT_EQ(textsOf(canvas), (std::vector<std::string>{"X=4m", "Z=3m"}));

  s.drawing.checks.markersOnly = true;
  const RecordingCanvas markers = drawnBy(s, DrawCoordinateReadouts);
  EXPECT_TRUE(markers.callsOf(Kind::Text).empty());
  const auto boxes = markers.callsOf(Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::tie(boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2), std::make_tuple(298, 148, 302, 152));
}

TEST(DimensionLines, OnTheirProjectionWithTheTextInsideOrOutside) {
  ResultsState s = portalInMemory();
  s.picture.view.FitScale = 50;  // pixels per metre
  // Horizontal between nodes 2 and 3 (x 100 and 300 at y 150), its line
  // 1 m = 50 pixels below; vertical between nodes 1 and 2, 0.5 m left.
  s.later.DimensionList = {{2, 2, 3, 0, 1, 1.0, 4.0}, {2, 1, 2, 1, 0, -0.5, 3.0}};
  const RecordingCanvas canvas = drawnBy(s, DrawDimensionLines);
  const auto lines = canvas.callsOf(Kind::Line);
  ASSERT_GE(lines.size(), 3u);
  auto same = [](const RecordingCanvas::Call& l, int x1, int y1, int x2, int y2) {
    return std::tie(l.x1, l.y1, l.x2, l.y2) == std::tie(x1, y1, x2, y2);
  };
  EXPECT_TRUE(same(lines[0], 100, 150, 100, 205));  // extension lines overshoot by 5
  EXPECT_TRUE(same(lines[1], 300, 150, 300, 205));
  EXPECT_TRUE(same(lines[2], 100, 200, 300, 200));
  const auto texts = canvas.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  // Each text beside its line, on the side away from the nodes: under the
  // line at y 200, left of the line at x 75 (3 characters of 6 pixels).
  EXPECT_EQ(std::tie(texts[0].text, texts[0].x1, texts[0].y1), std::make_tuple(std::string(" 4 "), 191, 202));
  EXPECT_EQ(std::tie(texts[1].text, texts[1].x1, texts[1].y1), std::make_tuple(std::string(" 3 "), 75 - 18 - 4, 219));

  // Node 2 moved 10 pixels above node 1: the text goes beyond it.
  s.picture.view.NodeScreenPoints[1] = {100, 290};
  s.later.DimensionList.erase(s.later.DimensionList.begin());
  const RecordingCanvas near = drawnBy(s, DrawDimensionLines);
  ASSERT_EQ(near.callsOf(Kind::Text).size(), 1u);
  EXPECT_EQ(std::tie(near.callsOf(Kind::Text)[0].x1, near.callsOf(Kind::Text)[0].y1), std::make_tuple(75 - 18 - 4, 305));

  // Turned to XY the dimensions of XZ are kept but not drawn.
  s.JobHeader.viewProjection = 3;
  const RecordingCanvas turned = drawnBy(s, DrawDimensionLines);
  EXPECT_TRUE(turned.calls().size() <= 8u && turned.callsOf(Kind::Line).empty());
  EXPECT_EQ(s.later.DimensionList.size(), 1u);
}

// The node a buckling question is asked about is framed over the picture
// in the highlight colour, 2 pixels wide, while the question is open.
TEST(PickOverlay, FramesTheQuestionedNode) {
  ResultsState s = portalInMemory();
  RecordingCanvas none;
  drawPickOverlay(s, none, kPictureSize, kPictureSize);
  EXPECT_TRUE(none.callsOf(Kind::Rectangle).empty());
  s.drawing.questionedNode = 2;
  RecordingCanvas canvas;
  drawPickOverlay(s, canvas, kPictureSize, kPictureSize);
  const auto frames = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(std::tie(frames[0].x1, frames[0].y1, frames[0].x2, frames[0].y2), std::make_tuple(96, 146, 104, 154));
}

}  // namespace
}  // namespace tarvo::test

// The bar wire-frame and the drawing aids around it.

#include "platform/widgets/colours.h"
#include "vavez/window/drawing/bar_wireframe.h"
#include "vavez/window/drawing/tests/drawing_fixture.h"

namespace tarvo::test {
namespace {

using Wireframe = DrawingTest;

TEST_F(Wireframe, BarPenWidthFollowsTheUnderlayTheGridAndStraightBeams) {
  struct Case {
    const char* name;
    int kind;
    bool cad, grid, pickNodes;
    int width;
  };
  const Case cases[] = {
      {"plain frame", 4, false, false, false, 1},
      {"frame over the underlay", 4, true, false, false, 2},
      {"frame with the grid", 4, false, true, true, 2},
      {"straight beam before a pick", 3, false, false, false, 2},
      {"straight beam during a pick", 3, false, false, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    model({{10, 10}, {100, 10}, {100, 500}}, {{1, 2}, {2, 3}});
    state.store.header.modelKind = static_cast<std::uint8_t>(k.kind);
    state.display.PokazCAD = k.cad;
    state.display.SiatkaWybor = k.grid;
    state.pick.PickNodes = k.pickNodes;
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawBars(c);
    const auto pens = canvas.callsOf(Kind::Pen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].x1, k.width);
    EXPECT_EQ(pens[0].colour, clNavy);
    // Both bars have an end inside the 400 x 300 area.
    EXPECT_EQ(lines().size(), 2u);
  }
}

TEST_F(Wireframe, OutlineOfAFragmentAndSwitchedOffBarsInSilver) {
  model({{10, 10}, {100, 10}, {100, 500}, {500, 500}}, {{1, 2}, {3, 4}});
  state.data.FragmentKind = 3;
  state.display.ZarysModelu = true;
  state.data.SwitchedOffBarsShown = true;
  state.data.BarSwitchedOffInScheme = {1, 0};
  DrawContext c = context();
  DrawBars(c);
  const auto pens = canvas.callsOf(Kind::Pen);
  ASSERT_EQ(pens.size(), 3u);
  EXPECT_EQ(pens[0].colour, clSilver);  // the outline: both bars, on screen or not
  EXPECT_EQ(pens[2].colour, clSilver);
  EXPECT_EQ(pens[2].x1, 3);
  // Outline 2, bars on screen 1 (bar 2 lies outside), switched off 1.
  EXPECT_EQ(lines().size(), 4u);
}

TEST_F(Wireframe, ZeroLengthBarIsTooShortWhenTheMinimalLengthIsPositive) {
  model({{10, 10}, {10, 10}, {50, 10}}, {{1, 2}, {1, 3}});
  state.store.header.minBarLength = 0.1f;
  DrawContext c = context();
  DrawTooShortBars(c);
  EXPECT_TRUE(state.TooShortBarsFound);
  const auto boxes = canvas.callsOf(Kind::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ((std::array{boxes[0].x1, boxes[0].y1, boxes[0].x2, boxes[0].y2}), (std::array{7, 7, 13, 13}));
  state.store.header.minBarLength = 0;
  canvas = RecordingCanvas();
  DrawTooShortBars(c);
  EXPECT_FALSE(state.TooShortBarsFound);
  EXPECT_TRUE(canvas.callsOf(Kind::Rectangle).empty());
}

TEST_F(Wireframe, BarWithoutLocalSystemIsMarkedAndLabelled) {
  model({{10, 10}, {110, 10}, {10, 110}}, {{1, 2}, {1, 3}});
  state.store.header.modelKind = 6;
  // Bar 1's direction point lies on its own axis, so no axes can be built;
  // bar 2 refers to no point at all and takes the default axes.
  state.store.setDirectionPoints({TDirectionPointRec{50, 0, -10}});
  state.store.editableBars()[0].directionPoint = 1;
  DrawContext c = context();
  DrawBarsWithoutLocalSystem(c);
  EXPECT_TRUE(state.BarsWithoutSystemFound);
  const auto marked = canvas.callsOf(Kind::Line);
  ASSERT_FALSE(marked.empty());
  EXPECT_EQ((std::array{marked[0].x1, marked[0].y1, marked[0].x2, marked[0].y2}), (std::array{10, 10, 110, 10}));
  EXPECT_EQ(texts(), std::vector<std::string>{"Bez układu"});
}

TEST_F(Wireframe, CoordinateLabelShowsTheAxesOfTheModelKind) {
  struct Case {
    int kind;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {3, {"X=2,5m"}},
      {4, {"X=2,5m", "Z=-1,0m"}},
      {5, {"X=2,5m", "Y=0,0m"}},
      {2, {"X=2,5m", "Y=0,0m", "Z=-1,0m"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    model({{50, 50}}, {});
    state.store.editableNodes()[0] = {2.5, 0, -1};
    state.store.header.modelKind = static_cast<std::uint8_t>(k.kind);
    state.store.header.screenDecimals = 1;
    canvas = RecordingCanvas();
    DrawContext c = context();
    DrawNodeCoordinateLabel(c, 1);
    EXPECT_EQ(texts(), k.lines);
  }
}

TEST_F(Wireframe, UnderlayExtentLinesFrameTheSegmentsOfAnEmptyModel) {
  state.view.CadScreenLines = {{{40, 200}, {120, 60}}, {{80, 250}, {300, 90}}};
  state.data.CadUnderlay.resize(2);
  ASSERT_TRUE(settings.RegWriteString("ZURE\\SCREEN", "KolorCad", "13"));
  DrawContext c = context();
  DrawCadUnderlay(c);
  const auto all = lines();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(canvas.callsOf(Kind::Pen)[0].colour, clBlue);
  EXPECT_EQ(canvas.callsOf(Kind::PenStyle)[0].x1, static_cast<int>(PenStyle::Dot));
  // Verticals at the leftmost and rightmost ends, horizontals at the lowest
  // and highest, across the whole area.
  EXPECT_EQ((std::array{all[2].x1, all[2].y1, all[2].x2, all[2].y2}), (std::array{40, 0, 40, 300}));
  EXPECT_EQ((std::array{all[3].x1, all[3].y1, all[3].x2, all[3].y2}), (std::array{300, 0, 300, 300}));
  EXPECT_EQ((std::array{all[4].x1, all[4].y1, all[4].x2, all[4].y2}), (std::array{0, 250, 400, 250}));
  EXPECT_EQ((std::array{all[5].x1, all[5].y1, all[5].x2, all[5].y2}), (std::array{0, 60, 400, 60}));
  // Each end gets its 2 x 2 black mark on white.
  EXPECT_EQ(canvas.callsOf(Kind::Pixel).size(), 16u);
  EXPECT_EQ(canvas.callsOf(Kind::Pixel)[0].colour, clBlack);
}

TEST_F(Wireframe, UnderlayColourOutsideTheTableKeepsThePen) {
  state.view.CadScreenLines = {{{40, 200}, {120, 60}}};
  model({{10, 10}}, {});
  ASSERT_TRUE(settings.RegWriteString("ZURE\\SCREEN", "KolorCad", "17"));
  ASSERT_TRUE(settings.RegWriteBool("ZURE\\SCREEN", "CiaglaCad", true));
  DrawContext c = context();
  setSlotPen(c, 3, 1);
  DrawCadUnderlay(c);
  const auto pens = canvas.callsOf(Kind::Pen);
  EXPECT_EQ(pens.back().colour, clRed);  // slot 3 on white
  EXPECT_EQ(canvas.callsOf(Kind::PenStyle).back().x1, static_cast<int>(PenStyle::Solid));
  ASSERT_TRUE(settings.RegWriteString("ZURE\\SCREEN", "KolorCad", ""));
  setSlotPen(c, 1, 1);
  DrawCadUnderlay(c);
  EXPECT_EQ(canvas.callsOf(Kind::Pen).back().colour, clRed);  // missing: red
}

TEST_F(Wireframe, NewNodeMarksFromTheFirstNewNode) {
  model({{10, 10}, {20, 20}, {30, 30}}, {});
  state.data.NewNodesFrom = 2;
  DrawContext c = context();
  DrawNewNodeMarks(c);
  EXPECT_EQ(canvas.callsOf(Kind::Rectangle).size(), 2u);
  state.data.NewNodesFrom = 4;
  canvas = RecordingCanvas();
  DrawNewNodeMarks(c);
  EXPECT_TRUE(canvas.callsOf(Kind::Rectangle).empty());
}

}  // namespace
}  // namespace tarvo::test

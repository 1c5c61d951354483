// Choosing a tool and the coordinate read-outs.

#include "vavez/selection/tests/selection_fixture.h"

namespace tarvo::test {
namespace {

// Bars 1-2 and 2-3 shown, bar 3-4 hidden, node 5 loose.
const Model kModel{{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {0, 0, 3}}, {{1, 2}, {2, 3}, {3, 4}}};

TEST_F(Selection, EachToolSetsItsTopicCursorPickableNodesAndMenu) {
  struct Case {
    int tool;
    const char* topic;
    bool pointsKept;
    SelectionCursor cursor;
    std::vector<std::uint8_t> pickable;  // while elements are picked
    bool finishEnabled;
    bool itemsHidden;
  };
  const std::vector<std::uint8_t> visible{1, 1, 1, 0, 1};  // the loose node 5 shown too
  const std::vector<std::uint8_t> ends{1, 1, 1, 0, 0};     // the ends of shown bars
  const Case cases[] = {
      {1, "Wybór/Okno", false, SelectionCursor::Arrow, ends, true, false},
      {2, "Wybór/Odcinek", true, SelectionCursor::Arrow, visible, true, true},
      {3, "Wybór/Łamana", true, SelectionCursor::Arrow, visible, false, true},
      {4, "Wybór/Łuk", true, SelectionCursor::Arrow, visible, true, true},
      {5, "Wybór/Wielokąt", true, SelectionCursor::Cross, ends, true, true},
      {6, "Wybór/Płaszczyzna", true, SelectionCursor::Arrow, visible, true, true},
  };
  load(kModel);
  state->store.hideBar(3);
  ModelStore& s = state->store;
  s.setElementFlags({visible, s.BarVisible(), std::vector<std::uint8_t>(5, 1), s.BarPickable()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    window = RecordingSelectionWindow{};
    window.prompter = true;
    pick(SelectionTool::Window, false, true);
    s.setElementFlags({visible, s.BarVisible(), {0, 0, 0, 1, 1}, s.BarPickable()});
    state->view.PickPoints.assign(1, PickPoint{});
    state->pickData.CursorPoint = {5, 5};
    auto ctx = context();
    SetSelectionMode(ctx, c.tool);
    EXPECT_EQ(window.topics, (std::vector<std::string>{c.topic}));
    EXPECT_EQ(window.checkedTool, c.tool);
    EXPECT_EQ(state->display.tool, static_cast<SelectionTool>(c.tool));
    EXPECT_EQ(state->view.PickPoints.size(), c.pointsKept ? 1u : 0u);
    EXPECT_EQ(window.cursor, c.cursor);
    EXPECT_EQ(state->pickData.CursorPoint, (ScreenPoint{}));
    EXPECT_EQ(s.NodePickable(), c.pickable);
    EXPECT_EQ(window.finishEnabled, c.finishEnabled);
    EXPECT_EQ(window.pickMenuItems, c.itemsHidden ? std::vector<bool>{false} : std::vector<bool>{});

    // While loads are distributed the tools stay free.
    window.pickMenuItems.clear();
    state->pending.LoadDistributionPending = true;
    SetSelectionMode(ctx, c.tool);
    EXPECT_TRUE(window.pickMenuItems.empty());
    state->pending.LoadDistributionPending = false;
  }
}

TEST_F(Selection, WithoutAnElementPickTheWindowToolLeavesPickableNodesAlone) {
  load(kModel);
  pick(SelectionTool::Segment, true);
  ModelStore& s = state->store;
  const std::vector<std::uint8_t> pickable{0, 1, 0, 1, 0};
  s.setElementFlags({s.NodeVisible(), s.BarVisible(), pickable, s.BarPickable()});
  auto ctx = context();
  SetSelectionMode(ctx, 1);
  EXPECT_EQ(s.NodePickable(), pickable);
}

TEST_F(Selection, CoordinateReadoutsListEveryPickAndCheckTheirItem) {
  load(kModel);
  pick(SelectionTool::Window, true);
  state->pickData.CoordinateReadouts = {2};
  click(screenOf(2));
  auto ctx = context();
  AddCoordinateReadouts(ctx);
  EXPECT_EQ(state->pickData.CoordinateReadouts, (std::vector<std::int32_t>{2, 2}));
  EXPECT_TRUE(window.coordinateItemChecked);
  EXPECT_TRUE(state->display.PokazWsp);

  // A pick that finds nothing adds nothing.
  window.coordinateItemChecked = false;
  picked().clear();
  click({1, 1});
  AddCoordinateReadouts(ctx);
  EXPECT_EQ(state->pickData.CoordinateReadouts.size(), 2u);
  EXPECT_FALSE(window.coordinateItemChecked);
}

}  // namespace
}  // namespace tarvo::test

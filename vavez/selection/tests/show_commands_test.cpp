// The searches, the coordinate read-outs and the centre of an arc on small
// models.

#include "vavez/selection/show_commands.h"

#include <cmath>

#include "jobfiles/bound_files.h"
#include "vavez/selection/tests/quiet_pick_window.h"
#include "vavez/selection/tests/selection_fixture.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo::test {
namespace {

class ShowCommands : public Selection {
 protected:
  // Runs a search with `text` typed into the dialog, recording the numbers
  // marked while the picture is drawn.
  struct SearchWindow : RecordingSelectionWindow {
    void redraw() override {
      RecordingSelectionWindow::redraw();
      nodesDrawn.push_back(state->data.FoundNode);
      barsDrawn.push_back(state->data.FoundBar);
    }
    EditorState* state = nullptr;
    std::vector<std::int32_t> nodesDrawn, barsDrawn;
  };
  SearchWindow search;
  SelectionContext searchContext(std::optional<std::string> text) {
    search.state = state.get();
    search.answer = std::move(text);
    return {*state, search, ui};
  }
  Vec3 lastNode() const {
    const TNodeRec& n = state->store.NodeTable().back();
    return {n.x, n.y, n.z};
  }
};

TEST_F(ShowCommands, NodeSearchOffersLastFoundAndRoundsHalfToEven) {
  load({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}}});
  struct Case {
    const char* typed;
    std::int32_t drawn;  // 0: nothing drawn
  };
  // 2,5 lies halfway and goes to the even 2; 0 and 4 lie outside 1..3.
  for (const Case& k : {Case{"2,6", 3}, Case{"2,5", 2}, Case{"0", 0}, Case{"4", 0}, Case{"abc", 0}}) {
    search.nodesDrawn.clear();
    auto c = searchContext(k.typed);
    FindNode(c);
    if (k.drawn)
      EXPECT_EQ(search.nodesDrawn, std::vector<std::int32_t>{k.drawn}) << k.typed;
    else
      EXPECT_TRUE(search.nodesDrawn.empty()) << k.typed;
    EXPECT_EQ(state->data.FoundNode, 0);
  }
  EXPECT_TRUE(ui.messages().empty());
  ASSERT_EQ(search.requests.size(), 5u);
  EXPECT_EQ(search.requests[0].caption, " Węzły");
  EXPECT_EQ(search.requests[0].label, "Numer węzła");
  EXPECT_EQ(search.requests[0].text, "1");
  EXPECT_EQ(search.requests[1].text, "3");
  EXPECT_EQ(search.requests[2].text, "2");
  EXPECT_EQ(state->data.LastFoundNode, 2);
}

TEST_F(ShowCommands, BarSearchReportsHiddenBarsIncludingFirstNodeZero) {
  load({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{1, 2}, {2, 3}, {3, 4}}});
  auto c = searchContext("1");
  FindBar(c);
  EXPECT_EQ(search.barsDrawn, std::vector<std::int32_t>{1});
  EXPECT_EQ(state->data.LastFoundBar, 1);
  state->store.editableBars()[1].firstNode = -2;
  state->store.editableBars()[2].firstNode = 0;
  for (const char* typed : {"2", "3"}) {
    search.barsDrawn.clear();
    auto again = searchContext(typed);
    FindBar(again);
    EXPECT_TRUE(search.barsDrawn.empty()) << typed;
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, kTitleInformation);
    EXPECT_EQ(ui.messages().back().text, "Element jest usunięty");
    EXPECT_EQ(state->data.LastFoundBar, 1);
  }
  EXPECT_EQ(search.requests.back().caption, " Elementy");
  EXPECT_EQ(state->data.FoundBar, 0);
}

TEST_F(ShowCommands, RemovalMakesOnlyReadOutNodesPickableAndRemovesEveryOccurrence) {
  load({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}}});
  state->pickData.CoordinateReadouts = {2, 3, 2, 9};  // 9 no longer names a node
  auto c = context();
  StartRemoveCoordinateReadouts(c);
  EXPECT_EQ(state->store.NodePickable(), (std::vector<std::uint8_t>{0, 1, 1}));
  EXPECT_TRUE(state->flags.RemoveCoordinateReadoutPending);
  EXPECT_TRUE(state->display.PokazWsp);

  pick(SelectionTool::Window, true);
  click(screenOf(1));  // not pickable: nothing changes but the repaint
  RemoveCoordinateReadouts(c);
  EXPECT_EQ(state->pickData.CoordinateReadouts, (std::vector<std::int32_t>{2, 3, 2, 9}));

  picked().clear();
  click(screenOf(2));
  RemoveCoordinateReadouts(c);
  EXPECT_EQ(state->pickData.CoordinateReadouts, (std::vector<std::int32_t>{3, 9}));
}

TEST_F(ShowCommands, ArcCentreTable) {
  struct Case {
    Vec3 p1, p2, p3, centre;
  };
  // By hand: the first centre lies on the chord. The second is (1, 0, z)
  // with 1 + z^2 = (2 - z)^2, so z = 0.75 and the radius 1.25. In the third
  // P2 lies on the perpendicular through P1 (o = 0, m = 3), so the centre is
  // (t, m / 2) = (1, 1.5) in the local axes, which are X and Z here.
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, {1, 0, 2}, {2, 0, 0}, {1, 0, 0.75}},
      {{0, 0, 0}, {0, 0, 3}, {2, 0, 0}, {1, 0, 1.5}},
  };
  for (const Case& k : cases) {
    load({{k.p1, k.p2, k.p3}, {{1, 2}, {2, 3}}});
    auto c = context();
    StartArcCentre(c);
    EXPECT_EQ(state->display.tool, SelectionTool::Arc);
    clickNodes({1, 2, 3});
    ShowArcCentre(c);
    ASSERT_EQ(state->store.NodeTable().size(), 4u);
    EXPECT_EQ(state->store.header.nodeCount, 4);
    const Vec3 got = lastNode();
    EXPECT_NEAR(got.x, k.centre.x, 1e-12);
    EXPECT_NEAR(got.y, k.centre.y, 1e-12);
    EXPECT_NEAR(got.z, k.centre.z, 1e-12);
    for (const Vec3& p : {k.p1, k.p2, k.p3})
      EXPECT_NEAR(norm(p - got), norm(k.p1 - got), 1e-12);
    EXPECT_EQ(state->pickData.CoordinateReadouts, std::vector<std::int32_t>{4});
    EXPECT_TRUE(state->display.PokazWsp);
    EXPECT_TRUE(window.coordinateItemChecked);
    EXPECT_FALSE(state->pick.PickActive);
    EXPECT_TRUE(state->flags.ArcCentreReadoutPending);
    state->view.PickPoints.clear();
  }
}

TEST_F(ShowCommands, CollinearArcPointsWarnAndAddNothing) {
  load({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}}});
  auto c = context();
  clickNodes({1, 2, 3});
  ShowArcCentre(c);
  EXPECT_EQ(state->store.NodeTable().size(), 3u);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[0].text, "Trzy węzły na prostej");
  EXPECT_FALSE(state->pending.GeometryChanged);
}

TEST_F(ShowCommands, ArcCentreIsWrittenWithAnUndoStepWhenTheReadOutEnds) {
  load({{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}}});
  int undoSteps = 0;
  state->generalServices.SaveUndoStep = [&undoSteps] {
    ++undoSteps;
    return Status::ok();
  };
  auto c = context();
  StartArcCentre(c);
  clickNodes({1, 2, 3});
  ShowArcCentre(c);
  QuietPickWindow w;
  ZakonczWybor(*state, w, ui);
  EXPECT_EQ(undoSteps, 1);
  EXPECT_FALSE(state->flags.ArcCentreReadoutPending);
  auto nodes = state->store.job.readAll(files::kWEZ);
  ASSERT_TRUE(nodes.isOk()) << nodes.message();
  ASSERT_EQ(nodes->size(), 4u);
  EXPECT_DOUBLE_EQ(nodes->back().x, 1.0);
  EXPECT_DOUBLE_EQ(nodes->back().y, 0.0);
}

}  // namespace
}  // namespace tarvo::test

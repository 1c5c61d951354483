/*
 * Checks the commands that move chosen nodes of a frame onto a line or arc, slide them along a
 * direction, and merge close ones. The geometry functions are called directly with worked
 * coordinates, while the commands run against scripted picks and dialog answers. A command test
 * loads a job, wires the service hooks, sets the picked points, starts the command and then feeds
 * it nodes. Results are read from the store, the undo counter, the prompts and messages, and in
 * places from the node file. The last test makes that file unwritable and expects node file and
 * undo counter to stay as they were.
 */
#include "vavez/geometry/nodes_on_line.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/node_join.h"
#include "vavez/geometry/nodes_along_line.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

constexpr double kPi = std::numbers::pi;

class NodesOnLine : public GeometryJob {
 protected:
  // Loose nodes of a space frame, one bar between the last two.
  void loadNodes(const std::vector<Vec3>& nodes) {
    // The two extra nodes go last, so the nodes of a test keep the numbers 1 to n. With one node
    // given, the job has three, and its only bar joins nodes 2 and 3.
    std::vector<Vec3> all = nodes;
    all.push_back({50, 50, 50});
    all.push_back({60, 50, 50});
    load(ModelKind::SpaceFrame, all, {{static_cast<int>(all.size()) - 1, static_cast<int>(all.size())}});
  }
  std::vector<std::int32_t> firstNodes(std::size_t count) {
    std::vector<std::int32_t> out;
    for (std::size_t i = 1; i <= count; ++i) out.push_back(static_cast<std::int32_t>(i));
    return out;
  }
  void pick(std::vector<std::int32_t> nodes) {
    // The list is captured by value because the hook runs long after pick() has returned. It stays
    // in place and gives the same nodes on each call until another pick() replaces it.
    state->selectionServices.ApplySelectionTool = [this, nodes] { state->pick.PickedItems = nodes; };
  }
  void pickPoints(const std::vector<std::pair<std::int32_t, Vec3>>& points) {
    state->view.PickPoints.clear();
    // The number is the node under the point; the tests pass 0 for a point given by coordinates
    // alone.
    for (const auto& [n, p] : points) state->view.PickPoints.push_back({n, {}, p});
  }
  // The hooks must be in place before a command runs. They refer to the fixture's own undo state
  // and store, so a test can step back through the same history that the command writes to.
  void wire() {
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    state->generalServices.StepUndo = [this](int delta) { return StepUndo(undo, store(), delta).status(); };
    state->geometryServices.StartNodePick = [this](int kind) { nodePicks.push_back(kind); };
  }
  NodesOnLineCommands commands(std::vector<std::optional<PlacementChoice>> answers) {
    wire();
    NodesOnLineUi w;
    // The answers form a queue, one taken per dialog. It sits behind a shared_ptr so that copies
    // of the callback draw from the same queue instead of each replaying it from the start.
    w.dialog = [this, answers = std::make_shared<std::vector<std::optional<PlacementChoice>>>(std::move(answers))](
                   const PlacementRequest& r) {
      requests.push_back(r);
      // An exhausted queue answers like a closed dialog, so a test scripts a cancel simply by
      // giving too few answers.
      if (answers->empty()) return std::optional<PlacementChoice>{};
      auto a = answers->front();
      answers->erase(answers->begin());
      return a;
    };
    w.openLinePopup = [this] { ++popups; };
    return NodesOnLineCommands(*state, window, pickWindow, ui, w);
  }

  UndoState undo;
  QuietPickWindow pickWindow;
  std::vector<int> nodePicks;
  std::vector<PlacementRequest> requests;
  int popups = 0;
};

TEST_F(NodesOnLine, RulesOfTheLine) {
  struct Case {
    const char* name;
    Vec3 a, b;
    std::vector<Vec3> nodes;
    int rule;
    std::vector<Vec3> expected;  // per node
    int ruleAfter;
  };
  // Evenly means equal gaps between the ends: three nodes on 10 m stand 10 / 4 = 2.5 m apart, and
  // their x of 7, 1 and 4 decides who gets 7.5, 2.5 and 5. A kept coordinate fixes the place: Z =
  // 0.5 on the line to (4, 0, 2) is a quarter of the way, so x = 1. On a line along Y every point
  // has the same X, so rule 1 cannot choose one and falls back to 0.
  const Case cases[] = {
      {"perpendicular", {0, 0, 0}, {10, 0, 0}, {{3, 2, 1}}, 0, {{3, 0, 0}}, 0},
      {"evenly in the order along the line", {0, 0, 0}, {10, 0, 0}, {{7, 1, 0}, {1, 0, 2}, {4, 3, 0}}, 4,
       {{7.5, 0, 0}, {2.5, 0, 0}, {5, 0, 0}}, 4},
      {"the same X", {0, 0, 0}, {4, 0, 2}, {{2, 5, 9}}, 1, {{2, 0, 1}}, 1},
      {"the same Z", {0, 0, 0}, {4, 0, 2}, {{2, 5, 0.5}}, 3, {{1, 0, 0.5}}, 3},
      {"the same X on a line along Y: perpendicular", {1, 0, 0}, {1, 6, 0}, {{3, 2, 1}}, 1, {{1, 2, 0}}, 0},
      {"nodes at the ends stay", {0, 0, 0}, {10, 0, 0}, {{0, 0, 0}, {10, 0, 0}, {5, 1, 0}}, 4,
       {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadNodes(c.nodes);
    // A local copy, because the placement may change the rule it is given; the fifth case goes in
    // with 1 and comes out with 0.
    int rule = c.rule;
    const auto places = PlaceListedNodesOnLine(store(), c.a, c.b, firstNodes(c.nodes.size()), rule);
    // Starts from the original coordinates, so a node that gets no place counts as one that
    // stayed. Node numbers begin at 1, hence the n - 1 below.
    std::vector<Vec3> after = c.nodes;
    for (const auto& [n, p] : places) after[static_cast<std::size_t>(n - 1)] = p;
    for (std::size_t i = 0; i < after.size(); ++i) expectNear(after[i], c.expected[i]);
    EXPECT_EQ(rule, c.ruleAfter);
  }
}

TEST_F(NodesOnLine, TheArcThroughThreePoints) {
  const auto arc = ComputeArcThroughPoints({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
  ASSERT_TRUE(arc);
  expectNear(arc->centre, {0, 0, 0});
  EXPECT_NEAR(arc->radius, 1, 1e-12);
  EXPECT_NEAR(arc->angle, kPi, 1e-12);
  // Three quarters of a circle of radius 2 about (1, 1, 5) in a plane Z = 5.
  const auto big = ComputeArcThroughPoints({3, 1, 5}, {1, 3, 5}, {1, -1, 5});
  ASSERT_TRUE(big);
  expectNear(big->centre, {1, 1, 5});
  EXPECT_NEAR(big->radius, 2, 1e-12);
  EXPECT_NEAR(big->angle, 1.5 * kPi, 1e-12);
  EXPECT_FALSE(ComputeArcThroughPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2})) << "three points on a line";
  // With the first and third points equal, only two distinct points are left, and they do not fix
  // a circle.
  EXPECT_FALSE(ComputeArcThroughPoints({0, 0, 0}, {1, 1, 1}, {0, 0, 0}));
}

TEST_F(NodesOnLine, RulesOfTheArc) {
  const std::array<Vec3, 3> half{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-1, 0, 0}};
  const auto arc = *ComputeArcThroughPoints(half[0], half[1], half[2]);
  // Evenly: three nodes and the node at B, in the order of their angles.
  loadNodes({{-0.5, 0.2, 0}, {0.9, 0.1, 0}, {0, 1, 0}, {0.3, 0.5, 0}, {0, -3, 0}});
  // Node 3 is the arc's middle point and is passed apart from the picked nodes, yet it takes its
  // turn in the order. The angles are about 6° for node 2, 59° for node 4, 90° for node 3 and 158°
  // for node 1; node 5 stands at 270°, past the end at 180°.
  const auto listed = nodesAlongArc(store(), arc, {1, 2, 4, 5}, 3);
  EXPECT_EQ(listed, (std::vector<std::int32_t>{2, 4, 3, 1})) << "node 5 lies beyond the arc";
  const auto even = PlaceListedNodesOnArc(store(), half, arc, listed, kPlaceEvenly);
  ASSERT_EQ(even.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Four nodes cut the half circle into five parts of 36°, so they land at 36°, 72°, 108° and
    // 144°. The middle node is moved as well, from 90° to 108°.
    const double psi = kPi * static_cast<double>(i + 1) / 5;
    EXPECT_EQ(even[i].first, listed[i]);
    expectNear(even[i].second, {std::cos(psi), std::sin(psi), 0});
  }

  struct Case {
    const char* name;
    Vec3 node;
    int rule;
    std::optional<Vec3> expected;  // nullopt: stays
  };
  // On the unit circle a kept X of 0.6 gives Y = √(1 - 0.36) = 0.8. A kept Y of 0.6 meets the arc
  // at both X = 0.8 and X = -0.8, and the node at 0.2 goes to the nearer one. X = 2 lies outside
  // the radius and meets nothing.
  const Case cases[] = {
      {"radial", {0, 2, 0}, 0, Vec3{0, 1, 0}},
      {"radial, from off the plane", {0, 0.5, 3}, 0, Vec3{0, 1, 0}},
      {"the same X: Y moves", {0.6, 0.5, 0}, 1, Vec3{0.6, 0.8, 0}},
      {"the same X from outside", {-0.8, 1.5, 0}, 1, Vec3{-0.8, 0.6, 0}},
      {"the same Y: X moves", {0.2, 0.6, 0}, 2, Vec3{0.8, 0.6, 0}},
      {"a line that misses the circle", {2, 0.5, 0}, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadNodes({c.node});
    const auto places = PlaceListedNodesOnArc(store(), half, arc, {1}, c.rule);
    if (!c.expected) {
      EXPECT_TRUE(places.empty());
      continue;
    }
    ASSERT_EQ(places.size(), 1u);
    expectNear(places[0].second, *c.expected, 1e-6);
  }
  // A coordinate that is equal in all the defining points is not variable: Z for this arc, X for
  // the line below.
  EXPECT_EQ(variableCoordinates({half[0], half[1], half[2]}, true), (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(variableCoordinates({{0, 0, 0}, {0, 5, 1}}, false), (std::array<bool, 3>{false, true, true}));
}

TEST_F(NodesOnLine, EachPlacementIsOneUndoStepAndCofnijPlacesAgain) {
  loadNodes({{3, 2, 1}, {6, -1, 0}, {0, 0, 0}, {10, 0, 0}});
  auto c = commands({PlacementChoice{0, true}, PlacementChoice{4, true}});
  // Takes the first undo step, the state that StepUndo(-1) returns to later. The placement then
  // becomes step 2.
  ASSERT_TRUE(state->generalServices.SaveUndoStep().isOk());  // the job as opened
  state->flags.NodesOnLinePending = true;
  state->data.PlacementDialogPending = true;
  pickPoints({{3, {0, 0, 0}}, {4, {10, 0, 0}}});
  c.StartNodesOnLine();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].arc);
  // The line runs along X from node 3 to node 4, so only X changes on it.
  EXPECT_EQ(requests[0].variable, (std::array<bool, 3>{true, false, false}));
  EXPECT_EQ(nodePicks, (std::vector<int>{5}));
  EXPECT_EQ(state->pickData.ConstructionPoints.size(), 2u);

  pick({1, 2});
  c.PlaceNodesOnLine(true);
  expectNear(at(1), {3, 0, 0});
  expectNear(at(2), {6, 0, 0});
  EXPECT_EQ(undo.undoStep, 2);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(state->pick.WorkingNodes, (std::vector<std::int32_t>{1, 2}));
  // Reads the record of node 1 from the job, to show that the move got there as well as into the
  // store.
  EXPECT_DOUBLE_EQ(records<TNodeRec>(job(), "WEZ")[0].y, 0);

  // "Cofnij ", then "OK" with "Równo": back, and placed again as one step.
  ASSERT_TRUE(state->generalServices.StepUndo(-1).isOk());
  c.UndoLineDefinition();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[1].showAgainEnabled);
  expectNear(at(1), {10.0 / 3, 0, 0});
  expectNear(at(2), {20.0 / 3, 0, 0});
  EXPECT_EQ(undo.undoStep, 2);
  EXPECT_EQ(popups, 2);
  EXPECT_TRUE(store().checkInvariants().isOk());
  // A single step back reaches the coordinates from before both placements, so the second one
  // replaced the first in the history.
  ASSERT_TRUE(state->generalServices.StepUndo(-1).isOk());
  expectNear(at(1), {3, 2, 1});

  // "Cofnij " and "Anuluj": the command ends.
  c.UndoLineDefinition();
  EXPECT_FALSE(state->flags.NodesOnLinePending);
}

TEST_F(NodesOnLine, TheArcCommandPlacesAndEndsLikeTheLine) {
  loadNodes({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0.6, 0.5, 0}});
  auto c = commands({PlacementChoice{1, false}});
  state->flags.NodesOnArcPending = true;
  state->data.PlacementDialogPending = true;
  pickPoints({{1, {1, 0, 0}}, {2, {0, 1, 0}}, {3, {-1, 0, 0}}});
  c.StartNodesOnArc();
  EXPECT_TRUE(requests.at(0).arc);
  EXPECT_EQ(requests[0].variable, (std::array<bool, 3>{true, true, false}));
  EXPECT_EQ(state->nodeCommands.ArcMiddleNode, 2);
  // Index 1 is node 2, the middle of the arc.
  EXPECT_EQ(store().NodePickable()[1], 0) << "the arc's points stay unpickable";
  EXPECT_FALSE(state->data.PlacementDialogPending);
  pick({4});
  c.PlaceNodesOnArc(true);
  expectNear(at(4), {0.6, 0.8, 0}, 1e-6);
  // No step was saved before the command here, so the placement is step 1.
  EXPECT_EQ(undo.undoStep, 1);
  // "Cofnij " and "Anuluj" end the arc command too.
  c.UndoLineDefinition();
  EXPECT_FALSE(state->flags.NodesOnArcPending);
}

TEST_F(NodesOnLine, ADefinitionCancelledWaitsForNewPoints) {
  loadNodes({{1, 1, 1}});
  // With no answers queued, the first dialog is cancelled. The two points are dropped, the prompt
  // asks for new ones and no node pick is started.
  auto c = commands({});
  state->flags.NodesOnLinePending = true;
  state->data.PlacementDialogPending = true;
  pickPoints({{0, {0, 0, 0}}, {0, {1, 0, 0}}});
  c.StartNodesOnLine();
  EXPECT_TRUE(state->pickData.ConstructionPoints.empty());
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz dwa punkty kierunkowe");
  EXPECT_TRUE(nodePicks.empty());
}

class NodesAlongLine : public NodesOnLine {
 protected:
  NodesAlongLineCommands along(AlongLineDialog dialog) {
    wire();
    return NodesAlongLineCommands(*state, window, pickWindow, ui, std::move(dialog));
  }
};

TEST_F(NodesAlongLine, StepsSlideAlongTheDirection) {
  loadNodes({{1, 1, 1}, {2, 2, 2}, {0, 5, 0}});
  // The direction (3, 4, 0) has length 5, so a step of 1 m moves a node by (0.6, 0.8, 0). A second
  // argument of 0 moves the whole list.
  AlongLineSession s(*state, {1, 2, 3}, {0, 0, 0}, {3, 4, 0});
  ASSERT_TRUE(s.hasFrame());
  s.step(0.5, 0);
  s.step(0.5, 0);
  expectNear(at(1), {1.6, 1.8, 1});
  EXPECT_DOUBLE_EQ(s.total(), 1);
  // Only node 2 goes back by half a metre, from (2.6, 2.8, 2) to (2.3, 2.4, 2). Nodes 1 and 3 keep
  // the full metre of the earlier steps.
  s.step(-0.5, 2);  // "Pierwszy", moved on to the second node
  expectNear(at(2), {2.3, 2.4, 2});
  expectNear(at(1), {1.6, 1.8, 1});
  expectNear(at(3), {0.6, 5.8, 0});
}

TEST_F(NodesAlongLine, EachDialogIsOneStepAndNodesOnTheLineAreRefused) {
  loadNodes({{1, 1, 1}, {3, 4, 0}, {6, 8, 0}});
  // Two steps inside one dialog must still add a single undo step.
  auto c = along([](AlongLineSession& s) {
    s.step(0.5, 0);
    s.step(0.5, 0);
  });
  pickPoints({{0, {0, 0, 0}}, {0, {3, 4, 0}}});
  c.PromptMovedNodes();
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"INFORMACJA Wybieraj węzły,"}));
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły do przesuwania");
  // Nodes 2 and 3 lie one and two lengths of (3, 4, 0) from the origin, so both are on the line
  // itself. The command warns, moves nothing and saves no step.
  pick({2, 3});
  c.MoveNodesAlongLine();
  ASSERT_EQ(texts(ui).size(), 2u);
  EXPECT_EQ(ui.messages()[1].title, kTitleWarning);
  EXPECT_EQ(ui.messages()[1].text, "Nie można obliczyć transformacji");
  EXPECT_EQ(ui.messages()[1].secondLine, "Zmień definicję prostej");
  EXPECT_EQ(at(2), (Vec3{3, 4, 0}));
  EXPECT_EQ(undo.undoStep, 0);
  pick({1});
  c.MoveNodesAlongLine();
  expectNear(at(1), {1.6, 1.8, 1});
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_NEAR(records<TNodeRec>(job(), "WEZ")[0].x, 1.6, 1e-12);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły do przesuwania") << "the command goes on";
}

}  // namespace
}  // namespace tarvo::test

namespace tarvo::test {
namespace {

// A node file that cannot be written is reported, and no undo step is taken
// for a job the disk does not hold.
TEST_F(NodesOnLine, EveryNodeCommandReportsANodeFileItCannotWrite) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // The first two cases set the construction points directly and so skip the definition dialog.
  // The merge answers 0.5 for nodes that are 0.2 apart, so it has something to write.
  const Case cases[] = {
      {"a placement on a line", [this] {
         auto c = commands({});
         state->pickData.ConstructionPoints = {{0, 0, 0}, {10, 0, 0}};
         pick({1});
         c.PlaceNodesOnLine(true);
       }},
      {"a slide along a line", [this] {
         wire();
         NodesAlongLineCommands c(*state, window, pickWindow, ui, [](AlongLineSession& s) { s.step(1, 0); });
         state->pickData.ConstructionPoints = {{0, 0, 0}, {10, 0, 0}};
         pick({1});
         c.MoveNodesAlongLine();
       }},
      {"a merge over the model", [this] {
         wire();
         NodeJoinDialogs d;
         d.merge = [](double) { return std::optional<MergeChoice>(MergeChoice{0.5, true}); };
         NodeJoinCommands c(*state, window, pickWindow, ui, undo, d);
         c.JoinNodesAutomatically();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadNodes({{3, 2, 1}, {3.2, 2, 1}});
    // Drops the messages of the case before, so that the last one checked below comes from this
    // run.
    ui = ScriptedUserInterface{};
    const auto nodeFile = bytesOf("WEZ");
    const auto step = undo.undoStep;
    // The fault is set up only after the job is loaded and its bytes are kept, because loading has
    // to write the node file itself. It is declared before the scope that uses it and so outlives
    // it.
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    fs.failWhen(writesOf("WEZ"));
    c.run();
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, kTitleError);
    // Compared with the count taken before the run, since the cases share one undo state.
    EXPECT_EQ(undo.undoStep, step);
    EXPECT_EQ(bytesOf("WEZ"), nodeFile);
  }
}

}  // namespace
}  // namespace tarvo::test

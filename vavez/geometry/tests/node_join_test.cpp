/*
 * Exercises two ways of making several nodes into one: a merge over the whole model by radius, and
 * a join of picked nodes whose place comes from a rule. A test loads a model, builds the commands
 * with scripted dialogs, sets a pick where one is needed and runs the command. It then compares
 * the tables in memory, the records in the job files, the messages and the undo step. The state,
 * the store and the undo counter belong to the fixture and are shared by the commands built in one
 * test, so steps add up across them.
 */
#include "vavez/geometry/node_join.h"

#include <gtest/gtest.h>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/close_saving.h"
#include "vavez/core/node_merge.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

constexpr double kMm = 0.001;

class NodeJoin : public GeometryJob {
 protected:
  // Puts the undo services into the shared state before the commands are built, so a join can take
  // its step and a test can step back through the same `undo`. A dialog left empty acts as one the
  // user closed.
  NodeJoinCommands commands(NodeJoinDialogs dialogs = {}) {
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    state->generalServices.StepUndo = [this](int delta) { return StepUndo(undo, store(), delta).status(); };
    return NodeJoinCommands(*state, window, pickWindow, ui, undo, std::move(dialogs));
  }
  // Selects nothing yet: the numbers reach PickedItems when the command applies the selection
  // tool. The list is captured by value because the call outlives the argument, and it stays in
  // force for later runs until another pick replaces it.
  void pick(std::vector<std::int32_t> nodes) {
    state->selectionServices.ApplySelectionTool = [this, nodes] { state->pick.PickedItems = nodes; };
  }
  // The rule dialog answering `rule` with "Nie pytaj więcej" unchecked.
  static NodeJoinDialogs rule(JoinRule rule) {
    NodeJoinDialogs d;
    d.rule = [rule](JoinRule) { return JoinRuleChoice{rule, false}; };
    return d;
  }
  // Ignores the radius the command offers, so the result depends on the test's own radius.
  static NodeJoinDialogs merge(double radius, bool average) {
    NodeJoinDialogs d;
    d.merge = [radius, average](double) { return MergeChoice{radius, average}; };
    return d;
  }
  // Bar and node numbers start at 1, the tables at 0. The first node is returned with its sign, so
  // a hidden bar shows as a negative number, for example {-2, 4}.
  std::pair<std::int32_t, std::int32_t> ends(std::int32_t bar) {
    const TBarRec& b = store().BarTable()[static_cast<std::size_t>(bar - 1)];
    return {b.firstNode, b.secondNode};
  }
  bool shown(std::int32_t node) { return store().NodeVisible()[static_cast<std::size_t>(node - 1)] != 0; }
  void expectSound() { EXPECT_TRUE(store().checkInvariants().isOk()) << store().checkInvariants().message(); }

  UndoState undo;
  QuietPickWindow pickWindow;
};

TEST_F(NodeJoin, TheMergeOverTheModelFollowsItsRadiusAndRedirectsBars) {
  struct Case {
    const char* name;
    std::vector<Vec3> nodes;
    std::vector<std::pair<int, int>> bars;
    double radius;
    std::vector<bool> shown;                     // per node afterwards
    Vec3 first;                                  // node 1 afterwards
    std::vector<std::pair<int, int>> barEnds;    // per bar afterwards; first negative = hidden
  };
  const Vec3 up{0, 0, 3}, side{4, 0, 0};
  // The radius itself is excluded. In the chain, nodes 1 and 3 are 10 mm apart, beyond the 6 mm
  // radius, yet both join through node 2; the place stays at 2.5 mm, the midpoint of the first
  // two. In the last case the place is averaged pair by pair: 0 and 4 mm give 2 mm, then 2 and 8
  // mm give 5 mm, not the mean of 4 mm. A hidden bar keeps its old end numbers and gets a minus on
  // the first.
  const Case cases[] = {
      {"exactly the radius apart: kept", {{0, 0, 0}, {0.01, 0, 0}, up}, {{1, 3}, {2, 3}}, 0.01,
       {true, true, true}, {0, 0, 0}, {{1, 3}, {2, 3}}},
      {"closer than the radius: merged at the midpoint", {{0, 0, 0}, {0.01, 0, 0}, up, side}, {{1, 3}, {2, 4}}, 0.011,
       {true, false, true, true}, {0.005, 0, 0}, {{1, 3}, {1, 4}}},
      {"a chain merges through its middle node", {{0, 0, 0}, {5 * kMm, 0, 0}, {10 * kMm, 0, 0}, up, side, {0, 4, 0}},
       {{1, 4}, {2, 5}, {3, 6}}, 6 * kMm, {true, false, false, true, true, true}, {2.5 * kMm, 0, 0},
       {{1, 4}, {1, 5}, {1, 6}}},
      {"a bar with both ends merged ends at the survivors", {{0, 0, 0}, {0.005, 0, 0}, side, {4.005, 0, 0}, up},
       {{2, 4}, {1, 5}, {3, 5}}, 0.01, {true, false, true, false, true}, {0.0025, 0, 0}, {{1, 3}, {1, 5}, {3, 5}}},
      {"a bar whose survivors another bar joins is hidden", {{0, 0, 0}, {0.005, 0, 0}, side, {4.005, 0, 0}},
       {{1, 3}, {2, 4}}, 0.01, {true, false, true, false}, {0.0025, 0, 0}, {{1, 3}, {-2, 4}}},
      {"a bar whose two ends merge into one node is hidden", {{0, 0, 0}, {0.004, 0, 0}, {0.008, 0, 0}, up},
       {{2, 3}, {1, 4}}, 0.01, {true, false, false, true}, {0.005, 0, 0}, {{-2, 3}, {1, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(ModelKind::SpaceFrame, c.nodes, c.bars);
    auto join = commands(merge(c.radius, true));
    // The counter is not reset between cases, so the step is measured against its value just
    // before the merge.
    const auto before = undo.undoStep;
    join.JoinNodesAutomatically();
    expectSound();
    for (std::size_t n = 0; n < c.shown.size(); ++n) EXPECT_EQ(shown(static_cast<std::int32_t>(n + 1)), c.shown[n]) << n + 1;
    EXPECT_NEAR(at(1).x, c.first.x, 1e-12);
    for (std::size_t b = 0; b < c.barEnds.size(); ++b) EXPECT_EQ(ends(static_cast<std::int32_t>(b + 1)), c.barEnds[b]) << b + 1;
    // Written as it stands, with one undo step.
    EXPECT_EQ(undo.undoStep, before + 1);
    // Read back from the job file, where a hidden bar must carry the same negative first node as
    // in memory.
    const auto bars = records<TBarRec>(job(), "BEL");
    for (std::size_t b = 0; b < c.barEnds.size(); ++b) EXPECT_EQ(bars[b].firstNode, c.barEnds[b].first);
    EXPECT_NEAR(records<TNodeRec>(job(), "WEZ")[0].x, c.first.x, 1e-12);
  }
  EXPECT_DOUBLE_EQ(state->nodeCommands.JoinRadius, 0.01);
}

TEST_F(NodeJoin, TheMergeKeepingTheFirstNodeLeavesItWhereItWas) {
  // Nodes 1 and 2 are 4 mm apart, within the 10 mm radius. Averaging would have put node 1 at X =
  // 1.002.
  load(ModelKind::PlaneFrame, {{1, 0, 1}, {1.004, 0, 1}, {1, 0, 4}, {5, 0, 1}}, {{1, 3}, {2, 4}});
  commands(merge(0.01, false)).JoinNodesAutomatically();
  EXPECT_EQ(at(1), (Vec3{1, 0, 1}));
  EXPECT_EQ(ends(2), (std::pair{1, 4}));
  // "Anuluj" changes nothing and takes no step.
  const auto step = undo.undoStep;
  commands({}).JoinNodesAutomatically();
  EXPECT_EQ(undo.undoStep, step);
}

// Nodes 1..10 of a plane frame in XZ; bars 1-2, 5-6, 9-10 and 3-4.
class PickedJoin : public NodeJoin {
 protected:
  void SetUp() override {
    std::vector<Vec3> nodes;
    // Node i starts at X = i and Z = i % 4, so node 10 is at (10, 0, 2). The lines below move
    // nodes 2, 5 and 9 to heights 3, 2 and 1, which makes their order by height differ from the
    // order in which they are picked.
    for (int i = 1; i <= 10; ++i) nodes.push_back({static_cast<double>(i), 0, static_cast<double>(i % 4)});
    nodes[1] = {0, 0, 3};  // 2
    nodes[4] = {1, 0, 2};  // 5
    nodes[8] = {2, 0, 1};  // 9, the lowest of 2, 5, 9
    load(ModelKind::PlaneFrame, nodes, {{1, 2}, {5, 6}, {9, 10}, {3, 4}}, [](JobBuilder& b) {
      // The supports are written in the order 9, 4, 3, so record 0 is that of node 9. The tests
      // below rely on this order.
      b.rigidSupport(9, {1, 1, 1, 0, 0, 0});
      b.rigidSupport(4, {1, 0, 1, 0, 0, 0});
      b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
      b.scheme("Stałe");
      b.nodalForce(1, 2, 10, 0, 0);
    });
  }
};

TEST_F(PickedJoin, TheFirstPickedNodeSurvivesAtThePlaceOfTheRule) {
  auto join = commands(rule(JoinRule::Lowest));
  // An open scheme holds its own copy of the nodal forces, which the join must renumber along with
  // the file.
  state->scheme.SchemeNodalForces = records<TNodalForceRec>(job(), "SKU");  // the scheme open
  const auto step = undo.undoStep;
  const auto nodeFile = bytesOf("WEZ");
  // Node 5 is picked first and so keeps its number, while the rule takes the place from node 9.
  // The two choices are independent.
  pick({5, 2, 9});
  join.JoinPickedNodes();
  expectSound();
  EXPECT_EQ(at(5), (Vec3{2, 0, 1}));
  EXPECT_FALSE(shown(2));
  EXPECT_FALSE(shown(9));
  EXPECT_TRUE(shown(5));
  EXPECT_EQ(ends(1), (std::pair{1, 5}));
  EXPECT_EQ(ends(3), (std::pair{5, 10}));
  const auto& centre = store().BarCentres()[2];
  // The stored centre of bar 3 must follow its moved end: (2, 0, 1) and (10, 0, 2) give (6, 0,
  // 1.5).
  EXPECT_EQ((Vec3{centre[0], centre[1], centre[2]}), (at(5) + at(10)) / 2.0);
  EXPECT_EQ(undo.undoStep, step + 1);
  EXPECT_EQ(bytesOf("WEZ"), nodeFile) << "the join writes no node file";
  EXPECT_EQ(state->nodeCommands.JoinRule, static_cast<int>(JoinRule::Lowest));

  // The support of node 9 is now node 5's, in the file and the header.
  const auto supports = records<TSupportRec>(job(), "POD");
  // Still three records: node 5 had no support of its own, so the record of node 9 is renumbered
  // and not dropped.
  ASSERT_EQ(supports.size(), 3u);
  EXPECT_EQ(supports[0].node, 5);
  EXPECT_EQ(store().header.supportCount, 3);
  // The force at node 2 too, on disk and in the open scheme.
  EXPECT_EQ(records<TNodalForceRec>(job(), "SKU")[0].node, 5);
  EXPECT_EQ(state->scheme.SchemeNodalForces[0].node, 5);

  // After a save the job reloads with the join.
  ASSERT_TRUE(SaveModelOnClose(store(), ui, CloseQuestion::Skip).isOk());
  // The new place and bar ends were in memory until the save, so the reload shows that they
  // reached the files.
  reload(job());
  EXPECT_EQ(at(5), (Vec3{2, 0, 1}));
  EXPECT_EQ(ends(1), (std::pair{1, 5}));
  EXPECT_EQ(records<TSupportRec>(job(), "POD")[0].node, 5);
}

TEST_F(PickedJoin, TheSurvivorsOwnSupportWinsAndUndoPutsTheFilesBack) {
  auto join = commands(rule(JoinRule::Average));
  // Without this first snapshot the step back at the end would have no earlier state to restore.
  ASSERT_TRUE(state->generalServices.SaveUndoStep().isOk());  // the step of the job as opened
  const auto pod = bytesOf("POD");
  // Joining them would leave bar 4 with the same node at both ends.
  pick({3, 4});  // the two ends of bar 4: refused
  join.JoinPickedNodes();
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"BŁĄD Węzły należą do jednego elementu"}));
  EXPECT_TRUE(shown(4));
  pick({3, 9});
  join.JoinPickedNodes();
  expectSound();
  // The mean of (3, 0, 3) and (2, 0, 1).
  EXPECT_EQ(at(3), (Vec3{2.5, 0, 2}));
  const auto supports = records<TSupportRec>(job(), "POD");
  // Both nodes had a support and one node can keep one, so the record of node 9 goes. The flags
  // below tell which stayed: node 9 was held in the first three components, node 3 in the third
  // alone.
  ASSERT_EQ(supports.size(), 2u) << "node 3 keeps its own support";
  EXPECT_EQ(supports[0].node, 4);
  EXPECT_EQ(supports[1].node, 3);
  EXPECT_EQ(supports[1].fixed, (ComponentFlags{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(store().header.supportCount, 2);

  ASSERT_TRUE(state->generalServices.StepUndo(-1).isOk());
  expectSound();
  EXPECT_EQ(bytesOf("POD"), pod);
  EXPECT_EQ(at(3), (Vec3{3, 0, 3}));
  EXPECT_TRUE(shown(9));
  EXPECT_EQ(ends(3), (std::pair{9, 10}));
}

TEST_F(PickedJoin, DialogsAndQuestionsCanEndTheJoinWithNothingChanged) {
  struct Case {
    const char* name;
    NodeJoinDialogs dialogs;
    std::vector<std::int32_t> picked;
    std::vector<bool> answers;
    std::vector<std::string> messages;
  };
  NodeJoinDialogs coordinatesCancelled = rule(JoinRule::AskCoordinates);
  coordinatesCancelled.coordinates = [](const Vec3&, bool) { return std::optional<Vec3>{}; };
  NodeJoinDialogs numberCancelled = rule(JoinRule::AskNumber);
  numberCancelled.number = [](const std::vector<std::string>&) { return std::optional<std::size_t>{}; };
  // The crossing of edges works on two nodes, so four bring up a question first. "Nie" stops
  // there; "Tak" goes on but finds no crossing, and that ends the join without a further message.
  const Case cases[] = {
      {"the rule dialog closed", {}, {5, 2}, {}, {}},
      {"one node", rule(JoinRule::Average), {5}, {}, {}},
      {"four nodes to the crossing of edges, \"Nie\"", rule(JoinRule::EdgeCrossing), {5, 2, 9, 7}, {false},
       {"PYTANIE Wybrano więcej niż dwa węzły"}},
      {"four nodes to the crossing of edges, \"Tak\": no crossing", rule(JoinRule::EdgeCrossing), {5, 2, 9, 7},
       {true}, {"PYTANIE Wybrano więcej niż dwa węzły"}},
      {"the coordinates not given", coordinatesCancelled, {5, 2}, {}, {}},
      {"no node chosen from the list", numberCancelled, {5, 2}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh interface drops the messages and unused answers of the previous case.
    ui = ScriptedUserInterface{};
    for (bool a : c.answers) ui.addAnswer(a);
    // Copies, not references, so that the comparison below is with the tables as they were before
    // the join.
    const auto nodes = store().NodeTable();
    const auto bars = store().BarTable();
    const auto step = undo.undoStep;
    auto join = commands(c.dialogs);
    pick(c.picked);
    join.JoinPickedNodes();
    EXPECT_EQ(texts(ui), c.messages);
    EXPECT_EQ(undo.undoStep, step);
    EXPECT_EQ(store().BarTable().size(), bars.size());
    for (std::size_t b = 0; b < bars.size(); ++b) EXPECT_EQ(store().BarTable()[b].firstNode, bars[b].firstNode);
    for (std::size_t n = 0; n < nodes.size(); ++n) EXPECT_EQ(positionOf(store().NodeTable()[n]), positionOf(nodes[n]));
    EXPECT_TRUE(shown(2));
  }
}

TEST_F(PickedJoin, TypedCoordinatesAndAChosenNodeGiveOnlyThePlace) {
  NodeJoinDialogs d = rule(JoinRule::AskCoordinates);
  Vec3 offered{};
  bool zEditable = true;
  d.coordinates = [&](const Vec3& mean, bool z) {
    offered = mean;
    zEditable = z;
    return std::optional<Vec3>{Vec3{7, 0, 8}};
  };
  pick({5, 2});
  commands(d).JoinPickedNodes();
  // The mean of the picked places (1, 0, 2) and (0, 0, 3) is what the dialog starts from.
  EXPECT_EQ(offered, (Vec3{0.5, 0, 2.5}));
  EXPECT_FALSE(zEditable) << "a plane frame";
  EXPECT_EQ(at(5), (Vec3{7, 0, 8}));

  NodeJoinDialogs n = rule(JoinRule::AskNumber);
  std::vector<std::string> lines;
  // The answer is an index from 0 into the lines, so 1 means the second line, node 10. The number
  // at the start of a line is its position in the pick, not a node number.
  n.number = [&](const std::vector<std::string>& l) {
    lines = l;
    return std::optional<std::size_t>{1};
  };
  pick({6, 10});
  commands(n).JoinPickedNodes();
  EXPECT_EQ(lines, (std::vector<std::string>{"1.X=6,Y=0,0", "2.X=10,Y=0,0"}));
  EXPECT_EQ(at(6), (Vec3{10, 0, 2})) << "node 6 survives at node 10's place";
  EXPECT_FALSE(shown(10));
}

TEST_F(NodeJoin, TheCrossingOfEdgesJoinsTwoBarEndsWhereTheirLinesMeet) {
  // Bars 1-2 and 3-4 stop short of each other; their lines cross at (2, 0, 2).
  load(ModelKind::PlaneFrame, {{0, 0, 2}, {1.5, 0, 2}, {2, 0, 0}, {2, 0, 1}, {9, 0, 9}}, {{1, 2}, {3, 4}, {4, 5}});
  auto join = commands(rule(JoinRule::EdgeCrossing));
  // With two bars at node 4 there is no single line to extend, so the join gives up without moving
  // a node or taking a step.
  pick({2, 4});  // node 4 ends two bars: no crossing
  join.JoinPickedNodes();
  EXPECT_EQ(at(2), (Vec3{1.5, 0, 2}));
  EXPECT_EQ(undo.undoStep, 0);

  load(ModelKind::PlaneFrame, {{0, 0, 2}, {1.5, 0, 2}, {2, 0, 0}, {2, 0, 1}}, {{1, 2}, {3, 4}});
  auto again = commands(rule(JoinRule::EdgeCrossing));
  pick({2, 4});
  again.JoinPickedNodes();
  expectSound();
  // The crossing lies beyond the ends of both bars, so the lines are extended and not just the
  // segments tested. A computed point is compared with a tolerance.
  EXPECT_NEAR(norm(at(2) - Vec3{2, 0, 2}), 0, 1e-12);
  EXPECT_EQ(ends(2), (std::pair{3, 2}));
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_EQ(lineCrossing({0, 0, 0}, {1, 0, 0}, {0, 1, 0.5}, {1, 1, 0.5}, 0.01), std::nullopt) << "parallel";
  // The lines pass 0.02 apart at their closest, more than the allowed 0.01, so they do not count
  // as crossing.
  EXPECT_EQ(lineCrossing({0, 0, 0}, {1, 0, 0}, {0, -1, 0.02}, {0, 1, 0.02}, 0.01), std::nullopt) << "passing";
}

TEST_F(PickedJoin, TheRuleDialogOpensUntilNotAskedAgain) {
  int asked = 0;
  NodeJoinDialogs d;
  // The dialog is handed the rule now in force: the average at first, then the rule chosen last
  // time. The `true` in the answer stops further questions until the command is started again,
  // which asks once more but still remembers the rule.
  d.rule = [&asked](JoinRule current) {
    ++asked;
    EXPECT_EQ(current, asked == 1 ? JoinRule::Average : JoinRule::Right);
    return JoinRuleChoice{JoinRule::Right, true};
  };
  state->geometryServices.StartNodePick = [this](int kind) { state->flags.JoinNodesPending = kind == 3; };
  auto join = commands(d);
  join.StartJoinNodes();
  EXPECT_TRUE(state->flags.JoinNodesPending);
  pick({1, 2});
  join.JoinPickedNodes();
  pick({6, 7});
  join.JoinPickedNodes();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(at(6), (Vec3{7, 0, 3})) << "the right one of 6 and 7";
  join.StartJoinNodes();
  pick({3, 8});
  join.JoinPickedNodes();
  EXPECT_EQ(asked, 2);
}

TEST_F(PickedJoin, AFileThatCannotBeWrittenLeavesTheModelAsItWas) {
  FaultInjectingFileSystem fs;
  // Replaces the file system while this object lives. SetUp has already written the job, so the
  // failure hits the join alone.
  ScopedFileSystem use(fs);
  fs.failWhen(writesOf("POD"));
  pick({5, 9});
  commands(rule(JoinRule::Average)).JoinPickedNodes();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  // Node 9 carries a support, so the join has to write that file. When the write fails, the nodes
  // and the support must keep their old state together; otherwise the support would refer to a
  // node that is gone.
  EXPECT_TRUE(shown(9));
  EXPECT_EQ(at(5), (Vec3{1, 0, 2}));
  EXPECT_EQ(records<TSupportRec>(job(), "POD")[0].node, 9);
}

}  // namespace
}  // namespace tarvo::test

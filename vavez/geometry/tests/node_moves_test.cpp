/*
 * Checks moving nodes by typed coordinates, by increments and by step buttons, and the pick
 * prompts and the node menu that surround those commands. A NodeMoveSession changes the tables in
 * memory as soon as it is told to move, while NodeCommands runs a dialog on such a session, writes
 * the files afterwards and takes an undo step. The tests therefore address the session directly
 * where geometry matters, and go through the commands where files, prompts and undo matter.
 * Direction points and bar centres have to follow the nodes, so they are compared as well.
 */
#include "vavez/geometry/node_moves.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/fault_injecting_file_system.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

class NodeMoves : public GeometryJob {
 protected:
  // A portal in XZ whose three bars have direction points 1 m off their
  // middles in Y.
  void loadPortal() {
    // The bars are added through the builder, not the bar list, because each needs a link to its
    // own direction point. Bar 2, from (0, 0, 4) to (6, 0, 4), has its middle at (3, 0, 4) and its
    // point at (3, 1, 4).
    load(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 4}, {6, 0, 4}, {6, 0, 0}}, {}, [](JobBuilder& b) {
      const std::pair<int, int> ends[] = {{1, 2}, {2, 3}, {3, 4}};
      const TDirectionPointRec points[] = {{0, 1, 2}, {3, 1, 4}, {6, 1, 2}};
      for (int i = 0; i < 3; ++i) {
        TBarRec bar;
        bar.firstNode = ends[i].first;
        bar.secondNode = ends[i].second;
        bar.material = bar.section = 1;
        // The point is appended first, since the bar stores the number it gets. Numbers start at
        // 1.
        bar.directionPoint = b.append("KIE", points[i]);
        b.bar(bar);
      }
    });
  }
  Vec3 directionPoint(std::int32_t p) {
    const TDirectionPointRec& d = store().DirectionPoints()[static_cast<std::size_t>(p - 1)];
    return {d.x, d.y, d.z};
  }
  // The command with `dialog` as the move dialog, and the undo steps it takes.
  NodeCommands commands(NodeMoveDialog dialog) {
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    return NodeCommands(*state, window, pickWindow, ui, undo, std::move(dialog));
  }
  // A pick of the nodes given, as the window tool leaves it.
  void pick(std::vector<std::int32_t> nodes) {
    // Takes effect when the command applies the selection tool, and holds for further runs until
    // replaced.
    state->selectionServices.ApplySelectionTool = [this, nodes] { state->pick.PickedItems = nodes; };
  }

  UndoState undo;
  QuietPickWindow pickWindow;
};

TEST_F(NodeMoves, TypedNumbersAreTheOnlyNumbers) {
  // A comma and a dot both serve as the decimal sign, and a unit after the number is ignored. Text
  // before the number is not skipped, so "x1" is no number.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"2,345 m", 2.345}, {"-0.5", -0.5}, {" 3 m", 3.0}, {",5", 0.5}, {"", std::nullopt},
      {"m", std::nullopt}, {"-", std::nullopt}, {"abc", std::nullopt}, {"x1", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(typedNumber(text), value) << text;
}

TEST_F(NodeMoves, ACommonCoordinateSetsOnlyWhatWasTyped) {
  // One node: every coordinate given is taken; an edit left as it was filled
  // (rounded for the screen) keeps its coordinate exactly.
  load(ModelKind::SpaceFrame, {{1.23456, 0.5, 7.891}, {1, 1, 1}, {2, 3, 4}, {5, 6, 7}}, {});
  NodeMoveSession one(*state, {1});
  // The entry holds the increments, the index of the checked coordinate (0 to 2 for X to Z) and
  // the typed values. An empty value means an untouched edit; writing back its rounded text would
  // change 1.23456.
  one.apply({std::nullopt, 1, {std::nullopt, 2.345, std::nullopt}});
  EXPECT_EQ(at(1), (Vec3{1.23456, 2.345, 7.891}));
  // Several nodes: the checked coordinate only.
  NodeMoveSession three(*state, {2, 3, 4});
  // Index 2 selects Z, so the values of 9 for X and Y must be ignored.
  three.apply({std::nullopt, 2, {9.0, 9.0, 2.5}});
  EXPECT_EQ(at(2), (Vec3{1, 1, 2.5}));
  EXPECT_EQ(at(3), (Vec3{2, 3, 2.5}));
  EXPECT_EQ(at(4), (Vec3{5, 6, 2.5}));
  // A text that is not a number moves nothing.
  three.apply({std::nullopt, 2, {}});
  EXPECT_EQ(at(4), (Vec3{5, 6, 2.5}));
  // The mean is taken from the moved nodes: X is (1 + 2 + 5) / 3 and Z is the common 2.5.
  EXPECT_EQ(three.mean(), (Vec3{8.0 / 3, 10.0 / 3, 2.5}));
}

TEST_F(NodeMoves, IncrementsCarryTheDirectionPointsOfBarsMovedWhole) {
  loadPortal();
  NodeMoveSession session(*state, {2, 3});
  // Bar 2 has both ends in the session, so its point travels with it. Bars 1 and 3 have one end
  // each and will change direction, so their points stay and the bars are noted for checking.
  EXPECT_EQ(session.directionPoints(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(state->pickData.MovedNodesBars, (std::vector<std::int32_t>{1, 3})) << "one end moved";
  session.apply({Vec3{1, 0, 0.5}, -1, {}});
  EXPECT_EQ(at(2), (Vec3{1, 0, 4.5}));
  EXPECT_EQ(at(3), (Vec3{7, 0, 4.5}));
  EXPECT_EQ(directionPoint(2), (Vec3{4, 1, 4.5})) << "the same place relative to its ends";
  EXPECT_EQ(directionPoint(1), (Vec3{0, 1, 2}));
  EXPECT_EQ(directionPoint(3), (Vec3{6, 1, 2}));
  // The bar centres follow the nodes.
  const auto& c = store().BarCentres()[1];
  EXPECT_EQ((Vec3{c[0], c[1], c[2]}), (Vec3{4, 0, 4.5}));

  // One node of several moved by the buttons leaves the direction points.
  session.moveByStep({0, 0, 1}, 2);
  // The second argument is a position in the session counted from 1, so 2 means node 3 here. Bar 2
  // is no longer moved as a whole, and its point must stay.
  EXPECT_EQ(at(3), (Vec3{7, 0, 5.5}));
  EXPECT_EQ(at(2), (Vec3{1, 0, 4.5}));
  EXPECT_EQ(directionPoint(2), (Vec3{4, 1, 4.5}));
}

TEST_F(NodeMoves, EachRunWritesTheNodesAndOneUndoStepAndZakonczShowsTheBarsToCheck) {
  loadPortal();
  NodeCommands c = commands([](NodeMoveSession& s) -> std::optional<NodeMoveEntry> {
    // Position 0 moves the whole session, so the direction point of bar 2 rises by 0.1 too.
    s.moveByStep({0, 0, 0.1}, 0);  // a button, then "Anuluj"
    return std::nullopt;
  });
  c.StartNodePick(1);
  EXPECT_TRUE(state->flags.MoveNodesPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Przesuwanie węzłów - wybierz węzły");
  const auto before = undo.undoStep;
  pick({2, 3});
  c.MovePickedNodes();
  EXPECT_EQ(undo.undoStep, before + 1);
  // Cancelling closes the dialog but does not take back steps already made: Z goes from 4 to 4.1
  // in the file as well.
  EXPECT_DOUBLE_EQ(records<TNodeRec>(job(), "WEZ")[1].z, 4.1) << "the moves stay and are written";
  EXPECT_DOUBLE_EQ(records<TDirectionPointRec>(job(), "KIE")[1].z, 4.1);
  EXPECT_EQ(state->pick.CurrentPrompt, "Przesuwanie węzłów - wybierz węzły") << "the command goes on";
  EXPECT_TRUE(state->pick.WorkingNodes.empty());

  // An empty pick changes nothing.
  pick({});
  // No nodes means no dialog result to store, so neither a write nor an undo step may follow.
  c.MovePickedNodes();
  EXPECT_EQ(undo.undoStep, before + 1);

  ZakonczWybor(*state, pickWindow, ui);
  // Bars 1 and 3 were moved at one end, which calls for the message. Between them they use nodes 1
  // to 4, so every node is visible afterwards, and the list is emptied so that the next command
  // starts afresh.
  ASSERT_EQ(texts(ui), (std::vector<std::string>{"INFORMACJA Proszę sprawdzić przekroje"}));
  EXPECT_EQ(state->data.FragmentKind, 20);
  EXPECT_EQ(store().NodeVisible(), (std::vector<std::uint8_t>{1, 1, 1, 1}));
  EXPECT_TRUE(state->pickData.MovedNodesBars.empty());

  // The job written reloads to the same tables.
  const auto nodes = store().NodeTable();
  // Copied before the reload, which replaces the tables.
  reload(job());
  ASSERT_EQ(store().NodeTable().size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(positionOf(store().NodeTable()[i]), positionOf(nodes[i]));
}

TEST_F(NodeMoves, ANodeFileThatCannotBeWrittenIsReported) {
  loadPortal();
  NodeCommands c = commands([](NodeMoveSession&) { return NodeMoveEntry{Vec3{1, 0, 0}, -1, {}}; });
  FaultInjectingFileSystem fs;
  ScopedFileSystem use(fs);
  // Set after the portal is loaded, so that the job itself is written normally. The file still
  // holding X = 0 shows that the failed write left the old record in place.
  fs.failWhen(writesOf("WEZ"));
  const auto before = undo.undoStep;
  pick({1});
  c.MovePickedNodes();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_EQ(undo.undoStep, before) << "no snapshot of a job that was not written";
  EXPECT_DOUBLE_EQ(records<TNodeRec>(job(), "WEZ")[0].x, 0);
}

TEST_F(NodeMoves, PointPicksPromptForTheirPointsWithTheirTools) {
  struct Case {
    ModelKind kind;
    int pickKind;
    bool rotating;
    const char* prompt;
    SelectionTool tool;
  };
  // The number of points depends on the model: a mirror takes three in space and two in a plane
  // model. A rotation in space takes two for the axis and one more node for the plane, while a
  // plane frame needs a single point. For pick kind 0 the flag RotateNodesPending decides whether
  // that third point is asked for.
  const Case cases[] = {
      {ModelKind::SpaceFrame, 0, true, "Wybierz dwa punkty osi obrotu i węzeł płaszczyzny", SelectionTool::Plane},
      {ModelKind::SpaceFrame, 0, false, "Wybierz dwa punkty osi obrotu", SelectionTool::Segment},
      {ModelKind::PlaneFrame, 0, true, "Wybierz punkt osi obrotu", SelectionTool::Window},
      {ModelKind::SpaceTruss, 1, false, "Wybierz trzy punkty lustra", SelectionTool::Arc},
      {ModelKind::PlaneTruss, 1, false, "Wybierz dwa punkty lustra", SelectionTool::Segment},
      {ModelKind::Grillage, 2, false, "Wybierz dwa punkty kierunkowe", SelectionTool::Segment},
      {ModelKind::PlaneFrame, 3, false, "Wybierz trzy punkty kierunkowe", SelectionTool::Arc},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.prompt);
    load(k.kind, {{0, 0, 0}, {1, 0, 0}}, {{1, 2}});
    state->flags.RotateNodesPending = k.rotating;
    // A leftover point from an earlier pick, put here so that the check for an empty list below
    // means something.
    state->view.PickPoints.push_back({1, {}, {}});
    commands({}).SetNodePickPrompt(k.pickKind);
    EXPECT_EQ(state->pick.CurrentPrompt, k.prompt);
    EXPECT_EQ(state->display.tool, k.tool);
    EXPECT_TRUE(state->pick.PickActive && state->pick.PickNodes && !state->pick.PickElements);
    EXPECT_TRUE(state->pickData.MirrorAxisReady);
    EXPECT_TRUE(state->view.PickPoints.empty());
    EXPECT_EQ(state->CoordinateEditMask, (std::array<bool, 3>{true, true, true}));
  }
}

TEST_F(NodeMoves, TheNodeMenuShowsWhatTheModelHas) {
  struct Case {
    const char* name;
    ModelKind kind;
    bool spareNode, systems, imperfections;
    std::vector<const char*> shown, hidden, checked;
  };
  // The perpendicular mirror is offered for the space frame and hidden in both other models. The
  // commands that show imperfections and node systems depend on the two flags passed in, and the
  // width setting appears for the axisymmetric model.
  const Case cases[] = {
      {"a plane frame, every node used", ModelKind::PlaneFrame, false, false, false,
       {"Imperfekcje"},
       {"UsunZbedneWez", "LustroProstopadle", "UstawSzerokosc", "PromienMin", "UsunWszystkieKier", "PokazImp"}},
      {"a space frame with a spare node and systems", ModelKind::SpaceFrame, true, true, true,
       {"UsunZbedneWez", "LustroProstopadle", "UsunWszystkieKier", "CzytajUkladyWez", "PokazImp", "UsunImp"},
       {"UstawSzerokosc"},
       {"UkladyWez", "Imperfekcje"}},
      {"an axisymmetric model", ModelKind::Axisymmetric, false, false, false,
       {"UstawSzerokosc", "PromienMin"},
       {"Imperfekcje", "LustroProstopadle"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec3> nodes{{0, 0, 0}, {1, 0, 0}};
    // A third node with no bar is what makes the command for unneeded nodes appear.
    if (c.spareNode) nodes.push_back({2, 0, 0});
    load(c.kind, nodes, {{1, 2}});
    if (c.spareNode) store().hideBar(1);  // a hidden bar still uses its ends
    const auto items = BuildNodesMenu(*state, {c.systems, c.imperfections});
    auto find = [&](const char* name) { return settingNamed(items, name); };
    for (const char* name : c.shown) EXPECT_TRUE(find(name).visible) << name;
    for (const char* name : c.hidden) EXPECT_FALSE(find(name).visible) << name;
    for (const char* name : c.checked) EXPECT_EQ(find(name).checked, true) << name;
  }
}

}  // namespace
}  // namespace tarvo::test

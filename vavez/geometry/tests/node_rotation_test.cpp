/*
 * Checks rotating nodes about an axis and reflecting them in a plane. A rotation takes its axis
 * points first and then the nodes, and can go on with further nodes about the same axis; a mirror
 * takes the nodes first and then the points, and ends the command. The points picked on the view
 * and the node lists pass between the steps through the shared state, so the order of calls in the
 * tests matters. Both commands write the nodes and take one undo step for a completed run.
 */
#include "vavez/geometry/node_rotation.h"

#include <gtest/gtest.h>

#include <numbers>

#include "vavez/core/undo_snapshots.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

class NodeRotation : public GeometryJob {
 protected:
  NodeRotationCommands commands(NodeRotationDialog dialog = {}) {
    state->generalServices.SaveUndoStep = [this] { return SaveUndoStep(undo, store(), ui); };
    // Stands in for the real prompt. It sets MirrorAxisReady for kind 1 alone, so a test can tell
    // that the mirror asked for its own kind of pick, and it clears the picked points, so points
    // have to be supplied after the prompt.
    state->geometryServices.SetNodePickPrompt = [this](int kind) {
      state->pickData.MirrorAxisReady = kind == 1;
      state->view.PickPoints.clear();
    };
    return NodeRotationCommands(*state, window, pickWindow, ui, std::move(dialog));
  }
  void pick(std::vector<std::int32_t> nodes) {
    state->selectionServices.ApplySelectionTool = [this, nodes] { state->pick.PickedItems = nodes; };
  }
  void pickPoints(const std::vector<Vec3>& points) {
    state->view.PickPoints.clear();
    for (const Vec3& p : points) state->view.PickPoints.push_back({0, {}, p});
  }
  // The session of the nodes about the axis of the picked points.
  NodeRotationSession session(std::vector<std::int32_t> nodes, const std::vector<Vec3>& points) {
    // The axis points are optional, so the points passed must suit the model kind: one for a plane
    // model, three for a space frame.
    return NodeRotationSession(*state, std::move(nodes), *rotationAxisPoints(store().modelKind(), points));
  }

  UndoState undo;
  QuietPickWindow pickWindow;
};

TEST_F(NodeRotation, RigidStepsTurnAboutTheAxisAndComeBack) {
  load(ModelKind::PlaneFrame, {{1, 0, 0}, {0, 0, 0}, {3, 0, 4}}, {{1, 3}});
  auto s = session({1, 2, 3}, {{0, 0, 0}});
  s.turn(90, RotationKeep::Radius);
  // A positive quarter turn in the XZ view takes X to Z and Z to -X's opposite side: (1, 0) goes
  // to (0, -1) and (3, 4) to (4, -3).
  expectNear(at(1), {0, 0, -1});
  EXPECT_EQ(at(2), (Vec3{0, 0, 0})) << "a node on the axis stays";
  expectNear(at(3), {4, 0, -3});
  s.turn(-45, RotationKeep::Radius);
  s.turn(-45, RotationKeep::Radius);
  s.turn(45, RotationKeep::Radius);
  s.turn(-45, RotationKeep::Radius);
  // 90 - 45 - 45 + 45 - 45 = 0, so the nodes must be back at their start, whatever path the steps
  // took.
  EXPECT_DOUBLE_EQ(s.total(), 0);
  expectNear(at(1), {1, 0, 0});
  expectNear(at(3), {3, 0, 4});
}

TEST_F(NodeRotation, KeepingACoordinateMovesAlongItsLine) {
  struct Case {
    const char* name;
    ModelKind kind;
    Vec3 node;
    double degrees;
    RotationKeep keep;
    Vec3 expected;
  };
  // A node slides along the line of its kept coordinate until it has the new angle. With X = 2
  // kept and an angle of 45°, Z becomes 2 · tan 45° = 2. At 270° or -90° the line X = const is
  // parallel to the wanted direction and is never met, and the same holds for Z = const at 180°,
  // so such a step leaves the node alone. A node on the axis has no angle to change.
  const Case cases[] = {
      // Plane frame: local y = X, local z = Z about the origin.
      {"X kept, 45° from angle 0", ModelKind::PlaneFrame, {2, 0, 0}, 45, RotationKeep::LocalY, {2, 0, 2}},
      {"Z kept, 45° from angle 90°", ModelKind::PlaneFrame, {0, 0, 3}, -45, RotationKeep::LocalZ, {3, 0, 3}},
      {"X kept, a step to 270° leaves the node", ModelKind::PlaneFrame, {-2, 0, 0}, 90, RotationKeep::LocalY, {-2, 0, 0}},
      {"X kept, a step to -90° leaves the node", ModelKind::PlaneFrame, {2, 0, 0}, -90, RotationKeep::LocalY, {2, 0, 0}},
      {"Z kept, a step to 180° leaves the node", ModelKind::PlaneFrame, {0, 0, 3}, 90, RotationKeep::LocalZ, {0, 0, 3}},
      {"a node on the axis stays", ModelKind::PlaneFrame, {0, 0, 0}, 45, RotationKeep::LocalY, {0, 0, 0}},
      // Grillage in XY: local y = X, local z = Y.
      {"Y kept in the XY plane", ModelKind::Grillage, {1, 1, 0}, 45, RotationKeep::LocalZ, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.kind, {c.node, {5, 5, 0}}, {{1, 2}});
    auto s = session({1}, {{0, 0, 0}});
    s.turn(c.degrees, c.keep);
    expectNear(at(1), c.expected, 1e-9);
  }
}

TEST_F(NodeRotation, ARotatedBarKeepsItsSectionOrientation) {
  // A space-frame bar along X whose direction point lies 1 m above its middle.
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {2, 0, 0}, {0, 0, 5}}, {}, [](JobBuilder& b) {
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    bar.material = bar.section = 1;
    bar.directionPoint = b.append("KIE", TDirectionPointRec{1, 0, 1});
    b.bar(bar);
    b.bar(1, 3);
  });
  // About the Z axis by 90°: the bar runs along Y, its point still above it.
  auto s = session({1, 2}, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  // The first two points give the Z axis. Node 1 lies on it and does not move, but it has to be in
  // the session for bar 1 to count as moved whole and take its direction point along: (1, 0, 1)
  // goes to (0, -1, 1).
  s.turn(90, RotationKeep::Radius);
  expectNear(at(2), {0, -2, 0});
  const TDirectionPointRec& d = store().DirectionPoints()[0];
  expectNear({d.x, d.y, d.z}, {0, -1, 1});
  // Turned once with its bar only: bar 2 moves one end, its point-less
  // record is untouched.
  EXPECT_EQ(store().DirectionPoints().size(), 1u);
}

TEST_F(NodeRotation, EachDialogRunWritesTheNodesAndOneUndoStep) {
  load(ModelKind::PlaneFrame, {{1, 0, 0}, {3, 0, 0}}, {{1, 2}});
  // Two turns within one dialog add up to 180° but count as a single undo step.
  auto c = commands([](NodeRotationSession& s) {
    s.turn(90, RotationKeep::Radius);
    s.turn(90, RotationKeep::Radius);
  });
  pickPoints({{0, 0, 0}});
  c.PromptRotatedNodes();
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"INFORMACJA Wybieraj węzły,"}));
  EXPECT_EQ(ui.messages()[0].secondLine, "które będą obracane");
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły do zmiany położenia");
  // The axis is kept here for the runs that follow, and the view's own points are cleared so that
  // they do not mix with the pick of nodes.
  EXPECT_EQ(state->pickData.ConstructionPoints, (std::vector<Vec3>{{0, 0, 0}}));
  EXPECT_TRUE(state->view.PickPoints.empty());
  pick({1});
  c.RotatePickedNodes();
  expectNear(at(1), {-1, 0, 0});
  EXPECT_EQ(undo.undoStep, 1);
  EXPECT_NEAR(records<TNodeRec>(job(), "WEZ")[0].x, -1, 1e-12);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły do zmiany położenia") << "the command goes on";
  EXPECT_TRUE(store().checkInvariants().isOk());
}

TEST_F(NodeRotation, MirrorsReflectInThePlaneOfThePointsAndEndTheCommand) {
  struct Case {
    const char* name;
    ModelKind kind;
    Vec3 node;
    std::vector<Vec3> points;
    bool perpendicular;
    Vec3 expected;
  };
  // Three points span the mirror plane in space. The perpendicular one passes through the first
  // two points at right angles to that plane: for points in z = 0 with the first two on the X axis
  // it is y = 0, so Y changes sign. In a plane model two points give a line, and reflection in x =
  // z swaps the two coordinates.
  const Case cases[] = {
      {"space, the plane z = 0", ModelKind::SpaceFrame, {2, 3, 4}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, {2, 3, -4}},
      {"space, perpendicular: y = 0", ModelKind::SpaceFrame, {2, 3, 4}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, true, {2, -3, 4}},
      {"XY plane across the X axis", ModelKind::Grillage, {2, 5, 0}, {{0, 0, 0}, {1, 0, 0}}, false, {2, -5, 0}},
      {"XZ plane across the line x = z", ModelKind::PlaneFrame, {2, 0, 0}, {{0, 0, 0}, {1, 0, 1}}, false, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.kind, {c.node, {9, 9, 0}}, {{1, 2}});
    // Each case expects exactly one step, so the counter starts from zero again.
    undo = UndoState{};
    auto cmd = commands();
    state->flags.MirrorNodesPending = true;
    state->display.LustroProstopadle = c.perpendicular;
    pick({1});
    // Has to come before the points: it stores the picked nodes as the working nodes, and its
    // prompt clears the points.
    cmd.StartAxisPointsPick();
    EXPECT_EQ(state->pick.WorkingNodes, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(state->pickData.MirrorAxisReady);
    pickPoints(c.points);
    cmd.MirrorPickedNodes();
    expectNear(at(1), c.expected);
    EXPECT_FALSE(state->flags.MirrorNodesPending) << "the mirror ends the command";
    EXPECT_EQ(undo.undoStep, 1);
  }
}

TEST_F(NodeRotation, APerpendicularMirrorOnThreePointsOfALineIsRefused) {
  load(ModelKind::SpaceFrame, {{2, 3, 4}, {9, 9, 0}}, {{1, 2}});
  auto cmd = commands();
  state->flags.MirrorNodesPending = true;
  state->display.LustroProstopadle = true;
  pick({1});
  cmd.StartAxisPointsPick();
  // Points on one line fix no plane, so there is nothing for the mirror to be perpendicular to.
  // The nodes stay where they are and the command remains open.
  pickPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  cmd.MirrorPickedNodes();
  EXPECT_EQ(texts(ui), (std::vector<std::string>{"BŁĄD Trzy węzły na prostej"}));
  EXPECT_EQ(at(1), (Vec3{2, 3, 4}));
  EXPECT_TRUE(state->flags.MirrorNodesPending) << "waiting for new points";
  EXPECT_EQ(undo.undoStep, 0);
}

}  // namespace
}  // namespace tarvo::test

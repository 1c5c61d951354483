// Nodal systems: the record each node gets by model kind (axes checked
// against the solver's reading of the record, worked out by hand), the
// definition and deletion picks, and <job>.KIW as "Zakończ" leaves it.

#include "vavez/geometry/nodal_systems.h"

#include <gtest/gtest.h>

#include "common/picture/view_math.h"
#include "tests/support/fault_injecting_file_system.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

// Template as the direction pick would leave it, without a node number. Kind 1 needs only the axis
// point, because the plane point is worked out for each node; kind 2 uses both.
TNodalSystemRec byPoints(std::uint8_t kind, Vec3 axis, Vec3 plane = {}) {
  TNodalSystemRec t;
  t.kind = kind;
  t.axisPoint = {axis.x, axis.y, axis.z};
  t.planePoint = {plane.x, plane.y, plane.z};
  return t;
}

// Reads a record back as axes at the node. The check is not fatal because a fatal one cannot stand
// in a function that returns a value, so after a failure the caller still compares what is in
// `axes`.
Mat3 axesOf(const TNodalSystemRec& r, const Vec3& node) {
  Mat3 axes;
  EXPECT_TRUE(nodalSystemAxesAt(r, node, axes));
  return axes;
}

// In a plane frame the second point lies 1 m along +Y from the node: (5, 0, 5) gives (5, 1, 5).
// With x' = (h, 0, h) and y' = +Y, z' = x' × y' = (-h, 0, h). In a plate it is the direction
// turned by a quarter turn in the plane: from (2, 1) towards (3, 2) the direction is (1, 1),
// turned (-1, 1), which gives (1, 2).
TEST(NodalSystemRecord, SecondPointByModelKind) {
  const double h = std::sqrt(0.5);
  struct Case {
    const char* name;
    ModelKind kind;
    TNodalSystemRec tmpl;
    Vec3 node;
    Vec3 planePoint;
    Vec3 x, z;
  };
  const Case cases[] = {
      {"plane frame: y' = +Y", ModelKind::PlaneFrame, byPoints(1, {6, 0, 6}), {5, 0, 5}, {5, 1, 5}, {h, 0, h}, {-h, 0, h}},
      {"plane truss as the frame", ModelKind::PlaneTruss, byPoints(1, {6, 0, 5}), {5, 0, 5}, {5, 1, 5}, {1, 0, 0}, {0, 0, 1}},
      {"plane frame, node at the origin's line", ModelKind::PlaneFrame, byPoints(1, {6, 0, 6}), {-5, 0, -5},
       {-5, 1, -5}, {h, 0, h}, {-h, 0, h}},
      {"grillage at Y > 0: z' = +Z", ModelKind::Grillage, byPoints(1, {6, 3, 0}), {5, 3, 0}, {5, 4, 0}, {1, 0, 0}, {0, 0, 1}},
      {"grillage at Y < 0: z' = +Z too", ModelKind::Grillage, byPoints(1, {6, -3, 0}), {5, -3, 0}, {5, -2, 0}, {1, 0, 0}, {0, 0, 1}},
      {"plate", ModelKind::Plate, byPoints(1, {3, 2, 0}), {2, 1, 0}, {1, 2, 0}, {h, h, 0}, {0, 0, 1}},
      {"space frame keeps both points", ModelKind::SpaceFrame, byPoints(2, {10, 0, 0}, {0, 10, 0}), {0, 0, 0},
       {0, 10, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = nodalSystemForNode(c.tmpl, 7, c.node, c.kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->node, 7);
    EXPECT_EQ(r->kind, c.tmpl.kind);
    expectNear(toVec3(r->planePoint), c.planePoint);
    const Mat3 axes = axesOf(*r, c.node);
    // Columns 0 and 2 are x' and z'. In right-handed axes they fix y' too, so it needs no check of
    // its own.
    expectNear(axes.column(0), c.x, 1e-12);
    expectNear(axes.column(2), c.z, 1e-12);
  }
}

// A direction point at the node gives no x', and two direction points in line with the node span
// no plane. In both cases the result is empty and not a record with useless axes.
TEST(NodalSystemRecord, NodeThatCannotHaveTheSystemGetsNone) {
  EXPECT_FALSE(nodalSystemForNode(byPoints(1, {6, 0, 6}), 2, {6, 0, 6}, ModelKind::PlaneFrame))
      << "the direction node itself";
  EXPECT_FALSE(nodalSystemForNode(byPoints(2, {10, 0, 0}, {20, 0, 0}), 1, {0, 0, 0}, ModelKind::SpaceFrame))
      << "on the line of both direction points";
  // A system given by angles has no direction points, so neither of these cases can arise for it.
  TNodalSystemRec turned;
  turned.kind = 3;
  turned.angleZ = 45;
  EXPECT_TRUE(nodalSystemForNode(turned, 1, {0, 0, 0}, ModelKind::Plate));
}

// Fixture for the nodal system picks. The definition dialog and the selection tool are replaced by
// fixed answers, so a test calls the commands in the order the user's clicks would.
class NodalSystems : public GeometryJob {
 protected:
  // The answer is captured by value because the command keeps calling the function after this one
  // has returned. `nullopt` serves the tests that never open the definition dialog.
  NodalSystemCommands command(std::optional<NodalSystemChoice> answer) {
    return NodalSystemCommands(*state, window, pickWindow, ui, [answer](ModelKind) { return answer; });
  }
  // Nothing is picked yet: the nodes reach `PickedItems` when the command runs the selection tool.
  // They are copied into the function, so every later apply picks the same ones.
  void pickNodes(std::vector<std::int32_t> nodes) {
    state->selectionServices.ApplySelectionTool = [this, nodes] { state->pick.PickedItems = nodes; };
  }
  // Reads the file itself and not the store. A failed read is reported and gives an empty list, so
  // the caller's size check fails too.
  std::vector<TNodalSystemRec> onDisk() {
    auto read = job().typed(files::kKIW).readAll();
    EXPECT_TRUE(read.isOk());
    return read ? *read : std::vector<TNodalSystemRec>{};
  }
  QuietPickWindow pickWindow;
};

TEST_F(NodalSystems, DirectionNodeThenPicksAndZakonczWritesTheFile) {
  load(ModelKind::PlaneFrame, {{5, 0, 5}, {6, 0, 6}, {0, 0, 0}}, {{1, 2}, {1, 3}});
  NodalSystemCommands c = command(NodalSystemChoice{});
  c.DefineNodalSystems();
  EXPECT_TRUE(state->flags.NodalSystemPending);
  EXPECT_TRUE(state->pickData.NodalSystemByNodes);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybór węzła kierunkowego");
  EXPECT_EQ(state->display.tool, SelectionTool::Window);
  EXPECT_TRUE(state->display.UkladyWezlowe);
  EXPECT_EQ(store().NodePickable(), (std::vector<std::uint8_t>{1, 1, 1}));

  // The first pick names the direction, the second the nodes that get the system.
  // `TakeDirectionNodes` moves from one to the other, so it has to come before any apply.
  clickNodes({2});
  c.TakeDirectionNodes();
  EXPECT_FALSE(state->pickData.NodalSystemByNodes);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzły z układem węzłowym");
  expectNear(toVec3(state->data.NodalSystemTemplate.axisPoint), {6, 0, 6});

  pickNodes({1, 2});  // the direction node itself gets nothing
  c.ApplyNodalSystemToPicked();
  c.ApplyNodalSystemToPicked();
  ASSERT_EQ(store().NodalSystems().size(), 1u) << "one record however often the node is picked";
  EXPECT_FALSE(job().exists("KIW")) << "nothing reaches the file before \"Zakończ\"";

  c.SaveNodalSystems();
  EXPECT_FALSE(state->flags.NodalSystemPending);
  const auto written = onDisk();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].node, 1);
  expectNear(toVec3(written[0].planePoint), {5, 1, 5});
  // Reloaded from the file, the records give the same bytes back.
  const std::vector<std::uint8_t> bytes = bytesOf("KIW");
  // Saving again without a change must not reorder or alter the records.
  c.SaveNodalSystems();
  EXPECT_EQ(bytesOf("KIW"), bytes);
}

TEST_F(NodalSystems, TurnStoresOnlyTheCheckedAngleAndZeroStartsNoPick) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {1, 0, 0}}, {{1, 2}});
  int startedKind = 0;
  state->geometryServices.StartNodePick = [&](int kind) { startedKind = kind; };
  // False chooses angles over direction nodes, here 45° about Z. The template stays in the state,
  // so it can be read after the temporary command is gone.
  NodalSystemChoice turn{false, {0, 0, 45}};
  command(turn).DefineNodalSystems();
  EXPECT_EQ(startedKind, 7);
  const TNodalSystemRec& t = state->data.NodalSystemTemplate;
  EXPECT_EQ(t.kind, 3);
  EXPECT_EQ(t.angleX, 0);
  EXPECT_EQ(t.angleZ, 45);

  // Reset, so that a 0 afterwards proves the pick was not started again.
  startedKind = 0;
  command(NodalSystemChoice{false, {0, 0, 0}}).DefineNodalSystems();
  EXPECT_EQ(startedKind, 0) << "all angles 0: no pick";
  EXPECT_EQ(window.mainButtons.back(), true);
}

TEST_F(NodalSystems, TwoDirectionNodesInSpace) {
  load(ModelKind::SpaceFrame, {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, {{1, 2}, {1, 3}});
  NodalSystemCommands c = command(NodalSystemChoice{});
  c.DefineNodalSystems();
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz dwa węzły kierunkowe");
  EXPECT_EQ(state->display.tool, SelectionTool::Segment);
  // The order of the clicks matters: the first node becomes the point on x' and the second the
  // point that fixes the plane.
  clickNodes({2, 3});
  c.TakeDirectionNodes();
  pickNodes({1});
  c.ApplyNodalSystemToPicked();
  ASSERT_EQ(store().NodalSystems().size(), 1u);
  const TNodalSystemRec& r = store().NodalSystems()[0];
  EXPECT_EQ(r.kind, 2);
  expectNear(toVec3(r.axisPoint), {10, 0, 0});
  expectNear(toVec3(r.planePoint), {0, 10, 0});
}

TEST_F(NodalSystems, DeletingEverySystemDeletesTheFile) {
  load(ModelKind::Grillage, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 2}, {2, 3}}, [](JobBuilder& b) {
    for (std::int32_t node : {1, 2}) {
      // Node 1 stands at x = 0 and node 2 at x = 1, so each axis point lies 1 m along +Y from its
      // node and each plane point 1 m along -X.
      TNodalSystemRec r = byPoints(1, {node - 1.0, 1, 0}, {node - 2.0, 0, 0});
      r.node = node;
      b.append("KIW", r);
    }
  });
  NodalSystemCommands c = command(std::nullopt);

  ui.addAnswer(false);
  c.DeleteNodalSystems(1);
  EXPECT_TRUE(job().exists("KIW")) << "\"Nie\" keeps it";
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie układy węzłowe?");

  // Argument 0 starts a pick of single systems, while 1 asks and then deletes them all. Node 3 has
  // no system, so it cannot be picked.
  c.DeleteNodalSystems(0);
  EXPECT_TRUE(state->flags.DeleteNodalSystemsPending);
  EXPECT_EQ(state->pick.CurrentPrompt, "Wybierz węzłowe układy współrzędnych");
  EXPECT_EQ(store().NodePickable(), (std::vector<std::uint8_t>{1, 1, 0})) << "only nodes with a system";
  pickNodes({1, 2});
  c.DeleteNodalSystemsOfPicked();
  // Both systems are gone from the store and no node is left to pick, yet the file stays until the
  // save. With an empty list the save removes the file.
  EXPECT_EQ(store().NodePickable(), (std::vector<std::uint8_t>{0, 0, 0}));
  EXPECT_TRUE(job().exists("KIW"));
  c.SaveNodalSystems();
  EXPECT_FALSE(job().exists("KIW"));
  EXPECT_TRUE(store().NodalSystems().empty());
}

TEST_F(NodalSystems, FailedWritesKeepTheOldFileAndTheSystems) {
  load(ModelKind::Plate, {{2, 1, 0}, {3, 2, 0}}, {{1, 2}}, [](JobBuilder& b) {
    TNodalSystemRec r = byPoints(1, {3, 2, 0}, {1, 2, 0});
    r.node = 1;
    b.append("KIW", r);
  });
  const std::vector<std::uint8_t> before = bytesOf("KIW");
  // The template is set directly, so the definition pick is left out. It points from node 2 at (3,
  // 2, 0) to node 1 at (2, 1, 0).
  state->data.NodalSystemTemplate = byPoints(1, {2, 1, 0});
  NodalSystemCommands c = command(std::nullopt);
  pickNodes({2});
  c.ApplyNodalSystemToPicked();
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // The save puts the new file in place by a rename, so when that fails the old bytes remain.
    // The braces restore the real file system before the file is read for comparison.
    fs.failNth(FileOperation::Rename, 1);
    c.SaveNodalSystems();
  }
  EXPECT_EQ(bytesOf("KIW"), before);
  EXPECT_EQ(store().NodalSystems().size(), 2u) << "the new system waits for the next \"Zakończ\"";
  EXPECT_EQ(ui.messages().back().title, kTitleError);

  ui.addAnswer(true);
  {
    FaultInjectingFileSystem fs;
    ScopedFileSystem use(fs);
    // The user has agreed to delete everything, but the file cannot be removed. The systems in
    // memory must then stay as well: the one from the file and the one not yet saved.
    fs.failNth(FileOperation::Remove, 1);
    c.DeleteNodalSystems(1);
  }
  EXPECT_EQ(bytesOf("KIW"), before);
  EXPECT_EQ(store().NodalSystems().size(), 2u);
}

}  // namespace
}  // namespace tarvo::test

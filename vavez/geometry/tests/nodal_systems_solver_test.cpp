// The nodal systems the editor writes are the systems the solver turns its
// supports into: a beam clamped at one end and supported at the other in
// the support's X, computed by the solver's phases, against the closed form.

#include <cmath>

#include "tests/support/editor_solved_job.h"
#include "vavez/geometry/nodal_systems.h"
#include "vavez/geometry/tests/geometry_fixture.h"
#include "vavez/selection/tests/quiet_pick_window.h"

namespace tarvo::test {
namespace {

constexpr double kL = 6, kP = 10;

class NodalSystemsForTheSolver : public GeometryJob {
 protected:
  void SetUp() override {
    // Clamped at node 1, P down at midspan, node 3 held in X only.
    load(ModelKind::PlaneFrame, {{0, 0, 0}, {kL / 2, 0, 0}, {kL, 0, 0}}, {{1, 2}, {2, 3}}, [](JobBuilder& b) {
      b.header().planeInXZ = 1;
      b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
      b.rigidSupport(3, {1, 0, 0, 0, 0, 0});
      b.nodalForce(b.scheme("P"), 2, 0, 0, static_cast<float>(-kP));
    });
  }
  QuietPickWindow pickWindow;
};

// Held along global X the beam is a cantilever, clamp moment P L / 2. With
// node 3's x' turned up by one direction point above it, the support holds
// the end vertically: a propped cantilever, clamp moment 3 P L / 16.
TEST_F(NodalSystemsForTheSolver, DirectionPointTurnsTheSupport) {
  EXPECT_NEAR(solvedSupportMomentY(job(), 1), kP * kL / 2, 1e-6 * kP * kL);

  NodalSystemCommands c(*state, window, pickWindow, ui, [](ModelKind) { return NodalSystemChoice{}; });
  c.DefineNodalSystems();
  PickPoint above;
  above.model = {kL, 0, 1};
  state->view.PickPoints = {above};
  c.TakeDirectionNodes();
  state->selectionServices.ApplySelectionTool = [this] { state->pick.PickedItems = {3}; };
  c.ApplyNodalSystemToPicked();
  c.SaveNodalSystems();
  ASSERT_TRUE(job().exists("KIW"));
  EXPECT_NEAR(solvedSupportMomentY(job(), 1), 3 * kP * kL / 16, 1e-6 * kP * kL);

  // The same support turned by a quarter turn about Y.
  TNodalSystemRec turned;
  turned.node = 3;
  turned.kind = 3;
  turned.angleY = 90;
  ASSERT_TRUE(job().typed(files::kKIW).rewrite({turned}));
  EXPECT_NEAR(solvedSupportMomentY(job(), 1), 3 * kP * kL / 16, 1e-6 * kP * kL);
}

// A grillage beam along X, clamped at node 1, its far end held in Z and
// in the turn about Y: clamped at both ends, P L / 8 at the clamp. With the
// far node's x' turned along +Y by a direction point the held turn is about
// y' = -X, the beam's torsion: a propped cantilever, 3 P L / 16.
TEST(NodalSystemsForTheSolverOfAGrillage, DirectionPointTurnsTheHeldRotation) {
  TempFolder folder;
  JobBuilder b(folder.path(), "RUSZT", ModelKind::Grillage);
  b.material();
  b.section("S", 10, 100);
  b.node(0, 0, 0);
  b.node(kL / 2, 0, 0);
  b.node(kL, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {0, 0, 1, 1, 1, 0});
  b.rigidSupport(3, {0, 0, 1, 0, 1, 0});
  b.nodalForce(b.scheme("P"), 2, 0, 0, static_cast<float>(-kP));
  ASSERT_TRUE(b.write());
  EXPECT_NEAR(solvedSupportMomentY(b.job(), 1), kP * kL / 8, 1e-6 * kP * kL);

  TNodalSystemRec t;
  t.kind = 1;
  t.axisPoint = {kL, 1, 0};
  const auto r = nodalSystemForNode(t, 3, {kL, 0, 0}, ModelKind::Grillage);
  ASSERT_TRUE(r);
  ASSERT_TRUE(writeNodalSystems(b.job().typed(files::kKIW), {*r}));
  EXPECT_NEAR(solvedSupportMomentY(b.job(), 1), 3 * kP * kL / 16, 1e-6 * kP * kL);
}

}  // namespace
}  // namespace tarvo::test

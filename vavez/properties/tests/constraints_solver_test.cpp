// What the constraint commands leave in <job>.WIE and <job>.ZAL is what the
// calculation reads: small plane frames prepared and computed as the
// programs do, their clamp moments checked against closed forms.

#include <cmath>

#include "vavez/properties/tests/constraint_fixture.h"
#include "tests/support/editor_solved_job.h"

namespace tarvo::test {
namespace {

constexpr double kL = 6, kP = 10;

class ConstraintsForTheSolver : public ConstraintTest {
 protected:
  double clampMoment(std::int32_t node) { return solvedSupportMomentY(job(), node); }
};

// The left half of a beam clamped at both ends, span L, carrying P at
// midspan: the half takes P/2 at its free end, and the symmetry condition
// there (no shift along X, no turn) makes the clamp's moment P L / 8. Free,
// the half would be a cantilever with P L / 4.
TEST_F(ConstraintsForTheSolver, TheSymmetricHalfOfAClampedBeam) {
  customise = [](JobBuilder& b) {
    b.header().planeInXZ = 1;
    b.bar(1, 2);
    b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
    const int scheme = b.scheme("P w środku");
    b.nodalForce(scheme, 2, 0, 0, static_cast<float>(-kP / 2));
  };
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {kL / 2, 0, 0}});
  run(StartSymmetry);
  // The vertical line through the midspan node, picked at the node and a
  // point above it.
  PickPoint at, above;
  at.number = 2;
  at.model = {kL / 2, 0, 0};
  above.model = {kL / 2, 0, 1};
  state->view.PickPoints = {at, above};
  state->pick.PickedItems = {2};
  PickFinished(*state, window.pick, ui);
  ASSERT_EQ(filedDofs().size(), 1u);
  EXPECT_EQ(filedDofs()[0].removed, (ComponentFlags{1, 0, 0, 0, 1, 0}));
  EXPECT_NEAR(clampMoment(1), kP * kL / 8, 1e-6 * kP * kL);
}

// Two equal cantilevers side by side, their tips made dependent in Z: a
// load P at one tip is shared half and half, so each clamp carries P L / 2.
TEST_F(ConstraintsForTheSolver, TwoDependentTipsMoveTogether) {
  customise = [](JobBuilder& b) {
    b.header().planeInXZ = 1;
    b.bar(1, 2);
    b.bar(3, 4);
    b.rigidSupport(1, {1, 0, 1, 0, 1, 0});
    b.rigidSupport(3, {1, 0, 1, 0, 1, 0});
    const int scheme = b.scheme("P na końcu");
    b.nodalForce(scheme, 2, 0, 0, static_cast<float>(-kP));
  };
  load(ModelKind::PlaneFrame, {{0, 0, 0}, {kL, 0, 0}, {0, 0, 1}, {kL, 0, 1}});
  EXPECT_NEAR(clampMoment(1), kP * kL, 1e-6 * kP * kL);
  EXPECT_NEAR(clampMoment(3), 0, 1e-6 * kP * kL);

  window.answer = ComponentFlags{0, 0, 1, 0, 0, 0};
  run(DefineDependentNodes);
  pickNodes({2, 4});
  finish();
  ASSERT_EQ(filedPairs().size(), 1u);
  EXPECT_NEAR(clampMoment(1), kP * kL / 2, 1e-6 * kP * kL);
  EXPECT_NEAR(clampMoment(3), kP * kL / 2, 1e-6 * kP * kL);
}

}  // namespace
}  // namespace tarvo::test

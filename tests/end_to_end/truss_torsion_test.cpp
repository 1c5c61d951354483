// A statically determinate plane truss against the method of joints, and
// an L-shaped cantilever whose far arm twists the near one, as a grillage
// and as a space frame.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// Truss of two panels, 4 m each, 3 m high:
//
//        4 ------- 5
//       / \       / \   (bars 1-4, 4-2, 2-5, 5-3 and the chords)
//      1 - 2 ----- - 3   pinned at 1, roller at 3, P down at 2
//
// Method of joints (tension positive): reactions P/2; joint 1 gives
// N14 = -(P/2) / sin a with sin a = 3 / sqrt 13 and N12 = -N14 cos a = P/3;
// joint 4 gives N42 = -N14 and N45 = 2 N14 cos a = -2P/3; by symmetry
// N23 = N12, N35 = N14, N25 = N42.
TEST(EndToEndTruss, MemberForcesOfADeterminateTrussByTheMethodOfJoints) {
  TempFolder dir;
  JobBuilder b(dir.path(), "KRATA", ModelKind::PlaneTruss);
  b.header().planeInXZ = 1;
  b.material();
  b.section("L", 20, 100);
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(8, 0, 0);
  b.node(2, 0, 3);
  b.node(6, 0, 3);
  const int b12 = b.bar(1, 2), b23 = b.bar(2, 3), b45 = b.bar(4, 5), b14 = b.bar(1, 4), b42 = b.bar(4, 2),
            b25 = b.bar(2, 5), b53 = b.bar(5, 3);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(3, {0, 0, 1, 0, 0, 0});
  const double P = 30;
  const int s = b.scheme("P");
  b.nodalForce(s, 2, 0, 0, static_cast<float>(-P));

  const SolvedJob r = prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  const double root13 = std::sqrt(13.0);
  const double n14 = -P / 2 * root13 / 3, n12 = P / 3, n42 = -n14, n45 = -2 * P / 3;
  const struct {
    int bar;
    double N;
  } expected[] = {{b12, n12}, {b23, n12}, {b45, n45}, {b14, n14}, {b42, n42}, {b25, n42}, {b53, n14}};
  // Forces of a determinate truss do not depend on stiffness, so the
  // supports' springs leave them alone: only the rounding of the solve.
  for (const auto& e : expected) {
    const TBarForcesRec& f = r.forces(s, e.bar);
    expectRelative(-f.endForces[0], e.N, 1e-8, "N of bar " + std::to_string(e.bar));
    EXPECT_EQ(f.endForces[6], -f.endForces[0]) << e.bar;
  }
  expectRelative(r.reaction(s, 1).reactions[2], P / 2, 1e-8, "reaction 1");
  expectRelative(r.reaction(s, 3).reactions[2], P / 2, 1e-8, "reaction 3");
  EXPECT_NEAR(r.reaction(s, 1).reactions[0], 0, 1e-8 * P);
}

// Arm 1-2 along X (length a), clamped at 1; arm 2-3 along Y (length b); a
// force P down at 3. The tip sinks by the bending of both arms and by the
// twist P b a / (G J) of the first arm turning the second:
//   w = P a³ / 3EI + P b³ / 3EI + P b² a / GJ.
TEST(EndToEndTorsion, LCantileverTipDeflectionWithBendingAndTorsion) {
  for (const ModelKind kind : {ModelKind::Grillage, ModelKind::SpaceFrame}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempFolder dir;
    JobBuilder b(dir.path(), "RUSZT", kind);
    b.material();
    const double area = 40, inertia = 2500;  // J = Iy = Iz
    b.section("Rura", area, inertia);
    const double a = 3, c = 2, P = 15;
    b.node(0, 0, 0);
    b.node(a, 0, 0);
    b.node(a, c, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    const int s = b.scheme("P");
    b.nodalForce(s, 3, 0, 0, static_cast<float>(-P));

    const SolvedJob r = prepareAndSolve(b);
    ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
    const double EI = kSteelE * inertia / 1e8, GJ = kSteelG * inertia / 1e8;
    const double bending = P * a * a * a / (3 * EI) + P * c * c * c / (3 * EI);
    const double torsion = P * c * c * a / GJ;
    const double w = bending + torsion;
    // The clamp gives by P / k, P a / k and P c / k in rotation.
    const double tol = springTolerance((1 + a * a + c * c) * P / w);
    expectRelative(r.displacement(s, 3).values[2], -w, tol, "tip UZ");
    // The twist of the first arm is the rotation of node 2 about X.
    expectRelative(std::fabs(r.displacement(s, 2).values[3]), P * c * a / GJ, tol, "twist at 2");
    expectRelative(std::fabs(r.forces(s, 1).endForces[3]), P * c, 1e-9, "torque in arm 1");
    expectRelative(std::fabs(r.reaction(s, 1).reactions[3]), P * c, 1e-9, "torque at the clamp");
    expectRelative(std::fabs(r.reaction(s, 1).reactions[4]), P * a, 1e-9, "bending moment at the clamp");
  }
}

}  // namespace
}  // namespace tarvo::test

// A beam hinge ("Belkowy") in every model kind that has one, prepared and
// computed as the programs do, against the closed form of a cantilever
// carrying a suspended span:
//
//   clamp 1 ======== 2 o------- 3 -------- 4 roller
//          <-- a -->   <- b/2 -> <- b/2 ->
//
// The hinge sits at the start of bar 2-3, at node 2 or at a distance d from
// it. The suspended span carries no moment at its ends, so a load at 3 goes
// to the cantilever through the hinge as the shear V = P (b/2) / (b - d); a
// load at 2 stays on the cantilever and leaves the roller unloaded.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

constexpr double kAreaCm2 = 50;
constexpr double kInertiaCm4 = 3000;
const double kEI = kSteelE * kInertiaCm4 / 1e8;
constexpr double kA = 3, kB = 4, kP = 10;

// Where a model kind bends: its transverse translation and the rotation
// that goes with it, its clamp and the roller at the span's far end.
struct Kind {
  const char* name;
  ModelKind kind;
  int across;    // component of the deflection and of the force
  int rotation;  // component of the bending rotation and moment
  ComponentFlags clamp;
  ComponentFlags roller;
};

const Kind kStraightBeam{"straight beam", ModelKind::StraightBeam, 1, 5, {1, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0}};
const Kind kPlaneFrame{"plane frame", ModelKind::PlaneFrame, 2, 4, {1, 0, 1, 0, 1, 0}, {0, 0, 1, 0, 0, 0}};
const Kind kGrillage{"grillage", ModelKind::Grillage, 2, 4, {0, 0, 1, 1, 1, 0}, {0, 0, 1, 0, 0, 0}};
// The span's sideways turn about Z is released as well, so its far end is
// held sideways too.
const Kind kSpaceFrame{"space frame", ModelKind::SpaceFrame, 2, 4, {1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 0}};
const Kind kSolid{"3D object", ModelKind::Solid, 2, 4, {1, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 0}};

struct Schemes {
  int atHinge = 0;
  int inSpan = 0;
};

// The beam of the picture along X, with the load against the kind's
// transverse axis, and the hinge `distance` metres into bar 2-3.
SolvedJob solveSuspendedSpan(const Kind& k, float distance, Schemes& schemes) {
  TempFolder dir;
  JobBuilder b(dir.path(), "PRZEGUB", k.kind);
  if (k.kind == ModelKind::PlaneFrame) b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", kAreaCm2, kInertiaCm4);
  b.node(0, 0, 0);
  b.node(kA, 0, 0);
  b.node(kA + kB / 2, 0, 0);
  b.node(kA + kB, 0, 0);
  THingeTypeRec hinge;
  hinge.hingeKind = static_cast<std::uint8_t>(HingeKind::Beam);
  hinge.distance = distance;
  hinge.stiffnessMultiplier = 1;
  hinge.releases = {0, 0, 0, 0, 1, 1};
  const int type = b.append("TYG", hinge);
  b.bar(1, 2);
  TBarRec hinged;
  hinged.firstNode = 2;
  hinged.secondNode = 3;
  hinged.material = hinged.section = 1;
  hinged.firstEndCode = static_cast<std::uint8_t>(type);
  b.bar(hinged);
  b.bar(3, 4);
  b.rigidSupport(1, k.clamp);
  b.rigidSupport(4, k.roller);
  std::array<float, 6> force{};
  force[static_cast<std::size_t>(k.across)] = static_cast<float>(-kP);
  schemes.atHinge = b.scheme("P w przegubie");
  b.nodalForce(schemes.atHinge, 2, force[0], force[1], force[2]);
  schemes.inSpan = b.scheme("P w przęśle");
  b.nodalForce(schemes.inSpan, 3, force[0], force[1], force[2]);
  return prepareAndSolve(b);
}

void expectSuspendedSpan(const Kind& k, float distance) {
  SCOPED_TRACE(std::string(k.name) + (distance > 0 ? ", hinge off the node" : ", hinge at the node"));
  Schemes s;
  const SolvedJob r = solveSuspendedSpan(k, distance, s);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  const auto across = static_cast<std::size_t>(k.across);
  const auto rotation = static_cast<std::size_t>(k.rotation);
  const double d = distance;
  // The rigid supports give by 1/1e10 against a cantilever of 3 EI / a³.
  const double tol = springTolerance(3 * kEI / (kA * kA * kA) * (1 + kA * kA));

  // P at node 2: the cantilever alone, the roller idle.
  const double tip = kP * kA * kA * kA / (3 * kEI);
  expectRelative(r.displacement(s.atHinge, 2).values[across], -tip, tol, "P at 2: deflection of 2");
  expectRelative(r.reaction(s.atHinge, 1).reactions[across], kP, tol, "P at 2: clamp force");
  expectRelative(std::fabs(r.reaction(s.atHinge, 1).reactions[rotation]), kP * kA, tol, "P at 2: clamp moment");
  EXPECT_NEAR(r.reaction(s.atHinge, 4).reactions[across], 0, tol * kP) << "P at 2: roller";

  // P at node 3: the hinge passes V to a cantilever of length a + d, whose
  // deflection at x = a is V a² (3 (a + d) - a) / 6 EI; node 3 sinks by the
  // span's own deflection under P (at b/2 - d from the hinge, b/2 from the
  // roller) over the line between the hinge and the roller.
  const double span = kB - d;
  const double v = kP * (kB / 2) / span;
  const double atA = v * kA * kA * (2 * kA + 3 * d) / (6 * kEI);
  const double atHinge = v * (kA + d) * (kA + d) * (kA + d) / (3 * kEI);
  const double near = kB / 2 - d, far = kB / 2;
  const double own = kP * near * near * far * far / (3 * kEI * span);
  const double node3 = atHinge * far / span + own;
  expectRelative(r.displacement(s.inSpan, 2).values[across], -atA, tol, "P at 3: deflection of 2");
  expectRelative(r.displacement(s.inSpan, 3).values[across], -node3, tol, "P at 3: deflection of 3");
  expectRelative(r.reaction(s.inSpan, 1).reactions[across], v, tol, "P at 3: clamp force");
  expectRelative(std::fabs(r.reaction(s.inSpan, 1).reactions[rotation]), v * (kA + d), tol,
                 "P at 3: clamp moment");
  expectRelative(r.reaction(s.inSpan, 4).reactions[across], kP - v, tol, "P at 3: roller");
  // No moment passes the hinge: the span's bar 2-3 starts free of it.
  for (const std::size_t m : {4u, 5u}) EXPECT_NEAR(r.forces(s.inSpan, 2).endForces[m], 0, 1e-6 * kP * kB) << m;
}

TEST(EndToEndHinges, BeamHingeInEveryKindMatchesTheSuspendedSpan) {
  for (const Kind* k : {&kStraightBeam, &kPlaneFrame, &kGrillage, &kSpaceFrame, &kSolid})
    for (const float distance : {0.0f, 0.4f}) expectSuspendedSpan(*k, distance);
}

// The grillage and the space frame are the same beam: the same numbers.
TEST(EndToEndHinges, GrillageHingeGivesTheSpaceFrameNumbers) {
  Schemes s;
  const SolvedJob grillage = solveSuspendedSpan(kGrillage, 0, s);
  const SolvedJob space = solveSuspendedSpan(kSpaceFrame, 0, s);
  ASSERT_EQ(grillage.outcome.end, RunEnd::Computed) << grillage.outcome.reason;
  ASSERT_EQ(space.outcome.end, RunEnd::Computed) << space.outcome.reason;
  for (const int scheme : {s.atHinge, s.inSpan}) {
    for (const int node : {2, 3}) {
      const double g = grillage.displacement(scheme, node).values[2];
      EXPECT_NEAR(g, space.displacement(scheme, node).values[2], 1e-9 * std::fabs(g)) << scheme << " " << node;
    }
    for (const int node : {1, 4}) {
      const double g = grillage.reaction(scheme, node).reactions[2];
      EXPECT_NEAR(g, space.reaction(scheme, node).reactions[2], 1e-9 * kP) << scheme << " " << node;
    }
    const double m = grillage.reaction(scheme, 1).reactions[4];
    EXPECT_NEAR(m, space.reaction(scheme, 1).reactions[4], 1e-9 * kP * kA) << scheme;
  }
}

}  // namespace
}  // namespace tarvo::test

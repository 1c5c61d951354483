// Straight bars of a plane frame in XZ (steel, A = 50 cm², I = 3000 cm⁴),
// prepared and computed as the programs do, against the closed forms of
// elementary beam theory.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

constexpr double kAreaCm2 = 50;
constexpr double kInertiaCm4 = 3000;
const double kEI = kSteelE * kInertiaCm4 / 1e8;
const double kGAs = kSteelG * kAreaCm2 / 1e4;  // the builder's shear areas equal A
constexpr ComponentFlags kClamped{1, 1, 1, 1, 1, 1};
constexpr ComponentFlags kPinned{1, 0, 1, 0, 0, 0};
constexpr ComponentFlags kRoller{0, 0, 1, 0, 0, 0};

// End forces at 112 + 8 k: end 1 Fx, Fy, Fz, Mx, My, Mz, then end 2. For a
// bar along X in the XZ plane the local y' is the global Z.
constexpr int kFy1 = 1, kMz1 = 5, kFy2 = 7, kMz2 = 11;
// Displacement components.
constexpr int kUZ = 2, kRY = 4;

JobBuilder planeFrame(const TempFolder& dir, const char* name) {
  JobBuilder b(dir.path(), name, ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", kAreaCm2, kInertiaCm4);
  return b;
}

// Cantilever clamped at x = 0 with a downward tip force P; with the bar's
// shear deformation on, the tip also sinks by P L / (G As).
TEST(EndToEndBeams, CantileverTipDeflectionWithAndWithoutShear) {
  for (const bool shear : {false, true}) {
    SCOPED_TRACE(shear ? "shear" : "bending");
    TempFolder dir;
    JobBuilder b = planeFrame(dir, "WSPORNIK");
    const double L = 1.5, P = 20;
    b.node(0, 0, 0);
    b.node(L, 0, 0);
    TBarRec bar;
    bar.firstNode = 1;
    bar.secondNode = 2;
    bar.material = bar.section = 1;
    bar.kind = static_cast<std::uint8_t>(shear ? BarKind::ShearDeformation : BarKind::Ordinary);
    b.bar(bar);
    b.rigidSupport(1, kClamped);
    b.nodalForce(b.scheme("Siła"), 2, 0, 0, static_cast<float>(-P));
    const SolvedJob r = prepareAndSolve(b);
    ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;

    const double bending = P * L * L * L / (3 * kEI);
    const double deflection = bending + (shear ? P * L / kGAs : 0);
    // The clamp gives by P / k and P L / k in rotation: relative to the tip's
    // own stiffness P / deflection.
    const double tol = springTolerance((1 + L * L) * P / deflection);
    expectRelative(r.displacement(1, 2).values[kUZ], -deflection, tol, "tip UZ");
    expectRelative(std::fabs(r.displacement(1, 2).values[kRY]), P * L * L / (2 * kEI), tol, "tip RY");
    const TBarForcesRec& f = r.forces(1, 1);
    expectRelative(f.endForces[kFy1], P, 1e-9, "shear at the clamp");
    expectRelative(std::fabs(f.endForces[kMz1]), P * L, 1e-9, "moment at the clamp");
    EXPECT_NEAR(f.endForces[kMz2], 0, 1e-9 * P * L);
    expectRelative(r.reaction(1, 1).reactions[2], P, 1e-9, "vertical reaction");
  }
}

// Both ends clamped, one scheme of a uniform load q and one of a load
// growing linearly from q1 at the first end to q2 at the second.
TEST(EndToEndBeams, FixedFixedBeamUnderUniformAndTrapezoidalLoad) {
  TempFolder dir;
  JobBuilder b = planeFrame(dir, "BELKA");
  const double L = 6, q = 12.5, q1 = 4, q2 = 16;
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, kClamped);
  b.rigidSupport(2, kClamped);
  const int uniform = b.scheme("Równomierne");
  b.barLineLoad(uniform, 1, b.lineLoadType("q", 0, 0, static_cast<float>(-q)));
  const int trapezoid = b.scheme("Trapezowe");
  TLineLoadTypeRec type;
  type.name = "q1-q2";
  type.kind = TLineLoadTypeRec::kPerLength;
  type.startForce = {0, 0, static_cast<float>(-q1)};
  type.endForce = {0, 0, static_cast<float>(-q2)};
  TLineLoadRec load;
  load.bar = 1;
  load.type = b.lineLoadType(type);
  load.a = 0;
  load.b = 1;
  b.load(kBarLineLoadFile, trapezoid, load);

  const SolvedJob r = prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  EXPECT_EQ(r.casesPerSolve, 2);
  // The clamps turn by M / 1e10 against the beam's 4 EI / L.
  const double tol = springTolerance(4 * kEI / L);

  const TBarForcesRec& u = r.forces(uniform, 1);
  expectRelative(u.endForces[kFy1], q * L / 2, tol, "uniform: shear 1");
  expectRelative(u.endForces[kFy2], q * L / 2, tol, "uniform: shear 2");
  expectRelative(std::fabs(u.endForces[kMz1]), q * L * L / 12, tol, "uniform: moment 1");
  expectRelative(std::fabs(u.endForces[kMz2]), q * L * L / 12, tol, "uniform: moment 2");
  // Hogging at both ends: the end moments turn opposite ways.
  EXPECT_LT(u.endForces[kMz1] * u.endForces[kMz2], 0);
  expectRelative(u.intensities[1], -q, 1e-9, "span load qy at the start");
  expectRelative(u.intensities[4], -q, 1e-9, "span load qy at the end");

  const TBarForcesRec& t = r.forces(trapezoid, 1);
  expectRelative(t.endForces[kFy1], L * (7 * q1 + 3 * q2) / 20, tol, "trapezoid: shear 1");
  expectRelative(t.endForces[kFy2], L * (3 * q1 + 7 * q2) / 20, tol, "trapezoid: shear 2");
  expectRelative(std::fabs(t.endForces[kMz1]), L * L * (3 * q1 + 2 * q2) / 60, tol, "trapezoid: moment 1");
  expectRelative(std::fabs(t.endForces[kMz2]), L * L * (2 * q1 + 3 * q2) / 60, tol, "trapezoid: moment 2");
  expectRelative(r.reaction(trapezoid, 1).reactions[2], L * (7 * q1 + 3 * q2) / 20, tol, "trapezoid: reaction 1");
  expectRelative(r.reaction(trapezoid, 2).reactions[2], L * (3 * q1 + 7 * q2) / 20, tol, "trapezoid: reaction 2");
}

// Pinned and roller ends, a node at midspan: 5 q L⁴ / 384 EI there, the end
// slopes q L³ / 24 EI, and no moment at the supports.
TEST(EndToEndBeams, SimplySupportedBeamMidspanDeflection) {
  TempFolder dir;
  JobBuilder b = planeFrame(dir, "SWOBODNA");
  const double L = 8, q = 10;
  b.node(0, 0, 0);
  b.node(L / 2, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, kPinned);
  b.rigidSupport(3, kRoller);
  const int s = b.scheme("q");
  const int type = b.lineLoadType("q", 0, 0, static_cast<float>(-q));
  b.barLineLoad(s, 1, type);
  b.barLineLoad(s, 2, type);

  const SolvedJob r = prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  const double midspan = 5 * q * L * L * L * L / (384 * kEI);
  // The supports sink by q L / 2 / 1e10 against the beam's 384 EI / 5 L³.
  const double tol = springTolerance(384 * kEI / (5 * L * L * L));
  expectRelative(r.displacement(s, 2).values[kUZ], -midspan, tol, "midspan UZ");
  expectRelative(std::fabs(r.displacement(s, 1).values[kRY]), q * L * L * L / (24 * kEI), tol, "end slope");
  EXPECT_NEAR(r.displacement(s, 2).values[kRY], 0, 1e-9 * midspan / L);
  expectRelative(std::fabs(r.forces(s, 1).endForces[kMz2]), q * L * L / 8, 1e-9, "midspan moment");
  EXPECT_NEAR(r.forces(s, 1).endForces[kMz1], 0, 1e-9 * q * L * L);
  expectRelative(r.reaction(s, 1).reactions[2], q * L / 2, 1e-9, "reaction");
}

// Three schemes of one cantilever solved in one pass, each in its own
// column: a tip force, a uniform load and a tip moment.
TEST(EndToEndBeams, SeveralSchemesInOnePass) {
  TempFolder dir;
  JobBuilder b = planeFrame(dir, "SCHEMATY");
  const double L = 3, P = 8, q = 5, M = 12;
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, kClamped);
  const int force = b.scheme("P");
  b.nodalForce(force, 2, 0, 0, static_cast<float>(-P));
  const int line = b.scheme("q");
  b.barLineLoad(line, 1, b.lineLoadType("q", 0, 0, static_cast<float>(-q)));
  const int moment = b.scheme("M");
  b.nodalForce(moment, 2, 0, 0, 0, 0, static_cast<float>(M), 0);

  const SolvedJob r = prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  EXPECT_EQ(r.casesPerSolve, 3);
  EXPECT_EQ(r.displacements.size(), 3 * r.nodes.size());
  const double tol = springTolerance(3 * kEI / (L * L * L) * (1 + L * L));
  expectRelative(r.displacement(force, 2).values[kUZ], -P * L * L * L / (3 * kEI), tol, "P");
  expectRelative(r.displacement(line, 2).values[kUZ], -q * L * L * L * L / (8 * kEI), tol, "q");
  expectRelative(std::fabs(r.displacement(moment, 2).values[kUZ]), M * L * L / (2 * kEI), tol, "M: deflection");
  expectRelative(r.displacement(moment, 2).values[kRY], M * L / kEI, tol, "M: rotation about +Y");
  expectRelative(std::fabs(r.forces(line, 1).endForces[kMz1]), q * L * L / 2, 1e-9, "q: clamp moment");
}

}  // namespace
}  // namespace tarvo::test

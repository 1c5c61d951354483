// Forces, displacements and stresses inside a bar from its end values,
// against hand values and against bars computed by the solver.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/results/bar_results.h"
#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;

constexpr ComponentFlags kClamped{1, 1, 1, 1, 1, 1};

TEST(ForcesAtPoint, EdgeCases) {
  const BarForces f1 = {5, 3, -2, 1.5, 4, -6};
  struct Case {
    const char* what;
    BarLoads loads;
    double x;
    BarForces expected;
  };
  const double x = 1.7;
  const Case cases[] = {
      // No loads: N, Ty, Tz and Ms constant; the moments grow by the shears.
      {"no loads", {}, x, {5, 3, -2, 1.5, 4 + (-2) * x, -6 + 3 * x}},
      // qy = 10 on the whole bar: Ty1 + 10 x, Mz1 + Ty1 x + 5 x².
      {"uniform qy", {0, 10, 0, 0, 10, 0}, x, {5, 3 + 10 * x, -2, 1.5, 4 - 2 * x, -6 + 3 * x + 5 * x * x}},
      {"at the start", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, f1},
  };
  for (const Case& c : cases) {
    const BarForces got = ComputeForcesAtPoint(f1, c.loads, c.x, 4);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[k], c.expected[k], 1e-12) << c.what << " component " << k;
  }
}

// A beam along X of a plane frame in XZ, clamped at both ends, under a
// uniform load, a trapezoidal load and a linearly varying distributed
// moment, each a scheme of its own.
TEST(ForcesAtPoint, SolvedBarsCloseOnTheirFarEndForces) {
  TempFolder dir;
  JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, 3000);
  const double L = 5;
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, kClamped);
  b.rigidSupport(2, kClamped);
  auto lineLoad = [&](const char* name, std::array<float, 3> q1, std::array<float, 3> q2, std::array<float, 3> m1,
                      std::array<float, 3> m2) {
    const int scheme = b.scheme(name);
    TLineLoadTypeRec type;
    type.name = name;
    type.kind = TLineLoadTypeRec::kPerLength;
    type.startForce = q1, type.endForce = q2, type.startMoment = m1, type.endMoment = m2;
    TLineLoadRec load;
    load.bar = 1;
    load.type = b.lineLoadType(type);
    load.a = 0;
    load.b = 1;
    b.load(kBarLineLoadFile, scheme, load);
    return scheme;
  };
  const int uniform = lineLoad("q", {0, 0, -12}, {0, 0, -12}, {}, {});
  const int trapezoid = lineLoad("q1-q2", {0, 0, -4}, {0, 0, -16}, {}, {});
  const int moment = lineLoad("m1-m2", {}, {}, {0, 2, 0}, {0, 8, 0});
  const test::SolvedJob r = test::prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;

  for (const int scheme : {uniform, trapezoid, moment}) {
    SCOPED_TRACE(scheme);
    BarLoads loads;
    BarForces f1, f2;
    ReadBarResultRecord(r.forces(scheme, 1), loads, f1, f2);
    if (scheme == moment) {
      ASSERT_NE(loads[8], loads[11]) << "the solver keeps a varying mz";
    }
    const BarForces end = ComputeForcesAtPoint(f1, loads, L, L);
    const double scale = std::fabs(f2[1]) + std::fabs(f2[5]) + 1;
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(end[k], f2[k], 1e-9 * scale) << "component " << k;
    // Away from distributed moments the moment's slope is the shear force.
    if (scheme != moment) {
      const double x = 0.37 * L, h = 1e-4;
      const double slope =
          (ComputeForcesAtPoint(f1, loads, x + h, L)[5] - ComputeForcesAtPoint(f1, loads, x - h, L)[5]) / (2 * h);
      EXPECT_NEAR(slope, ComputeForcesAtPoint(f1, loads, x, L)[1], 1e-6 * scale);
    }
  }
}

TEST(BarDisplacement, EndValuesAtBothEndsInBothModes) {
  const EndDisplacements u = {1, 2, 3, 0.1, 0.2, 0.3, 4, 5, 6, 0.4, 0.5, 0.6};
  for (const Interpolation mode : {Interpolation::Linear, Interpolation::Cubic}) {
    const auto start = InterpolateBarDisplacement(mode, u, 0, 3);
    const auto end = InterpolateBarDisplacement(mode, u, 3, 3);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_DOUBLE_EQ(start[k], u[k]);
      EXPECT_DOUBLE_EQ(end[k], u[6 + k]);
    }
  }
  // Linear halfway is the mean; the cubic adds the end rotations.
  EXPECT_DOUBLE_EQ(InterpolateBarDisplacement(Interpolation::Linear, u, 1.5, 3)[1], 3.5);
  EXPECT_DOUBLE_EQ(InterpolateBarDisplacement(Interpolation::Cubic, u, 1.5, 3)[1], 3.5 + 3 * (0.3 - 0.6) / 8);
}

// A cantilever along X clamped at x = 0 with a tip force P down: the
// deflection at L/3 is P x² (3L - x) / (6 EI), a cubic the interpolation
// reproduces from the two end records.
TEST(BarDisplacement, CantileverCubicFromTheSolvedEnds) {
  TempFolder dir;
  JobBuilder b(dir.path(), "WSPORNIK", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, 3000);
  const double L = 2, P = 15;
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, kClamped);
  b.nodalForce(b.scheme("Siła"), 2, 0, 0, static_cast<float>(-P));
  const test::SolvedJob r = test::prepareAndSolve(b);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;

  // Local axes of the bar: x' = X, y' = Z, z' = -Y.
  EndDisplacements u{};
  for (int end = 0; end < 2; ++end) {
    const auto& g = r.displacement(1, end + 1).values;
    const std::size_t o = static_cast<std::size_t>(6 * end);
    u[o + 0] = g[0], u[o + 1] = g[2], u[o + 2] = -g[1];
    u[o + 3] = g[3], u[o + 4] = g[5], u[o + 5] = -g[4];
  }
  const double EI = test::kSteelE * 3000 / 1e8, x = L / 3;
  const double expected = -P * x * x * (3 * L - x) / (6 * EI);
  const double tol = test::springTolerance((1 + L * L) * P / (P * L * L * L / (3 * EI)));
  test::expectRelative(InterpolateBarDisplacement(Interpolation::Cubic, u, x, L)[1], expected, tol, "w(L/3)");
}

TSectionRec rectangle() {
  // b = 200 mm along the first axis, h = 100 mm along the second.
  TSectionRec s;
  s.area = 200;
  s.inertiaY = 100.0 * 200 * 200 * 200 / 12 / 1e4;
  s.inertiaZ = 200.0 * 100 * 100 * 100 / 12 / 1e4;
  s.shearAreaY = s.shearAreaZ = 180;
  s.furtherConstant96 = 500;
  s.outlinePointCount = 4;
  s.outline[0] = {100, 50};
  s.outline[1] = {-100, 50};
  s.outline[2] = {-100, -50};
  s.outline[3] = {100, -50};
  return s;
}

TEST(SectionStresses, TrussBarOfTenSquareCentimetres) {
  TSectionRec s;
  s.area = 10;
  SectionStresses out;
  ASSERT_TRUE(ComputeSectionStresses({100, 0, 0, 0, 0, 0}, s, ModelKind::PlaneTruss, out));
  EXPECT_DOUBLE_EQ(out.sigmaMax, 100);
  EXPECT_DOUBLE_EQ(out.sigmaMin, 100);
  s.area = 0;
  EXPECT_FALSE(ComputeSectionStresses({100, 0, 0, 0, 0, 0}, s, ModelKind::SpaceTruss, out));
}

TEST(SectionStresses, RectangleCornersUnderNormalForceAndBothMoments) {
  // N = 200 kN gives 10 MPa; My = 20 kNm gives 30 MPa at c1 = 100 mm; Mz =
  // 5 kNm gives 15 MPa at c2 = 50 mm: sigma = 10 - 0.3 c1 - 0.3 c2.
  SectionStresses out;
  ASSERT_TRUE(ComputeSectionStresses({200, 30, 18, 2, 20, 5}, rectangle(), ModelKind::StraightBeam, out));
  EXPECT_EQ(out.count, 4);
  const double expected[] = {-35, 25, 55, -5};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(out.atPoint[i], expected[i], 1e-9) << i;
  EXPECT_NEAR(out.sigmaMax, 55, 1e-9);
  EXPECT_NEAR(out.sigmaMin, -35, 1e-9);
  EXPECT_NEAR(out.shear[0], 10.0 * 30 / 180, 1e-12);
  EXPECT_NEAR(out.shear[1], 10.0 * 18 / 180, 1e-12);
  EXPECT_NEAR(out.shear[2], 1000.0 * 2 / 500, 1e-12);
}

TEST(SectionStresses, WithoutStressPointsOrTorsionModulus) {
  TSectionRec s = rectangle();
  s.outlinePointCount = 0;
  SectionStresses out;
  ASSERT_TRUE(ComputeSectionStresses({200, 30, 18, 2, 20, 5}, s, ModelKind::SpaceFrame, out));
  EXPECT_EQ(out.count, 1);
  EXPECT_EQ(out.sigmaMax, 0);
  EXPECT_EQ(out.sigmaMin, 0);
  EXPECT_NEAR(out.shear[0], 10.0 * 30 / 180, 1e-12);
  EXPECT_NEAR(out.shear[2], 4, 1e-12);
  s.furtherConstant96 = 0;
  s.shearAreaZ = 0;
  ASSERT_TRUE(ComputeSectionStresses({200, 30, 18, 2, 20, 5}, s, ModelKind::SpaceFrame, out));
  EXPECT_EQ(out.shear[1], -1);
  EXPECT_EQ(out.shear[2], -1);
  // A frame needs both moments of inertia.
  s.inertiaZ = 0;
  EXPECT_FALSE(ComputeSectionStresses({200, 30, 18, 2, 20, 5}, s, ModelKind::StraightBeam, out));
}

TEST(SectionRotation, QuarterTurns) {
  const TSectionRec s = rectangle();
  const TSectionRec one = RotateSectionRecord(s, 1);
  EXPECT_EQ(one.inertiaY, s.inertiaZ);
  EXPECT_EQ(one.inertiaZ, s.inertiaY);
  EXPECT_EQ(one.shearAreaY, s.shearAreaZ);
  EXPECT_NEAR(principalAngle(one), std::numbers::pi / 2, 1e-15);
  // A quarter turn: (c1, c2) -> (c2, -c1).
  EXPECT_EQ(one.outline[0].x, 50);
  EXPECT_EQ(one.outline[0].y, -100);
  const TSectionRec two = RotateSectionRecord(s, 2);
  EXPECT_EQ(two.inertiaY, s.inertiaY);
  EXPECT_EQ(two.inertiaZ, s.inertiaZ);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(two.outline[i].x, -s.outline[i].x);
    EXPECT_EQ(two.outline[i].y, -s.outline[i].y);
  }
  // Turned section, turned forces: the same extreme stresses.
  SectionStresses a, c;
  ASSERT_TRUE(ComputeSectionStresses({200, 0, 0, 0, 20, 5}, s, ModelKind::StraightBeam, a));
  ASSERT_TRUE(ComputeSectionStresses({200, 0, 0, 0, 5, -20}, one, ModelKind::StraightBeam, c));
  EXPECT_NEAR(a.sigmaMax, c.sigmaMax, 1e-9);
  EXPECT_NEAR(a.sigmaMin, c.sigmaMin, 1e-9);
}

}  // namespace
}  // namespace tarvo

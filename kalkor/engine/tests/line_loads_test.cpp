// Fixed-end forces and node loads of line loads against the textbook forms
// of a clamped beam under uniform and linearly varying loads.

#include <gtest/gtest.h>

#include "kalkor/engine/loads/line_loads.h"
#include "kalkor/engine/tests/calc_model_fixture.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;

constexpr double kTol = 1e-9;

TLineLoadTypeRec lineType(std::uint8_t kind, Vec3 start, Vec3 end) {
  TLineLoadTypeRec t;
  t.kind = kind;
  t.startForce = {static_cast<float>(start.x), static_cast<float>(start.y), static_cast<float>(start.z)};
  t.endForce = {static_cast<float>(end.x), static_cast<float>(end.y), static_cast<float>(end.z)};
  return t;
}

TLineLoadRec lineLoad(int bar, int type, float a = 1, float b = 1, int scheme = 1) {
  TLineLoadRec r;
  r.bar = bar;
  r.type = type;
  r.a = a;
  r.b = b;
  r.scheme = scheme;
  return r;
}

CaseSwitches allActive(const CalcModel& m) { return PrepareCaseSwitches(m, {}, 1, 0, 0); }

TEST(LineLoadFixedEndForces, UniformAndTrapezoidalMatchTheClampedBeam) {
  const double L = 6;
  // Uniform q in every local direction: shears qL/2, end moments qL²/12.
  {
    const double q = 5;
    const auto s = ComputeLineLoadFixedEndForces(L, {{q, q, q}, {q, q, q}, {}, {}});
    const double half = q * L / 2, moment = q * L * L / 12;
    const std::array<double, 12> expected = {half, half, half, 0, -moment, moment,
                                             half, half, half, 0, moment,  -moment};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(s[i], expected[i], kTol) << i;
  }
  // Trapezoidal qa -> qb: shears L(7qa + 3qb)/20 and L(3qa + 7qb)/20, end
  // moments L²(qa/20 + qb/30) and L²(qa/30 + qb/20); axial L(2qa + qb)/6 and
  // L(qa + 2qb)/6.
  {
    const double qa = 2, qb = 8;
    const auto s = ComputeLineLoadFixedEndForces(L, {{qa, qa, qa}, {qb, qb, qb}, {}, {}});
    const double v1 = L * (7 * qa + 3 * qb) / 20, v2 = L * (3 * qa + 7 * qb) / 20;
    const double m1 = L * L * (qa / 20 + qb / 30), m2 = L * L * (qa / 30 + qb / 20);
    const std::array<double, 12> expected = {L * (2 * qa + qb) / 6, v1, v1, 0, -m1, m1,
                                             L * (qa + 2 * qb) / 6, v2, v2, 0, m2,  -m2};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(s[i], expected[i], kTol) << i;
    // Equilibrium: the shears carry the whole load (qa + qb) L / 2.
    EXPECT_NEAR(s[1] + s[7], (qa + qb) * L / 2, kTol);
  }
  // Distributed moments are lumped into the end moments (and torsion).
  {
    const double ma = 3, mb = 1;
    const auto s = ComputeLineLoadFixedEndForces(L, {{}, {}, {ma, ma, ma}, {mb, mb, mb}});
    EXPECT_NEAR(s[3], L * (2 * ma + mb) / 6, kTol);
    EXPECT_NEAR(s[4] + s[10], (ma + mb) * L / 2, kTol);
    EXPECT_NEAR(s[5] + s[11], (ma + mb) * L / 2, kTol);
    EXPECT_NEAR(s[1], 0, kTol);
  }
}

// A 4 m frame bar along X in space; local z' is global Z, y' global Y.
struct FrameBeam : ::testing::Test {
  CalcModelFixture f{ModelKind::SpaceFrame};
  int n1 = f.node(0, 0, 0), n2 = f.node(4, 0, 0);
  int bar = f.bar(n1, n2);
  ScriptedUserInterface ui;
  LoadRules rules;
  CaseLoads loads{1, 2, 1};
  void apply(const std::vector<TLineLoadTypeRec>& types, const std::vector<TLineLoadRec>& records,
             std::vector<double> perimeters = {}) {
    ApplyLineLoads(f.model, rules, allActive(f.model), types, perimeters, records, loads, ui);
  }
};

TEST_F(FrameBeam, UniformGlobalLoadGivesHalfTheLoadAndQL2Over12) {
  const double q = -10, L = 4;
  apply({lineType(TLineLoadTypeRec::kPerLength, {0, 0, q}, {0, 0, q})}, {lineLoad(bar, 1)});
  const Six& a = loads.nodeLoads[0];
  const Six& b = loads.nodeLoads[1];
  EXPECT_NEAR(a[2], q * L / 2, kTol);
  EXPECT_NEAR(b[2], q * L / 2, kTol);
  EXPECT_NEAR(a[4], -q * L * L / 12, kTol);  // MY at the start
  EXPECT_NEAR(b[4], q * L * L / 12, kTol);
  EXPECT_NEAR(loads.sums[2], q * L, kTol);
  // The span record keeps the intensities and the negated fixed-end forces.
  EXPECT_NEAR(loads.spans[0].intensities[2], q, kTol);
  EXPECT_NEAR(loads.spans[0].intensities[5], q, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[2], -q * L / 2, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[4], q * L * L / 12, kTol);
}

TEST_F(FrameBeam, LocalTrapezoidInterpolatedFromTheTypesProfile) {
  // Type from 0 to 8 kN/m in y'; the bar covers the second half of the run.
  const double L = 4, qa = 4, qb = 8;
  apply({lineType(TLineLoadTypeRec::kPerLengthLocal, {0, 0, 0}, {0, 8, 0})}, {lineLoad(bar, 1, 0.5f, 1.0f)});
  EXPECT_NEAR(loads.nodeLoads[0][1], L * (7 * qa + 3 * qb) / 20, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][1], L * (3 * qa + 7 * qb) / 20, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][5], L * L * (qa / 20 + qb / 30), kTol);
  EXPECT_NEAR(loads.nodeLoads[1][5], -L * L * (qa / 30 + qb / 20), kTol);
  EXPECT_NEAR(loads.sums[1], (qa + qb) / 2 * L, kTol);
}

TEST_F(FrameBeam, IcingLoadIsPerimeterTimesThicknessTimesUnitWeight) {
  TLineLoadTypeRec ice = lineType(TLineLoadTypeRec::kIcing, {0, 0, -1}, {0.01, 9, 0});
  // Perimeter 40 cm: w = 0.4 m x 0.01 m x 9 kN/m³ = 0.036 kN/m.
  apply({ice}, {lineLoad(bar, 1)}, {0, 40});
  EXPECT_NEAR(loads.nodeLoads[0][2], -0.036 * 4 / 2, 1e-7);
  EXPECT_NEAR(loads.sums[2], -0.036 * 4, 1e-7);
}

TEST_F(FrameBeam, LengthRatioScalesTheIntensitiesOfACutModelBar) {
  f.barRecord(bar).lengthRatio = 1.25;
  apply({lineType(TLineLoadTypeRec::kPerLength, {0, 0, -2}, {0, 0, -2})}, {lineLoad(bar, 1)});
  EXPECT_NEAR(loads.sums[2], -2 * 1.25 * 4, kTol);
  EXPECT_NEAR(loads.spans[0].intensities[2], -2 * 1.25, kTol);
}

TEST_F(FrameBeam, RecordsOfOtherSchemesTypesBeyondTheTableAndSwitchedOffBarsAreSkipped) {
  const auto type = lineType(TLineLoadTypeRec::kPerLength, {0, 0, -2}, {0, 0, -2});
  CaseSwitchFiles files;
  files.switchedBars = {{bar, 2}};
  CaseLoads second{2, 2, 1};
  ApplyLineLoads(f.model, rules, PrepareCaseSwitches(f.model, files, 2, 1, 0), {type},
                 {}, {lineLoad(bar, 1, 1, 1, 2)}, second, ui);
  apply({type}, {lineLoad(bar, 1, 1, 1, 2), lineLoad(bar, 2)});
  EXPECT_EQ(loads.sums, Six{});
  EXPECT_EQ(second.sums, Six{});
}

TEST(LineLoads, ProjectedLoadOnAnInclinedBarActsOnTheHorizontalProjection) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int n1 = f.node(0, 0, 0), n2 = f.node(3, 0, 4);
  const int bar = f.bar(n1, n2);  // L = 5, plan length 3
  CaseLoads loads{1, 2, 1};
  ScriptedUserInterface ui;
  ApplyLineLoads(f.model, {}, allActive(f.model),
                 {lineType(TLineLoadTypeRec::kPerProjectedLength, {0, 0, -10}, {0, 0, -10})}, {},
                 {lineLoad(bar, 1)}, loads, ui);
  EXPECT_NEAR(loads.sums[2], -10 * 3, 1e-9);
  EXPECT_NEAR(loads.nodeLoads[0][2] + loads.nodeLoads[1][2], -30, 1e-9);
  EXPECT_NEAR(loads.sums[0], 0, 1e-9);
}

TEST(LineLoads, TrussBarsTakeTheLoadAtTheirEndsOnly) {
  CalcModelFixture f{ModelKind::SpaceTruss};
  const int n1 = f.node(0, 0, 0), n2 = f.node(4, 0, 0);
  const int bar = f.bar(n1, n2);
  ScriptedUserInterface ui;
  const double L = 4;
  // Uniform: qL/2 at each end.
  {
    CaseLoads loads{1, 2, 0};
    ApplyLineLoads(f.model, {}, allActive(f.model), {lineType(1, {0, 0, -3}, {0, 0, -3})}, {}, {lineLoad(bar, 1)},
                   loads, ui);
    EXPECT_NEAR(loads.nodeLoads[0][2], -3 * L / 2, kTol);
    EXPECT_NEAR(loads.nodeLoads[1][2], -3 * L / 2, kTol);
    EXPECT_EQ(loads.nodeLoads[0][4], 0);
  }
  // Linear qa -> qb: (3 qa + qb) L/8 and (3 qb + qa) L/8, the distribution
  // the truss routine is meant to use; the sum is the whole load.
  {
    CaseLoads loads{1, 2, 0};
    const double qa = -2, qb = -6;
    ApplyLineLoads(f.model, {}, allActive(f.model), {lineType(1, {0, 0, qa}, {0, 0, qb})}, {},
                   {lineLoad(bar, 1, 0, 1)}, loads, ui);
    EXPECT_NEAR(loads.nodeLoads[0][2], (3 * qa + qb) * L / 8, kTol);
    EXPECT_NEAR(loads.nodeLoads[1][2], (3 * qb + qa) * L / 8, kTol);
    EXPECT_NEAR(loads.sums[2], (qa + qb) / 2 * L, kTol);
    EXPECT_TRUE(loads.spans.empty());
  }
}

TEST(LineLoads, CableBarOfAFrameLeavesItsSpanRecordAlone) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int n1 = f.node(0, 0, 0), n2 = f.node(4, 0, 0);
  const int bar = f.bar(n1, n2);
  f.barRecord(bar).bar.kind = static_cast<std::uint8_t>(BarKind::CableEuler);
  CaseLoads loads{1, 2, 1};
  ScriptedUserInterface ui;
  ApplyLineLoads(f.model, {}, allActive(f.model), {lineType(1, {0, 0, -3}, {0, 0, -3})}, {}, {lineLoad(bar, 1)},
                 loads, ui);
  EXPECT_NEAR(loads.nodeLoads[0][2], -6, kTol);
  EXPECT_EQ(loads.nodeLoads[0][4], 0);
  EXPECT_EQ(loads.spans[0].endForces, (std::array<double, 12>{}));
}

}  // namespace
}  // namespace tarvo

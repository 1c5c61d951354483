// Node loads, load sums and node load records of a case: self weight, mass
// weight, nodal forces in node axes, moving forces and derived jobs.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "kalkor/engine/loads/line_loads.h"
#include "kalkor/engine/loads/load_sums.h"
#include "kalkor/engine/loads/moving_forces.h"
#include "kalkor/engine/loads/nodal_forces.h"
#include "kalkor/engine/loads/self_weight.h"
#include "kalkor/engine/tests/calc_model_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;
using test::turnedAboutX;
using test::turnedAboutZ;

constexpr double kTol = 1e-9;

TNodalForceRec nodalForce(int node, Vec3 p, Vec3 m = {}, int scheme = 1) {
  TNodalForceRec r;
  r.node = node;
  r.scheme = scheme;
  r.px = static_cast<float>(p.x);
  r.py = static_cast<float>(p.y);
  r.pz = static_cast<float>(p.z);
  r.mx = static_cast<float>(m.x);
  r.my = static_cast<float>(m.y);
  r.mz = static_cast<float>(m.z);
  return r;
}

CaseSwitches allActive(const CalcModel& m) { return PrepareCaseSwitches(m, {}, 1, 0, 0); }

// Two 4 m steel beams along X at Z = 3 carried by a column, space frame:
// unit weight 77 kN/m³, section 10 cm² (1e-3 m²).
struct SmallFrame : ::testing::Test {
  CalcModelFixture f{ModelKind::SpaceFrame};
  int base = f.node(0, 0, 0), top = f.node(0, 0, 3), mid = f.node(4, 0, 3), end = f.node(8, 0, 3);
  int column = f.bar(base, top), beam1 = f.bar(top, mid), beam2 = f.bar(mid, end);
  SelfWeightProperties props{{0, 77}, {0, 1e-3}, {}};
  ScriptedUserInterface ui;
  CaseLoads loads{1, 4, 3};
};

TEST_F(SmallFrame, SelfWeightGivesHalfTheWeightToEachEndAndQL2Over12) {
  ApplySelfWeight(f.model, {}, props, {0, 0, -1}, loads);
  const double q = 77 * 1e-3, L = 4;  // kN/m of a beam
  // Total weight: (3 + 4 + 4) m x q, downward.
  EXPECT_NEAR(loads.sums[2], -11 * q, kTol);
  EXPECT_NEAR(loads.nodeLoads[3][2], -q * L / 2, kTol);  // end node: half of one beam
  EXPECT_NEAR(loads.nodeLoads[2][2], -q * L, kTol);      // middle node: two halves
  EXPECT_NEAR(loads.nodeLoads[3][4], -q * L * L / 12, kTol);  // MY at the second end of beam 2
  EXPECT_NEAR(loads.nodeLoads[2][4], 0, kTol);               // the two beams' moments cancel
  EXPECT_NEAR(loads.nodeLoads[0][4], 0, kTol);               // an axial load gives no moment
  EXPECT_NEAR(loads.spans[1].intensities[2], -q, kTol);
}

TEST_F(SmallFrame, LoadSumsOfASchemeAreTheAppliedLoadsSummedByHand) {
  LoadRules rules;
  rules.factor = 2;  // iterative analysis with load multiplier 2
  ApplySelfWeight(f.model, rules, props, {0, 0, -1}, loads);
  ApplyNodalForces(f.model, rules, allActive(f.model), {nodalForce(end, {5, 0, -10}, {0, 3, 0})}, loads, ui);
  TLineLoadTypeRec type;
  type.kind = TLineLoadTypeRec::kPerLength;
  type.startForce = type.endForce = {1, 0, -6};
  TLineLoadRec line;
  line.bar = beam2;
  line.scheme = line.type = 1;
  line.a = line.b = 1;
  ApplyLineLoads(f.model, rules, allActive(f.model), {type}, {}, {line}, loads, ui);

  // By hand, all times 2: weight 11 m x 0.077; force (5, 0, -10) and moment
  // 3 about Y; line load (1, 0, -6) kN/m over 4 m. Line-load end moments
  // cancel in the sum.
  const Six expected = {2 * (5 + 4.0), 0, 2 * (-11 * 0.077 - 10 - 24), 0, 2 * 3.0, 0};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(loads.sums[i], expected[i], 1e-9) << i;

  LoadSums sums(2);
  sums.add(1, loads.sums);
  test::TempFolder folder;
  ASSERT_TRUE(sums.write(folder / "job.SUM"));
  const auto records = TypedFile<TLoadSumRec>(folder / "job.SUM").readAll();
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_FLOAT_EQ((*records)[0].forces[2], static_cast<float>(expected[2]));
  EXPECT_FLOAT_EQ((*records)[0].moments[1], 6.0f);
  EXPECT_EQ((*records)[1].forces[0], 0.0f);
}

TEST(NodalForces, UserSystemTurnsTheInputGeneratedSystemDoesNot) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(1, 0, 0), c = f.node(2, 0, 0);
  f.bar(a, b);
  f.bar(b, c);
  const Mat3 axes = turnedAboutZ(90);  // node x' is global +Y
  f.nodeAxes(a, axes, true);
  f.nodeAxes(c, axes, false);
  ScriptedUserInterface ui;
  CaseLoads loads{1, 3, 0};
  ApplyNodalForces(f.model, {}, allActive(f.model),
                   {nodalForce(a, {10, 0, 0}, {0, 0, 2}), nodalForce(c, {10, 0, 0})}, loads, ui);
  // Given along node x' = global Y at the user system's node.
  EXPECT_NEAR(loads.nodeLoads[0][0], 0, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][1], 10, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][5], 2, kTol);
  // Global at the node with a generated system.
  EXPECT_NEAR(loads.nodeLoads[2][0], 10, kTol);

  // Records: only the loaded nodes, in node axes, with their equations.
  const auto records = NodeLoadRecords(f.model, loads);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_NEAR(records[0].loads[0], 10, kTol);  // back in node x'
  EXPECT_NEAR(records[0].loads[1], 0, kTol);
  EXPECT_EQ(records[0].equations, f.model.equationsOf(1));
  EXPECT_NEAR(records[1].loads[1], -10, kTol);  // global X in the turned axes of node 3
  EXPECT_EQ(records[1].equations, f.model.equationsOf(3));
  EXPECT_EQ(records[1].caseNumber, 1);

  // Round trip through the 88-byte layout.
  std::array<std::uint8_t, TNodeLoadRec::kSize> bytes{};
  records[1].encode(bytes.data());
  const TNodeLoadRec back = TNodeLoadRec::decode(bytes.data());
  EXPECT_EQ(back.loads, records[1].loads);
  EXPECT_EQ(back.equations, records[1].equations);
}

TEST(NodalForces, InactiveNodesAndNodesOutsideTheModelGetNothing) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(1, 0, 0), idle = f.idleNode();
  const int bar = f.bar(a, b);
  CaseSwitchFiles files;
  files.switchedBars = {{bar, 1}};
  ScriptedUserInterface ui;
  CaseLoads loads{1, 2, 0};
  ApplyNodalForces(f.model, {}, PrepareCaseSwitches(f.model, files, 1, 1, 0),
                   {nodalForce(a, {1, 0, 0}), nodalForce(idle, {1, 0, 0})}, loads, ui);
  EXPECT_TRUE(NodeLoadRecords(f.model, loads).empty());
}

TEST(MassWeight, AddedOnceInGlobalAxesAndTurnedOnlyByTheRecord) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(1, 0, 0);
  f.bar(a, b);
  const Mat3 axes = turnedAboutX(90);
  f.nodeAxes(b, axes, true);
  CaseLoads loads{1, 2, 1};
  ApplyMassWeight(f.model, {}, {{b, 1000}}, {0, 0, -1}, loads);
  const double w = 1000 * 9.81 / 1000;
  EXPECT_NEAR(loads.nodeLoads[1][2], -w, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][1], 0, kTol);
  EXPECT_NEAR(loads.sums[2], -w, kTol);
  // In the node's axes the downward weight has y' = -w (y' is global Z).
  const auto records = NodeLoadRecords(f.model, loads);
  ASSERT_EQ(records.size(), 1u);
  const Vec3 expected = axes * Vec3{0, 0, -w};
  EXPECT_NEAR(records[0].loads[0], expected.x, kTol);
  EXPECT_NEAR(records[0].loads[1], expected.y, kTol);
  EXPECT_NEAR(records[0].loads[2], expected.z, kTol);
}

TEST(MovingForces, PointNearALongDiagonalBarFindsItByItsDistance) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(100, 100, 0);
  f.bar(a, b);
  const double t = 0.01, off = 1 / std::sqrt(2.0);  // unit normal in plan: (-off, off)
  auto forceAt = [](Vec3 p) {
    TMovingForceRec r;
    r.scheme = 1;
    r.force = {0, 0, -100};
    r.point = {p.x, p.y, p.z};
    return r;
  };
  // 5 mm beside the bar at its middle: on the bar, half to each end.
  {
    CaseLoads loads{1, 2, 1};
    EXPECT_EQ(ApplyMovingLoads(f.model, {forceAt({50 - 0.005 * off, 50 + 0.005 * off, 0})}, t, false, loads).count, 0);
    EXPECT_NEAR(loads.nodeLoads[0][2], -50, 1e-3);
    EXPECT_NEAR(loads.nodeLoads[1][2], -50, 1e-3);
    EXPECT_EQ(loads.sums, Six{});
  }
  // 20 mm beside it: not on the bar, dropped and counted with its load;
  // a force of another scheme is neither placed nor counted.
  {
    CaseLoads loads{1, 2, 1};
    TMovingForceRec other = forceAt({0, 0, 0});
    other.scheme = 2;
    const UnplacedForces lost =
        ApplyMovingLoads(f.model, {forceAt({50 - 0.02 * off, 50 + 0.02 * off, 0}), other}, t, false, loads);
    EXPECT_EQ(loads.nodeLoads[0], Six{});
    EXPECT_EQ(loads.nodeLoads[1], Six{});
    EXPECT_EQ(lost.count, 1);
    EXPECT_NEAR(lost.load, 100, 1e-12);
  }
}

TEST(MovingForces, TrussSplitsByTheLeverRuleAndFirstBarWins) {
  CalcModelFixture f{ModelKind::PlaneTruss, true};
  const int a = f.node(0, 0, 0), b = f.node(4, 0, 0), c = f.node(8, 0, 0);
  f.bar(a, b);
  f.bar(b, c);
  TMovingForceRec r;
  r.scheme = 1;
  r.force = {2, 7, -8};
  r.point = {1, 0, 0};
  TMovingForceRec between = r;
  between.point = {4, 0, 0};
  CaseLoads loads{1, 3, 0};
  ApplyMovingLoads(f.model, {r, between}, 0.01, false, loads);
  EXPECT_NEAR(loads.nodeLoads[0][2], -8 * 0.75, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][0], 2 * 0.75, kTol);
  EXPECT_EQ(loads.nodeLoads[0][1], 0);  // FY is not used in plane models
  EXPECT_EQ(loads.nodeLoads[0][4], 0);  // no end moments on a truss
  // At the shared node: the whole force through the first bar only.
  EXPECT_NEAR(loads.nodeLoads[1][2], -8 * 0.25 - 8, kTol);
  EXPECT_EQ(loads.nodeLoads[2], Six{});
}

// A force P at a from the start of a clamped bar of length L: end forces
// P b^2 (3a + b) / L^3 and P a^2 (a + 3b) / L^3, end moments P a b^2 / L^2
// and P a^2 b / L^2, in the nodes and negated in the bar's end forces.
TEST(MovingForces, FrameBarTakesTheForceAsAConcentratedForce) {
  CalcModelFixture f{ModelKind::PlaneFrame, true};
  const int a = f.node(0, 0, 0), b = f.node(4, 0, 0);
  f.bar(a, b);
  TMovingForceRec r;
  r.scheme = 1;
  r.force = {2, 7, -8};
  r.point = {1, 0, 0};
  CaseLoads loads{1, 2, 1};
  ApplyMovingLoads(f.model, {r}, 0.01, false, loads);
  const double P = 8, L = 4, x = 1, y = 3;
  const double R1 = P * y * y * (3 * x + y) / (L * L * L), R2 = P * x * x * (x + 3 * y) / (L * L * L);
  const double M1 = P * x * y * y / (L * L), M2 = P * x * x * y / (L * L);
  EXPECT_NEAR(loads.nodeLoads[0][2], -R1, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][2], -R2, kTol);
  EXPECT_NEAR(R1 + R2, P, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][0], 2 * 0.75, kTol);  // the axial part by the lever rule
  EXPECT_NEAR(loads.nodeLoads[1][0], 2 * 0.25, kTol);
  EXPECT_EQ(loads.nodeLoads[0][1], 0);
  // The moments about Y balance the force about the start node.
  EXPECT_NEAR(std::fabs(loads.nodeLoads[0][4]), M1, kTol);
  EXPECT_NEAR(std::fabs(loads.nodeLoads[1][4]), M2, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][4] + loads.nodeLoads[1][4] - L * loads.nodeLoads[1][2], x * P, kTol);
  const BarSpanLoads& span = loads.spans[0];
  EXPECT_EQ(span.intensities, (std::array<double, 12>{}));
  // In the bar's own axes, whichever of y and z is the plane's normal.
  const auto& e = span.endForces;
  EXPECT_NEAR(std::fabs(e[4]) + std::fabs(e[5]), M1, kTol);
  EXPECT_NEAR(std::fabs(e[10]) + std::fabs(e[11]), M2, kTol);
  EXPECT_NEAR(std::fabs(e[1]) + std::fabs(e[2]), R1, kTol);
  EXPECT_NEAR(std::fabs(e[7]) + std::fabs(e[8]), R2, kTol);
  EXPECT_EQ(loads.sums, Six{});
}

// A straight beam bends in XY: the vertical part of a generated force (Y)
// and of a typed one (Z) both load it.
TEST(MovingForces, StraightBeamTakesTheVerticalPartInYOrZ) {
  CalcModelFixture f{ModelKind::StraightBeam};
  const int a = f.node(0, 0, 0), b = f.node(6, 0, 0);
  f.bar(a, b);
  for (const Vec3& force : {Vec3{0, -1, 0}, Vec3{0, 0, -1}}) {
    TMovingForceRec r;
    r.scheme = 1;
    r.force = {force.x, force.y, force.z};
    r.point = {3, 0, 0};
    CaseLoads loads{1, 2, 1};
    ApplyMovingLoads(f.model, {r}, 0.01, false, loads);
    EXPECT_NEAR(loads.nodeLoads[0][1], -0.5, kTol);
    EXPECT_NEAR(loads.nodeLoads[1][1], -0.5, kTol);
    EXPECT_NEAR(std::fabs(loads.nodeLoads[0][5]), 6.0 / 8, kTol);
    EXPECT_EQ(loads.nodeLoads[0][2], 0);
  }
}

TEST(DerivedJob, MultipliersOfEverySchemeAndAMessageWithoutTheFile) {
  CalcModelFixture f{ModelKind::SpaceFrame};
  const int a = f.node(0, 0, 0), b = f.node(1, 0, 0);
  f.bar(a, b);
  TJobHeaderRec header;
  header.analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  header.derivedFromVariant = 1;
  header.loadMultiplier = 1.5f;
  const std::vector<TNodalForceRec> forces = {nodalForce(a, {1, 0, 0}, {}, 1), nodalForce(a, {0, 1, 0}, {}, 2)};
  {
    ScriptedUserInterface ui;
    CaseLoads loads{1, 2, 1};
    ApplyNodalForces(f.model, MakeLoadRules(header, "/j/job", std::vector<double>{0, 2}), allActive(f.model),
                     forces, loads, ui);
    EXPECT_EQ(loads.nodeLoads[0][0], 0);               // multiplier 0: skipped
    EXPECT_NEAR(loads.nodeLoads[0][1], 1.5 * 2, kTol);  // scheme 2 applied in case 1
    EXPECT_TRUE(ui.messages().empty());
  }
  {
    ScriptedUserInterface ui;
    CaseLoads loads{1, 2, 1};
    ApplyNodalForces(f.model, MakeLoadRules(header, "/j/job", std::nullopt), allActive(f.model), forces, loads, ui);
    EXPECT_EQ(loads.nodeLoads[0], Six{});
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], (UserMessage{"BŁĄD", "Brak pliku", "(/j/job.DEF)", "OK", ""}));
  }
}

TEST(SpanLoadBlock, WrittenIntoTheCasesRecordsKeepingTheOtherBytes) {
  test::TempFolder folder;
  const JobFiles job(folder / "job");
  const auto path = folder / "job.SWB";
  std::vector<std::uint8_t> bytes(4 * 208, 0xAB);
  test::writeBytes(path, bytes);
  std::vector<BarSpanLoads> spans(2);
  spans[1].intensities[2] = -3;
  spans[1].endForces[11] = 7;
  ASSERT_TRUE(WriteSpanLoadBlock(job.typed(files::kSWB), 2, spans));
  const auto back = ReadSpanLoadBlock(job.typed(files::kSWB), 2, 2);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[1].intensities[2], -3);
  EXPECT_EQ((*back)[1].endForces[11], 7);
  const auto written = test::readBytes(path);
  ASSERT_EQ(written.size(), bytes.size());
  EXPECT_EQ(written[2 * 208], 0xAB);       // bytes 0..15 of the case's first record kept
  EXPECT_EQ(written[0 * 208 + 16], 0xAB);  // case 1 untouched
}

}  // namespace
}  // namespace tarvo

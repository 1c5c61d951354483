// Uniform temperature and temperature differences against the end forces of
// a bar held at both ends: N = E A alpha dT and M = E I alpha dT / h.

#include <gtest/gtest.h>

#include "kalkor/engine/loads/temperature_loads.h"
#include "kalkor/engine/tests/calc_model_fixture.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;

constexpr double kE = 210000e3;   // [kPa]
// Values a f32 field holds exactly, so closed forms compare tightly.
constexpr double kAlpha = static_cast<double>(1.2e-5f);  // [1/°C]
constexpr double kAlpha2 = static_cast<double>(2.4e-5f);
constexpr double kA = 1e-3;        // 10 cm²
constexpr double kIz = 2e-5;       // 2000 cm⁴, about the section's first axis
constexpr double kIy = 5e-6;       //  500 cm⁴
constexpr double kTol = 1e-6;

TMaterialRec material(double E_MPa, double alpha) {
  TMaterialRec m;
  m.elasticModulus = static_cast<float>(E_MPa);
  m.thermalExpansion = static_cast<float>(alpha);
  return m;
}

// A 100 x 200 mm rectangle: 0.1 m along the outline's x, 0.2 m along its y.
TSectionRec rectangle(double area_cm2, double Jz_cm4, double Jy_cm4) {
  TSectionRec s;
  s.area = area_cm2;
  s.inertiaZ = Jz_cm4;
  s.inertiaY = Jy_cm4;
  s.outlinePointCount = 4;
  s.outline[0] = {-50, -100};
  s.outline[1] = {50, -100};
  s.outline[2] = {50, 100};
  s.outline[3] = {-50, 100};
  return s;
}

TNodeTemperatureCalcRec temperature(int node, double t, int scheme = 1) {
  TNodeTemperatureCalcRec r;
  r.node = node;
  r.scheme = scheme;
  r.temperature1 = static_cast<float>(t);
  r.temperature2 = 99;  // not used by bars
  return r;
}

TTemperatureIncrementRec increment(int bar, double dT1, double dT2, int scheme = 1) {
  TTemperatureIncrementRec r;
  r.bar = bar;
  r.scheme = scheme;
  r.increment1 = static_cast<float>(dT1);
  r.increment2 = static_cast<float>(dT2);
  return r;
}

CaseSwitches allActive(const CalcModel& m) { return PrepareCaseSwitches(m, {}, 1, 0, 0); }

struct HeatedBar : ::testing::Test {
  CalcModelFixture f{ModelKind::SpaceFrame};
  // An inclined bar 3-4-0 (L = 5), so the pair follows the bar's axis.
  int a = f.node(1, 1, 1), b = f.node(4, 5, 1);
  int bar = f.bar(a, b);
  BarStrainProperties props = MakeBarStrainProperties({material(210000, kAlpha), material(70000, kAlpha2)},
                                                      {rectangle(10, 2000, 500), rectangle(20, 100, 100)});
  ScriptedUserInterface ui;
  CaseLoads loads{1, 2, 1};
};

TEST_F(HeatedBar, PropertiesInSolverUnits) {
  EXPECT_DOUBLE_EQ(props.material(1).E, kE);
  EXPECT_DOUBLE_EQ(props.material(1).alpha, kAlpha);
  EXPECT_DOUBLE_EQ(props.section(1).A, kA);
  EXPECT_DOUBLE_EQ(props.section(1).I1, kIz);
  EXPECT_DOUBLE_EQ(props.section(1).I2, kIy);
  EXPECT_DOUBLE_EQ(props.section(1).h1, 0.2);
  EXPECT_DOUBLE_EQ(props.section(1).h2, 0.1);
  EXPECT_DOUBLE_EQ(props.section(3).A, 0);  // beyond the table
}

TEST_F(HeatedBar, UniformTemperatureGivesTheClampedBarsPairAlongItsAxis) {
  ApplyTemperatureLoads(f.model, {}, allActive(f.model), props, {temperature(a, 30), temperature(b, 30)}, loads, ui);
  const double P = kE * kA * kAlpha * 30;
  // The start node is pushed back along e = (0.6, 0.8, 0), the end forward.
  EXPECT_NEAR(loads.nodeLoads[0][0], -0.6 * P, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][1], -0.8 * P, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][0], 0.6 * P, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][1], 0.8 * P, kTol);
  // Forces on the bar's ends: compression, N = -F1x = -E A alpha dT.
  EXPECT_NEAR(loads.spans[0].endForces[0], P, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[6], -P, kTol);
  for (double s : loads.sums) EXPECT_EQ(s, 0);  // temperature adds nothing to the sums
}

TEST_F(HeatedBar, MeanOfTheEndTemperaturesAndALaterRecordReplacesAnEarlierOne) {
  LoadRules rules;
  rules.factor = 2;  // iterative analysis with load multiplier 2: doubled once
  ApplyTemperatureLoads(f.model, rules, allActive(f.model), props,
                        {temperature(a, 50), temperature(a, 10), temperature(b, 30), temperature(b, 70, 2)}, loads,
                        ui);
  EXPECT_NEAR(loads.spans[0].endForces[0], 2 * kE * kA * kAlpha * (10 + 30) / 2, kTol);
}

TEST_F(HeatedBar, DerivedJobAddsTheSchemesTimesTheirMultipliers) {
  LoadRules rules;
  rules.factor = 2;
  rules.derivedJob = true;
  rules.derivedMultipliers = std::vector<double>{1.5, 0, 0.5};
  ApplyTemperatureLoads(f.model, rules, allActive(f.model), props,
                        {temperature(a, 20, 1), temperature(b, 20, 1), temperature(a, 1000, 2), temperature(a, 40, 3)},
                        loads, ui);
  // t1 at a: 1.5 x 20 + 0.5 x 40 = 50; at b: 30; mean 40; f applied once.
  EXPECT_NEAR(loads.spans[0].endForces[0], 2 * kE * kA * kAlpha * 40, kTol);
}

TEST_F(HeatedBar, CompositeBarLoadsItsNodesAndEndForcesWithBothLayers) {
  f.barRecord(bar).bar.secondMaterial = 2;
  f.barRecord(bar).bar.secondSection = 2;
  ApplyTemperatureLoads(f.model, {}, allActive(f.model), props, {temperature(a, 10), temperature(b, 10)}, loads, ui);
  const double P1 = kE * kA * kAlpha * 10, P2 = 70000e3 * 2e-3 * kAlpha2 * 10;
  EXPECT_NEAR(loads.nodeLoads[1][0], 0.6 * (P1 + P2), kTol);
  // The frame bar's force matrix holds both layers, so its end forces do.
  EXPECT_NEAR(loads.spans[0].endForces[0], P1 + P2, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[6], -(P1 + P2), kTol);

  // A cable (its force row the first layer's) keeps the first layer only.
  f.barRecord(bar).bar.kind = static_cast<std::uint8_t>(BarKind::CableLimited);
  CaseLoads cable{1, 2, 1};
  ApplyTemperatureLoads(f.model, {}, allActive(f.model), props, {temperature(a, 10), temperature(b, 10)}, cable, ui);
  EXPECT_NEAR(cable.nodeLoads[1][0], 0.6 * (P1 + P2), kTol);
  EXPECT_NEAR(cable.spans[0].endForces[0], P1, kTol);
}

TEST_F(HeatedBar, BarsOutsideTheCaseAndNodesWithoutTemperatureTakeNothing) {
  CalcModelFixture g{ModelKind::SpaceFrame};
  const int n1 = g.node(0, 0, 0), n2 = g.node(2, 0, 0), n3 = g.node(4, 0, 0), n4 = g.node(6, 0, 0);
  g.bar(n1, n2);
  const int middle = g.bar(n2, n3);
  g.bar(n3, n4);
  const int idle = g.idleNode();
  // The middle bar is left out of the case; its end nodes still belong to
  // the outer bars.
  CaseSwitchFiles files;
  TSwitchedBarRec off;
  off.bar = middle;
  off.scheme = 1;
  files.switchedBars.push_back(off);
  const CaseSwitches switches = PrepareCaseSwitches(g.model, files, 1, 1, 0);
  CaseLoads l{1, 4, 3};
  ApplyTemperatureLoads(g.model, {}, switches, props,
                        {temperature(n2, 10), temperature(n3, 10), temperature(idle, 10)}, l, ui);
  const double P = kE * kA * kAlpha * 5;  // outer bars: one end at 10 °C
  EXPECT_NEAR(l.spans[0].endForces[0], P, kTol);
  EXPECT_EQ(l.spans[1].endForces[0], 0);
  EXPECT_NEAR(l.spans[2].endForces[0], P, kTol);
  EXPECT_NEAR(l.nodeLoads[1][0], P, kTol);  // only the first bar's pair at node 2
}

// A beam along X of a space frame: local axes x' = X, y' = Y, z' = Z.
struct GradientBeam : ::testing::Test {
  CalcModelFixture f{ModelKind::SpaceFrame};
  int a = f.node(0, 0, 0), b = f.node(6, 0, 0);
  int bar = f.bar(a, b);
  BarStrainProperties props = MakeBarStrainProperties({material(210000, kAlpha)}, {rectangle(10, 2000, 500)});
  ScriptedUserInterface ui;
  CaseLoads loads{1, 2, 1};
};

TEST_F(GradientBeam, EndMomentsAreEIAlphaDTOverH) {
  ApplyTemperatureGradients(f.model, {}, allActive(f.model), props, GradientInput::AcrossSection,
                            {increment(bar, 20, 10)}, loads, ui);
  const double Mz = -kE * kAlpha * kIz * 20 / 0.2;  // dT1 across the 0.2 m height
  const double My = kE * kAlpha * kIy * 10 / 0.1;   // dT2 across the 0.1 m width
  EXPECT_NEAR(loads.nodeLoads[0][4], -My, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][5], -Mz, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][4], My, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][5], Mz, kTol);
  const auto& e = loads.spans[0].endForces;
  EXPECT_NEAR(e[4], My, kTol);
  EXPECT_NEAR(e[5], Mz, kTol);
  EXPECT_NEAR(e[10], -My, kTol);
  EXPECT_NEAR(e[11], -Mz, kTol);
  for (std::size_t i : {0u, 1u, 2u, 3u}) EXPECT_EQ(loads.nodeLoads[0][i], 0);
}

TEST_F(GradientBeam, SectionTurnAndGradientPerMetreChooseInertiaAndHeight) {
  struct Case {
    std::uint8_t quarterTurns;
    GradientInput input;
    double Mz, My;  // for dT1 = dT2 = 10
  };
  const double k = kE * kAlpha * 10;
  const Case cases[] = {
      {0, GradientInput::AcrossSection, -k * kIz / 0.2, k * kIy / 0.1},
      {2, GradientInput::AcrossSection, -k * kIz / 0.2, k * kIy / 0.1},
      {1, GradientInput::AcrossSection, -k * kIy / 0.1, k * kIz / 0.2},
      {3, GradientInput::AcrossSection, -k * kIy / 0.1, k * kIz / 0.2},
      {0, GradientInput::PerMetre, -k * kIz, k * kIy},
      {1, GradientInput::PerMetre, -k * kIy, k * kIz},
  };
  for (const Case& c : cases) {
    f.barRecord(bar).bar.quarterTurns = c.quarterTurns;
    CaseLoads l{1, 2, 1};
    ApplyTemperatureGradients(f.model, {}, allActive(f.model), props, c.input, {increment(bar, 10, 10)}, l, ui);
    EXPECT_NEAR(l.spans[0].endForces[5], c.Mz, kTol) << int(c.quarterTurns);
    EXPECT_NEAR(l.spans[0].endForces[4], c.My, kTol) << int(c.quarterTurns);
  }
}

TEST_F(GradientBeam, MomentsFollowTheBarsAxes) {
  // A vertical bar whose y' lies along +X by axis code 1: the moment about
  // z' = Z x X = Y is turned into global axes by the bar's own matrix.
  CalcModelFixture g{ModelKind::SpaceFrame};
  const int n1 = g.node(0, 0, 0), n2 = g.node(0, 0, 4);
  const int column = g.bar(n1, n2);
  g.barRecord(column).bar.axisCode = 1;
  const Mat3 T = g.model.barAxes(g.barRecord(column));
  CaseLoads l{1, 2, 1};
  ApplyTemperatureGradients(g.model, {}, allActive(g.model), props, GradientInput::AcrossSection,
                            {increment(column, 20, 0)}, l, ui);
  const double Mz = -kE * kAlpha * kIz * 20 / 0.2;
  const Vec3 expected = transposeTimes(T, {0, 0, Mz});
  EXPECT_NEAR(expected.y, Mz, kTol);
  EXPECT_NEAR(l.nodeLoads[1][3], expected.x, kTol);
  EXPECT_NEAR(l.nodeLoads[1][4], expected.y, kTol);
  EXPECT_NEAR(l.nodeLoads[1][5], expected.z, kTol);
}

TEST_F(GradientBeam, CablesSectionsWithoutOutlineAndSwitchedOffBarsTakeNothing) {
  BarStrainProperties noOutline = props;
  noOutline.sections[1].h1 = noOutline.sections[1].h2 = 0;
  ApplyTemperatureGradients(f.model, {}, allActive(f.model), noOutline, GradientInput::AcrossSection,
                            {increment(bar, 20, 10)}, loads, ui);
  f.barRecord(bar).bar.kind = static_cast<std::uint8_t>(BarKind::CableEuler);
  ApplyTemperatureGradients(f.model, {}, allActive(f.model), props, GradientInput::AcrossSection,
                            {increment(bar, 20, 10)}, loads, ui);
  f.barRecord(bar).bar.kind = 0;
  CaseSwitchFiles files;
  TSwitchedBarRec off;
  off.bar = bar;
  off.scheme = 1;
  files.switchedBars.push_back(off);
  ApplyTemperatureGradients(f.model, {}, PrepareCaseSwitches(f.model, files, 1, 1, 0), props,
                            GradientInput::AcrossSection, {increment(bar, 20, 10)}, loads, ui);
  for (const Six& n : loads.nodeLoads)
    for (double v : n) EXPECT_EQ(v, 0);
  for (double v : loads.spans[0].endForces) EXPECT_EQ(v, 0);
}

TEST_F(GradientBeam, DerivedJobWithoutItsFactorsFileShowsTheMessageAndAppliesNothing) {
  LoadRules rules;
  rules.derivedJob = true;
  rules.jobPath = "/j/job";
  ApplyTemperatureGradients(f.model, rules, allActive(f.model), props, GradientInput::AcrossSection,
                            {increment(bar, 20, 10)}, loads, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Brak pliku");
  EXPECT_EQ(loads.nodeLoads[1][5], 0);
}

}  // namespace
}  // namespace tarvo

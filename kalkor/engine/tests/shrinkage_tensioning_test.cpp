// Shrinkage and tensioning as equivalent strains of a bar held at both
// ends: shrinkage eps (%) acts as a temperature change alpha dT = -eps / 100,
// a tensioning elongation d (mm) as the strain -d / 1000 / L; forces of
// removed bars and tensioning forces in linear statics.

#include <gtest/gtest.h>

#include "kalkor/engine/loads/shrinkage.h"
#include "kalkor/engine/loads/temperature_loads.h"
#include "kalkor/engine/loads/tensioning.h"
#include "kalkor/engine/tests/calc_model_fixture.h"

namespace tarvo {
namespace {

using test::CalcModelFixture;

constexpr double kE = 30000e3;  // [kPa]
constexpr double kA = 0.05;     // 500 cm²
constexpr double kE2 = 200000e3, kA2 = 2e-3;
constexpr double kTol = 1e-6;

TShrinkageRec shrinkage(int bar, double percent, int scheme = 1) {
  TShrinkageRec r;
  r.bar = bar;
  r.scheme = scheme;
  r.strain = static_cast<float>(percent);
  return r;
}

TTensioningRec tensioning(int bar, std::uint8_t kind, double value, int scheme = 1) {
  TTensioningRec r;
  r.bar = bar;
  r.scheme = scheme;
  r.kind = kind;
  r.value = static_cast<float>(value);
  return r;
}

// A 4 m bar along Z: e = (0, 0, 1).
struct StrainedBar : ::testing::Test {
  CalcModelFixture f{ModelKind::SpaceFrame};
  int a = f.node(2, 1, 0), b = f.node(2, 1, 4);
  int bar = f.bar(a, b);
  BarStrainProperties props{{{}, {kE, 1e-5}, {kE2, 1.2e-5}}, {{}, {kA, 0, 0, 0, 0}, {kA2, 0, 0, 0, 0}}};
  ScriptedUserInterface ui;
  CaseLoads loads{1, 2, 1};
  CaseSwitches all = PrepareCaseSwitches(f.model, {}, 1, 0, 0);

  // Start node's Z force and the span record's N1, N2.
  std::array<double, 3> pair(const CaseLoads& l) const {
    return {l.nodeLoads[0][2], l.spans[0].endForces[0], l.spans[0].endForces[6]};
  }
};

TEST_F(StrainedBar, ShrinkageIsATemperatureDropOfTheSameStrain) {
  const double eps = 0.0625;  // %, exact in the f32 field
  ApplyShrinkage(f.model, {}, all, props, {shrinkage(bar, eps)}, loads, ui);
  // Closed form: the clamped bar is pulled in tension N = E A eps / 100.
  const double P = -kE * kA * eps / 100;
  EXPECT_NEAR(loads.nodeLoads[0][2], -P, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][2], P, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[0], P, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[6], -P, kTol);

  // The same pair from a temperature change alpha dT = -eps / 100.
  CaseLoads heat{1, 2, 1};
  TNodeTemperatureCalcRec t;
  t.scheme = 1;
  t.temperature1 = static_cast<float>(-eps / 100 / 1e-5);
  t.node = a;
  std::vector<TNodeTemperatureCalcRec> temps{t};
  t.node = b;
  temps.push_back(t);
  ApplyTemperatureLoads(f.model, {}, all, props, temps, heat, ui);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(pair(heat)[i], pair(loads)[i], 1e-4) << i;
}

TEST_F(StrainedBar, CompositeBarsTakeBothLayersAndTheLoadFactor) {
  f.barRecord(bar).bar.secondMaterial = 2;
  f.barRecord(bar).bar.secondSection = 2;
  LoadRules rules;
  rules.factor = 2;
  ApplyShrinkage(f.model, rules, all, props, {shrinkage(bar, 0.125), shrinkage(bar, 1, 2)}, loads, ui);
  const double P1 = -2 * kE * kA * 0.125 / 100, P2 = -2 * kE2 * kA2 * 0.125 / 100;
  EXPECT_NEAR(loads.nodeLoads[1][2], P1 + P2, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[0], P1 + P2, kTol);

  // Tensioning by an elongation: both layers' terms too.
  CaseLoads t{1, 2, 1};
  ApplyTensioning(f.model, {}, all, props, AnalysisKind::Linear, {tensioning(bar, TTensioningRec::kElongation, 2)},
                  {}, t, ui);
  const double W = -2 * (kE * kA + kE2 * kA2) / 1000 / 4;
  EXPECT_NEAR(t.nodeLoads[1][2], W, kTol);
  EXPECT_NEAR(t.spans[0].endForces[0], W, kTol);
}

TEST_F(StrainedBar, TensioningElongationIsTheStrainMinusDOverL) {
  const double d = 6;  // mm
  ApplyTensioning(f.model, {}, all, props, AnalysisKind::Linear,
                  {tensioning(bar, TTensioningRec::kElongation, d)}, {}, loads, ui);
  // The bar made shorter by d: clamped, it carries the tension E A d / L.
  const double N = kE * kA * d / 1000 / 4;
  EXPECT_NEAR(loads.spans[0].endForces[0], -N, kTol);  // N = -F1x
  EXPECT_NEAR(loads.spans[0].endForces[6], N, kTol);
  EXPECT_NEAR(loads.nodeLoads[0][2], N, kTol);  // the ends pulled together
  EXPECT_NEAR(loads.nodeLoads[1][2], -N, kTol);
}

TEST_F(StrainedBar, TensioningForceByAnalysis) {
  struct Case {
    AnalysisKind analysis;
    double nodeZ;  // start node, for a force record of 100 kN
    double N1;
  };
  // Linear statics: the force itself, span record untouched. An iterative
  // analysis reads the same record as an elongation of 100 mm.
  const double asElongation = kE * kA * 100 / 1000 / 4;
  const Case cases[] = {{AnalysisKind::Linear, 100, 0},
                        {AnalysisKind::SecondOrder, asElongation, -asElongation}};
  for (const Case& c : cases) {
    CaseLoads l{1, 2, 1};
    ApplyTensioning(f.model, {}, all, props, c.analysis, {tensioning(bar, TTensioningRec::kForce, 100)}, {}, l, ui);
    EXPECT_NEAR(l.nodeLoads[0][2], c.nodeZ, kTol);
    EXPECT_NEAR(l.nodeLoads[1][2], -c.nodeZ, kTol);
    EXPECT_NEAR(l.spans[0].endForces[0], c.N1, kTol);
  }
}

TEST_F(StrainedBar, RemovedBarsForceIsAppliedOnceUnscaledAndNotInLinearStatics) {
  const TTensioningRec removed = tensioning(bar, TTensioningRec::kForce, 80);
  // Nonlinear statics, load multiplier 2: the bar is left out of its case
  // and replaced by its force; the .MON record on the switched-off bar adds
  // nothing.
  CaseSwitchFiles files;
  files.tensionedBars.push_back(removed);
  const CaseSwitches switched = PrepareCaseSwitches(f.model, files, 1, 3, 0);
  LoadRules rules;
  rules.factor = 2;
  ApplyTensioning(f.model, rules, switched, props, AnalysisKind::Nonlinear, {removed}, {removed}, loads, ui);
  EXPECT_NEAR(loads.nodeLoads[0][2], 80, kTol);
  EXPECT_NEAR(loads.nodeLoads[1][2], -80, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[0], -80, kTol);
  EXPECT_NEAR(loads.spans[0].endForces[6], 80, kTol);

  // Linear statics keeps the bar: .MON gives the force once, .MOS nothing.
  CaseLoads linear{1, 2, 1};
  ApplyTensioning(f.model, {}, all, props, AnalysisKind::Linear, {removed}, {removed}, linear, ui);
  EXPECT_NEAR(linear.nodeLoads[0][2], 80, kTol);
  EXPECT_EQ(linear.spans[0].endForces[0], 0);

  // A derived job takes every record whose scheme has a multiplier, once.
  CaseLoads derived{1, 2, 1};
  LoadRules d;
  d.factor = 2;
  d.derivedJob = true;
  d.derivedMultipliers = std::vector<double>{0, 0.5, 0};
  ApplyTensioning(f.model, d, all, props, AnalysisKind::SecondOrder, {},
                  {tensioning(bar, 1, 10, 1), tensioning(bar, 1, 30, 2), tensioning(bar, 1, 50, 3)}, derived, ui);
  EXPECT_NEAR(derived.nodeLoads[0][2], 30, kTol);
}

TEST_F(StrainedBar, RecordsOfOtherSchemesInactiveBarsAndZeroLengthBarsTakeNothing) {
  const int c = f.node(5, 5, 5);
  const int zero = f.bar(c, c);
  CaseLoads l{1, 3, 2};
  ApplyShrinkage(f.model, {}, all, props, {shrinkage(bar, 0.1, 2), shrinkage(99, 0.1), shrinkage(zero, 0.1)}, l,
                 ui);
  ApplyTensioning(f.model, {}, all, props, AnalysisKind::Linear,
                  {tensioning(bar, 0, 5, 2), tensioning(zero, 0, 5)}, {}, l, ui);
  for (const Six& n : l.nodeLoads)
    for (double v : n) EXPECT_EQ(v, 0);
  for (const BarSpanLoads& s : l.spans)
    for (double v : s.endForces) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace tarvo

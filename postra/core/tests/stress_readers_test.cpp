// Stresses of the bars on a two-bar cantilever computed in the test: the
// governing variants of the envelope in .OBW, the distribution rebuilt
// for the read-out, and the analysis step that makes .OBW stale.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/section_records.h"
#include "postra/core/model/working_distance.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/readouts/readout_text.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr auto kPermanent = static_cast<std::uint8_t>(SchemeAttribute::Permanent);
constexpr auto kVariable = static_cast<std::uint8_t>(SchemeAttribute::Variable);

// A rectangle 100 x 200 mm with its four corners as stress points, the
// 200 mm along the bending direction.
TSectionRec rectangleSection() {
  TSectionRec s;
  s.name = "Prostokąt";
  s.area = 200;
  s.shearAreaY = s.shearAreaZ = 200;
  s.torsionConstant = 4000;
  s.inertiaY = 100.0 * 200 * 200 * 200 / 12 / 1e4 / 4;  // 100 x 200 about its weak axis
  s.inertiaZ = 100.0 * 200 * 200 * 200 / 12 / 1e4;     // about the bending axis
  s.furtherConstant96 = 500;
  s.outlinePointCount = 4;
  s.outline[0] = {50, 100};
  s.outline[1] = {-50, 100};
  s.outline[2] = {-50, -100};
  s.outline[3] = {50, -100};
  return s;
}

// Two bars of 2 m along X in the XZ plane, clamped at x = 0; a rectangle
// 100 x 200 mm with its four corners as stress points, the 200 mm along
// the bending direction. Scheme 1 pushes the tip with `tip1`, scheme 2
// with `tip2` (kN, +Z up).
struct Cantilever {
  Cantilever(float tip1, float tip2, bool tapered = false) : run(std::make_unique<ResultsRun>(dir / "setup.ini")) {
    JobBuilder b(dir.path(), "WSPORNIK", ModelKind::PlaneFrame);
    b.header().planeInXZ = 1;
    b.material();
    TSectionRec s = rectangleSection();
    if (tapered) s.varying = 1, s.slope = 5;  // its section file is never written
    b.section(s);
    b.node(0, 0, 0);
    b.node(2, 0, 0);
    b.node(4, 0, 0);
    b.bar(1, 2);
    b.bar(2, 3);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.nodalForce(b.scheme("S1"), 3, 0, 0, tip1);
    b.nodalForce(b.scheme("S2"), 3, 0, 0, tip2);
    const SolvedJob solved = prepareAndSolve(b);
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    EXPECT_TRUE(run->start((dir / "WSPORNIK.PRS").string())) << ::testing::PrintToString(run->texts());
  }
  ResultsState& state() { return run->state; }
  void envelope(std::vector<std::uint8_t> attributes) {
    VariantInputs& v = state().variants;
    v.VariantAttributes = std::move(attributes);
    v.LoadMultipliers = {1, 1};
    v.PlusFactors = {1, 1};
    v.MinusFactors = {1, 1};
    v.CurrentVariant = {0, 1};
  }
  std::vector<TGoverningVariantRec> obw() const {
    auto r = JobFiles(dir / "WSPORNIK").readAll(files::kOBW);
    EXPECT_TRUE(r.isOk()) << r.message();
    return r ? *r : std::vector<TGoverningVariantRec>{};
  }

  TempFolder dir;
  std::unique_ptr<ResultsRun> run;
};

// Both variants variable, the second twice the first and opposite: where
// the bar bends, variant 2 governs both sigma max (at the points it
// stretches) and sigma min; at the free tip nothing bends, and the shear
// stress tau y, positive in both variants, takes both into its maximum.
TEST(StressReaders, EnvelopeWritesTheGoverningVariantsOfEveryPoint) {
  Cantilever c(-10, 20);
  ResultsState& s = c.state();
  c.envelope({kVariable, kVariable});
  ASSERT_TRUE(LoadBarStresses(s, c.run->ui).isOk());
  const std::int32_t M = 2, P = s.model.IntermediatePointTotal;
  ASSERT_GT(P, 0);
  std::vector<TGoverningVariantRec> expected;
  auto add = [&](std::int32_t point, std::int32_t variant, std::uint8_t maximum) {
    TGoverningVariantRec r;
    r.point = point, r.variant = variant, r.maximum = maximum;
    expected.push_back(r);
  };
  // Start and far end of bar 1, start of bar 2: 2 (bar - 1) and 2 (bar - 1) + 1.
  for (std::int32_t point : {0, 1, 2}) add(point, 2, 1), add(point, 2, 0);
  add(3, 1, 1), add(3, 2, 1);
  for (std::int32_t k = 1; k <= P; ++k) add(2 * M + k - 1, 2, 1), add(2 * M + k - 1, 2, 0);
  EXPECT_EQ(c.obw(), expected);
  EXPECT_TRUE(s.ContributorMarks.empty());

  // The envelope of the clamped end: M = 20 kNm and 40 kNm, 100 Mz c / I.
  const double I = s.model.CalcBars.empty() ? 0 : 100.0 * 200 * 200 * 200 / 12 / 1e4;
  const auto& top = s.shown.ShownBarEndValues[0];
  const auto& bottom = s.shown.ShownBarEndValues[2];
  EXPECT_NEAR(top[0], 100 * 80 * 100 / I, 1e-3);
  EXPECT_NEAR(top[1], -100 * 80 * 100 / I, 1e-3);
  EXPECT_NEAR(bottom[0], top[0], 1e-6);
  // tau y of the shear 10 + 20 kN in the maxima half, none in the minima.
  EXPECT_NEAR(top[2], 10.0 * 30 / 200, 1e-6);
  EXPECT_NEAR(bottom[2], 0, 1e-6);
}

// A permanent variant whose stress is negative and a variable one whose
// stress is positive at the point that governs sigma max: the engine takes
// the variable variant with its (-) factor there, and so must the
// distribution drawn for the read-out.
TEST(StressReaders, RebuiltDistributionsMeetTheEnvelopeAtTheirGoverningPoints) {
  Cantilever c(10, -20);
  ResultsState& s = c.state();
  c.envelope({kPermanent, kVariable});
  s.variants.PlusFactors = {1.35, 1.5};
  s.variants.MinusFactors = {1.0, 1.2};
  s.options.envelopeMode = EnvelopeMode::Design;
  BarPointStresses out;
  ASSERT_TRUE(GetBarStressesAtPoint(s, c.run->ui, 1, 0, out, 0).isOk());
  ASSERT_TRUE(out.computed);
  // a = 100 * 40 kNm * 100 mm / I = 60 MPa from the permanent tip force;
  // at the governing points -a + 1.2 * 2a and a - 1.2 * 2a.
  EXPECT_NEAR(out.first.sigmaMax, 1.4 * 60, 1e-6);
  EXPECT_NEAR(out.second.sigmaMin, -1.4 * 60, 1e-6);
  EXPECT_NEAR(out.maxDistribution[static_cast<std::size_t>(out.maxPoint)], out.first.sigmaMax, 1e-9);
  EXPECT_NEAR(out.minDistribution[static_cast<std::size_t>(out.minPoint)], out.second.sigmaMin, 1e-9);
}

// Under choice among permanent variants the variant with the larger tip
// force governs both extremes at the clamp: its stresses are the bending
// of one rectangle, +-a at the corners, and a grows with the tip force.
TEST(StressReaders, UnderChoiceTheLargerTipForceGovernsBothExtremes) {
  struct Case {
    float tip1, tip2;
    std::int32_t governing;
  };
  for (const Case& k : {Case{10, -20, 2}, Case{-20, 10, 1}}) {
    SCOPED_TRACE(k.governing);
    Cantilever c(k.tip1, k.tip2);
    ResultsState& s = c.state();
    c.envelope({kPermanent, kPermanent});
    s.options.envelopeRule = EnvelopeRule::PermanentChoice;
    BarPointStresses out;
    ASSERT_TRUE(GetBarStressesAtPoint(s, c.run->ui, 1, 0, out, 0).isOk());
    ASSERT_TRUE(out.computed);
    // 20 kN at 4 m: 80 kNm, twice the 60 MPa of 40 kNm.
    EXPECT_NEAR(out.first.sigmaMax, 120, 1e-6);
    EXPECT_EQ(out.governingMax[0], k.governing);
    EXPECT_EQ(out.governingMin[0], k.governing);
  }
}

// "Drugi przekrój" on a bar that has no second section reads its first.
TEST(StressReaders, ABarWithoutASecondSectionKeepsItsFirst) {
  Cantilever c(10, -20);
  ResultsState& s = c.state();
  s.variants.CurrentVariant = {1, 1};
  ASSERT_EQ(s.model.CalcBars[0].secondSection, 0);
  s.options.secondSection = true;
  BarPointStresses out;
  ASSERT_TRUE(GetBarStressesAtPoint(s, c.run->ui, 1, 0, out, 0).isOk());
  ASSERT_TRUE(out.computed);
  EXPECT_NEAR(out.first.sigmaMax, 60, 1e-6);
}

TEST(StressReaders, TaperedSectionWithoutItsFileIsConstantAndSaidOnce) {
  Cantilever constant(-10, 20), tapered(-10, 20, true);
  for (Cantilever* c : {&constant, &tapered}) {
    c->state().variants.CurrentVariant = {1, 1};
    c->state().shown.clear();
    c->state().modes.StressMode = true;
    ASSERT_EQ(LoadVariantResults(c->state(), c->run->context), VariantLoad::Loaded);
    ASSERT_TRUE(LoadBarStresses(c->state(), c->run->ui).isOk());
  }
  EXPECT_EQ(tapered.state().shown.ShownBarEndValues, constant.state().shown.ShownBarEndValues);
  EXPECT_EQ(tapered.state().shown.ShownBarPointValues, constant.state().shown.ShownBarPointValues);
  EXPECT_TRUE(constant.run->ui.messages().empty());
  ASSERT_EQ(tapered.run->ui.messages().size(), 1u);
  const UserMessage& m = tapered.run->ui.messages()[0];
  EXPECT_EQ(m.title, "UWAGA");
  EXPECT_EQ(m.text, "Brak pliku: WSPORNIK.001");
  EXPECT_EQ(m.secondLine, "Naprężenia dla przekroju stałego");
}

// A tapered cantilever of two 2 m bars along X, clamped at x = 0, whose
// taper point lies 1 m behind the clamp: at x (m) the depth is the file's
// 200 mm grown by t (d = x + 1) with t = 20 mm per m, D = 200 + 20 (x + 1).
// The tip carries 30 kN along the bar and 10 kN down: N = 30 kN,
// M = 10 (4 - x) kNm, and at the section's extreme fibres
// sigma = N / A ± M / W.
struct TaperedCantilever {
  enum class Shape { Rectangle, SolidCircle };
  explicit TaperedCantilever(Shape shape, TDirectionPointRec taperPoint = {-1, 0, 0})
      : run(std::make_unique<ResultsRun>(dir / "setup.ini")) {
    JobBuilder b(dir.path(), "STOZEK", ModelKind::PlaneFrame);
    b.header().planeInXZ = 1;
    b.material();
    TSectionRec s = rectangleSection();
    s.varying = 1;
    s.slope = kTaper;
    b.section(s);
    b.node(0, 0, 0);
    b.node(2, 0, 0);
    b.node(4, 0, 0);
    for (int k = 1; k <= 2; ++k) {
      TBarRec bar;
      bar.firstNode = k;
      bar.secondNode = k + 1;
      bar.material = 1;
      bar.section = 1;
      bar.taperPoint = 1;
      b.bar(bar);
    }
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.nodalForce(b.scheme("S1"), 3, 30, 0, -10);
    writeTaperPoint(taperPoint);
    writeSectionFile(shape);
    const SolvedJob solved = prepareAndSolve(b);
    EXPECT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    EXPECT_TRUE(run->start((dir / "STOZEK.PRS").string())) << ::testing::PrintToString(run->texts());
  }
  void writeTaperPoint(const TDirectionPointRec& p) {
    std::vector<std::uint8_t> bytes(TDirectionPointRec::kSize);
    p.encode(bytes.data());
    writeBytes(dir / "STOZEK.KIZ", bytes);
  }
  // The rectangle 100 x 200 mm (the 200 mm across the bending axis) or the
  // solid circle of 200 mm.
  void writeSectionFile(Shape shape) {
    TSectionFileRec head, figure;
    head.FigureCount = 1;
    if (shape == Shape::Rectangle) {
      head.Family = 0;  // a thin plate: the depth grows
      head.Props.Dim[0] = 200;
      head.Props.Dim[3] = 100;
      const SectionPoint outline[] = {{50, -100}, {50, 100}, {-50, 100}, {-50, -100}, {50, -100}};
      std::copy(std::begin(outline), std::end(outline), figure.Outline.begin());
      figure.OutlineCount = 5;
      figure.ThicknessG = 3;
    } else {
      head.Family = 1;  // exact circle
      head.Props.Dim[0] = 200;
    }
    std::vector<std::uint8_t> bytes(2 * kSectionFileRecordSize, 0);
    head.encode(bytes.data());
    figure.encode(bytes.data() + kSectionFileRecordSize);
    writeBytes(dir / "STOZEK.001", bytes);
  }
  // The stresses of the scheme shown.
  ResultsState& stressesShown() {
    ResultsState& s = run->state;
    s.variants.CurrentVariant = {1, 1};
    s.modes = ResultModes{};
    s.modes.StressMode = true;
    EXPECT_EQ(LoadVariantResults(s, run->context), VariantLoad::Loaded);
    return s;
  }
  static constexpr double kTaper = 20;  // mm per m
  TempFolder dir;
  std::unique_ptr<ResultsRun> run;
};

// Normal stresses at a place from the section formulas: A, W of the
// rectangle b D or of the circle of diameter D (mm).
struct SectionAt {
  double A, W;
};
SectionAt rectangleAt(double D) { return {100 * D, 100 * D * D / 6}; }
SectionAt circleAt(double D) {
  return {std::numbers::pi * D * D / 4, std::numbers::pi * D * D * D / 32};
}

TEST(StressReaders, TaperedSectionsAtAPointFollowTheSectionFormulas) {
  for (const auto shape : {TaperedCantilever::Shape::Rectangle, TaperedCantilever::Shape::SolidCircle}) {
    SCOPED_TRACE(static_cast<int>(shape));
    TaperedCantilever c(shape);
    ResultsState& s = c.stressesShown();
    struct Place {
      std::size_t bar;
      std::int32_t node;  // model node at a bar end, else 0
      double position, x;
    };
    for (const Place& p : {Place{1, 1, 0, 0}, Place{1, 0, 0.5, 1}, Place{2, 0, 0.5, 3}, Place{2, 3, 1, 4}}) {
      SCOPED_TRACE(p.x);
      const double D = 200 + TaperedCantilever::kTaper * (p.x + 1);
      const SectionAt a = shape == TaperedCantilever::Shape::Rectangle ? rectangleAt(D) : circleAt(D);
      const double n = 30e3 / a.A, m = 10 * (4 - p.x) * 1e6 / a.W;  // MPa
      BarPointStresses out;
      ASSERT_TRUE(GetBarStressesAtPoint(s, c.run->ui, p.bar, p.node, out, p.position).isOk());
      ASSERT_TRUE(out.computed);
      EXPECT_NEAR(out.first.sigmaMax, n + m, 1e-6 * (n + m));
      EXPECT_NEAR(out.first.sigmaMin, n - m, 1e-6 * (n + m));
    }
    // The read-out label of the middle of the first bar writes them.
    s.options.fullMenu = true;
    s.pick.flag(PendingAction::StressReadout) = true;
    s.later.readoutOptions.stresses.components = {true, true, false, false, false, false};
    s.later.ReadoutPlaces = {{0, 1, 0.5, 0}};
    PrepareReadouts(s, c.run->ui);
    const double D = 200 + TaperedCantilever::kTaper * 2;
    const SectionAt a = shape == TaperedCantilever::Shape::Rectangle ? rectangleAt(D) : circleAt(D);
    const double n = 30e3 / a.A, m = 30e6 / a.W;  // M = 10 (4 - 1) kNm
    const ReadoutText t(s);
    ASSERT_EQ(s.later.readouts.marks.labels.size(), 1u);
    EXPECT_EQ(s.later.readouts.marks.labels[0].lines,
              (std::vector<std::string>{"s=" + t.number(n + m) + " MPa", "s=" + t.number(n - m) + " MPa"}));
    EXPECT_TRUE(c.run->ui.messages().empty()) << c.run->ui.messages()[0].text;
  }
}

// A taper point beside the bars, 1 m above the first bar's middle: the
// depth goes from the one at a bar's first end to the one at its second
// in proportion to the place along it, as the read-out and the section
// sketch take it (bar 1: sqrt 2 at both ends, so constant; bar 2 from
// sqrt 2 to sqrt 10).
TEST(StressReaders, ATaperPointBesideTheBarGivesDepthsBetweenTheEnds) {
  TaperedCantilever c(TaperedCantilever::Shape::Rectangle, {1, 0, 1});
  ResultsState& s = c.stressesShown();
  struct Place {
    std::size_t bar;
    double position, x, d;
  };
  const double r2 = std::sqrt(2.0), r10 = std::sqrt(10.0);
  for (const Place& p : {Place{1, 0.25, 0.5, r2}, Place{1, 0.75, 1.5, r2}, Place{2, 0.5, 3, (r2 + r10) / 2}}) {
    SCOPED_TRACE(p.x);
    const SectionAt a = rectangleAt(200 + TaperedCantilever::kTaper * p.d);
    const double n = 30e3 / a.A, m = 10 * (4 - p.x) * 1e6 / a.W;
    BarPointStresses out;
    ASSERT_TRUE(GetBarStressesAtPoint(s, c.run->ui, p.bar, 0, out, p.position).isOk());
    EXPECT_NEAR(out.first.sigmaMax, n + m, 1e-6 * (n + m));
    EXPECT_NEAR(out.first.sigmaMin, n - m, 1e-6 * (n + m));
  }
}

TEST(WorkingDistance, NewStepRebuildsThePointsAndDropsTheGoverningVariants) {
  Cantilever c(-10, 20);
  ResultsState& s = c.state();
  c.envelope({kVariable, kVariable});
  ASSERT_TRUE(LoadBarStresses(s, c.run->ui).isOk());
  ASSERT_TRUE(std::filesystem::exists(c.dir / "WSPORNIK.OBW"));
  s.variants.CurrentVariant = {1, 1};
  const std::size_t nodes = s.model.calcNodeCount();

  ASSERT_TRUE(SetWorkingDistance(s, c.run->context, 0.25, StepScope::ThisJob).isOk());
  EXPECT_FALSE(std::filesystem::exists(c.dir / "WSPORNIK.OBW"));
  // 2 m in steps of at most 0.25 m: 7 points per bar.
  EXPECT_EQ(s.model.IntermediatePointTotal, 14);
  EXPECT_EQ(s.model.CalcNodes.size(), nodes + 14);
  EXPECT_EQ(s.model.CalcNodes[nodes], (Vec3{0.25, 0, 0}));
  EXPECT_EQ(s.shown.ShownDisplacements.size(), nodes + 14);
  EXPECT_FLOAT_EQ(readJobHeader(c.dir / "WSPORNIK.OGL")->analysisStep, 0.25f);

  ASSERT_TRUE(SetWorkingDistance(s, c.run->context, 0.4, StepScope::AllJobs).isOk());
  EXPECT_EQ(readJobHeader(c.dir / "WSPORNIK.OGL")->analysisStep, 0);
  std::string text;
  ASSERT_TRUE(c.run->settings.RegReadString(setup_key::kZure, "Odl_Robocza", text));
  EXPECT_EQ(text, "0.40");
  EXPECT_EQ(s.model.IntermediatePointTotal, 8);
  // A step that is not positive changes nothing.
  ASSERT_TRUE(SetWorkingDistance(s, c.run->context, 0, StepScope::ThisJob).isOk());
  EXPECT_EQ(s.AnalysisStep, 0.4);
}

}  // namespace
}  // namespace tarvo::test

#include "postra/core/results/course_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/chart_jobs.h"

namespace tarvo::test {
namespace {

TEST(CourseRows, OneTableForTheWindowTheInsetAndTheChart) {
  using Rows = std::vector<CourseRow>;
  EXPECT_EQ(courseRows(ModelKind::PlaneFrame, false), (Rows{{"N", 1}, {"V", 2}, {"M", 6}}));
  // A grillage's T, Ms and Mg stand at 2, 4 and 6.
  EXPECT_EQ(courseRows(ModelKind::Grillage, false), (Rows{{"V", 2}, {"T", 4}, {"M", 6}}));
  EXPECT_EQ(courseRows(ModelKind::SpaceFrame, false).size(), 6u);
  EXPECT_EQ(courseRows(ModelKind::SpaceFrame, true),
            (Rows{{"n-", 2}, {"n+", 1}, {"ty", 3}, {"tz", 4}, {"ts", 5}}));
  EXPECT_EQ(courseRows(ModelKind::PlaneFrame, true), (Rows{{"n-", 2}, {"n+", 1}, {"t", 3}}));
}

// A continuous beam of two 4 m spans under q = 10 kN/m: the end supports
// carry 3qL/8, the middle one 5qL/4; M(x) = 3qLx/8 - qx²/2 in the first
// span, -qL²/8 over the middle support.
class ContinuousBeamCourse : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(computedUniformBeam(dir.path(), "CIAGLA", 2, L, q, InnerSupports::Rollers).outcome.end,
              RunEnd::Computed);
    ASSERT_TRUE(run.start((dir / "CIAGLA.PRS").string()));
    pickBarChain(run.state, {1, 2}, 1);
  }
  double moment(double x) const {
    const double a = x <= L ? x : 2 * L - x;
    return 3 * q * L * a / 8 - q * a * a / 2;
  }
  TempFolder dir;
  ResultsRun run{dir / "setup.ini"};
  const double L = 4, q = 10;
};

TEST_F(ContinuousBeamCourse, MomentAlongBothBarsMatchesTheClosedForm) {
  ResultsState& s = run.state;
  ASSERT_TRUE(BuildCourse(s, run.ui));
  // Every bar has its ends and seven inner points 0.5 m apart; the joint
  // stands twice at 4 m.
  ASSERT_EQ(s.later.CoursePositions.size(), 18u);
  EXPECT_DOUBLE_EQ(s.later.CoursePositions[8], 4);
  EXPECT_DOUBLE_EQ(s.later.CoursePositions[9], 4);
  EXPECT_DOUBLE_EQ(courseEnd(s), 8);
  // Within the single precision of the load's intensity.
  const double tol = 1e-6 * q * L * L;
  // The program's moments are positive where the beam sags; the readings
  // at the nodes, the midspans and a typed 2.5 m.
  for (double x : {0.0, 2.0, 2.5, 4.0, 6.0, 8.0}) EXPECT_NEAR(courseValueAt(s, x, 6), moment(x), tol) << x;
  EXPECT_NEAR(moment(2.5), 6.25, 1e-12);
  // The joint reads the end of the first bar: its shear is -5qL/8 there,
  // the second bar starts with +5qL/8.
  EXPECT_NEAR(std::fabs(courseValueAt(s, 4.0, 2)), 5 * q * L / 8, tol);
  EXPECT_NEAR(courseValueAt(s, 4.0, 2), s.later.CourseValues[8][1], 1e-12);
  EXPECT_NEAR(s.later.CourseValues[9][1], -s.later.CourseValues[8][1], tol);
  // A place beyond the chain reads its end.
  EXPECT_DOUBLE_EQ(courseValueAt(s, 100, 2), s.later.CourseValues.back()[1]);
  // No axial force: a row of zeros.
  EXPECT_LT(courseMagnitude(s, 1), s.JobHeader.minimumNumber + 1e-9);
  EXPECT_TRUE(run.ui.messages().empty());
}

TEST_F(ContinuousBeamCourse, TheChainMayRunBackwards) {
  ResultsState& s = run.state;
  pickBarChain(s, {2, 1}, 3);
  ASSERT_TRUE(BuildCourse(s, run.ui));
  for (double x : {0.0, 2.0, 4.0, 6.0}) EXPECT_NEAR(courseValueAt(s, x, 6), moment(8 - x), 1e-6 * q * L * L) << x;
}

TEST_F(ContinuousBeamCourse, DesignValuesAndTheEnvelopeHalves) {
  ResultsState& s = run.state;
  s.options.designValues = true;
  s.variants.PlusFactors = {1.5};
  s.variants.MinusFactors = {0.5};
  ASSERT_TRUE(BuildCourse(s, run.ui));
  // Sagging takes the (+) factor, hogging the (-) one.
  EXPECT_NEAR(courseValueAt(s, 2, 6), 1.5 * moment(2), 1e-4);
  EXPECT_NEAR(courseValueAt(s, 4, 6), -0.5 * q * L * L / 8, 1e-4);

  s.options.designValues = false;
  s.variants.CurrentVariant[0] = 0;
  s.options.envelopeExtent = EnvelopeExtent::Together;
  ASSERT_TRUE(BuildCourse(s, run.ui));
  EXPECT_TRUE(s.later.chart.courseHalves);
  ASSERT_EQ(s.later.CoursePositions.size(), 36u);
  EXPECT_DOUBLE_EQ(courseEnd(s), 8);
  // One permanent scheme always acts: both halves hold its course.
  for (std::size_t i = 0; i < 18; ++i)
    for (std::size_t c = 0; c < 6; ++c)
      EXPECT_NEAR(s.later.CourseValues[i][c], s.later.CourseValues[18 + i][c], 1e-9);
  EXPECT_NEAR(courseValueAt(s, 4, 6), -q * L * L / 8, 1e-4);
  EXPECT_NEAR(courseValueAt(s, 2, 6, true), moment(2), 1e-4);
}

TEST(GrillageCourse, BendingMomentAtTheClampIsForceTimesLength) {
  GrillageCantileverCourse g;
  ASSERT_TRUE(g.build());
  const double L = g.L, F = g.F;
  ResultsState& s = g.run.state;
  const auto bar = static_cast<std::size_t>(s.pick.PickedItems.front());
  const std::vector<CourseRow> rows = courseRows(ModelKind::Grillage, false);
  const int mg = rows[2].component;
  EXPECT_NEAR(std::fabs(courseValueAt(s, 0, mg)), F * L, 1e-6);
  EXPECT_NEAR(std::fabs(courseValueAt(s, L / 2, mg)), F * L / 2, 1e-6);
  EXPECT_NEAR(std::fabs(courseValueAt(s, 0, rows[0].component)), F, 1e-6);
  // The picture's read-out of the bar's start gives the same number.
  ASSERT_TRUE(LoadVariantResults(s, g.run.context) == VariantLoad::Loaded);
  Values6 first{}, second{};
  ASSERT_TRUE(GetBarEndForces(s, bar, BarSide::Start, first, second).isOk());
  EXPECT_NEAR(courseValueAt(s, 0, mg), first[static_cast<std::size_t>(mg - 1)], 1e-6);
}

}  // namespace
}  // namespace tarvo::test

// The largest-value label of the deformed shape finds the true peak
// between the shown points of a bar, not the highest of them.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/state/result_modes.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/results_view.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A simply supported beam of L = 6 m of I 80 (I = 77.8 cm⁴, E = 205 000
// MPa), P = 1 kN at a = 2 m. The largest deflection lies in the longer
// part, x = sqrt((L² - a²)/3) from the far support, and is
// P a (L² - a²)^(3/2) / (9 √3 L EI).
TEST(LargestDisplacement, LabelTakesThePeakBetweenTheShownPoints) {
  const double L = 6, a = 2, P = 1, EI = 205e6 * 77.8e-8;
  const double peakFromStart = L - std::sqrt((L * L - a * a) / 3);
  const double peak = P * a * std::pow(L * L - a * a, 1.5) / (9 * std::sqrt(3.0) * L * EI);
  EXPECT_NEAR(peakFromStart, 2.734, 1e-3);
  EXPECT_NEAR(1000 * peak, 24.27, 1e-2);
  struct Case {
    const char* what;
    bool moving;  // the force a moving force on one bar, else a nodal force at a node of two bars
  };
  for (const Case& c : {Case{"nodal force", false}, Case{"moving force", true}}) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    JobBuilder b(dir.path(), "BELKA", ModelKind::PlaneFrame);
    b.material();
    b.section("I 80", 7.57, 77.8);
    const int first = b.node(0, 0, 0);
    const int scheme = b.scheme("P");
    int last = 0;
    if (c.moving) {
      last = b.node(L, 0, 0);
      b.bar(first, last);
      movingForceDown(b, scheme, a, P);
    } else {
      const int middle = b.node(a, 0, 0);
      last = b.node(L, 0, 0);
      b.bar(first, middle);
      b.bar(middle, last);
      b.nodalForce(scheme, middle, 0, 0, static_cast<float>(-P));
    }
    b.rigidSupport(first, {1, 1, 1, 1, 0, 1});
    b.rigidSupport(last, {0, 1, 1, 1, 0, 1});
    // Moving forces stay out of the solver's load sums.
    SolveOptions options;
    options.checkEquilibrium = !c.moving;
    ASSERT_EQ(prepareAndSolve(b, options).outcome.end, RunEnd::Computed);
    ResultsRun run(dir / "setup.ini");
    ASSERT_TRUE(run.start((dir / "BELKA.PRS").string())) << ::testing::PrintToString(run.texts());
    ResultsState& s = run.state;
    ShowDeflectionsMenu(s, run.context);
    s.variants.CurrentVariant = {1, 1};
    s.shown.clear();
    ASSERT_EQ(LoadVariantResults(s, run.context), VariantLoad::Loaded);
    FindLargestDisplacement(s);
    // The shown points stand half a metre apart at most: none at the peak.
    double sampled = 0;
    for (const auto& row : s.shown.ShownDisplacements) sampled = std::max(sampled, std::fabs(static_cast<double>(row[2])));
    EXPECT_LT(sampled, 0.999 * 1000 * peak);
    expectRelative(s.picture.LargestDisplacement, 1000 * peak, 1e-3, "value");
    // The label's place on the undeformed bar, between the projections of
    // its end nodes.
    const auto& nodes = s.picture.view.NodeProjection;
    const PlanePoint p0 = nodes[0], p1 = nodes[static_cast<std::size_t>(s.model.calcNodeOf(last))];
    const PlanePoint at = s.picture.LargestDisplacementPoint[0];
    const double t = ((at.u - p0.u) * (p1.u - p0.u) + (at.v - p0.v) * (p1.v - p0.v)) /
                     ((p1.u - p0.u) * (p1.u - p0.u) + (p1.v - p0.v) * (p1.v - p0.v));
    expectRelative(t * L, peakFromStart, 1e-3, "place");
  }
}

}  // namespace
}  // namespace tarvo::test

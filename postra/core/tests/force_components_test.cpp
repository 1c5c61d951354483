// The force menu's components against the solver's own records: a grillage
// cantilever computed by the solver, its items "T", "Ms" and "Mg" read
// along the bar through the results program's readers.

#include <gtest/gtest.h>

#include <cmath>

#include "postra/core/results/result_readers.h"
#include "postra/core/state/force_components.h"
#include "tests/support/postra/chart_jobs.h"
#include "tests/support/postra/mode_items.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// A cantilever of length L along X, clamped at x = 0, with a vertical force
// F at its tip. Statics alone: the shear is F all along, there is no
// torsion, and the bending moment F (L - x) is F L at the root and 0 at
// the tip.
TEST(ForceComponents, GrillageCantileverShearTorsionAndBending) {
  TempFolder dir;
  const double L = 4, F = 12;
  const SolvedJob solved = computedGrillageCantilever(dir.path(), L, F);
  const int s = 1;
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;

  // The solver's record of the bar: the shear is Fy (code 2) and the
  // bending moment Mz (code 6) at both ends.
  const TBarForcesRec& record = solved.forces(s, 1);
  EXPECT_NEAR(std::fabs(record.endForces[1]), F, 1e-9 * F);
  EXPECT_NEAR(std::fabs(record.endForces[5]), F * L, 1e-9 * F * L);
  EXPECT_NEAR(std::fabs(record.endForces[6 + 1]), F, 1e-9 * F);
  EXPECT_NEAR(record.endForces[6 + 5], 0, 1e-9 * F * L);
  for (const std::size_t k : {0, 2, 3, 4}) EXPECT_NEAR(record.endForces[k], 0, 1e-9 * F * L) << k;

  ResultsRun run{dir / "setup.ini"};
  ASSERT_TRUE(run.start((dir / "RUSZT.PRS").string()));
  ResultsState& state = run.state;
  ASSERT_EQ(state.JobHeader.kind(), ModelKind::Grillage);
  ShowForcesMenu(state, run.context);
  struct Case {
    const char* item;
    double atRoot, atTip;  // magnitudes
  };
  for (const Case c : {Case{"T", F, F}, {"Ms", 0, 0}, {"Mg", F * L, 0}}) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(state.resultMenus.item(ResultMenu::Forces, modeItem(ResultMenu::Forces, c.item)).visible);
    ASSERT_TRUE(resultItemClick(state, run.context, ResultMenu::Forces, modeItem(ResultMenu::Forces, c.item)));
    const int code = state.modes.ForceComponent;
    ASSERT_GE(code, 1);
    ASSERT_LE(code, 6);
    for (const double x : {0.0, 0.25, 0.5, 1.0}) {
      SCOPED_TRACE(x);
      Values6 value{}, unused{};
      ASSERT_TRUE(GetBarForcesAtPoint(state, 1, value, unused, x).isOk());
      const double expected = c.atRoot + (c.atTip - c.atRoot) * x;
      EXPECT_NEAR(std::fabs(value[static_cast<std::size_t>(code - 1)]), expected, 1e-6 * F * L);
    }
  }
  // The status line of an envelope led by a grillage's shear and moment
  // names them as the menu does.
  EXPECT_EQ(forceComponentName(ModelKind::Grillage, forceComponentCode(ModelKind::Grillage, ModeItem::T)), "T");
  EXPECT_EQ(forceComponentName(ModelKind::Grillage, forceComponentCode(ModelKind::Grillage, ModeItem::Mg)), "Mg");
  EXPECT_EQ(forceComponentName(ModelKind::PlaneFrame, forceComponentCode(ModelKind::PlaneFrame, ModeItem::Mg)), "Mg");
}

}  // namespace
}  // namespace tarvo::test

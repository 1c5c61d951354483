// The solver reads the kind files and the scheme table as the scheme
// commands write them: a scheme copied with "Takie samo" and saved carries
// the same applied load as its source in the solver's load sums, and a
// single moving force stands where the editor put it.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"
#include "tests/support/editor_solved_job.h"
#include "vavez/core/job_loading.h"
#include "vavez/loads/moving_forces.h"
#include "vavez/loads/nodal_forces.h"
#include "vavez/loads/scheme_files.h"
#include "vavez/loads/scheme_sums.h"

namespace tarvo {
namespace {

// The portal frame of three bars in XZ, clamped at both feet.
JobBuilder portal(const test::TempFolder& folder) {
  JobBuilder b(folder.path(), "RAMA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.portalFrame(6, 4);
  b.material();
  b.section("IPE", 50, 3000);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.rigidSupport(4, {1, 1, 1, 1, 1, 1});
  return b;
}

// Prepares and computes the job; its load sums, one record per scheme.
std::vector<TLoadSumRec> solverSums(const JobFiles& job) {
  EXPECT_EQ(test::prepareAndSolve(job).end, RunEnd::Computed);
  return test::records<TLoadSumRec>(job, "SUM");
}

TEST(SolverReading, CopiedSchemeCarriesItsSourcesLoad) {
  test::TempFolder folder;
  JobBuilder b = portal(folder);
  b.scheme("S1");
  b.scheme("S2");
  b.nodalForce(1, 2, 10, 0, 0);
  b.nodalForce(2, 2, 0, 0, -5);
  b.nodalForce(2, 3, 0, 0, -6);
  b.lineLoadType("q", 0, 0, -2);
  b.barLineLoad(2, 2, 1);  // the 6 m beam
  ASSERT_TRUE(b.write());
  const JobFiles& job = b.job();
  TJobHeaderRec header = test::headerOf(job);
  SchemeState s;
  ASSERT_TRUE(copySchemeLoads(job, ModelKind::PlaneFrame, 2, 3, s));
  ASSERT_TRUE(saveOpenScheme(job, header, 3, s));

  const auto sums = solverSums(job);
  ASSERT_EQ(sums.size(), 3u);
  EXPECT_FLOAT_EQ(sums[0].forces[0], 10);
  // -5 - 6 at the nodes and -2 kN/m along 6 m.
  EXPECT_FLOAT_EQ(sums[1].forces[2], -23);
  EXPECT_FLOAT_EQ(sums[2].forces[2], -23);
}

// The editor's sums of a scheme with self weight, a nodal force the editor
// wrote and a line load are the forces the solver applies for it.
TEST(SolverReading, EditorSumsAreTheSolversLoadSums) {
  test::TempFolder folder;
  JobBuilder b = portal(folder);
  b.scheme("S1");
  b.gravity(1, 0, 0, -1);
  b.lineLoadType("q", 0, 0, -2);
  b.barLineLoad(1, 2, 1);
  ASSERT_TRUE(b.write());
  const JobFiles& job = b.job();

  ScriptedUserInterface ui;
  EditorState editor(JobFiles(folder.path(), "RAMA"));
  editor.store.header = test::headerOf(job);
  ASSERT_TRUE(LoadJobModel(editor.store, ui));
  editor.data.CurrentScheme = 1;
  editor.scheme.CurrentSchemeRecord = test::records<TLoadSchemeRec>(job, "WAR")[0];
  ASSERT_TRUE(loadSchemeLists(job, editor.store.header, 1, editor.scheme));
  // The force put on node 2 and saved as the force commands do.
  TNodalForceRec force;
  force.px = 10, force.pz = -5, force.my = 3;
  ASSERT_TRUE(assignForce(editor.scheme.SchemeNodalForces, {2}, force, 4));
  editor.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  ASSERT_TRUE(saveOpenScheme(job, editor.store.header, 1, editor.scheme));
  ASSERT_TRUE(loadSchemeLists(job, editor.store.header, 1, editor.scheme));
  ASSERT_EQ(editor.scheme.SchemeNodalForces.size(), 1u);
  const LoadTotals sums = SumSchemeLoads(editor, ui);
  EXPECT_TRUE(ui.messages().empty());

  const auto solver = solverSums(job);
  ASSERT_EQ(solver.size(), 1u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(sums[i], solver[0].forces[i], 1e-4 * (1 + std::fabs(sums[i])));
  }
  // 14 m of 50 cm² steel of 77 kN/m³, the force and 2 kN/m along 6 m; the
  // moment is applied, no force adds one.
  EXPECT_NEAR(sums[0], 10, 1e-9);
  EXPECT_NEAR(sums[2], -14 * 50e-4 * 77 - 5 - 2 * 6, 1e-4);
  EXPECT_NEAR(sums[4], 3, 1e-9);
}

// A simply supported beam of 10 m in XZ, two bars meeting at midspan: a
// force of 100 kN, typed downwards as the dialog takes it, added at midspan
// in scheme 1 and at the quarter point in scheme 2, each scheme saved as
// the editor saves it. The beam is statically determinate, so the closed
// forms hold whatever its stiffness.
TEST(SolverReading, ASingleMovingForceStandsWhereTheEditorPutIt) {
  test::TempFolder folder;
  JobBuilder b(folder.path(), "BELKA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  for (double x : {0.0, 5.0, 10.0}) b.node(x, 0, 0);
  b.material();
  b.section("HEB", 78.1, 5696);
  b.bar(1, 2);
  b.bar(2, 3);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(3, {0, 1, 1, 1, 0, 1});
  b.scheme("Środek");
  b.scheme("Ćwierć");
  ASSERT_TRUE(b.write());
  const JobFiles& job = b.job();

  ScriptedUserInterface ui;
  EditorState editor(JobFiles(folder.path(), "BELKA"));
  editor.store.header = test::headerOf(job);
  ASSERT_TRUE(LoadJobModel(editor.store, ui));
  for (const auto& [scheme, x] : {std::pair{1, 5.0}, std::pair{2, 2.5}}) {
    SchemeState s;
    s.CurrentSchemeRecord = test::records<TLoadSchemeRec>(job, "WAR")[static_cast<std::size_t>(scheme - 1)];
    TMovingForceRec shown;
    shown.scheme = scheme;
    shown.force = {0, 0, 100};
    shown.point = {x, 0, 0};
    ASSERT_EQ(addMovingForce(editor.store, s.SchemeMovingForces, shown, ui), ForcePlacing::Appended);
    ASSERT_TRUE(saveOpenScheme(job, editor.store.header, scheme, s));
  }
  EXPECT_TRUE(ui.messages().empty());

  const RunOutcome outcome = test::prepareAndSolve(job);
  ASSERT_EQ(outcome.end, RunEnd::Computed) << outcome.reason;
  const auto reactions = test::records<TReactionRec>(job, "SWR");
  const auto bars = test::records<TEquationBarRec>(job, "BES");
  const auto barForces = test::records<TBarForcesRec>(job, "SWB");
  ASSERT_EQ(reactions.size(), 4u);
  ASSERT_EQ(barForces.size(), 2 * bars.size());
  const auto upAt = [&](int scheme, std::int32_t node) {
    for (std::size_t k = 0; k < 2; ++k) {
      const TReactionRec& r = reactions[static_cast<std::size_t>(scheme - 1) * 2 + k];
      if (r.node == node) return std::fabs(r.reactions[2]);
    }
    ADD_FAILURE() << "no reaction at node " << node;
    return 0.0;
  };
  // The bending moment where the first bar meets the second: in the bar's
  // axes it bends about its z, the last component of its second end.
  const auto midspanMoment = [&](int scheme) {
    for (std::size_t i = 0; i < bars.size(); ++i)
      if (bars[i].barNumber == 1) {
        const std::size_t at = static_cast<std::size_t>(scheme - 1) * bars.size() + i;
        return std::fabs(barForces[at].endForces[11]);
      }
    ADD_FAILURE() << "no first bar";
    return 0.0;
  };
  // P L / 4 = 250 kNm under the force at midspan, P / 2 at each support.
  EXPECT_NEAR(midspanMoment(1), 250, 1e-6);
  EXPECT_NEAR(upAt(1, 1), 50, 1e-6);
  EXPECT_NEAR(upAt(1, 3), 50, 1e-6);
  // At a = 2.5 m: P b / L = 75 kN and P a / L = 25 kN up, 25 kN x 5 m at midspan.
  EXPECT_NEAR(upAt(2, 1), 75, 1e-6);
  EXPECT_NEAR(upAt(2, 3), 25, 1e-6);
  EXPECT_NEAR(midspanMoment(2), 125, 1e-6);
}

}  // namespace
}  // namespace tarvo

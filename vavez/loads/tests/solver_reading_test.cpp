// The solver reads the kind files and the scheme table as the scheme
// commands write them: a scheme copied with "Takie samo" and saved carries
// the same applied load as its source in the solver's load sums.

#include <gtest/gtest.h>

#include "jobfiles/bound_files.h"
#include "tests/support/store_fixture.h"
#include "tests/support/editor_solved_job.h"
#include "vavez/core/job_loading.h"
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

}  // namespace
}  // namespace tarvo

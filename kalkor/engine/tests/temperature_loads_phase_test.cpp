// The scheme routines of the strain, imposed-displacement and rotation
// loads on prepared jobs: what they read from the job's files and what
// reaches the node load records, the span-load block of .SWB and the
// reactions of .SWR.

#include <gtest/gtest.h>

#include <numbers>

#include "jobfiles/result_records.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_kind_files.h"
#include "kalkor/engine/elements/element_phase.h"
#include "kalkor/engine/loads/imposed_displacements_phase.h"
#include "kalkor/engine/loads/load_phase.h"
#include "kalkor/engine/loads/load_sums.h"
#include "kalkor/engine/loads/rotation_loads_phase.h"
#include "kalkor/engine/loads/shrinkage_phase.h"
#include "kalkor/engine/loads/temperature_loads_phase.h"
#include "kalkor/engine/loads/tensioning_phase.h"
#include "kalkor/engine/tests/element_phase_fixture.h"
#include "tests/support/recording_progress.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::kFrameAreaCm2;
using test::kSteelE;
using test::kTrussAreaCm2;
using test::PreparedJob;
using test::RecordingProgress;
using test::startRun;
using test::TempFolder;

const double kAlpha = static_cast<double>(1.2e-5f);  // the default steel's

// The run's result files as it makes them before the loads: zero records
// per active bar and per support at a calculation node, for one scheme.
void writeEmptyResults(const RunResultFiles& job, std::size_t bars, const std::vector<std::int32_t>& supportNodes) {
  ASSERT_TRUE(job.typed(files::kSWB).writeFresh(std::vector<TBarForcesRec>(bars)));
  std::vector<TReactionRec> reactions;
  for (std::int32_t node : supportNodes) {
    TReactionRec r;
    r.node = node;
    reactions.push_back(r);
  }
  ASSERT_TRUE(job.typed(files::kSWR).writeFresh(reactions));
}

std::vector<TNodeLoadRec> nodeLoads(const RunState& s) {
  auto all = s.solve.nodeLoads.readAll();
  EXPECT_TRUE(all);
  return all ? *all : std::vector<TNodeLoadRec>{};
}

const TNodeLoadRec* recordOf(const std::vector<TNodeLoadRec>& records, std::int32_t firstEquation) {
  for (const TNodeLoadRec& r : records)
    if (r.equations[0] == firstEquation) return &r;
  return nullptr;
}

// The portal of the fixture (plane frame in XZ, clamped at 1, pinned at 4):
// beam 2-3 at 40 °C, the columns with one end at 40 °C, node 4 settles by
// 10 mm. Equations of node k: UX 3k - 2, UZ 3k - 1, RY 3k.
TEST(StrainLoadPhase, TemperatureAndSettlementReachTheRecordsTheBlockAndTheReactions) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  test::writePortal(job);
  const int scheme = job.builder().scheme("Temperatura");
  for (int node : {2, 3}) {
    TNodeTemperatureCalcRec t;
    t.node = node;
    t.scheme = scheme;
    t.temperature1 = t.temperature2 = 40;
    job.builder().append("TEM", t);
  }
  TInitialDisplacementRec settlement;
  settlement.node = 4;
  settlement.uz = -10;
  job.builder().load(kInitialDisplacementFile, scheme, settlement);
  ASSERT_TRUE(job.write());

  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  writeEmptyResults(s.results, 3, {1, 4});
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));
  ASSERT_TRUE(PrepareCaseCorrections(s));
  TLoadSchemeRec none;
  ASSERT_TRUE(ApplySchemeTemperatureLoads(s, none));
  ASSERT_TRUE(ApplySchemeInitialDisplacements(s, none));
  ASSERT_TRUE(WriteNodeLoadVector(s, none));

  const double EA = kSteelE * kFrameAreaCm2 / 1e4;
  const double beam = EA * kAlpha * 40, column = EA * kAlpha * 20;
  const auto records = nodeLoads(s);
  // Node 2: the beam pushes it back along -X, column 1-2 lifts it along +Z.
  const TNodeLoadRec* n2 = recordOf(records, 4);
  ASSERT_NE(n2, nullptr);
  EXPECT_NEAR(n2->loads[0], -beam, 1e-6);
  EXPECT_NEAR(n2->loads[2], column, 1e-6);
  // Node 4: column 3-4 pushes it down, the settlement through the rigid
  // spring pulls it down by k delta.
  const TNodeLoadRec* n4 = recordOf(records, 10);
  ASSERT_NE(n4, nullptr);
  EXPECT_NEAR(n4->loads[2], -column - kRigidSpringStiffness * 0.01, 1e-3);

  auto swb = s.results.typed(files::kSWB).readAll();
  ASSERT_TRUE(swb);
  EXPECT_NEAR((*swb)[1].endForces[0], beam, 1e-6);
  EXPECT_NEAR((*swb)[1].endForces[6], -beam, 1e-6);
  EXPECT_NEAR((*swb)[0].endForces[0], column, 1e-6);

  auto swr = s.results.typed(files::kSWR).readAll();
  ASSERT_TRUE(swr);
  EXPECT_EQ((*swr)[0].reactions[2], 0);
  EXPECT_NEAR((*swr)[1].reactions[2], -kRigidSpringStiffness * 0.01, 1e-3);
  EXPECT_EQ((*swr)[1].node, 4);  // the rest of the record kept
}

// The truss of the fixture (plane truss in XZ): a shrinking bar keeps its
// axial force in .SWB although truss bars have no span loads.
TEST(StrainLoadPhase, TrussBarsKeepTheAxialForceOfAStrainLoad) {
  TempFolder dir;
  PreparedJob job(dir.path(), "KRATA", ModelKind::PlaneTruss);
  test::writeTruss(job);
  const int scheme = job.builder().scheme("Skurcz");
  TShrinkageRec r;
  r.bar = 3;
  r.strain = 0.0625f;
  job.builder().load(kBarShrinkageFile, scheme, r);
  TTensioningRec t;
  t.bar = 1;
  t.kind = TTensioningRec::kElongation;
  t.value = 3;  // mm on a 3 m bar
  job.builder().load(kTensioningFile, scheme, t);
  ASSERT_TRUE(job.write());

  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  writeEmptyResults(s.results, 3, {1, 2});
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));
  ASSERT_TRUE(PrepareCaseCorrections(s));
  TLoadSchemeRec none;
  ASSERT_TRUE(ApplySchemeShrinkage(s, none));
  ASSERT_TRUE(ApplySchemeTensioning(s, none));
  ASSERT_TRUE(WriteNodeLoadVector(s, none));

  const double EA = kSteelE * kTrussAreaCm2 / 1e4;
  auto swb = s.results.typed(files::kSWB).readAll();
  ASSERT_TRUE(swb);
  EXPECT_NEAR((*swb)[2].endForces[0], -EA * 0.0625 / 100, 1e-6);
  EXPECT_NEAR((*swb)[0].endForces[0], -EA * 3 / 1000 / 3, 1e-6);
  // Bar 1-3 from (0,0,0) to (3,0,4): node 3 pulled back along -e.
  const auto records = nodeLoads(s);
  const TNodeLoadRec* n3 = recordOf(records, 5);
  ASSERT_NE(n3, nullptr);
  EXPECT_NEAR(n3->loads[0], -EA * 0.0625 / 100 * 0.6, 1e-6);
  EXPECT_NEAR(n3->loads[2], -EA * 0.0625 / 100 * 0.8, 1e-6);
}

TEST(StrainLoadPhase, RotationLoadsTheBarMassesAndTheSums) {
  TempFolder dir;
  PreparedJob job(dir.path(), "KRATA", ModelKind::PlaneTruss);
  test::writeTruss(job);
  TLoadSchemeRec rotation;
  rotation.name = "Siły ruchu obrotowego";
  rotation.rotationSpeed = 60;
  rotation.rotationAxisPointCount = 1;  // axis parallel to Z through the origin
  job.builder().scheme(rotation);
  ASSERT_TRUE(job.write());

  RecordingProgress progress;
  RunState s(job.job().base(), progress);
  startRun(s);
  ASSERT_TRUE(BuildElementMatrices(s));
  ASSERT_TRUE(PrepareCaseCorrections(s));
  ASSERT_TRUE(ApplySchemeMassLoads(s, rotation));
  ASSERT_TRUE(WriteNodeLoadVector(s, rotation));
  ASSERT_TRUE(FinishLoads(s));

  // Node 2 at (3, 0, 0) carries half of bars 1-2 (3 m) and 2-3 (4 m).
  const double mPerM = 77.0f / 9.81 * kTrussAreaCm2 / 1e4;
  const double m2 = (3 + 4) * mPerM / 2, m3 = (4 + 5) * mPerM / 2;
  const double omega2 = std::pow(std::numbers::pi * 60 / 30, 2);
  const auto records = nodeLoads(s);
  const TNodeLoadRec* n2 = recordOf(records, 3);
  ASSERT_NE(n2, nullptr);
  EXPECT_NEAR(n2->loads[0], m2 * omega2 * 3, 1e-9);
  auto sums = s.results.typed(files::kSUM).readAll();
  ASSERT_TRUE(sums);
  ASSERT_EQ(sums->size(), 1u);
  EXPECT_NEAR((*sums)[0].forces[0], (m2 + m3) * omega2 * 3, 1e-4);  // node 1 lies on the axis
}

}  // namespace
}  // namespace tarvo

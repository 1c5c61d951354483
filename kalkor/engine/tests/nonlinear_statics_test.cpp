// Nonlinear statics through whole runs: a cable in compression and a
// one-sided support that lifts against linear runs without them, a gap
// that closes under the larger of two loads, and a stiff beam on one-sided
// subsoil, as a grillage and as a plane frame, against the rigid-beam
// solution by hand.

#include <gtest/gtest.h>

#include "jobfiles/support_records.h"
#include "kalkor/engine/elements/foundation_elements.h"
#include "kalkor/engine/tests/iteration_fixture.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::expectNear;
using test::IterativeRun;
using test::PreparedJob;
using test::TempFolder;

void nonlinearStatics(PreparedJob& job, int iterationLimit = 20) {
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::Nonlinear);
  job.header().staticIterationLimit = static_cast<std::uint8_t>(iterationLimit);
  job.header().iterationAccuracy = 1.0f;
}

void expectSameDisplacements(const IterativeRun& r, const IterativeRun& reference) {
  ASSERT_EQ(r.displacements.size(), reference.displacements.size());
  for (std::size_t k = 0; k < r.displacements.size(); ++k)
    for (std::size_t j = 0; j < 6; ++j)
      expectNear(r.displacements[k].values[j], reference.displacements[k].values[j], 1e-9, 1e-15);
}

void expectSameForces(const TBarForcesRec& f, const TBarForcesRec& reference) {
  for (std::size_t j = 0; j < 12; ++j) expectNear(f.endForces[j], reference.endForces[j], 1e-9, 1e-9);
}

// A square panel of a plane truss in XZ with both diagonals, pinned at its
// foot, pushed along X at its top left: the diagonal 2-3 is compressed.
void writePanel(PreparedJob& job, bool withCable) {
  job.node(0, 0, 0), job.node(4, 0, 0), job.node(0, 0, 3), job.node(4, 0, 3);
  job.bar(1, 3), job.bar(2, 4), job.bar(3, 4), job.bar(1, 4);
  if (withCable) {
    TBarRec cable;
    cable.firstNode = 2;
    cable.secondNode = 3;
    cable.material = cable.section = 1;
    cable.makeCable(BarKind::CableLimited, 0);  // takes no compression
    job.bar(cable);
  }
  job.builder().material();
  job.builder().section("Pręt", test::kTrussAreaCm2, 0);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  job.builder().rigidSupport(2, {1, 0, 1, 0, 0, 0});
  job.builder().scheme("H");
  job.builder().nodalForce(1, 3, 50, 0, 0);
  job.header().planeInXZ = 1;
}

TEST(NonlinearStatics, CableInCompressionIsLeftOutAsIfItWereNotThere) {
  TempFolder dir;
  PreparedJob job(dir.path(), "LINA", ModelKind::PlaneTruss);
  writePanel(job, true);
  nonlinearStatics(job);
  const IterativeRun r = test::runIterative(job);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  EXPECT_TRUE(r.messages.empty());

  PreparedJob linear(dir.path(), "BEZLINY", ModelKind::PlaneTruss);
  writePanel(linear, false);
  const IterativeRun reference = test::runIterative(linear);
  expectSameDisplacements(r, reference);
  ASSERT_EQ(r.barForces.size(), 5u);
  for (std::size_t b = 0; b < 4; ++b) expectSameForces(r.barForces[b], reference.barForces[b]);
  EXPECT_EQ(r.barForces[4].endForces[0], 0);
  EXPECT_EQ(r.barForces[4].endForces[6], 0);
  // Switched off after the first solve, the same after the second: three.
  EXPECT_EQ(r.log.substr(0, 10), "    1    2");
}

// A beam of a plane frame in XZ over supports at 0, 4 and 8 m, loaded in
// the middle of its first span: the end support at 8 m has to hold the
// beam down, so a one-sided support there lifts.
void writeBeam(PreparedJob& job, bool endSupport) {
  job.node(0, 0, 0), job.node(2, 0, 0), job.node(4, 0, 0), job.node(8, 0, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4);
  job.builder().material();
  job.builder().section("IPE", test::kFrameAreaCm2, test::kFrameInertiaCm4);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  job.builder().rigidSupport(3, {0, 0, 1, 0, 0, 0});
  if (endSupport) {
    job.builder().rigidSupport(4, {0, 0, 1, 0, 0, 0});
    TNonlinearSupportRec oneSided;
    oneSided.node = 4;
    oneSided.active = 1;
    oneSided.components[2].active = 1;
    oneSided.components[2].oneSided = 1;
    job.builder().append("NPD", oneSided);
  }
  job.builder().scheme("P");
  job.builder().nodalForce(1, 2, 0, 0, -100);
  job.header().planeInXZ = 1;
}

// A cable left out and a support component that lifts keep the pattern of
// the matrix, so the sparse factorisation is analysed once for the whole
// iteration, and it gives the band elimination's results.
TEST(NonlinearStatics, SparseWayKeepsItsAnalysisAndGivesTheBandsResults) {
  struct Model {
    const char* name;
    ModelKind kind;
    void (*write)(PreparedJob&);
  };
  const Model models[] = {
      {"cable", ModelKind::PlaneTruss, [](PreparedJob& j) { writePanel(j, true); }},
      {"one-sided support", ModelKind::PlaneFrame, [](PreparedJob& j) { writeBeam(j, true); }},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    TempFolder dir;
    std::vector<IterativeRun> runs;
    for (const bool sparse : {true, false}) {
      PreparedJob job(dir.path(), sparse ? "RZADKA" : "PASMO", m.kind);
      m.write(job);
      nonlinearStatics(job);
      runs.push_back(test::runIterative(job, kDefaultScratchMemoryBudget, sparse));
      ASSERT_EQ(runs.back().outcome.end, RunEnd::Computed) << runs.back().outcome.reason;
    }
    EXPECT_EQ(runs[0].sparseAnalyses, 1);
    EXPECT_EQ(runs[0].messages, runs[1].messages);
    EXPECT_EQ(runs[0].log, runs[1].log);
    expectSameDisplacements(runs[0], runs[1]);
    ASSERT_EQ(runs[0].barForces.size(), runs[1].barForces.size());
    for (std::size_t b = 0; b < runs[1].barForces.size(); ++b) expectSameForces(runs[0].barForces[b], runs[1].barForces[b]);
  }
}

TEST(NonlinearStatics, OneSidedSupportThatLiftsActsAsIfItWereNotThere) {
  TempFolder dir;
  PreparedJob job(dir.path(), "BELKA", ModelKind::PlaneFrame);
  writeBeam(job, true);
  nonlinearStatics(job);
  const IterativeRun r = test::runIterative(job);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;

  PreparedJob linear(dir.path(), "WSPORNIK", ModelKind::PlaneFrame);
  writeBeam(linear, false);
  const IterativeRun reference = test::runIterative(linear);
  expectSameDisplacements(r, reference);
  EXPECT_GT(r.displacements[3].values[2], 0);  // it did lift
  ASSERT_EQ(r.barForces.size(), 3u);
  for (std::size_t b = 0; b < 3; ++b) expectSameForces(r.barForces[b], reference.barForces[b]);
  ASSERT_EQ(r.reactions.size(), 3u);
  EXPECT_EQ(r.reactions[2].reactions[2], 0);
  expectNear(r.reactions[1].reactions[2], reference.reactions[1].reactions[2], 1e-9);
}

// A plane-truss bar of 4 m pinned at node 1; node 2 stands on a rigid
// support in UZ and in UX, the UX component with a gap of 5 mm in +X (its
// start far behind), the UZ component one-sided. Scheme 1 pushes node 2 half the gap along X, scheme 2
// twice the gap; both press it down by 10 kN.
TEST(NonlinearStatics, GapClosesUnderTheLoadThatSpansItAndOtherReactionsStayPut) {
  TempFolder dir;
  PreparedJob job(dir.path(), "LUZ", ModelKind::PlaneTruss);
  job.node(0, 0, 0), job.node(4, 0, 0);
  job.bar(1, 2);
  job.builder().material();
  job.builder().section("Pręt", test::kTrussAreaCm2, 0);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  job.builder().rigidSupport(2, {1, 0, 1, 0, 0, 0});
  TNonlinearSupportRec gap;
  gap.node = 2;
  gap.active = 1;
  gap.components[0].active = 1;
  gap.components[0].gap = 1;
  gap.components[0].gapStart = -1000;
  gap.components[0].gapEnd = 5;
  // A bearing that only pushes: pressed by the load, it keeps acting.
  gap.components[2].active = 1;
  gap.components[2].oneSided = 1;
  job.builder().append("NPD", gap);
  const double kBar = test::kSteelE * test::kTrussAreaCm2 / 1e4 / 4;
  const double g = 0.005, kSupport = 1e10;
  const float pushes[2] = {static_cast<float>(0.5 * kBar * g), static_cast<float>(2 * kBar * g)};
  for (int c = 1; c <= 2; ++c) {
    job.builder().scheme("H");
    job.builder().nodalForce(c, 2, pushes[c - 1], 0, -10);
  }
  job.header().planeInXZ = 1;
  nonlinearStatics(job);
  const IterativeRun r = test::runIterative(job);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  ASSERT_EQ(r.displacements.size(), 4u);
  ASSERT_EQ(r.reactions.size(), 4u);

  // The bar in series with the spring that pins node 1.
  const double kSeries = kBar * kSupport / (kBar + kSupport);
  // Reactions of node 2 (the second support) in cases 1 and 2.
  const TReactionRec& open = r.reactions[1];
  const TReactionRec& closed = r.reactions[3];
  // Open: the bar alone holds node 2, the gap component carries nothing.
  expectNear(r.displacements[1].values[0], pushes[0] / kSeries, 1e-9);
  EXPECT_EQ(open.reactions[0], 0);
  // Closed: the support acts from the end of the gap on.
  const double u = (pushes[1] + kSupport * g) / (kSeries + kSupport);
  expectNear(r.displacements[3].values[0], u, 1e-9);
  expectNear(closed.reactions[0], -kSupport * (u - g), 1e-6);
  expectNear(closed.reactions[0], -(pushes[1] - kBar * g), 1e-5);
  // The vertical reaction is the load, in every step of both cases.
  expectNear(open.reactions[2], 10, 1e-9);
  expectNear(closed.reactions[2], 10, 1e-9);
}

// A stiff beam of 6 m in six bars on one-sided Winkler subsoil (1 m wide,
// C = 10 MPa/m: node springs of k = 5000 kN/m at the beam's ends and 2k
// inside), loaded by P = 100 kN at 1 m. As a rigid beam: the linear
// solution lifts the last two nodes; without them the fifth lifts as well;
// without those three the rest stays pressed: w = P/k (-4/13, -11/52,
// -3/26, -1/52, 1/13, 9/52, 7/26). A separate soft cantilever, loaded at
// its tip, moves far more than the beam, so the largest translation
// settles at once and only the switches tell that the beam has not. A
// layered-subsoil spring without stiffness sits among the spring records.
TEST(NonlinearStatics, StiffBeamOnOneSidedSubsoilLiftsItsFarEndAsByHand) {
  for (ModelKind kind : {ModelKind::Grillage, ModelKind::PlaneFrame}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempFolder dir;
    PreparedJob job(dir.path(), "PODLOZE", kind);
    for (int i = 0; i <= 6; ++i) job.node(i, 0, 0);
    job.node(20, 0, 0), job.node(21, 0, 0);
    for (int i = 1; i <= 6; ++i) job.bar(i, i + 1);
    TBarRec cantilever;
    cantilever.firstNode = 8;
    cantilever.secondNode = 9;
    cantilever.material = 1;
    cantilever.section = 2;
    job.bar(cantilever);
    job.builder().material();
    job.builder().section("Ława", 10000, 1e9);
    job.builder().section("Pręt", 50, 1);
    const ComponentFlags hold = kind == ModelKind::Grillage ? ComponentFlags{0, 0, 0, 1, 0, 0}
                                                             : ComponentFlags{1, 0, 0, 0, 0, 0};
    job.builder().rigidSupport(4, hold);
    job.builder().rigidSupport(8, {1, 1, 1, 1, 1, 1});
    TSubsoilTypeRec soil;
    soil.description = "Jednostronne";
    soil.oneSided = 1;
    soil.bedding = 10;
    job.builder().append("TGR", soil);
    for (int b = 1; b <= 6; ++b) {
      TSubsoilElementRec e;
      e.bar = b;
      e.subsoilType = 1;
      job.builder().append("EGR", e);
    }
    TSubsoilSpringRec layered;
    layered.node = 1;
    job.builder().append("WGR", layered);
    job.builder().scheme("P");
    job.builder().nodalForce(1, 2, 0, 0, -100);
    job.builder().nodalForce(1, 9, 0, 0, -10);
    job.header().planeInXZ = 1;
    job.header().subsoilKind = kWinklerSubsoilKind;
    nonlinearStatics(job);

    const IterativeRun r = test::runIterative(job);
    ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.displacements.size(), 9u);
    const double k = 5000, p = 100 / k;
    const double w[7] = {-4.0 / 13, -11.0 / 52, -3.0 / 26, -1.0 / 52, 1.0 / 13, 9.0 / 52, 7.0 / 26};
    for (std::size_t n = 0; n < 7; ++n) expectNear(r.displacements[n].values[2], w[n] * p, 1e-3);
    // Three switching steps and the check that nothing switched any more.
    EXPECT_EQ(r.log.substr(0, 10), "    1    3");

    // Spring forces k w in the direction normal to the soil; the lifted
    // nodes carry none.
    ASSERT_EQ(r.subsoil.size(), 6u);
    const std::size_t normal = subsoilNormalDirection(kind);
    for (std::size_t e = 0; e < 6; ++e)
      for (std::size_t end = 0; end < 2; ++end) {
        const std::size_t node = e + end;
        const double expected = w[node] < 0 ? k * w[node] * p : 0.0;
        expectNear(r.subsoil[e].forces[3 * end + normal], expected, 2e-3, 1e-6);
      }
  }
}

}  // namespace
}  // namespace tarvo

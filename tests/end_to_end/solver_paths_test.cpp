// The ways through the solution of a whole job: the sparse factorisation in
// memory against the band elimination, the out-of-core path with its row
// files against the in-core one, a negative pivot that is warned about but
// solved, and a mechanism that is stopped with its node, on either way.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/end_to_end/solved_job.h"
#include "tests/support/temp_folder.h"

namespace tarvo::test {
namespace {

// A space frame two bays by one, `storeys` storeys of 3 m, clamped feet,
// and `schemes` schemes of different forces at different nodes.
void spaceFrame(JobBuilder& b, int storeys, int schemes) {
  b.material();
  b.section("HEB", 60, 4000);
  const double xs[3] = {0, 5, 10}, ys[2] = {0, 6};
  auto node = [](int i, int j, int k) { return 1 + i + 3 * j + 6 * k; };
  for (int k = 0; k <= storeys; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) b.node(xs[i], ys[j], 3.0 * k);
  for (int k = 1; k <= storeys; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        b.bar(node(i, j, k - 1), node(i, j, k));
        if (i > 0) b.bar(node(i - 1, j, k), node(i, j, k));
        if (j > 0) b.bar(node(i, j - 1, k), node(i, j, k));
      }
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) b.rigidSupport(node(i, j, 0), {1, 1, 1, 1, 1, 1});
  const int top = 6 * storeys;
  for (int s = 1; s <= schemes; ++s) {
    b.scheme(std::string("S").append(std::to_string(s)));
    const int at = 7 + (s * 5) % top;
    b.nodalForce(s, at, static_cast<float>(s % 7), static_cast<float>(3 - s % 5), static_cast<float>(-10 - s),
                 0, static_cast<float>(s % 3), 0);
  }
}

SolvedJob solveSpaceFrame(int schemes, std::int32_t divisor, bool sparse = true) {
  TempFolder dir;
  JobBuilder b(dir.path(), "RAMA", ModelKind::SpaceFrame);
  spaceFrame(b, 10, schemes);
  return prepareAndSolve(b, {divisor, true, sparse});
}

// A building of n x n bays of 6 m x 5 m and `storeys` storeys of 3.5 m,
// clamped feet, three schemes: gravity at every floor node, wind along X,
// wind along Y at the facades.
void squareBuilding(JobBuilder& b, int n, int storeys) {
  b.material();
  b.section("HEB", 100, 10000);
  auto node = [n](int i, int j, int k) { return 1 + i + (n + 1) * (j + (n + 1) * k); };
  for (int k = 0; k <= storeys; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) b.node(6.0 * i, 5.0 * j, 3.5 * k);
  for (int k = 1; k <= storeys; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        b.bar(node(i, j, k - 1), node(i, j, k));
        if (i > 0) b.bar(node(i - 1, j, k), node(i, j, k));
        if (j > 0) b.bar(node(i, j - 1, k), node(i, j, k));
      }
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) b.rigidSupport(node(i, j, 0), {1, 1, 1, 1, 1, 1});
  const int gravity = b.scheme("G"), windX = b.scheme("WX"), windY = b.scheme("WY");
  for (int k = 1; k <= storeys; ++k)
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        b.nodalForce(gravity, node(i, j, k), 0, 0, -30);
        if (i == 0) b.nodalForce(windX, node(i, j, k), 4, 0, 0);
        if (j == 0) b.nodalForce(windY, node(i, j, k), 0, 3, 0);
      }
}

SolvedJob solveBuilding(std::int32_t divisor, bool sparse) {
  TempFolder dir;
  JobBuilder b(dir.path(), "BUDYNEK", ModelKind::SpaceFrame);
  squareBuilding(b, 7, 9);
  return prepareAndSolve(b, {divisor, true, sparse});
}

// 640 nodes: enough equations for the nested-dissection order.
TEST(EndToEndSolverPaths, BuildingGivesTheSameResultsOnEveryWay) {
  const SolvedJob band = solveBuilding(0, false);
  ASSERT_EQ(band.outcome.end, RunEnd::Computed) << band.outcome.reason;
  ASSERT_GT(band.header.equationCount, 3000);
  const SolvedJob sparse = solveBuilding(0, true);
  ASSERT_EQ(sparse.outcome.end, RunEnd::Computed) << sparse.outcome.reason;
  EXPECT_TRUE(sparse.messages.empty());
  EXPECT_EQ(sparse.halfBand, band.halfBand);
  EXPECT_EQ(sparse.blockRows, band.blockRows);
  expectCloseResults(sparse, band);
  const SolvedJob outOfCore = solveBuilding(3, true);
  ASSERT_EQ(outOfCore.outcome.end, RunEnd::Computed) << outOfCore.outcome.reason;
  expectSameResults(outOfCore, band);
}

// Rows of b + c values fill one 100-value record of the row files at
// b + c = 100 and spill into a second at 101; divisors 2..5 split the
// equations into blocks whose last one is partly empty.
TEST(EndToEndSolverPaths, OutOfCoreResultsEqualTheInCoreOnes) {
  const SolvedJob probe = solveSpaceFrame(1, 0);
  ASSERT_EQ(probe.outcome.end, RunEnd::Computed) << probe.outcome.reason;
  const int band = probe.halfBand;
  const std::int64_t N = probe.header.equationCount;
  ASSERT_LT(band, 99);
  bool partialBlock = false;
  for (const int width : {100, 101}) {
    const int cases = width - band;
    SCOPED_TRACE("b + c = " + std::to_string(width));
    const SolvedJob inCore = solveSpaceFrame(cases, 0, false);
    ASSERT_EQ(inCore.outcome.end, RunEnd::Computed) << inCore.outcome.reason;
    ASSERT_EQ(inCore.casesPerSolve, cases);
    ASSERT_EQ(inCore.blockRows, N);
    const SolvedJob sparse = solveSpaceFrame(cases, 0);
    ASSERT_EQ(sparse.outcome.end, RunEnd::Computed) << sparse.outcome.reason;
    expectCloseResults(sparse, inCore);
    for (std::int32_t divisor = 2; divisor <= 5; ++divisor) {
      SCOPED_TRACE("divisor " + std::to_string(divisor));
      const SolvedJob outOfCore = solveSpaceFrame(cases, divisor);
      ASSERT_EQ(outOfCore.outcome.end, RunEnd::Computed) << outOfCore.outcome.reason;
      ASSERT_EQ(outOfCore.blockRows, N / divisor);
      partialBlock = partialBlock || N % outOfCore.blockRows != 0;
      expectSameResults(inCore, outOfCore);
    }
  }
  EXPECT_TRUE(partialBlock) << "no divisor left the last block partly empty, N = " << N;
}

// A cantilever whose tip rests on an elastic support of negative stiffness
// -2 x 3EI / L³: the system is not positive definite, the run warns and
// still gives w = P / (3EI / L³ + k).
TEST(EndToEndSolverPaths, NegativePivotIsWarnedAboutAndSolved) {
  TempFolder dir;
  JobBuilder b(dir.path(), "UJEMNA", ModelKind::PlaneFrame);
  b.header().planeInXZ = 1;
  b.material();
  b.section("IPE", 50, 3000);
  const double L = 4, P = 10, EI = kSteelE * 3000 / 1e8;
  b.node(0, 0, 0);
  b.node(L, 0, 0);
  b.bar(1, 2);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  TSupportTypeRec elastic;
  elastic.description = "Podatna ";
  elastic.supportKind = static_cast<std::uint8_t>(SupportKind::Elastic);
  elastic.fixed = {0, 0, 1, 0, 0, 0};
  elastic.translationStiffness[2] = static_cast<float>(-2 * 3 * EI / (L * L * L) / 1000);  // kN/mm
  TSupportRec support;
  support.node = 2;
  support.supportType = static_cast<std::uint8_t>(b.supportType(elastic));
  support.fixed = elastic.fixed;
  b.support(support);
  b.nodalForce(b.scheme("P"), 2, 0, 0, static_cast<float>(-P));

  for (const bool sparse : {true, false}) {
    SCOPED_TRACE(sparse ? "sparse" : "band");
    const SolvedJob r = prepareAndSolve(b, {0, true, sparse});
    ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], (SolverMessage{"UWAGA", "Układ niestabilny", "Rozwiązanie niepewne"}));
    EXPECT_EQ(r.header.unstable, 1);
    const double k = static_cast<double>(elastic.translationStiffness[2]) * 1000;
    const double w = -P / (3 * EI / (L * L * L) + k);
    expectRelative(r.displacement(1, 2).values[2], w, springTolerance(3 * EI / (L * L * L) * (1 + L * L)), "tip UZ");
  }
}

// A square of four truss bars without a diagonal sways freely: the solve
// stops at the first equation of the sway and names its node.
TEST(EndToEndSolverPaths, MechanismIsReportedWithItsNode) {
  TempFolder dir;
  JobBuilder b(dir.path(), "MECHANIZM", ModelKind::PlaneTruss);
  b.header().planeInXZ = 1;
  b.material();
  b.section("L", 20, 100);
  b.node(0, 0, 0);
  b.node(4, 0, 0);
  b.node(4, 0, 3);
  b.node(0, 0, 3);
  b.bar(1, 2);
  b.bar(2, 3);
  b.bar(3, 4);
  b.bar(4, 1);
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(2, {0, 0, 1, 0, 0, 0});
  b.nodalForce(b.scheme("H"), 4, 5, 0, 0);

  const SolvedJob band = prepareAndSolve(b, {0, false, false});
  EXPECT_EQ(band.outcome.end, RunEnd::DataError);
  ASSERT_EQ(band.messages.size(), 1u);
  EXPECT_EQ(band.messages[0].title, "BŁĄD");
  EXPECT_EQ(band.messages[0].text, "Macierz osobliwa, brak rozwiązania");
  // Only the top nodes can sway; which of them is met first depends on the
  // numbering the preparation chose.
  EXPECT_TRUE(band.messages[0].detail == "(wezeł/element: 3/0)" ||
              band.messages[0].detail == "(wezeł/element: 4/0)")
      << band.messages[0].detail;
  const SolvedJob sparse = prepareAndSolve(b, {0, false, true});
  EXPECT_EQ(sparse.outcome.end, RunEnd::DataError);
  EXPECT_EQ(sparse.messages, band.messages);
}

}  // namespace
}  // namespace tarvo::test

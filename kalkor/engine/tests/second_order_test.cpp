// Second-order theory through whole runs: a cantilever column under an
// axial and a small lateral force against the closed form of its tip
// deflection, the same column just above its critical load, and a case
// whose system is singular followed by a case that is not.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "jobfiles/switched_records.h"
#include "kalkor/engine/tests/iteration_fixture.h"
#include "platform/core/cp1250.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::IterativeRun;
using test::kFrameAreaCm2;
using test::kFrameInertiaCm4;
using test::kSteelE;
using test::PreparedJob;
using test::TempFolder;

constexpr double kL = 4;
constexpr int kBars = 4;
constexpr double kH = 10;
const double kEI = kSteelE * kFrameInertiaCm4 / 1e8;
// Euler load of a cantilever: pi² EI / (2 L)².
const double kCritical = std::numbers::pi * std::numbers::pi * kEI / (4 * kL * kL);

// A column of a plane frame in XZ, clamped at its foot, in equal bars; the
// top carries P downwards and H along X.
struct Column {
  double length = kL;
  int bars = kBars;
  double areaCm2 = kFrameAreaCm2, inertiaCm4 = kFrameInertiaCm4;
  double P = 0, H = kH;
};

IterativeRun runColumn(const Column& c, int iterationLimit = 10, bool sparse = true) {
  TempFolder dir;
  PreparedJob job(dir.path(), "SLUP", ModelKind::PlaneFrame);
  for (int i = 0; i <= c.bars; ++i) job.node(0, 0, c.length * i / c.bars);
  for (int i = 1; i <= c.bars; ++i) job.bar(i, i + 1);
  job.builder().material();
  job.builder().section("IPE", c.areaCm2, c.inertiaCm4);
  job.builder().rigidSupport(1, {1, 1, 1, 1, 1, 1});
  job.builder().scheme("P+H");
  job.builder().nodalForce(1, c.bars + 1, static_cast<float>(c.H), 0, static_cast<float>(-c.P));
  job.header().planeInXZ = 1;
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  job.header().staticIterationLimit = static_cast<std::uint8_t>(iterationLimit);
  job.header().iterationAccuracy = 0.1f;
  return test::runIterative(job, kDefaultScratchMemoryBudget, sparse);
}

IterativeRun runColumn(double P, int iterationLimit = 10, bool sparse = true) {
  return runColumn(Column{.P = P}, iterationLimit, sparse);
}

TEST(SecondOrder, CantileverTipDeflectionFollowsTheAmplifiedClosedForm) {
  for (double ratio : {0.3, 0.6, 0.9}) {
    SCOPED_TRACE(ratio);
    // The load is a 4-byte real in its file.
    const double P = static_cast<float>(ratio * kCritical);
    const IterativeRun r = runColumn(P);
    ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
    EXPECT_TRUE(r.messages.empty()) << r.messages.front().text;
    ASSERT_EQ(r.displacements.size(), static_cast<std::size_t>(kBars + 1));
    const double u = kL * std::sqrt(P / kEI);
    const double linear = kH * kL * kL * kL / (3 * kEI);
    const double expected = linear * 3 * (std::tan(u) - u) / (u * u * u);
    // Four bars bending as beam-columns: the closed form to the
    // iteration's accuracy even near the critical load.
    test::expectNear(r.displacements[kBars].values[0], expected, 2e-3);
    // The first solve, the one under the axial forces and a check that it
    // changed nothing more.
    EXPECT_EQ(r.log, "    1    2     0.00\r\n");
  }
}

// The bars of a plane frame in XZ bend about z': end forces Fy' and Mz'.
constexpr std::size_t kShear1 = 1, kMoment1 = 5, kShear2 = 7, kMoment2 = 11;

// The end forces balance the deformed column: in one bar (I 80, L = 3 m,
// H = 1 kN, P = 20 kN) the free top carries no moment and the shear H, and
// the foot the moment H L + P delta of the solver's own tip deflection.
TEST(SecondOrder, EndForcesOfOneBarBalanceTheDeformedCantilever) {
  const Column c{.length = 3, .bars = 1, .areaCm2 = 7.57, .inertiaCm4 = 77.8, .P = 20, .H = 1};
  const IterativeRun r = runColumn(c);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  ASSERT_EQ(r.barForces.size(), 1u);
  ASSERT_EQ(r.displacements.size(), 2u);
  const double delta = r.displacements[1].values[0];
  const double EI = kSteelE * c.inertiaCm4 / 1e8;
  // Amplified by about 1 / (1 - P / Pcr) = 1.84 over H L³ / 3EI.
  EXPECT_GT(delta, 1.8 * c.H * c.length * c.length * c.length / (3 * EI));
  const auto& f = r.barForces[0].endForces;
  const double HL = c.H * c.length;
  test::expectNear(std::fabs(f[kMoment1]), HL + c.P * delta, 1e-6);
  EXPECT_NEAR(f[kMoment2], 0, 1e-9 * HL);
  EXPECT_NEAR(std::fabs(f[kShear2]), c.H, 1e-9 * HL);
  EXPECT_NEAR(std::fabs(f[kShear1]), c.H, 1e-9 * HL);
}

// Eight bars of HEB 200, L = 4 m, P = 600 kN, H = 5 kN: the foot's moment
// is the closed form H L tan(u) / u, u = L sqrt(P / EI), and at every
// unloaded joint the end moments of the two bars cancel.
TEST(SecondOrder, EndForcesOfAColumnInBarsFollowTheClosedFormAndCancelAtJoints) {
  const Column c{.length = 4, .bars = 8, .areaCm2 = 78.1, .inertiaCm4 = 5696, .P = 600, .H = 5};
  const IterativeRun r = runColumn(c);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  ASSERT_EQ(r.barForces.size(), 8u);
  const double EI = kSteelE * c.inertiaCm4 / 1e8;
  const double u = c.length * std::sqrt(c.P / EI), HL = c.H * c.length;
  test::expectNear(std::fabs(r.barForces[0].endForces[kMoment1]), HL * std::tan(u) / u, 5e-4);
  EXPECT_NEAR(r.barForces[7].endForces[kMoment2], 0, 1e-9 * HL);
  for (std::size_t b = 0; b + 1 < r.barForces.size(); ++b) {
    SCOPED_TRACE(b + 1);
    const auto& lower = r.barForces[b].endForces;
    const auto& upper = r.barForces[b + 1].endForces;
    // More than the first-order H (L - z) at the joint's height z.
    EXPECT_GT(std::fabs(lower[kMoment2]), c.H * c.length * (1 - (b + 1.0) / c.bars));
    EXPECT_NEAR(lower[kMoment2] + upper[kMoment1], 0, 1e-9 * HL);
    EXPECT_NEAR(lower[kShear2] + upper[kShear1], 0, 1e-9 * HL);
  }
}

TEST(SecondOrder, JustAboveTheCriticalLoadTheCaseEndsWithItsWarning) {
  const IterativeRun r = runColumn(1.05 * kCritical, 7);
  ASSERT_NE(r.outcome.end, RunEnd::Failed) << r.outcome.reason;
  ASSERT_FALSE(r.messages.empty());
  EXPECT_EQ(r.messages.front(), (SolverMessage{"UWAGA", "Obciążenie większe od krytycznego", ""}));
  EXPECT_FALSE(r.said("Dokładność rozwiązania"));
  EXPECT_EQ(r.log, "    1    8" + utf8ToCp1250("  Za duże") + "\r\n");
  // The frame bars of a case above the critical load carry nothing.
  ASSERT_EQ(r.barForces.size(), static_cast<std::size_t>(kBars));
  for (const TBarForcesRec& f : r.barForces)
    for (double v : f.endForces) EXPECT_EQ(v, 0);
}

// The sparse factorisation keeps its ordering and symbolic analysis through
// the iterations and gives the band's displacements; above the critical
// load both ways end the case alike.
TEST(SecondOrder, SparseAndBandWaysAgree) {
  const double P = static_cast<float>(0.9 * kCritical);
  const IterativeRun sparse = runColumn(P, 10, true);
  const IterativeRun band = runColumn(P, 10, false);
  ASSERT_EQ(sparse.outcome.end, RunEnd::Computed) << sparse.outcome.reason;
  ASSERT_EQ(band.outcome.end, RunEnd::Computed) << band.outcome.reason;
  EXPECT_EQ(sparse.sparseAnalyses, 1);
  EXPECT_EQ(band.sparseAnalyses, 0);
  EXPECT_EQ(sparse.log, band.log);
  ASSERT_EQ(sparse.displacements.size(), band.displacements.size());
  for (std::size_t k = 0; k < band.displacements.size(); ++k)
    for (std::size_t j = 0; j < 6; ++j)
      test::expectNear(sparse.displacements[k].values[j], band.displacements[k].values[j], 1e-9, 1e-15);

  const IterativeRun above = runColumn(1.05 * kCritical, 7, true);
  const IterativeRun aboveBand = runColumn(1.05 * kCritical, 7, false);
  ASSERT_FALSE(above.messages.empty());
  EXPECT_EQ(above.messages, aboveBand.messages);
  EXPECT_EQ(above.log, aboveBand.log);
}

// A braced plane-truss frame whose brace is switched off in scheme 1: a
// mechanism, so the pivot of its sway vanishes. Scheme 2 keeps the brace.
void writeBracedFrame(PreparedJob& job, bool withSchemeOne) {
  job.node(0, 0, 0), job.node(0, 0, 3), job.node(4, 0, 3), job.node(4, 0, 0);
  job.bar(1, 2), job.bar(2, 3), job.bar(3, 4), job.bar(1, 3);
  job.builder().material();
  job.builder().section("Pręt", test::kTrussAreaCm2, 0);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 0, 0});
  job.builder().rigidSupport(4, {1, 0, 1, 0, 0, 0});
  job.header().planeInXZ = 1;
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  job.header().staticIterationLimit = 10;
  job.header().iterationAccuracy = 0.1f;
  if (withSchemeOne) {
    job.builder().scheme("Bez stężenia");
    job.builder().nodalForce(1, 2, 20, 0, -100);
    job.builder().append("ZMC", TSwitchedBarRec{4, 1});
  }
  const int scheme = job.builder().scheme("Ze stężeniem");
  job.builder().nodalForce(scheme, 2, 20, 0, -100);
  job.builder().nodalForce(scheme, 3, 0, 0, -100);
}

TEST(SecondOrder, VanishedPivotEndsItsCaseAndTheNextCaseIsSolvedAsAlone) {
  TempFolder dir;
  PreparedJob both(dir.path(), "DWA", ModelKind::PlaneTruss);
  writeBracedFrame(both, true);
  // Every scratch record on disk, so nothing the run still needs may go.
  const IterativeRun r = test::runIterative(both, 0);
  ASSERT_EQ(r.outcome.end, RunEnd::Computed) << r.outcome.reason;
  EXPECT_TRUE(r.said("Obciążenie większe od krytycznego"));
  EXPECT_FALSE(r.said("Macierz osobliwa, brak rozwiązania"));

  PreparedJob alone(dir.path(), "JEDEN", ModelKind::PlaneTruss);
  writeBracedFrame(alone, false);
  const IterativeRun reference = test::runIterative(alone);
  ASSERT_EQ(reference.outcome.end, RunEnd::Computed) << reference.outcome.reason;

  ASSERT_EQ(r.displacements.size(), 8u);
  ASSERT_EQ(reference.displacements.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    for (double v : r.displacements[k].values) EXPECT_EQ(v, 0);  // no solution, no displacement
    for (std::size_t j = 0; j < 6; ++j)
      test::expectNear(r.displacements[4 + k].values[j], reference.displacements[k].values[j], 1e-9, 1e-15);
  }
  const std::string lines = "    1   11" + utf8ToCp1250("  Za duże") + "\r\n";
  EXPECT_EQ(r.log.substr(0, lines.size()), lines);
  EXPECT_EQ(r.log.substr(lines.size()), "    2" + reference.log.substr(5));
}

// A sway portal: two HEB 200 columns of 4 m clamped at their feet (A =
// 78.1 cm², I = 5696 cm⁴), an IPE 300 beam of 6 m (53.8 cm², 8356 cm⁴),
// 1000 kN down on each top and 5 kN/m of wind along X on the left column.
// Each member in `parts` equal bars; the member ends' listed forces are
// those of its first bar's start and its last bar's end.
IterativeRun runPortal(int parts) {
  TempFolder dir;
  PreparedJob job(dir.path(), "RAMA", ModelKind::PlaneFrame);
  const int foot1 = job.node(0, 0, 0);
  for (int i = 1; i <= parts; ++i) job.node(0, 0, 4.0 * i / parts);
  for (int i = 1; i < parts; ++i) job.node(6.0 * i / parts, 0, 4);
  for (int i = 0; i <= parts; ++i) job.node(6, 0, 4 - 4.0 * i / parts);
  const int top1 = foot1 + parts, top2 = top1 + parts, foot2 = top2 + parts;
  for (int n = foot1; n < foot2; ++n) {
    TBarRec b;
    b.firstNode = n;
    b.secondNode = n + 1;
    b.material = 1;
    b.section = n >= top1 && n < top2 ? 2 : 1;
    job.bar(b);
  }
  job.builder().material();
  job.builder().section("HEB 200", 78.1, 5696);
  job.builder().section("IPE 300", 53.8, 8356);
  job.builder().rigidSupport(foot1, {1, 1, 1, 1, 1, 1});
  job.builder().rigidSupport(foot2, {1, 1, 1, 1, 1, 1});
  const int scheme = job.builder().scheme("P+W");
  job.builder().nodalForce(scheme, top1, 0, 0, -1000);
  job.builder().nodalForce(scheme, top2, 0, 0, -1000);
  const int wind = job.builder().lineLoadType("W", 5, 0, 0);
  for (int b = 1; b <= parts; ++b) job.builder().barLineLoad(scheme, b, wind);
  job.header().planeInXZ = 1;
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  job.header().staticIterationLimit = 30;
  job.header().iterationAccuracy = 0.0001f;
  return test::runIterative(job);
}

// One bar per member bends as the beam-column under its span loads, so it
// lists the member ends' forces of eight bars per member: every end force
// of the three members to 0.1 %.
TEST(SecondOrder, SwayPortalOfOneBarPerMemberListsTheEndForcesOfEightBars) {
  const IterativeRun one = runPortal(1), eight = runPortal(8);
  ASSERT_EQ(one.outcome.end, RunEnd::Computed) << one.outcome.reason;
  ASSERT_EQ(eight.outcome.end, RunEnd::Computed) << eight.outcome.reason;
  ASSERT_EQ(one.barForces.size(), 3u);
  ASSERT_EQ(eight.barForces.size(), 24u);
  double scale = 0;
  for (const auto& r : one.barForces)
    for (double f : r.endForces) scale = std::max(scale, std::fabs(f));
  for (std::size_t member = 0; member < 3; ++member) {
    SCOPED_TRACE(member + 1);
    const auto& whole = one.barForces[member].endForces;
    const auto& first = eight.barForces[8 * member].endForces;
    const auto& last = eight.barForces[8 * member + 7].endForces;
    for (std::size_t j = 0; j < 12; ++j) {
      const double divided = j < 6 ? first[j] : last[j];
      EXPECT_NEAR(whole[j], divided, 1e-3 * std::fabs(divided) + 1e-9 * scale) << j;
    }
  }
  // The sway itself, amplified over first order, agrees too.
  test::expectNear(one.displacements[1].values[0], eight.displacements[8].values[0], 1e-3);
}

// A beam on a pin and a roller without axial load in a second-order job:
// its axial force is 0, so its matrices and its span loads' forces stay
// those of first order, and its results are those of a linear run to the
// last bit.
TEST(SecondOrder, ABarWithoutAxialForceGivesTheFirstOrderResultsExactly) {
  auto run = [](AnalysisKind kind) {
    TempFolder dir;
    PreparedJob job(dir.path(), "BELKA", ModelKind::PlaneFrame);
    job.node(0, 0, 0), job.node(5, 0, 0);
    job.bar(1, 2);
    job.builder().material();
    job.builder().section("HEB 200", 78.1, 5696);
    job.builder().rigidSupport(1, {1, 1, 1, 1, 0, 1});
    job.builder().rigidSupport(2, {0, 1, 1, 1, 0, 1});
    const int scheme = job.builder().scheme("q");
    const int q = job.builder().lineLoadType("q", 0, 0, -10);
    job.builder().barLineLoad(scheme, 1, q);
    job.builder().nodalForce(scheme, 2, 0, 0, -3, 0, 4);
    job.header().planeInXZ = 1;
    job.header().analysisKind = static_cast<std::uint8_t>(kind);
    job.header().staticIterationLimit = 10;
    job.header().iterationAccuracy = 0.0001f;
    return test::runIterative(job);
  };
  const IterativeRun linear = run(AnalysisKind::Linear), second = run(AnalysisKind::SecondOrder);
  ASSERT_EQ(linear.outcome.end, RunEnd::Computed) << linear.outcome.reason;
  ASSERT_EQ(second.outcome.end, RunEnd::Computed) << second.outcome.reason;
  ASSERT_EQ(second.barForces.size(), 1u);
  EXPECT_EQ(second.barForces[0].endForces[0], 0);
  EXPECT_EQ(second.barForces[0].endForces, linear.barForces[0].endForces);
  EXPECT_EQ(second.barForces[0].intensities, linear.barForces[0].intensities);
  ASSERT_EQ(second.displacements.size(), linear.displacements.size());
  for (std::size_t n = 0; n < linear.displacements.size(); ++n)
    EXPECT_EQ(second.displacements[n].values, linear.displacements[n].values) << n;
}

// A member of HEB 200 (I = 5696 cm⁴), 4 m along X, in `parts` equal bars:
// UX, UZ and RY held at its start, UZ and RY at its end (`propped`: the end
// turns freely), 5 kN/m down along it and P pressing along it at its end.
struct Member {
  double P = 0;
  int parts = 1;
  bool propped = false;
  double outOfPlaneCm4 = 5696;  // I about the axis in the frame's plane
};

constexpr double kMemberL = 4, kMemberQ = 5;
const double kMemberEI = kSteelE * 5696 / 1e8;
// The member's own critical forces: clamped at both ends 4 pi² EI / L²;
// clamped and propped where tan kL = kL, kL = 4.4934.
const double kClampedCritical = 4 * std::numbers::pi * std::numbers::pi * kMemberEI / (kMemberL * kMemberL);
const double kProppedCritical = 4.4934094579090642 * 4.4934094579090642 * kMemberEI / (kMemberL * kMemberL);

IterativeRun runMember(const Member& m) {
  TempFolder dir;
  PreparedJob job(dir.path(), "PRET", ModelKind::PlaneFrame);
  for (int i = 0; i <= m.parts; ++i) job.node(kMemberL * i / m.parts, 0, 0);
  for (int i = 1; i <= m.parts; ++i) job.bar(i, i + 1);
  job.builder().material();
  TSectionRec section;
  section.name = "HEB 200";
  section.area = section.shearAreaY = section.shearAreaZ = 78.1;
  section.inertiaZ = 5696;
  section.inertiaY = m.outOfPlaneCm4;
  section.torsionConstant = 59.3;
  job.builder().section(section);
  job.builder().rigidSupport(1, {1, 0, 1, 0, 1, 0});
  job.builder().rigidSupport(m.parts + 1, {0, 0, 1, 0, m.propped ? std::uint8_t{0} : std::uint8_t{1}, 0});
  const int scheme = job.builder().scheme("q+P");
  const int q = job.builder().lineLoadType("q", 0, 0, -static_cast<float>(kMemberQ));
  for (int b = 1; b <= m.parts; ++b) job.builder().barLineLoad(scheme, b, q);
  job.builder().nodalForce(scheme, m.parts + 1, -static_cast<float>(m.P), 0, 0);
  job.header().planeInXZ = 1;
  job.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
  job.header().staticIterationLimit = 10;
  job.header().iterationAccuracy = 0.0001f;
  return test::runIterative(job);
}

// The case ends at its first solve under the axial forces; whatever the
// solve, no bar lists a force.
void expectEndedAboveCritical(const IterativeRun& r) {
  ASSERT_NE(r.outcome.end, RunEnd::Failed) << r.outcome.reason;
  ASSERT_FALSE(r.messages.empty());
  EXPECT_EQ(r.messages.front(), (SolverMessage{"UWAGA", "Obciążenie większe od krytycznego", ""}));
  EXPECT_FALSE(r.said("Dokładność rozwiązania"));
  EXPECT_EQ(r.log, "    1   11" + utf8ToCp1250("  Za duże") + "\r\n");
  EXPECT_FALSE(r.barForces.empty());
  for (const TBarForcesRec& f : r.barForces)
    for (double v : f.endForces) EXPECT_EQ(v, 0);
}

// The rigid supports are stiff springs, so the ends of one bar turn, but
// their pivots stay positive past the pole of the bar's own beam-column
// forms at kL = 2 pi: only the pole tells the bar is past its critical
// force. Just below it the clamped end's moment is the closed form q L² /
// 12 · 3 (tan u - u) / (u² tan u), u = kL / 2, of the same sign as in first
// order; from the critical force up the case ends as that of the member of
// eight bars, whose pivots see the sway of its inner joints, with no
// displacement listed.
TEST(SecondOrder, ClampedMemberEndsAtItsOwnCriticalForceAsInEightBars) {
  const IterativeRun firstOrder = runMember({});
  ASSERT_EQ(firstOrder.outcome.end, RunEnd::Computed) << firstOrder.outcome.reason;
  ASSERT_EQ(firstOrder.barForces.size(), 1u);
  const double clamped = firstOrder.barForces[0].endForces[kMoment1];
  // Less what the springs of the supports take: EI / L over 1e10.
  test::expectNear(std::fabs(clamped), kMemberQ * kMemberL * kMemberL / 12, 1e-6);

  for (double ratio : {0.99, 1.0, 1.05, 2.0}) {
    SCOPED_TRACE(ratio);
    // The load is a 4-byte real in its file.
    const double P = static_cast<float>(ratio * kClampedCritical);
    const IterativeRun one = runMember({.P = P}), eight = runMember({.P = P, .parts = 8});
    if (ratio < 1) {
      ASSERT_EQ(one.outcome.end, RunEnd::Computed) << one.outcome.reason;
      ASSERT_EQ(eight.outcome.end, RunEnd::Computed) << eight.outcome.reason;
      EXPECT_TRUE(one.messages.empty()) << one.messages.front().text;
      EXPECT_TRUE(eight.messages.empty()) << eight.messages.front().text;
      const double u = kMemberL * std::sqrt(P / kMemberEI) / 2;
      const double amplified = clamped * 3 * (std::tan(u) - u) / (u * u * std::tan(u));
      ASSERT_EQ(one.barForces.size(), 1u);
      ASSERT_EQ(eight.barForces.size(), 8u);
      test::expectNear(one.barForces[0].endForces[kMoment1], amplified, 1e-3);
      test::expectNear(one.barForces[0].endForces[kMoment2], -amplified, 1e-3);
      test::expectNear(eight.barForces[0].endForces[kMoment1], amplified, 1e-3);
      continue;
    }
    expectEndedAboveCritical(one);
    expectEndedAboveCritical(eight);
    for (const TNodeDisplacementRec& d : one.displacements)
      for (double v : d.values) EXPECT_EQ(v, 0);
  }
}

// A plane frame bends in its plane only: the weak axis's clamped critical
// force (I = 2003 cm⁴), passed at 0.9 of the strong one's, is no matter of
// its analysis, and the member is computed as with equal inertias.
TEST(SecondOrder, PlaneFrameMemberIsNotWarnedForBendingOutOfItsPlane) {
  const double P = static_cast<float>(0.9 * kClampedCritical);
  const IterativeRun weak = runMember({.P = P, .outOfPlaneCm4 = 2003}), equal = runMember({.P = P});
  ASSERT_EQ(weak.outcome.end, RunEnd::Computed) << weak.outcome.reason;
  EXPECT_TRUE(weak.messages.empty()) << weak.messages.front().text;
  ASSERT_EQ(weak.barForces.size(), 1u);
  ASSERT_EQ(equal.barForces.size(), 1u);
  EXPECT_EQ(weak.barForces[0].endForces, equal.barForces[0].endForces);
}

// With its end free to turn the member's critical force is that of the
// propped bar, kL = 4.4934, below the pole of the clamped forms: the pivot
// of the end's rotation sees it, in one bar as in eight. Twice that force
// passes the pole as well.
TEST(SecondOrder, ProppedMemberEndsAtItsOwnCriticalForce) {
  for (double ratio : {1.05, 2.0})
    for (int parts : {1, 8}) {
      SCOPED_TRACE(testing::Message() << ratio << " " << parts);
      const double P = static_cast<float>(ratio * kProppedCritical);
      expectEndedAboveCritical(runMember({.P = P, .parts = parts, .propped = true}));
    }
}

}  // namespace
}  // namespace tarvo

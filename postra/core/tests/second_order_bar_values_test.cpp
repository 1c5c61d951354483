// Values inside the bars of a second-order job: the moments and the
// deflection of the beam-column under the bar's axial force, against the
// closed forms of the beam-column (k = sqrt(|N| / EI)), the same member
// divided into eight bars, and the end forces the solver lists. And the
// values inside a bar whose moving forces cannot be read: the straight
// line between its end forces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "postra/core/results/bar_results.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/chart_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr std::size_t kMz = 5;

// ComputeForcesAtPoint on a bar of L = 4 m along y' with EI = 2000 kNm²:
// the internal forces at the start and the end and the loads in, the
// moment Mz at x out.
struct PlaneBar {
  double L = 4, EI = 2000;
  BarForces start{}, far{};
  BarLoads loads;
  PlaneBar(double N, double q, double m1, double m2) {
    loads.intensities[1] = loads.intensities[4] = q;
    const double shear = (m2 - m1) / L;
    start = {N, shear - q * L / 2, 0, 0, 0, m1};
    far = {N, shear + q * L / 2, 0, 0, 0, m2};
    loads.farEnd = far;
    loads.bending = {EI, EI};
  }
  double momentAt(double x) const { return ComputeForcesAtPoint(start, loads, x, L)[kMz]; }
};

// The beam-column's own closed forms, M'' - (N / EI) M = q between the end
// moments M1 and M2 (the chord of the ends takes no part): in compression
// (alpha = -k²) sines, in tension (k²) hyperbolic sines.
double closedForm(const PlaneBar& b, double N, double q, double m1, double m2, double x) {
  const double L = b.L, k = std::sqrt(std::fabs(N) / b.EI);
  if (N < 0) {
    const double ends = (m1 * std::sin(k * (L - x)) + m2 * std::sin(k * x)) / std::sin(k * L);
    return ends + q / (k * k) * (1 - std::cos(k * (x - L / 2)) / std::cos(k * L / 2));
  }
  const double ends = (m1 * std::sinh(k * (L - x)) + m2 * std::sinh(k * x)) / std::sinh(k * L);
  return ends - q / (k * k) * (1 - std::cosh(k * (x - L / 2)) / std::cosh(k * L / 2));
}

TEST(BeamColumnValues, MomentsAlongABarMeetTheClosedForms) {
  struct Case {
    const char* name;
    double N, q, m1, m2;
  } cases[] = {
      {"compressed, line load", -600, 10, 0, 0},
      {"compressed, unequal end moments", -900, 0, 12, -5},
      {"compressed, everything", -300, -7, -4, 9},
      {"in tension, line load", 600, 10, 0, 0},
      {"in tension, end moments and load", 2500, 3, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlaneBar b(c.N, c.q, c.m1, c.m2);
    EXPECT_NEAR(b.momentAt(0), c.m1, 1e-12);
    EXPECT_NEAR(b.momentAt(b.L), c.m2, 1e-12);
    for (double x : {0.3, 1.0, 1.7, 2.0, 3.1, 3.9}) {
      const double expected = closedForm(b, c.N, c.q, c.m1, c.m2, x);
      EXPECT_NEAR(b.momentAt(x), expected, 1e-7 * std::max(1.0, std::fabs(expected))) << x;
    }
  }
}

// A force p across the bar at a, pinned ends: M'' - (N / EI) M = p at a
// alone, M(x) = -p S(x<) S(L - x>) / S(L) with S(t) = sin(k t) / k in
// compression and sinh(k t) / k in tension; the kink stays under the force.
TEST(BeamColumnValues, AForceInsideTheBarKinksTheBeamColumn) {
  const double p = 8, a = 1.5;
  for (double N : {-600.0, 600.0}) {
    SCOPED_TRACE(N);
    PlaneBar b(N, 0, 0, 0);
    b.loads.forces.push_back({a, {0, p, 0}});
    b.loads.sortForces();
    b.start[1] = -p * (b.L - a) / b.L;
    b.far[1] = b.start[1] + p;
    b.loads.farEnd = b.far;
    const double k = std::sqrt(std::fabs(N) / b.EI);
    auto S = [&](double t) { return N < 0 ? std::sin(k * t) / k : std::sinh(k * t) / k; };
    for (double x : {0.4, 1.0, a, 2.2, 3.6}) {
      const double expected = -p * S(std::min(x, a)) * S(b.L - std::max(x, a)) / S(b.L);
      EXPECT_NEAR(b.momentAt(x), expected, 1e-7 * std::fabs(expected)) << x;
    }
    // The shear jumps by p at the force and runs straight between the ends.
    EXPECT_NEAR(ComputeForcesAtPoint(b.start, b.loads, 1.0, b.L)[1], b.start[1], 1e-12);
    EXPECT_NEAR(ComputeForcesAtPoint(b.start, b.loads, 2.0, b.L)[1], b.far[1], 1e-12);
  }
}

TEST(BeamColumnValues, AVanishingAxialForceGivesTheFirstOrderValuesAndAStrongTensionNoOverflow) {
  // N -> 0: the parabola and the straight line of first order, to rounding.
  for (double N : {-1e-9, 1e-9, -1e-4}) {
    SCOPED_TRACE(N);
    const PlaneBar b(N, 10, 3, -2);
    for (double x : {0.5, 2.0, 3.5}) {
      const double first = 3 + (-2 - 3) * x / b.L - 10 * x * (b.L - x) / 2;
      EXPECT_NEAR(b.momentAt(x), first, 1e-6 * std::fabs(first)) << x;
    }
  }
  // k L = 400 in tension: a string with boundary layers of 1 / k at the
  // ends, the moment -q / k² in the middle.
  const PlaneBar tie(2000 * 1e4, 10, 0, 0);
  const double k = 100;
  EXPECT_NEAR(tie.momentAt(2), -10 / (k * k), 1e-6);
  EXPECT_NEAR(tie.momentAt(0.01), closedForm(tie, 2000 * 1e4, 10, 0, 0, 0.01), 1e-6);
  EXPECT_TRUE(std::isfinite(tie.momentAt(3.999)));
}

// Second-order jobs of one member computed by the solver, as one bar and
// as eight. HEB 200 (A = 78.1 cm², I = 5696 cm⁴, E = 205 GPa): EI =
// 11 676.8 kNm²; P = 600 kN: k = 0.22668 1/m, k L = 0.90672 for L = 4 m.
constexpr double kEI = 205e6 * 5696e-8, kP = 600, kL = 4;
const double kK = std::sqrt(kP / kEI);

struct Member {
  ResultsRun run;
  int bars;
  explicit Member(const std::filesystem::path& folder, int barCount) : run(folder / "setup.ini"), bars(barCount) {}
  // Forces and the translations at the distance x along the member.
  std::pair<std::size_t, double> place(double x) const {
    const double length = kL / bars;
    const int bar = std::clamp(static_cast<int>(x / length), 0, bars - 1);
    return {static_cast<std::size_t>(bar + 1), (x - bar * length) / length};
  }
  Values6 forcesAt(double x) {
    const auto [bar, at] = place(x);
    Values6 first, second;
    EXPECT_TRUE(GetBarForcesAtPoint(run.state, bar, first, second, at).isOk());
    return first;
  }
  Values3 translationAt(double x) {
    const auto [bar, at] = place(x);
    Values3 first, second;
    EXPECT_TRUE(GetBarPointDisplacements(run.state, bar, first, second, at).isOk());
    return first;
  }
};

// A column clamped at its foot, H = 5 kN across and P down at its top:
// M(s) = (H / k) sin(k (L - s)) / cos(k L) at the height s.
void openColumn(Member& m, const std::filesystem::path& folder) {
  JobBuilder b = secondOrderJob(folder, "SLUP");
  for (int i = 0; i <= m.bars; ++i) b.node(0, 0, kL * i / m.bars);
  for (int i = 1; i <= m.bars; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
  b.nodalForce(b.scheme("P+H"), m.bars + 1, 5, 0, static_cast<float>(-kP));
  const SolvedJob solved = prepareAndSolve(b);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  ASSERT_TRUE(m.run.start((folder / "SLUP.PRS").string()));
}

TEST(SecondOrderBars, AClampedColumnOfOneBarHasTheBeamColumnsMoments) {
  const double H = 5;
  auto closed = [&](double s) { return H / kK * std::sin(kK * (kL - s)) / std::cos(kK * kL); };
  // By hand: 22.505, 15.675 and 8.043 kNm at 1, 2 and 3 m.
  EXPECT_NEAR(closed(1), 22.505, 0.001);
  EXPECT_NEAR(closed(2), 15.675, 0.001);
  EXPECT_NEAR(closed(3), 8.043, 0.001);
  TempFolder one, eight;
  Member bar(one.path(), 1), parts(eight.path(), 8);
  openColumn(bar, one.path());
  openColumn(parts, eight.path());
  for (double s : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(s);
    const double single = std::fabs(bar.forcesAt(s)[kMz]);
    EXPECT_NEAR(single, closed(s), 0.01 * closed(s));
    EXPECT_NEAR(std::fabs(parts.forcesAt(s)[kMz]), single, 0.01 * single);
  }
  // Both ends as the solver lists them: the foot's H L + P delta and a
  // free top.
  const Values6 foot = bar.forcesAt(0), top = bar.forcesAt(kL);
  const double sway = bar.translationAt(kL)[0];
  EXPECT_NEAR(std::fabs(foot[kMz]), H * kL + kP * std::fabs(sway), 1e-5 * std::fabs(foot[kMz]));
  EXPECT_NEAR(top[kMz], 0, 1e-9);
  // The sway along the column: tip deflection (H / (P k)) (tan kL - kL)
  // by the closed form, and the shape of one bar that of eight.
  const double tip = H / (kP * kK) * (std::tan(kK * kL) - kK * kL);
  EXPECT_NEAR(std::fabs(sway), tip, 0.01 * tip);
  for (double s : {1.0, 2.0, 3.0}) {
    const double many = parts.translationAt(s)[0];
    EXPECT_NEAR(bar.translationAt(s)[0], many, 0.01 * std::fabs(many)) << s;
  }
}

// A space column of one bar and of eight, clamped at its foot, HEB 200 with
// I = 5696 and 2003 cm⁴ about its two axes, P = 200 kN down (a third of
// the weak plane's Euler force of a cantilever, 633 kN) and H = 5 and 2 kN
// across at its top: each plane bends as its own beam-column, M(s) =
// (H / k) sin(k (L - s)) / cos(k L) with its own k. Which local axis takes
// which global direction is the bar's own matter: one of the two pairings
// meets both moments.
TEST(SecondOrderBars, BothPlanesOfASpaceBarAreBeamColumns) {
  const double hx = 5, hy = 2, P = 200;
  const double ei[2] = {205e6 * 5696e-8, 205e6 * 2003e-8};
  auto closed = [&](double H, double EI, double s) {
    const double k = std::sqrt(P / EI);
    return H / k * std::sin(k * (kL - s)) / std::cos(k * kL);
  };
  auto open = [&](Member& m, const std::filesystem::path& folder) {
    JobBuilder b(folder, "SLUP", ModelKind::SpaceFrame);
    b.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
    b.header().staticIterationLimit = 30;
    b.header().iterationAccuracy = 0.0001f;
    b.material();
    TSectionRec r;
    r.name = "HEB 200";
    r.area = r.shearAreaY = r.shearAreaZ = 78.1;
    r.inertiaY = 5696, r.inertiaZ = 2003, r.torsionConstant = 59.3;
    b.section(r);
    for (int i = 0; i <= m.bars; ++i) b.node(0, 0, kL * i / m.bars);
    for (int i = 1; i <= m.bars; ++i) b.bar(i, i + 1);
    b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
    b.nodalForce(b.scheme("P+H"), m.bars + 1, static_cast<float>(hx), static_cast<float>(hy), static_cast<float>(-P));
    const SolvedJob solved = prepareAndSolve(b);
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
    ASSERT_TRUE(m.run.start((folder / "SLUP.PRS").string()));
  };
  TempFolder one, eight;
  Member bar(one.path(), 1), parts(eight.path(), 8);
  open(bar, one.path());
  open(parts, eight.path());
  // The pairing: H x with I about y', or about z'.
  const double mid = kL / 2;
  const Values6 single = bar.forcesAt(mid), many = parts.forcesAt(mid);
  const double my = std::fabs(single[4]), mz = std::fabs(single[5]);
  const bool xAboutY = std::fabs(my - closed(hx, ei[0], mid)) < std::fabs(my - closed(hy, ei[0], mid));
  for (double s : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(s);
    const Values6 f = bar.forcesAt(s), g = parts.forcesAt(s);
    const double expectedY = closed(xAboutY ? hx : hy, ei[0], s), expectedZ = closed(xAboutY ? hy : hx, ei[1], s);
    EXPECT_NEAR(std::fabs(f[4]), expectedY, 0.01 * expectedY);
    EXPECT_NEAR(std::fabs(f[5]), expectedZ, 0.01 * expectedZ);
    EXPECT_NEAR(std::fabs(g[4]), std::fabs(f[4]), 0.01 * expectedY);
    EXPECT_NEAR(std::fabs(g[5]), std::fabs(f[5]), 0.01 * expectedZ);
  }
  EXPECT_NEAR(std::fabs(many[4]), my, 0.01 * my);
  EXPECT_NEAR(std::fabs(many[5]), mz, 0.01 * mz);
  // The sway of the top in both directions, and the one bar's deflected
  // axis that of the eight.
  for (double s : {1.0, 2.0, 3.0, kL}) {
    const Values3 u = bar.translationAt(s), w = parts.translationAt(s);
    EXPECT_NEAR(u[0], w[0], 0.01 * std::fabs(w[0])) << s;
    EXPECT_NEAR(u[1], w[1], 0.01 * std::fabs(w[1])) << s;
  }
}

// A beam of L = 4 m pinned at its ends under q = 10 kN/m down and an
// axial force of 600 kN at its roller: compression pushes it in, tension
// pulls it out.
void openBeamColumn(Member& m, const std::filesystem::path& folder, double axial) {
  JobBuilder b = secondOrderJob(folder, "BELKA");
  for (int i = 0; i <= m.bars; ++i) b.node(kL * i / m.bars, 0, 0);
  for (int i = 1; i <= m.bars; ++i) b.bar(i, i + 1);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(m.bars + 1, {0, 1, 1, 1, 0, 1});
  const int scheme = b.scheme("q+N");
  const int q = b.lineLoadType("q", 0, 0, -10);
  for (int i = 1; i <= m.bars; ++i) b.barLineLoad(scheme, i, q);
  b.nodalForce(scheme, m.bars + 1, static_cast<float>(axial), 0, 0);
  const SolvedJob solved = prepareAndSolve(b);
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  ASSERT_TRUE(m.run.start((folder / "BELKA.PRS").string()));
}

TEST(SecondOrderBars, APinEndedBeamColumnOfOneBarMeetsItsClosedForms) {
  const double q = 10, secant = 1 / std::cos(kK * kL / 2), hyperbolic = 1 / std::cosh(kK * kL / 2);
  struct Case {
    const char* name;
    double axial, moment, deflection;
  } cases[] = {
      // (q / k²)(sec(kL/2) - 1) = 21.87 kNm; (q / (P k²))(sec(kL/2) - 1) - q L² / (8 P).
      {"compression", -kP, q / (kK * kK) * (secant - 1), q / (kP * kK * kK) * (secant - 1) - q * kL * kL / (8 * kP)},
      // (q / k²)(1 - sech(kL/2)) = 18.42 kNm; q L² / (8 P) - (q / (P k²))(1 - sech(kL/2)).
      {"tension", kP, q / (kK * kK) * (1 - hyperbolic), q * kL * kL / (8 * kP) - q / (kP * kK * kK) * (1 - hyperbolic)},
  };
  EXPECT_NEAR(cases[0].moment, 21.87, 0.005);
  EXPECT_NEAR(cases[1].moment, 18.42, 0.005);
  const double firstOrderDeflection = 5 * q * std::pow(kL, 4) / (384 * kEI);
  EXPECT_GT(cases[0].deflection, 1.08 * firstOrderDeflection);
  EXPECT_LT(cases[1].deflection, 0.94 * firstOrderDeflection);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder one, eight;
    Member bar(one.path(), 1), parts(eight.path(), 8);
    openBeamColumn(bar, one.path(), c.axial);
    openBeamColumn(parts, eight.path(), c.axial);
    const double moment = std::fabs(bar.forcesAt(kL / 2)[kMz]);
    EXPECT_NEAR(moment, c.moment, 0.01 * c.moment);
    EXPECT_NEAR(std::fabs(parts.forcesAt(kL / 2)[kMz]), moment, 0.01 * moment);
    const double deflection = -bar.translationAt(kL / 2)[2];
    EXPECT_NEAR(deflection, c.deflection, 0.01 * c.deflection);
    EXPECT_NEAR(-parts.translationAt(kL / 2)[2], deflection, 0.01 * deflection);
    // A quarter along: the one bar and the eight agree between nodes too.
    const double quarter = std::fabs(parts.forcesAt(kL / 4)[kMz]);
    EXPECT_NEAR(std::fabs(bar.forcesAt(kL / 4)[kMz]), quarter, 0.01 * quarter);
    EXPECT_NEAR(-bar.translationAt(kL / 4)[2], -parts.translationAt(kL / 4)[2], 0.01 * deflection);
  }
}

// A 6 m beam, 1 kN down standing inside it at 2 m as a moving force, whose
// .SRU is gone after the calculation: the end forces hold the force, the
// loads do not. The values inside are the line between the end forces
// (zero moments at the pins), not the start's shear carried on to the far
// end (2/3 kN x 5.5 m = 3.667 kNm).
TEST(MovingForcesMissing, ValuesInsideABarRunStraightBetweenItsEndForces) {
  TempFolder dir;
  ASSERT_EQ(computedOffCentreForceBeam(dir.path(), 6, 2, 1).outcome.end, RunEnd::Computed);
  std::filesystem::remove(dir / "SILA.SRU");
  ResultsRun run(dir / "setup.ini");
  ASSERT_TRUE(run.start((dir / "SILA.PRS").string()));
  ResultsState& s = run.state;
  ASSERT_TRUE(s.MovingForcesUnreadable);
  Values6 start, far, unused;
  ASSERT_TRUE(GetBarEndForces(s, 1, BarSide::Start, start, unused).isOk());
  ASSERT_TRUE(GetBarEndForces(s, 1, BarSide::Far, far, unused).isOk());
  for (double r : {0.1, 1 / 3.0, 0.5, 0.9, 11 / 12.0}) {
    SCOPED_TRACE(r);
    Values6 at, minima;
    ASSERT_TRUE(GetBarForcesAtPoint(s, 1, at, minima, r).isOk());
    for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(at[c], start[c] + r * (far[c] - start[c]), 1e-9) << c;
  }
  // The shown tables and their peaks likewise.
  ASSERT_EQ(LoadVariantResults(s, run.context), VariantLoad::Loaded);
  ASSERT_TRUE(LoadBarForces(s).isOk());
  for (const auto& point : s.shown.ShownBarPointValues)
    for (std::size_t c : {std::size_t{4}, kMz}) EXPECT_LT(std::fabs(point[c]), 1e-6);
  for (const auto& peak : s.shown.ShownBarPeaks[0]) {
    EXPECT_LT(std::fabs(peak.high), 1e-6);
    EXPECT_LT(std::fabs(peak.low), 1e-6);
  }
}

}  // namespace
}  // namespace tarvo::test

// Second-order members of one bar against the exact beam-column and the
// same member divided into eight bars: clamped, propped, pinned and
// cantilevered members in compression at 0.05, 0.125 and 0.2 of their
// critical force and in tension, under a uniform load or a force in the
// middle, and both planes of a space bar. End moments, the moment and the
// deflection in the middle within 0.1 %.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "postra/core/results/result_readers.h"
#include "tests/support/postra/bar_jobs.h"
#include "tests/support/postra/chart_jobs.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

constexpr double kL = 4, kQ = 10, kF = 20;
constexpr double kEI = 205e6 * 5696e-8;  // HEB 200 about its strong axis [kNm²]
constexpr double kTolerance = 1e-3;

enum class Ends { Clamped, Propped, Pinned, Cantilever };
enum class End { Clamp, Pin, Free };

const char* nameOf(Ends e) {
  switch (e) {
    case Ends::Clamped: return "clamped";
    case Ends::Propped: return "propped";
    case Ends::Pinned: return "pinned";
    case Ends::Cantilever: return "cantilever";
  }
  return "";
}

std::array<End, 2> endsOf(Ends e) {
  switch (e) {
    case Ends::Clamped: return {End::Clamp, End::Clamp};
    case Ends::Propped: return {End::Clamp, End::Pin};
    case Ends::Pinned: return {End::Pin, End::Pin};
    case Ends::Cantilever: return {End::Clamp, End::Free};
  }
  return {};
}

// Euler forces: 4 pi² EI / L², 20.19 EI / L² (k L = 4.4934, the root of
// tan u = u), pi² EI / L² and pi² EI / (4 L²).
double criticalForce(Ends e, double EI) {
  const double pi2 = std::numbers::pi * std::numbers::pi;
  switch (e) {
    case Ends::Clamped: return 4 * pi2 * EI / (kL * kL);
    case Ends::Propped: return 4.493409457909064 * 4.493409457909064 * EI / (kL * kL);
    case Ends::Pinned: return pi2 * EI / (kL * kL);
    case Ends::Cantilever: return pi2 * EI / (4 * kL * kL);
  }
  return 0;
}

// The exact member. With N the axial force (tension positive), w the
// deflection along the load, q the load per metre and F the force at a,
// EI w'''' - N w'' = q away from a. On each side of a
//   w = c0 + c1 x + c2 C(x) + c3 S(x) - q x² / (2N),
// C = cos k x, S = sin k x in compression, cosh and sinh in tension, k² =
// |N| / EI. A clamp holds w = w' = 0, a pin w = w'' = 0 (no moment), a
// free end w'' = 0 and the force across the bar's axis EI w''' - N w' = 0;
// at a, w, w' and w'' run on and EI w''' jumps by F. These eight linear
// equations give the constants; the moment is M = EI w''.
class ExactMember {
 public:
  ExactMember(std::array<End, 2> ends, double N, double EI, double q, double F, double a)
      : N_(N), EI_(EI), q_(q), a_(a), k_(std::sqrt(std::fabs(N) / EI)), tension_(N > 0) {
    std::array<std::array<double, 9>, 8> rows{};
    int r = 0;
    auto row = [&](int side, double x, int d, double factor, std::array<double, 9>& out) {
      const auto b = basis(x, d);
      for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(4 * side + i)] += factor * b[static_cast<std::size_t>(i)];
      out[8] -= factor * particular(x, d);
    };
    for (int side : {0, 1}) {
      const double x = side == 0 ? 0 : kL;
      const End e = ends[static_cast<std::size_t>(side)];
      row(side, x, e == End::Free ? 2 : 0, 1, rows[static_cast<std::size_t>(r++)]);
      if (e == End::Clamp) row(side, x, 1, 1, rows[static_cast<std::size_t>(r++)]);
      if (e == End::Pin) row(side, x, 2, 1, rows[static_cast<std::size_t>(r++)]);
      if (e == End::Free) {
        auto& out = rows[static_cast<std::size_t>(r++)];
        row(side, x, 3, EI, out);
        row(side, x, 1, -N, out);
      }
    }
    for (int d = 0; d < 4; ++d) {
      auto& out = rows[static_cast<std::size_t>(r++)];
      row(1, a, d, d == 3 ? EI : 1, out);
      row(0, a, d, d == 3 ? -EI : -1, out);
      if (d == 3) out[8] += F;
    }
    solve(rows);
  }
  double deflection(double x) const { return value(x, 0); }
  double moment(double x) const { return EI_ * value(x, 2); }

 private:
  // C, S and their derivatives: C' = sign k S, S' = k C with sign -1 in
  // compression (cos, sin) and +1 in tension (cosh, sinh).
  std::array<double, 4> basis(double x, int d) const {
    const double k = k_, sign = tension_ ? 1 : -1;
    const double c = tension_ ? std::cosh(k * x) : std::cos(k * x), s = tension_ ? std::sinh(k * x) : std::sin(k * x);
    switch (d) {
      case 0: return {1, x, c, s};
      case 1: return {0, 1, sign * k * s, k * c};
      case 2: return {0, 0, sign * k * k * c, sign * k * k * s};
      default: return {0, 0, k * k * k * s, sign * k * k * k * c};
    }
  }
  double particular(double x, int d) const {
    switch (d) {
      case 0: return -q_ * x * x / (2 * N_);
      case 1: return -q_ * x / N_;
      case 2: return -q_ / N_;
      default: return 0;
    }
  }
  double value(double x, int d) const {
    const std::size_t side = x > a_ ? 1 : 0;
    const auto b = basis(x, d);
    double v = particular(x, d);
    for (std::size_t i = 0; i < 4; ++i) v += c_[4 * side + i] * b[i];
    return v;
  }
  void solve(std::array<std::array<double, 9>, 8>& m) {
    for (std::size_t col = 0; col < 8; ++col) {
      std::size_t pivot = col;
      for (std::size_t r = col + 1; r < 8; ++r)
        if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
      std::swap(m[col], m[pivot]);
      for (std::size_t r = 0; r < 8; ++r) {
        if (r == col) continue;
        const double f = m[r][col] / m[col][col];
        for (std::size_t c = col; c < 9; ++c) m[r][c] -= f * m[col][c];
      }
    }
    for (std::size_t i = 0; i < 8; ++i) c_[i] = m[i][8] / m[i][i];
  }

  double N_, EI_, q_, a_, k_;
  bool tension_;
  std::array<double, 8> c_{};
};

// The clamped member (one bar HEB 200, L 4 m, q 10 kN/m) by its
// hand closed forms, u = k L / 2: M_end = (q L² / 12) 3 (tan u - u) /
// (u² tan u), M_mid = (q / k²)(sec u - 1) - M_end / cos u; the exact
// member above meets them, and their values at 0.05, 0.125 and 0.2 of the
// critical force are 13.794, 14.577, 15.499 and 7.072, 7.769, 8.602 kNm.
TEST(BeamColumnMembers, TheExactMemberMeetsTheClampedClosedForms) {
  const double ends[] = {13.794, 14.577, 15.499}, middles[] = {7.072, 7.769, 8.602};
  const double shares[] = {0.05, 0.125, 0.2};
  for (int i = 0; i < 3; ++i) {
    const double P = shares[i] * criticalForce(Ends::Clamped, kEI), k = std::sqrt(P / kEI), u = k * kL / 2;
    const double end = kQ * kL * kL / 12 * 3 * (std::tan(u) - u) / (u * u * std::tan(u));
    const double middle = kQ / (k * k) * (1 / std::cos(u) - 1) - end / std::cos(u);
    EXPECT_NEAR(end, ends[i], 5e-4);
    EXPECT_NEAR(middle, middles[i], 5e-4);
    const ExactMember m(endsOf(Ends::Clamped), -P, kEI, kQ, 0, kL / 2);
    EXPECT_NEAR(std::fabs(m.moment(0)), end, 1e-9 * end);
    EXPECT_NEAR(std::fabs(m.moment(kL)), end, 1e-9 * end);
    EXPECT_NEAR(std::fabs(m.moment(kL / 2)), middle, 1e-9 * end);
  }
}

// A member of a plane frame in XZ along X in `bars` equal bars, its axial
// force N put on at its far end, the load q down on every bar or F down in
// the middle as a moving force.
struct MemberRun {
  ResultsRun run;
  int bars;
  MemberRun(const std::filesystem::path& folder, int barCount) : run(folder / "setup.ini"), bars(barCount) {}
  std::pair<std::size_t, double> place(double x) const {
    const double length = kL / bars;
    const int bar = std::clamp(static_cast<int>(std::floor(x / length + 1e-9)), 0, bars - 1);
    return {static_cast<std::size_t>(bar + 1), (x - bar * length) / length};
  }
  double moment(double x) {
    const auto [bar, at] = place(x);
    Values6 first, second;
    EXPECT_TRUE(GetBarForcesAtPoint(run.state, bar, first, second, at).isOk());
    return first[5];
  }
  double endMoment(bool far) {
    Values6 first, second;
    EXPECT_TRUE(GetBarEndForces(run.state, far ? static_cast<std::size_t>(bars) : 1u, far ? BarSide::Far : BarSide::Start,
                                first, second)
                    .isOk());
    return first[5];
  }
  double deflection(double x) {
    const auto [bar, at] = place(x);
    Values3 first, second;
    EXPECT_TRUE(GetBarPointDisplacements(run.state, bar, first, second, at).isOk());
    return -first[2];
  }
};

ComponentFlags supportOf(End e, bool start) {
  const std::uint8_t along = start ? 1 : 0;
  if (e == End::Clamp) return {along, 1, 1, 1, 1, 1};
  return {along, 1, 1, 1, 0, 1};
}

void openMember(MemberRun& m, const std::filesystem::path& folder, Ends ends, float N, bool point) {
  JobBuilder b = secondOrderJob(folder, "PRET");
  b.header().movingLoadKind = 3;
  b.header().pickTolerance = 0.01f;
  for (int i = 0; i <= m.bars; ++i) b.node(kL * i / m.bars, 0, 0);
  for (int i = 1; i <= m.bars; ++i) b.bar(i, i + 1);
  const auto e = endsOf(ends);
  b.rigidSupport(1, supportOf(e[0], true));
  if (e[1] != End::Free) b.rigidSupport(m.bars + 1, supportOf(e[1], false));
  const int scheme = b.scheme("q+N");
  b.nodalForce(scheme, m.bars + 1, N, 0, 0);
  if (point) {
    movingForceDown(b, scheme, kL / 2, kF);
  } else {
    const int q = b.lineLoadType("q", 0, 0, static_cast<float>(-kQ));
    for (int i = 1; i <= m.bars; ++i) b.barLineLoad(scheme, i, q);
  }
  const SolvedJob solved = prepareAndSolve(b, {.checkEquilibrium = false});
  ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
  ASSERT_TRUE(m.run.start((folder / "PRET.PRS").string()));
}

void expectClose(double actual, double expected, double scale, const char* what) {
  EXPECT_NEAR(std::fabs(actual), std::fabs(expected), kTolerance * std::fabs(expected) + 1e-9 * scale) << what;
}

TEST(BeamColumnMembers, OneBarMeetsTheExactMemberAndEightBars) {
  for (Ends ends : {Ends::Clamped, Ends::Propped, Ends::Pinned, Ends::Cantilever})
    for (double share : {0.05, 0.125, 0.2, -0.2})
      for (bool point : {false, true}) {
        // share < 0: tension of that size.
        const float N = static_cast<float>(-share * criticalForce(ends, kEI));
        SCOPED_TRACE(std::string(nameOf(ends)) + (point ? ", force " : ", line load ") + std::to_string(share));
        const ExactMember exact(endsOf(ends), N, kEI, point ? 0 : kQ, point ? kF : 0, kL / 2);
        const double scale = std::max(std::fabs(exact.moment(0)), std::fabs(exact.moment(kL / 2)));
        TempFolder one, eight;
        MemberRun bar(one.path(), 1), parts(eight.path(), 8);
        openMember(bar, one.path(), ends, N, point);
        openMember(parts, eight.path(), ends, N, point);
        for (MemberRun* m : {&bar, &parts}) {
          SCOPED_TRACE(m->bars);
          expectClose(m->endMoment(false), exact.moment(0), scale, "start moment");
          expectClose(m->endMoment(true), exact.moment(kL), scale, "end moment");
          expectClose(m->moment(kL / 2), exact.moment(kL / 2), scale, "middle moment");
          expectClose(m->deflection(kL / 2), exact.deflection(kL / 2), 0, "middle deflection");
          // The axis leaves a clamp without a slope: a hundredth along, w
          // is about M x² / (2 EI), a thousandth of the middle's (a slope
          // of 1e-3 would give some forty times as much). The supports give by
          // some 1e-9 m under their reactions.
          const double near = exact.deflection(kL / 100);
          EXPECT_NEAR(std::fabs(m->deflection(kL / 100)), std::fabs(near),
                      kTolerance * std::fabs(near) + 1e-5 * std::fabs(exact.deflection(kL / 2)))
              << "deflection next to the start";
        }
        EXPECT_NEAR(bar.moment(kL / 2), parts.moment(kL / 2), kTolerance * scale);
        EXPECT_NEAR(bar.deflection(kL / 2), parts.deflection(kL / 2), kTolerance * std::fabs(exact.deflection(kL / 2)));
      }
}

// A space bar clamped at both ends (the far one free along the bar),
// HEB 200 with I = 5696 and 2003 cm⁴ about its two axes, 10 kN/m down and
// 4 kN/m along Y at once, and N = -0.125 and +0.2 of the weak plane's
// clamped critical force: each plane is its own exact member. Which local
// axis takes which global direction is the bar's own matter: the pairing
// is read from the sway down and must then meet everything.
TEST(BeamColumnMembers, BothPlanesOfASpaceBarMeetTheirExactMembers) {
  const double strong = 205e6 * 5696e-8, weak = 205e6 * 2003e-8, down = 10, across = 4;
  for (double share : {0.125, -0.2}) {
    SCOPED_TRACE(share);
    const float N = static_cast<float>(-share * criticalForce(Ends::Clamped, weak));
    auto open = [&](MemberRun& m, const std::filesystem::path& folder) {
      JobBuilder b(folder, "PRET", ModelKind::SpaceFrame);
      b.header().analysisKind = static_cast<std::uint8_t>(AnalysisKind::SecondOrder);
      b.header().staticIterationLimit = 30;
      b.header().iterationAccuracy = 0.0001f;
      b.material();
      TSectionRec r;
      r.name = "HEB 200";
      r.area = r.shearAreaY = r.shearAreaZ = 78.1;
      r.inertiaY = 5696, r.inertiaZ = 2003, r.torsionConstant = 59.3;
      b.section(r);
      for (int i = 0; i <= m.bars; ++i) b.node(kL * i / m.bars, 0, 0);
      for (int i = 1; i <= m.bars; ++i) b.bar(i, i + 1);
      b.rigidSupport(1, {1, 1, 1, 1, 1, 1});
      b.rigidSupport(m.bars + 1, {0, 1, 1, 1, 1, 1});
      const int scheme = b.scheme("q+N");
      b.nodalForce(scheme, m.bars + 1, N, 0, 0);
      const int q = b.lineLoadType("q", 0, static_cast<float>(across), static_cast<float>(-down));
      for (int i = 1; i <= m.bars; ++i) b.barLineLoad(scheme, i, q);
      const SolvedJob solved = prepareAndSolve(b);
      ASSERT_EQ(solved.outcome.end, RunEnd::Computed) << solved.outcome.reason;
      ASSERT_TRUE(m.run.start((folder / "PRET.PRS").string()));
    };
    TempFolder one, eight;
    MemberRun bar(one.path(), 1), parts(eight.path(), 8);
    open(bar, one.path());
    open(parts, eight.path());
    auto translation = [](MemberRun& m, double x) {
      const auto [b, at] = m.place(x);
      Values3 first, second;
      EXPECT_TRUE(GetBarPointDisplacements(m.run.state, b, first, second, at).isOk());
      return first;
    };
    auto forces = [](MemberRun& m, double x) {
      const auto [b, at] = m.place(x);
      Values6 first, second;
      EXPECT_TRUE(GetBarForcesAtPoint(m.run.state, b, first, second, at).isOk());
      return first;
    };
    const double sag = std::fabs(translation(bar, kL / 2)[2]);
    const ExactMember strongDown(endsOf(Ends::Clamped), N, strong, down, 0, kL / 2);
    const ExactMember weakDown(endsOf(Ends::Clamped), N, weak, down, 0, kL / 2);
    const bool downAboutStrong =
        std::fabs(sag - std::fabs(strongDown.deflection(kL / 2))) < std::fabs(sag - std::fabs(weakDown.deflection(kL / 2)));
    const ExactMember zPlane(endsOf(Ends::Clamped), N, downAboutStrong ? strong : weak, down, 0, kL / 2);
    const ExactMember yPlane(endsOf(Ends::Clamped), N, downAboutStrong ? weak : strong, across, 0, kL / 2);
    for (MemberRun* m : {&bar, &parts}) {
      SCOPED_TRACE(m->bars);
      const Values3 u = translation(*m, kL / 2);
      expectClose(u[2], zPlane.deflection(kL / 2), 0, "deflection down");
      expectClose(u[1], yPlane.deflection(kL / 2), 0, "deflection along Y");
      for (double x : {0.0, kL / 2, kL}) {
        const Values6 f = forces(*m, x);
        // The plane along z' bends about y' (My), the other about z' (Mz).
        const double inZ = std::fabs(f[4]), inY = std::fabs(f[5]);
        const double z = std::fabs(zPlane.moment(x)), y = std::fabs(yPlane.moment(x));
        const bool zAlongZ = std::fabs(inZ - z) < std::fabs(inY - z);
        expectClose(zAlongZ ? inZ : inY, z, z, "moment of the load down");
        expectClose(zAlongZ ? inY : inZ, y, y, "moment of the load along Y");
      }
    }
  }
}

}  // namespace
}  // namespace tarvo::test

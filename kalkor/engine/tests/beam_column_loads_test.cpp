// Fixed-end forces of span loads on a clamped beam-column against the
// closed forms worked out by hand, and against first order as N -> 0.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kalkor/engine/loads/beam_column_loads.h"
#include "kalkor/engine/loads/line_loads.h"
#include "kalkor/engine/loads/moving_forces.h"

namespace tarvo {
namespace {

constexpr double kL = 4, kEI = 11676.8;  // HEB 200 about its strong axis, E = 205 GPa

// Clamped ends, k² = |N| / EI, u = k L / 2. A uniform load q: v'''' -+ k²
// v'' = q / EI is solved by the particular q x² / (2 N) and the even part
// of the homogeneous one about the middle; zero end slopes give the end
// moment M = (q L² / 12) 3 (tan u - u) / (u² tan u) in compression and
// (q L² / 12) 3 (u - tanh u) / (u² tanh u) in tension (u -> i u), the
// shears q L / 2 by symmetry. A force P in the middle: each half is a
// cantilever held against turning at the middle under P / 2, M = (P / (2k))
// tan(k L / 4) in compression and (P / (2k)) tanh(k L / 4) in tension.
double uniformEndMoment(double q, double N) {
  const double u = std::sqrt(std::fabs(N) / kEI) * kL / 2, first = q * kL * kL / 12;
  if (N < 0) return first * 3 * (std::tan(u) - u) / (u * u * std::tan(u));
  return first * 3 * (u - std::tanh(u)) / (u * u * std::tanh(u));
}
double middleForceEndMoment(double P, double N) {
  const double k = std::sqrt(std::fabs(N) / kEI);
  return P / (2 * k) * (N < 0 ? std::tan(k * kL / 4) : std::tanh(k * kL / 4));
}

TEST(BeamColumnLoads, ClampedEndsMeetTheClosedForms) {
  const double q = 10, P = 12;
  const double critical = 4 * std::numbers::pi * std::numbers::pi * kEI / (kL * kL);
  for (double N : {-0.05 * critical, -0.125 * critical, -0.2 * critical, -0.9 * critical, 0.2 * critical,
                   30 * critical}) {
    SCOPED_TRACE(N);
    PlaneSpanLoad uniform;
    uniform.start = uniform.end = q;
    const auto f = beamColumnPlaneLoads(kL, N, kEI, uniform);
    const double m = uniformEndMoment(q, N);
    EXPECT_NEAR(f[1], m, 1e-9 * m);
    EXPECT_NEAR(f[3], -m, 1e-9 * m);
    EXPECT_NEAR(f[0], q * kL / 2, 1e-9 * q * kL);
    EXPECT_NEAR(f[2], q * kL / 2, 1e-9 * q * kL);

    PlaneSpanLoad middle;
    middle.forces.push_back({kL / 2, P});
    const auto g = beamColumnPlaneLoads(kL, N, kEI, middle);
    const double mp = middleForceEndMoment(P, N);
    EXPECT_NEAR(g[1], mp, 1e-9 * mp);
    EXPECT_NEAR(g[3], -mp, 1e-9 * mp);
    EXPECT_NEAR(g[0], P / 2, 1e-9 * P);
  }
  // A quarter of the clamped critical force puts k L at pi, where the
  // pinned bar's rotations have no finite value: tan u is infinite and M =
  // (q L² / 12) 3 / u² = q L² / pi².
  PlaneSpanLoad uniform;
  uniform.start = uniform.end = q;
  const auto f = beamColumnPlaneLoads(kL, -critical / 4, kEI, uniform);
  const double pinned = q * kL * kL / (std::numbers::pi * std::numbers::pi);
  EXPECT_NEAR(f[1], pinned, 1e-6 * pinned);
}

// Just short of the clamped critical force, at kL = 2 pi - 5e-6, sin kL is
// as small as beside the pinned critical force, yet here the forms have
// their pole: the forces rise with it, some 1e5 times those of first
// order, and no mean of two points on either side of it stands in.
TEST(BeamColumnLoads, JustBelowTheClampedCriticalForceTheForcesFollowThePole) {
  const double q = 10, P = 12, kLength = 2 * std::numbers::pi - 5e-6;
  const double N = -kEI * (kLength / kL) * (kLength / kL);
  PlaneSpanLoad uniform;
  uniform.start = uniform.end = q;
  const auto f = beamColumnPlaneLoads(kL, N, kEI, uniform);
  const double m = uniformEndMoment(q, N);
  EXPECT_GT(m, 1e5 * q * kL * kL / 12);
  EXPECT_NEAR(f[1], m, 1e-6 * m);
  EXPECT_NEAR(f[3], -m, 1e-6 * m);
  PlaneSpanLoad middle;
  middle.forces.push_back({kL / 2, P});
  const auto g = beamColumnPlaneLoads(kL, N, kEI, middle);
  const double mp = middleForceEndMoment(P, N);
  EXPECT_NEAR(g[1], mp, 1e-6 * mp);
  EXPECT_NEAR(g[3], -mp, 1e-6 * mp);
}

// As N goes to 0 the first-order forces of a clamped beam: a trapezoidal
// load, a force off the middle and a couple (the cubic's node loads: the
// couple C at a gives C (1 - r)(1 - 3 r) and C r (3 r - 2) at the ends and
// -+ 6 C r (1 - r) / L across, r = a / L).
TEST(BeamColumnLoads, VanishingAxialForceGivesFirstOrder) {
  const double a = 1.3, r = a / kL, C = 7;
  LocalLineLoad line{{0, 3, 0}, {0, 11, 0}, {}, {}};
  const auto lineFirst = ComputeLineLoadFixedEndForces(kL, line);
  const auto pointFirst = concentratedForceFixedEndForces(kL, a, {0, 5, 0});
  for (double N : {0.0, -1e-7, 1e-7}) {
    SCOPED_TRACE(N);
    PlaneSpanLoad trapezoid;
    trapezoid.start = 3;
    trapezoid.end = 11;
    const auto t = beamColumnPlaneLoads(kL, N, kEI, trapezoid);
    PlaneSpanLoad point;
    point.forces.push_back({a, 5});
    const auto p = beamColumnPlaneLoads(kL, N, kEI, point);
    for (int i = 0; i < 4; ++i) {
      const std::size_t j = std::array<std::size_t, 4>{1, 5, 7, 11}[static_cast<std::size_t>(i)];
      EXPECT_NEAR(t[static_cast<std::size_t>(i)], lineFirst[j], 1e-9) << i;
      EXPECT_NEAR(p[static_cast<std::size_t>(i)], pointFirst[j], 1e-9) << i;
    }
    PlaneSpanLoad couple;
    couple.couples.push_back({a, C});
    const auto c = beamColumnPlaneLoads(kL, N, kEI, couple);
    EXPECT_NEAR(c[0], -6 * C * r * (1 - r) / kL, 1e-9);
    EXPECT_NEAR(c[1], C * (1 - r) * (1 - 3 * r), 1e-9);
    EXPECT_NEAR(c[2], 6 * C * r * (1 - r) / kL, 1e-9);
    EXPECT_NEAR(c[3], C * r * (3 * r - 2), 1e-9);
  }
}

// The gain of a space bar's fixed-end forces goes to both planes with the
// signs of first order (s6 = q L² / 12 along y', s5 = -q L² / 12 along
// z'); nothing without axial force, and the axial, twisting and the
// distributed moments' forces stay.
TEST(BeamColumnLoads, GainTakesBothPlanesWithTheirSigns) {
  const double q = 10, N = -2000, EIy = 4000;
  const Vec3 load{1, q, q};
  const auto gain = beamColumnFixedEndGain(kL, N, kEI, EIy, load, load, {});
  const double aboutZ = uniformEndMoment(q, N) - q * kL * kL / 12;
  const double u = std::sqrt(-N / EIy) * kL / 2;
  const double aboutY = q * kL * kL / 12 * (3 * (std::tan(u) - u) / (u * u * std::tan(u)) - 1);
  // A difference of two moments of about q L² / 12, to their rounding.
  const double tol = 1e-9 * q * kL * kL;
  EXPECT_NEAR(gain[5], aboutZ, tol);
  EXPECT_NEAR(gain[11], -aboutZ, tol);
  EXPECT_NEAR(gain[4], -aboutY, tol);
  EXPECT_NEAR(gain[10], aboutY, tol);
  for (std::size_t j : {0u, 1u, 2u, 3u, 6u, 7u, 8u, 9u}) EXPECT_NEAR(gain[j], 0, 1e-9) << j;
  for (double v : beamColumnFixedEndGain(kL, 0, kEI, EIy, load, load, {{0, 1, {0, 5, 5}}})) EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace tarvo

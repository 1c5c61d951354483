// The points of arcs, checked against coordinates worked out by hand: on
// the circle of radius 5 about the origin in the XZ plane, on the half
// ellipse a = 5, b = 2 and on the parabola y = 2 − x²/8.

#include "vavez/geometry/arc_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvo {
namespace {

const double r2 = 5 / std::sqrt(2.0);      // 3.5355339
const double r3 = 5 * std::sqrt(3.0) / 2;  // 4.3301270
const double e3 = 2 * std::sqrt(3.0) / 2;  // 1.7320508, the ellipse at x = ±2.5

ArcSettings arc(std::uint8_t kind, std::uint8_t way, std::int32_t count, bool alongArc, double angle = 0,
                double parameter = 0) {
  ArcSettings a;
  a.ArcKind = kind;
  a.ArcGivenBy = way;
  a.BarCount = count;
  a.DivideAlongArc = alongArc ? 1 : 0;
  a.ArcAngle = angle;
  a.ArcParameter = parameter;
  a.LengthRatio = 1;
  a.SectionAxisMode = 4;
  return a;
}

TEST(ArcPoints, ChainsAlongCirclesEllipsesAndParabolas) {
  struct Case {
    std::string name;
    ArcSettings settings;
    std::array<Vec3, 3> picks;
    std::vector<Vec3> want;
    double tolerance;
  };
  const std::array<Vec3, 3> halfCircle{Vec3{-5, 0, 0}, Vec3{0, 0, 5}, Vec3{5, 0, 0}};
  const std::array<Vec3, 3> chord10{Vec3{0, 0, 0}, Vec3{5, 0, 1}, Vec3{10, 0, 0}};
  const std::array<Vec3, 3> chord8{Vec3{0, 0, 0}, Vec3{4, 0, 1}, Vec3{8, 0, 0}};
  const std::vector<Case> cases{
      // The end opposite the start: the plane comes from the side point.
      {"three points, along the arc", arc(1, 1, 4, true), halfCircle,
       {{-5, 0, 0}, {-r2, 0, r2}, {0, 0, 5}, {r2, 0, r2}, {5, 0, 0}}, 1e-9},
      // The last node is the end itself, a tangent point of the chord's
      // abscissa.
      {"three points, along the chord", arc(1, 1, 4, false), halfCircle,
       {{-5, 0, 0}, {-2.5, 0, r3}, {0, 0, 5}, {2.5, 0, r3}, {5, 0, 0}}, 1e-6},
      {"proportion 0.5, along the chord", arc(1, 3, 4, false, 0, 0.5), halfCircle,
       {{-5, 0, 0}, {-2.5, 0, r3}, {0, 0, 5}, {2.5, 0, r3}, {5, 0, 0}}, 1e-6},
      {"rise 5 along the arc", arc(1, 2, 2, true, 0, 5), halfCircle, {{-5, 0, 0}, {0, 0, 5}, {5, 0, 0}}, 1e-9},
      // The side point on the far side: the long way round, −270°.
      {"the long way", arc(1, 1, 3, true), {Vec3{5, 0, 0}, Vec3{-r2, 0, -r2}, Vec3{0, 0, 5}},
       {{5, 0, 0}, {0, 0, -5}, {-5, 0, 0}, {0, 0, 5}}, 1e-9},
      // About a picked centre the chord is the arc's own, from its start.
      {"centre, along the chord", arc(1, 5, 2, false), {Vec3{0, 0, 0}, Vec3{5, 0, 0}, Vec3{0, 0, 5}},
       {{5, 0, 0}, {r2, 0, r2}, {0, 0, 5}}, 1e-6},
      {"radius 5, 90°, along the arc", arc(1, 4, 2, true, 90, 5), {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
       {{5, 0, 0}, {r2, 0, r2}, {0, 0, 5}}, 1e-9},
      // Half ellipse from its end towards the apex and on to the start.
      {"half ellipse, rise 2, chord", arc(2, 2, 4, false, 180, 2), chord10,
       {{10, 0, 0}, {7.5, 0, e3}, {5, 0, 2}, {5, 0, 2}, {2.5, 0, e3}, {0, 0, 0}}, 1e-4},
      // The side point on the ellipse: b = a·w/√(a² − u²) = 2.
      {"half ellipse through a side point", arc(2, 1, 2, false, 180), {Vec3{0, 0, 0}, Vec3{7.5, 0, e3}, Vec3{10, 0, 0}},
       {{10, 0, 0}, {5, 0, 2}, {5, 0, 2}, {0, 0, 0}}, 1e-9},
      // One bar per quarter whatever the ratio: no exponent 1/(k − 1).
      {"quarter of one bar, ratio 2", [] { auto a = arc(2, 2, 1, true, 90, 2); a.LengthRatio = 2; return a; }(),
       {Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{5, 0, 0}}, {{5, 0, 0}, {0, 0, 2}}, 1e-9},
      {"parabola, rise 2, chord", arc(3, 2, 4, false, 0, 2), chord8,
       {{8, 0, 0}, {6, 0, 1.5}, {4, 0, 2}, {2, 0, 1.5}, {0, 0, 0}}, 1e-9},
      {"parabola through a side point", arc(3, 1, 4, false), {Vec3{0, 0, 0}, Vec3{6, 0, 1.5}, Vec3{8, 0, 0}},
       {{8, 0, 0}, {6, 0, 1.5}, {4, 0, 2}, {2, 0, 1.5}, {0, 0, 0}}, 1e-9},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    const ArcChain chain = arcPoints(c.settings, c.picks);
    ASSERT_EQ(chain.refusal, ArcRefusal::None);
    ASSERT_EQ(chain.points.size(), c.want.size());
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      SCOPED_TRACE("point " + std::to_string(i));
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(chain.points[i][k], c.want[i][k], c.tolerance);
    }
  }
}

// Bars are the steps between distinct neighbours.
std::size_t barsOf(const ArcChain& chain) {
  std::size_t bars = 0;
  for (std::size_t i = 1; i < chain.points.size(); ++i)
    if (norm(chain.points[i] - chain.points[i - 1]) > 1e-9) ++bars;
  return bars;
}

TEST(ArcPoints, EllipsesTakeWholeQuartersAndParabolasEvenCounts) {
  const std::array<Vec3, 3> picks{Vec3{0, 0, 0}, Vec3{5, 0, 1}, Vec3{10, 0, 0}};
  struct Case {
    const char* name;
    ArcSettings settings;
    std::size_t bars;
    std::int32_t countAfter;
  };
  for (Case c : {Case{"full ellipse of 10", arc(2, 2, 10, false, 360, 2), 8, 10},
                 Case{"half ellipse of 9", arc(2, 2, 9, true, 180, 2), 8, 9},
                 Case{"quarter of 0 bars", arc(2, 2, 0, false, 90, 2), 1, 0},
                 Case{"parabola of 7", arc(3, 2, 7, true, 0, 2), 8, 8}}) {
    SCOPED_TRACE(c.name);
    const ArcChain chain = arcPoints(c.settings, picks);
    ASSERT_EQ(chain.refusal, ArcRefusal::None);
    EXPECT_EQ(barsOf(chain), c.bars);
    EXPECT_EQ(c.settings.BarCount, c.countAfter);
  }
}

// The second half mirrors the first about the chord's midpoint (4, 0, 0).
void expectMirrored(const ArcChain& chain) {
  const std::size_t n = chain.points.size() - 1;
  for (std::size_t i = 0; i <= n; ++i) {
    EXPECT_NEAR(chain.points[i].x, 8 - chain.points[n - i].x, 1e-12);
    EXPECT_NEAR(chain.points[i].z, chain.points[n - i].z, 1e-12);
  }
}

// Along the arc the half parabola is cut into parts of equal length, and
// the ellipse's bars grow by the ratio from the end to the apex.
TEST(ArcPoints, EqualPartsAlongTheCurve) {
  const std::array<Vec3, 3> picks{Vec3{0, 0, 0}, Vec3{4, 0, 1}, Vec3{8, 0, 0}};
  ArcSettings p = arc(3, 2, 4, true, 0, 2);
  const ArcChain parabola = arcPoints(p, picks);
  ASSERT_EQ(parabola.points.size(), 5u);
  // The half arc of y = 2 − x²/8 over 0 ≤ x ≤ 4 is 4·∫₀¹√(1 + t²)dt =
  // 2√2 + 2·asinh 1; the first node lies one chord of half of it from the
  // end, found by steps of 1e-5 m.
  const double halfArc = 2 * std::sqrt(2.0) + 2 * std::asinh(1.0);
  EXPECT_NEAR(norm(parabola.points[1] - parabola.points[0]), halfArc / 2, 1e-4);
  expectMirrored(parabola);
  EXPECT_NEAR(parabola.points[2].z, 2, 1e-12);

  ArcSettings e = arc(2, 2, 4, true, 90, 5);
  e.LengthRatio = 3;
  const ArcChain quarter = arcPoints(e, {Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{5, 0, 0}});
  ASSERT_EQ(quarter.points.size(), 5u);
  // On the circle a = b = 5 the chords of the first three bars stand as 1 : g : g², g = 3^(1/3).
  const double g = std::cbrt(3.0);
  const double d0 = norm(quarter.points[1] - quarter.points[0]);
  EXPECT_NEAR(norm(quarter.points[2] - quarter.points[1]) / d0, g, 1e-3);
  EXPECT_NEAR(norm(quarter.points[3] - quarter.points[2]) / d0, g * g, 1e-3);
}

TEST(ArcPoints, RefusalsMakeNoPoints) {
  struct Case {
    const char* name;
    ArcSettings settings;
    std::array<Vec3, 3> picks;
    ArcRefusal want;
  };
  for (Case c : {Case{"collinear", arc(1, 1, 4, true), {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}}, ArcRefusal::Collinear},
                 Case{"collinear, ellipse", arc(2, 1, 4, true, 180), {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}},
                      ArcRefusal::Collinear},
                 // u² = a²: the side point above the end of the semi-axis.
                 Case{"ellipse side point", arc(2, 1, 4, true, 180), {Vec3{0, 0, 0}, Vec3{10, 0, 1}, Vec3{10, 0, 0}},
                      ArcRefusal::BadSidePoint},
                 Case{"parabola side point", arc(3, 1, 4, true), {Vec3{0, 0, 0}, Vec3{8, 0, 1}, Vec3{8, 0, 0}},
                      ArcRefusal::BadMiddleNode},
                 Case{"long way along the chord", arc(1, 1, 3, false), {Vec3{5, 0, 0}, Vec3{-r2, 0, -r2}, Vec3{0, 0, 5}},
                      ArcRefusal::NeedsAlongArc}}) {
    SCOPED_TRACE(c.name);
    const ArcChain chain = arcPoints(c.settings, c.picks);
    EXPECT_EQ(chain.refusal, c.want);
    EXPECT_TRUE(chain.points.empty());
  }
}

TEST(ArcPoints, ProportionOfAHalfStoresTheHalfCircle) {
  ArcSettings a = arc(1, 3, 4, true, 0, 0.5);
  (void)arcPoints(a, {Vec3{-5, 0, 0}, Vec3{0, 0, 5}, Vec3{5, 0, 0}});
  EXPECT_EQ(a.ArcAngle, 180);
}

TEST(ArcPoints, CentreThroughThreePoints) {
  const auto c = circleCentreThrough({Vec3{5, 0, 0}, Vec3{-r2, 0, -r2}, Vec3{0, 0, 5}});
  ASSERT_TRUE(c);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR((*c)[k], 0, 1e-9);
  EXPECT_FALSE(circleCentreThrough({Vec3{0, 0, 0}, Vec3{1, 1, 1}, Vec3{2, 2, 2}}));
}

}  // namespace
}  // namespace tarvo

// The points of spirals about the Z axis through the origin, starting at
// (2, 0, 0), against coordinates worked out by hand, and the refusals of
// divisions that no step can make.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "vavez/geometry/spiral_bars.h"

namespace tarvo {
namespace {

// In order: the start of the spiral, then two points that give its axis and direction.
const std::array<Vec3, 3> kPicks{Vec3{2, 0, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1}};

// An element is set either by its angle or by its length; the cases pass 0 for the one not used.
SpiralSettings spiral(double radius, double angle, double length, std::int32_t count, double growth = 0,
                      bool logarithmic = false) {
  SpiralSettings s;
  s.TurnHeight = 3;
  s.StartRadius = radius;
  s.ElementAngle = angle;
  s.ElementLength = length;
  s.ElementCount = count;
  s.RadiusGrowth = growth;
  s.LogarithmicSpiral = logarithmic ? 1 : 0;
  return s;
}

void expectNear(const Vec3& got, const Vec3& want, double tolerance) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << "coordinate " << k;
}

TEST(SpiralPoints, HelicesAndGrowingSpirals) {
  // Angles grow from +X (towards the start) towards +Y, seen from +Z.
  {
    SCOPED_TRACE("18 × 10°, half a turn");
    const auto chain = spiralPoints(spiral(2, 10, 0, 18), kPicks);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->points.size(), 19u);
    ASSERT_EQ(chain->directions.size(), 18u);
    expectNear(chain->points.front(), {2, 0, 0}, 1e-12);
    expectNear(chain->points.back(), {-2, 0, 1.5}, 1e-12);
    expectNear(chain->points[9], {0, 2, 0.75}, 1e-12);
    // There is one direction point fewer than points, as the start has none: directions[i - 1]
    // goes with points[i], one unit further along the axis.
    for (std::size_t i = 1; i < chain->points.size(); ++i)
      expectNear(chain->directions[i - 1], chain->points[i] + Vec3{0, 0, 1}, 1e-12);
  }
  {
    SCOPED_TRACE("1 m projected on a radius of 1 m: 60° per element");
    // The length is measured in plan. A chord of 1 m on a radius of 1 m spans 2·asin(0.5) = 60°,
    // and each element climbs 3 / 6 = 0.5 m.
    const auto chain = spiralPoints(spiral(1, 0, 1, 3), kPicks);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->points.size(), 4u);
    expectNear(chain->points[1], {0.5, std::sqrt(3.0) / 2, 0.5}, 1e-12);
    expectNear(chain->points[3], {-1, 0, 1.5}, 1e-12);
  }
  {
    SCOPED_TRACE("logarithmic 100 %, 2 × 180°: radii R, R·√2, 2R");
    // Growth of 100 % doubles the radius in a full turn, so half a turn multiplies it by √2: 2,
    // 2.83, 4.
    const auto chain = spiralPoints(spiral(2, 180, 0, 2, 100, true), kPicks);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->points.size(), 3u);
    expectNear(chain->points[0], {2, 0, 0}, 1e-12);
    expectNear(chain->points[1], {-2 * std::sqrt(2.0), 0, 1.5}, 1e-12);
    expectNear(chain->points[2], {4, 0, 3}, 1e-12);
  }
  {
    SCOPED_TRACE("Archimedean 1 m per turn, 4 × 90°");
    // Here the radius grows by a fixed amount per angle: 2.5 after half a turn and 3 after a whole
    // one, at heights 1.5 and 3.
    const auto chain = spiralPoints(spiral(2, 90, 0, 4, 1), kPicks);
    ASSERT_TRUE(chain);
    expectNear(chain->points[2], {-2.5, 0, 1.5}, 1e-12);
    expectNear(chain->points[4], {3, 0, 3}, 1e-12);
  }
  EXPECT_FALSE(spiralPoints(spiral(2, 10, 0, 18), {Vec3{0, 0, 2}, Vec3{0, 0, 0}, Vec3{0, 0, 1}}))
      << "a start on the axis";
}

TEST(SpiralPoints, TotalAngleAndRefusals) {
  struct Case {
    const char* name;
    SpiralDivision division;
    std::optional<double> total;  // degrees
    SpiralRefusal refusal;
  };
  const double pi = std::numbers::pi;
  // The first field chooses division by length (true) or by angle (false). A chord of 2 m on a
  // radius of 1 m equals the diameter and is already refused, and slow growth does not rescue a
  // length of 5 m. A radius of 0 is refused even when the division goes by angle.
  for (const Case& c : {
           Case{"18 × 10°", {false, 10, 0, 2, 18}, 180.0, SpiralRefusal::None},
           // Six chords of 1 m on a radius of 1 m close the turn; each step
           // overshoots by less than 1e-5 rad.
           Case{"6 × 1 m on 1 m", {true, 0, 1, 1, 6}, 360.0, SpiralRefusal::None},
           Case{"2 m on 1 m", {true, 0, 2, 1, 6}, std::nullopt, SpiralRefusal::TooLong},
           Case{"3 m on 1 m", {true, 0, 3, 1, 6}, std::nullopt, SpiralRefusal::TooLong},
           Case{"length 0", {true, 0, 0, 1, 6}, std::nullopt, SpiralRefusal::ZeroLength},
           Case{"radius emptied", {true, 0, 1, 0, 6}, std::nullopt, SpiralRefusal::ZeroRadius},
           Case{"radius emptied, by angle", {false, 10, 0, 0, 6}, std::nullopt, SpiralRefusal::ZeroRadius},
           Case{"growth too slow for 5 m", {true, 0, 5, 1, 6, false, 0.1}, std::nullopt, SpiralRefusal::TooLong},
       }) {
    SCOPED_TRACE(c.name);
    const auto total = totalSpiralAngle(c.division);
    // Stops the case when only one side has a value, because the next check reads both.
    ASSERT_EQ(total.has_value(), c.total.has_value());
    // Allows 1e-5 rad for each of up to six steps, turned into degrees: about 0.0034°.
    if (total) EXPECT_NEAR(*total, *c.total, 6 * 1e-5 * 180 / pi);
    EXPECT_EQ(spiralRefusal(c.division), c.refusal);
  }
}

}  // namespace
}  // namespace tarvo

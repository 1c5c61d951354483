// The duplication's ways of carrying a motif, checked against points placed
// by hand: shifts and scales, quarter turns, reflections in coordinate
// planes, and helices whose points lie at known angles and heights.

#include "vavez/geometry/motif_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/geometry/view_bar_axes.h"

namespace tarvo {
namespace {

constexpr double kTol = 1e-9;

void expectNear(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, kTol);
  EXPECT_NEAR(got.y, want.y, kTol);
  EXPECT_NEAR(got.z, want.z, kTol);
}

TEST(RotatePointAboutAxis, TurnsFromLocalZTowardsYAndMirrorsInXY) {
  const Mat3 m = Mat3::identity();
  // A quarter turn (s = 1, c = 0) takes local z to local y and y to −z.
  expectNear(RotatePointAboutAxis(m, AxisTurn::Rotate, {}, {0, 0, 1}, 1, 0, 0), {0, 1, 0});
  expectNear(RotatePointAboutAxis(m, AxisTurn::Rotate, {}, {0, 1, 0}, 1, 0, 0), {0, 0, -1});
  expectNear(RotatePointAboutAxis(m, AxisTurn::Rotate, {1, 1, 1}, {3, 1, 1}, 0, 1, 0.5), {3.5, 1, 1});
  expectNear(RotatePointAboutAxis(m, AxisTurn::Mirror, {0, 0, 2}, {4, 5, 3}, 0, 0, 0), {4, 5, 1});
}

struct LinearCase {
  const char* name;
  LinearCopy linear;
  std::int32_t k;
  Vec3 point, want;
};

TEST(LinearPlan, ShiftsAndScalesTheKthCopy) {
  const LinearCase cases[] = {
      {"step 3 m, first copy", {{3, 0, 0}}, 1, {3, 0, 0}, {6, 0, 0}},
      {"step 3 m, third copy", {{3, 0, 0}}, 3, {0, 0, 0}, {9, 0, 0}},
      {"scale 2 about the origin, copy 1", {{}, {}, {2, 2, 2}}, 1, {1, 0, 0}, {2, 0, 0}},
      {"scale 2 about the origin, copy 2", {{}, {}, {2, 2, 2}}, 2, {1, 0, 0}, {3, 0, 0}},
      {"scale about a pole with a step", {{0, 0, 1}, {1, 1, 1}, {1, 3, 1}}, 1, {1, 2, 1}, {1, 4, 2}},
  };
  for (const LinearCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MotifPlan plan = linearPlan(c.linear, 3);
    ASSERT_EQ(plan.copies, 3);
    EXPECT_FALSE(plan.mirrored);
    expectNear(plan.transform(c.k, c.point), c.want);
  }
  EXPECT_EQ(linearPlan(LinearCopy{}, 3).copies, 0) << "all steps 0 and scales 1 copy nothing";
}

TEST(RotationPlan, TurnsRightHandedAboutTheAxisOfTheKind) {
  // A plane frame in XZ turns +X towards +Z about the picked point.
  const MotifPlan frame = rotationPlan(ModelKind::PlaneFrame, {{0, 0, 0}}, {}, 90, 2);
  ASSERT_EQ(frame.copies, 2);
  expectNear(frame.transform(1, {1, 0, 0}), {0, 0, 1});
  expectNear(frame.transform(2, {1, 0, 0}), {-1, 0, 0});
  // A grillage in XY turns about the normal of its plane: the copy stays in it.
  const MotifPlan grill = rotationPlan(ModelKind::Grillage, {{1, 1, 0}}, {}, 90, 1);
  expectNear(grill.transform(1, {2, 1, 0}), {1, 2, 0});
  // A space frame turns about the axis from the first picked point to the
  // second: about +Z, +X goes to +Y.
  const MotifPlan space = rotationPlan(ModelKind::SpaceFrame, {{0, 0, 0}, {0, 0, 5}}, {{0, 0, 3}, {2, 0, 0}}, 90, 1);
  ASSERT_EQ(space.copies, 1);
  expectNear(space.transform(1, {2, 0, 1}), {0, 2, 1});
  // Motif ends all on the axis, or a zero angle: nothing.
  EXPECT_EQ(rotationPlan(ModelKind::SpaceFrame, {{0, 0, 0}, {0, 0, 5}}, {{0, 0, 3}}, 90, 1).copies, 0);
  EXPECT_EQ(rotationPlan(ModelKind::PlaneFrame, {{0, 0, 0}}, {}, 0, 1).copies, 0);
}

TEST(MirrorPlan, ReflectsInThePlaneOfTheKind) {
  // Plane frame: the line (0,0,0)-(0,0,1) and Y = 1 m span the plane X = 0.
  auto frame = mirrorPlan(ModelKind::PlaneFrame, {{0, 0, 0}, {0, 0, 1}}, false);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->copies, 1);
  EXPECT_TRUE(frame->mirrored);
  expectNear(frame->transform(1, {1, 0, 0}), {-1, 0, 0});
  expectNear(frame->transform(1, {2, 0, 3}), {-2, 0, 3});
  // Space frame through three points: the plane Z = 2.
  auto space = mirrorPlan(ModelKind::SpaceFrame, {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, false);
  ASSERT_TRUE(space);
  expectNear(space->transform(1, {3, 4, 5}), {3, 4, -1});
  // Perpendicular: the plane holds the first two points and stands on the
  // plane Z = 2, here the plane Y = 0.
  auto upright = mirrorPlan(ModelKind::SpaceFrame, {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, true);
  ASSERT_TRUE(upright);
  expectNear(upright->transform(1, {3, 4, 5}), {3, -4, 5});
  // Three points on a line: the perpendicular mirror is refused, the plain
  // one copies nothing.
  EXPECT_FALSE(mirrorPlan(ModelKind::SpaceFrame, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true));
  auto flat = mirrorPlan(ModelKind::SpaceFrame, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false);
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->copies, 0);
}

TEST(SpiralPlan, CarriesTheMotifAlongAHelix) {
  // Axis Z through the origin, P1 = (1,0,0): R1 = 1. Steps of 90° rising 4 m
  // per turn, so 1 m per step.
  SpiralCopy s;
  s.turnHeight = 4;
  s.elementAngle = 90;
  s.count = 2;
  const MotifPlan plan = spiralPlan({{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, s);
  ASSERT_EQ(plan.copies, 2);
  expectNear(plan.transform(1, {1, 0, 0}), {0, 1, 1});
  expectNear(plan.transform(2, {1, 0, 0}), {-1, 0, 2});
  // A point at radius 2 and height 0.5 keeps both: it rises with the copy.
  expectNear(plan.transform(1, {2, 0, 0.5}), {0, 2, 1.5});
  expectNear(plan.transform(1, {0, 0, 3}), {0, 0, 4});
  // By length: a chord of 1 m on radius 1 m is a step of 60°.
  SpiralCopy byLength = s;
  byLength.elementLength = 1;
  const MotifPlan chord = spiralPlan({{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, byLength);
  ASSERT_EQ(chord.copies, 2);
  const Vec3 q = chord.transform(1, {1, 0, 0});
  EXPECT_NEAR(norm(q - Vec3{1, 0, q.z}), 1, kTol);
  EXPECT_NEAR(q.z, 4.0 / 6, kTol);
}

TEST(SpiralPlan, GrowingRadiusCarriesTheMotifRigidly) {
  // Logarithmic growth of 300 % per turn: radius ×4 per turn, ×2 per half turn.
  SpiralCopy s;
  s.elementAngle = 180;
  s.radiusGrowth = 300;
  s.logarithmic = true;
  s.count = 2;
  const MotifPlan plan = spiralPlan({{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, s);
  expectNear(plan.transform(1, {1, 0, 0}), {-2, 0, 0});
  expectNear(plan.transform(2, {1, 0, 0}), {4, 0, 0});
  // A point 1 m further out keeps its offset in the carried frame.
  expectNear(plan.transform(1, {2, 0, 0}), {-3, 0, 0});
}

TEST(SpiralPlan, RefusesWhatHasNoStep) {
  SpiralCopy s;
  s.elementLength = 3;  // above the diameter 2 m at P1
  s.count = 1;
  EXPECT_EQ(spiralPlan({{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, s).copies, 0);
  s.elementLength = 1;
  EXPECT_EQ(spiralPlan({{0, 0, 2}, {0, 0, 0}, {0, 0, 1}}, s).copies, 0) << "P1 on the axis";
}

TEST(NextSpiralStep, ReachesTheChordOnAConstantRadius) {
  double r = 1;
  const auto d = NextSpiralStep(false, r, 0, 0, 0, 1, 1);
  ASSERT_TRUE(d);
  EXPECT_NEAR(*d, std::numbers::pi / 3, 2e-5);  // 2·arcsin(1/2)
  EXPECT_DOUBLE_EQ(r, 1);
}

// Steps no turn completes report failure instead of searching for ever,
// and leave the radius alone.
TEST(NextSpiralStep, RefusesAChordTheSpiralNeverReaches) {
  struct Case {
    const char* name;
    double radius, growth, length;
  };
  for (const Case& c : {Case{"length above the diameter", 1, 0, 3}, Case{"radius 0", 0, 0, 1},
                        Case{"length 0", 1, 0, 0}, Case{"slow growth, long chord", 1, 0.1, 5}}) {
    SCOPED_TRACE(c.name);
    double r = c.radius;
    EXPECT_FALSE(NextSpiralStep(false, r, 0, 0, c.growth, c.radius, c.length));
    EXPECT_EQ(r, c.radius);
  }
}

}  // namespace
}  // namespace tarvo

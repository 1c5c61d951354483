// Tapered sections: the mean of the grown end sections, checked against
// closed-form values of circles, tubes and rectangles.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kalkor/engine/elements/tapered_section.h"

namespace tarvo {
namespace {

constexpr double kPi = std::numbers::pi;

TaperSectionData solidCircle(double diameterMm) {
  TaperSectionData d;
  d.family = TaperFamily::SolidCircle;
  d.dimensions[0] = diameterMm;
  return d;
}

// End nodes 2 m and 6 m from the taper point.
const Vec3 kTaperPoint{0, 0, 0};
const Vec3 kNode1{2, 0, 0};
const Vec3 kNode2{6, 0, 0};

TEST(TaperedSection, SolidCircleOfSlopeZeroEqualsTheFileSection) {
  // D = 300 mm: A = pi 0.3² / 4, J = pi 0.3⁴ / 32, Iy = Iz = pi 0.3⁴ / 64.
  const auto v = ComputeTaperedSection(solidCircle(300), kNode1, kNode2, kTaperPoint, 0);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(v->A, kPi * 0.09 / 4);
  EXPECT_DOUBLE_EQ(v->J, kPi * 0.0081 / 32);
  EXPECT_DOUBLE_EQ(v->Iy, kPi * 0.0081 / 64);
  EXPECT_DOUBLE_EQ(v->Iz, kPi * 0.0081 / 64);
  EXPECT_EQ(v->Asy, 0);
  EXPECT_EQ(v->Asz, 0);
}

TEST(TaperedSection, GrowingCircleIsTheMeanOfItsEnds) {
  // Slope 10 mm/m: g = 10 x 2 / 2 = 10 and 10 x 6 / 2 = 30, D = 320 and 360 mm.
  const auto v = ComputeTaperedSection(solidCircle(300), kNode1, kNode2, kTaperPoint, 10);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->A, (kPi * 0.32 * 0.32 / 4 + kPi * 0.36 * 0.36 / 4) / 2, 1e-15);
  EXPECT_NEAR(v->Iz, (kPi * std::pow(0.32, 4) / 64 + kPi * std::pow(0.36, 4) / 64) / 2, 1e-15);
}

TEST(TaperedSection, TubeLosesItsBore) {
  TaperSectionData d;
  d.family = TaperFamily::CircularTube;
  d.dimensions[0] = 200;
  d.dimensions[2] = 20;  // wall: bore 160 mm
  const auto v = ComputeTaperedSection(d, kNode1, kNode2, kTaperPoint, 0);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->A, kPi * (0.04 - 0.0256) / 4, 1e-15);
  EXPECT_NEAR(v->J, kPi * (0.0016 - 0.00065536) / 32, 1e-15);
}

std::vector<SectionPoint> rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};  // counter-clockwise
}

TEST(TaperedSection, PolygonAboutItsCentroid) {
  // 200 x 100 mm lying from y = 10 to 110: Iz is taken about the centroid.
  TaperSectionData d;
  d.outline = rectangle(-100, 10, 100, 110);
  const auto v = ComputeTaperedSection(d, kNode1, kNode2, kTaperPoint, 0);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->A, 0.02, 1e-15);
  EXPECT_NEAR(v->Iy, 0.1 * 0.008 / 12, 1e-16);
  EXPECT_NEAR(v->Iz, 0.2 * 0.001 / 12, 1e-16);
}

TEST(TaperedSection, ThinPlateGrowsInHeight) {
  // 10 x 200 mm centred plate; slope 5: g = 5 and 15, heights 210 and 230.
  TaperSectionData d;
  d.family = TaperFamily::ThinPlate;
  d.outline = rectangle(-5, -100, 5, 100);
  d.dimensions[0] = 200;
  d.dimensions[2] = 10;
  const auto v = ComputeTaperedSection(d, kNode1, kNode2, kTaperPoint, 5);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->A, (0.01 * 0.21 + 0.01 * 0.23) / 2, 1e-15);
  EXPECT_NEAR(v->Iz, (0.01 * std::pow(0.21, 3) / 12 + 0.01 * std::pow(0.23, 3) / 12) / 2, 1e-15);
  EXPECT_NEAR(v->J, (std::pow(0.01, 3) * 0.21 / 3 + std::pow(0.01, 3) * 0.23 / 3) / 2, 1e-18);
}

TEST(TaperedSection, SquareBoxByBredt) {
  // 200 x 200 mm, wall 10, slope 0: J = 4 (190 x 190)² / (4 x 190 / 10) mm⁴.
  TaperSectionData d;
  d.family = TaperFamily::SquareBox;
  d.outline = rectangle(-100, -100, 100, 100);
  const auto hole = rectangle(-90, -90, 90, 90);
  d.hole.assign(hole.rbegin(), hole.rend());
  d.dimensions[0] = d.dimensions[1] = 200;
  d.dimensions[2] = 10;
  const auto v = ComputeTaperedSection(d, kNode1, kNode2, kTaperPoint, 0);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->A, 0.04 - 0.0324, 1e-15);
  EXPECT_NEAR(v->Iz, (std::pow(0.2, 4) - std::pow(0.18, 4)) / 12, 1e-15);
  EXPECT_NEAR(v->J, 4 * std::pow(190.0 * 190.0, 2) / 76 * 1e-12, 1e-15);
}

TEST(TaperedSection, EmptyPolygonFails) {
  TaperSectionData d;
  EXPECT_FALSE(ComputeTaperedSection(d, kNode1, kNode2, kTaperPoint, 0));
}

}  // namespace
}  // namespace tarvo

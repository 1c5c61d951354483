#include "deded/engine/torsion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::deded {
namespace {

TEST(RectangleTorsion, CoefficientsFromTheTable) {
  struct Case {
    double p, q, alpha, beta;
  };
  for (const Case& c : {Case{20, 1, 0.333, 0.333}, Case{1, 40, 0.333, 0.333}, Case{10, 10, 0.141, 0.208},
                        Case{25, 10, 0.246, 0.2565}, Case{10, 15, 0.196, 0.231}, Case{190, 10, 0.331, 0.331}}) {
    double wt = -1;
    const double longSide = std::max(c.p, c.q);
    const double shortSide = std::min(c.p, c.q);
    const double jt = ComputeRectangleTorsion(wt, c.p, c.q);
    EXPECT_NEAR(jt, c.alpha * longSide * std::pow(shortSide, 3), 1e-9 * jt) << c.p << " x " << c.q;
    EXPECT_NEAR(wt, c.beta * longSide * shortSide * shortSide / 1000, 1e-12 + 1e-9 * wt) << c.p << " x " << c.q;
  }
}

TEST(RectangleTorsion, SidesInEitherOrderGiveTheSameValues) {
  double wtA = 0, wtB = 0;
  const double jtA = ComputeRectangleTorsion(wtA, 100, 200);
  const double jtB = ComputeRectangleTorsion(wtB, 200, 100);
  EXPECT_DOUBLE_EQ(jtA, 0.229 * 200 * 1e6);
  EXPECT_DOUBLE_EQ(jtB, jtA);
  EXPECT_DOUBLE_EQ(wtA, 0.246 * 200 * 1e4 / 1000);
  EXPECT_DOUBLE_EQ(wtB, wtA);
}

TEST(RectangleTorsion, ZeroSideGivesZeroAndLeavesTheModulus) {
  double wt = 7;
  EXPECT_EQ(ComputeRectangleTorsion(wt, 0, 100), 0);
  EXPECT_EQ(ComputeRectangleTorsion(wt, 100, 0), 0);
  EXPECT_EQ(wt, 7);
}

TProfileRec walls(float t1, float t2, float r) {
  TProfileRec rec;
  rec.real(3) = t1;
  rec.real(4) = t2;
  rec.real(5) = r;
  return rec;
}

TEST(JunctionCircle, CentredWebOfAnIpe300) {
  const double tw = 7.1, tf = 10.7, r = 15;
  const double closedForm = ((tf + r) * (tf + r) + tw * (r + tw / 4)) / (tf + 2 * r);
  ASSERT_NEAR(closedForm, 19.155, 5e-4);
  EXPECT_NEAR(ComputeJunctionCircleCentred(walls(7.1f, 10.7f, 15)), closedForm, 0.2);
}

TEST(JunctionCircle, WithoutRootRadiusTheCircleGrowsToTheCorner) {
  // Centred: the circle on the web axis reaches the corner (t1/2, t2) when
  // g² = (t1/2)² + (t2 - g)², g = ((t1/2)² + t2²) / (2 t2).
  const double centred = (4.0 * 4.0 + 10.0 * 10.0) / (2 * 10.0);
  EXPECT_NEAR(ComputeJunctionCircleCentred(walls(8, 10, 0)), 2 * centred, 0.2 + 1e-9);
  EXPECT_GE(ComputeJunctionCircleCentred(walls(8, 10, 0)), 2 * centred);
  // Corner: centre (g, g) reaches (t1, t2) = (10, 10) when
  // 2 (10 - g)² = g², g = 10 (2 - √2).
  const double corner = 10 * (2 - std::sqrt(2.0));
  EXPECT_NEAR(ComputeJunctionCircleCorner(walls(10, 10, 0)), 2 * corner, 0.2 + 1e-9);
  EXPECT_GE(ComputeJunctionCircleCorner(walls(10, 10, 0)), 2 * corner);
}

TEST(JunctionCircle, CornerWithFilletTouchesTheArc) {
  // Equal walls t and radius r: the circle's centre runs along the diagonal
  // and reaches the arc when √2 (t + r - g) - r = g.
  const double t = 8, r = 10;
  const double g = (std::sqrt(2.0) * (t + r) - r) / (1 + std::sqrt(2.0));
  const double d = ComputeJunctionCircleCorner(walls(8, 8, 10));
  EXPECT_GE(d, 2 * g);
  EXPECT_LT(d, 2 * g + 0.2 + 1e-9);
}

}  // namespace
}  // namespace tarvo::deded

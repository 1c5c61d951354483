// Sections of tapered bars rebuilt at a point, against section values
// worked out by hand from the shapes' dimensions.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/byte_codec.h"
#include "platform/core/cp1250.h"
#include "postra/core/results/bar_results.h"
#include "postra/core/results/tapered_section_stresses.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

using test::TempFolder;
constexpr double kPi = std::numbers::pi;

struct Expected {
  double area, inertia80, inertia88, shearY, shearZ, torsion, modulus;
};

void expectSection(const TSectionRec& r, const Expected& e) {
  EXPECT_NEAR(r.area, e.area, 1e-9 * e.area);
  EXPECT_NEAR(r.inertiaY, e.inertia80, 1e-9 * e.inertia80);
  EXPECT_NEAR(r.inertiaZ, e.inertia88, 1e-9 * e.inertia88);
  EXPECT_NEAR(r.shearAreaY, e.shearY, 1e-9 * e.shearY);
  EXPECT_NEAR(r.shearAreaZ, e.shearZ, 1e-9 * e.shearZ);
  EXPECT_NEAR(r.torsionConstant, e.torsion, 1e-9 * e.torsion);
  EXPECT_NEAR(torsionModulus(r), e.modulus, 1e-9 * e.modulus);
}

void setOutline(TSectionShapeRec& s, std::initializer_list<SectionPoint> outline,
                std::initializer_list<SectionPoint> hole = {}) {
  s.outlineCount = static_cast<std::int32_t>(outline.size());
  std::copy(outline.begin(), outline.end(), s.outline.begin());
  s.holeCount = static_cast<std::int32_t>(hole.size());
  std::copy(hole.begin(), hole.end(), s.hole.begin());
}

// Rectangle b x h (mm), the first axis along b, counter-clockwise.
void rectangleOutline(TSectionShapeRec& s, double b, double h) {
  setOutline(s, {{b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}, {-b / 2, -h / 2}});
}

// b x h in cm⁴ from mm.
double inertia(double b, double h) { return b * h * h * h / 12 / 1e4; }

TEST(TaperedSection, RectangleOfCodeZeroGrowsInItsHeight) {
  TSectionShapeRec s;
  s.code = 0;
  rectangleOutline(s, 100, 200);
  s.mainDimension = 200, s.thickness = 100, s.torsionDivisor = 2;
  for (const double e : {0.0, 10.0}) {
    SCOPED_TRACE(e);
    const double h = 200 + 2 * e;
    TSectionRec r;
    r.slope = 0.5;
    ASSERT_TRUE(ComputeSectionStressPoints(s, r, e));
    const double J = 100.0 * 100 * 100 * h / 3 / 1e4;  // h t³ / 3
    expectSection(r, {100 * h / 100, inertia(h, 100), inertia(100, h), 0.9 * h, 0.9 * h, J, J / 2});
    EXPECT_EQ(r.slope, 0.5);
    EXPECT_EQ(r.outlinePointCount, 4);
    EXPECT_EQ(r.outline[1].y, h / 2);
  }
}

TEST(TaperedSection, SolidCircleAndTube) {
  for (const double e : {0.0, 10.0}) {
    SCOPED_TRACE(e);
    const double D = (100 + 2 * e) / 10, Di = (100 + 2 * e - 20) / 10;  // cm
    TSectionShapeRec s;
    s.code = 1;
    s.mainDimension = 100;
    TSectionRec r;
    ASSERT_TRUE(ComputeSectionStressPoints(s, r, e));
    // Stored as one tenth of the cm⁴ values, with stress points in cm.
    const double A = kPi * D * D / 4, I = kPi * std::pow(D, 4) / 64 / 10, J = kPi * std::pow(D, 4) / 32 / 10;
    expectSection(r, {A, I, I, A, A, J, kPi * D * D * D / 16});
    EXPECT_EQ(r.outlinePointCount, 8);
    EXPECT_NEAR(r.outline[2].y, D / 2, 1e-12);

    s.code = 2, s.thickness = 10;
    ASSERT_TRUE(ComputeSectionStressPoints(s, r, e));
    const double At = kPi * (D * D - Di * Di) / 4;
    const double It = kPi * (std::pow(D, 4) - std::pow(Di, 4)) / 640, Jt = 2 * It;
    const double As = 2 * 1.0 * (D - 1.0);  // 2 t (D - t) in cm
    expectSection(r, {At, It, It, As, As, Jt, Jt * 10 / (D / 2)});
  }
}

TEST(TaperedSection, SquareHollowSectionGrowsBothWays) {
  for (const double e : {0.0, 10.0}) {
    SCOPED_TRACE(e);
    const double a = 100 + 2 * e, t = 5;
    TSectionShapeRec s;
    s.code = 4;
    s.mainDimension = s.secondDimension = 100, s.thickness = t;
    const double o = 50, i = 45;
    setOutline(s, {{o, -o}, {o, o}, {-o, o}, {-o, -o}}, {{i, -i}, {-i, -i}, {-i, i}, {i, i}});
    TSectionRec r;
    ASSERT_TRUE(ComputeSectionStressPoints(s, r, e));
    const double b = a - 2 * t;  // the hole grows as the outline does
    const double I = (inertia(a, a) - inertia(b, b));
    const double m = (a - t) * (a - t);
    const double J = 4 * m * m / (4 * (a - t) / t) / 1e4;
    expectSection(r, {(a * a - b * b) / 100, I, I, 2 * t * (a - t) / 100, 2 * t * (a - t) / 100, J,
                      2 * t * m / 1000});
    EXPECT_EQ(r.outlinePointCount, 8);
    EXPECT_DOUBLE_EQ(r.outline[0].x, a / 2);
    EXPECT_NEAR(r.outline[1].x, a / 2 - t + 0.7071 * t, 1e-12);
  }
}

// An I section: flanges 100 x 10, web 6 thick, 200 high.
TEST(TaperedSection, ISectionGrowsInItsHeight) {
  TSectionShapeRec s;
  s.code = 6;
  s.secondDimension = 200, s.thickness = 6;
  s.flangeWidth1 = s.flangeWidth2 = 100, s.flangeThickness1 = s.flangeThickness2 = 10;
  setOutline(s, {{50, -100}, {50, -90}, {3, -90}, {3, 90}, {50, 90}, {50, 100},
                 {-50, 100}, {-50, 90}, {-3, 90}, {-3, -90}, {-50, -90}, {-50, -100}});
  for (const double e : {0.0, 10.0}) {
    SCOPED_TRACE(e);
    const double K = 200 + 2 * e, web = K - 20;
    TSectionRec r;
    ASSERT_TRUE(ComputeSectionStressPoints(s, r, e));
    const double arm = K / 2 - 5;
    const double I88 = 2 * (inertia(100, 10) + 1000 * arm * arm / 1e4) + inertia(6, web);
    const double I80 = 2 * inertia(10, 100) + inertia(web, 6);
    const double J = (216 * (K - 10) + 2 * 1000 * 100) / 3e4;
    expectSection(r, {(2000 + 6 * web) / 100, I80, I88, (K - 10) * 6 / 100, 20, J, J / 6 * 10});
    EXPECT_EQ(r.outlinePointCount, 4);
    EXPECT_EQ(r.outline[2].x, -50);
    EXPECT_EQ(r.outline[2].y, -K / 2);
  }
}

// A box girder: flanges 120 x 10, webs 10 thick 100 apart, 200 high.
TEST(TaperedSection, BoxGirder) {
  TSectionShapeRec s;
  s.code = 7;
  s.secondDimension = 200, s.thickness = 10;
  s.flangeWidth1 = s.flangeWidth2 = 120, s.flangeThickness1 = s.flangeThickness2 = 10;
  s.webSpacing1 = s.webSpacing2 = 100, s.torsionFactor = 1;
  setOutline(s, {{60, -100}, {60, 100}, {-60, 100}, {-60, -100}}, {{50, -90}, {-50, -90}, {-50, 90}, {50, 90}});
  for (const double e : {0.0, 10.0}) {
    SCOPED_TRACE(e);
    const double K = 200 + 2 * e, hm = K - 10, am = 110 * hm;
    TSectionRec r;
    ASSERT_TRUE(ComputeSectionStressPoints(s, r, e));
    const double J = 4 * am * am / (2 * hm / 10 + 11 + 11) / 1e4;
    expectSection(r, {(120 * K - 100 * (K - 20)) / 100, inertia(K, 120) - inertia(K - 20, 100),
                      inertia(120, K) - inertia(100, K - 20), 2 * hm * 10 / 100, 24, J, 220 * hm / 100});
  }
}

TEST(TaperedSection, NoAreaAndZeroDivisors) {
  TSectionShapeRec flat;
  flat.code = 0;
  setOutline(flat, {{0, 0}, {10, 0}, {20, 0}});
  TSectionRec r;
  EXPECT_FALSE(ComputeSectionStressPoints(flat, r, 0));
  TSectionShapeRec circle;
  circle.code = 1;
  EXPECT_FALSE(ComputeSectionStressPoints(circle, r, 0));

  // Without a wall, web or flange thickness, or a torsion divisor, the
  // torsion values are unknown: no infinity, and no torsion stress.
  TSectionShapeRec box;
  box.code = 4;
  box.mainDimension = box.secondDimension = 100;
  setOutline(box, {{50, -50}, {50, 50}, {-50, 50}, {-50, -50}});
  TSectionShapeRec plate = box;
  plate.code = 0;
  TSectionShapeRec girder = box;
  girder.code = 7, girder.thickness = 10, girder.flangeWidth1 = girder.flangeWidth2 = 100;
  TSectionShapeRec web = girder;
  web.code = 6, web.thickness = 0;
  for (const TSectionShapeRec* shape : {&box, &plate, &girder, &web}) {
    SCOPED_TRACE(shape->code);
    ASSERT_TRUE(ComputeSectionStressPoints(*shape, r, 5));
    EXPECT_TRUE(std::isfinite(r.torsionConstant));
    EXPECT_EQ(torsionModulus(r), 0);
    SectionStresses out;
    ASSERT_TRUE(ComputeSectionStresses({10, 1, 1, 1, 1, 1}, r, ModelKind::SpaceFrame, out));
    EXPECT_EQ(out.shear[2], -1);
    EXPECT_TRUE(std::isfinite(out.sigmaMax) && std::isfinite(out.sigmaMin));
  }
}

TEST(TaperedSection, ReadsTheShapeOfAGirderFromItsFile) {
  TempFolder dir;
  EXPECT_EQ(MakeSectionFileName(dir / "JOB", 12).extension(), ".012");
  std::vector<std::uint8_t> b(2 * kSectionFileRecordSize, 0);
  std::uint8_t* r = b.data();
  encodeU8(r, 1);
  encodeI32(r + 1192, 9);
  encodeI32(r + 1204, 5);
  const char* texts[] = {"200", "10", "120", "0", "12,5", "0", "100", "80"};
  for (int k = 0; k < 8; ++k) encodeShortString(r + 1236 + 11 * k, 11, texts[k]);
  std::uint8_t* fig = r + kSectionFileRecordSize;
  const double pts[][2] = {{60, -100}, {60, 100}, {-60, 100}, {-60, -100}, {60, -100}};
  for (int i = 0; i < 5; ++i) encodeF64(fig + 8 + 16 * i, pts[i][0]), encodeF64(fig + 16 + 16 * i, pts[i][1]);
  encodeI32(fig + 1192, 5);
  encodeF64(fig + 1776, 3);
  encodeF64(fig + 1784, 0.9);
  test::writeBytes(dir / "JOB.012", b);

  TSectionShapeRec s;
  EXPECT_FALSE(ReadSectionFile(s, dir / "JOB", 13));
  ASSERT_TRUE(ReadSectionFile(s, dir / "JOB", 12));
  EXPECT_EQ(s.code, 7);
  EXPECT_EQ(s.outlineCount, 4);
  EXPECT_EQ(s.headerPointCount, 9);
  EXPECT_EQ(s.secondDimension, 200);
  EXPECT_EQ(s.thickness, 10);
  EXPECT_EQ(s.flangeWidth1, 120);
  EXPECT_EQ(s.flangeWidth2, 120);
  EXPECT_EQ(s.flangeThickness1, 12.5);
  EXPECT_EQ(s.flangeThickness2, 12.5);
  EXPECT_EQ(s.webSpacing1, 100);
  EXPECT_EQ(s.webSpacing2, 80);
  EXPECT_EQ(s.torsionDivisor, 3);
  EXPECT_EQ(s.torsionFactor, 0.9);
}

}  // namespace
}  // namespace tarvo

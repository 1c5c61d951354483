// The gamma method on a worked example computed by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "kalkor/engine/elements/jointed_timber_section.h"

namespace tarvo {
namespace {

// Kind 2: a flange (part 1) 120 x 40 mm of class C40 (10) nailed on a web 50 x 200 mm
// of class C24 (6); nails d = 5 mm, not pre-drilled, every 60 mm; span 4.5 m.
TimberSectionData teeBeam() {
  TimberSectionData t;
  t.kind = 2;
  t.b1 = 0.12, t.h1 = 0.04, t.class1 = 10;
  t.b2 = 0.05, t.h2 = 0.20, t.class2 = 6;
  t.d1 = 5, t.s1 = 0.06;
  return t;
}

// By hand:
//   rho  = sqrt(420 x 350)                  = 383.40579 kg/m³
//   K    = rho^1.5 x d^0.8 / 25 = 7507.3731 x 3.6238983 / 25 = 1088.2383 N/mm
//   Ku   = 2 K / 3                          = 725.49218 N/mm
//   c1   = pi² x 0.12 x 0.04 x 9.4 x 0.06 / (4.5² x 725.49218) x 10^6 = 1.8187053
//   g1   = 1 / (1 + c1)                     = 0.35477282
//   r1   = 14.0 / 11.0;  A1 = 0.0048, A2 = 0.01 m²;  g = (0.04 + 0.20) / 2 = 0.12 m
//   a2   = g1 E1 A1 g / (g1 E1 A1 + E2 A2)  = 0.35477282 x 14 x 0.0048 x 0.12
//                                             / (0.35477282 x 14 x 0.0048 + 11 x 0.01)
//                                           = 0.021375316 m;  a1 = g - a2 = 0.098624684 m
//   A    = r1 A1 + A2                       = 0.016109091 m²
//   Asy  = A2 = 0.01;  Asz = r1 A1          = 0.0061090909 m²
//   J    = r1 0.12 x 0.04³ / 3 + 0.05³ x 0.20 / 3  = 1.1591515e-5 m⁴
//   Iy   = r1 0.12³ x 0.04 / 12 + 0.05³ x 0.20 / 12 = 9.4142424e-6 m⁴
//   Iz   = r1 (0.12 x 0.04³ / 12 + g1 A1 a1²) + 0.05 x 0.20³ / 12 + A2 a2²
//        = 1.2727273 x (6.4e-7 + 1.6563895e-5) + 3.3333333e-5 + 4.5690e-6
//                                           = 5.9798258e-5 m⁴
TEST(JointedTimberSection, GammaMethodWorkedExample) {
  const auto v = ComputeJointedTimberSection(teeBeam(), 4.5);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->A, 0.016109091, 1e-9);
  EXPECT_NEAR(v->Asy, 0.01, 1e-12);
  EXPECT_NEAR(v->Asz, 0.0061090909, 1e-10);
  EXPECT_NEAR(v->J, 1.1591515e-5, 1e-12);
  EXPECT_NEAR(v->Iy, 9.4142424e-6, 1e-13);
  EXPECT_NEAR(v->Iz, 5.9798258e-5, 1e-12);
}

// Span 0 is a rigid joint (g1 = 1): a2 = 14 x 0.0048 x 0.12 / (14 x 0.0048 + 0.11)
// = 0.045507901, a1 = 0.074492099, Iz = r1 (6.4e-7 + 0.0048 a1²) + 3.3333333e-5
// + 0.01 a2² = 8.8757360e-5 m⁴.
TEST(JointedTimberSection, SpanZeroIsTheRigidComposite) {
  const auto v = ComputeJointedTimberSection(teeBeam(), 0);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->Iz, 8.8757360e-5, 1e-12);
}

TEST(JointedTimberSection, ShorterSpanLessCompositeAction) {
  const auto longSpan = ComputeJointedTimberSection(teeBeam(), 9.0);
  const auto shortSpan = ComputeJointedTimberSection(teeBeam(), 4.5);
  ASSERT_TRUE(longSpan && shortSpan);
  EXPECT_GT(longSpan->Iz, shortSpan->Iz);
  EXPECT_EQ(longSpan->A, shortSpan->A);
}

TEST(JointedTimberSection, PreDrilledAndDrivenFastenersDiffer) {
  // Pre-drilled: rho^1.5 x d / 20 = 7507.3731 x 5 / 20 = 1876.8433; driven: 1088.2383 (x 2/3 each).
  EXPECT_NEAR(*fastenerSlipModulus(10, 6, 5, true), 1251.2289, 1e-4);
  EXPECT_NEAR(*fastenerSlipModulus(10, 6, 5, false), 725.49218, 1e-5);
}

TEST(JointedTimberSection, SymmetricIBeamHasNoWebOffset) {
  // Kind 3 with equal flanges: a2 = 0, so Iz = 2 r (b h³/12 + g A a²) + web.
  TimberSectionData t = teeBeam();
  t.kind = 3;
  t.b3 = t.b1, t.h3 = t.h1, t.class3 = t.class1, t.d3 = t.d1, t.s3 = t.s1;
  const auto v = ComputeJointedTimberSection(t, 4.5);
  ASSERT_TRUE(v);
  const double r = 14.0 / 11.0, g1 = 0.35477281533, a = 0.12;
  EXPECT_NEAR(v->Iz, 2 * r * (0.12 * 0.04 * 0.04 * 0.04 / 12 + g1 * 0.0048 * a * a) + 0.05 * 0.008 / 12,
              1e-12);
}

TEST(JointedTimberSection, UnknownKindOrClassGivesNothing) {
  TimberSectionData t = teeBeam();
  t.kind = 7;
  EXPECT_FALSE(ComputeJointedTimberSection(t, 4.5));
  for (int number : {0, 27}) {
    t = teeBeam();
    t.class2 = number;
    EXPECT_FALSE(ComputeJointedTimberSection(t, 4.5)) << number;
  }
}

// The numbers are those of the section file's 26-class list: 3 is C18
// (320 kg/m³, E0,05 6.0, E0,mean 9.0), 19 is GL24h (380, 9.4, 11.6).
//   rho = sqrt(380 x 320) = 348.71192;  K = rho^1.5 x 5 / 20 = 1627.9467
//   Ku  = 1085.2978;  c1 = pi² x 0.0048 x 9.4 x 0.06 / (4.5² x 1085.2978) x 10^6
//       = 1.2157552;  g1 = 0.45131340
//   a2  = g1 x 11.6 x 0.0048 x 0.12 / (g1 x 11.6 x 0.0048 + 9 x 0.01) = 0.026192290 m
TEST(JointedTimberSection, ClassNumbersAreThoseOfTheSectionFile) {
  TimberSectionData t = teeBeam();
  t.class1 = 19, t.class2 = 3, t.preDrilled1 = true;
  EXPECT_NEAR(*fastenerSlipModulus(19, 3, 5, true), 1085.2978, 1e-3);
  const auto v = ComputeJointedTimberSection(t, 4.5);
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->Asz, 11.6 / 9 * 0.0048, 1e-12);
  const double g1 = 0.45131340, a2 = 0.026192290, a1 = 0.12 - a2;
  EXPECT_NEAR(v->Iz,
              11.6 / 9 * (0.12 * 0.04 * 0.04 * 0.04 / 12 + g1 * 0.0048 * a1 * a1) + 0.05 * 0.008 / 12 +
                  0.01 * a2 * a2,
              1e-11);
}

}  // namespace
}  // namespace tarvo

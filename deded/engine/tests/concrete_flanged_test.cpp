// Reinforced-concrete tees and double tees against areas and Saint-Venant
// torsion sums worked by hand (coefficients 0.263 at side ratio 3, 0.141
// for a square).

#include <gtest/gtest.h>

#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;

// Texts in the order of the definition: H, B, sg, sd, Bg, Bd, hg, hd (cm).
SectionState concrete(int shape, const std::vector<std::string>& texts) {
  return shapeState(SectionPage::ReinforcedConcrete, shape, 0, texts);
}

TEST(ConcreteFlanged, TeeWithTheFlangeOnTop) {
  SectionState state = concrete(3, {"60 cm", "40 cm", "", "", "60 cm", "", "20 cm", ""});
  const BuildOutcome outcome = buildShape(state);
  ASSERT_EQ(outcome.generator, GeneratorId::ConcreteFlanged);
  ASSERT_TRUE(outcome.result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Żelbetowy");
  EXPECT_NEAR(p.A, 2800, 1e-9);
  EXPECT_NEAR(p.Avx, 1200, 1e-9);
  EXPECT_NEAR(p.Avy, 2400, 1e-9);
  // Flange 600 x 200 mm and web 400 x 400 mm by Saint-Venant; the
  // thin-strip sum would be 1 013 333 cm⁴.
  const double jt = (0.263 * 600 * 200 * 200 * 200 + 0.141 * 400.0 * 400 * 400 * 400) / 1e4;
  EXPECT_NEAR(jt, 487200, 1e-6);
  EXPECT_NEAR(p.Jt, jt, 1e-6);
  EXPECT_NEAR(p.JtRefined, jt, 1e-6);
  EXPECT_NEAR(p.Wt, 12180, 1e-6);
  EXPECT_NEAR(p.WtRefined, 12180, 1e-6);
  // Flange 1200 cm² with its centre at 50 cm, web 1600 cm² at 20 cm.
  EXPECT_NEAR(p.Yc, (1200 * 500 + 1600 * 200) / 2800.0, 1e-9);
  EXPECT_EQ(state.SectionFigures[0].ThicknessG, 40);
  EXPECT_EQ(state.SectionFigures[0].ThicknessT, 0);
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 13);
  ASSERT_EQ(state.SectionDimensions.size(), 4u);
  EXPECT_EQ(state.SectionDimensions[0].AnchorA1, 6);
  EXPECT_EQ(state.SectionDimensions[0].Value, 600);
  EXPECT_EQ(state.SectionDimensions[3].Value, 600);
  EXPECT_EQ(state.SectionFigures[0].Props, p);
}

TEST(ConcreteFlanged, DoubleTee) {
  SectionState state = concrete(5, {"80 cm", "40 cm", "", "", "60 cm", "60 cm", "20 cm", "20 cm"});
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.A, 4000, 1e-9);
  EXPECT_NEAR(p.Avx, 2400, 1e-9);
  EXPECT_NEAR(p.Avy, 3200, 1e-9);
  EXPECT_NEAR(p.Jt, (2 * 0.263 * 600 * 200 * 200 * 200 + 0.141 * 400.0 * 400 * 400 * 400) / 1e4, 1e-6);
  EXPECT_NEAR(p.Jt, 613440, 1e-6);
  EXPECT_EQ(state.SectionFigures[0].ThicknessT, 20);
  ASSERT_EQ(state.SectionDimensions.size(), 6u);
  // Equal flanges: the height stands at the bottom-right corner.
  EXPECT_EQ(state.SectionDimensions[0].AnchorA1, 1);
  EXPECT_EQ(state.SectionDimensions[0].AnchorB1, 6);
}

TEST(ConcreteFlanged, HaunchesAddTheirTriangles) {
  SectionState state = concrete(6, {"80 cm", "40 cm", "10 cm", "10 cm", "80 cm", "60 cm", "20 cm", "20 cm"});
  ASSERT_TRUE(buildShape(state).result.built);
  // Flanges 80 x 20 and 60 x 20, web 40 x 40, haunches 2 x (20 x 10 / 2)
  // on top and 2 x (10 x 10 / 2) below.
  EXPECT_NEAR(state.CurrentProps.A, 1600 + 1200 + 1600 + 200 + 100, 1e-9);
  EXPECT_EQ(state.SectionDimensions.size(), 8u);
  EXPECT_EQ(state.SectionDimensions[7].Value, 100);
}

TEST(ConcreteFlanged, ZeroFlangeWidthTakesTheWebs) {
  SectionState state = concrete(3, {"60 cm", "40 cm", "", "", "0 cm", "", "20 cm", ""});
  ASSERT_TRUE(buildShape(state).result.built);
  EXPECT_NEAR(state.CurrentProps.A, 2400, 1e-9);
  EXPECT_EQ(state.SectionFigures[0].Outline[5], (SectionPoint{200, 600}));
}

TEST(ConcreteFlanged, NoWallGivesNoTorsionModulus) {
  SectionState state = concrete(5, {"80 cm", "0 cm", "", "", "60 cm", "60 cm", "0 cm", "0 cm"});
  const BuildOutcome outcome = buildShape(state);
  EXPECT_EQ(outcome.result.message, MessageId::ZeroArea);
  EXPECT_EQ(state.CurrentProps.Wt, 0);
  EXPECT_EQ(state.CurrentProps.WtRefined, 0);
}

}  // namespace
}  // namespace tarvo::deded

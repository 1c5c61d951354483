#include "deded/engine/round_tube.h"

#include <gtest/gtest.h>

#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;
constexpr double kPi = std::numbers::pi;

// D 100, t 10 typed on the shapes page.
SectionState tube(const std::string& diameter = "100 mm", const std::string& wall = "10 mm",
                  SectionPage page = SectionPage::Shapes) {
  const int family = page == SectionPage::Rolled ? 8 : 2;
  return shapeState(page, family, 0, {diameter, wall});
}

TEST(RoundTube, ExactModeGivesTheAnnulusAndDrawsA35Gon) {
  SectionState state = tube();
  const BuildOutcome outcome = buildShape(state, test::exactFormulas());
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(outcome.result.D, 100);
  const double D = 100, d = 80, t = 10;
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "R 100/10");
  EXPECT_NEAR(p.A, 28.274, 5e-4);
  EXPECT_NEAR(p.A, kPi * (D * D - d * d) / 4 / 100, 1e-9);
  EXPECT_NEAR(p.J1, 289.81, 5e-3);
  EXPECT_NEAR(p.J1, kPi * (std::pow(D, 4) - std::pow(d, 4)) / 64 / 1e4, 1e-9);
  EXPECT_EQ(p.J2, p.J1);
  EXPECT_NEAR(p.Wcx, p.J1 / 5, 1e-9);
  EXPECT_NEAR(p.Wplx, (D * D * D - d * d * d) / 6000, 1e-9);
  EXPECT_NEAR(p.Avx, 2 * t * (D - t) / 100, 1e-12);
  EXPECT_EQ(p.Avy, p.Avx);
  EXPECT_NEAR(p.Jt, 2 * p.J1, 1e-9);
  EXPECT_NEAR(p.PerimeterOuter, kPi * D, 1e-9);
  EXPECT_NEAR(p.PerimeterInner, kPi * d, 1e-9);
  EXPECT_EQ(p.Xc, 0);
  EXPECT_EQ(p.Dim[0], D);
  EXPECT_EQ(p.Dim[2], t);

  const TSectionFileRec& rec = state.SectionFigures[0];
  EXPECT_EQ(rec.OutlineCount, 36);
  EXPECT_EQ(rec.HoleCount, 35);
  EXPECT_EQ(rec.Outline[35], (SectionPoint{45, 0}));  // closing slot in the wall
  EXPECT_EQ(rec.Props, p);
  ASSERT_EQ(state.SectionDimensions.size(), 2u);
  EXPECT_EQ(state.SectionDimensions[1].AnchorB1, 38);
  EXPECT_EQ(state.SectionDimensions[1].Value, t);
  EXPECT_TRUE(state.SectionUnsaved);
}

TEST(RoundTube, PolygonModeIntegratesTheNGonWithItsClockwiseHole) {
  SectionState state = tube("100", "10", SectionPage::Rolled);
  test::leaveStaleDimension(state);
  ASSERT_TRUE(buildShape(state, test::polygonOf(36)).result.built);
  const test::PolygonValues outer = test::regularPolygonValues(36, 50), inner = test::regularPolygonValues(36, 40);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.A, 28.131, 5e-4);
  EXPECT_NEAR(p.A, (outer.area - inner.area) / 100, 1e-9);
  EXPECT_NEAR(p.J1, (outer.moment - inner.moment) / 1e4, 1e-7);
  EXPECT_NEAR(p.J2, p.J1, 1e-7);
  EXPECT_NEAR(p.Jt, p.J1 + p.J2, 1e-9);
  EXPECT_NEAR(p.Wt, p.Jt / 5, 1e-9);
  EXPECT_NEAR(p.PerimeterOuter, 36 * 2 * 50 * std::sin(kPi / 36), 1e-9);
  EXPECT_NEAR(p.PerimeterInner, 36 * 2 * 40 * std::sin(kPi / 36), 1e-9);
  EXPECT_GT(p.Wplx, 0);  // the plastic search runs on any page
  EXPECT_TRUE(state.SectionDimensions.empty());

  const TSectionFileRec& rec = state.SectionFigures[0];
  EXPECT_LT(test::signedArea(holeVertices(rec)), 0);
  EXPECT_EQ(rec.Hole[0], (SectionPoint{40, 0}));
}

TEST(RoundTube, CornerCountIsKeptWithinTheFigureSlots) {
  const struct {
    int asked, outline;
  } cases[] = {{24, 25}, {36, 37}, {50, 37}, {2, 4}};
  for (const auto& c : cases) {
    SectionState state = tube();
    ASSERT_TRUE(buildShape(state, test::polygonOf(c.asked)).result.built);
    EXPECT_EQ(state.SectionFigures[0].OutlineCount, c.outline) << c.asked;
    EXPECT_EQ(state.SectionFigures[0].HoleCount, c.outline - 1) << c.asked;
  }
}

TEST(RoundTube, WallOfHalfTheDiameterIsASolidDisc) {
  SectionState exact = tube("100", "50");
  ASSERT_TRUE(buildShape(exact, test::exactFormulas()).result.built);
  EXPECT_NEAR(exact.CurrentProps.A, kPi * 100 * 100 / 400, 1e-9);
  EXPECT_EQ(exact.CurrentProps.PerimeterInner, 0);

  SectionState polygon = tube("100", "50");
  ASSERT_TRUE(buildShape(polygon, test::polygonOf(36)).result.built);
  EXPECT_NEAR(polygon.CurrentProps.A, test::regularPolygonValues(36, 50).area / 100, 1e-9);
  EXPECT_EQ(polygon.SectionFigures[0].Hole[5], (SectionPoint{0, 0}));
}

TEST(RoundTube, ThickerWallIsRefusedAndNothingIsBuilt) {
  SectionState state = tube("100", "50,1");
  test::leaveStaleDimension(state);
  const BuildOutcome outcome = buildShape(state, test::exactFormulas());
  EXPECT_FALSE(outcome.result.built);
  EXPECT_EQ(outcome.result.message, MessageId::WallTooThick);
  EXPECT_EQ(messageText(MessageId::WallTooThick).text, "Za duża grubość");
  EXPECT_EQ(messageText(MessageId::WallTooThick).title, "BŁĄD");
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 0);
  EXPECT_EQ(state.CurrentProps.A, 0);
  EXPECT_EQ(state.CurrentProps.Name, "R 100/50,1");
  ASSERT_EQ(state.SectionDimensions.size(), 1u);
  EXPECT_EQ(state.SectionDimensions[0].Offset, 77);
}

TEST(RoundTube, DecimalCommaStaysInTheName) {
  SectionState state = tube("100", "10,5 mm");
  ASSERT_TRUE(buildShape(state, test::exactFormulas()).result.built);
  EXPECT_EQ(state.CurrentProps.Name, "R 100/10,5");
  EXPECT_EQ(state.CurrentProps.Dim[2], 10.5);
}

}  // namespace
}  // namespace tarvo::deded

#include "deded/engine/results_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deded/engine/results_tools.h"
#include "tests/support/section_fixtures.h"

namespace tarvo::deded {
namespace {

TEST(ParseLabelValue, ReadsTheNumberBeforeTheUnitAndRefusesText) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"", 0.0},         {"12,5 cm^2", 12.5}, {"150", 150.0}, {"-3.25", -3.25}, {"25 ", 25.0},
      {"1,5,", std::nullopt}, {"abc", std::nullopt}, {"x12", std::nullopt}, {"-", std::nullopt},
      {"12cm", std::nullopt}, {"30,0°", 30.0}, {"-0,0°", 0.0}, {"-12,50 mm", -12.5},
      {"4,00 cm^4(PN)", 4.0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLabelValue(c.text), c.value) << c.text;
}

TEST(CentralMoments, TurnWithThePrincipalAngle) {
  TSectionPropsRec p;
  p.J1 = 300, p.J2 = 100;
  CentralMoments m = centralMoments(p);
  EXPECT_DOUBLE_EQ(m.Jx0, 300);
  EXPECT_DOUBLE_EQ(m.Jy0, 100);
  EXPECT_DOUBLE_EQ(m.Jxy0, 0);
  p.Alpha = std::numbers::pi / 2;
  m = centralMoments(p);
  EXPECT_NEAR(m.Jx0, 100, 1e-9);
  EXPECT_NEAR(m.Jy0, 300, 1e-9);
  EXPECT_NEAR(m.Jxy0, 0, 1e-9);
}

TEST(UserAxisMoments, CentroidAxesGiveCentralValuesAndAShiftAddsADistanceSquared) {
  TSectionPropsRec p;
  p.A = 20, p.J1 = 300, p.J2 = 100, p.Xc = 40, p.Yc = 60, p.Alpha = 0.3;
  const CentralMoments m = centralMoments(p);
  UserAxisMoments u = userAxisMoments(p, m, 40, 60, 0);
  EXPECT_NEAR(u.JX, m.Jx0, 1e-9);
  EXPECT_NEAR(u.JY, m.Jy0, 1e-9);
  EXPECT_NEAR(u.JXY, m.Jxy0, 1e-9);
  EXPECT_DOUBLE_EQ(u.Sx, 0);
  // Origin 30 mm left of and 50 mm below the centroid: d = 3 cm and 5 cm.
  u = userAxisMoments(p, m, 10, 10, 0);
  EXPECT_NEAR(u.JX, m.Jx0 + 5.0 * 5.0 * 20, 1e-9);
  EXPECT_NEAR(u.JY, m.Jy0 + 3.0 * 3.0 * 20, 1e-9);
  EXPECT_NEAR(u.JXY, m.Jxy0 + 3.0 * 5.0 * 20, 1e-9);
  EXPECT_DOUBLE_EQ(u.Sx, 100);
  EXPECT_DOUBLE_EQ(u.Sy, 60);
  // Turned by 90°, the axes exchange their moments and the product changes sign.
  const UserAxisMoments t = userAxisMoments(p, m, 10, 10, 90);
  EXPECT_NEAR(t.JX, u.JY, 1e-9);
  EXPECT_NEAR(t.JY, u.JX, 1e-9);
  EXPECT_NEAR(t.JXY, -u.JXY, 1e-9);
  EXPECT_DOUBLE_EQ(t.Sx, u.Sx);
}

TEST(HalfSection, HalvesMomentsAndModuliAndWholeRestoresThem) {
  SectionState s;
  TSectionPropsRec& p = s.CurrentProps;
  p.Name = "Przekroj skrzynkowyX";  // 20 characters
  p.A = 10, p.Avx = 4, p.Avy = 6, p.J1 = 300, p.J2 = 100, p.Jt = 50, p.JtRefined = 40;
  p.Wcx = 30, p.Wtx = 20, p.Wcy = 15, p.Wty = 12, p.Wplx = 35, p.Wply = 18, p.Wt = 9, p.WtRefined = 8, p.AuxValue = 7.8;
  p.Ivx = 3;
  const TSectionPropsRec whole = p;
  halveSection(s);
  EXPECT_TRUE(s.Halved);
  EXPECT_EQ(p.Name, "1/2Przekroj skrzynko");
  EXPECT_DOUBLE_EQ(p.A, 5);
  EXPECT_DOUBLE_EQ(p.J1, 150);
  EXPECT_DOUBLE_EQ(p.Wtx, 10);  // stress M/W stays that of the whole section
  EXPECT_DOUBLE_EQ(p.Wplx, 17.5);
  EXPECT_DOUBLE_EQ(p.WtRefined, 4);
  EXPECT_DOUBLE_EQ(p.AuxValue, 3.9);
  EXPECT_DOUBLE_EQ(p.Ivx, 3);
  EXPECT_DOUBLE_EQ(p.J1 / p.Wtx, whole.J1 / whole.Wtx);
  wholeSection(s);
  EXPECT_FALSE(s.Halved);
  EXPECT_EQ(p.Name, "Przekroj skrzynko");
  TSectionPropsRec expected = whole;
  expected.Name = p.Name;
  EXPECT_EQ(p, expected);
}

TEST(MarginText, NormalisesAndStepsNeverBelowSix) {
  struct Case {
    const char* text;
    const char* normal;
  } cases[] = {{"", "6"},      {"0.5", "1"}, {"0,5", "1"}, {",7", "1"},  {"12.5", "12"},
               {"12,5", "12"}, {"15 ", "15"}, {"20", "20"}, {"ab", "6"}, {"1x", "6"}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeMarginText(c.text), c.normal) << c.text;
  EXPECT_EQ(stepMarginText("25", true), "26");
  EXPECT_EQ(stepMarginText("6", false), "6");
  EXPECT_EQ(stepMarginText("10", false), "9");
  EXPECT_EQ(stepMarginText("ab", true), "7");
}

TEST(DimensionText, DropsAZeroDecimalAndWritesAComma) {
  EXPECT_EQ(dimensionValueText(120.0), " 120 ");
  EXPECT_EQ(dimensionValueText(120.5), " 120,5 ");
  EXPECT_EQ(dimensionValueText(-7.26), " 7,3 ");
}

TEST(BredtTorsion, SquareBoxOfFiveMillimetreWalls) {
  // 2 pixels per mm: a square of 100 mm side.
  const std::vector<PixelPoint> midline{{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}};
  const BredtTorsion b = ComputeBredtTorsion(midline, {5, 5, 5, 5}, 2);
  EXPECT_DOUBLE_EQ(b.Am, 10000);
  EXPECT_DOUBLE_EQ(b.R, 80);
  EXPECT_DOUBLE_EQ(b.Jt, 500);
  EXPECT_DOUBLE_EQ(b.Wt, 100);
  EXPECT_DOUBLE_EQ(ComputeBredtTorsion({{0, 0}}, {}, 2).Jt, 0);
  // A thinner wall on one side: R = 3·100/5 + 100/2.5, Wt from the thinnest.
  const BredtTorsion thin = ComputeBredtTorsion(midline, {5, 5, 5, 2.5}, 2);
  EXPECT_DOUBLE_EQ(thin.Jt, 4 * 1e8 / 100 / 10000);
  EXPECT_DOUBLE_EQ(thin.Wt, 50);
}

TEST(Thicknesses, StayAscendingWithoutNearDuplicates) {
  std::vector<double> list;
  for (double t : {8.0, 12.0, 8.0, 8.005, 4.0}) AddThickness(list, t);
  EXPECT_EQ(list, (std::vector<double>{4, 8, 12}));
}

class DimensionFixture : public ::testing::Test {
 protected:
  // A 100 × 50 mm rectangle fitted into 403 × 403.
  void SetUp() override {
    state = test::singleFigure(test::figureRecord(test::rectangle(0, 0, 100, 50)));
    FitSketchScale(sketch, state, 403, 403, 0, 50, 25);
  }
  SectionState state;
  SketchState sketch;
};

TEST_F(DimensionFixture, EntryHangsFromItsAnchorsAndOffset) {
  TSectionDimRec d;
  d.Horizontal = 1;
  d.AnchorA1 = 1;   // (0, 0)
  d.AnchorA2 = -4;  // extension line from (0, 50)
  d.AnchorB1 = 2;   // (100, 0)
  d.Offset = 30;
  state.SectionDimensions = {d};
  ProjectDimensions(state, sketch);
  const TSectionDimRec& e = state.SectionDimensions[0];
  const PixelPoint p1 = sketch.SketchPixels[1], p2 = sketch.SketchPixels[2], p4 = sketch.SketchPixels[4];
  EXPECT_EQ(e.PointA, (std::array{p4.X, p4.Y - 10}));
  EXPECT_EQ(e.LineA, (std::array{p1.X, p1.Y + 30}));
  EXPECT_EQ(e.LineB, (std::array{p2.X, p1.Y + 30}));
  EXPECT_EQ(e.PointB, (std::array{p2.X, p2.Y}));
  EXPECT_EQ(e.TextAt, (std::array{(p1.X + p2.X) / 2, p1.Y + 30}));
}

TEST_F(DimensionFixture, FiguresGetTheirTwoOverallDimensions) {
  SectionState composite;
  composite.PageState = pageCode(SectionPage::Arbitrary);
  composite.SectionFigures.push_back(test::figureRecord(test::rectangle(0, 0, 100, 20)));
  composite.SectionFigures.push_back(test::figureRecord(test::rectangle(40, 20, 60, 80)));
  composite.FigureCount = 2;
  composite.SectionDimensions.resize(5);
  FitSketchScale(sketch, composite, 403, 403, 0, 50, 30);
  ProjectDimensions(composite, sketch);
  ASSERT_EQ(composite.SectionDimensions.size(), 2u);
  const TSectionDimRec& w = composite.SectionDimensions[0];
  const TSectionDimRec& h = composite.SectionDimensions[1];
  const PixelPoint lowLeft = sketch.SketchPixels[1], lowRight = sketch.SketchPixels[2];
  EXPECT_EQ(w.Horizontal, 1);
  EXPECT_DOUBLE_EQ(w.Value, 100);
  EXPECT_EQ(w.LineA, (std::array{lowLeft.X, lowLeft.Y + 20}));
  EXPECT_EQ(w.LineB[0], lowRight.X);
  EXPECT_EQ(h.Horizontal, 0);
  EXPECT_DOUBLE_EQ(h.Value, 80);
  EXPECT_EQ(h.LineA[0], lowRight.X + 20);
}

TEST_F(DimensionFixture, NearestPointAndDeletionByRectangle) {
  const PixelPoint corner = sketch.SketchPixels[3];  // (100, 50)
  const NearestPoint n = FindNearestContourPoint(state, sketch, 403, corner.X - 4, corner.Y + 3);
  EXPECT_EQ(n.index, 3);
  EXPECT_DOUBLE_EQ(n.x, 100);
  EXPECT_DOUBLE_EQ(n.y, 50);
  TSectionDimRec inside, outside;
  inside.TextAt = {50, 50};
  outside.TextAt = {60, 50};
  state.SectionDimensions = {inside, outside, inside};
  DeleteDimensionsInRect(state, 40, 40, 60, 60);
  ASSERT_EQ(state.SectionDimensions.size(), 1u);
  EXPECT_EQ(state.SectionDimensions[0].TextAt[0], 60);
}

}  // namespace
}  // namespace tarvo::deded

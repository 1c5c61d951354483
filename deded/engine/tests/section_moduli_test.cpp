#include "deded/engine/section_moduli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "deded/engine/figure_integration.h"
#include "tests/support/section_fixtures.h"

namespace tarvo::deded {
namespace {

using test::figureRecord;
using test::rectangle;
using test::reversed;
using test::singleFigure;

TEST(ClipSegmentAtAxis, KeepsItsHalfPlane) {
  using P = PlanePoint;
  struct Case {
    P p1, p2;
    AxisLine axis;
    Side side;
    P q1, q2;
  };
  const Case cases[] = {
      {{-2, 0}, {2, 4}, AxisLine::S0, Side::NonNegative, {0, 2}, {2, 4}},   // crossing
      {{-2, 0}, {2, 4}, AxisLine::S0, Side::NonPositive, {-2, 0}, {0, 2}},
      {{-2, 0}, {-1, 4}, AxisLine::S0, Side::NonNegative, {0, 0}, {0, 4}},  // wholly beyond: onto the line
      {{0, 1}, {3, 5}, AxisLine::S0, Side::NonPositive, {0, 1}, {0, 5}},    // from a point on the line
      {{1, -3}, {5, 1}, AxisLine::T0, Side::NonNegative, {4, 0}, {5, 1}},   // crossing t = 0
      {{1, -3}, {5, 1}, AxisLine::T0, Side::NonPositive, {1, -3}, {4, 0}},
      {{1, 2}, {3, 2}, AxisLine::T0, Side::NonPositive, {1, 0}, {3, 0}},
  };
  for (const Case& c : cases) {
    const auto [q1, q2] = ClipSegmentAtAxis(c.p1, c.p2, c.axis, c.side);
    EXPECT_EQ(q1, c.q1) << c.p1.s << "," << c.p1.t << " " << c.p2.s << "," << c.p2.t;
    EXPECT_EQ(q2, c.q2) << c.p1.s << "," << c.p1.t << " " << c.p2.s << "," << c.p2.t;
  }
}

struct Moduli {
  double wcx, wtx, wcy, wty, wplx, wply, u, v;
};

// Integrates the state's record 0, or sums its figures, then finds the
// moduli over the given records.
TSectionPropsRec moduliOf(SectionState& state, int first, int last) {
  TSectionPropsRec props;
  props.Name = std::string("Przekrój");
  if (first == 0) {
    EXPECT_FALSE(ComputeFigureProperties(state, props).failed);
  } else {
    for (int f = first; f <= last; ++f) {
      SectionState one = singleFigure(state.SectionFigures[f]);
      TSectionPropsRec figure;
      EXPECT_FALSE(ComputeFigureProperties(one, figure).failed);
      state.SectionFigures[f].Props = figure;
    }
    SumComposite(state, RightAngle::Swap, props);
  }
  FindPlasticAxes(state, first, last, props);
  return props;
}

void expectModuli(const TSectionPropsRec& p, const Moduli& m, const std::string& name) {
  EXPECT_NEAR(p.Wcx, m.wcx, 1e-3) << name;
  EXPECT_NEAR(p.Wtx, m.wtx, 1e-3) << name;
  EXPECT_NEAR(p.Wcy, m.wcy, 1e-3) << name;
  EXPECT_NEAR(p.Wty, m.wty, 1e-3) << name;
  EXPECT_NEAR(p.Wplx, m.wplx, 1e-4) << name;
  EXPECT_NEAR(p.Wply, m.wply, 1e-4) << name;
  EXPECT_NEAR(p.PlasticU, m.u, 1e-5) << name;
  EXPECT_NEAR(p.PlasticV, m.v, 1e-5) << name;
}

TEST(FindPlasticAxes, RectangleAndDoublySymmetricSections) {
  // b × h = 100 × 200: Wpl = b h²/4 about x and h b²/4 about y; elastic
  // b h²/6 and h b²/6.
  SectionState rect = singleFigure(figureRecord(rectangle(0, 0, 100, 200)));
  TSectionPropsRec p = moduliOf(rect, 0, 0);
  expectModuli(p, {666.6667, 666.6667, 333.3333, 333.3333, 1000, 500, 0, 0}, "rectangle");
  EXPECT_EQ(p.PlasticU, 0);  // balanced at the first step
  EXPECT_EQ(p.PlasticV, 0);

  // I 200 × 300, flanges 20, web 10: twice the first moment of the upper
  // half, 2·(200·20·140 + 10·130·65) mm³; about y 2·(2·20·100·50 + 260·5·2.5).
  SectionState i = singleFigure(figureRecord({{-100, -150}, {100, -150}, {100, -130}, {5, -130},
                                               {5, 130},     {100, 130},  {100, 150},  {-100, 150},
                                               {-100, 130},  {-5, 130},   {-5, -130},  {-100, -130}}));
  p = moduliOf(i, 0, 0);
  const double jx = (200.0 * 300 * 300 * 300 - 190.0 * 260 * 260 * 260) / 12 / 1e4;
  const double jy = (2 * 20.0 * 200 * 200 * 200 + 260.0 * 1000) / 12 / 1e4;
  expectModuli(p, {jx / 15, jx / 15, jy / 10, jy / 10, 1289, 406.5, 0, 0}, "I-section");
  EXPECT_EQ(p.PlasticU, 0);
  EXPECT_EQ(p.PlasticV, 0);
}

TEST(FindPlasticAxes, TeeBalancesAwayFromTheCentroid) {
  // Flange 100 × 10 below, web 10 × 90 above it. Centroid at
  // y = (1000·5 + 900·55)/1900; the plastic axis at y = 9.5 halves the area.
  SectionState tee = singleFigure(figureRecord({{-50, 0}, {50, 0}, {50, 10}, {5, 10}, {5, 100}, {-5, 100},
                                                 {-5, 10}, {-50, 10}}));
  const TSectionPropsRec p = moduliOf(tee, 0, 0);
  const double yc = (1000.0 * 5 + 900.0 * 55) / 1900;
  const double j1 = (100.0 * 1000 / 12 + 1000 * (yc - 5) * (yc - 5) + 10.0 * 729000 / 12 + 900 * (55 - yc) * (55 - yc)) / 1e4;
  EXPECT_NEAR(p.J1, j1, 1e-6);
  EXPECT_NEAR(p.PlasticV, yc - 9.5, 1e-5);  // 19.184 mm
  EXPECT_NEAR(p.PlasticV, 19.184, 5e-4);
  // 50·0.25 + 900·45.5 above the axis, 950·4.75 below: 45 475 mm³.
  EXPECT_NEAR(p.Wplx, 45.475, 1e-5);
  EXPECT_NEAR(p.Wcx, j1 / ((100 - yc) / 10), 1e-9);
  EXPECT_NEAR(p.Wtx, j1 / (yc / 10), 1e-9);
  // The plastic modulus exceeds the governing elastic one, at the web's
  // tip; the flange side's elastic modulus is larger than both.
  EXPECT_GT(p.Wplx, p.Wcx);
  EXPECT_GT(p.Wtx, p.Wplx);
  EXPECT_NEAR(p.PlasticU, 0, 1e-12);
}

TEST(FindPlasticAxes, FiguresHolesAndVerticesOnTheAxis) {
  // Two halves side by side as two figures: the extremes and the searches
  // use the points of both.
  SectionState halves;
  halves.PageState = pageCode(SectionPage::Composite);
  halves.SectionFigures.push_back(figureRecord(rectangle(-50, -100, 0, 100)));
  halves.SectionFigures.push_back(figureRecord(rectangle(0, -100, 50, 100)));
  halves.FigureCount = 2;
  expectModuli(moduliOf(halves, 1, 2), {666.6667, 666.6667, 333.3333, 333.3333, 1000, 500, 0, 0}, "two figures");

  // Square tube 100 × 100 × 10: b h²/4 - bi hi²/4 about either axis.
  const double jTube = (std::pow(100, 4) - std::pow(80, 4)) / 12 / 1e4;
  SectionState tube = singleFigure(figureRecord(rectangle(-50, -50, 50, 50), reversed(rectangle(-40, -40, 40, 40))));
  expectModuli(moduliOf(tube, 0, 0), {jTube / 5, jTube / 5, jTube / 5, jTube / 5, 122, 122, 0, 0}, "tube");

  // A rhombus with its vertices on both axes: twice a triangle's first
  // moment, 2·(50·100)·(100/3) about x and 2·(100·50)·(50/3) about y.
  SectionState rhombus = singleFigure(figureRecord({{0, -100}, {50, 0}, {0, 100}, {-50, 0}}));
  const TSectionPropsRec p = moduliOf(rhombus, 0, 0);
  EXPECT_NEAR(p.Wplx, 2 * 5000 * 100.0 / 3 / 1000, 1e-9);
  EXPECT_NEAR(p.Wply, 2 * 5000 * 50.0 / 3 / 1000, 1e-9);
}

TEST(FindPlasticAxes, EmptyNameComputesNothing) {
  SectionState rect = singleFigure(figureRecord(rectangle(0, 0, 100, 200)));
  TSectionPropsRec props;
  ASSERT_FALSE(ComputeFigureProperties(rect, props).failed);
  const TSectionPropsRec before = props;
  FindPlasticAxes(rect, 0, 0, props);
  EXPECT_EQ(props, before);
}

// A hole larger than its outline never balances: each search walks away
// for its 1000 steps and leaves that axis's values as they were.
TEST(FindPlasticAxes, UnbalancedSearchLeavesItsAxisUntouched) {
  SectionState odd = singleFigure(figureRecord(rectangle(-5, -5, 5, 5), reversed(rectangle(-50, -50, 50, 50))));
  TSectionPropsRec props;
  props.Name = std::string("Odwrócony");
  props.Xc = 20;
  props.Yc = 20;
  props.J1 = props.J2 = 10;
  props.Wplx = 7;
  props.Wply = 8;
  props.PlasticU = 1;
  props.PlasticV = 2;
  FindPlasticAxes(odd, 0, 0, props);
  EXPECT_EQ(props.Wplx, 7);
  EXPECT_EQ(props.Wply, 8);
  EXPECT_EQ(props.PlasticU, 1);
  EXPECT_EQ(props.PlasticV, 2);
  EXPECT_DOUBLE_EQ(props.Wcx, 10 / 3.0);  // the hole's points are extremes too
}

// A rectangle's extreme fibre lying on the principal axis is taken 1 mm away.
TEST(FindPlasticAxes, ZeroExtremeBecomesOneMillimetre) {
  SectionState rect = singleFigure(figureRecord(rectangle(0, 0, 100, 200)));
  TSectionPropsRec props;
  props.Name = "P";
  props.J1 = 10;
  props.J2 = 20;
  props.Xc = 0;  // the corner taken as the centroid: every s and t is >= 0
  props.Yc = 0;
  props.Alpha = 0;
  FindPlasticAxes(rect, 0, 0, props);
  EXPECT_DOUBLE_EQ(props.Wtx, 10 / 0.1);
  EXPECT_DOUBLE_EQ(props.Wty, 20 / 0.1);
  EXPECT_DOUBLE_EQ(props.Wcx, 10 / 20.0);
}

}  // namespace
}  // namespace tarvo::deded

// The ribbed plate: the rib placed under the plate, aligned and summed,
// the same however often the section is rebuilt.

#include "deded/engine/ribbed_plate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "deded/engine/figure_integration.h"
#include "deded/engine/figure_shapes.h"
#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;

// A rib as the page "Proste" builds it.
TSectionFileRec shapeRib(int family, const std::vector<std::string>& texts) {
  SectionState shapes = shapeState(SectionPage::Shapes, family, 0, texts);
  EXPECT_TRUE(buildShape(shapes).result.built);
  return shapes.SectionFigures[0];
}

SectionState ribbedState(const TSectionFileRec& rib, const std::string& thickness, const std::string& width) {
  SectionState state;
  state.PageState = pageCode(SectionPage::RibbedPlate);
  state.SectionFigures.resize(3);
  state.SectionFigures[2] = rib;
  state.FigureCount = 2;
  state.ActiveFigure = 2;
  state.CurrentDefinition.Page = pageCode(SectionPage::RibbedPlate);
  state.CurrentDefinition.Params[0] = thickness;
  state.CurrentDefinition.Params[1] = width;
  return state;
}

void rebuild(SectionState& state, bool turned90 = false) {
  state.CurrentDefinition.ForceRebuild = 1;
  const BuildOutcome outcome = buildShape(state, {.turned90 = turned90});
  ASSERT_TRUE(outcome.rebuilt);
  ASSERT_TRUE(outcome.result.built);
}

// The central product of inertia of figures 1 and 2 from their contours,
// mm⁴: independent of the properties the build summed.
double contourProduct(const SectionState& state) {
  ContourSums sums;
  for (int f : {1, 2}) {
    ContourSums one = polygonSums(outlineVertices(state.SectionFigures[static_cast<std::size_t>(f)]));
    if (one.a < 0) one.negate();
    sums.add(one);
  }
  const AreaMoments m = areaMoments(sums);
  return m.ixy - m.sx * m.sy / m.area;
}

TEST(RibbedPlate, RectangleRibEndsCentredUnderThePlate) {
  SectionState state = ribbedState(shapeRib(0, {"100", "10"}), "10", "300");
  rebuild(state);
  const TSectionFileRec& rib = state.SectionFigures[2];
  EXPECT_NEAR(rib.Props.Xc, 0, 1e-9);
  EXPECT_NEAR(rib.Props.Yc, -5 - 50, 1e-9);
  EXPECT_NEAR(rib.InsertX, 0, 1e-9);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Alpha, 0);
  // Plate 300 × 10 (30 cm²) at y = 0, rib 10 × 100 (10 cm²) at y = −55.
  const double yc = 10 * -55.0 / 40;
  EXPECT_NEAR(p.Yc, yc, 1e-9);
  const double j1 = (300 * 1000 / 12.0 + 3000 * yc * yc + 10 * 1e6 / 12 + 1000 * (55 + yc) * (55 + yc)) / 1e4;
  EXPECT_NEAR(p.J1, j1, 1e-9 * j1);
  EXPECT_NEAR(p.A, 10, 1e-12);
  EXPECT_NEAR(p.J2, 100 * 1000 / 12.0 / 1e4, 1e-12);
  EXPECT_NEAR(p.Wt, rib.Props.Jt / rib.ThicknessG, 1e-12);
  EXPECT_EQ(p.Name, "Żebro 10x100");
  EXPECT_EQ(state.SectionFigures[1].Params[0], "10");
  EXPECT_EQ(state.SectionFigures[1].Params[1], "300");
}

// Every build places the rib from its own shape: a repeated build (a
// cancelled rib page, a library save) leaves it where it is, and a thicker
// plate moves it down by half the change.
TEST(RibbedPlate, RepeatedBuildKeepsThePlaceAndThicknessMovesIt) {
  SectionState state = ribbedState(shapeRib(0, {"100", "10"}), "10", "300");
  rebuild(state);
  state.ActiveFigure = 1;
  rebuild(state);
  rebuild(state);
  EXPECT_NEAR(state.SectionFigures[2].Props.Yc, -55, 1e-9);
  EXPECT_NEAR(state.SectionFigures[2].Rotation, 0, 1e-12);
  state.CurrentDefinition.Params[0] = "14";
  rebuild(state);
  EXPECT_NEAR(state.SectionFigures[2].Props.Yc, -57, 1e-9);
  EXPECT_NEAR(state.SectionFigures[1].Outline[2].y, -7, 1e-12);
}

// The product of inertia is linear in the sideways shift, so one shift
// aligns the axes; a rib whose own axes are skew shows it best.
TEST(RibbedPlate, AlignmentShiftAgainstTheClosedForm) {
  TSectionFileRec triangle;
  BuildTriangleFigure(triangle, 60, 90, 90, 2, FigureSide::Outer);
  SectionState own;
  own.SectionFigures[0] = triangle;
  own.CurrentProps.Name = "Tr";
  ASSERT_FALSE(ComputeFigureProperties(own, own.CurrentProps).failed);
  SectionState state = ribbedState(own.SectionFigures[0], "10", "300");
  rebuild(state);

  EXPECT_NEAR(contourProduct(state), 0, 1e-6 * 1e6);
  // Closed form: plate at (0, 0); the rib's own product P (mm⁴), area a and
  // centroid (x, y) before the shift s: Ixy = P + a (x + s) y A_p / A.
  const TSectionPropsRec& r = own.SectionFigures[0].Props;
  const double ownProduct = -std::sin(r.Alpha) * std::cos(r.Alpha) * (r.J1 - r.J2) * 1e4;
  // A shape of another page hangs by half its first dimension (30 mm).
  const double ribArea = r.A * 100, plateArea = 3000, y = r.Yc - 30 - 5;
  const double s = -ownProduct * (ribArea + plateArea) / (ribArea * y * plateArea) - r.Xc;
  EXPECT_NEAR(state.SectionFigures[2].InsertX, s, 1e-9);
  EXPECT_NEAR(std::fabs(state.CurrentProps.Alpha), 0, 1e-9);
}

TEST(RibbedPlate, ChannelTurnedQuarterFormsAClosedCell) {
  TSectionFileRec rib = shapeRib(6, {"100", "6", "50", "25", "8"});
  // The rolled channel's texts: web, flange width, height, flange thickness.
  rib.Page = pageCode(SectionPage::Rolled);
  rib.Family = 1;
  const std::array<std::string, 4> texts{"6", "50", "100", "8"};
  std::copy(texts.begin(), texts.end(), rib.Params.begin() + 1);
  EXPECT_TRUE(ribFormsClosedCell(rib, true));
  EXPECT_FALSE(ribFormsClosedCell(rib, false));

  SectionState turned = ribbedState(rib, "10", "300");
  rebuild(turned, true);
  const double w = 100 - 8, d = 50 + 10 / 2.0 - 6 / 2.0, am = w * d;
  EXPECT_NEAR(turned.CurrentProps.Jt, 4 * am * am / (2 * d / 8 + w / 6 + w / 10) / 1e4, 1e-9);
  EXPECT_NEAR(turned.CurrentProps.Wt, 2 * am * 6 / 1000, 1e-9);
  EXPECT_NEAR(turned.SectionFigures[2].Rotation, 90, 1e-12);
  EXPECT_NEAR(turned.CurrentProps.Avx, rib.Props.Avy, 1e-12);
  // Its top on the plate's lower face.
  double top = -1e9;
  for (const SectionPoint& p : outlineVertices(turned.SectionFigures[2])) top = std::max(top, p.y);
  EXPECT_NEAR(top, -5, 1e-9);

  SectionState open = ribbedState(rib, "10", "300");
  rebuild(open, false);
  EXPECT_NEAR(open.CurrentProps.Wt, rib.Props.Jt / rib.ThicknessG, 1e-12);
  EXPECT_NEAR(contourProduct(open), 0, 1e-3);
}

TEST(RibbedPlate, NoRibBuildsNothing) {
  SectionState state = ribbedState(shapeRib(0, {"100", "10"}), "10", "300");
  state.FigureCount = 0;
  state.CurrentDefinition.ForceRebuild = 1;
  EXPECT_FALSE(buildShape(state).result.built);
}

}  // namespace
}  // namespace tarvo::deded

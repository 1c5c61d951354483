/*
 * Checks the integration of polygon contours against closed forms, with coordinates in
 * millimetres, areas in cm² and moments in cm⁴. Each single-figure test wraps a figure record in a
 * state, calls ComputeFigureProperties and reads both the caller's properties and the copy kept in
 * the figure. The composite tests first integrate each figure and store its properties in its
 * record, and SumComposite then combines the figures. The last test moves, turns and mirrors a
 * record and follows its outline, exact path and stored properties together.
 */
#include "deded/engine/figure_integration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "tests/support/section_fixtures.h"

namespace tarvo::deded {
namespace {

using test::figureRecord;
using test::rectangle;
using test::regularPolygon;
using test::reversed;
using test::singleFigure;

constexpr double kPi = std::numbers::pi;

// Area in cm², principal moments in cm⁴, alpha in radians and the centroid in mm. j1 need not be
// the larger moment: the wide rectangle expects 1666.67 before 6666.67, with alpha 0.
struct Expected {
  double a, j1, j2, alpha, xc, yc;
};

struct IntegrationCase {
  std::string name;
  TSectionFileRec rec;
  SectionPage page;
  Expected expected;
};

// An equal-leg angle 100 × 100 × 10 with its corner at the origin, summed
// by hand from its two legs: the vertical leg 10 × 100 and the rest of the
// horizontal leg 90 × 10.
Expected angleByHand() {
  // The legs are split so that the 10 × 10 corner counts once. The centroid is then (1000·50 +
  // 900·5) / 1900 = 28.68 mm along both axes.
  const double a1 = 1000, a2 = 900, a = a1 + a2;
  const double c = (a1 * 50 + a2 * 5) / a;  // x̄ = ȳ by symmetry
  const double ix = 10 * 1e6 / 12 + a1 * (50 - c) * (50 - c) + 90 * 1e3 / 12 + a2 * (5 - c) * (5 - c);
  // Each rectangle's own product of inertia about its centre is zero, so only the offset terms
  // remain. They give about -106.6 cm⁴; with Ix near 180.0 cm⁴ the principal moments are about
  // 286.6 and 73.4.
  const double ixy = a1 * (5 - c) * (50 - c) + a2 * (55 - c) * (5 - c);
  // Ix = Iy, Ixy < 0: the major axis lies at +45°.
  return {a / 100, (ix - ixy) / 1e4, (ix + ixy) / 1e4, kPi / 4, c, c};
}

TEST(FigureIntegration, ClosedFormsOfSimpleFigures) {
  const auto tall = rectangle(-50, -100, 50, 100);
  // Index 4 is the slot just after the rectangle's four corners. Whatever it holds must not change
  // the result, so this case expects the same numbers as the untouched rectangle.
  TSectionFileRec anyClosingSlot = figureRecord(tall);
  anyClosingSlot.Outline[4] = {0, 0};
  // The enclosing 200 × 300 rectangle less the 190 × 260 left empty beside the web, about 17171
  // cm⁴.
  const double iOuter = (200.0 * std::pow(300, 3) - 190.0 * std::pow(260, 3)) / 12;
  const double iOuterY = (2 * 20 * std::pow(200, 3) + 260 * std::pow(10, 3)) / 12;
  const std::vector<SectionPoint> iSection = {{-100, -150}, {100, -150}, {100, -130}, {5, -130},
                                              {5, 130},     {100, 130},  {100, 150},  {-100, 150},
                                              {-100, 130},  {-5, 130},   {-5, -130},  {-100, -130}};
  const int n = 36;
  const double r = 100, ri = 80;
  const double phi = 2 * kPi / n;
  // The polygon is n triangles meeting at the centre. Its own area is expected, not the circle's:
  // for r = 100 that is about 312.6 cm² against 314.2.
  const double polygonArea = n * r * r * std::sin(phi) / 2, holeArea = n * ri * ri * std::sin(phi) / 2;
  // The moment is the same about every axis through the centre, so one value serves as both j1 and
  // j2, and alpha stays 0.
  const double polygonI = n * std::pow(r, 4) * std::sin(phi) * (2 + std::cos(phi)) / 24;
  const double holeI = n * std::pow(ri, 4) * std::sin(phi) * (2 + std::cos(phi)) / 24;

  // Clockwise outlines still expect positive values, and a hole is subtracted even when it runs
  // the same way as the outline. The 50 × 100 hole takes 50 cm² from 200 and 416.67 cm⁴ from j1.
  const IntegrationCase cases[] = {
      {"tall rectangle", figureRecord(tall), SectionPage::Shapes, {200, 6666.6667, 1666.6667, 0, 0, 0}},
      {"wide rectangle", figureRecord(rectangle(-100, -50, 100, 50)), SectionPage::Shapes,
       {200, 1666.6667, 6666.6667, 0, 0, 0}},
      {"square", figureRecord(rectangle(-50, -50, 50, 50)), SectionPage::Shapes, {100, 833.3333, 833.3333, 0, 0, 0}},
      {"clockwise on page 0", figureRecord(reversed(tall)), SectionPage::Rolled, {200, 6666.6667, 1666.6667, 0, 0, 0}},
      {"clockwise on page 6", figureRecord(reversed(tall)), SectionPage::Arbitrary,
       {200, 6666.6667, 1666.6667, 0, 0, 0}},
      {"closing slot (0, 0)", anyClosingSlot, SectionPage::Shapes, {200, 6666.6667, 1666.6667, 0, 0, 0}},
      {"off the origin", figureRecord(rectangle(0, 0, 100, 200)), SectionPage::Shapes,
       {200, 6666.6667, 1666.6667, 0, 50, 100}},
      {"counter-clockwise hole", figureRecord(tall, rectangle(-25, -50, 25, 50)), SectionPage::Shapes,
       {150, 6250, 1562.5, 0, 0, 0}},
      {"I-section", figureRecord(iSection), SectionPage::Welded,
       {(2 * 200 * 20 + 260 * 10) / 100.0, iOuter / 1e4, iOuterY / 1e4, 0, 0, 0}},
      {"tube by chords, hole counter-clockwise", figureRecord(regularPolygon(n, r), regularPolygon(n, ri)),
       SectionPage::Rolled, {(polygonArea - holeArea) / 100, (polygonI - holeI) / 1e4, (polygonI - holeI) / 1e4, 0, 0, 0}},
      {"equal-leg angle", figureRecord({{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}}),
       SectionPage::Rolled, angleByHand()},
  };
  for (const IntegrationCase& c : cases) {
    SectionState state = singleFigure(c.rec, c.page);
    TSectionPropsRec props;
    props.Name = "P";
    const EngineResult result = ComputeFigureProperties(state, props);
    EXPECT_FALSE(result.failed) << c.name;
    EXPECT_NEAR(props.A, c.expected.a, 1e-9 * c.expected.a) << c.name;
    // The tolerance is absolute because several expected moments are typed with only four
    // decimals.
    EXPECT_NEAR(props.J1, c.expected.j1, 1e-4) << c.name;
    EXPECT_NEAR(props.J2, c.expected.j2, 1e-4) << c.name;
    EXPECT_NEAR(props.Alpha, c.expected.alpha, 1e-12) << c.name;
    EXPECT_NEAR(props.Xc, c.expected.xc, 1e-9) << c.name;
    EXPECT_NEAR(props.Yc, c.expected.yc, 1e-9) << c.name;
    EXPECT_EQ(state.SectionFigures[0].Props, props) << c.name;
  }
}

TEST(FigureIntegration, OnlyZeroFieldsAreFilled) {
  SectionState state = singleFigure(figureRecord(rectangle(0, 0, 100, 200)));
  TSectionPropsRec props;
  // Non-zero fields count as given and survive the call. The preset area must not leak into the
  // moments either: J1 below still belongs to the 100 × 200 contour.
  props.A = 123;  // a catalogue value
  props.Xc = 7;
  ASSERT_FALSE(ComputeFigureProperties(state, props).failed);
  EXPECT_EQ(props.A, 123);
  EXPECT_EQ(props.Xc, 7);
  EXPECT_DOUBLE_EQ(props.Yc, 100);
  EXPECT_NEAR(props.J1, 6666.6667, 1e-4);
}

TEST(FigureIntegration, DegenerateContourFailsWithItsMessage) {
  // Three collinear points enclose no area. Failure clears the figure's stored properties, hence
  // the stale A = 5, but leaves the caller's record exactly as it was.
  SectionState state = singleFigure(figureRecord({{0, 0}, {50, 0}, {100, 0}}));
  state.SectionFigures[0].Props.A = 5;
  TSectionPropsRec props;
  props.Name = "Linia";
  props.Wt = 3;
  const TSectionPropsRec before = props;
  const EngineResult result = ComputeFigureProperties(state, props);
  EXPECT_TRUE(result.failed);
  EXPECT_EQ(result.message, MessageId::ZeroArea);
  EXPECT_EQ(messageText(result.message).text, "Zerowe pole przekroju");
  EXPECT_EQ(messageText(result.message).title, "BŁĄD");
  EXPECT_EQ(state.SectionFigures[0].Props, TSectionPropsRec{});
  EXPECT_EQ(props, before);
}

TEST(FigureIntegration, PerimetersCloseBackToTheFirstVertex) {
  TSectionFileRec withCopy = figureRecord(rectangle(-50, -100, 50, 100));
  TSectionFileRec withOrigin = withCopy;
  withOrigin.Outline[4] = {0, 0};
  for (const TSectionFileRec& rec : {withCopy, withOrigin})
    EXPECT_DOUBLE_EQ(ComputeContourPerimeter(singleFigure(rec), Contour::Outer), 600);

  const int n = 16;
  const double r = 40;
  TSectionFileRec tube = figureRecord(regularPolygon(n, 100), reversed(regularPolygon(n, r)));
  tube.Hole[16] = {500, 500};  // past the hole's last vertex
  const SectionState state = singleFigure(tube);
  // Sixteen chords of 2r·sin(π/16) make about 249.7 mm. An edge to the stray point (500, 500)
  // would add far more.
  EXPECT_NEAR(ComputeContourPerimeter(state, Contour::Hole), n * 2 * r * std::sin(kPi / n), 1e-9);
  // A single vertex has no edges and a record without a hole has no hole contour; both give zero.
  EXPECT_EQ(ComputeContourPerimeter(singleFigure(figureRecord({{0, 0}})), Contour::Outer), 0);
  EXPECT_EQ(ComputeContourPerimeter(singleFigure(figureRecord(rectangle(0, 0, 1, 1))), Contour::Hole), 0);
}

// A double profile keeps its second outline in the hole slots.
TEST(FigureIntegration, DoubleProfileCountsItsSecondOutlineAsMaterial) {
  // Read as a hole, the right half would cancel the left and leave no area. As material the halves
  // form the 100 × 200 rectangle.
  const auto left = rectangle(-50, -100, 0, 100);
  const auto right = rectangle(0, -100, 50, 100);
  TSectionFileRec rec = figureRecord(left, right);
  rec.Variant = 8;
  rec.Option1 = 1;
  SectionState state = singleFigure(rec, SectionPage::ColdFormed);
  ASSERT_TRUE(isDoubleProfile(state.SectionFigures[0]));
  TSectionPropsRec props;
  ASSERT_FALSE(ComputeFigureProperties(state, props).failed);
  EXPECT_DOUBLE_EQ(props.A, 200);
  EXPECT_NEAR(props.J1, 6666.6667, 1e-4);
  EXPECT_NEAR(props.J2, 1666.6667, 1e-4);
  // Each half contributes its full 500 mm, so the shared edge at x = 0 counts twice; the joined
  // rectangle would give 600.
  EXPECT_DOUBLE_EQ(ComputeContourPerimeter(state, Contour::Outer), 1000);
  EXPECT_EQ(ComputeContourPerimeter(state, Contour::Hole), 0);
}

// Figure records with their own properties, as the composite pages keep them.
SectionState twoFigures(const std::vector<SectionPoint>& a, const std::vector<SectionPoint>& b) {
  SectionState state;
  state.PageState = pageCode(SectionPage::Composite);
  for (const auto& outline : {a, b}) {
    SectionState one = singleFigure(figureRecord(outline));
    TSectionPropsRec props;
    EXPECT_FALSE(ComputeFigureProperties(one, props).failed);
    // The perimeter goes into the figure's properties before the record is copied, so that the
    // composite total can be checked as 500 + 500.
    props.PerimeterOuter = ComputeContourPerimeter(one, Contour::Outer);
    one.SectionFigures[0].Props = props;
    state.SectionFigures.push_back(one.SectionFigures[0]);
  }
  state.FigureCount = 2;
  return state;
}

TEST(SumComposite, TwoHalvesEqualTheWhole) {
  const SectionState state = twoFigures(rectangle(-50, -100, 0, 100), rectangle(0, -100, 50, 100));
  TSectionPropsRec props;
  props.Name = "Złożony";
  SumComposite(state, RightAngle::Keep, props);
  EXPECT_DOUBLE_EQ(props.A, 200);
  EXPECT_NEAR(props.J1, 6666.6667, 1e-4);
  EXPECT_NEAR(props.J2, 1666.6667, 1e-4);
  EXPECT_NEAR(props.Xc, 0, 1e-12);
  EXPECT_NEAR(props.Yc, 0, 1e-12);
  EXPECT_EQ(props.Alpha, 0);
  EXPECT_DOUBLE_EQ(props.PerimeterOuter, 1000);

  // Without a name the sum leaves the record untouched, so callers must set Name first.
  TSectionPropsRec unnamed;
  SumComposite(state, RightAngle::Keep, unnamed);
  EXPECT_EQ(unnamed, TSectionPropsRec{});
}

TEST(SumComposite, AxisAtARightAngleSwapsOnlyWhenAsked) {
  // Two wide rectangles one above the other: the larger moment is about y.
  const SectionState state = twoFigures(rectangle(-100, -50, 100, 0), rectangle(-100, 0, 100, 50));
  TSectionPropsRec kept, swapped;
  kept.Name = swapped.Name = "Płaski";
  SumComposite(state, RightAngle::Keep, kept);
  SumComposite(state, RightAngle::Swap, swapped);
  // The major axis may be reported as +90° or -90°, so only the magnitude is compared. Swap
  // instead gives alpha 0 and exchanges the moments, making J1 the one about x.
  EXPECT_NEAR(std::fabs(kept.Alpha), kPi / 2, 1e-12);
  EXPECT_NEAR(kept.J1, 6666.6667, 1e-4);
  EXPECT_NEAR(kept.J2, 1666.6667, 1e-4);
  EXPECT_EQ(swapped.Alpha, 0);
  EXPECT_NEAR(swapped.J1, 1666.6667, 1e-4);
  EXPECT_NEAR(swapped.J2, 6666.6667, 1e-4);
}

TEST(TransformFigure, MovesTurnsAndMirrors) {
  SectionState state = singleFigure(figureRecord(rectangle(0, 0, 100, 200)));
  // A reference into the state, so the checks below see each move as it accumulates. The mirrors
  // start from the copy taken before the first move.
  TSectionFileRec& rec = state.SectionFigures[0];
  rec.Props.Xc = 50;
  rec.Props.Yc = 100;
  rec.Props.Alpha = 0.3;
  rec.InsertX = 10;
  rec.InsertY = 20;
  rec.exact.outline = {{0, 0}, {{ExactPiece::Kind::Arc, {50, 0}, kPi}}};
  const TSectionFileRec original = rec;

  TransformFigure(state, 0, {.angleDeg = 90});
  EXPECT_NEAR(rec.Outline[1].x, 10 + 20, 1e-12);  // (100, 0) turned about (10, 20)
  EXPECT_NEAR(rec.Outline[1].y, 20 + 90, 1e-12);
  // The stored centroid turns with the outline: (50, 100) lies (40, 80) from the insertion point,
  // which becomes (-80, 40). Rotation is kept in degrees, Alpha in radians.
  EXPECT_NEAR(rec.Props.Xc, 10 - 80, 1e-12);
  EXPECT_NEAR(rec.Props.Alpha, 0.3 + kPi / 2, 1e-12);
  EXPECT_EQ(rec.Rotation, 90);
  EXPECT_NEAR(rec.exact.outline.pieces[0].point.x, 10 + 20, 1e-12);
  EXPECT_NEAR(rec.exact.outline.pieces[0].point.y, 20 + 40, 1e-12);

  // A shift carries the insertion point along, whereas the turn above left it at (10, 20).
  TransformFigure(state, 0, {.dx = 5, .dy = -5});
  EXPECT_EQ(rec.InsertX, 15);
  EXPECT_EQ(rec.InsertY, 15);

  for (const FigureMove mirror : {FigureMove{.flipY = true}, FigureMove{.flipX = true}}) {
    SectionState twice = singleFigure(original);
    TransformFigure(twice, 0, mirror);
    // Mirroring reverses the sense of travel, so an arc's sweep must change sign or it would bulge
    // to the wrong side. A second mirror restores everything.
    EXPECT_EQ(twice.SectionFigures[0].exact.outline.pieces[0].sweep, -kPi);
    TransformFigure(twice, 0, mirror);
    const TSectionFileRec& back = twice.SectionFigures[0];
    for (int k = 0; k < original.OutlineCount; ++k) {
      EXPECT_NEAR(back.Outline[k].x, original.Outline[k].x, 1e-12);
      EXPECT_NEAR(back.Outline[k].y, original.Outline[k].y, 1e-12);
    }
    EXPECT_NEAR(back.Props.Alpha, original.Props.Alpha, 1e-15);
    EXPECT_EQ(back.exact, original.exact);
  }
}

}  // namespace
}  // namespace tarvo::deded

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "deded/engine/contour_sums.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/section_moduli.h"
#include "tests/support/section_fixtures.h"

namespace tarvo::deded {
namespace {

using test::figureRecord;
using test::rectangle;
using test::regularPolygon;
using test::reversed;
using test::singleFigure;

constexpr double kPi = std::numbers::pi;

ExactPath circle(double r, double cx, double cy, double sweep = 2 * kPi) {
  return {{cx + r, cy}, {{ExactPiece::Kind::Arc, {cx, cy}, sweep}}};
}

// The square [0, a]² with its corner at (a, a) rounded by a quarter circle
// of radius r, counter-clockwise.
ExactPath roundedSquare(double a, double r) {
  using K = ExactPiece::Kind;
  return {{0, 0}, {{K::Line, {a, 0}}, {K::Line, {a, a - r}}, {K::Arc, {a - r, a - r}, kPi / 2}, {K::Line, {0, a}}}};
}

// The same square with the quarter circle as the two chords of the
// generators, through the 45° point 0.293 r in from both tangents.
std::vector<SectionPoint> roundedSquareChords(double a, double r) {
  return {{0, 0}, {a, 0}, {a, a - r}, {a - 0.293 * r, a - 0.293 * r}, {a - r, a}, {0, a}};
}

void expectRelative(double value, double expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(value, expected, tolerance * std::fabs(expected)) << what;
}

TEST(ExactContour, DiscAndRoundedSquareInClosedForm) {
  const double r = 100;
  const AreaMoments disc = areaMoments(exactPathSums(circle(r, 0, 0)));
  expectRelative(disc.area, kPi * r * r, 1e-12, "disc area");
  expectRelative(disc.ixx, kPi * std::pow(r, 4) / 4, 1e-12, "disc Ixx");
  expectRelative(disc.iyy, kPi * std::pow(r, 4) / 4, 1e-12, "disc Iyy");
  EXPECT_NEAR(disc.ixy, 0, 1e-12 * std::pow(r, 4));

  // Square minus its corner square, plus the quarter disc about (c, c):
  // the quarter disc has ∫u dA = ∫v dA = r³/3, ∫v² dA = πr⁴/16, ∫uv dA = r⁴/8
  // about its centre.
  const double a = 100, q = 30, c = a - q, quarter = kPi * q * q / 4;
  const AreaMoments m = areaMoments(exactPathSums(roundedSquare(a, q)));
  expectRelative(m.area, a * a - q * q + quarter, 1e-12, "area");
  const double first = a * a * a / 2 - q * q * (a - q / 2) + quarter * c + q * q * q / 3;
  expectRelative(m.sx, first, 1e-12, "Sx");
  expectRelative(m.sy, first, 1e-12, "Sy");
  const double second = std::pow(a, 4) / 3 - q * (std::pow(a, 3) - std::pow(c, 3)) / 3 + c * c * quarter +
                        2 * c * q * q * q / 3 + kPi * std::pow(q, 4) / 16;
  expectRelative(m.ixx, second, 1e-12, "Ixx");
  expectRelative(m.iyy, second, 1e-12, "Iyy");
  const double product = std::pow(a, 4) / 4 - std::pow((a * a - c * c) / 2, 2) + c * c * quarter +
                         2 * c * q * q * q / 3 + std::pow(q, 4) / 8;
  expectRelative(m.ixy, product, 1e-12, "Ixy");

  // Clockwise, the same magnitudes with the opposite sign.
  const AreaMoments clockwise = areaMoments(exactPathSums(circle(r, 0, 0, -2 * kPi)));
  expectRelative(clockwise.area, -kPi * r * r, 1e-12, "clockwise disc");
}

// Chords in the record, the exact path beside them.
TSectionPropsRec plasticOfExact(TSectionFileRec rec, double xc, double yc) {
  SectionState state = singleFigure(rec);
  TSectionPropsRec props;
  props.Name = std::string("Rura");
  props.Xc = xc;
  props.Yc = yc;
  props.J1 = props.J2 = 1;
  FindPlasticAxes(state, 0, 0, props);
  return props;
}

TEST(ExactContour, PlasticModuliOfDiscAndTube) {
  const double r = 100, ri = 80;
  TSectionFileRec disc = figureRecord(regularPolygon(36, r));
  disc.exact.outline = circle(r, 0, 0);
  TSectionPropsRec p = plasticOfExact(disc, 0, 0);
  expectRelative(p.Wplx, 4 * r * r * r / 3 / 1000, 1e-9, "disc Wplx");
  expectRelative(p.Wply, 4 * r * r * r / 3 / 1000, 1e-9, "disc Wply");

  // The same disc 5 mm right of the given centroid: the axis parallel to y
  // has to be searched for, and splits the arc away from its centre.
  TSectionFileRec shifted = figureRecord(regularPolygon(36, r, 5, 0));
  shifted.exact.outline = circle(r, 5, 0);
  p = plasticOfExact(shifted, 0, 0);
  expectRelative(p.Wply, 4 * r * r * r / 3 / 1000, 1e-9, "shifted disc Wply");
  EXPECT_NEAR(p.PlasticU, -5, 1e-6);

  TSectionFileRec tube = figureRecord(regularPolygon(36, r), reversed(regularPolygon(36, ri)));
  tube.exact.outline = circle(r, 0, 0);
  tube.exact.hole = circle(ri, 0, 0, -2 * kPi);
  p = plasticOfExact(tube, 0, 0);
  expectRelative(p.Wplx, 4 * (r * r * r - ri * ri * ri) / 3 / 1000, 1e-9, "tube Wplx");
}

// The search over arcs against the same search over a path of many short
// lines, and the generators' two chords tending to the arc as it shrinks.
TEST(ExactContour, ArcsAgreeWithFineLinesAndTendToChords) {
  const double a = 100;
  auto plastic = [a](double q, const ExactPath& exact) {
    SectionState state = singleFigure(figureRecord(roundedSquareChords(a, q)));
    TSectionPropsRec props;
    props.Name = std::string("Kątownik");
    EXPECT_FALSE(ComputeFigureProperties(state, props).failed);
    state.SectionFigures[0].exact.outline = exact;
    FindPlasticAxes(state, 0, 0, props);
    return props;
  };

  const double q = 30;
  ExactPath fine = roundedSquare(a, q);
  fine.pieces.erase(fine.pieces.begin() + 2);
  fine.pieces.pop_back();
  const int steps = 4000;
  for (int k = 1; k <= steps; ++k) {
    const double phi = kPi / 2 * k / steps;
    fine.pieces.push_back({ExactPiece::Kind::Line, {a - q + q * std::cos(phi), a - q + q * std::sin(phi)}});
  }
  fine.pieces.push_back({ExactPiece::Kind::Line, {0, a}});
  const TSectionPropsRec byArcs = plastic(q, roundedSquare(a, q));
  const TSectionPropsRec byLines = plastic(q, fine);
  expectRelative(byArcs.Wplx, byLines.Wplx, 1e-6, "Wplx");
  expectRelative(byArcs.Wply, byLines.Wply, 1e-6, "Wply");
  EXPECT_NEAR(byArcs.PlasticV, byLines.PlasticV, 1e-4);

  double previous = 1e300;
  for (double radius : {40.0, 4.0, 0.4}) {
    const TSectionPropsRec exact = plastic(radius, roundedSquare(a, radius));
    const TSectionPropsRec chords = plastic(radius, {});
    const double gap = std::fabs(exact.Wplx - chords.Wplx);
    EXPECT_LT(gap, previous) << radius;
    EXPECT_GT(exact.Wplx, chords.Wplx) << "the arc bulges beyond its chords";
    previous = gap;
  }
  EXPECT_LT(previous, 1e-6 * a * a * a / 1000);
}

// A double profile's second outline in the hole slots gives what the same
// two outlines give as two figures.
TEST(ExactContour, DoubleProfileMatchesTwoFigures) {
  TSectionFileRec doubled = figureRecord(rectangle(-60, -100, 0, 100), rectangle(0, -100, 40, 60));
  doubled.Variant = 2;
  doubled.Option1 = 1;
  SectionState one = singleFigure(doubled, SectionPage::ColdFormed);
  TSectionPropsRec a;
  a.Name = std::string("Podwójny");
  ASSERT_FALSE(ComputeFigureProperties(one, a).failed);
  FindPlasticAxes(one, 0, 0, a);

  SectionState two;
  two.PageState = pageCode(SectionPage::Composite);
  for (const auto& outline : {rectangle(-60, -100, 0, 100), rectangle(0, -100, 40, 60)}) {
    SectionState figure = singleFigure(figureRecord(outline));
    TSectionPropsRec props;
    ASSERT_FALSE(ComputeFigureProperties(figure, props).failed);
    props.PerimeterOuter = ComputeContourPerimeter(figure, Contour::Outer);
    figure.SectionFigures[0].Props = props;
    two.SectionFigures.push_back(figure.SectionFigures[0]);
  }
  two.FigureCount = 2;
  TSectionPropsRec b;
  b.Name = std::string("Dwa");
  SumComposite(two, RightAngle::Swap, b);
  FindPlasticAxes(two, 1, 2, b);

  EXPECT_NEAR(a.A, b.A, 1e-12);
  EXPECT_NEAR(a.Xc, b.Xc, 1e-9);
  EXPECT_NEAR(a.Yc, b.Yc, 1e-9);
  EXPECT_NEAR(a.Alpha, b.Alpha, 1e-9);
  EXPECT_NEAR(ComputeContourPerimeter(one, Contour::Outer), b.PerimeterOuter, 1e-9);
  EXPECT_NEAR(a.Wplx, b.Wplx, 1e-6);
  EXPECT_NEAR(a.Wply, b.Wply, 1e-6);
  EXPECT_NEAR(a.PlasticU, b.PlasticU, 1e-6);
  EXPECT_NEAR(a.PlasticV, b.PlasticV, 1e-6);
  EXPECT_GT(a.Wplx, 0);
}

}  // namespace
}  // namespace tarvo::deded

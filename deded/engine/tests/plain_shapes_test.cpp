/*
 * Builds rectangles, circles, ellipses, elliptic tubes and circular arcs from typed texts and
 * checks the results against formulas worked out here. A test fills a SectionState through
 * shapeState and passes it to buildShape, which writes the values, figure, dimensions and flags
 * back into that same state. The build is asserted first, because the expectations after it read
 * what it left there. Lengths and perimeters are in millimetres, while areas, moduli and moments
 * are in centimetre units, hence the divisors 100, 1e3, 1e4 and, for warping, 1e6. The reference
 * helpers stay in millimetres and are converted where they are compared.
 */
#include "deded/engine/plain_shapes.h"

#include <gtest/gtest.h>

#include <array>

#include "deded/engine/number_text.h"
#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;
constexpr double kPi = std::numbers::pi;

// The height comes first here, but the expected names put the width first: "100 mm", "50 mm" gives
// "50x100". The page decides how a bare number is read, as millimetres on Shapes and as
// centimetres on Timber.
SectionState rectangle(const std::string& h, const std::string& b, SectionPage page = SectionPage::Shapes) {
  return shapeState(page, 0, 0, {h, b});
}

TEST(Rectangle, ClosedFormsWithSaintVenantTorsion) {
  SectionState state = rectangle("100 mm", "50 mm");
  const BuildOutcome outcome = buildShape(state);
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(outcome.result.h, 100);
  EXPECT_EQ(outcome.result.b, 50);
  const double H = 100, B = 50;
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "50x100");
  EXPECT_NEAR(p.A, 50, 1e-12);
  // Nine tenths of the 50 cm² area; the exact circle below has Avx equal to its whole area and the
  // ellipse has 0.
  EXPECT_NEAR(p.Avx, 45, 1e-12);
  EXPECT_NEAR(p.J1, B * H * H * H / 12 / 1e4, 1e-9);  // 416.67
  EXPECT_NEAR(p.J2, H * B * B * B / 12 / 1e4, 1e-9);
  // Coefficients 0.229 and 0.246 of the side ratio 2.
  EXPECT_NEAR(p.Jt, 0.229 * H * B * B * B / 1e4, 1e-9);  // 286.25
  EXPECT_NEAR(p.Wt, 0.246 * H * B * B / 1e3, 1e-9);      // 61.5
  // A single plate has one torsion value, so the plain and the refined fields must agree, unlike
  // in sections of several plates.
  EXPECT_EQ(p.JtRefined, p.Jt);
  EXPECT_EQ(p.WtRefined, p.Wt);
  // The divisor is half the height in centimetres: 416.67 / 5 = 83.33 cm³.
  EXPECT_NEAR(p.Wcx, p.J1 / 5, 1e-9);
  EXPECT_NEAR(p.Wplx, B * H * H / 4 / 1e3, 1e-6);
  EXPECT_EQ(p.PerimeterOuter, 300);
  // The smaller side in centimetres, 50 mm / 10.
  EXPECT_EQ(state.SectionFigures[0].ThicknessG, 5);
  // One more than the four corners; the polygon circle likewise counts 37 for its 36 corners.
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 5);
  EXPECT_EQ(state.SectionFigures[0].Props, p);
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 1);
  // Asserted rather than expected, since the next two lines index the list.
  ASSERT_EQ(state.SectionDimensions.size(), 2u);
  EXPECT_EQ(state.SectionDimensions[0].Value, H);
  EXPECT_EQ(state.SectionDimensions[1].Value, B);
}

// Saint-Venant's series for the torsion constant of an a × b rectangle
// (a ≥ b), mm⁴.
double seriesTorsion(double a, double b) {
  double sum = 0;
  // Only odd n enter. The terms shrink with the fifth power of n, so the hundred terms up to 199
  // are ample; for a square the result is about 0.1406 a⁴, against the table's 0.141.
  for (int n = 1; n < 200; n += 2) sum += std::tanh(n * kPi * a / (2 * b)) / std::pow(n, 5);
  return a * b * b * b / 3 * (1 - 192 / std::pow(kPi, 5) * b / a * sum);
}

TEST(Rectangle, SquareTakesTheTableAndStripsKeepTheThinWallRule) {
  SectionState square = rectangle("400", "400");
  ASSERT_TRUE(buildShape(square).result.built);
  EXPECT_NEAR(square.CurrentProps.Jt, 0.141 * std::pow(400, 4) / 1e4, 1e-6);  // 360 960
  // The table's three digits: 0.3 % above the series.
  EXPECT_NEAR(square.CurrentProps.Jt, seriesTorsion(400, 400) / 1e4, 0.0031 * square.CurrentProps.Jt);

  // At a side ratio of 20 the coefficient is plainly one third: 200 · 10³ / 3 = 66 667 mm⁴, or
  // 6.67 cm⁴.
  SectionState strip = rectangle("200", "10");
  ASSERT_TRUE(buildShape(strip).result.built);
  EXPECT_NEAR(strip.CurrentProps.Jt, 200.0 * 10 * 10 * 10 / 3 / 1e4, 1e-12);
  EXPECT_NEAR(strip.CurrentProps.Wt, 200.0 * 10 * 10 / 3 / 1e3, 1e-12);
  // The a·b³/3 rule ignores the ends of the strip, which puts it about 3 % above the series at
  // this ratio; hence the 4 % margin.
  EXPECT_NEAR(strip.CurrentProps.Jt, seriesTorsion(200, 10) / 1e4, 0.04 * strip.CurrentProps.Jt);
}

TEST(Rectangle, TimberPageTypesCentimetres) {
  SectionState state = rectangle("10", "20", SectionPage::Timber);
  const BuildOutcome outcome = buildShape(state);
  ASSERT_TRUE(outcome.result.built);
  // The name keeps the typed centimetres, while the outcome's h and b are already in millimetres.
  EXPECT_EQ(state.CurrentProps.Name, "20x10");
  EXPECT_EQ(outcome.result.h, 100);
  EXPECT_EQ(outcome.result.b, 200);
  EXPECT_NEAR(state.CurrentProps.A, 200, 1e-12);
  // J1 stays with the axis parallel to the width even where it is the smaller moment: 1667 cm⁴
  // here, against 6667 about the other axis. Sorting the two would break this.
  EXPECT_NEAR(state.CurrentProps.J1, 200.0 * 100 * 100 * 100 / 12 / 1e4, 1e-9);
  EXPECT_GT(state.CurrentProps.Wplx, 0);
  EXPECT_EQ(state.FigureCount, 1);
  // Half the width and half the height, so the outline is centred on the origin. The timber figure
  // is read at index 1, the Shapes page's at index 0.
  EXPECT_EQ(state.SectionFigures[1].Outline[0], (SectionPoint{100, 50}));
}

TEST(Circle, ExactValuesBesideTheIntegrated36Gon) {
  SectionState exact = shapeState(SectionPage::Shapes, 1, 0, {"100 mm"});
  ASSERT_TRUE(buildShape(exact, test::exactFormulas()).result.built);
  const double D = 100;
  const TSectionPropsRec& e = exact.CurrentProps;
  EXPECT_EQ(e.Name, "Fi 100");
  EXPECT_NEAR(e.A, kPi * D * D / 4 / 100, 1e-9);
  EXPECT_NEAR(e.J1, kPi * std::pow(D, 4) / 64 / 1e4, 1e-9);
  // The torsion constant of a full circle is its polar moment, the sum of two equal axial ones.
  EXPECT_NEAR(e.Jt, 2 * e.J1, 1e-9);
  EXPECT_NEAR(e.Wplx, D * D * D / 6 / 1e3, 1e-9);
  EXPECT_NEAR(e.PerimeterOuter, kPi * D, 1e-9);
  EXPECT_EQ(e.Avx, e.A);
  EXPECT_EQ(exact.SectionFigures[0].OutlineCount, 36);
  EXPECT_EQ(exact.SectionDimensions.size(), 1u);
  EXPECT_EQ(exact.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 1);

  SectionState polygon = shapeState(SectionPage::Shapes, 1, 0, {"100 mm"});
  // A leftover dimension gives the emptiness check below its meaning: the integrated route has to
  // clear the list, not just add nothing to it.
  test::leaveStaleDimension(polygon);
  ASSERT_TRUE(buildShape(polygon, test::polygonOf(36)).result.built);
  const test::PolygonValues gon = test::regularPolygonValues(36, 50);
  const TSectionPropsRec& p = polygon.CurrentProps;
  EXPECT_NEAR(p.A, gon.area / 100, 1e-9);
  EXPECT_NEAR(p.J1, gon.moment / 1e4, 1e-7);
  EXPECT_NEAR(p.Jt, p.J1 + p.J2, 1e-9);
  // The ratio is 36 · sin(10°) / (2π) = 0.9949, which shows that the polygon's own area was used
  // and not the circle's.
  EXPECT_NEAR(p.A / e.A, 0.9949, 1e-4);  // the 36-gon falls short of the circle
  EXPECT_EQ(polygon.SectionFigures[0].OutlineCount, 37);
  EXPECT_TRUE(polygon.SectionDimensions.empty());
  EXPECT_EQ(polygon.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 0);
}

// Polar angles (degrees, 0..360) of the outline vertices.
std::vector<double> polarAngles(const TSectionFileRec& rec) {
  std::vector<double> angles;
  for (const SectionPoint& v : outlineVertices(rec)) {
    const double deg = std::atan2(v.y, v.x) * 180 / kPi;
    // atan2 gives -180..180, so the lower half is shifted up: -90 becomes 270. The small tolerance
    // keeps a first vertex whose y is a rounding error below zero at 0; as 360 it would break the
    // ascending order the tests check.
    angles.push_back(deg < -1e-9 ? deg + 360 : deg);
  }
  return angles;
}

TEST(Ellipse, EqualAxesUseTheCirclesTenDegreeSteps) {
  SectionState state = shapeState(SectionPage::Shapes, 1, 1, {"100", "100"});
  ASSERT_TRUE(buildShape(state).result.built);
  const std::vector<double> angles = polarAngles(state.SectionFigures[0]);
  ASSERT_EQ(angles.size(), 36u);
  // This fixes the start and the direction as well as the step: vertex 0 on the positive x axis,
  // then anticlockwise.
  for (std::size_t k = 0; k < angles.size(); ++k) EXPECT_NEAR(angles[k], 10.0 * k, 1e-9) << k;
}

TEST(Ellipse, VerticesLieOnTheCurveAndValuesAreClosedForms) {
  // One wide and one tall ellipse, so that swapped axes or sorted moments show up. J1 belongs to
  // the x axis in both: it is the smaller moment for 200 × 100 and the larger for 60 × 180.
  for (const auto& [width, height] : {std::pair{200.0, 100.0}, std::pair{60.0, 180.0}}) {
    // One text carries its unit and the other is bare; both must be read as millimetres.
    SectionState state = shapeState(SectionPage::Shapes, 1, 1, {FormatValue(0, " mm", width), FormatValue(0, "", height)});
    ASSERT_TRUE(buildShape(state).result.built);
    const double a = width / 2, b = height / 2;
    const TSectionFileRec& rec = state.SectionFigures[0];
    const std::vector<double> angles = polarAngles(rec);
    for (std::size_t k = 0; k < angles.size(); ++k) {
      const SectionPoint v = rec.Outline[k];
      EXPECT_NEAR(v.x * v.x / (a * a) + v.y * v.y / (b * b), 1, 1e-12) << k;
      if (k > 0) {
        EXPECT_GT(angles[k], angles[k - 1]) << k;
      }
    }
    // Nine steps out of 36 are a quarter turn, so this vertex must land on the y axis whatever the
    // ratio of the axes.
    EXPECT_EQ(rec.Outline[9], (SectionPoint{0, b}));
    const TSectionPropsRec& p = state.CurrentProps;
    EXPECT_NEAR(p.A, kPi * a * b / 100, 1e-9);
    EXPECT_NEAR(p.J1, kPi * a * b * b * b / 4 / 1e4, 1e-9);
    EXPECT_NEAR(p.J2, kPi * a * a * a * b / 4 / 1e4, 1e-9);
    // For 200 × 100 this is π · 5000³ / 12 500 = 3.14e7 mm⁴, or 3142 cm⁴.
    EXPECT_NEAR(p.Jt, kPi * std::pow(a * b, 3) / (a * a + b * b) / 1e4, 1e-9);
    EXPECT_NEAR(p.Wcx, p.J1 / (b / 10), 1e-9);
    EXPECT_EQ(p.Avx, 0);
    // The drawn polygon encloses nearly the ellipse's area.
    EXPECT_NEAR(test::signedArea(outlineVertices(rec)) / 100, p.A, 0.01 * p.A);
  }
  SectionState named = shapeState(SectionPage::Shapes, 1, 1, {"200 mm", "100 mm"});
  ASSERT_TRUE(buildShape(named).result.built);
  EXPECT_EQ(named.CurrentProps.Name, "E 200/100");
}

// Ramanujan's perimeter of an ellipse.
double ellipsePerimeter(double a, double b) {
  // With a = b the root is 4a and the bracket 6a - 4a, which leaves the circle's 2πa.
  return kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
}

TEST(EllipticTube, BredtOnTheMidLineEllipse) {
  // The third and fourth texts are left empty; the wall thickness is the fifth.
  SectionState state = shapeState(SectionPage::Shapes, 2, 1, {"200 mm", "100 mm", "", "", "10 mm"});
  ASSERT_TRUE(buildShape(state).result.built);
  const double a = 100, b = 50, t = 10;
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "E 200/100/10");
  EXPECT_NEAR(p.A, kPi * (a * b - (a - t) * (b - t)) / 100, 1e-9);
  EXPECT_NEAR(p.J1, kPi * (a * b * b * b - (a - t) * std::pow(b - t, 3)) / 4 / 1e4, 1e-9);
  EXPECT_NEAR(p.PerimeterOuter, ellipsePerimeter(a, b), 0.003 * p.PerimeterOuter);
  EXPECT_NEAR(p.PerimeterInner, ellipsePerimeter(a - t, b - t), 0.003 * p.PerimeterInner);
  // The mid-line half-axes are 95 and 45, which enclose about 13 430 mm².
  const double enclosed = kPi * (a - t / 2) * (b - t / 2);
  const double midLine = ellipsePerimeter(a - t / 2, b - t / 2);
  EXPECT_NEAR(p.Jt, 4 * enclosed * enclosed * t / midLine / 1e4, 0.005 * p.Jt);
  EXPECT_NEAR(p.Wt, 2 * enclosed * t / 1e3, 1e-9);

  const TSectionFileRec& rec = state.SectionFigures[0];
  EXPECT_EQ(rec.HoleCount, 36);
  EXPECT_EQ(rec.Hole[0], (SectionPoint{a - t, 0}));
  // The hole runs the opposite way round from an anticlockwise outline, which has a positive
  // signed area.
  EXPECT_LT(test::signedArea(holeVertices(rec)), 0);
  // The 37th outline point lies in the middle of the wall, at x = 95, between the hole's 90 and
  // the outer half-axis of 100.
  EXPECT_EQ(rec.Outline[36], (SectionPoint{a - t / 2, 0}));
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 0);
}

// The warping constant (mm⁶) and shear centre (mm) of the thin open arc of
// radius r and thickness t from 0 to alpha, computed independently: the
// sectorial coordinate about the centre, less its least-squares fit by
// 1, x and y, is the one about the shear centre, whose coordinates are the
// fit's coefficients.
struct ArcWarping {
  double jw, xs, ys;
};
ArcWarping integrateArc(double r, double t, double alpha) {
  constexpr int kSteps = 20000;
  std::array<std::array<double, 3>, 3> gram{};
  std::array<double, 3> rhs{};
  std::vector<std::array<double, 4>> samples;  // 1, x, y, ω
  const double dA = t * r * alpha / kSteps;
  for (int i = 0; i < kSteps; ++i) {
    const double theta = (i + 0.5) * alpha / kSteps;
    // The last entry is the sectorial coordinate about the arc's centre, twice the area swept from
    // theta = 0.
    const std::array<double, 4> s{1, r * std::cos(theta), r * std::sin(theta), r * r * theta};
    for (int m = 0; m < 3; ++m) {
      // Sums the normal equations of the fit, weighted by area. As alpha nears 0 the samples fall
      // on a line and this matrix becomes singular, so the helper is not for very small angles.
      for (int n = 0; n < 3; ++n) gram[m][n] += s[m] * s[n] * dA;
      rhs[m] += s[m] * s[3] * dA;
    }
    samples.push_back(s);
  }
  const auto det = [](const std::array<std::array<double, 3>, 3>& g) {
    return g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
           g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
  };
  std::array<double, 3> fit{};
  for (int m = 0; m < 3; ++m) {
    // Cramer's rule replaces one column per unknown, so each pass starts from a fresh copy.
    auto g = gram;
    for (int n = 0; n < 3; ++n) g[n][m] = rhs[n];
    fit[m] = det(g) / det(gram);
  }
  double jw = 0;
  for (const auto& s : samples) {
    const double rest = s[3] - fit[0] - fit[1] * s[1] - fit[2] * s[2];
    jw += rest * rest * dA;
  }
  // Moving the pole to (xs, ys) turns ω into ω - xs·y + ys·x. The fit's y coefficient is therefore
  // xs, and its x coefficient is ys with the sign reversed.
  return {jw, fit[2], -fit[1]};
}

TEST(Arc, ValuesOfTheOpenArcOnTheMidLineRadius) {
  for (const double angle : {20.0, 90.0, 180.0}) {
    SectionState state = shapeState(SectionPage::Shapes, 3, 0, {"100 mm", "10 mm", FormatValue(0, "°", angle)});
    ASSERT_TRUE(buildShape(state).result.built);
    // The typed 100 is the inner radius, so the mid-line lies at 105 and the outer edge at 110.
    const double Rm = 105, t = 10, alpha = angle * kPi / 180, beta = alpha / 2;
    const TSectionPropsRec& p = state.CurrentProps;
    const ArcWarping reference = integrateArc(Rm, t, alpha);
    EXPECT_NEAR(p.Jw, reference.jw / 1e6, 1e-6 * p.Jw) << angle;
    EXPECT_NEAR(p.XT, reference.xs, 1e-6) << angle;
    EXPECT_NEAR(p.YT, reference.ys, 1e-6) << angle;
    // Distance from the arc's centre; at 180° it reduces to 4 · 105 / π = 133.7, beyond the arc
    // itself.
    const double e = 2 * Rm * (std::sin(beta) - beta * std::cos(beta)) / (beta - std::sin(beta) * std::cos(beta));
    EXPECT_NEAR(std::hypot(p.XT, p.YT), e, 1e-9) << angle;
    EXPECT_NEAR(p.Jt, t * t * t * Rm * alpha / 3 / 1e4, 1e-9) << angle;
    EXPECT_NEAR(p.Wt, p.Jt / 1, 1e-12) << angle;
    // The ring of 17 chords outside and inside.
    EXPECT_NEAR(p.A, 17 * std::sin(alpha / 17) / 2 * (110 * 110 - 100 * 100) / 100, 1e-9) << angle;
    EXPECT_EQ(state.SectionFigures[0].ThicknessG, 1);
  }
}

TEST(Arc, QuarterArcHasItsShearCentreOnTheBisectorAndItsTextsRewritten) {
  SectionState state = shapeState(SectionPage::Shapes, 3, 0, {"100 mm", "10 mm", "90°"});
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Łuk 100 mm/10 mm/90°");
  // The arc spans 0 to 90°, so its axis of symmetry is the 45° line.
  EXPECT_NEAR(p.XT, p.YT, 1e-9);
  EXPECT_GT(p.XT, 0);
  const TSectionFileRec& rec = state.SectionFigures[0];
  // Seventeen chords have 18 points on each side, 36 in all, and the count is one above that.
  EXPECT_EQ(rec.OutlineCount, 37);
  EXPECT_GT(test::signedArea(outlineVertices(rec)), 0);
  EXPECT_EQ(rec.Params[1], "10");
  EXPECT_EQ(rec.Params[2], "90");
  // The radius, typed as the first text, is found again without its unit in the fourth.
  EXPECT_EQ(rec.Params[3], "100");
}

TEST(Arc, WarpingVanishesAsTheAngleCloses) {
  double previous = 0;
  for (const char* angle : {"40", "10", "2", "0,5"}) {
    SectionState state = shapeState(SectionPage::Shapes, 3, 0, {"100", "10", angle});
    ASSERT_TRUE(buildShape(state).result.built);
    const double jw = state.CurrentProps.Jw;
    EXPECT_GE(jw, 0) << angle;
    if (previous > 0) {
      // Jw of a shallow arc falls with about the seventh power of the angle, so even a fourfold
      // cut means a factor near 16 000. A hundredfold drop is a loose bound that rounding noise
      // would still fail.
      EXPECT_LT(jw, previous / 100) << angle;
    }
    previous = jw;
  }
  EXPECT_LT(previous, 1e-6);
}

}  // namespace
}  // namespace tarvo::deded

/*
 * Builds I-beams, boxes, channels, tees and crosses of rectangular plates and compares them with
 * sums over those plates and with thin-wall formulas. Small helpers put the typed texts into the
 * slots of their family, buildShape fills the state, and expectParts holds its area, centroid and
 * moments against byParts. Torsion, warping and shear centres are checked separately, because they
 * follow rules of their own for each family. Plates that do not fit must yield a message and no
 * section. Input, centroids and shear centres are in millimetres, the other section values in
 * centimetre units.
 */
#include "deded/engine/plate_sections.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "deded/engine/number_text.h"
#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;

// Values of a section summed from rectangular plates that do not overlap:
// area (mm²), centroid (mm) and central moments (mm⁴).
struct Plate {
  // Opposite corners with x0 < x1 and y0 < y1; one swapped pair makes the plate's area negative.
  double x0, y0, x1, y1;
};
struct PartsValues {
  double area = 0, xc = 0, yc = 0, ix = 0, iy = 0;
};
// Sums areas, first moments and second moments about the origin, then shifts the latter to the
// centroid. At least one plate with area is needed, or the centroid divides by zero. For the tee
// below, plates of 1000 and 900 mm² centred at y = -45 and 5 give yc = -40 500 / 1900 = -21.3.
PartsValues byParts(std::initializer_list<Plate> plates) {
  PartsValues v;
  double sx = 0, sy = 0, ixx = 0, iyy = 0;
  for (const Plate& p : plates) {
    const double b = p.x1 - p.x0, h = p.y1 - p.y0, a = b * h;
    const double cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
    v.area += a;
    // The moment about the x axis takes the y distance, so sx later yields yc and sy yields xc.
    sx += a * cy;
    sy += a * cx;
    ixx += b * h * h * h / 12 + a * cy * cy;
    iyy += h * b * b * b / 12 + a * cx * cx;
  }
  v.xc = sy / v.area;
  v.yc = sx / v.area;
  v.ix = ixx - v.area * v.yc * v.yc;
  v.iy = iyy - v.area * v.xc * v.xc;
  return v;
}

// J1 is expected to be the larger moment, whichever axis it belongs to. That is right just for
// sections with an axis of symmetry, where the moments about x and y are the principal ones; a
// shape without one would need the product moment too.
void expectParts(const TSectionPropsRec& p, const PartsValues& v) {
  EXPECT_NEAR(p.A, v.area / 100, 1e-9);
  EXPECT_NEAR(p.Xc, v.xc, 1e-9);
  EXPECT_NEAR(p.Yc, v.yc, 1e-9);
  EXPECT_NEAR(p.J1, std::max(v.ix, v.iy) / 1e4, 1e-7);
  EXPECT_NEAR(p.J2, std::min(v.ix, v.iy) / 1e4, 1e-7);
}

// H, tw, Bg, Bd, tg, td as texts 1..6.
SectionState iBeam(int variant, double bd) {
  // Variant 0 is built with a bottom width of 0 and still gets two 100 mm flanges, so it takes
  // both from the top width; variant 1 uses bd.
  return shapeState(SectionPage::Shapes, 4, variant,
                    {"200 mm", "10 mm", "100 mm", FormatValue(0, " mm", bd), "10 mm", "10 mm"});
}

TEST(PlateIBeam, BisymmetricByParts) {
  SectionState state = iBeam(0, 0);
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Bisymetryczny");
  expectParts(p, byParts({{-50, 90, 50, 100}, {-50, -100, 50, -90}, {-5, -90, 5, 90}}));
  // The web counts with 190 mm, the distance between the flanges' mid-planes, and not its clear
  // 180: 390 000 / 3 = 130 000 mm⁴, or 13 cm⁴.
  EXPECT_NEAR(p.Jt, (2 * 100 * 1000 + 190 * 1000) / 3.0 / 1e4, 1e-12);
  // Table coefficients 0.313 (ratio 10) and 0.331 (ratio 19).
  EXPECT_NEAR(p.JtRefined, (2 * 0.313 * 100 * 1000 + 0.331 * 190 * 1000) / 1e4, 1e-9);
  EXPECT_NEAR(p.Wt, p.Jt, 1e-12);  // over the thickest plate, 1 cm
  EXPECT_NEAR(p.WtRefined, p.JtRefined, 1e-12);
  // Flange distance times width over four, 4750 mm² or 47.5 cm². The two tips carry opposite signs
  // here, whereas the monosymmetric rule below gives them the same sign.
  EXPECT_NEAR(p.W1, 190 * 100 / 400.0, 1e-12);
  EXPECT_EQ(p.W2, -p.W1);
  // Flanges' warping hm²·If/2, which the whole J2 overrates by its web.
  EXPECT_NEAR(p.Jw, 190.0 * 190 * (10 * 1e6 / 12) / 2 / 1e6, 0.01 * p.Jw);
  // Both flanges, 2 · 100 · 10 mm².
  EXPECT_NEAR(p.Avx, 20, 1e-12);
  // The web between the flanges, 180 · 10 mm², so the clear height counts here and not the 190 of
  // the torsion sum.
  EXPECT_NEAR(p.Avy, 18, 1e-12);
  EXPECT_GT(p.Wplx, 0);
  const TSectionFileRec& rec = state.SectionFigures[0];
  // Twelve corners and one more.
  EXPECT_EQ(rec.OutlineCount, 13);
  EXPECT_GT(test::signedArea(outlineVertices(rec)), 0);
  EXPECT_EQ(rec.ThicknessG, 1);
  EXPECT_EQ(rec.ThicknessT, 1);
  EXPECT_EQ(rec.Props, p);
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 1);
  EXPECT_EQ(state.SectionDimensions.size(), 6u);
  EXPECT_TRUE(state.SectionUnsaved);
}

TEST(PlateIBeam, MonosymmetricWithEqualFlangesDiffersOnlyInWarping) {
  SectionState bi = iBeam(0, 0), mono = iBeam(1, 100);
  ASSERT_TRUE(buildShape(bi).result.built);
  ASSERT_TRUE(buildShape(mono).result.built);
  const TSectionPropsRec& b = bi.CurrentProps;
  const TSectionPropsRec& m = mono.CurrentProps;
  EXPECT_EQ(m.Name, "Monosymetryczny");
  // Compares the fields through member pointers. Jw, W1 and W2 are left out because the two
  // variants work them out by different rules.
  for (auto field : {&TSectionPropsRec::A, &TSectionPropsRec::J1, &TSectionPropsRec::J2, &TSectionPropsRec::Jt,
                     &TSectionPropsRec::JtRefined, &TSectionPropsRec::Wt, &TSectionPropsRec::Ivx,
                     &TSectionPropsRec::Ivy, &TSectionPropsRec::Wplx, &TSectionPropsRec::Wcx,
                     &TSectionPropsRec::Xc, &TSectionPropsRec::Yc, &TSectionPropsRec::XT, &TSectionPropsRec::YT,
                     &TSectionPropsRec::Avx, &TSectionPropsRec::Avy, &TSectionPropsRec::PerimeterOuter})
    EXPECT_NEAR(m.*field, b.*field, 1e-9);
  // The monosymmetric rule: both flanges' own moments, and the tips' sectorial
  // coordinates about the shear centre, which sits midway.
  const double flange = 10 * 1e6 / 12;
  EXPECT_NEAR(m.Jw, 190.0 * 190 * flange / 2 / 1e6, 1e-9);
  // Half the flange width times the distance to the shear centre, 50 · 95 mm² = 47.5 cm².
  EXPECT_NEAR(m.W1, 100 * 95 / 200.0, 1e-9);
  EXPECT_NEAR(m.W2, m.W1, 1e-9);
}

TEST(PlateIBeam, MonosymmetricShearCentreInContourCoordinates) {
  SectionState state = iBeam(1, 200);
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  expectParts(p, byParts({{-50, 90, 50, 100}, {-100, -100, 100, -90}, {-5, -90, 5, 90}}));
  // From the plates: (1000 · 95 - 2000 · 95) / 4800 = -19.79, measured from mid-height.
  EXPECT_NEAR(p.Yc, -19.79, 0.005);
  // Also measured from mid-height and not from the centroid; it lies nearer the wider flange,
  // whose mid-plane is at -95.
  EXPECT_NEAR(p.YT, -73.78, 0.005);
  EXPECT_EQ(p.XT, 0);
  // Flanges alone put the shear centre hm·I2/(I1 + I2) below the top
  // flange's mid-plane; the web moves it a little.
  const double top = 10 * 1e6 / 12, bottom = 10 * 8e6 / 12;
  const double e = 95 - p.YT;
  // The flanges alone give 190 · 8 / 9 = 168.89, and the web shifts that by 0.11, inside the
  // margin.
  EXPECT_NEAR(e, 190 * bottom / (top + bottom), 0.15);
  EXPECT_NEAR(e, 168.78, 0.005);
  EXPECT_NEAR(p.W1, 100 * e / 200, 1e-9);  // 84.4
  EXPECT_NEAR(p.W2, (190 - e) * 200 / 200, 1e-9);  // 21.2
  // The flanges act in series: 833 333 · 6 666 667 / 7 500 000 = 740 741 mm⁴, times 190² gives
  // about 26 741 cm⁶.
  EXPECT_NEAR(p.Jw, 190.0 * 190 * top * bottom / (top + bottom) / 1e6, 1e-9);
}

// H, tw, Bg, Bd, tg, td, sg, sd as texts 1..8.
SectionState box(int variant, const std::string& bd, const std::string& sg, const std::string& sd) {
  // sg and sd are the clear distances between the webs at the top and bottom flange. Variant 0 is
  // also built with bd and sd empty, so the top values serve for both flanges.
  return shapeState(SectionPage::Shapes, 5, variant, {"200", "10", "100", bd, "10", "10", sg, sd});
}

TEST(PlateBox, WebsReachingTheFlangeEdgesLeaveARectangularHole) {
  // The limiting case that still fits: 80 between the webs and two webs of 10 fill the 100 mm
  // flange exactly.
  SectionState state = box(0, "", "80", "");
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Bisymetryczna");
  EXPECT_NEAR(p.A, (100 * 200 - 80 * 180) / 100.0, 1e-9);
  EXPECT_NEAR(p.J1, (100 * std::pow(200, 3) - 80 * std::pow(180, 3)) / 12 / 1e4, 1e-7);
  EXPECT_NEAR(p.J2, (200 * std::pow(100, 3) - 180 * std::pow(80, 3)) / 12 / 1e4, 1e-7);
  // Bredt on the 90 × 190 mid-line rectangle.
  EXPECT_NEAR(p.Jt, 4 * std::pow(90.0 * 190, 2) / (2 * 190 / 10.0 + 2 * 90 / 10.0) / 1e4, 1e-9);
  // Twice the enclosed mid-line area times the wall: 2 · 17 100 · 10 = 342 cm³.
  EXPECT_NEAR(p.Wt, 2 * 90 * 190 * 10 / 1e3, 1e-9);
  // The table coefficients are for open plates, so the closed box leaves the refined value, like
  // the warping constant below, at 0.
  EXPECT_EQ(p.JtRefined, 0);
  EXPECT_EQ(p.Jw, 0);
  EXPECT_NEAR(p.PerimeterInner, 2 * (80 + 180), 1e-9);
  EXPECT_NEAR(p.PerimeterOuter, 2 * (100 + 200), 1e-9);
  const TSectionFileRec& rec = state.SectionFigures[0];
  EXPECT_EQ(rec.HoleCount, 4);
  // Clockwise from the upper right corner, and with no extra closing point in the count, unlike
  // the outline.
  const std::array<SectionPoint, 4> hole{{{40, 90}, {40, -90}, {-40, -90}, {-40, 90}}};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(rec.Hole[k], hole[k]) << k;
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 0);
  EXPECT_EQ(state.SectionDimensions.size(), 8u);
}

TEST(PlateSections, PlatesThatDoNotFitBuildNothing) {
  struct Case {
    const char* what;
    SectionState state;
    MessageId message;
  };
  // The three cases overshoot a 100 mm width by 1 mm: 81 + 2 · 10 for the boxes, 91 + 10 for the
  // channel. In the second box the top, 60 + 20, fits, so the bottom must be checked on its own.
  Case cases[] = {
      {"box, top", box(0, "", "81", ""), MessageId::SpacingTooLarge},
      {"monosymmetric box, bottom", box(1, "100", "60", "81"), MessageId::SpacingTooLarge},
      {"channel", shapeState(SectionPage::Shapes, 6, 0, {"200", "10", "100", "91", "10"}), MessageId::RecessTooLarge},
  };
  for (Case& c : cases) {
    // Planted so that the end of the loop can tell an untouched dimension list from a cleared one:
    // a refused build must leave the entry with offset 77 in place.
    test::leaveStaleDimension(c.state);
    const BuildOutcome outcome = buildShape(c.state);
    EXPECT_FALSE(outcome.result.built) << c.what;
    EXPECT_EQ(outcome.result.message, c.message) << c.what;
    EXPECT_EQ(messageText(c.message).title, "BŁĄD");
    EXPECT_EQ(c.state.SectionFigures[0].OutlineCount, 0) << c.what;
    EXPECT_EQ(c.state.CurrentProps, TSectionPropsRec{}) << c.what;
    ASSERT_EQ(c.state.SectionDimensions.size(), 1u) << c.what;
    EXPECT_EQ(c.state.SectionDimensions[0].Offset, 77) << c.what;
  }
  EXPECT_EQ(messageText(MessageId::SpacingTooLarge).text, "Za duży rozstaw");
  EXPECT_EQ(messageText(MessageId::RecessTooLarge).text, "Za duże wcięcie");
}

// H, tw, B, w, tf as texts 1..5.
SectionState channel(const std::string& recess, const std::string& plate = "10") {
  // The recess is the clear distance from the flange tips to the web. With B = 100 and a 10 mm
  // web, "0" puts the web at x = 90..100 and "90" puts it at 0..10, a plain channel.
  return shapeState(SectionPage::Shapes, 6, 0, {"200", plate, "100", recess, plate});
}

TEST(PlateChannel, RecessedWebHasNoShearCentre) {
  SectionState state = channel("0");
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Ceownik");
  expectParts(p, byParts({{0, 90, 100, 100}, {0, -100, 100, -90}, {90, -90, 100, 90}}));
  // The web enters with its clear 180 mm, unlike in the I-beam: 380 000 / 3 mm⁴ = 12.67 cm⁴.
  EXPECT_NEAR(p.Jt, (2 * 100 * 1000 + 180 * 1000) / 3.0 / 1e4, 1e-12);
  // The web's own plate, 180 × 10 (coefficient 0.329 at ratio 18).
  EXPECT_NEAR(p.JtRefined, (2 * 0.313 * 100 * 1000 + 0.329 * 180 * 1000) / 1e4, 1e-9);
  EXPECT_EQ(p.Jw, 0);
  EXPECT_EQ(p.XT, 0);
  EXPECT_EQ(p.W1, 0);
  // This flag tells a shear centre that was not worked out from one that really lies at 0.
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoShearCentre], 1);
  EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter], 1);
  EXPECT_EQ(state.SectionDimensions.size(), 5u);
}

TEST(PlateChannel, PlainChannelGetsItsWarpingValues) {
  // The second recess leaves the web 0.05 mm short of the edge and must still count as plain. It
  // also uses a decimal comma.
  for (const char* recess : {"90", "89,95"}) {
    SectionState state = channel(recess);
    ASSERT_TRUE(buildShape(state).result.built);
    const TSectionPropsRec& p = state.CurrentProps;
    EXPECT_GT(p.Jw, 0) << recess;
    EXPECT_LT(p.XT, 0) << recess;  // outside the web, away from the flanges
    EXPECT_NE(p.W1, 0) << recess;
    EXPECT_NE(p.W2, 0) << recess;
    EXPECT_EQ(state.ResultFlags.flags[SectionResultFlags::kNoShearCentre], 0) << recess;
  }
}

TEST(PlateChannel, ThinPlainChannelMatchesTheThinWallFormulas) {
  // Recess and web fill the width, 99 + 1 = 100, so this is a plain channel.
  SectionState state = channel("99", "1");
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  const double b = 99.5, h = 199, t = 1;  // mid-line flange width and height
  // 3 · 99.5² / (597 + 199) = 37.3, measured from the web's mid-line; the half thickness added
  // below moves the origin to the web's back.
  const double e = 3 * b * b * t / (6 * b * t + h * t);
  // The generator's lever arm is the full flange width: (100/99.5)² above.
  EXPECT_NEAR(p.XT, t / 2 - e, 0.015 * e);
  const double jw = t * b * b * b * h * h / 12 * (3 * b * t + 2 * h * t) / (6 * b * t + h * t);
  EXPECT_NEAR(p.Jw, jw / 1e6, 0.01 * p.Jw);
}

TEST(PlateTee, ShearCentreWhereThePlatesCross) {
  SectionState state = shapeState(SectionPage::Shapes, 7, 0, {"100", "10", "100", "", "10"});
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Teownik");
  expectParts(p, byParts({{-50, -50, 50, -40}, {-5, -40, 5, 50}}));
  // The middle of the flange, which spans y = -50..-40; both plates' mid-lines pass through that
  // point, so neither has a lever arm about it.
  EXPECT_EQ(p.YT, -45);
  EXPECT_EQ(p.XT, 0);
  EXPECT_NEAR(p.Jt, (100 * 1000 + 90 * 1000) / 3.0 / 1e4, 1e-12);
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 9);
  EXPECT_EQ(state.SectionDimensions.size(), 4u);
}

TEST(PlateCross, PlainCrossHasNoEndPlates) {
  SectionState state = shapeState(SectionPage::Shapes, 8, 0, {"200", "10", "100", "", "10"});
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Krzyż prosty");
  // The horizontal plate is split at the upright so that the 10 × 10 crossing is not counted
  // twice. The torsion sum below does take both plates at full length, giving 10 cm⁴.
  expectParts(p, byParts({{-5, -100, 5, 100}, {5, -5, 50, 5}, {-50, -5, -5, 5}}));
  EXPECT_NEAR(p.Jt, (100 * 1000 + 200 * 1000) / 3.0 / 1e4, 1e-12);
  EXPECT_EQ(state.SectionFigures[0].ThicknessG, 1);
  // Zero stands for the absent end plates; the composed cross below has 1 here.
  EXPECT_EQ(state.SectionFigures[0].ThicknessT, 0);
  EXPECT_EQ(state.SectionDimensions.size(), 4u);
}

TEST(PlateCross, CrossOfTwoISections) {
  // H 200, tv 10, B 200, W 100, th 10, tg 10, L1 100, L2 10.
  SectionState state = shapeState(SectionPage::Shapes, 8, 1, {"200", "10", "200", "100", "10", "10", "100", "10"});
  test::leaveStaleDimension(state);
  ASSERT_TRUE(buildShape(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "Krzyż złożony");
  // The end plates cut the clear upright to 180 mm, and the horizontal arms run from 5 to 90. The
  // torsion sum instead keeps 200 for both main plates: 800 000 / 3 mm⁴ = 26.67 cm⁴.
  expectParts(p, byParts({{-5, -90, 5, 90},
                          {-50, 90, 50, 100},
                          {-50, -100, 50, -90},
                          {5, -5, 90, 5},
                          {-90, -5, -5, 5},
                          {90, -50, 100, 50},
                          {-100, -50, -90, 50}}));
  EXPECT_NEAR(p.Jt, (200 * 1000 + 200 * 1000 + 4 * 100 * 1000) / 3.0 / 1e4, 1e-12);
  // Twelve corners of the plain cross, four more for each of the four end plates, and one extra
  // point.
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 29);
  EXPECT_GT(test::signedArea(outlineVertices(state.SectionFigures[0])), 0);
  EXPECT_EQ(state.SectionFigures[0].ThicknessT, 1);
  // This variant gets no dimensions, and the planted one must be gone, whereas a refused build
  // keeps it.
  EXPECT_TRUE(state.SectionDimensions.empty());
}

}  // namespace
}  // namespace tarvo::deded

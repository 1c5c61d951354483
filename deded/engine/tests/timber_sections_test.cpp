// Timber board sections: the boards' places and names, the sums of loose
// boards, and the jointed-section (gamma) method worked by hand.

#include "deded/engine/timber_sections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deded/engine/tests/shape_fixtures.h"
#include "deded/engine/timber_class_names.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;

constexpr std::uint8_t kC14 = 1, kC18 = 3, kC24 = 6, kC30 = 8, kGL24h = 19;

// Texts 1..9 of the timber page (cm): h1, b1, h2, b2, -, b3, -, h3, gap.
SectionState timber(int kind, const std::vector<std::string>& texts) {
  return shapeState(SectionPage::Timber, kind, 0, texts);
}

BuildInputs classes(std::uint8_t top, std::uint8_t web, std::uint8_t bottom) {
  BuildInputs inputs;
  inputs.timberClasses = {top, web, bottom};
  return inputs;
}

BuildInputs nailed(std::uint8_t cls, double spacing, double beamLength) {
  BuildInputs inputs = classes(cls, cls, cls);
  inputs.fasteners = {
      .mechanical = true, .diameters = {6, 6}, .spacings = {spacing, spacing}, .beamLength = beamLength};
  return inputs;
}

// Centre of a board figure, mm: the mean of its four corners.
SectionPoint centre(const SectionState& state, int figure) {
  const TSectionFileRec& rec = state.SectionFigures[static_cast<std::size_t>(figure)];
  SectionPoint c{0, 0};
  for (int k = 0; k < 4; ++k) c = {c.x + rec.Outline[k].x / 4, c.y + rec.Outline[k].y / 4};
  return c;
}

TEST(TimberClassLookup, NamesOfTheListAndAnythingElse) {
  EXPECT_EQ(LookupTimberClass("C14"), 1);
  EXPECT_EQ(LookupTimberClass("C18"), 3);
  EXPECT_EQ(LookupTimberClass("GL24h"), 19);
  EXPECT_EQ(LookupTimberClass("GL36c"), 26);
  for (const char* other : {"", "GL24", "Beton", "c18"}) EXPECT_EQ(LookupTimberClass(other), 1) << other;
}

TEST(TimberSections, TeeFromTheTypedTexts) {
  SectionState state = timber(2, {"5 cm", "15 cm", "20 cm", "5 cm"});
  const BuildOutcome outcome = buildShape(state, classes(kC18, kC18, kC18));
  ASSERT_EQ(outcome.generator, GeneratorId::TimberTee);
  EXPECT_EQ(state.CurrentProps.Name, "T15x5/5x20");
  EXPECT_EQ(state.SectionFigures[0].Props.Name, "T15x5/5x20");
  EXPECT_EQ(state.FigureCount, 2);
  EXPECT_EQ(centre(state, 1), (SectionPoint{0, 125}));
  EXPECT_EQ(centre(state, 2), (SectionPoint{0, 0}));
}

TEST(TimberSections, FiveBoardIBeamHalvesTheFlangeWidths) {
  SectionState state = timber(4, {"5 cm", "16 cm", "20 cm", "3 cm", "", "10 cm", "", "5 cm"});
  ASSERT_TRUE(buildShape(state, classes(kC18, kC18, kC18)).result.built);
  EXPECT_EQ(state.FigureCount, 5);
  EXPECT_EQ(state.CurrentProps.Name, "2T5-20x19/13");
  EXPECT_EQ(state.SectionFigures[1].Props.Dim[3], 80);
  EXPECT_EQ(state.SectionFigures[4].Props.Dim[3], 50);
  // Flange boards flush with the web's top and bottom, beside it.
  EXPECT_EQ(centre(state, 1), (SectionPoint{-55, 75}));
  EXPECT_EQ(centre(state, 2), (SectionPoint{55, 75}));
  EXPECT_EQ(centre(state, 5), (SectionPoint{40, -75}));
}

TEST(TimberSections, HalfWidthIsTheRoundedOne) {
  // 15.5555 / 2 = 7.77775, written with four significant digits.
  SectionState state = timber(6, {"3 cm", "20 cm", "20 cm", "15,5555 cm", "", "20 cm", "", "3 cm"});
  ASSERT_TRUE(buildShape(state, classes(kC18, kC18, kC18)).result.built);
  EXPECT_NEAR(state.SectionFigures[2].Props.Dim[3], 77.78, 1e-9);
  // Kind 6 is named with the three heights summed.
  EXPECT_EQ(state.CurrentProps.Name, "SkD26x20/20");
}

TEST(TimberSections, ThreeBoardsEdgeToEdgeSumAsOne) {
  SectionState state = timber(8, {"20 cm", "3 cm", "", "", "", "", "", "", "0 cm"});
  ASSERT_TRUE(buildShape(state).result.built);
  EXPECT_EQ(state.FigureCount, 3);
  EXPECT_EQ(state.CurrentProps.Name, "3-20x3");
  EXPECT_EQ(centre(state, 1), (SectionPoint{-30, 0}));
  EXPECT_EQ(centre(state, 2), (SectionPoint{30, 0}));
  EXPECT_EQ(centre(state, 3), (SectionPoint{0, 0}));
  const TSectionPropsRec& p = state.CurrentProps;
  const TSectionPropsRec& board = state.SectionFigures[1].Props;
  EXPECT_NEAR(p.A, 180, 1e-9);
  EXPECT_NEAR(p.J1, 9 * 20.0 * 20 * 20 / 12, 1e-9);  // 9 cm x 20 cm solid
  EXPECT_NEAR(p.J2, 20 * 9.0 * 9 * 9 / 12, 1e-9);
  EXPECT_NEAR(p.Avx, 60, 1e-9);
  EXPECT_NEAR(p.Avy, 180, 1e-9);
  // Each value the three boards' sum: the code rule 200·30³/3 per board,
  // and the boards' own Saint-Venant values.
  EXPECT_NEAR(p.Jt, 3 * 200 * 30.0 * 30 * 30 / 3 / 1e4, 1e-9);
  EXPECT_NEAR(p.Wt, 3 * 200 * 30.0 * 30 / 3 / 1e3, 1e-9);
  EXPECT_NEAR(p.JtRefined, 3 * board.JtRefined, 1e-9);
  EXPECT_NEAR(p.WtRefined, 3 * board.WtRefined, 1e-9);
  EXPECT_EQ(p.Wplx, 0);
  EXPECT_EQ(p.Ivy, 0);
}

TEST(TimberSections, GapBetweenBoardsAndLongNamesCut) {
  SectionState state = timber(9, {"20 cm", "3 cm", "", "", "", "", "", "", "2 cm"});
  ASSERT_TRUE(buildShape(state).result.built);
  EXPECT_EQ(centre(state, 1), (SectionPoint{-75, 0}));
  EXPECT_EQ(centre(state, 4), (SectionPoint{75, 0}));

  SectionState tee = timber(2, {"123,456 cm", "123,456 cm", "123,456 cm", "123,456 cm"});
  ASSERT_TRUE(buildShape(tee).result.built);
  EXPECT_EQ(tee.CurrentProps.Name, "T123,456x123,456/123");
}

// Tee of the page's start values: flange 20 x 3 cm on a web 3 x 20 cm.
SectionState startTee() { return timber(2, {"3 cm", "20 cm", "20 cm", "3 cm"}); }

// One class, glued: the rigid composite. By hand, about the web's centre:
// flange 60 cm² at 11.5 cm, web 60 cm² at 0: centroid 5.75 cm above;
// J1 = 20·3³/12 + 60·5.75² + 3·20³/12 + 60·5.75² = 6012.5 cm⁴;
// J2 = (3·20³ + 20·3³)/12 = 2045 cm⁴.
TEST(JointedTimber, OneClassGluedIsTheRigidComposite) {
  SectionState state = startTee();
  ASSERT_TRUE(buildShape(state, classes(kC24, kC24, kC24)).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.A, 120, 1e-9);
  EXPECT_NEAR(p.Yc, 57.5, 1e-9);
  EXPECT_NEAR(p.J1, 6012.5, 1e-9);
  EXPECT_NEAR(p.J2, 2045, 1e-9);
  EXPECT_NEAR(p.Wcx, 6012.5 / (1.5 + 5.75), 1e-9);
  EXPECT_NEAR(p.Wtx, 6012.5 / (10 + 5.75), 1e-9);
  EXPECT_NEAR(p.Wcy, 2045 / 10.0, 1e-9);
  EXPECT_EQ(p.Wcy, p.Wty);
  EXPECT_EQ(p.AuxValue, 0);
  EXPECT_EQ(p.Wplx, 0);
}

TEST(JointedTimber, StrongerFlangeCountsByItsModulus) {
  SectionState state = startTee();
  ASSERT_TRUE(buildShape(state, classes(kC30, kC24, kC24)).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.A, 60 * 12.0 / 11 + 60, 1e-9);
  EXPECT_NEAR(p.Avx, 60 * 12.0 / 11, 1e-9);
  EXPECT_NEAR(p.AuxValue, (380 * 60 + 350 * 60) / 1e4, 1e-12);
  // A glued GL24h flange on a C18 web: 11.6 / 9.
  SectionState glulam = startTee();
  ASSERT_TRUE(buildShape(glulam, classes(kGL24h, kC18, kC18)).result.built);
  EXPECT_NEAR(glulam.CurrentProps.Avx, 60 * 11.6 / 9, 1e-9);
  EXPECT_NEAR(glulam.CurrentProps.AuxValue, (380 * 60 + 320 * 60) / 1e4, 1e-12);
}

// C18 throughout, nails 6 mm every 50 mm, not pre-drilled, beam 10 m:
// ρm = 320, Kser = 320^1.5·6^0.8/25 = 1000.45 N/mm, Ku = 666.97;
// η = π²·0.1·60·6.0·50/(10²·666.97) = 0.27756, γ = 0.78274;
// a2 = γ·60·115/(γ·60 + 60) = 50.493 mm, a_t = 11.5 − 5.0493 = 6.4507 cm;
// J1 = γ·60·6.4507² + 45 + 60·5.0493² + 2000 = 5529.0 cm⁴.
TEST(JointedTimber, StartTeeWithNails) {
  SectionState state = startTee();
  ASSERT_TRUE(buildShape(state, nailed(kC18, 50, 10)).result.built);
  const double rho = 320, ku = 2 * std::pow(rho, 1.5) * std::pow(6.0, 0.8) / 25 / 3;
  const double gamma = 1 / (1 + std::numbers::pi * std::numbers::pi * 0.1 * 60 * 6.0 * 50 / (100 * ku));
  EXPECT_NEAR(gamma, 0.7827, 5e-5);
  EXPECT_NEAR(state.CurrentProps.Yc, 50.49, 5e-3);
  EXPECT_NEAR(state.CurrentProps.Yc, gamma * 60 * 115 / (gamma * 60 + 60), 1e-9);
  EXPECT_NEAR(state.CurrentProps.J1, 5529.0, 0.05);
  EXPECT_EQ(state.CurrentProps.AuxValue, 0);
}

TEST(JointedTimber, ZeroBeamLengthLeavesTheFlangeAlone) {
  SectionState state = startTee();
  ASSERT_TRUE(buildShape(state, nailed(kC18, 50, 0)).result.built);
  EXPECT_EQ(state.CurrentProps.Yc, 0);
  EXPECT_NEAR(state.CurrentProps.J1, 45 + 2000, 1e-9);
  EXPECT_TRUE(std::isfinite(state.CurrentProps.Wcx));
}

TEST(JointedTimber, ZeroSizedBoardsGiveFiniteValues) {
  SectionState state = timber(2, {"0 cm", "0 cm", "0 cm", "0 cm"});
  ASSERT_TRUE(buildShape(state, nailed(kC18, 50, 10)).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  for (double v : {p.A, p.Yc, p.J1, p.J2, p.Wcx, p.Wtx, p.Wcy, p.Jt, p.Wt}) EXPECT_EQ(v, 0);
}

TEST(JointedTimber, EqualFlangesKeepTheAxisAtTheWebsCentre) {
  SectionState state = timber(3, {"3 cm", "20 cm", "20 cm", "3 cm", "", "20 cm", "", "3 cm"});
  ASSERT_TRUE(buildShape(state, nailed(kC24, 50, 4)).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.Yc, 0, 1e-12);
  EXPECT_NEAR(p.Wcx, p.Wtx, 1e-9 * p.Wcx);
  EXPECT_EQ(state.CurrentProps.Name, "2T3-26x20/20");
}

TEST(JointedTimber, NoSpacingIsARigidJoint) {
  const std::vector<std::string> box = {"3 cm", "20 cm", "20 cm", "6 cm", "", "20 cm", "", "3 cm", "10 cm"};
  SectionState nails = timber(5, box), glue = timber(5, box);
  ASSERT_TRUE(buildShape(nails, nailed(kC24, 0, 4)).result.built);
  ASSERT_TRUE(buildShape(glue, classes(kC24, kC24, kC24)).result.built);
  EXPECT_NEAR(nails.CurrentProps.J1, glue.CurrentProps.J1, 1e-9);
  // Flanges 20 cm wide, 3 cm high; webs 3 x 20 cm with a 10 cm gap, each
  // at e = 6.5 cm from the middle.
  EXPECT_NEAR(glue.CurrentProps.J2, 2 * 3 * 20.0 * 20 * 20 / 12 + 2 * (60 * 6.5 * 6.5 + 20 * 27.0 / 12), 1e-9);
}

// Kind 6 at side ratios of the coefficient table: flanges 18 x 3 cm (6:1,
// 0.299), the two webs 3 x 18 cm taken as one 6 x 18 cm web (3:1, 0.263).
// The code rule: 2·180·30³/3 + 180·60³/3 mm⁴ = 1620 cm⁴.
TEST(JointedTimber, BoxBetweenWebs) {
  SectionState state = timber(6, {"3 cm", "18 cm", "18 cm", "6 cm", "", "18 cm", "", "3 cm"});
  ASSERT_TRUE(buildShape(state, classes(kC24, kC24, kC24)).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.JtRefined, (2 * 0.299 * 180 * 30.0 * 30 * 30 + 0.263 * 180 * 60.0 * 60 * 60) / 1e4, 1e-6);
  EXPECT_NEAR(p.Jt, 1620, 1e-9);
  EXPECT_NEAR(p.Wcy, 20 * p.J2 / (180 + 30), 1e-9);
  EXPECT_NEAR(p.Wt, 10 * p.Jt / 30, 1e-9);
  EXPECT_NEAR(p.Avy, 2 * 54, 1e-9);
}

// The page's start tee, two boards 200 x 30 mm: the code rule gives
// 2 · 200·30³/3 = 360 cm⁴ (Wt = 10·360/30 = 120 cm³); Saint-Venant's value
// sums the boards' own (β = 0.3016 at 6.67:1, interpolated between 6:1
// and 8:1 of the coefficient table), both the whole section's, never one
// board's.
TEST(JointedTimber, TeeTorsionIsTheWholeSectionsByBothRules) {
  SectionState state = startTee();
  ASSERT_TRUE(buildShape(state, classes(kC24, kC24, kC24)).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_NEAR(p.Jt, 360, 1e-9);
  EXPECT_NEAR(p.Wt, 120, 1e-9);
  const double beta = 0.299 + (0.307 - 0.299) * (200.0 / 30 - 6) / 2;
  EXPECT_NEAR(p.JtRefined, 2 * beta * 200 * 30.0 * 30 * 30 / 1e4, 0.05);
  EXPECT_NEAR(p.JtRefined, 2 * state.SectionFigures[2].Props.JtRefined, 1e-9);
  EXPECT_NEAR(p.WtRefined, 2 * state.SectionFigures[2].Props.WtRefined, 1e-9);
  // The record the section file keeps holds the same values.
  EXPECT_EQ(state.SectionFigures[0].Props.Jt, p.Jt);
  EXPECT_EQ(state.SectionFigures[0].Props.JtRefined, p.JtRefined);
}

TEST(JointedTimber, NumberThatIsNoClassCountsAsC14) {
  SectionState none = startTee(), c14 = startTee();
  ASSERT_TRUE(buildShape(none, nailed(0, 50, 10)).result.built);
  ASSERT_TRUE(buildShape(c14, nailed(kC14, 50, 10)).result.built);
  EXPECT_EQ(none.CurrentProps.J1, c14.CurrentProps.J1);
}

}  // namespace
}  // namespace tarvo::deded

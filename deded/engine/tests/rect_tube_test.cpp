#include "deded/engine/rect_tube.h"

#include <gtest/gtest.h>

#include "deded/engine/profile_catalogue.h"
#include "deded/engine/tests/shape_fixtures.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::buildShape;
using test::shapeState;
constexpr double kPi = std::numbers::pi;

// Area (mm²) inside b × h with corners of radius r cut by three chords
// each.
double roundedArea(double b, double h, double r) {
  const double chordSegments = 4 * 3 * r * r / 2 * (kPi / 6 - std::sin(kPi / 6));
  return b * h - (4 - kPi) * r * r - chordSegments;
}

// Bredt's torsion constant of the mid-line rectangle, cm⁴.
double bredt(double b, double h, double t) {
  const double enclosed = (b - t) * (h - t);
  return 4 * enclosed * enclosed / (2 * ((b - t) + (h - t)) / t) / 1e4;
}

TEST(RectTube, TypedSquareTube) {
  SectionState state = shapeState(SectionPage::Shapes, 2, 2, {"100 mm", "5 mm", "", "", "5 mm"});
  const BuildOutcome outcome = buildShape(state);
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(outcome.result.b, 100);
  EXPECT_EQ(outcome.result.h, 100);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "R 100x100x5");
  EXPECT_NEAR(p.Jt, 428.69, 5e-3);
  EXPECT_NEAR(p.Jt, bredt(100, 100, 5), 1e-9);
  EXPECT_NEAR(p.Wt, 90.25, 1e-9);
  EXPECT_NEAR(p.A, (roundedArea(100, 100, 10) - roundedArea(90, 90, 5)) / 100, 1e-3 * p.A);
  EXPECT_NEAR(p.Avx, 2 * 95 * 5 / 100.0, 1e-12);
  EXPECT_NEAR(p.Ivx, 2 * 5 * std::pow(95, 3) / 12 / 1e4, 1e-9);
  EXPECT_NEAR(p.J1, p.J2, 1e-9);
  EXPECT_GT(p.Wplx, 0);
  EXPECT_GT(p.PerimeterOuter, p.PerimeterInner);
  EXPECT_NEAR(p.PerimeterOuter, 400 - 8 * 10 + 4 * 3 * 2 * 10 * std::sin(kPi / 12), 0.001 * p.PerimeterOuter);

  const TSectionFileRec& rec = state.SectionFigures[0];
  EXPECT_EQ(rec.OutlineCount, 21);
  EXPECT_EQ(rec.HoleCount, 16);
  EXPECT_GT(test::signedArea(outlineVertices(rec)), 0);
  EXPECT_LT(test::signedArea(holeVertices(rec)), 0);
  EXPECT_EQ(rec.Outline[5], (SectionPoint{50, 0}));
  EXPECT_EQ(rec.Outline[15], (SectionPoint{-50, 0}));
  EXPECT_EQ(state.ProfileBuffer.real(1), 100);
  EXPECT_EQ(state.ProfileBuffer.real(5), 5);
  EXPECT_EQ(state.SectionDimensions.size(), 3u);
  EXPECT_TRUE(state.SectionUnsaved);
}

TEST(RectTube, TypedRectangularTubeNamesHeightFirst) {
  SectionState state = shapeState(SectionPage::Shapes, 2, 3, {"100", "5", "200", "", "5"});
  const BuildOutcome outcome = buildShape(state);
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(outcome.result.b, 100);
  EXPECT_EQ(outcome.result.h, 200);
  EXPECT_EQ(state.CurrentProps.Name, "R 200x100x5");
  EXPECT_NEAR(state.CurrentProps.Jt, bredt(100, 200, 5), 1e-9);
  EXPECT_GT(state.CurrentProps.J1, 2.5 * state.CurrentProps.J2);  // the height runs along y
  EXPECT_EQ(state.SectionFigures[0].Outline[10], (SectionPoint{0, 100}));
}

TProfileRec catalogueTube(const std::string& code, const std::string& designation) {
  TProfileRec rec;
  rec.typeCode = code;
  rec.designation = designation;
  rec.real(1) = 100;  // h
  rec.real(2) = 100;  // b
  rec.real(3) = 5;
  rec.real(5) = 5;
  rec.real(10) = 18.5f;  // A, as tabulated
  rec.real(11) = 280;
  rec.real(12) = 280;
  rec.real(13) = 1;  // replaced by the thin-wall value
  return rec;
}

class CatalogueTube : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TypedFile<TProfileRec>(folder / kCatalogueFileName).rewrite({catalogueTube("RKg", "100x100x5")}));
    inputs.installFolder = folder.path();
  }
  SectionState coldFormed(int variant) {
    SectionState state = shapeState(SectionPage::ColdFormed, 0, variant, {"100x100", "5 mm"});
    state.SectionUnsaved = false;
    return state;
  }
  tarvo::test::TempFolder folder;
  BuildInputs inputs;
};

TEST_F(CatalogueTube, FoundProfileKeepsItsTabulatedValues) {
  SectionState state = coldFormed(10);
  const BuildOutcome outcome = buildShape(state, inputs);
  ASSERT_TRUE(outcome.result.built);
  EXPECT_EQ(outcome.result.b, 100);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "R 100x100x5");
  EXPECT_EQ(p.A, 18.5f);
  EXPECT_EQ(p.J1, 280);
  EXPECT_NEAR(p.Jt, bredt(100, 100, 5), 1e-9);
  EXPECT_GT(p.Wplx, 0);
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 21);
  EXPECT_EQ(state.SectionFigures[0].Props, p);
  EXPECT_FALSE(state.SectionUnsaved);
}

TEST_F(CatalogueTube, ProfileNotInTheCatalogueBuildsNothing) {
  SectionState state = coldFormed(11);  // a rectangular tube: looked up as "RPg"
  test::leaveStaleDimension(state);
  const BuildOutcome outcome = buildShape(state, inputs);
  EXPECT_FALSE(outcome.result.built);
  EXPECT_EQ(outcome.result.message, MessageId::ProfileNotFound);
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 0);
  EXPECT_EQ(state.CurrentProps, TSectionPropsRec{});
  EXPECT_EQ(state.SectionDimensions.size(), 1u);
  EXPECT_FALSE(state.SectionUnsaved);
}

}  // namespace
}  // namespace tarvo::deded

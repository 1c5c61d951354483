// Catalogue I sections: the rolled ones against the published tables with
// the shipped catalogue, the key, value and contour rules on records the
// tests write.

#include "deded/engine/ibeam_generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deded/engine/catalogue_builder.h"
#include "deded/engine/number_text.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/profile_designations.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/torsion.h"
#include "deded/engine/tests/catalogue_fixtures.h"
#include "deded/engine/tests/shape_fixtures.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::shapeState;
constexpr double kPi = std::numbers::pi;

void expectWithin(double value, double published, double tolerance, const std::string& what) {
  EXPECT_NEAR(value, published, tolerance * std::fabs(published)) << what;
}

using test::CatalogueFolder;

class ShippedIBeams : public CatalogueFolder {
 protected:
  void SetUp() override {
    auto tables = readSeriesTables(TARVO_PROFILE_TABLES);
    ASSERT_TRUE(tables) << tables.message();
    auto records = buildCatalogue(*tables);
    ASSERT_TRUE(records) << records.message();
    install(*records);
  }
};

TEST_F(ShippedIBeams, RolledIAndHSectionsMatchThePublishedTables) {
  SectionState ipe = shapeState(SectionPage::Rolled, 0, 1, {" 300"});
  ASSERT_TRUE(build(ipe).result.built);
  const TSectionPropsRec& p = ipe.CurrentProps;
  EXPECT_EQ(p.Name, "IPE300");
  expectWithin(p.A, 53.81, 0.005, "A");
  expectWithin(p.J1, 8356, 0.005, "J1");
  expectWithin(p.J2, 603.8, 0.005, "J2");
  expectWithin(p.Wcx, 557.1, 0.005, "Wcx");
  expectWithin(p.Wplx, 628.4, 0.005, "Wplx");
  expectWithin(p.Wply, 125.2, 0.005, "Wply");
  expectWithin(p.Jt, 20.12, 0.01, "Jt");
  expectWithin(p.JtRefined, 20.12, 0.02, "JtRefined");
  expectWithin(p.Jw, 125.9e3, 0.01, "Jw");
  EXPECT_EQ(ipe.SectionFigures[0].Props, p);
  EXPECT_FALSE(ipe.SectionFigures[0].exact.empty());

  const struct {
    int variant;
    const char* designation;
    double wplx;
  } published[] = {{4, " 300", 1869}, {3, " 200", 429.5}};
  for (const auto& c : published) {
    SectionState state = shapeState(SectionPage::Rolled, 0, c.variant, {c.designation});
    ASSERT_TRUE(build(state).result.built) << c.designation;
    expectWithin(state.CurrentProps.Wplx, c.wplx, 0.005, state.CurrentProps.Name);
  }
}

TEST_F(ShippedIBeams, ChordsAloneOverstateThePlasticModulus) {
  SectionState state = shapeState(SectionPage::Rolled, 0, 1, {" 300"});
  ASSERT_TRUE(build(state).result.built);
  state.SectionFigures[0].exact = {};
  TSectionPropsRec chords = state.CurrentProps;
  FindPlasticAxes(state, 0, 0, chords);
  EXPECT_GT(chords.Wplx, 1.01 * 628.4);
}

TEST_F(ShippedIBeams, NoPlasticValuesOffTheRolledPage) {
  for (const SectionPage page : {SectionPage::Welded, SectionPage::Sets}) {
    SectionState state = shapeState(SectionPage::Rolled, 0, 1, {" 300"});
    state.PageState = pageCode(page);
    const BuildResult result = BuildRolledIBeamParallel(state.CurrentDefinition, state, inputs());
    ASSERT_TRUE(result.built);
    EXPECT_EQ(result.b, 150);
    EXPECT_EQ(state.CurrentProps.Wplx, 0);
    EXPECT_EQ(state.CurrentProps.Wply, 0);
    expectWithin(state.CurrentProps.J1, 8356, 0.005, "the catalogue's values stay");
  }
}

// The half IPE 300 by its pieces: flange, web and the two root fillets
// (each a square r × r less a quarter disc), moments about the flange's
// outer face.
TEST_F(ShippedIBeams, HalfIpeTakesItsCentroidAndJ1FromTheFillets) {
  const double h = 300, b = 150, tw = 7.1, tf = 10.7, r = 15;
  const double web = h / 2 - tf;
  const double fillet = r * r * (1 - kPi / 4);
  const double filletFirst = std::pow(r, 3) * (5.0 / 6 - kPi / 4);  // about the flange's inner face
  const double filletSecond = std::pow(r, 4) * (1 - 5 * kPi / 16);
  const double area = b * tf + web * tw + 2 * fillet;
  const double first = b * tf * tf / 2 + web * tw * (tf + web / 2) + 2 * (fillet * tf + filletFirst);
  const double second = b * std::pow(tf, 3) / 3 + tw * (std::pow(tf + web, 3) - std::pow(tf, 3)) / 3 +
                        2 * (filletSecond + 2 * tf * filletFirst + tf * tf * fillet);
  const double yc = first / area, j1 = (second - area * yc * yc) / 1e4;

  SectionState state = shapeState(SectionPage::Rolled, 6, 1, {" 300"});
  ASSERT_TRUE(build(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "1/2IPE300");
  EXPECT_NEAR(p.A, state.ProfileBuffer.real(10) / 2, 1e-9);
  EXPECT_NEAR(p.J2, state.ProfileBuffer.real(12) / 2, 1e-9);
  EXPECT_NEAR(p.A, area / 100, 1e-5 * p.A);
  EXPECT_NEAR(p.Yc, yc, 1e-6);
  EXPECT_NEAR(p.J1, j1, 1e-6 * j1);
  EXPECT_NEAR(p.YT, tf / 2, 1e-6);  // tf read as f32
  EXPECT_EQ(p.Alpha, 0);
  EXPECT_EQ(p.Jw, 0);
  EXPECT_GT(p.Wplx, 0);
  // One junction only.
  EXPECT_NEAR(p.Jt, (b * std::pow(tf, 3) + (h / 2 - tf) * std::pow(tw, 3)) / 30000, 1e-6);
  EXPECT_EQ(state.ResultFlags.flags[7], 1);
}

// A GOST I-beam and its half carry the contour of their own standard (tf at
// (b - tw)/4 from the tip, 12 % faces), whose area is the catalogue's.
TEST_F(ShippedIBeams, GostIBeamsCarryTheirStandardsContour) {
  SectionState full = shapeState(SectionPage::Rolled, 0, 13, {" 20"});
  ASSERT_TRUE(build(full).result.built);
  EXPECT_EQ(full.CurrentProps.Name, "I20");
  expectWithin(full.CurrentProps.A, 26.8, 0.01, "2TGO 20 A");
  EXPECT_NEAR(contourProperties(full.SectionFigures[0].exact.outline).area, full.CurrentProps.A,
              1e-5 * full.CurrentProps.A);
  SectionState half = shapeState(SectionPage::Rolled, 6, 13, {" 20"});
  ASSERT_TRUE(build(half).result.built);
  EXPECT_NEAR(half.CurrentProps.A, full.CurrentProps.A / 2, 1e-5 * full.CurrentProps.A);
  EXPECT_NEAR(contourProperties(half.SectionFigures[0].exact.outline).area, full.CurrentProps.A / 2,
              1e-5 * full.CurrentProps.A);
}

// The normal cut of an IPE 300 (A 53.81 cm², Iy 8356 cm⁴, Wpl,y 628.4 cm³
// published): the halves of the web above and below h/4 from the middle
// move apart by h/4 each, and the web of the opening, tw × h, is gone. With
// S the first moment of a half section about the middle (Wpl,y / 2) and
// the tee above the opening of area At and first moment St = S − tw h²/32,
// Iy = I − tw h³/96 + 2 (h/2 St + h²/16 At).
TEST_F(ShippedIBeams, CastellatedIpe300OfTheNormalCutIs450High) {
  const double h = 30, tw = 0.71, a = 53.81, iy = 8356, halfFirst = 628.4 / 2;  // cm
  const double teeArea = (a - tw * h / 2) / 2, teeFirst = halfFirst - tw * h * h / 32;
  const double castellated = iy - tw * std::pow(h, 3) / 96 + 2 * (h / 2 * teeFirst + h * h / 16 * teeArea);

  SectionState state = shapeState(SectionPage::Welded, 5, 1, {" 300"});
  ASSERT_TRUE(build(state).result.built);
  const TSectionPropsRec& p = state.CurrentProps;
  EXPECT_EQ(p.Name, "A IPE300");
  EXPECT_NEAR(state.SectionFigures[0].Outline[0].y, -225, 1e-9);
  EXPECT_NEAR(state.SectionFigures[0].Outline[10].y, 225, 1e-9);
  expectWithin(p.A, a - tw * h / 2, 0.005, "A through an opening");
  expectWithin(p.J1, castellated, 0.005, "J1 through an opening");
  expectWithin(p.AuxValue, 0.785 * a, 0.005, "mass of the parent");

  // No public rule for the high cut: its values stay 0 and it is not found.
  SectionState high = shapeState(SectionPage::Welded, 5, 1, {" 300"});
  high.CurrentDefinition.Option2 = 1;
  const auto outcome = build(high);
  EXPECT_FALSE(outcome.result.built);
  EXPECT_EQ(outcome.result.message, MessageId::ProfileNotFound);
}

// Every parent the welded page offers for a castellated beam has the normal
// cut's values, 1.5 times its height; the sizes it moves away from have none.
TEST_F(ShippedIBeams, EveryAllowedParentHasTheNormalCut) {
  const struct {
    CastellatedSeries series;
    const char* code;
  } parents[] = {{CastellatedSeries::Normal, "2TPN"}, {CastellatedSeries::Ipe, "IPE"}, {CastellatedSeries::Heb, "HEB"}};
  int allowed = 0;
  for (const auto& parent : parents) {
    for (std::string_view size : castellatedList(parent.series)) {
      std::string designation(size);
      StripUnitSuffix(designation);
      SCOPED_TRACE(std::string(parent.code) + " " + designation);
      TProfileRec rec;
      TSectionPropsRec props;
      if (!ReadProfileRecord(ProfileCatalogue(folder.path()), parent.code, designation, rec, props).found()) continue;
      if (castellatedAllowed(parent.series, size)) {
        ++allowed;
        EXPECT_EQ(rec.real(19), 1.5f * rec.real(1));
        EXPECT_GT(rec.real(20), rec.real(11));
        EXPECT_LT(rec.real(24), rec.real(10));
      } else {
        EXPECT_EQ(rec.real(19), 0);
      }
    }
  }
  EXPECT_EQ(allowed, 14 + 15 + 15);  // 140 to 260, 300, ..., 550; IPE 140 to 600; HEB 140 to 500
}

TEST_F(ShippedIBeams, JunctionTermsOfBothJunctions) {
  SectionState full = shapeState(SectionPage::Rolled, 0, 1, {" 300"});
  SectionState half = shapeState(SectionPage::Rolled, 6, 1, {" 300"});
  ASSERT_TRUE(build(full).result.built);
  ASSERT_TRUE(build(half).result.built);
  // The flange rectangles and the web of the full section, without junctions.
  double wt = 0;
  const double plates =
      (2 * ComputeRectangleTorsion(wt, 150, 10.7) + ComputeRectangleTorsion(wt, 300 - 10.7, 7.1)) / 1e4;
  const double halfPlates = (ComputeRectangleTorsion(wt, 150, 10.7) + ComputeRectangleTorsion(wt, 150 - 10.7, 7.1)) / 1e4;
  const double junction = full.CurrentProps.JtRefined - plates;
  EXPECT_NEAR(half.CurrentProps.JtRefined - halfPlates, junction / 2, 1e-6);
  EXPECT_NEAR(full.CurrentProps.JtRefined, 20.4, 0.1);
}

// Records written by the tests. Reals: 1 h, 2 b, 3 tw, 4 tf, 5 r, 6 r1,
// 10 A, 11 J1, 12 J2, 13 Jt, 17 Jw; castellated 19..24.
TProfileRec iBeamRecord(const std::string& code, const std::string& designation, double h, double b, double tw,
                        double tf, double r, double r1 = 0) {
  TProfileRec rec;
  rec.typeCode = code;
  rec.designation = designation;
  const double reals[] = {h, b, tw, tf, r, r1};
  for (int k = 0; k < 6; ++k) rec.reals[static_cast<std::size_t>(k)] = static_cast<float>(reals[k]);
  rec.real(10) = static_cast<float>(2 * b * tf + (h - 2 * tf) * tw) / 100;
  rec.real(11) = static_cast<float>(b * std::pow(h, 3) - (b - tw) * std::pow(h - 2 * tf, 3)) / 120000;
  rec.real(12) = static_cast<float>(2 * tf * std::pow(b, 3)) / 120000;
  return rec;
}

class WrittenIBeams : public CatalogueFolder {
 protected:
  void SetUp() override {
    TProfileRec thinned = iBeamRecord("2TPN", "300p", 300, 125, 10.8, 16.2, 10.8, 6.5);
    thinned.real(12) = 451;  // below the flanges' 527
    TProfileRec parallel = iBeamRecord("HE", "400x299", 400, 300, 14, 24, 27);
    parallel.real(12) = 1000;  // below the flanges' 10800, never a cap
    TProfileRec heb = iBeamRecord("HEB", "300", 300, 300, 11, 19, 27);
    heb.real(17) = 1688e3;
    heb.real(19) = 450;   // normal cut height
    heb.real(20) = 60000;
    heb.real(21) = 500;   // high cut
    heb.real(22) = 70000;
    heb.real(23) = 111;
    heb.real(24) = 120;
    TProfileRec wt = iBeamRecord("WT", "1500-250", 1500, 250, 2, 15, 0);
    wt.real(19) = 61;
    wt.real(20) = 65;
    wt.real(21) = 69;
    wt.real(23) = 4.1;
    install({thinned, iBeamRecord("2TGO", "30", 300, 135, 6.5, 10.2, 12, 5), parallel,
             iBeamRecord("HE", "400", 400, 300, 13.5, 21, 27), heb, iBeamRecord("HKS", "400-20", 400, 300, 10, 20, 0),
             wt});
  }
};

TEST_F(WrittenIBeams, KeysAndNames) {
  const struct {
    int page, family, variant, option1;
    std::vector<std::string> texts;
    const char* name;
  } cases[] = {
      {0, 0, 0, 1, {" 300"}, "I300p"},
      {0, 0, 13, 1, {" 30"}, "I30"},  // the GOST series has no thinned variant
      {0, 0, 6, 0, {" 400", " 299"}, "HE400x299"},
      {0, 0, 6, 0, {" 400", ""}, "HE400"},
      {0, 6, 6, 0, {" 400", " 299"}, "1/2HE400x299"},
      {0, 6, 0, 1, {" 300"}, "1/2I300p"},
      {1, 1, 1, 0, {" 400", " 20"}, "HKS400-20"},
  };
  for (const auto& c : cases) {
    SectionState state = shapeState(static_cast<SectionPage>(c.page), c.family, c.variant, c.texts);
    state.CurrentDefinition.Option1 = c.option1;
    ASSERT_TRUE(build(state).result.built) << c.name;
    EXPECT_EQ(state.CurrentProps.Name, c.name);
    EXPECT_EQ(state.SectionFigures[0].Props.Name, c.name);
  }
  SectionState ordinary = shapeState(SectionPage::Rolled, 0, 0, {" 300"});
  EXPECT_FALSE(build(ordinary).result.built);  // only "300p" is written
}

TEST_F(WrittenIBeams, SlopedFlangesCapIvyParallelNever) {
  SectionState sloped = shapeState(SectionPage::Rolled, 0, 0, {" 300"});
  sloped.CurrentDefinition.Option1 = 1;
  ASSERT_TRUE(build(sloped).result.built);
  EXPECT_NEAR(sloped.CurrentProps.Ivy, 451, 1e-4);
  SectionState parallel = shapeState(SectionPage::Rolled, 0, 6, {" 400", " 299"});
  ASSERT_TRUE(build(parallel).result.built);
  EXPECT_NEAR(parallel.CurrentProps.Ivy, 2 * 24 * std::pow(300, 3) / 12 / 1e4, 1e-6);
  EXPECT_NEAR(parallel.CurrentProps.Ivx, std::pow(352, 3) * 14 / 12 / 1e4, 1e-6);
  // The computed Jt is left for the sets in the buffer.
  const double jt = (2 * 300 * std::pow(24, 3) + 352 * std::pow(14, 3)) / 30000;
  EXPECT_NEAR(parallel.CurrentProps.Jt, jt, 1e-9);
  EXPECT_NEAR(parallel.ProfileBuffer.real(13), jt, 1e-4);
  EXPECT_NEAR(parallel.CurrentProps.Jw, std::pow(37.6, 2) * 1000 / 4, 1e-3);
}

TEST_F(WrittenIBeams, HebWarpingAsStoredAlsoWhenCastellated) {
  SectionState rolled = shapeState(SectionPage::Rolled, 0, 4, {" 300"});
  ASSERT_TRUE(build(rolled).result.built);
  EXPECT_NEAR(rolled.CurrentProps.Jw, 1688e3, 1e-6 * 1688e3);

  const struct {
    int option2;
    const char* name;
    double height, aux;
  } cuts[] = {{0, "A HEB300", 450, 0.785 * 142.82}, {1, "AW HEB300", 500, 111}};
  for (const auto& c : cuts) {
    SectionState state = shapeState(SectionPage::Welded, 5, 2, {" 300"});
    state.CurrentDefinition.Option2 = c.option2;
    ASSERT_TRUE(build(state).result.built) << c.name;
    const TSectionPropsRec& p = state.CurrentProps;
    EXPECT_EQ(p.Name, c.name);
    EXPECT_NEAR(p.AuxValue, c.aux, 1e-4 * c.aux);
    EXPECT_NEAR(p.A, 120, 1e-9);
    EXPECT_NEAR(p.Jw, 1688e3, 1e-6 * 1688e3);
    EXPECT_NEAR(p.Avy, c.height * 11 / 100, 1e-9);
    EXPECT_EQ(state.SectionFigures[0].Outline[0].y, -c.height / 2);
    EXPECT_EQ(p.Wplx, 0);  // the welded page is not the rolled generator's own
    EXPECT_EQ(state.ResultFlags.flags[6], 1);
    EXPECT_EQ(state.ResultFlags.flags[7], 1);
  }
}

TEST_F(WrittenIBeams, WeldedSectionsOnTheirPage) {
  SectionState hks = shapeState(SectionPage::Welded, 1, 1, {" 400", " 20"});
  hks.PageState = pageCode(SectionPage::Welded);
  ASSERT_TRUE(build(hks).result.built);
  const TSectionPropsRec& p = hks.CurrentProps;
  EXPECT_NEAR(p.Avy, 360 * 10 / 100.0, 1e-9);
  EXPECT_NEAR(p.W1, 380 * 300 / 400.0, 1e-9);
  EXPECT_EQ(p.W2, -p.W1);
  EXPECT_GT(p.Wplx, 0);
  // Sharp corners: the plastic modulus of three rectangles.
  EXPECT_NEAR(p.Wplx, (300 * 20 * 380 + 10 * 180 * 180) / 1000.0, 1e-3);
  double wt = 0;
  EXPECT_NEAR(p.JtRefined,
              (2 * ComputeRectangleTorsion(wt, 300, 20) + ComputeRectangleTorsion(wt, 380, 10)) / 1e4, 1e-9);

  SectionState web = shapeState(SectionPage::Welded, 4, 4, {" 1500", " 250", " 3.0"});
  ASSERT_TRUE(build(web).result.built);
  EXPECT_EQ(web.ProfileBuffer.real(3), 3);
  EXPECT_NEAR(web.CurrentProps.Avy, 38.25, 1e-12);
  EXPECT_NEAR(web.CurrentProps.AuxValue, 69, 1e-9);
  EXPECT_NEAR(web.CurrentProps.PerimeterOuter, 4100, 1e-3);
}

TEST(WtShearAreas, HeightFirstThenThickness) {
  const struct {
    const char *height, *thickness;
    double area;
  } cases[] = {{" 1500", " 2.5", 31.88}, {" 1500", " 3.0", 38.25}, {" 1500", " 2.0", 38.25},
               {" 500", " 2.5", 10.63},  {" 500", " 2.0", 8.5},    {" 625", " 3.0", 13.28},
               {" 750", " 3.0", 19.13},  {" 1000", " 2.5", 21.25}, {" 1250", " 2.0", 31.88}};
  for (const auto& c : cases) EXPECT_EQ(WtShearAreas(c.height, c.thickness), c.area) << c.height << c.thickness;
}

// Slot counts and dimension entries: each entry's anchors lie its value
// apart along its direction. A half section's contour has its arcs in six
// chords, its corners, the two points where tf is measured and the
// closing slot: 4 · 7 + 6 + 1 sloped, 2 · 7 + 8 + 1 with sharp toes.
TEST_F(WrittenIBeams, SlotsAndDimensionEntries) {
  const struct {
    int page, family, variant, option1;
    std::vector<std::string> texts;
    int slots;
    double h;  // the height the first entry measures
  } cases[] = {
      {0, 0, 0, 1, {" 300"}, 31, 300},          {0, 0, 6, 0, {" 400", " 299"}, 23, 400},
      {1, 1, 1, 0, {" 400", " 20"}, 13, 400},   {0, 6, 0, 1, {" 300"}, 35, 150},
      {0, 6, 6, 0, {" 400", " 299"}, 23, 200},
  };
  for (const auto& c : cases) {
    SectionState state = shapeState(static_cast<SectionPage>(c.page), c.family, c.variant, c.texts);
    state.CurrentDefinition.Option1 = c.option1;
    ASSERT_TRUE(build(state).result.built);
    const TSectionFileRec& rec = state.SectionFigures[0];
    const std::string what = state.CurrentProps.Name;
    EXPECT_EQ(rec.OutlineCount, c.slots) << what;
    EXPECT_GT(test::signedArea(outlineVertices(rec)), 0) << what;
    EXPECT_EQ(rec.ThicknessG, state.ProfileBuffer.real(4) / 10.0) << what;
    ASSERT_EQ(state.SectionDimensions.size(), 4u) << what;
    const double expected[] = {c.h, state.ProfileBuffer.real(2), state.ProfileBuffer.real(4),
                               state.ProfileBuffer.real(3)};
    for (std::size_t k = 0; k < 4; ++k) {
      const TSectionDimRec& d = state.SectionDimensions[k];
      EXPECT_NEAR(test::measuredDistance(rec, d), expected[k], 1e-4) << what << " entry " << k;
      EXPECT_NEAR(d.Value, expected[k], 1e-4) << what << " entry " << k;
    }
  }
}

TEST_F(WrittenIBeams, ProfileNotInTheCatalogueBuildsNothing) {
  for (const auto& texts : {std::vector<std::string>{" 360"}, std::vector<std::string>{" 999"}}) {
    SectionState state = shapeState(SectionPage::Rolled, 0, 1, texts);
    test::leaveStaleDimension(state);
    const BuildOutcome outcome = build(state);
    EXPECT_FALSE(outcome.result.built);
    EXPECT_EQ(outcome.result.message, MessageId::ProfileNotFound);
    EXPECT_TRUE(state.SectionDimensions.empty());
    EXPECT_EQ(state.CurrentProps, TSectionPropsRec{});
    EXPECT_EQ(state.SectionFigures[0].OutlineCount, 0);
    EXPECT_TRUE(state.SectionFigures[0].exact.empty());
    EXPECT_EQ(state.ResultFlags.flags[7], 0);
  }
}

}  // namespace
}  // namespace tarvo::deded

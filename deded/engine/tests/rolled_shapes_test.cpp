// Rolled channels, angles, tees and zees on records the tests write.

#include "deded/engine/rolled_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "deded/engine/profile_values.h"
#include "deded/engine/tests/catalogue_fixtures.h"
#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::profileRecord;
using test::shapeState;

// UPN 200 by DIN 1026: h b tw tf r r1, 8 % flange slope.
const std::vector<double> kUpn200{200, 75, 8.5, 11.5, 11.5, 6};

// Z 100 (r = r1 = 0, so the contour is three rectangles): h b tw tf.
constexpr double kZh = 100, kZb = 55, kZtw = 6.5, kZtf = 8;

class RolledShapes : public test::CatalogueFolder {
 protected:
  void SetUp() override {
    const TProfileRec upn = deded::profileRecord(ProfileShape::SlopedChannel, "CPN", "200p", kUpn200);
    TProfileRec gost = upn, ce = upn, uap = upn;
    gost.typeCode = "CGO";
    gost.designation = "20";
    ce.typeCode = "CE";
    ce.designation = "200";
    uap.typeCode = "UAP";
    uap.designation = "200";
    uap.real(6) = 0;
    for (TProfileRec* channel : {&ce, &uap}) channel->real(18) = channel->real(8) = channel->real(17) = 0;
    TProfileRec unequal = deded::profileRecord(ProfileShape::Angle, "KWN", "100x50x8", std::vector<double>{100, 50, 8, 9, 4.5});
    unequal.real(13) = 0;
    TProfileRec pn = profileRecord("ZPN", "100", {kZh, kZb, kZtw, kZtf, 0, 0});
    pn.real(11) = pn.real(12) = 1;  // not what the contour gives
    TProfileRec din = profileRecord("ZDIN", "100", {kZh, kZb, kZtw, kZtf, 0, 0});
    din.real(8) = 5;
    din.real(9) = 3;
    din.real(10) = 13.4;
    din.real(11) = 100;
    din.real(12) = 20;
    din.real(16) = -30;
    // GOST 8240 No. 8: h b tw tf r r1, tf half-way along the flange.
    const TProfileRec gost8 =
        deded::profileRecord(ProfileShape::GostChannel, "CGO", "8", std::vector<double>{80, 40, 4.5, 7.4, 6.5, 2.5});
    install({upn, gost, gost8, ce, uap, unequal, pn, din,
             deded::profileRecord(ProfileShape::Angle, "KWR", "100x10", std::vector<double>{100, 100, 10, 12, 6}),
             profileRecord("TW", "100", {100, 100, 11, 11, 11, 5.5, 3, 0, 0, 20.9, 179, 88.3, 0, 0, 27.4})});
  }
  SectionState built(int family, int variant, const std::vector<std::string>& texts, int option1 = 0) {
    SectionState state = shapeState(SectionPage::Rolled, family, variant, texts);
    state.CurrentDefinition.Option1 = option1;
    EXPECT_TRUE(build(state).result.built) << family << "/" << variant << " " << texts[0];
    return state;
  }
};

TEST_F(RolledShapes, ChannelKeysNamesAndTexts) {
  const SectionState thinned = built(1, 0, {" 200"}, 1);
  EXPECT_EQ(thinned.CurrentProps.Name, "C200p");
  const SectionState gost = built(1, 4, {" 20"}, 1);  // no thinned GOST channel
  EXPECT_EQ(gost.CurrentProps.Name, "GOST20");
  EXPECT_EQ(built(1, 1, {" 200"}).CurrentProps.Name, "CE200");
  EXPECT_EQ(built(1, 2, {" 200"}).CurrentProps.Name, "UAP200");
  const std::array<std::string, 4> texts{"8,5", "75", "200", "11,5"};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(thinned.SectionFigures[0].Params[k + 1], texts[k]);
}

// The GOST channel's figure carries the contour its record was integrated
// over (the standard's area of No. 8 is 8.98 cm²), not the 8 % channel's.
TEST_F(RolledShapes, GostChannelFigureIsTheCataloguesContour) {
  const SectionState gost = built(1, 4, {" 8"});
  const double area = contourProperties(gost.SectionFigures[0].exact.outline).area;
  EXPECT_NEAR(area, gost.CurrentProps.A, 1e-5 * area);
  EXPECT_NEAR(area, 8.98, 0.005 * 8.98);
}

// DIN 1026 tables: UPN 200 Wpl,y 228 cm³.
TEST_F(RolledShapes, ChannelPlasticModulusFromTheExactContour) {
  const SectionState upn = built(1, 0, {" 200"}, 1);
  EXPECT_NEAR(upn.CurrentProps.Wplx, 228, 0.01 * 228);
  EXPECT_NEAR(upn.CurrentProps.A, 32.2, 0.005 * 32.2);
}

TEST_F(RolledShapes, ParallelChannelShearCentreHalfAWebFurtherOut) {
  const SectionState sloped = built(1, 1, {" 200"});
  const SectionState parallel = built(1, 2, {" 200"});
  EXPECT_LT(sloped.CurrentProps.XT, 0);  // behind the web's back
  EXPECT_NEAR(parallel.CurrentProps.XT, sloped.CurrentProps.XT - 8.5 / 2, 1e-9);
  EXPECT_GT(sloped.CurrentProps.Jw, 0);
  EXPECT_NEAR(sloped.ProfileBuffer.real(13), sloped.CurrentProps.Jt, 1e-5);
}

TEST_F(RolledShapes, AngleTorsionFallbackAndShearCentre) {
  const SectionState angle = built(3, 0, {" 100x50", " 8"});
  const TSectionPropsRec& p = angle.CurrentProps;
  EXPECT_EQ(p.Name, "L100x50x8");
  EXPECT_NEAR(p.Jt, ((50 - 4) * 512.0 + (100 - 4) * 512.0) / 30000, 1e-9);
  EXPECT_NEAR(p.XT, 4, 1e-12);
  EXPECT_NEAR(p.YT, 4, 1e-12);
  EXPECT_GT(p.Wplx, 0);

  const SectionState equal = built(2, 0, {" 100", " 10"});
  EXPECT_EQ(equal.CurrentProps.Name, "L100x10");
  SectionState direct = shapeState(SectionPage::Rolled, 2, 0, {" 100", " 10"});
  const BuildResult out = BuildRolledEqualAngle(direct.CurrentDefinition, direct, inputs());
  EXPECT_EQ(out.b, 100);
  EXPECT_EQ(out.t, 10);
}

// The Z 100 of three rectangles, about its centre of symmetry.
TEST_F(RolledShapes, PnZeeIntegratedDinZeeFromTheCatalogue) {
  const double web = kZh - 2 * kZtf, flangeY = (kZh - kZtf) / 2, flangeX = kZb / 2 - kZtw / 2;
  const double ix = kZtw * std::pow(web, 3) / 12 + 2 * (kZb * std::pow(kZtf, 3) / 12 + kZb * kZtf * flangeY * flangeY);
  const double iy = web * std::pow(kZtw, 3) / 12 + 2 * (kZtf * std::pow(kZb, 3) / 12 + kZb * kZtf * flangeX * flangeX);
  const double ixy = -2 * kZb * kZtf * flangeX * flangeY;  // flanges in the 2nd and 4th quadrants
  const double mean = (ix + iy) / 2, radius = std::sqrt((ix - iy) * (ix - iy) / 4 + ixy * ixy);

  const SectionState pn = built(7, 0, {" 100"});
  const TSectionPropsRec& p = pn.CurrentProps;
  EXPECT_EQ(p.Name, "Z100");
  EXPECT_NEAR(p.J1, (mean + radius) / 1e4, 1e-6);
  EXPECT_NEAR(p.J2, (mean - radius) / 1e4, 1e-6);
  EXPECT_NEAR(p.Alpha, 0.5 * std::atan2(-2 * ixy, ix - iy), 1e-9);
  EXPECT_GT(p.Wplx, 0);
  const double hs = kZh - kZtf, e = hs / 2 * std::tan(p.Alpha);
  EXPECT_NEAR(p.W1, (kZb - e) * hs / 200, 1e-9);
  EXPECT_NEAR(p.W2, -e * hs / 200, 1e-9);

  const SectionState din = built(7, 0, {" 100"}, 1);
  EXPECT_EQ(din.CurrentProps.J1, 100);
  EXPECT_EQ(din.CurrentProps.J2, 20);
  EXPECT_EQ(din.CurrentProps.W1, 5);
  EXPECT_EQ(din.CurrentProps.W2, -3);  // stored with the other sign
}

TEST_F(RolledShapes, TeeTorsionAlwaysComputed) {
  const SectionState tee = built(4, 0, {" 100"});
  EXPECT_EQ(tee.CurrentProps.Name, "T100");
  EXPECT_NEAR(tee.CurrentProps.Jt, (100 * 1331.0 + 89 * 1331.0) / 30000, 1e-6);
  EXPECT_NEAR(tee.CurrentProps.YT, 5.5, 1e-12);
  EXPECT_GT(tee.CurrentProps.Wplx, 0);
  // The exact contour of T 100 (EN 10055) encloses the tabulated 20.9 cm².
  EXPECT_NEAR(contourProperties(tee.SectionFigures[0].exact.outline).area, 20.9, 0.01 * 20.9);
}

// Each dimension entry's anchors lie the entry's value apart (the tee's
// thicknesses where its tapered faces have them). The tee's contour: six
// arcs of four chords, two corners and four measuring points, and the
// closing slot.
TEST_F(RolledShapes, SlotsAndDimensionEntries) {
  const struct {
    int family, variant, option1;
    std::vector<std::string> texts;
    int slots;
    std::vector<double> measured;
  } cases[] = {
      {1, 0, 1, {" 200"}, 17, {200, 75, 11.5, 8.5}},
      {1, 2, 0, {" 200"}, 13, {200, 75, 11.5, 8.5}},
      {2, 0, 0, {" 100", " 10"}, 13, {100, 100, 10}},
      {3, 0, 0, {" 100x50", " 8"}, 13, {100, 50, 8}},
      {4, 0, 0, {" 100"}, 37, {100, 100, 11, 11}},
      {7, 0, 0, {" 100"}, 17, {kZh, kZb, kZtf, kZtw, 2 * kZb - kZtw}},
  };
  for (const auto& c : cases) {
    const SectionState state = built(c.family, c.variant, c.texts, c.option1);
    const TSectionFileRec& rec = state.SectionFigures[0];
    const std::string what = state.CurrentProps.Name;
    EXPECT_EQ(rec.OutlineCount, c.slots) << what;
    EXPECT_GT(test::signedArea(outlineVertices(rec)), 0) << what;
    EXPECT_FALSE(rec.exact.empty()) << what;
    EXPECT_EQ(state.ResultFlags.flags[7], 1) << what;
    ASSERT_EQ(state.SectionDimensions.size(), c.measured.size()) << what;
    for (std::size_t k = 0; k < c.measured.size(); ++k)
      EXPECT_NEAR(test::measuredDistance(rec, state.SectionDimensions[k]), c.measured[k], 1e-4)
          << what << " entry " << k;
  }
}

TEST_F(RolledShapes, ProfileNotInTheCatalogueBuildsNothing) {
  SectionState state = shapeState(SectionPage::Rolled, 7, 0, {" 120"});
  test::leaveStaleDimension(state);
  EXPECT_FALSE(build(state).result.built);
  EXPECT_TRUE(state.SectionDimensions.empty());
  EXPECT_EQ(state.CurrentProps, TSectionPropsRec{});
}

}  // namespace
}  // namespace tarvo::deded

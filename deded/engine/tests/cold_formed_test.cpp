// Cold-formed catalogue profiles on records the tests write.

#include "deded/engine/cold_formed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "deded/engine/contour_builder.h"
#include "deded/engine/contour_sums.h"
#include "deded/engine/profile_contours.h"
#include "deded/engine/profile_values.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/tests/catalogue_fixtures.h"
#include "deded/engine/tests/shape_fixtures.h"

namespace tarvo::deded {
namespace {

using test::profileRecord;
using test::shapeState;
constexpr double kPi = std::numbers::pi;

// The fixture installs its hand-written records before each test, and cold() builds a section from
// them through the same path for all variants. A test that needs other values installs its own
// records before it calls cold().
class ColdFormed : public test::CatalogueFolder {
 protected:
  void SetUp() override { install(records()); }
  // Static, so that a test can take a fresh copy, alter it and install it again. real(1) onwards
  // are the dimensions and real(10) onwards the section values. The latter are round numbers
  // chosen to be recognised in the results, not values worked out from the dimensions.
  static std::vector<TProfileRec> records() {
    TProfileRec channel = profileRecord("CGb", "100x50x3", {100, 50, 3, 0, 3});
    channel.real(10) = 5.6;
    channel.real(11) = 90;
    channel.real(12) = 15;
    channel.real(14) = 14;
    // This record describes the double profile: a single one is built from it by halving real(10)
    // and real(11). real(19) is given separately because the single profile's 20 is not half of
    // real(12), 150.
    TProfileRec lipped = profileRecord("CG4", "120x50x20x2", {120, 50, 2, 20});
    lipped.real(10) = 10;
    lipped.real(11) = 200;
    lipped.real(12) = 150;
    lipped.real(14) = 17;
    lipped.real(19) = 20;
    TProfileRec pair = lipped;
    TProfileRec angle = profileRecord("KRga", "50x3", {50, 0, 3, 0, 3});
    angle.real(14) = 14;
    TProfileRec lippedAngle = profileRecord("K3G", "40x15x2", {40, 15, 2, 0, 2});
    lippedAngle.real(14) = 12;
    lippedAngle.real(18) = 5;
    // The stored thickness is 2.75 although the designation ends in 2, so the thickness drawn has
    // to come from the record and not from its name.
    TProfileRec zee = profileRecord("Z4G", "200x2", {200, 70, 2.75, 60, 3, 20});
    zee.real(14) = 70;
    zee.real(15) = 90;
    // The double zee is looked up under a type code of its own, unlike the double lipped channel,
    // which shares its record with the single one.
    TProfileRec zeePair = zee;
    zeePair.typeCode = "Z4G2";
    TProfileRec hat = profileRecord("KAP", "50x100x2", {50, 100, 2, 30, 2});
    hat.real(15) = 30;
    hat.real(18) = 5;
    return {channel, lipped, angle, profileRecord("KNga", "60x40x3", {60, 40, 3, 0, 3}), lippedAngle,
            zee,     zeePair, hat};
  }
  // Option1 of 1 asks for the double profile. A failed build is reported by a non-fatal
  // expectation, so the state is returned in any case and the caller's own checks still run on it.
  // texts must hold at least one entry, as the failure message reads the first.
  SectionState cold(int variant, const std::vector<std::string>& texts, int option1 = 0) {
    SectionState state = shapeState(SectionPage::ColdFormed, 0, variant, texts);
    state.CurrentDefinition.Option1 = option1;
    EXPECT_TRUE(build(state).result.built) << variant << " " << texts[0];
    return state;
  }
};

// The name shown need not be the key looked up: the channel gains a leading C, and the lipped
// angle stored as 40x15x2 shows its leg twice, 40x40x15x2.
TEST_F(ColdFormed, KeysAndNames) {
  const struct {
    int variant, option1;
    std::vector<std::string> texts;
    const char* name;
  } cases[] = {
      {1, 0, {" 100x50x3", " 9"}, "C100x50x3"},  // the thickness is not part of the key
      {2, 0, {" 120x50x20", " 2"}, "120x50x20x2"},
      {3, 0, {" 50", " 3"}, "50x3"},
      {5, 0, {" 60x40", " 3"}, "60x40x3"},
      {7, 0, {" 40x15", " 2"}, "40x40x15x2"},
      {8, 0, {" 200", " 2,75"}, "200x2,75"},  // looked up as "200x2"
      {9, 0, {" 50x100", " 2"}, "50x100x2"},
  };
  for (const auto& c : cases) EXPECT_EQ(cold(c.variant, c.texts, c.option1).CurrentProps.Name, c.name);
}

TEST_F(ColdFormed, ChannelValuesAndTexts) {
  const SectionState state = cold(1, {" 100x50x3"});
  const TSectionPropsRec& p = state.CurrentProps;
  // t³/3 times the mid-line length of the walls, in cm⁴: flanges of 50 - 3 = 47 mm and a web of
  // 100 - 3 = 97 mm give 27 · 191 / 30000 = 0.1719.
  EXPECT_NEAR(p.Jt, 27.0 * (2 * 47 + 97) / 30000, 1e-12);
  // The installed record leaves this place unset, so the build itself must write the value back
  // into the buffer. The tolerance is wider than above because the record's places hold single
  // precision.
  EXPECT_NEAR(state.ProfileBuffer.real(13), p.Jt, 1e-6);
  // The record has 0 here, so the 3 is also filled in during the build.
  EXPECT_EQ(state.ProfileBuffer.real(4), 3);
  EXPECT_LT(p.XT, 0);
  // Both values take half the web's mid-line height, 97 / 2 mm, as their arm, and the further 100
  // turns mm² into cm². XT is negative here, which makes the first positive and shortens the 50 mm
  // in the second.
  EXPECT_NEAR(p.W1, -p.XT * 97 / 200, 1e-12);
  EXPECT_NEAR(p.W2, (50 + p.XT) * 97 / 200, 1e-12);
  EXPECT_GT(p.Wplx, 0);
  // The texts run thickness, flange, web, the reverse of the order in the designation.
  EXPECT_EQ(state.SectionFigures[0].Params[1], "3");
  EXPECT_EQ(state.SectionFigures[0].Params[2], "50");
  EXPECT_EQ(state.SectionFigures[0].Params[3], "100");
}

// With the record's 10 and 200 the single profile must show 5 and 100, while its J2 is the stored
// 20. The pair shows the record's area unhalved.
TEST_F(ColdFormed, SingleLippedChannelIsHalfThePair) {
  const SectionState single = cold(2, {" 120x50x20", " 2"});
  EXPECT_NEAR(single.CurrentProps.A, 5, 1e-9);
  EXPECT_NEAR(single.CurrentProps.J1, 100, 1e-9);
  EXPECT_NEAR(single.CurrentProps.J2, 20, 1e-9);
  EXPECT_EQ(single.SectionFigures[0].HoleCount, 0);
  EXPECT_EQ(single.ResultFlags.flags[3], 1);

  const SectionState pair = cold(2, {" 120x50x20", " 2"}, 1);
  EXPECT_NEAR(pair.CurrentProps.A, 10, 1e-9);
  EXPECT_EQ(pair.CurrentProps.Xc, 0);
  const TSectionFileRec& rec = pair.SectionFigures[0];
  // The hole has one vertex fewer than the outline has slots, 24 against 25, since the outline's
  // last slot only closes it. The count is asserted because the loop below indexes by it.
  ASSERT_EQ(rec.HoleCount, 24);
  // Equal indices match vertex for vertex, so the mirrored contour runs the opposite way round to
  // the outline.
  for (int k = 0; k < 24; ++k) EXPECT_EQ(rec.Hole[k], mirroredInX(rec.Outline[k]));
  EXPECT_NEAR(pair.CurrentProps.PerimeterOuter, 2 * single.CurrentProps.PerimeterOuter, 1e-9);
}

// The equal angle shows what its record stores, and real(11) is unset there, hence the zero J1.
// The unequal angle's record has dimensions alone, so its values can only come from the drawn
// outline.
TEST_F(ColdFormed, AnglesEqualByTheirAxisUnequalIntegrated) {
  const SectionState equal = cold(3, {" 50", " 3"});
  EXPECT_EQ(equal.CurrentProps.Alpha, kPi / 4);
  EXPECT_EQ(equal.CurrentProps.Yc, 14);
  EXPECT_EQ(equal.CurrentProps.J1, 0);  // nothing integrated

  const SectionState unequal = cold(5, {" 60x40", " 3"});
  const TSectionFileRec& rec = unequal.SectionFigures[0];
  EXPECT_NEAR(unequal.CurrentProps.A, test::signedArea(outlineVertices(rec)) / 100, 1e-9);
  EXPECT_GT(unequal.CurrentProps.J1, unequal.CurrentProps.J2);
  // The first leg of the designation, 60, stands along y and the second, 40, lies along x.
  EXPECT_EQ(rec.Outline[8].y, 60);
  EXPECT_EQ(rec.Outline[2].x, 40);
  // Here the full leg lengths count, 60 + 40 = 100, without the deduction of t that the channel's
  // walls get: 27 · 100 / 30000 = 0.09.
  EXPECT_NEAR(unequal.CurrentProps.Jt, 27.0 * 100 / 30000, 1e-12);
  // Half the thickness of 3 mm, where the mid-lines of the two legs meet.
  EXPECT_EQ(unequal.CurrentProps.XT, 1.5);
}

TEST_F(ColdFormed, LippedAngleAndHatShearCentres) {
  const SectionState angle = cold(7, {" 40x15", " 2"});
  // The stored 5 is a distance along the diagonal, so each axis gets its projection: 12 - 5 ·
  // 0.7071 = 8.464. The hat has its distance along y and simply adds it, 30 + 5 = 35.
  EXPECT_NEAR(angle.CurrentProps.XT, 12 - 5 * std::cos(kPi / 4), 1e-6);
  EXPECT_EQ(angle.CurrentProps.YT, angle.CurrentProps.XT);
  EXPECT_EQ(angle.CurrentProps.Alpha, kPi / 4);
  const SectionState hat = cold(9, {" 50x100", " 2"});
  EXPECT_EQ(hat.CurrentProps.YT, 35);
  EXPECT_EQ(hat.CurrentProps.XT, 0);
  EXPECT_EQ(hat.SectionFigures[0].Params[2], "50");
  EXPECT_EQ(hat.SectionFigures[0].Params[3], "100");
}

TEST_F(ColdFormed, ZeeCentroidFromItsWebAndShortTopFlange) {
  const SectionState zee = cold(8, {" 200", " 2,75"});
  // x is counted from the web's mid-line, which puts the top flange's tip at 1.375 - 60 = -58.625.
  // The stored 70 is measured from that tip, so the centroid lies at 70 - 58.625 = 11.375.
  EXPECT_NEAR(zee.CurrentProps.Xc, 70 - (60 - 1.375), 1e-6);
  EXPECT_NEAR(zee.CurrentProps.Yc, 10, 1e-6);
  const TSectionFileRec& rec = zee.SectionFigures[0];
  // The top flange's tip lies b2 from the web's outer face.
  EXPECT_NEAR(rec.Outline[20].x, 1.375 - 60, 1e-9);
}

// The plastic modulus of a polygon about the line through its plastic
// axis parallel to a principal axis, found here on its own: the polygon in
// principal axes (u along the axis of Alpha), the line v = v0 that halves
// its area found by bisection of the clipped areas, then the first moments
// of both halves about it. cm³.
struct Halves {
  double area = 0, moment = 0;  // mm², mm³ about the line
};
// The polygon may be concave and fall into several pieces above the line. Clipping then joins them
// by edges along the line itself, which run back and forth and cancel in the area sum. The signs
// follow the direction of the polygon, so callers take absolute values.
Halves halfAbove(const std::vector<SectionPoint>& polygon, double v0) {
  // Sutherland-Hodgman against v >= v0, then the shoelace sums.
  std::vector<SectionPoint> kept;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const SectionPoint a = polygon[k], b = polygon[(k + 1) % polygon.size()];
    // A vertex on the line counts as inside. A crossing is added only where one end is inside and
    // the other is not, so the ordinates differ and the division below cannot be by zero.
    const bool inA = a.y >= v0, inB = b.y >= v0;
    if (inA) kept.push_back(a);
    if (inA != inB) kept.push_back({a.x + (b.x - a.x) * (v0 - a.y) / (b.y - a.y), v0});
  }
  // Nothing kept leaves both sums at zero, as the loop does not run.
  Halves h;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const SectionPoint a = kept[k], b = kept[(k + 1) % kept.size()];
    const double cross = a.x * b.y - b.x * a.y;
    h.area += cross / 2;
    h.moment += cross * ((a.y - v0) + (b.y - v0)) / 6;
  }
  return h;
}
// The polygon is taken by value because it is moved to the centroid and turned in place.
double plasticModulus(std::vector<SectionPoint> polygon, double xc, double yc, double alpha, bool aboutU) {
  const double c = std::cos(alpha), s = std::sin(alpha);
  for (SectionPoint& q : polygon) {
    const double dx = q.x - xc, dy = q.y - yc, u = dx * c + dy * s, v = -dx * s + dy * c;
    // For the other axis the section is turned by a quarter turn rather than having its
    // coordinates swapped. A swap would mirror it and reverse its direction, while this lets the
    // same horizontal cut serve both axes.
    q = aboutU ? SectionPoint{u, v} : SectionPoint{-v, u};
  }
  double low = 1e9, high = -1e9;
  for (const SectionPoint& q : polygon) low = std::min(low, q.y), high = std::max(high, q.y);
  // A cut 1 mm below the lowest vertex keeps the whole polygon, so this is its full area.
  const double total = std::fabs(halfAbove(polygon, low - 1).area);
  // The area above the cut shrinks as the cut rises, so more than half above moves the lower bound
  // up, and otherwise the upper one comes down. The fixed 200 halvings go well past double
  // precision and need no stopping test.
  for (int step = 0; step < 200; ++step) {
    const double mid = (low + high) / 2;
    (std::fabs(halfAbove(polygon, mid).area) > total / 2 ? low : high) = mid;
  }
  const double v0 = (low + high) / 2;
  std::vector<SectionPoint> turned = polygon;
  // Turned by half a turn, the part below v0 lies above -v0, so the same function measures the
  // lower half. The result goes from mm³ to cm³ by 1000.
  for (SectionPoint& q : turned) q = {-q.x, -q.y};
  return (std::fabs(halfAbove(polygon, v0).moment) + std::fabs(halfAbove(turned, -v0).moment)) / 1000;
}

// The catalogue's zee is of its true arcs, and so are its plastic moduli:
// they agree with a polygon of 400 chords per bend of the same contour
// integrated independently, where the drawn contour's few chords make
// them about 1 % smaller.
TEST_F(ColdFormed, ZeePlasticModuliAreOfTheArcsAsItsAreaIs) {
  const std::vector<double> dims{200, 70, 60, 20, 2.75, 3};  // h, b, b2, c, t, r
  // The qualified name is needed: the using-declaration above makes the plain one the fixture's
  // helper. Here the engine's own function makes the record from the dimensions, in the order h,
  // b, b2, c, t, r and not in the order of the places in records().
  install({deded::profileRecord(ProfileShape::ColdZee, "Z4G", "200x2", dims)});
  const SectionState zee = cold(8, {" 200", " 2,75"});
  const TSectionPropsRec& p = zee.CurrentProps;
  const std::vector<SectionPoint> fine = chordPolygon(coldZeeContour(200, 70, 60, 20, 2.75, 3), 400);
  const AreaMoments m = areaMoments(polygonSums(fine));
  // A quarter turn in 400 chords loses about θ²/6 of each sector with θ = π/800, some 2.6e-6,
  // which stays inside this tolerance.
  EXPECT_NEAR(p.A, m.area / 100, 1e-5 * p.A);
  EXPECT_NEAR(p.Xc, m.sy / m.area, 1e-3);
  EXPECT_NEAR(p.Yc, m.sx / m.area, 1e-3);
  const double wplx = plasticModulus(fine, p.Xc, p.Yc, p.Alpha, true);
  const double wply = plasticModulus(fine, p.Xc, p.Yc, p.Alpha, false);
  EXPECT_NEAR(p.Wplx, wplx, 1e-4 * wplx);
  EXPECT_NEAR(p.Wply, wply, 1e-4 * wply);
  // The drawn chords alone fall short by more than the tolerance above.
  const std::span<const SectionPoint> drawn = outlineVertices(zee.SectionFigures[0]);
  const double drawnWplx = plasticModulus({drawn.begin(), drawn.end()}, p.Xc, p.Yc, p.Alpha, true);
  // The gap demanded, 0.2 %, is twenty times the tolerance of 1e-4, so a search on the drawn
  // chords could not pass the comparison above.
  EXPECT_LT(drawnWplx, wplx * (1 - 2e-3));
}

// The definition is still that of a cold-formed channel and only the page of the state is Sets, so
// the builder is called directly. The same record outside a set gives a Wplx above zero.
TEST_F(ColdFormed, NoPlasticValuesInASet) {
  SectionState state = shapeState(SectionPage::ColdFormed, 0, 1, {" 100x50x3"});
  state.PageState = pageCode(SectionPage::Sets);
  const BuildResult result = BuildColdChannel(state.CurrentDefinition, state, inputs());
  ASSERT_TRUE(result.built);
  EXPECT_EQ(result.b, 50);
  EXPECT_EQ(state.CurrentProps.Wplx, 0);
  EXPECT_EQ(state.CurrentProps.Wply, 0);
}

// The last counted slot is moved far away, to 10 m off each axis. Had any sum read it, the result
// would change greatly, so exact equality can be asked for.
TEST_F(ColdFormed, ClosingSlotChangesNothing) {
  SectionState state = cold(9, {" 50x100", " 2"});
  TSectionFileRec& rec = state.SectionFigures[0];
  const double perimeter = ComputeContourPerimeter(state, Contour::Outer);
  const double area = test::signedArea(outlineVertices(rec));
  rec.Outline[static_cast<std::size_t>(rec.OutlineCount - 1)] = {1e4, -1e4};
  EXPECT_EQ(ComputeContourPerimeter(state, Contour::Outer), perimeter);
  EXPECT_EQ(test::signedArea(outlineVertices(rec)), area);
  EXPECT_EQ(state.CurrentProps.PerimeterOuter, perimeter);
}

// The double profile's two contours (and their arcs, where it has them) as
// two figures of a composite section.
TSectionPropsRec asTwoFigures(const TSectionFileRec& rec) {
  SectionState state;
  state.PageState = pageCode(SectionPage::Composite);
  const auto outline = outlineVertices(rec);
  const auto hole = holeVertices(rec);
  const std::vector<SectionPoint> first(outline.begin(), outline.end());
  // The second contour is stored running against the first, so it is read backwards to make a
  // figure of material with the same direction as the other.
  const std::vector<SectionPoint> second(hole.rbegin(), hole.rend());
  const ExactPath* exact[] = {&rec.exact.outline, &rec.exact.hole};
  for (int k = 0; k < 2; ++k) {
    const std::vector<SectionPoint>& points = k == 0 ? first : second;
    TSectionFileRec figure;
    setOutline(figure, points, points.front());
    // A profile with true arcs brings them to the plastic search.
    figure.exact.outline = *exact[k];
    figure.Page = pageCode(SectionPage::Composite);
    // Each figure gets its properties in a state of its own, and it is the figure from that state
    // that is passed on, with whatever the computation has written into it.
    SectionState one;
    one.SectionFigures[0] = figure;
    TSectionPropsRec props;
    EXPECT_FALSE(ComputeFigureProperties(one, props).failed);
    state.SectionFigures.push_back(one.SectionFigures[0]);
  }
  // Slot 0 keeps the default figure and the two profiles follow it, which is why the search below
  // runs over figures 1 to 2. The sums must come first, since the search works from the properties
  // they fill in.
  state.FigureCount = 2;
  TSectionPropsRec props;
  props.Name = "Złożony";
  SumComposite(state, RightAngle::Swap, props);
  FindPlasticAxes(state, 1, 2, props);
  return props;
}

// Each profile is built twice. The first build supplies the contours, from which the composite
// finds area, moments and axis angle. These replace the invented values in the record, so that the
// second build searches about the same axes and the two plastic results can be compared.
TEST_F(ColdFormed, DoubleProfilesHaveThePlasticModuliOfTheirTwoProfiles) {
  const struct {
    int variant;
    std::vector<std::string> texts;
    std::string code, designation;
  } cases[] = {{2, {" 120x50x20", " 2"}, "CG4", "120x50x20x2"}, {8, {" 200", " 2"}, "Z4G2", "200x2"}};
  for (const auto& c : cases) {
    const SectionState first = cold(c.variant, c.texts, 1);
    const TSectionPropsRec two = asTwoFigures(first.SectionFigures[0]);
    ASSERT_GT(two.Wplx, 0);
    // The catalogue's axes of the pair as the composite finds them.
    std::vector<TProfileRec> records = ColdFormed::records();
    for (TProfileRec& rec : records) {
      if (rec.typeCode != c.code || rec.designation != c.designation) continue;
      rec.real(10) = static_cast<float>(two.A);
      rec.real(11) = static_cast<float>(two.J1);
      rec.real(12) = static_cast<float>(two.J2);
      // The record holds the angle in degrees, the properties in radians.
      rec.real(16) = static_cast<float>(two.Alpha * 180 / kPi);
    }
    install(records);
    const SectionState pair = cold(c.variant, c.texts, 1);
    const TSectionPropsRec& p = pair.CurrentProps;
    EXPECT_NEAR(p.A, two.A, 1e-5 * two.A) << c.code;
    EXPECT_NEAR(p.Wplx, two.Wplx, 2e-3 * two.Wplx) << c.code;
    EXPECT_NEAR(p.Wply, two.Wply, 2e-3 * two.Wply) << c.code;
    EXPECT_GT(p.Wply, 0) << c.code;
  }
}

// Slot counts and dimension entries: each entry's anchors (outline slots,
// then hole vertices) lie its value apart.
TEST_F(ColdFormed, SlotsAndDimensionEntries) {
  const struct {
    int variant, option1;
    std::vector<std::string> texts;
    int slots, holes;
    std::vector<double> measured;
  } cases[] = {
      {1, 0, {" 100x50x3"}, 21, 0, {100, 50, 3}},
      {2, 0, {" 120x50x20", " 2"}, 25, 0, {120, 50, 2, 20}},
      {2, 1, {" 120x50x20", " 2"}, 25, 24, {120, 100 - 0.134 * 2, 2, 20}},
      {3, 0, {" 50", " 3"}, 13, 0, {50, 50, 3}},
      {5, 0, {" 60x40", " 3"}, 13, 0, {60, 40, 3}},
      {7, 0, {" 40x15", " 2"}, 29, 0, {15, 40, 2}},
      {8, 0, {" 200", " 2,75"}, 29, 0, {200, 70, 20, 2.75, 60}},
      {8, 1, {" 200", " 2,75"}, 29, 28, {}},
      {9, 0, {" 50x100", " 2"}, 29, 0, {50, 100, 30, 2}},
  };
  for (const auto& c : cases) {
    const SectionState state = cold(c.variant, c.texts, c.option1);
    // A copy, because the hole's vertices are written into its outline array below.
    TSectionFileRec rec = state.SectionFigures[0];
    const std::string what = state.CurrentProps.Name + (c.option1 ? " double" : "");
    EXPECT_EQ(rec.OutlineCount, c.slots) << what;
    EXPECT_EQ(rec.HoleCount, c.holes) << what;
    // A positive area means the outline runs counter-clockwise.
    EXPECT_GT(test::signedArea(outlineVertices(rec)), 0) << what;
    EXPECT_EQ(rec.ThicknessG, rec.ThicknessT) << what;
    EXPECT_EQ(state.ResultFlags.flags[7], 1) << what;
    // Hole vertices follow the outline slots in the sketch's numbering.
    for (int k = 0; k < rec.HoleCount && rec.OutlineCount + k < kSectionSlots; ++k)
      rec.Outline[static_cast<std::size_t>(rec.OutlineCount + k)] = rec.Hole[static_cast<std::size_t>(k)];
    // Fatal on a mismatch, as the loop below indexes both lists by the same count. The double zee
    // is expected to have no entries at all.
    ASSERT_EQ(state.SectionDimensions.size(), c.measured.size()) << what;
    for (std::size_t k = 0; k < c.measured.size(); ++k)
      EXPECT_NEAR(test::measuredDistance(rec, state.SectionDimensions[k]), c.measured[k], 1e-9)
          << what << " entry " << k;
  }
}

// No record is called 70x100x2. The dimension planted beforehand must be gone after the failed
// build, so that nothing of an earlier section is shown with an empty figure.
TEST_F(ColdFormed, ProfileNotInTheCatalogueBuildsNothing) {
  SectionState state = shapeState(SectionPage::ColdFormed, 0, 9, {" 70x100", " 2"});
  test::leaveStaleDimension(state);
  EXPECT_FALSE(build(state).result.built);
  EXPECT_TRUE(state.SectionDimensions.empty());
  EXPECT_EQ(state.SectionFigures[0].OutlineCount, 0);
}

}  // namespace
}  // namespace tarvo::deded

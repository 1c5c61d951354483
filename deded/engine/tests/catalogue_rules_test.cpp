// The series the catalogue builds from their designations and stated
// rules, built as their pages build them and compared with the sums of
// their plates worked out by hand from the same dimensions.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "deded/engine/catalogue_key.h"
#include "deded/engine/contour_sums.h"
#include "deded/engine/figure_integration.h"
#include "deded/engine/section_build.h"
#include "deded/engine/section_moduli.h"
#include "deded/engine/tests/shipped_catalogue.h"

namespace tarvo::deded {
namespace {

using test::ShippedCatalogue;

constexpr double kPi = std::numbers::pi;

TSectionDefRec definition(SectionPage page, int family, int variant, int option1,
                          std::initializer_list<const char*> params) {
  TSectionDefRec def;
  def.Page = pageCode(page);
  def.Family = family;
  def.Variant = variant;
  def.Option1 = option1;
  std::size_t k = 0;
  for (const char* p : params) def.Params[k++] = p;
  return def;
}

// A bend of a wall t thick about the inner radius r in place of the sharp
// corner of the walls' mid-line: a quarter ring instead of two straight
// pieces r + t/2 long, mm².
double bendChange(double t, double r) {
  const double m = r + t / 2;
  return t * (kPi / 2 * m - 2 * m);
}

const SeriesTable& tableOf(const std::vector<SeriesTable>& tables, const std::string& file) {
  for (const SeriesTable& t : tables)
    if (t.file == file) return t;
  ADD_FAILURE() << file;
  static const SeriesTable none;
  return none;
}

// The inner bend radius of the cold-formed rows by their thickness: the
// producer's 3, 4, 4 and 6 mm at 2, 2.5, 3 and 4 mm, straight between
// them and 1.5 t outside.
double bendRadius(double t) {
  const double at[][2] = {{2, 3}, {2.5, 4}, {3, 4}, {4, 6}};
  if (t <= 2 || t >= 4) return 1.5 * t;
  for (std::size_t k = 0; k + 1 < std::size(at); ++k)
    if (t <= at[k + 1][0])
      return at[k][1] + (at[k + 1][1] - at[k][1]) * (t - at[k][0]) / (at[k + 1][0] - at[k][0]);
  return 0;
}

// The tall tees of EN 10055 as the rolled page shows them, against the
// areas published with the standard's tables, every row that has one: the
// web t thick at h/2 and the faces at 2 % bring the drawn section within
// 0.5 % (it lay 0.8-1.2 % above when the web was measured half-way along
// its own length). T 100 also against its tabulated Ix.
TEST_F(ShippedCatalogue, TallTeesMeetTheTablesAreas) {
  const struct {
    const char* designation;
    double area;  // cm²
  } table[] = {{"30x30x4", 2.25},     {"40x40x5", 3.77},     {"50x50x6", 5.66},
               {"60x60x7", 7.94},     {"70x70x8", 10.6},     {"80x80x9", 13.63},
               {"100x100x11", 20.89}, {"120x120x13", 29.55}, {"140x140x15", 39.87}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.designation);
    const std::string text = std::string(" ") + row.designation;
    const SectionState state = built(definition(SectionPage::Rolled, 4, 0, 0, {text.c_str()}));
    ASSERT_TRUE(state.CurrentProps.A > 0);
    EXPECT_NEAR(state.CurrentProps.A, row.area, 0.005 * row.area);
    const double drawn = polygonSums(outlineVertices(state.SectionFigures[0])).a / 2 / 100;
    EXPECT_NEAR(drawn, row.area, 0.005 * row.area);
    if (std::string(row.designation) == "100x100x11") {
      EXPECT_NEAR(state.CurrentProps.J1, 179, 0.01 * 179);
    }
  }
}

// The rolled tees and half I sections draw, save and hand back the section
// whose values they show: the chord contour of every row carries its
// fillets, so its area is the table's within 0.5 %, and the plastic moduli
// searched on that contour alone (as a file read back has it) are those
// shown.
TEST_F(ShippedCatalogue, TeesAndHalfIBeamsDrawTheSectionTheirValuesDescribe) {
  struct Series {
    const char* code;
    int family, variant;
  } series[] = {{"TW", 4, 0}, {"TN", 5, 0}, {"2TPN", 6, 0}, {"IPE", 6, 1}, {"HEB", 6, 4}};
  int checked = 0;
  for (const Series& s : series) {
    for (const TProfileRec& r : *records_) {
      if (r.typeCode != s.code || r.designation.ends_with("p")) continue;
      const std::string what = r.typeCode + " " + r.designation;
      SCOPED_TRACE(what);
      const std::string text = " " + r.designation;
      const SectionState state = built(definition(SectionPage::Rolled, s.family, s.variant, 0, {text.c_str()}));
      const TSectionFileRec& rec = state.SectionFigures[0];
      const TSectionPropsRec& shown = state.CurrentProps;
      const double area = polygonSums(outlineVertices(rec)).a / 2 / 100;  // cm²
      EXPECT_NEAR(area, shown.A, 0.005 * shown.A);
      SectionState readBack = state;
      readBack.SectionFigures[0].exact = {};
      TSectionPropsRec searched = shown;
      FindPlasticAxes(readBack, 0, 0, searched);
      EXPECT_NEAR(searched.Wplx, shown.Wplx, 0.005 * shown.Wplx);
      EXPECT_NEAR(searched.Wply, shown.Wply, 0.005 * shown.Wply);
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

// Each added row's radii are those its table's stated rule gives.
TEST_F(ShippedCatalogue, AddedRowsFollowTheirStatedRadiusRules) {
  const struct {
    const char* file;
    std::size_t t, r;  // places of the thickness and the radius in a row
  } bent[] = {{"cold_lipped_angles.txt", 2, 3}, {"cold_zees.txt", 4, 5}, {"cold_zees_nested.txt", 4, 5},
              {"cold_hats.txt", 3, 4},          {"cold_channels_a.txt", 2, 3}, {"cold_channels_b.txt", 2, 3},
              {"cold_equal_angles_b.txt", 2, 3}, {"cold_unequal_angles_a.txt", 2, 3},
              {"cold_unequal_angles_b.txt", 2, 3}};
  for (const auto& b : bent)
    for (const SeriesRow& row : tableOf(*tables_, b.file).rows)
      EXPECT_DOUBLE_EQ(row.dims[b.r], bendRadius(row.dims[b.t])) << b.file << " " << row.designation;
  // The producer's own radii stand for its rows up to 4 mm.
  for (const SeriesRow& row : tableOf(*tables_, "cold_equal_angles_a.txt").rows) {
    if (row.dims[2] > 4) {
      EXPECT_DOUBLE_EQ(row.dims[3], 1.5 * row.dims[2]) << row.designation;
    }
  }

  // The zees: r = tf, r1 = tf/2.
  for (const char* file : {"zees_pn.txt", "zees_din.txt"})
    for (const SeriesRow& row : tableOf(*tables_, file).rows) {
      EXPECT_EQ(row.dims[4], row.dims[3]) << row.designation;
      EXPECT_EQ(row.dims[5], row.dims[3] / 2) << row.designation;
    }

  // The short tees, TB 60 and the four of the stockist's table alike: r = t,
  // r1 = t/2 and r2 = t/4 to the nearest half millimetre, halves up.
  const auto halfMm = [](double v) { return std::floor(2 * v + 0.5) / 2; };
  for (const SeriesRow& row : tableOf(*tables_, "short_tees.txt").rows) {
    const double t = row.dims[3];
    EXPECT_EQ(row.dims[4], t) << row.designation;
    EXPECT_EQ(row.dims[5], halfMm(t / 2)) << row.designation;
    EXPECT_EQ(row.dims[6], halfMm(t / 4)) << row.designation;
  }

  // The last 16 unequal angles take r and r1 of the size before them whose
  // leg sum is nearest.
  const std::vector<SeriesRow>& angles = tableOf(*tables_, "unequal_angles.txt").rows;
  ASSERT_GT(angles.size(), 16u);
  const std::size_t shipped = angles.size() - 16;
  for (std::size_t k = shipped; k < angles.size(); ++k) {
    const double sum = angles[k].dims[0] + angles[k].dims[1];
    const SeriesRow* nearest = &angles[0];
    for (std::size_t j = 0; j < shipped; ++j)
      if (std::fabs(angles[j].dims[0] + angles[j].dims[1] - sum) <
          std::fabs(nearest->dims[0] + nearest->dims[1] - sum))
        nearest = &angles[j];
    EXPECT_EQ(angles[k].dims[3], nearest->dims[3]) << angles[k].designation;
    EXPECT_EQ(angles[k].dims[4], nearest->dims[4]) << angles[k].designation;
  }
}

// The rolled zees: web h x tw, two flanges (b - tw) x tf, the root fillets
// (r = tf) added and the toes (r1 = tf/2) rounded off.
TEST_F(ShippedCatalogue, ZeesAreTheirPlatesWithTheStatedFillets) {
  const struct {
    const char* designation;
    int catalogue;  // 0 PN, 1 DIN
    double h, b, tw, tf;
  } cases[] = {{" 80x65x6", 0, 80, 65, 6, 6}, {" 100", 1, 100, 55, 6.5, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    const double r = c.tf, r1 = c.tf / 2;
    const double plates = c.h * c.tw + 2 * (c.b - c.tw) * c.tf + 2 * (1 - kPi / 4) * (r * r - r1 * r1);
    const SectionState s = built(definition(SectionPage::Rolled, 7, 0, c.catalogue, {c.designation}));
    EXPECT_NEAR(s.CurrentProps.A, plates / 100, 0.02 * plates / 100);
    EXPECT_GT(s.CurrentProps.J1, s.CurrentProps.J2);
  }
}

// The lipped angle, the zee and the hat: their walls' mid-line with sharp
// corners times t, each bend replaced by its quarter ring. The bend rule
// gives the inner radius 3 mm at t = 2 mm and 6 mm at t = 4 mm.
TEST_F(ShippedCatalogue, LippedAnglesZeesAndHatsAreTheirPlatesWithTheBendRule) {
  const struct {
    const char* what;
    int kind;
    const char* designation;
    const char* thickness;
    double midLine;  // mm, sharp corners
    int bends;
    double t, r;
  } cases[] = {
      // legs a = 40 (a - t each on the mid-line), lips c = 20 (c - t/2)
      {"K3G 40x20x2", 7, " 40x20", " 2", 2 * (40 - 2) + 2 * (20 - 1), 3, 2, 3},
      // web h - t, flanges b - t and b2 - t, lips c - t/2
      {"Z4G 180x70x60x20x2", 8, " 180x70x60x20", " 2", (180 - 2) + (70 - 2) + (60 - 2) + 2 * (20 - 1), 4, 2, 3},
      // crown b - t, webs h - t, brims c - t/2
      {"KAP 100x60x25x4,0", 9, " 100x60x25", " 4,0", (60 - 4) + 2 * (100 - 4) + 2 * (25 - 2), 4, 4, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double plates = (c.t * c.midLine + c.bends * bendChange(c.t, c.r)) / 100;
    const SectionState s = built(definition(SectionPage::ColdFormed, 0, c.kind, 0, {c.designation, c.thickness}));
    EXPECT_NEAR(s.CurrentProps.A, plates, 0.01 * plates);
  }
  // Two zees nested: twice the area, the centroid between them.
  const SectionState one = built(definition(SectionPage::ColdFormed, 0, 8, 0, {" 180x70x60x20", " 2"}));
  const SectionState two = built(definition(SectionPage::ColdFormed, 0, 8, 1, {" 180x70x60x20", " 2"}));
  EXPECT_NEAR(two.CurrentProps.A, 2 * one.CurrentProps.A, 1e-5 * one.CurrentProps.A);
  EXPECT_GT(two.CurrentProps.J1, 2 * one.CurrentProps.J2);
}

// Every cold-formed profile whose values are the catalogue's (of its arcs)
// hands the plastic search the exact contour those values are of: its area
// and centroid, in the generator's frame, are the shown A, Xc and Yc, and
// the moduli searched on it differ from those of the drawn chords. The
// unequal angle integrates its chords and keeps them.
TEST_F(ShippedCatalogue, ColdFormedPlasticSearchTakesTheContourOfTheValues) {
  const struct {
    const char* what;
    int variant, option1;
    const char* designation;
    const char* thickness;
    bool exact;
  } cases[] = {
      {"CGa 50x32x2", 0, 0, " 50x32x2", "", true},   {"KRga 30x2,0", 3, 0, " 30", " 2,0", true},
      {"KNga 30x15x2", 5, 0, " 30x15", " 2", false}, {"K3G 40x20x2", 7, 0, " 40x20", " 2", true},
      {"Z4G", 8, 0, " 180x70x60x20", " 2", true},    {"Z4G2", 8, 1, " 180x70x60x20", " 2", true},
      {"KAP", 9, 0, " 100x60x25", " 4,0", true},     {"RKg 40x2", 10, 0, " 40", " 2", true},
      {"RPg 50x30x2", 11, 0, " 50x30", " 2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SectionState s =
        built(definition(SectionPage::ColdFormed, 0, c.variant, c.option1, {c.designation, c.thickness}));
    ASSERT_TRUE(s.CurrentProps.A > 0);
    const TSectionFileRec& rec = s.SectionFigures[0];
    ASSERT_EQ(!rec.exact.outline.empty(), c.exact);
    if (!c.exact) continue;
    // Area and first moments of a path, counter-clockwise or not.
    const auto sums = [](const ExactPath& path) {
      const AreaMoments a = areaMoments(exactPathSums(path));
      const double o = a.area < 0 ? -1 : 1;
      return std::array<double, 3>{o * a.area, o * a.sx, o * a.sy};
    };
    std::array<double, 3> m = sums(rec.exact.outline);
    if (!rec.exact.hole.empty()) {
      // The double zee's second profile is material, a tube's hole is not.
      const std::array<double, 3> h = sums(rec.exact.hole);
      const double sign = c.option1 == 1 ? 1 : -1;
      for (std::size_t k = 0; k < 3; ++k) m[k] += sign * h[k];
    }
    const TSectionPropsRec& p = s.CurrentProps;
    EXPECT_NEAR(m[0] / 100, p.A, 1e-4 * p.A);
    EXPECT_NEAR(m[2] / m[0], p.Xc, 1e-3);
    EXPECT_NEAR(m[1] / m[0], p.Yc, 1e-3);
    SectionState chords = s;
    chords.SectionFigures[0].exact = {};
    TSectionPropsRec searched = p;
    FindPlasticAxes(chords, 0, 0, searched);
    EXPECT_NE(searched.Wplx, p.Wplx);
  }
}

// The lipped angle's principal axes lie along and across its diagonal, and
// its lips carry the shear centre beyond the heel; the hat's lies above
// its crown, on the side away from its opening, as a channel's lies behind
// its web.
TEST_F(ShippedCatalogue, LippedAngleAndHatShearCentresLieOutsideTheirBacks) {
  const SectionState angle = built(definition(SectionPage::ColdFormed, 0, 7, 0, {" 40x20", " 2"}));
  EXPECT_NEAR(angle.CurrentProps.Alpha, kPi / 4, 1e-9);
  EXPECT_LT(angle.CurrentProps.XT, 0);
  EXPECT_EQ(angle.CurrentProps.XT, angle.CurrentProps.YT);
  const SectionState hat = built(definition(SectionPage::ColdFormed, 0, 9, 0, {" 100x60x25", " 4,0"}));
  EXPECT_GT(hat.CurrentProps.YT, 100);
  EXPECT_EQ(hat.CurrentProps.XT, 0);
}

// A thin-web girder: the flanges b x tf with the web's height hw between
// them carry A, J1 and J2; the web only adds its mass. The page keys the
// flange 300 x 15 by its place in the flange list, 7.
TEST_F(ShippedCatalogue, ThinWebGirderIsItsTwoFlanges) {
  const double hw = 750, b = 300, tf = 15, tw = 2.5, arm = (hw + tf) / 2;
  const SectionState s = built(definition(SectionPage::Welded, 4, 4, 0, {" 750", "7", " 2.5"}));
  const TSectionPropsRec& p = s.CurrentProps;
  const double a = 2 * b * tf / 100;
  const double j1 = 2 * (b * tf * tf * tf / 12 + b * tf * arm * arm) / 10000;
  const double j2 = 2 * tf * b * b * b / 12 / 10000;
  EXPECT_NEAR(p.A, a, 1e-6 * a);
  EXPECT_NEAR(p.J1, j1, 1e-6 * j1);
  EXPECT_NEAR(p.J2, j2, 1e-6 * j2);
  EXPECT_NEAR(p.AuxValue, (2 * b * tf + hw * tw) * 7850e-6, 1e-4);  // kg/m, a flat web
  EXPECT_NEAR(p.Avy, 0.85 * hw * tw / 100, 0.01);
  ASSERT_FALSE(s.SectionDimensions.empty());
  EXPECT_NEAR(s.SectionDimensions[0].Value, hw + 2 * tf, 1e-4);

  const SectionState thicker = built(definition(SectionPage::Welded, 4, 4, 0, {" 750", "7", " 3.0"}));
  EXPECT_EQ(thicker.CurrentProps.A, p.A);
  EXPECT_NEAR(thicker.CurrentProps.AuxValue, (2 * b * tf + hw * 3.0) * 7850e-6, 1e-4);
}

// The plastic moduli follow the same model: two flanges b x tf with their
// centres hw + tf apart about the strong axis, b²tf/4 each about the weak
// one; the web, 3 mm or not, adds nothing. WT 1500-9 (250 x 20):
// 250 · 20 · 1520 = 7 600 cm³, where a flat web would add 3 · 1500² / 4.
TEST_F(ShippedCatalogue, ThinWebGirderPlasticModuliAreTheFlanges) {
  const SectionState s = built(definition(SectionPage::Welded, 4, 4, 0, {" 1500", "9", " 3.0"}));
  EXPECT_NEAR(s.CurrentProps.Wplx, 7600, 7600 * 1e-3);
  EXPECT_NEAR(s.CurrentProps.Wply, 20.0 * 250 * 250 / 2 / 1000, 1e-6);
  EXPECT_NEAR(s.CurrentProps.PlasticV, 0, 1e-9);

  int girders = 0;
  for (const CatalogueEntry& entry : catalogueEntries()) {
    if (entry.series != "WT") continue;
    SCOPED_TRACE(entry.definition.Params[0] + "-" + entry.definition.Params[1]);
    SectionState w;
    w.PageState = entry.definition.Page;
    w.CurrentDefinition = entry.definition;
    ASSERT_TRUE(BuildSection(w, standardGenerators(), {.installFolder = folder.path()}).result.built);
    const double h = w.ProfileBuffer.real(1), bf = w.ProfileBuffer.real(2), t = w.ProfileBuffer.real(4);
    const double flanges = bf * t * (h - t) / 1000;
    EXPECT_LE(w.CurrentProps.Wplx, flanges * (1 + 1e-9));
    EXPECT_NEAR(w.CurrentProps.Wplx, flanges, 1e-6 * flanges);
    // The elastic moduli divide the flanges' J1 by the half height.
    EXPECT_NEAR(w.CurrentProps.Wcx, w.CurrentProps.J1 / (h / 20), 1e-6 * w.CurrentProps.Wcx);
    ++girders;
  }
  EXPECT_GT(girders, 0);
}

// The outline each generator draws, its arcs as chords, encloses the
// catalogue's area less what the chords cut off each convex arc and plus
// what they add to each re-entrant one: for an arc of radius R through a
// quarter turn, πR²/4 less the chords' triangles, two through 45° (the
// zees and hats) or three through 30° and 60° (the lipped angle). So the
// record's dimensions sit where each generator reads them.
TEST_F(ShippedCatalogue, GeneratorOutlinesEncloseTheRecordsAreas) {
  const double twoChords = kPi / 4 - std::numbers::sqrt2 / 2, threeChords = kPi / 4 - 0.75;
  int compared = 0;
  for (const CatalogueEntry& entry : catalogueEntries()) {
    const bool rolledZee = entry.series == "ZPN" || entry.series == "ZDIN";
    if (!rolledZee && entry.series != "K3G" && entry.series != "Z4G" && entry.series != "KAP") continue;
    SCOPED_TRACE(entry.series + entry.definition.Params[0] + entry.definition.Params[1]);
    SectionState s;
    s.PageState = entry.definition.Page;
    s.CurrentDefinition = entry.definition;
    // DIN 30, 40 and 50 have no record.
    if (!BuildSection(s, standardGenerators(), {.installFolder = folder.path()}).result.built) continue;
    const TSectionFileRec& rec = s.SectionFigures[0];
    const std::vector<SectionPoint> outline(rec.Outline.begin(), rec.Outline.begin() + (rec.OutlineCount - 1));
    const double chords = polygonSums(outline).a / 2;  // mm²
    const TProfileRec& buffer = s.ProfileBuffer;
    double expected = s.CurrentProps.A * 100;
    if (rolledZee) {
      const double r = buffer.real(5), r1 = buffer.real(6);
      expected += 2 * twoChords * (r * r - r1 * r1);  // two root fillets, two toes
    } else {
      const double t = buffer.real(3), r = buffer.real(5), ring = (r + t) * (r + t) - r * r;
      expected -= entry.series == "K3G" ? 3 * threeChords * ring : 4 * twoChords * ring;
    }
    EXPECT_NEAR(chords, expected, 0.003 * expected);
    ++compared;
  }
  EXPECT_EQ(compared, 3 + 6 + 34 + 6 + 38);
}

}  // namespace
}  // namespace tarvo::deded

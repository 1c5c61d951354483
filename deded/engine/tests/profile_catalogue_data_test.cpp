// The shipped catalogue: built from data/profiles, written as PROFILE.DAT
// and read back through the lookup the generators use.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "deded/engine/catalogue_builder.h"
#include "deded/engine/tests/shipped_catalogue.h"
#include "deded/engine/catalogue_key.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/profile_designations.h"
#include "deded/engine/section_build.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_system.h"
#include "platform/core/record_file.h"
#include "tests/support/temp_folder.h"

namespace tarvo::deded {
namespace {

using test::kTables;
using test::ShippedCatalogue;

// A table row's dimensions read back from its record, where each family's
// generator finds them.
std::vector<double> rowOfRecord(ProfileShape shape, const TProfileRec& rec) {
  const auto reals = [&](std::initializer_list<int> numbers) {
    std::vector<double> dims;
    for (const int k : numbers) dims.push_back(rec.real(k));
    return dims;
  };
  switch (shape) {
    case ProfileShape::Angle:
      return reals({1, 2, 3, 5, 6});  // the thickness again as real 4
    case ProfileShape::ColdChannel:
    case ProfileShape::ColdAngle:
    case ProfileShape::ColdTube:
    case ProfileShape::ColdLippedAngle:
      return reals({1, 2, 3, 5});
    case ProfileShape::ColdZee:
    case ProfileShape::ColdZeePair:
      return reals({1, 2, 4, 6, 3, 5});
    case ProfileShape::ColdHat:
      return reals({1, 2, 4, 3, 5});
    case ProfileShape::WeldedGirder:
      // Real 1 is the whole height; real 3, the web, comes from the page.
      return {rec.real(1) - 2.0 * rec.real(4), rec.real(2), rec.real(4)};
    default: {
      std::vector<double> dims;
      for (int d = 1; d <= dimensionCount(shape); ++d) dims.push_back(rec.real(d));
      return dims;
    }
  }
}

void expectWithin(double value, double published, double tolerance, const std::string& what) {
  EXPECT_NEAR(value, published, tolerance * std::fabs(published)) << what;
}

// The rows of a table file that end in a comment starting with `mark`
// ("# A ", "# G "): each row's designation and the number after the mark.
std::vector<std::pair<std::string, double>> commentedRows(const std::string& file, const std::string& mark) {
  std::vector<std::pair<std::string, double>> rows;
  auto bytes = readWholeFile(kTables / file);
  EXPECT_TRUE(bytes) << file;
  if (!bytes) return rows;
  std::istringstream lines(std::string(bytes->begin(), bytes->end()));
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(mark);
    if (at == std::string::npos || line.front() == '#') continue;
    std::istringstream words(line);
    std::string designation;
    words >> designation;
    rows.emplace_back(designation, std::stod(line.substr(at + mark.size())));
  }
  return rows;
}

// Published values of the producers' and the standards' tables.
TEST_F(ShippedCatalogue, ValuesMatchThePublishedTables) {
  struct Published {
    const char* code;
    const char* designation;
    double a, iy, iz, it, iw;  // cm², cm⁴, cm⁴, cm⁴, cm⁶
  };
  const Published rolled[] = {
      {"IPE", "300", 53.81, 8356, 603.8, 20.12, 125.9e3},
      {"HEB", "300", 149.1, 25170, 8563, 185.0, 1688e3},
      {"HEA", "200", 53.83, 3692, 1336, 20.98, 108.0e3},
  };
  for (const Published& p : rolled) {
    const std::string what = std::string(p.code) + " " + p.designation;
    const TSectionPropsRec props = lookup(p.code, p.designation);
    expectWithin(props.A, p.a, 0.005, what + " A");
    expectWithin(props.J1, p.iy, 0.005, what + " Iy");
    expectWithin(props.J2, p.iz, 0.005, what + " Iz");
    // The junction formula is an approximation of its own: across the
    // unequal sizes the tables' It lies within 1.1 % of it.
    expectWithin(props.Jt, p.it, 0.015, what + " It");
    expectWithin(props.Jw, p.iw, 0.01, what + " Iw");
    EXPECT_EQ(props.Alpha, 0) << what;
  }

  const TSectionPropsRec angle = lookup("KWR", "100x10");
  expectWithin(angle.A, 19.2, 0.005, "L 100x100x10 A");
  expectWithin(angle.J1, 280, 0.005, "Iu");
  expectWithin(angle.J2, 73.0, 0.005, "Iv");
  expectWithin(angle.Xc, 28.2, 0.005, "e from the heel");
  expectWithin(angle.Jt, 6.97, 0.01, "It");
  EXPECT_NEAR(angle.Yc, angle.Xc, 1e-4);
  EXPECT_NEAR(angle.Alpha, std::numbers::pi / 4, 1e-6);
  EXPECT_EQ(angle.Dim[0], 100);
  EXPECT_EQ(angle.Dim[2], 10);
  EXPECT_EQ(angle.Dim[3], 10);  // the leg thickness again, read as tf
  EXPECT_EQ(angle.Dim[4], 12);
  EXPECT_EQ(angle.Dim[5], 6);
}

// Unequal angles: the long leg along y, the centroid from the heel, the
// major axis turned from x towards the long leg by the tabulated angle.
TEST_F(ShippedCatalogue, UnequalAnglesMatchThePublishedTables) {
  struct Published {
    const char* designation;
    double a, iu, iv;  // cm², cm⁴, cm⁴
    double ex, ey;     // mm, from the long leg's back and from the short leg's back
    double tanAlpha;
    double it;  // cm⁴
  };
  const Published angles[] = {
      {"120x80x10", 19.1, 317, 56.8, 19.5, 39.2, 0.435, 6.87},
      {"200x100x12", 34.8, 1530, 159, 21.0, 70.3, 0.262, 18.0},
  };
  for (const Published& p : angles) {
    const std::string what = std::string("KWN ") + p.designation;
    const TSectionPropsRec props = lookup("KWN", p.designation);
    expectWithin(props.A, p.a, 0.005, what + " A");
    expectWithin(props.J1, p.iu, 0.005, what + " Iu");
    expectWithin(props.J2, p.iv, 0.005, what + " Iv");
    expectWithin(props.Xc, p.ex, 0.01, what + " ex");
    expectWithin(props.Yc, p.ey, 0.01, what + " ey");
    expectWithin(std::tan(props.Alpha), p.tanAlpha, 0.01, what + " tan alpha");
    // The junction formula is an approximation of its own: across the
    // unequal sizes the tables' It lies within 1.1 % of it.
    expectWithin(props.Jt, p.it, 0.015, what + " It");
  }
}

// Channels: tf read at b/2 on the 8 % slope, the centroid from the back of
// the web; It and Iw by the producers' treatment of the sloped flanges.
TEST_F(ShippedCatalogue, ChannelsMatchThePublishedTables) {
  struct Published {
    const char* designation;
    double a, iy, iz, ys, it, iw;  // cm², cm⁴, cm⁴, mm, cm⁴, cm⁶
  };
  const Published channels[] = {
      {"160", 24.0, 925, 85.3, 18.4, 7.39, 3.26e3},
      {"200", 32.2, 1910, 148, 20.1, 11.9, 9.07e3},
      {"300", 58.8, 8030, 495, 27.0, 37.4, 69.1e3},
  };
  for (const Published& p : channels) {
    const std::string what = std::string("CPN ") + p.designation;
    const TSectionPropsRec props = lookup("CPN", p.designation);
    expectWithin(props.A, p.a, 0.005, what + " A");
    expectWithin(props.J1, p.iy, 0.005, what + " Iy");
    expectWithin(props.J2, p.iz, 0.005, what + " Iz");
    expectWithin(props.Xc, p.ys, 0.005, what + " ys");
    // The junction formula is an approximation of its own: across the
    // unequal sizes the tables' It lies within 1.1 % of it.
    expectWithin(props.Jt, p.it, 0.015, what + " It");
    expectWithin(props.Jw, p.iw, 0.01, what + " Iw");
    EXPECT_EQ(props.Alpha, 0) << what;
  }
}

// GOST channels: the standard's mean flange thickness lies half-way along
// the flange's inner face, which slopes at 10 %; the centroid from the back
// of the web.
TEST_F(ShippedCatalogue, GostChannelsMatchTheStandardsTable) {
  struct Published {
    const char* designation;
    double a, iy, iz, x0;  // cm², cm⁴, cm⁴, mm
  };
  const Published channels[] = {
      {"5", 6.16, 22.8, 5.61, 11.6},
      {"6,5", 7.51, 48.6, 8.70, 12.4},
      {"8", 8.98, 89.4, 12.8, 13.1},
  };
  for (const Published& p : channels) {
    const std::string what = std::string("CGO ") + p.designation;
    const TSectionPropsRec props = lookup("CGO", p.designation);
    expectWithin(props.A, p.a, 0.005, what + " A");
    expectWithin(props.J1, p.iy, 0.005, what + " Iy");
    // The table rounds Iz and x0 to three figures.
    expectWithin(props.J2, p.iz, 0.01, what + " Iz");
    expectWithin(props.Xc, p.x0, 0.01, what + " x0");
    EXPECT_EQ(props.Alpha, 0) << what;
  }
}

// The GOST I-beams and the larger GOST channels against their standards'
// areas: the I-beam's tf lies at (b - tw)/4 from the tip, its inner faces
// slope at 12 %.
TEST_F(ShippedCatalogue, GostIBeamsAndChannelsMatchTheStandardsAreas) {
  const struct {
    const char* code;
    const char* designation;
    double a;  // cm²
  } published[] = {{"2TGO", "20", 26.8}, {"2TGO", "10", 12.0}, {"2TGO", "60", 138.0},
                   {"CGO", "20", 23.4},  {"CGO", "12", 13.3},  {"CGO", "40", 61.5}};
  for (const auto& p : published) {
    const std::string what = std::string(p.code) + " " + p.designation;
    const TSectionPropsRec props = lookup(p.code, p.designation);
    expectWithin(props.A, p.a, 0.01, what + " A");
    EXPECT_EQ(props.Alpha, 0) << what;
    EXPECT_GT(props.Jt, 0) << what;
  }
}

// The short tees' source gives masses, not areas: the area of the exact
// contour against the mass over 7850 kg/m³. Their faces taper at 2 %, the
// taper the source does not state; the contour stays 0.6-0.9 % above. The
// UAP channels' sharp toes meet their masses closely.
TEST_F(ShippedCatalogue, ShortTeesAndUapMatchTheirPublishedMasses) {
  const struct {
    const char* file;
    const char* code;
    std::size_t rows;
    double tolerance;
  } series[] = {{"short_tees.txt", "TN", 4, 0.015}, {"uap.txt", "UAP", 9, 0.005}};
  for (const auto& s : series) {
    const auto rows = commentedRows(s.file, "# G ");
    EXPECT_EQ(rows.size(), s.rows) << s.file;
    for (const auto& [designation, mass] : rows) {
      const double area = mass / 0.785;
      const TSectionPropsRec props = lookup(s.code, designation);
      expectWithin(props.A, area, s.tolerance, std::string(s.code) + " " + designation + " A");
      if (std::string(s.code) == "TN") {
        EXPECT_GT(props.A, area) << designation;
        EXPECT_NEAR(props.Xc, 0, 1e-9) << designation;
      }
    }
  }
}

// Areas a source publishes for dimensions it does not fully give (the
// cold-formed angles' bend radius as a maximum): "# Ap" rows, met within 2 %.
TEST_F(ShippedCatalogue, AreasMatchTheApproximatePublishedAreas) {
  int compared = 0;
  for (const SeriesTable& table : *tables_) {
    for (const auto& [designation, published] : commentedRows(table.file, "# Ap ")) {
      const TSectionPropsRec props = lookup(table.typeCode, designation);
      expectWithin(props.A, published, 0.02, table.typeCode + " " + designation + " A");
      ++compared;
    }
  }
  EXPECT_EQ(compared, 18);  // cold-formed equal angles
}

// Rows that carry the standard's area as a trailing "# A <cm²>" comment:
// the area of the exact contour must agree with it row by row.
TEST_F(ShippedCatalogue, AreasMatchTheStandardsAreaOfEveryRow) {
  std::map<std::pair<std::string, std::string>, const TProfileRec*> byKey;
  for (const TProfileRec& rec : *records_) byKey[{rec.typeCode, rec.designation}] = &rec;
  int compared = 0;
  for (const SeriesTable& table : *tables_) {
    for (const auto& [designation, published] : commentedRows(table.file, "# A ")) {
      const auto found = byKey.find({table.typeCode, designation});
      ASSERT_NE(found, byKey.end()) << table.file << ": " << designation;
      expectWithin(found->second->real(10), published, 0.005, table.typeCode + " " + designation + " A");
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

TEST_F(ShippedCatalogue, FileIsWholeRecordsAndKeysReadBack) {
  const auto size = fileSystem().fileSize(folder.path() / kCatalogueFileName);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size % TProfileRec::kSize, 0u);
  EXPECT_EQ(*size / TProfileRec::kSize, records_->size());
  auto back = TypedFile<TProfileRec>(folder.path() / kCatalogueFileName).readAll();
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *records_);

  // Every key of the lists, decimal commas and the asterisk included, goes
  // through the cp1250 string fields and back unchanged.
  for (const CatalogueEntry& entry : catalogueEntries()) {
    const auto key = catalogueKey(entry.definition);
    ASSERT_TRUE(key);
    TProfileRec rec;
    rec.typeCode = key->typeCode;
    rec.designation = key->designation;
    std::array<std::uint8_t, TProfileRec::kSize> bytes{};
    rec.encode(bytes.data());
    EXPECT_EQ(TProfileRec::decode(bytes.data()).designation, key->designation);
    EXPECT_EQ(cp1250ToUtf8(utf8ToCp1250(key->designation)), key->designation);
  }
}

TEST_F(ShippedCatalogue, DimensionsArePositiveAndAreaIsTheContours) {
  std::size_t k = 0;
  for (const SeriesTable& table : *tables_) {
    for (const SeriesRow& row : table.rows) {
      ASSERT_LT(k, records_->size());
      const TProfileRec& rec = (*records_)[k++];
      const std::string what = rec.typeCode + " " + rec.designation;
      EXPECT_EQ(rec.typeCode, table.typeCode);
      EXPECT_EQ(rec.designation, row.designation);
      const std::vector<double> dims = rowOfRecord(table.shape, rec);
      for (std::size_t d = 0; d < dims.size(); ++d) EXPECT_GT(dims[d], 0) << what << " dimension " << d + 1;
      const ContourProperties exact = profileProperties(table.shape, dims);
      EXPECT_NEAR(rec.real(10), exact.area, 1e-5 * exact.area) << what;
      for (std::size_t d = 0; d < dims.size(); ++d)
        EXPECT_NEAR(dims[d], row.dims[d], 1e-5 * row.dims[d]) << what << " dimension " << d + 1;
      EXPECT_GT(rec.real(11), 0) << what;
      EXPECT_GT(rec.real(12), 0) << what;
      EXPECT_GE(rec.real(11), rec.real(12)) << what;
      // The cold-formed generators work out their torsion constant.
      if (coldFormedShape(table.shape))
        EXPECT_EQ(rec.real(13), 0) << what;
      else
        EXPECT_GT(rec.real(13), 0) << what;
    }
  }
  EXPECT_EQ(k, records_->size());
}

// Every list entry of a shipped series has exactly one record under the key
// its generator builds, every record is a list entry, and every entry
// without a record is named in the README.
TEST_F(ShippedCatalogue, CoversTheListsAndTheReadmeNamesWhatIsMissing) {
  auto readme = readWholeFile(kTables / "README.md");
  ASSERT_TRUE(readme);
  const std::string text(readme->begin(), readme->end());
  std::set<std::string> shipped;
  for (const SeriesTable& table : *tables_) shipped.insert(table.series);
  std::map<std::pair<std::string, std::string>, int> recordsOfKey;
  for (const TProfileRec& rec : *records_) ++recordsOfKey[{rec.typeCode, rec.designation}];

  std::set<std::pair<std::string, std::string>> listKeys;
  std::set<std::string> leftOutSeries;
  for (const CatalogueEntry& entry : catalogueEntries()) {
    const auto key = catalogueKey(entry.definition);
    ASSERT_TRUE(key);
    listKeys.insert({key->typeCode, key->designation});
    const auto found = recordsOfKey.find({key->typeCode, key->designation});
    const int count = found == recordsOfKey.end() ? 0 : found->second;
    const std::string what = entry.series + ": " + key->typeCode + " " + key->designation;
    if (!shipped.contains(entry.series)) {
      EXPECT_EQ(count, 0) << what;
      leftOutSeries.insert(entry.series);
      continue;
    }
    EXPECT_LE(count, 1) << what;
    if (count == 0) {
      EXPECT_NE(text.find("`" + key->typeCode + " " + key->designation + "`"), std::string::npos)
          << what << " has no record and the README does not list it";
    }
  }
  for (const std::string& series : leftOutSeries)
    EXPECT_NE(text.find("| `" + series + "` |"), std::string::npos) << series << " is left out but not in the README";
  for (const auto& [key, count] : recordsOfKey)
    EXPECT_TRUE(listKeys.contains(key)) << key.first << " " << key.second << " is in no list";
  EXPECT_TRUE(shipped.contains("IPE") && shipped.contains("HEB") && shipped.contains("KWR"));
}

// The series added from the public tables and stated rules, against the
// areas their sources publish.
TEST_F(ShippedCatalogue, AddedSeriesMatchTheirSourcesAreas) {
  const struct {
    const char* code;
    const char* designation;
    double a;  // cm²
    double tolerance;
  } published[] = {
      {"UAP", "200", 25.1 / 0.785, 0.005},  // 25,1 kg/m
      {"KWR", "75x12", 16.6, 0.005},
      {"TW", "50x50x6", 5.66, 0.005},
      {"RPg", "60x40x3", 5.41, 0.005},
      {"KRga", "40x3,0", 2.24, 0.02},
      {"UAE", "100", 12.5, 0.005},
      {"UAE", "300", 56.6, 0.005},
  };
  for (const auto& p : published) {
    const std::string what = std::string(p.code) + " " + p.designation;
    expectWithin(lookup(p.code, p.designation).A, p.a, p.tolerance, what + " A");
  }
  // The UAE rows also carry the table's strong-axis moment of inertia, which
  // the sharp-toed contour meets as closely as the areas.
  const auto moments = commentedRows("uae.txt", "Iy ");
  EXPECT_EQ(moments.size(), 10u);
  for (const auto& [designation, iy] : moments)
    expectWithin(lookup("UAE", designation).J1, iy, 0.01, "UAE " + designation + " Iy");
}

// The cold-formed contours against their strips: the straight parts of the
// mid-line times t, and each bend a quarter ring, (π/2) t (r + t/2). The
// tube's closed form is the EN 10219-2 one, 2 t (h + b - 2 t) less
// (4 - π)(ro² - ri²).
TEST(ColdFormedContours, AreasAreThoseOfTheirStrips) {
  const double pi = std::numbers::pi;
  const auto quarterRing = [&](double t, double r) { return pi / 2 * t * (r + t / 2); };
  {
    const double h = 100, b = 50, t = 4, r = 6;
    const double strips = t * (h - 2 * (r + t)) + 2 * t * (b - (r + t));
    EXPECT_NEAR(profileProperties(ProfileShape::ColdChannel, std::vector<double>{h, b, t, r}).area * 100,
                strips + 2 * quarterRing(t, r), 1e-6);
  }
  {
    const double a = 60, b = 40, t = 3, r = 4;
    const ContourProperties p = profileProperties(ProfileShape::ColdAngle, std::vector<double>{a, b, t, r});
    EXPECT_NEAR(p.area * 100, t * (a - r - t) + t * (b - r - t) + quarterRing(t, r), 1e-6);
  }
  {
    const double h = 60, b = 40, t = 3, ri = 3, ro = 6;
    const ContourProperties p = profileProperties(ProfileShape::ColdTube, std::vector<double>{h, b, t, ri});
    EXPECT_NEAR(p.area * 100, 2 * t * (h + b - 2 * t) - (4 - pi) * (ro * ro - ri * ri), 1e-6);
    EXPECT_NEAR(p.xc, 0, 1e-9);
    EXPECT_NEAR(p.yc, 0, 1e-9);
    EXPECT_EQ(p.alpha, 0);
  }
}

// The cold-formed records as their generators read them: an unequal angle
// with its long leg along y, the centroid from the heel and the major axis
// turned from x; a channel's centroid from the web's back.
TEST_F(ShippedCatalogue, ColdFormedProfilesBuildInTheirGeneratorsFrames) {
  const GeneratorSet generators = standardGenerators();
  const auto build = [&](int kind, const char* designation, const char* thickness) {
    SectionState state;
    state.PageState = pageCode(SectionPage::ColdFormed);
    state.CurrentDefinition.Page = pageCode(SectionPage::ColdFormed);
    state.CurrentDefinition.Variant = kind;
    state.CurrentDefinition.Params[0] = designation;
    state.CurrentDefinition.Params[1] = thickness;
    EXPECT_TRUE(BuildSection(state, generators, {.installFolder = folder.path()}).result.built) << designation;
    return state.CurrentProps;
  };
  const ContourProperties angle = contourProperties(coldAngleContour(60, 40, 3, 4));
  const TSectionPropsRec knga = build(5, " 60x40", " 3");
  EXPECT_NEAR(knga.A, angle.area, 1e-4 * angle.area);
  EXPECT_NEAR(knga.Xc, angle.xc, 1e-4 * angle.xc);
  EXPECT_NEAR(knga.Yc, angle.yc, 1e-4 * angle.yc);
  EXPECT_LT(knga.Xc, knga.Yc);  // nearer the long leg's back
  EXPECT_NEAR(knga.Alpha, angle.alpha, 1e-5);
  EXPECT_GT(knga.Alpha, 0);
  EXPECT_LT(knga.Alpha, std::numbers::pi / 4);

  const ContourProperties channel = contourProperties(coldChannelContour(100, 50, 4, 6));
  const TSectionPropsRec cga = build(0, " 100x50x4", "");
  EXPECT_NEAR(cga.Xc, channel.xc, 1e-4 * channel.xc);
  EXPECT_NEAR(cga.J1, channel.ix, 1e-4 * channel.ix);
  EXPECT_LT(cga.XT, 0);  // the shear centre behind the web
  EXPECT_GT(cga.Jt, 0);

  const TSectionPropsRec krga = build(3, " 40", " 3,0");
  EXPECT_NEAR(krga.Alpha, std::numbers::pi / 4, 1e-9);
  EXPECT_NEAR(krga.Xc, krga.Yc, 1e-9);
}

// Every entry of every list of the three catalogue pages, and the
// castellated beams of the welded page by both cuts, built as the pages
// build them from the shipped catalogue. The README's lists of what has no
// record are exactly what does not build: whole series in one table,
// entries of the shipped series in the other.
TEST_F(ShippedCatalogue, EveryListEntryBuildsExceptWhatTheReadmeLists) {
  auto readme = readWholeFile(kTables / "README.md");
  ASSERT_TRUE(readme);
  std::istringstream lines(std::string(readme->begin(), readme->end()));
  std::set<std::string> listedSeries, listedEntries;
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("## ", 0) == 0) section = line;
    if (line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(1, line.find(" |", 1));
    for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', cell.find('`', at + 1) + 1)) {
      const std::string name = cell.substr(at + 1, cell.find('`', at + 1) - at - 1);
      if (section == "## Series left out") listedSeries.insert(name);
      if (section == "## Entries left out of shipped series") listedEntries.insert(name);
    }
  }
  ASSERT_FALSE(listedSeries.empty());

  std::vector<CatalogueEntry> entries = catalogueEntries();
  for (const CastellatedSeries series : {CastellatedSeries::Normal, CastellatedSeries::Ipe, CastellatedSeries::Heb}) {
    for (const std::string_view size : castellatedList(series)) {
      if (!castellatedAllowed(series, size)) continue;
      for (int cut = 0; cut < 2; ++cut) {
        CatalogueEntry e{cut == 0 ? "A" : "AW", {}};
        e.definition.Page = pageCode(SectionPage::Welded);
        e.definition.Family = 5;
        e.definition.Variant = static_cast<int>(series);
        e.definition.Option2 = cut;
        e.definition.Params[0] = std::string(size);
        entries.push_back(std::move(e));
      }
    }
  }

  const GeneratorSet generators = standardGenerators();
  std::map<std::string, std::pair<int, int>> builtOfSeries;  // built, all
  std::map<int, std::pair<int, int>> builtOfPage;
  std::vector<std::string> failed(entries.size());  // the key of each entry that does not build
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const CatalogueEntry& entry = entries[k];
    SectionState state;
    state.PageState = entry.definition.Page;
    state.CurrentDefinition = entry.definition;
    state.CurrentDefinition.ForceRebuild = 1;
    const BuildOutcome outcome = BuildSection(state, generators, {.installFolder = folder.path()});
    const auto key = catalogueKey(entry.definition);
    ASSERT_TRUE(key);
    const std::string what = key->typeCode + " " + key->designation;
    auto& [seriesBuilt, seriesAll] = builtOfSeries[entry.series];
    auto& [pageBuilt, pageAll] = builtOfPage[entry.definition.Page];
    ++seriesAll;
    ++pageAll;
    if (outcome.result.built) {
      ++seriesBuilt;
      ++pageBuilt;
      EXPECT_GT(state.CurrentProps.A, 0) << entry.series << ": " << what;
      EXPECT_GT(state.CurrentProps.J1, 0) << entry.series << ": " << what;
      continue;
    }
    EXPECT_EQ(outcome.result.message, MessageId::ProfileNotFound) << entry.series << ": " << what;
    failed[k] = what;
  }

  std::set<std::string> noneBuilt;
  for (const auto& [series, counts] : builtOfSeries)
    if (counts.first == 0) noneBuilt.insert(series);
  EXPECT_EQ(noneBuilt, listedSeries) << "series without a built entry against the README's table";
  std::set<std::string> partlyFailed;
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (!failed[k].empty() && !noneBuilt.contains(entries[k].series)) partlyFailed.insert(failed[k]);
  EXPECT_EQ(partlyFailed, listedEntries) << "entries of built series that fail against the README's table";

  for (const auto& [page, counts] : builtOfPage)
    std::cout << "page " << page << ": " << counts.first << " of " << counts.second << " entries build\n";
  // Of the cold-formed page only the lipped channels, whose lips are not in
  // their designations, stay out.
  EXPECT_GE(builtOfPage[pageCode(SectionPage::Rolled)].first, 508);
  EXPECT_GE(builtOfPage[pageCode(SectionPage::Welded)].first, 138);
  const auto [coldBuilt, coldAll] = builtOfPage[pageCode(SectionPage::ColdFormed)];
  EXPECT_GE(coldBuilt, 391);
  EXPECT_EQ(coldAll - coldBuilt, builtOfSeries["CG4"].second);
}

// With a vanishing web and parallel flanges the channel's warping constant
// is the textbook thin-walled one, tf b³ hs² (3 b tf + 2 hs tw) /
// (12 (6 b tf + hs tw)); the taper of a sloped flange moves material
// towards the web and lowers it.
TEST(ChannelWarping, ReducesToTheThinWalledChannel) {
  const double h = 200, b = 75, tf = 11.5, tw = 1e-4, hs = h - tf;
  const double classical = tf * b * b * b * hs * hs * (3 * b * tf + 2 * hs * tw) / (12 * (6 * b * tf + hs * tw));
  EXPECT_NEAR(channelWarping({h, b, tw, tf, 0, 0, 0}), classical, 1e-5 * classical);
  const IBeamDimensions upn200{200, 75, 8.5, 11.5, 11.5, 6, kChannelFlangeSlope};
  IBeamDimensions parallel = upn200;
  parallel.slope = 0;
  EXPECT_LT(channelWarping(upn200), channelWarping(parallel));
}

TEST(SeriesTableText, BadRowsAreNamedByFileAndLine) {
  const std::string header = "series IPE\ncode IPE\nshape parallel-i\n";
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {header + "300 300 150 7.1 10.7\n", "series.txt, wiersz 4"},
      {header + "300 300 150 7,1 10.7 15\n", "wiersz 4"},
      {header + "# IPE\n300 300 150 7.1 -10.7 15\n", "wiersz 5"},
      {"300 300 150 7.1 10.7 15\n", "wiersz 1"},
      {"series IPE\ncode IPE\nshape round\n", "nieznany kształt round"},
      {"series IPE\ncode IPE\n", "brak nagłówka"},
  };
  for (const Case& c : cases) {
    const auto table = parseSeriesTable(c.text, "series.txt");
    ASSERT_FALSE(table) << c.text;
    EXPECT_NE(table.message().find(c.message), std::string::npos) << table.message();
  }
  const auto good = parseSeriesTable(header + "300  300 150 7.1 10.7 15  # IPE 300\n", "series.txt");
  ASSERT_TRUE(good) << good.message();
  ASSERT_EQ(good->rows.size(), 1u);
  EXPECT_EQ(good->rows[0].dims, (std::vector<double>{300, 150, 7.1, 10.7, 15}));
}

TEST(SeriesTableText, RowsMustBeListEntriesOfTheirSeriesOnce) {
  const auto table = [](const std::string& rows) {
    auto t = parseSeriesTable("series IPE\ncode IPE\nshape parallel-i\n" + rows, "ipe.txt");
    EXPECT_TRUE(t) << t.message();
    return std::vector<SeriesTable>{*t};
  };
  EXPECT_TRUE(buildCatalogue(table("300 300 150 7.1 10.7 15\n")));
  EXPECT_FALSE(buildCatalogue(table("310 310 150 7.1 10.7 15\n")));  // no IPE 310 in the list
  EXPECT_FALSE(buildCatalogue(table("300 300 150 7.1 10.7 15\n300 300 150 7.1 10.7 15\n")));
  EXPECT_FALSE(buildCatalogue(table("300a 300 150 7.1 10.7 15\n")));  // an IPEa key, not an IPE one
}

}  // namespace
}  // namespace tarvo::deded

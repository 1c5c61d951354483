#include "deded/engine/catalogue_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "deded/engine/profile_designations.h"

namespace tarvo::deded {
namespace {

struct KeyCase {
  int page, family, variant, option1;
  const char* first;
  const char* second;
  const char* code;  // nullptr: no catalogue key
  const char* designation;
};

TEST(CatalogueKey, KeysOfTheGenerators) {
  const KeyCase cases[] = {
      {0, 0, 0, 0, " 200", "", "2TPN", "200"},
      {0, 0, 0, 1, " 200", "", "2TPN", "200p"},
      {0, 6, 0, 1, " 300", "", "2TPN", "300p"},
      {0, 0, 13, 1, " 10", "", "2TGO", "10"},
      {0, 0, 1, 0, " 300", "", "IPE", "300"},
      {0, 0, 11, 0, " 300", "", "IPE", "300a"},
      {0, 0, 10, 0, " 400v", "", "IPE", "400v"},
      {0, 0, 12, 0, " 137", "", "IPE", "750x137"},
      {0, 0, 3, 0, "  200", "", "HEA", "200"},
      {0, 0, 6, 0, "  400", " 299", "HE", "400x299"},
      {0, 0, 7, 0, " 260", " 54,1", "HD", "260x54,1"},
      {0, 0, 7, 0, " 260", "  93", "HD", "260x93"},
      {0, 0, 7, 0, " 400", "1086", "HD", "400x1086"},
      {0, 0, 9, 0, " 220", "57,2", "HP", "220x57,2"},
      {0, 0, 8, 0, " 1000", " 477", "HL", "1000x477"},
      {0, 0, 8, 0, "1000AA", "", "HL", "1000AA"},
      {0, 1, 0, 1, "  80", "", "CPN", "80p"},
      {0, 1, 4, 1, " 6,5", "", "CGO", "6,5"},
      {0, 1, 1, 0, " 270", "", "CE", "270"},
      {0, 2, 0, 0, " 100", " 10", "KWR", "100x10"},
      {0, 3, 0, 0, " 100x50", " 8", "KWN", "100x50x8"},
      {0, 4, 0, 0, " 20x20x3", "", "TW", "20x20x3"},
      {0, 5, 0, 0, " 60x30x5,5", "", "TN", "60x30x5,5"},
      {0, 7, 0, 0, " 60x50x5", "", "ZPN", "60x50x5"},
      {0, 7, 0, 1, "  30", "", "ZDIN", "30"},
      {0, 8, 0, 1, " 20,0", " 2,3", nullptr, ""},
      {1, 0, 0, 0, " 450p", "", "IPBS", "450p"},
      {1, 1, 1, 0, " 300", "  1", "HKS", "300-1"},
      {1, 3, 3, 0, " 1000", "  12", "IKSH", "1000-12"},
      {1, 4, 4, 0, " 500", " 200x12", "WT", "500-200x12"},
      {1, 5, 0, 1, " 300", "", "2TPN", "300p"},
      {1, 5, 2, 0, "  300", "", "HEB", "300"},
      {1, 6, 6, 0, " 20,0", " 2,3", nullptr, ""},
      {2, 0, 0, 0, " 50x32x2", "", "CGa", "50x32x2"},
      {2, 0, 1, 0, " 50x40x4", "", "CGb", "50x40x4"},
      {2, 0, 2, 0, " 80x80", " 2,00", "CG4", "80x80x2,00"},
      {2, 0, 2, 1, " 100x80*", " 2,50", "CG4", "100x80*x2,50"},
      {2, 0, 3, 0, " 30", " 2,0", "KRga", "30x2,0"},
      {2, 0, 6, 0, " 50x40", " 4", "KNgb", "50x40x4"},
      {2, 0, 7, 0, " 40x20", " 2,5", "K3G", "40x20x2,5"},
      {2, 0, 8, 0, " 180x70x60x20", " 1,75", "Z4G", "180x70x60x20x1"},
      {2, 0, 8, 1, " 240x96x84x25", " 2,75", "Z4G2", "240x96x84x25x2"},
      {2, 0, 8, 0, " 300x88x72x25", " 4", "Z4G", "300x88x72x25x4"},
      {2, 0, 9, 0, " 25x40x15", " 1,5", "KAP", "25x40x15x1,5"},
      {2, 0, 10, 0, " 40", " 2,5", "RKg", "40x2,5"},
      {2, 0, 11, 0, " 50x30", " 2", "RPg", "50x30x2"},
      {4, 0, 0, 0, " 100", " 10", nullptr, ""},
  };
  for (const KeyCase& c : cases) {
    TSectionDefRec def;
    def.Page = c.page;
    def.Family = c.family;
    def.Variant = c.variant;
    def.Option1 = c.option1;
    def.Params[0] = c.first;
    def.Params[1] = c.second;
    const auto key = catalogueKey(def);
    const std::string where = std::to_string(c.page) + "/" + std::to_string(c.family) + "/" +
                              std::to_string(c.variant) + " \"" + c.first + "\" \"" + c.second + "\"";
    if (c.code == nullptr) {
      EXPECT_FALSE(key) << where;
      continue;
    }
    ASSERT_TRUE(key) << where;
    EXPECT_EQ(key->typeCode, c.code) << where;
    EXPECT_EQ(key->designation, c.designation) << where;
  }
}

// A set's profile is looked up under the key of its family and source; the
// sets' seventh I-beam series is the GOST one.
TEST(CatalogueKey, KeysOfTheSetsProfiles) {
  struct SetCase {
    int family, source, variant, option1;
    const char* first;
    const char* second;
    const char* code;
    const char* designation;
  };
  const SetCase cases[] = {
      {0, 0, 0, 1, " 200", "", "2TPN", "200p"},       {0, 0, 1, 0, " 200", "", "IPE", "200"},
      {0, 0, 4, 0, "  140", "", "HEB", "140"},        {0, 0, 6, 0, " 10", "", "2TGO", "10"},
      {0, 1, 1, 0, " 300", "  2", "HKS", "300-2"},    {1, 0, 0, 1, "  80", "", "CPN", "80p"},
      {1, 0, 3, 0, " 100", "", "UAE", "100"},         {1, 1, 2, 0, " 80x80", " 2,00", "CG4", "80x80x2,00"},
      {2, 0, 0, 0, " 100", " 10", "KWR", "100x10"},   {3, 0, 0, 0, " 100x50", " 8", "KWN", "100x50x8"},
      {4, 0, 0, 0, " 21,3", " 2,0", nullptr, ""},
  };
  for (const SetCase& c : cases) {
    TSectionDefRec def;
    def.Page = pageCode(SectionPage::Sets);
    def.Family = c.family, def.Option2 = c.source, def.Variant = c.variant, def.Option1 = c.option1;
    def.Params[0] = c.first, def.Params[1] = c.second;
    const auto key = catalogueKey(def);
    SCOPED_TRACE(std::string(c.first) + " family " + std::to_string(c.family));
    ASSERT_EQ(key.has_value(), c.code != nullptr);
    if (!key) continue;
    EXPECT_EQ(key->typeCode, c.code);
    EXPECT_EQ(key->designation, c.designation);
  }
}

TEST(CatalogueKey, EveryListEntryHasItsOwnKey) {
  std::set<std::pair<std::string, std::string>> keys;
  std::size_t count = 0;
  for (const CatalogueEntry& entry : catalogueEntries()) {
    const auto key = catalogueKey(entry.definition);
    ASSERT_TRUE(key) << entry.series << " \"" << entry.definition.Params[0] << "\"";
    EXPECT_TRUE(keys.insert({key->typeCode, key->designation}).second)
        << "twice: " << key->typeCode << " " << key->designation;
    EXPECT_EQ(key->designation.find(' '), std::string::npos) << key->designation;
    ++count;
  }
  EXPECT_EQ(keys.size(), count);
}

// The lists as the pages show them: counts, and the entries whose blanks and
// commas the keys depend on.
TEST(ProfileDesignations, ListsAsWritten) {
  EXPECT_EQ(kNormalIBeamSizes.size(), 22u);
  EXPECT_EQ(kHeSizes.size(), 24u);
  EXPECT_EQ(kHeSizes.back(), " 1000");
  EXPECT_EQ(kHeSizes.front(), "  100");
  EXPECT_EQ(kGostChannelSizes[1], " 6,5");
  EXPECT_EQ(kSeamlessTubeDiameters.size(), 39u);
  EXPECT_EQ(kWeldedTubeDiameters.size(), 49u);
  EXPECT_EQ(kWeldedTubeDiameters[37], " 457");
  EXPECT_EQ(secondListOf(kHdSuffixes, " 260")[2], "  93");
  EXPECT_EQ(secondListOf(kHdSuffixes, " 400").back(), "1086");
  EXPECT_EQ(secondListOf(kHpSuffixes, " 220").front(), "57,2");
  EXPECT_EQ(secondListOf(kEqualAngleThicknesses, " 200").size(), 8u);
  EXPECT_TRUE(secondListOf(kEqualAngleThicknesses, " 201").empty());

  const DesignationList walls = tubeWalls(kSeamlessTubeWalls, " 159,0");
  ASSERT_EQ(walls.size(), 13u);
  EXPECT_EQ(walls.front(), " 4,5");
  EXPECT_EQ(walls.back(), " 17,5");
  EXPECT_EQ(tubeWalls(kWeldedTubeWalls, " 2020").back(), " 17,5");
  EXPECT_EQ(tubeWalls(kWeldedTubeWalls, " 457").front(), " 5,0");

  EXPECT_EQ(IksVariantCount[4], 16);
  EXPECT_EQ(IkshVariantCount[11], 8);
  EXPECT_EQ(hksVariantCount(" 400"), 6);
  EXPECT_EQ(hksVariantCount(" 450"), 5);
  EXPECT_EQ(wtFlangeCount(" 1000"), 16);
  EXPECT_EQ(wtWebs(" 1250").front(), " 2.5");

  EXPECT_EQ(coldFormedDesignations(0).size(), 48u);
  EXPECT_EQ(coldFormedDesignations(9).size(), 18u);
  const DesignationList zees = coldFormedThicknesses(8, " 180x70x60x20");
  ASSERT_EQ(zees.size(), 2u);
  EXPECT_EQ(zees[1], " 1,75");
  EXPECT_EQ(coldFormedThicknesses(2, " 220x80").size(), 3u);
  EXPECT_EQ(coldFormedThicknesses(5, " 50x35").size(), 2u);
  EXPECT_TRUE(coldFormedThicknesses(0, " 50x32x2").empty());
}

TEST(ProfileDesignations, ThinnedAndCastellatedChoices) {
  std::vector<std::string_view> thinned;
  for (std::size_t k = 0; k < kNormalIBeamSizes.size(); ++k)
    if (ThinnedAvailableIBeams[k]) thinned.push_back(kNormalIBeamSizes[k]);
  EXPECT_EQ(thinned, (std::vector<std::string_view>{" 200", " 220", " 240", " 260", " 300", " 340", " 360", " 400",
                                                    " 450", " 500"}));
  EXPECT_FALSE(ThinnedAvailableChannels[4]);  // "  65"
  EXPECT_TRUE(ThinnedAvailableChannels[5]);   // "  80"

  const auto moved = [](CastellatedSeries s, std::string_view from) {
    const DesignationList list = castellatedList(s);
    const auto at = static_cast<std::size_t>(std::ranges::find(list, from) - list.begin());
    return list[castellatedParentIndex(s, at)];
  };
  EXPECT_EQ(moved(CastellatedSeries::Normal, "  80"), " 140");
  EXPECT_EQ(moved(CastellatedSeries::Normal, " 280"), " 300");
  EXPECT_EQ(moved(CastellatedSeries::Normal, " 475"), " 500");
  EXPECT_EQ(moved(CastellatedSeries::Normal, " 260"), " 260");
  EXPECT_EQ(moved(CastellatedSeries::Ipe, " 100"), " 140");
  EXPECT_EQ(moved(CastellatedSeries::Heb, "  120"), "  140");
  EXPECT_EQ(moved(CastellatedSeries::Heb, " 1000"), "  500");
  EXPECT_EQ(moved(CastellatedSeries::Heb, "  550"), "  500");
}

}  // namespace
}  // namespace tarvo::deded

#include "deded/engine/section_state.h"

#include <gtest/gtest.h>

namespace tarvo::deded {
namespace {

TSectionDefRec definition() {
  TSectionDefRec def;
  def.Page = 4;
  def.Family = 2;
  def.Variant = 1;
  def.Option3 = 1;
  def.Params = {"120 mm", "8 mm", "", "", "", "", "", "", "x"};
  return def;
}

TEST(SectionDefinition, ListIndicesTakeNoPartButEveryTextDoes) {
  const TSectionDefRec def = definition();
  TSectionDefRec other = def;
  other.ListIndex1 = 7;
  other.ListIndex2 = 3;
  EXPECT_TRUE(CompareDefinitions(def, other));
  other = def;
  other.Params[8] += "y";
  EXPECT_FALSE(CompareDefinitions(def, other));
  other = def;
  other.ForceRebuild = 1;
  EXPECT_FALSE(CompareDefinitions(def, other));
  other = def;
  other.Option2 = 1;
  EXPECT_FALSE(CompareDefinitions(def, other));
}

TEST(SectionDefinition, FirstTextIsCutToTheFileField) {
  for (const auto& [typed, stored] : {std::pair{"12345678901", "1234567890"}, std::pair{"ąęćłńóśźż12345", "ąęćłńóśźż1"},
                                      std::pair{"1234567890", "1234567890"}, std::pair{" 100x100x11", "100x100x11"},
                                      std::pair{" 300", " 300"}}) {
    TSectionDefRec def = definition();
    def.Params[0] = typed;
    TSectionFileRec rec;
    copyDefinitionToRecord(def, rec);
    EXPECT_EQ(rec.Params[0], stored) << typed;
    EXPECT_EQ(rec.Params[1], "8 mm");
    EXPECT_EQ(rec.Page, 4);
    EXPECT_EQ(rec.Option3, 1);
  }
}

}  // namespace
}  // namespace tarvo::deded

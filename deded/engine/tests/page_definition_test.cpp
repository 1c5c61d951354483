#include "deded/engine/page_definition.h"

#include <gtest/gtest.h>

namespace tarvo::deded {
namespace {

PageControls rolled(int family, int variant, int listIndex) {
  PageControls c;
  c.index = {{"RadioGroupWalc", family}, {"RadioGroupTypWalc", variant}, {"RadioGroupCienki", 1},
             {"RadioGroupWalcZet", 2}, {"ComboBoxWalc", listIndex}, {"ComboBoxWalc2", 3}};
  c.text = {{"ComboBoxWalc", "  IPE 300"}, {"ComboBoxWalc2", "HEB 200"}};
  return c;
}

TEST(PageDefinition, RolledPage) {
  struct Case {
    int family, variant, listIndex;
    int option1;
    const char* second;
    std::optional<int> wallItem;
  };
  for (const Case& c : {Case{0, 8, 3, 1, "", std::nullopt}, Case{0, 8, 4, 1, "HEB 200", std::nullopt},
                        Case{6, 8, 0, 1, "", std::nullopt}, Case{0, 7, 3, 1, "HEB 200", std::nullopt},
                        Case{7, 0, 0, 2, "HEB 200", std::nullopt}, Case{8, 0, 4, 1, "HEB 200", 0},
                        Case{8, 0, 5, 1, "HEB 200", 1}}) {
    const PageDefinition out = definitionFromPage(0, rolled(c.family, c.variant, c.listIndex), {}, false);
    const TSectionDefRec& d = out.definition;
    EXPECT_EQ(d.Page, 0);
    EXPECT_EQ(d.Family, c.family);
    EXPECT_EQ(d.Variant, c.variant);
    EXPECT_EQ(d.Option1, c.option1) << c.family;
    EXPECT_EQ(d.ListIndex1, c.listIndex);
    EXPECT_EQ(d.ListIndex2, 3);
    EXPECT_EQ(d.Params[0], "  IPE 300");
    EXPECT_EQ(d.Params[1], c.second) << c.family << "/" << c.variant << "/" << c.listIndex;
    EXPECT_EQ(out.roundTubeWallItem, c.wallItem) << c.family << "/" << c.listIndex;
  }
}

TEST(PageDefinition, WeldedPageByFamily) {
  PageControls c;
  c.index = {{"RadioGroupSpaw", 4}, {"ComboBoxSpaw", 2}, {"ComboBoxSpaw2", 6}, {"RadioGroupAzur", 2},
             {"RadioGroupCienkiSp", 1}, {"RadioGroupAzur1", 1}};
  c.text = {{"ComboBoxSpaw", "300"}, {"ComboBoxSpaw2", "12"}, {"ComboBoxSpaw3", "20"}};
  TSectionDefRec d = definitionFromPage(1, c, {}, false).definition;
  EXPECT_EQ(d.Variant, 4);
  EXPECT_EQ(d.Params[1], "7");
  EXPECT_EQ(d.Params[2], "20");
  c.index["RadioGroupSpaw"] = 5;
  d = definitionFromPage(1, c, {}, false).definition;
  EXPECT_EQ(d.Variant, 2);
  EXPECT_EQ(d.Option1, 0);  // the wall choice is not shown
  EXPECT_EQ(d.Option2, 1);
  EXPECT_EQ(d.Params[1], "");
  c.available.insert("RadioGroupCienkiSp");
  EXPECT_EQ(definitionFromPage(1, c, {}, false).definition.Option1, 1);
  c.index["RadioGroupSpaw"] = 2;
  d = definitionFromPage(1, c, {}, false).definition;
  EXPECT_EQ(d.Variant, 2);
  EXPECT_EQ(d.Params[1], "12");
  EXPECT_EQ(d.Params[2], "");
}

TEST(PageDefinition, ShapesPageTextsByFamily) {
  PageControls c;
  for (const char* edit : {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg", "EditLd"})
    c.text[edit] = edit;
  struct Case {
    int family, variant;
    std::array<const char*, 8> params;
  };
  for (const Case& k :
       {Case{0, 1, {"EditH", "EditT", "", "", "", "", "", ""}}, Case{1, 0, {"EditH", "", "", "", "", "", "", ""}},
        Case{1, 1, {"EditH", "EditT", "", "", "", "", "", ""}},
        Case{2, 0, {"EditH", "EditT", "EditS", "", "EditGg", "", "", ""}},
        Case{4, 2, {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg", "EditLd"}},
        Case{4, 1, {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "", ""}},
        Case{5, 0, {"EditH", "EditT", "EditS", "EditW", "EditGg", "", "EditGd", ""}},
        Case{5, 1, {"EditH", "EditT", "EditS", "EditW", "EditGg", "EditGd", "EditLg", "EditLd"}},
        Case{6, 0, {"EditS", "EditGd", "EditW", "EditLg", "EditGg", "", "", ""}},
        Case{7, 0, {"EditS", "EditGd", "EditW", "", "EditGg", "", "", ""}}}) {
    c.index = {{"RadioGroupProste", k.family}, {"RadioGroupProsteTyp", k.variant}};
    const TSectionDefRec d = definitionFromPage(4, c, {}, false).definition;
    for (std::size_t p = 0; p < 8; ++p) EXPECT_EQ(d.Params[p], k.params[p]) << k.family << "/" << k.variant << " " << p;
    EXPECT_EQ(d.Variant, k.family == 1 || k.family == 2 || k.family == 4 || k.family == 5 ? k.variant : 0);
  }
}

TEST(PageDefinition, TextsAreCutAndTheDefinitionStartsEmpty) {
  PageControls c;
  c.index = {{"RadioGroupProste", 0}};
  c.text = {{"EditH", "123456789012345678"}, {"EditT", "123456789012345"}};
  TSectionDefRec current;
  current.Option3 = 7;
  current.Params[8] = "stare";
  TSectionDefRec d = definitionFromPage(4, c, current, false).definition;
  EXPECT_EQ(d.Params[0], "12345678901234");
  EXPECT_EQ(d.Params[1], "1234567890");
  EXPECT_EQ(d.Option3, 0);
  EXPECT_EQ(d.Params[8], "");
  d = definitionFromPage(4, c, current, true).definition;  // "Wzory ścisłe" shown
  EXPECT_EQ(d.Option3, 7);
  d = definitionFromPage(3, c, current, false).definition;  // the sets page keeps its own fields
  EXPECT_EQ(d.Option3, 7);
  EXPECT_EQ(d.Page, 3);
  EXPECT_EQ(d.Params[8], "stare");
}

TEST(PageDefinition, CompositeCommandsAndTimberRebuildEveryTime) {
  PageControls c;
  c.text = {{"EditXD", "5"}, {"EditYD", "0"}, {"EditObrotD", "90"}};
  c.checked = {{"MirrorX", true}, {"ForceRebuild", true}};
  TSectionDefRec d = definitionFromPage(6, c, {}, false).definition;
  EXPECT_EQ(d.Params[2], "5");
  EXPECT_EQ(d.Params[4], "90");
  EXPECT_EQ(d.MirrorX, 1);
  EXPECT_EQ(d.MirrorY, 0);
  EXPECT_EQ(d.ForceRebuild, 1);

  PageControls timber;
  timber.text = {{"EditH1", "h1"}, {"EditB1", "b1"}, {"EditH2", "h2"}, {"EditB2", "b2"},
                 {"EditB3", "b3"}, {"EditH3", "h3"}, {"EditAdr", "adr"}};
  for (const auto& [family, sixth, ninth, force] :
       {std::tuple{0, "", "", 0}, std::tuple{5, "b3", "adr", 1}, std::tuple{6, "b1", "", 1}, std::tuple{8, "", "adr", 1}}) {
    timber.index = {{"RadioGroupDrewno", family}};
    d = definitionFromPage(8, timber, {}, false).definition;
    EXPECT_EQ(d.Params[5], sixth) << family;
    EXPECT_EQ(d.Params[8], ninth) << family;
    EXPECT_EQ(d.ForceRebuild, force) << family;
  }
}

TEST(PageDefinition, ConcreteFlangedShapes) {
  PageControls c;
  for (const char* edit : {"EditHz", "EditBz", "EditSgz", "EditSdz", "EditGz", "EditDz", "EditHgz", "EditHdz"})
    c.text[edit] = edit;
  c.index = {{"RadioGroupZelbet", 6}};
  const TSectionDefRec d = definitionFromPage(9, c, {}, false).definition;
  EXPECT_EQ(d.Params, (std::array<std::string, 9>{"EditHz", "EditBz", "EditSgz", "EditSdz", "EditGz", "EditDz",
                                                  "EditHgz", "EditHdz", ""}));
  c.index = {{"RadioGroupZelbet", 1}};
  EXPECT_EQ(definitionFromPage(9, c, {}, false).definition.Params[1], "EditBz");
}

}  // namespace
}  // namespace tarvo::deded

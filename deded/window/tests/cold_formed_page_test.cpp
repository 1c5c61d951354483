// The page " Gięte " driven through its handlers.

#include <gtest/gtest.h>

#include "deded/window/tests/catalogue_window_fixture.h"

namespace tarvo::deded {
namespace {

using test::texts;

class ColdFormedPage : public test::CataloguePage {
 protected:
  ColdFormedPage() : CataloguePage(SectionPage::ColdFormed) {}
  void chooseKind(int kind) { win().coldFormedPage().RadioGroupGiete->clickItem(kind); }
  void chooseDesignation(const char* entry) {
    const int index = win().coldFormedPage().ComboBoxGiete->items().indexOf(QString::fromUtf8(entry));
    ASSERT_GE(index, 0) << entry;
    win().coldFormedPage().ComboBoxGiete->chooseItem(index);
  }
};

TEST_F(ColdFormedPage, PlainChannelsHaveNoThicknessList) {
  for (int kind : {1, 0}) {
    chooseKind(kind);
    EXPECT_TRUE(win().coldFormedPage().Label13->isHidden()) << kind;
    EXPECT_TRUE(win().coldFormedPage().ComboBoxGiete2->isHidden()) << kind;
    chooseDesignation(" 50x40x4");
    EXPECT_EQ(definition().Params[0], " 50x40x4") << kind;
    EXPECT_EQ(definition().Params[1], "") << kind;
    EXPECT_EQ(definition().Variant, kind);
  }
  EXPECT_EQ(win().coldFormedPage().Label14->text(), "PN-73/H-93460-03");
}

TEST_F(ColdFormedPage, ThicknessListsByDesignation) {
  const struct {
    int kind;
    const char* designation;
    QStringList thicknesses;
  } cases[] = {
      {2, " 100x80*", texts({" 2,50"})},
      {2, " 220x80", texts({" 2,50", " 2,75", " 3,00"})},
      {8, " 240x96x84x25", texts({" 3", " 2,75"})},
      {10, " 60", texts({" 2", " 2,5", " 3", " 4", " 5"})},
      {10, " 130", texts({" 4", " 5", " 6"})},
      {9, " 60x57x25", texts({" 3,5"})},
  };
  for (const auto& c : cases) {
    chooseKind(c.kind);
    EXPECT_FALSE(win().coldFormedPage().Label13->isHidden());
    win().coldFormedPage().ComboBoxGiete2->chooseItem(win().coldFormedPage().ComboBoxGiete2->count() - 1);
    chooseDesignation(c.designation);
    EXPECT_EQ(win().coldFormedPage().ComboBoxGiete2->items(), c.thicknesses) << c.designation;
    EXPECT_EQ(win().coldFormedPage().ComboBoxGiete2->itemIndex(), 0) << c.designation;
    EXPECT_EQ(definition().Params[1], c.thicknesses.first().toStdString()) << c.designation;
  }
}

TEST_F(ColdFormedPage, SingleOrDoubleAcrossKinds) {
  chooseKind(8);
  ASSERT_FALSE(win().coldFormedPage().RadioGroup4C->isHidden());
  win().coldFormedPage().RadioGroup4C->clickItem(1);
  EXPECT_EQ(definition().Option1, 1);
  chooseKind(2);
  EXPECT_EQ(win().coldFormedPage().RadioGroup4C->itemIndex(), 0);
  EXPECT_EQ(definition().Option1, 0);
  win().coldFormedPage().RadioGroup4C->clickItem(1);
  chooseKind(8);
  EXPECT_EQ(win().coldFormedPage().RadioGroup4C->itemIndex(), 1);
  EXPECT_EQ(definition().Option1, 1);
  chooseKind(3);
  EXPECT_TRUE(win().coldFormedPage().RadioGroup4C->isHidden());
  EXPECT_EQ(definition().Option1, 0);
}

}  // namespace
}  // namespace tarvo::deded

// The page " Gięte " driven through its handlers.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "deded/window/tests/catalogue_window_fixture.h"

namespace tarvo::deded {
namespace {

using test::texts;

// Choices go through the radio group and the drop-down list, so the page's own handlers run and
// fill the definition that the tests read. A kind is its position in the radio group, and the same
// number is expected in Variant.
class ColdFormedPage : public test::CataloguePage {
 protected:
  ColdFormedPage() : CataloguePage(SectionPage::ColdFormed) {}
  void chooseKind(int kind) { win().coldFormedPage().RadioGroupGiete->clickItem(kind); }
  void chooseDesignation(const char* entry) {
    const int index = win().coldFormedPage().ComboBoxGiete->items().indexOf(QString::fromUtf8(entry));
    // An absent entry is reported by name, and chooseItem is not reached with -1.
    ASSERT_GE(index, 0) << entry;
    win().coldFormedPage().ComboBoxGiete->chooseItem(index);
  }
};

TEST_F(ColdFormedPage, PlainChannelsHaveNoThicknessList) {
  // Kind 0 comes last because the label checked after the loop belongs to the kind still pressed
  // then.
  for (int kind : {1, 0}) {
    chooseKind(kind);
    EXPECT_TRUE(win().coldFormedPage().Label13->isHidden()) << kind;
    EXPECT_TRUE(win().coldFormedPage().ComboBoxGiete2->isHidden()) << kind;
    chooseDesignation(" 50x40x4");
    // The thickness is already part of the designation, the 4 in 50x40x4, so the second parameter
    // stays empty.
    EXPECT_EQ(definition().Params[0], " 50x40x4") << kind;
    EXPECT_EQ(definition().Params[1], "") << kind;
    EXPECT_EQ(definition().Variant, kind);
  }
  EXPECT_EQ(win().coldFormedPage().Label14->text(), "PN-73/H-93460-03");
}

// The thicknesses keep the catalogue's order, which need not rise: 240x96x84x25 offers 3 before
// 2,75, and so opens on 3.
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
    // Moving to the last thickness first makes the later check for index 0 meaningful: choosing a
    // designation must bring the list back to its first entry.
    win().coldFormedPage().ComboBoxGiete2->chooseItem(win().coldFormedPage().ComboBoxGiete2->count() - 1);
    chooseDesignation(c.designation);
    EXPECT_EQ(win().coldFormedPage().ComboBoxGiete2->items(), c.thicknesses) << c.designation;
    EXPECT_EQ(win().coldFormedPage().ComboBoxGiete2->itemIndex(), 0) << c.designation;
    // The definition takes the entry's text as it stands, with leading space and decimal comma,
    // not a number.
    EXPECT_EQ(definition().Params[1], c.thicknesses.first().toStdString()) << c.designation;
  }
}

TEST_F(ColdFormedPage, SingleOrDoubleAcrossKinds) {
  chooseKind(8);
  ASSERT_FALSE(win().coldFormedPage().RadioGroup4C->isHidden());
  win().coldFormedPage().RadioGroup4C->clickItem(1);
  EXPECT_EQ(definition().Option1, 1);
  // The 1 chosen for kind 8 must not carry over to kind 2, which opens on 0.
  chooseKind(2);
  EXPECT_EQ(win().coldFormedPage().RadioGroup4C->itemIndex(), 0);
  EXPECT_EQ(definition().Option1, 0);
  win().coldFormedPage().RadioGroup4C->clickItem(1);
  chooseKind(8);
  EXPECT_EQ(win().coldFormedPage().RadioGroup4C->itemIndex(), 1);
  EXPECT_EQ(definition().Option1, 1);
  // Kind 3 offers no such choice. Option1 must drop to 0 although 1 was set last, or a hidden
  // setting would still reach the definition.
  chooseKind(3);
  EXPECT_TRUE(win().coldFormedPage().RadioGroup4C->isHidden());
  EXPECT_EQ(definition().Option1, 0);
}

// The tab's show runs once after the user's click, so a first kind the
// catalogue lacks answers once; the kinds it has open on a described entry.
TEST(ColdFormedTab, ALeftOutKindSaysSoOnceWhenTheTabIsClicked) {
  // The window stands alone here, without the page fixture, because the catalogue must be
  // rewritten before the tab is first shown. The file lies in this window's own folder, so other
  // tests keep theirs.
  test::CatalogueWindow w;
  std::vector<TProfileRec> withoutCga;
  for (const TProfileRec& r : test::testCatalogue())
    if (r.typeCode != "CGa") withoutCga.push_back(r);
  ASSERT_TRUE(TypedFile<TProfileRec>(w.installFolder() / kCatalogueFileName).rewrite(withoutCga));
  QStringList lines;
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      // The text is stored in a list that outlives the dialog, so it can be compared after the
      // script has ended.
      lines << d.findChild<QLabel*>("PanelOpis")->text();
      pressButton(d, "ButtonOK");
    });
    w.win().PageControl1->tabBar()->setCurrentIndex(pageCode(SectionPage::ColdFormed));
    // The single queued step takes the expected message; a second one would turn up here.
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(", ").toStdString();
  }
  EXPECT_EQ(lines, QStringList{"Nie ma opisu takiego przekroju"});
  // The message does not hold back the change of page.
  EXPECT_EQ(w.win().state().PageState, pageCode(SectionPage::ColdFormed));

  // A new script with no steps: a message from any of the kinds clicked below would be left in its
  // unanswered list.
  ModalDialogScript none;
  w.win().coldFormedPage().RadioGroupGiete->clickItem(1);  // CGb
  EXPECT_TRUE(w.win().lastBuild().result.built);
  EXPECT_EQ(w.win().coldFormedPage().ComboBoxGiete->chosenText(), " 50x40x4");
  w.win().coldFormedPage().RadioGroupGiete->clickItem(4);  // KRgb: 40 x 4 is the first it has
  EXPECT_TRUE(w.win().lastBuild().result.built);
  EXPECT_EQ(w.win().coldFormedPage().ComboBoxGiete2->chosenText(), " 4");
  w.win().coldFormedPage().RadioGroupGiete->clickItem(11);  // RPg
  EXPECT_TRUE(w.win().lastBuild().result.built);
  EXPECT_EQ(w.win().LabelNazwa->text(), "R 50x30x2");
  EXPECT_TRUE(none.unanswered().isEmpty()) << none.unanswered().join(", ").toStdString();
}

}  // namespace
}  // namespace tarvo::deded

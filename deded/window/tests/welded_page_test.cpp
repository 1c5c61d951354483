// The page "Spawane" driven through its handlers. Only the castellated
// parent IPE 300 of the test's catalogue has castellated values; the welded
// series are left out of the shipped catalogue, so their lists are checked
// and their builds answer that the profile is not described.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <cstdlib>

#include "deded/window/tests/catalogue_window_fixture.h"

namespace tarvo::deded {
namespace {

using test::texts;

class WeldedPage : public test::CataloguePage {
 protected:
  WeldedPage() : CataloguePage(SectionPage::Welded) {}
  void chooseFamily(int family) { win().weldedPage().RadioGroupSpaw->clickItem(family); }
  void chooseDesignation(const char* entry) {
    const int index = win().weldedPage().ComboBoxSpaw->items().indexOf(QString::fromUtf8(entry));
    ASSERT_GE(index, 0) << entry;
    win().weldedPage().ComboBoxSpaw->chooseItem(index);
  }
};

// The catalogue has no IPBS, HKS, IKS or IKSH: a first visit opens on the
// first family it describes, the thin-web girder, built without a message;
// a family without records still answers when chosen.
TEST_F(WeldedPage, FirstVisitOpensOnASectionTheCatalogueHas) {
  EXPECT_EQ(messages(), 0);
  EXPECT_EQ(win().weldedPage().RadioGroupSpaw->itemIndex(), 4);
  EXPECT_EQ(win().weldedPage().Label9->text(), "WT");
  EXPECT_EQ(definition().Family, 4);
  ASSERT_TRUE(win().lastBuild().result.built);
  EXPECT_GT(win().state().CurrentProps.A, 0);
  EXPECT_EQ(win().state().CurrentProps.Name.rfind("WT", 0), 0u) << win().state().CurrentProps.Name;
  EXPECT_FALSE(win().LabelWF->text().isEmpty());

  chooseFamily(0);
  EXPECT_FALSE(win().lastBuild().result.built);
  EXPECT_EQ(messages(), 1);
  // Leaving and coming back keeps the new section's first choice.
  win().showPage(pageCode(SectionPage::Shapes));
  win().showPage(pageCode(SectionPage::Welded));
  EXPECT_EQ(win().weldedPage().RadioGroupSpaw->itemIndex(), 4);
  EXPECT_TRUE(win().lastBuild().result.built);
  EXPECT_EQ(messages(), 1);
}

TEST_F(WeldedPage, CastellatedNormalSizesMoveToTheAllowedOnes) {
  chooseFamily(5);
  EXPECT_FALSE(win().weldedPage().RadioGroupAzur->isHidden());
  EXPECT_FALSE(win().weldedPage().RadioGroupAzur1->isHidden());
  EXPECT_FALSE(win().weldedPage().RadioGroupCienkiSp->isHidden());
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw->chosenText(), " 140");  // the first allowed size
  const struct {
    const char* chosen;
    const char* kept;
    bool thinned;
  } cases[] = {{" 280", " 300", true}, {"  80", " 140", false}, {" 550", " 550", false}, {" 425", " 450", true}};
  for (const auto& c : cases) {
    chooseDesignation(c.chosen);
    EXPECT_EQ(win().weldedPage().ComboBoxSpaw->chosenText(), c.kept) << c.chosen;
    EXPECT_EQ(win().weldedPage().RadioGroupCienkiSp->isEnabled(), c.thinned) << c.chosen;
    EXPECT_EQ(definition().Params[0], c.kept) << c.chosen;
  }
}

TEST_F(WeldedPage, CastellatedHebAndIpe) {
  chooseFamily(5);
  win().weldedPage().RadioGroupAzur->clickItem(2);
  EXPECT_TRUE(win().weldedPage().RadioGroupCienkiSp->isHidden());
  chooseDesignation("  800");
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw->chosenText(), "  500");
  EXPECT_EQ(definition().Variant, 2);

  // IPE 300 of the test's catalogue carries castellated values: the high
  // cut takes its height, area and mass.
  win().weldedPage().RadioGroupAzur->clickItem(1);
  chooseDesignation(" 300");
  win().weldedPage().RadioGroupAzur1->clickItem(1);
  EXPECT_EQ(definition().Option2, 1);
  ASSERT_TRUE(win().lastBuild().result.built);
  EXPECT_FLOAT_EQ(static_cast<float>(win().state().CurrentProps.A), test::kCastellatedIpe300[5]);
  EXPECT_EQ(win().state().CurrentProps.Name.rfind("AW ", 0), 0u) << win().state().CurrentProps.Name;
}

TEST_F(WeldedPage, ThinWebGirderLists) {
  chooseFamily(4);
  EXPECT_FALSE(win().weldedPage().Label10->isHidden());
  EXPECT_EQ(win().weldedPage().Label10->text(), QString::fromUtf8("Grubość środnika"));
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->count(), 12);
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw3->items(), texts({" 2.0", " 2.5"}));
  // The label shows whole, clear of the controls beside it and of the
  // sketch, which lies over the page from the window.
  const QLabel* label = win().weldedPage().Label10;
  const QFontMetrics metrics(label->font());
  const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
  const QRect needed = metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 1000), flags, label->text());
  EXPECT_LE(needed.width(), label->contentsRect().width());
  EXPECT_LE(needed.height(), label->contentsRect().height());
  const QRect area(label->geometry().topLeft(), needed.size());
  for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (other != label && other->isVisibleTo(label->parentWidget()))
      EXPECT_FALSE(area.intersects(other->geometry())) << other->objectName().toStdString();
  const QRect inWindow(label->parentWidget()->mapTo(&win(), area.topLeft()), area.size());
  EXPECT_FALSE(inWindow.intersects(win().PanelSzkic->geometry()));
  if (const char* pictures = std::getenv("TARVO_PICTURES")) win().grab().save(QString(pictures) + "/welded_wt.png");
  chooseDesignation(" 1250");
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->count(), 19);
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw3->items(), texts({" 2.5", " 3.0"}));
  win().weldedPage().ComboBoxSpaw2->chooseItem(16);
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->chosenText(), " 350x30");
  EXPECT_EQ(definition().Params[1], "17");
  win().weldedPage().ComboBoxSpaw3->chooseItem(1);
  EXPECT_EQ(definition().Params[2], " 3.0");
  // The catalogue keys the girder as the page does: its area is the two
  // 350 x 30 flanges'.
  ASSERT_TRUE(win().lastBuild().result.built);
  EXPECT_NEAR(win().state().CurrentProps.A, 2 * 350 * 30 / 100.0, 1e-4);
  chooseDesignation(" 750");
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->count(), 16);
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw3->items(), texts({" 2.0", " 2.5", " 3.0"}));
}

TEST_F(WeldedPage, VariantCounts) {
  const struct {
    int family;
    const char* size;
    int variants;
  } cases[] = {{2, " 600", 2}, {3, " 600", 4}, {2, " 1000", 16}, {3, " 1400", 11},
               {1, " 450", 5}, {1, " 400", 6}, {1, " 300", 6},   {1, " 550", 5}};
  for (const auto& c : cases) {
    chooseFamily(c.family);
    chooseDesignation(c.size);
    ASSERT_EQ(win().weldedPage().ComboBoxSpaw2->count(), c.variants) << c.family << c.size;
    EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->items().first(), "  1");
    EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->itemIndex(), 0);
    EXPECT_EQ(definition().Params[1], "  1");
  }
}

TEST_F(WeldedPage, WeldedTubeWalls) {
  chooseFamily(6);
  EXPECT_FALSE(win().weldedPage().Label16->isHidden());
  EXPECT_EQ(win().weldedPage().Label7->text(), "PN-79/H-74244");
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->items(), texts({" 2,3", " 2,6", " 2,9"}));
  chooseDesignation(" 2020");
  EXPECT_EQ(win().weldedPage().ComboBoxSpaw2->items(), texts({" 10,0", " 11,0", " 12,5", " 14,2", " 16,0", " 17,5"}));
  EXPECT_TRUE(win().lastBuild().result.built);
}

TEST_F(WeldedPage, CastellatedGroupsKeepTheirIndicesAcrossFamiliesAndVisits) {
  chooseFamily(5);
  win().weldedPage().RadioGroupAzur->clickItem(1);
  win().weldedPage().RadioGroupAzur1->clickItem(1);
  chooseFamily(0);
  EXPECT_TRUE(win().weldedPage().RadioGroupAzur->isHidden());
  win().showPage(pageCode(SectionPage::Shapes));
  win().showPage(pageCode(SectionPage::Welded));
  chooseFamily(5);
  EXPECT_EQ(win().weldedPage().RadioGroupAzur->itemIndex(), 1);
  EXPECT_EQ(win().weldedPage().RadioGroupAzur1->itemIndex(), 1);
  EXPECT_EQ(definition().Variant, 1);
  EXPECT_EQ(definition().Option2, 1);
}

}  // namespace
}  // namespace tarvo::deded

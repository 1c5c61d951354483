// The page "Użebrowanie": the plate's three numbers and a rib brought back
// from "Proste", placed afresh at every rebuild.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

class RibbedPage : public ::testing::Test {
 protected:
  void SetUp() override { win().showPage(pageCode(SectionPage::RibbedPlate)); }
  TDeded& win() { return w_.window(); }
  SectionState& state() { return win().state(); }
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
    edit->typeKey(kEnterKey);
  }
  // A rectangle rib 100 high and 10 wide from "Proste".
  void addRib() {
    win().ribbedPage().SpeedButtonProste->click();
    ASSERT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::Shapes));
    win().ButtonOK->click();
    ASSERT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::RibbedPlate));
  }
  const TSectionFileRec& rib() { return state().SectionFigures[2]; }
  DedededWindow w_;
};

TEST_F(RibbedPage, PlateNumbersFollowEachOther) {
  EXPECT_EQ(win().ribbedPage().EditGrubosc->text(), "10 mm");
  EXPECT_EQ(win().ribbedPage().EditSzerokosc->text(), "300 mm");
  EXPECT_EQ(win().ribbedPage().EditKrotnosc->text(), "30x");
  EXPECT_TRUE(win().ribbedPage().SpeedButtonUsunZebro->isHidden());
  type(win().ribbedPage().EditGrubosc, "12");
  EXPECT_EQ(win().ribbedPage().EditSzerokosc->text(), "360 mm");
  type(win().ribbedPage().EditGrubosc, "10");
  type(win().ribbedPage().EditSzerokosc, "250");
  EXPECT_EQ(win().ribbedPage().EditKrotnosc->text(), "25x");
  win().ribbedPage().UpDownKrotnosc->click(UpDownButton::Up);
  EXPECT_EQ(win().ribbedPage().EditKrotnosc->text(), "26");
  EXPECT_EQ(win().ribbedPage().EditSzerokosc->text(), "260 mm");
  win().ribbedPage().UpDownGrBlachy->click(UpDownButton::Up);
  EXPECT_EQ(win().ribbedPage().EditGrubosc->text(), "11 mm");
}

TEST_F(RibbedPage, RibIsCentredAndFollowsThePlate) {
  addRib();
  ASSERT_EQ(state().FigureCount, 2);
  EXPECT_NEAR(rib().Props.Xc, 0, 1e-9);
  EXPECT_NEAR(rib().Props.Yc, -55, 1e-9);
  EXPECT_EQ(state().CurrentProps.Alpha, 0);
  EXPECT_NEAR(state().CurrentProps.A, 10, 1e-9);
  EXPECT_EQ(win().LabelF->text(), QString::fromUtf8("Aż ="));
  EXPECT_EQ(win().LabelG->text(), QString::fromUtf8("mż ="));
  EXPECT_FALSE(win().ribbedPage().SpeedButtonUsunZebro->isHidden());
  EXPECT_TRUE(win().ribbedPage().CheckBoxObrZebra->isHidden());  // not a channel

  type(win().ribbedPage().EditGrubosc, "14");
  EXPECT_NEAR(rib().Props.Yc, -57, 1e-9);
}

// "Anuluj" of a rib page rebuilds the plate with the rib it has: the rib
// stays where it was.
TEST_F(RibbedPage, CancelledRibPageAndRepeatedRebuildsKeepTheRib) {
  addRib();
  const double xc = rib().Props.Xc, yc = rib().Props.Yc;
  win().ribbedPage().SpeedButtonProste->click();
  win().SpeedButton13->click();
  ASSERT_EQ(win().PageControl1->currentIndex(), pageCode(SectionPage::RibbedPlate));
  win().RecomputeSection();
  win().RecomputeSection();
  EXPECT_NEAR(rib().Props.Xc, xc, 1e-9);
  EXPECT_NEAR(rib().Props.Yc, yc, 1e-9);
  EXPECT_NEAR(rib().Rotation, 0, 1e-12);
}

TEST_F(RibbedPage, DeletingTheRibEmptiesThePage) {
  addRib();
  ModalDialogScript script;
  script.thenPress("Tak");
  win().ribbedPage().SpeedButtonUsunZebro->click();
  EXPECT_EQ(script.answered(), QStringList{"PYTANIE"});
  EXPECT_EQ(state().FigureCount, 0);
  EXPECT_TRUE(win().ribbedPage().SpeedButtonUsunZebro->isHidden());
}

}  // namespace
}  // namespace tarvo::deded

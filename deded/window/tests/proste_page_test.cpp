#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "deded/window/radio_group.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "common/core/number_text.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

class ProstePage : public ::testing::Test {
 protected:
  void SetUp() override { win().showPage(pageCode(SectionPage::Shapes)); }
  TDeded& win() { return w_.window(); }
  // Captions and texts of the edits shown, in the order of the edits.
  std::vector<std::pair<QString, QString>> shown() {
    std::vector<std::pair<QString, QString>> out;
    for (std::size_t k = 0; k < 8; ++k)
      if (!win().prostePage().ProsteEdits[k]->isHidden()) out.push_back({win().prostePage().ProsteLabels[k]->text(), win().prostePage().ProsteEdits[k]->text()});
    return out;
  }
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
    edit->typeKey(kEnterKey);
  }
  DedededWindow w_;
};

TEST_F(ProstePage, FreshPageShowsTheRectangle) {
  using P = std::pair<QString, QString>;
  EXPECT_EQ(shown(), (std::vector<P>{{QString::fromUtf8("Wysokość"), "100 mm"}, {QString::fromUtf8("Szerokość"), "10 mm"}}));
  EXPECT_TRUE(win().prostePage().RadioGroupProsteTyp->isHidden());
  EXPECT_EQ(win().state().CurrentDefinition.Params[0], "100 mm");
  EXPECT_EQ(win().state().CurrentDefinition.Params[1], "10 mm");
  EXPECT_EQ(win().state().CurrentDefinition.Params[2], "");
}

TEST_F(ProstePage, UpDownLimits) {
  win().prostePage().EditT->setText("1 mm");
  win().prostePage().ProsteUpDowns[1]->click(UpDownButton::Down);
  EXPECT_EQ(win().prostePage().EditT->text(), "1 mm");
  win().prostePage().ProsteUpDowns[1]->click(UpDownButton::Up);
  EXPECT_EQ(win().prostePage().EditT->text(), "2 mm");

  win().prostePage().RadioGroupProste->clickItem(3);  // "Łuk"
  EXPECT_EQ(win().prostePage().EditS->text(), QString::fromUtf8("90°"));
  win().prostePage().EditS->setText(QString::fromUtf8("180°"));
  win().prostePage().ProsteUpDowns[2]->click(UpDownButton::Up);
  EXPECT_EQ(win().prostePage().EditS->text(), QString::fromUtf8("180°"));
  type(win().prostePage().EditS, "200");
  EXPECT_EQ(win().prostePage().EditS->text(), QString::fromUtf8("180°"));
}

TEST_F(ProstePage, PointCountOfACircle) {
  win().prostePage().RadioGroupProste->clickItem(1);  // "Okrągły", "Kołowy"
  ASSERT_FALSE(win().prostePage().CheckBoxScisle->isHidden());
  EXPECT_TRUE(win().prostePage().CheckBoxScisle->isChecked());
  win().prostePage().CheckBoxScisle->click();
  ASSERT_FALSE(win().prostePage().EditGg->isHidden());
  EXPECT_EQ(win().prostePage().ProsteLabels[4]->text(), QString::fromUtf8("Liczba narożników"));
  EXPECT_EQ(win().prostePage().EditGg->text(), "36");
  type(win().prostePage().EditGg, "50");
  EXPECT_EQ(win().prostePage().EditGg->text(), "36");
  type(win().prostePage().EditGg, "2");
  EXPECT_EQ(win().prostePage().EditGg->text(), "3");

  // Not a whole number: refused, and the definition stays.
  const TSectionDefRec before = win().state().CurrentDefinition;
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  type(win().prostePage().EditGg, "3.5");
  EXPECT_EQ(script.answered(), QStringList{QString::fromUtf8("BŁĄD")});
  EXPECT_EQ(win().prostePage().EditGg->text(), "3.5");
  EXPECT_TRUE(CompareDefinitions(win().state().CurrentDefinition, before));
}

TEST_F(ProstePage, ChannelNotchFollowsTheWidth) {
  win().prostePage().RadioGroupProste->clickItem(6);  // "Ceownik"
  EXPECT_EQ(win().prostePage().EditLg->text(), "70 mm");
  type(win().prostePage().EditW, "200");
  EXPECT_EQ(win().prostePage().EditW->text(), "200 mm");
  EXPECT_EQ(win().prostePage().EditLg->text(), "100 mm");
  // The channel's height goes to text 1, its web to text 2.
  EXPECT_EQ(win().state().CurrentDefinition.Params[0], "100 mm");
  EXPECT_EQ(win().state().CurrentDefinition.Params[1], "10 mm");
}

TEST_F(ProstePage, CrossShowsFourEditsThenEight) {
  win().prostePage().RadioGroupProste->clickItem(8);
  EXPECT_EQ(shown().size(), 4u);
  win().prostePage().RadioGroupProsteTyp->clickItem(1);  // "Złożony"
  EXPECT_EQ(shown().size(), 8u);
}

TEST_F(ProstePage, MinusAndLettersAreRefused) {
  for (char key : {'-', 'e', 'x'}) {
    char k = key;
    win().prostePage().dimensionKeyPress(win().prostePage().EditH, k);
    EXPECT_EQ(k, '\0') << key;
  }
  win().prostePage().EditH->typeKey('-');
  EXPECT_EQ(win().prostePage().EditH->text(), "100 mm");
}

TEST_F(ProstePage, VariableHeightPreview) {
  ASSERT_FALSE(win().prostePage().CheckBoxZmienny->isHidden());
  win().prostePage().CheckBoxZmienny->click();
  EXPECT_FALSE(win().prostePage().EditOdl->isHidden());
  EXPECT_EQ(win().prostePage().EditZmienny->text(), "10 mm/m");
  win().prostePage().EditOdl->setText("2 m");
  win().prostePage().previewVariableHeight();
  EXPECT_EQ(win().state().CurrentDefinition.Params[0], "120");
  EXPECT_EQ(win().prostePage().EditH->text(), "100 mm");  // the edit keeps the base

  // The rectangular tube varies its height, text 3.
  win().prostePage().RadioGroupProste->clickItem(2);
  win().prostePage().RadioGroupProsteTyp->clickItem(3);
  EXPECT_EQ(win().prostePage().EditS->text(), "200 mm");
  win().prostePage().CheckBoxZmienny->setChecked(true);
  win().prostePage().CheckBoxZmiennyClick();
  win().prostePage().EditOdl->setText("2 m");
  win().prostePage().previewVariableHeight();
  EXPECT_EQ(win().state().CurrentDefinition.Params[2], "220");
  EXPECT_EQ(win().state().CurrentDefinition.Params[0], "100 mm");

  // The step of the distance never goes below zero.
  win().prostePage().EditOdl->setText("0 m");
  win().prostePage().variableHeightStep(win().prostePage().EditOdl, false);
  EXPECT_EQ(win().prostePage().EditOdl->text(), "0.0 m");
}

TEST(ProstePageFirstSection, NoVariableHeightForTheFirstSection) {
  DedededWindow w({"RAMA.001"});
  w.window().showPage(pageCode(SectionPage::Shapes));
  for (int shape : {0, 1, 2, 4, 5}) {
    w.window().prostePage().RadioGroupProste->clickItem(shape);
    EXPECT_TRUE(w.window().prostePage().CheckBoxZmienny->isHidden()) << shape;
  }
}

}  // namespace
}  // namespace tarvo::deded

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/ui/fragment_choice_dialog.h"
#include "common/ui/one_line_text_dialog.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

class OneLineDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  DialogPlace place{40, 50};
};

TEST_F(OneLineDialogs, EnterAcceptsAndCancelLeavesTheText) {
  struct Case {
    const char* typed;
    bool cancel;
    bool ok;
    std::string result;
  };
  for (const Case& c : {Case{"Hala stalowa", false, true, "Hala stalowa"}, Case{"Inny", true, false, "Stary"},
                        Case{"", false, true, ""}}) {
    ModalDialogScript script;
    std::string caption;
    script.then([&](QDialog& d) {
      caption = d.windowTitle().toStdString();
      auto& form = static_cast<TFormOpis&>(d);
      EXPECT_EQ(form.EditOpis->text(), "Stary");
      form.EditOpis->setText(QString::fromUtf8(c.typed));
      if (c.cancel) form.SpeedButtonAnuluj->click();
      else QTest::keyClick(form.EditOpis, Qt::Key_Return);
    });
    std::string text = "Stary";
    EXPECT_EQ(editOneLineText(nullptr, place, {}, text), c.ok) << c.typed;
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(caption, "Słowny opis zadania");
    EXPECT_TRUE(script.unanswered().isEmpty());
  }
  TFormOpis form;
  EXPECT_EQ(form.ButtonOk->toolTip(), QString::fromUtf8("Akceptacja nowego opisu"));
  EXPECT_EQ(form.SpeedButtonAnuluj->toolTip(), QString::fromUtf8("Zamykanie okna bez zapamiętania opisu"));
  EXPECT_EQ(form.findChild<QAbstractButton*>("SpeedButtonHelp"), nullptr);
}

FragmentChoice groupsChoice(std::vector<std::vector<bool>>& previews, std::vector<std::string>& renames) {
  FragmentChoice c;
  c.mode = FragmentChoiceMode::Groups;
  c.items = {"0.Luźne", "1.Słupy", "2.Rygle"};
  c.checks = {false, false, true};
  c.preview = [&previews](const std::vector<bool>& checks) { previews.push_back(checks); };
  c.renamed = [&renames](std::size_t item, const std::string& text) {
    renames.push_back(std::to_string(item) + ":" + text);
  };
  return c;
}

TEST_F(OneLineDialogs, FragmentListPreviewsStepsAndRenames) {
  std::vector<std::vector<bool>> previews;
  std::vector<std::string> renames;
  FragmentChoice choice = groupsChoice(previews, renames);
  TFormWyborOsi form(nullptr, choice, place);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wybór grup elementów"));
  EXPECT_FALSE(form.SpeedButtonNazwa->isHidden());
  EXPECT_FALSE(form.SpeedButtonNazwa->isEnabled());
  EXPECT_TRUE(form.SpeedButtonNext->isEnabled());
  EXPECT_TRUE(QFontInfo(form.CheckListBox->font()).fixedPitch());

  form.CheckListBox->item(1)->setCheckState(Qt::Checked);
  ASSERT_FALSE(previews.empty());
  EXPECT_EQ(previews.back(), (std::vector<bool>{false, true, true}));
  EXPECT_FALSE(form.SpeedButtonNext->isEnabled());
  EXPECT_TRUE(form.SpeedButtonNazwa->isEnabled());

  // A rename of group 1 and of the loose bars; both reach the opener, which
  // writes only the first.
  ModalDialogScript script;
  for (const char* name : {"Słupy skrajne", "Wolne"})
    script.then([name](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Opis grupy elementów"));
      setEditText(d, "EditOpis", QString::fromUtf8(name));
      pressButton(d, "ButtonOk");
    });
  form.CheckListBox->setCurrentRow(1);
  form.SpeedButtonNazwaClick();
  form.CheckListBox->setCurrentRow(0);
  form.SpeedButtonNazwaClick();
  EXPECT_EQ(form.CheckListBox->item(1)->text(), QString::fromUtf8("1.Słupy skrajne"));
  EXPECT_EQ(choice.items[0], "0.Wolne");
  EXPECT_EQ(renames, (std::vector<std::string>{"1:Słupy skrajne", "0:Wolne"}));

  // "Następna" from the last item checks the first and applies.
  form.CheckListBox->item(1)->setCheckState(Qt::Unchecked);
  form.RadioButtonUsun->setChecked(true);
  form.SpeedButtonNextClick();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  EXPECT_EQ(choice.checks, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(choice.keep);
}

TEST_F(OneLineDialogs, AxesModeHidesRenamingAndIgnoresDoubleClicks) {
  FragmentChoice choice;
  choice.items = {"X[2,0/2,0] (A)"};
  choice.checks = {false};
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = static_cast<TFormWyborOsi&>(d);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wybór osi i poziomów"));
    EXPECT_TRUE(form.SpeedButtonNazwa->isHidden());
    EXPECT_FALSE(form.SpeedButtonNext->isEnabled());
    EXPECT_TRUE(form.RadioButtonZostaw->isChecked());
    emit form.CheckListBox->itemDoubleClicked(form.CheckListBox->item(0));
    form.SpeedButtonAnuluj->click();
  });
  EXPECT_FALSE(chooseFragmentItems(nullptr, place, choice));
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(script.answered().size(), 1);
}

// The leading text and number of a group's description: hidden until the
// opener asks; "Rys.", 3 and "Rys.2.Rama 1.5 m" give "Rys.3.Rama 1.5 m",
// and the number never goes below 1.
TEST_F(OneLineDialogs, LeadingTextAndNumberRenewTheHeadOnly) {
  TFormOpis form;
  EXPECT_TRUE(form.CheckBoxPocz->isHidden());
  EXPECT_TRUE(form.EditNumer->isHidden());
  form.showCaptionHead();
  EXPECT_FALSE(form.CheckBoxPocz->isHidden());
  EXPECT_FALSE(form.EditPocz->isEnabled());
  form.EditOpis->setText("Rys.2.Rama 1.5 m");
  form.EditNumer->setText("3");
  form.CheckBoxNumer->setChecked(true);
  form.CheckBoxNumerClick();
  EXPECT_EQ(form.EditOpis->text(), "Rys.2.Rama 1.5 m");  // no leading text yet
  EXPECT_TRUE(form.EditNumer->isEnabled());
  form.CheckBoxPocz->setChecked(true);
  form.CheckBoxPoczClick();
  EXPECT_EQ(form.EditOpis->text(), "Rys.3.Rama 1.5 m");
  EXPECT_TRUE(form.EditPocz->isEnabled());
  for (const char* expected : {"2", "1", "1"}) {
    form.UpDownNumerClick(UpDownButton::Down);
    EXPECT_EQ(form.EditNumer->text(), expected);
  }
  EXPECT_EQ(form.EditOpis->text(), "Rys.1.Rama 1.5 m");
  form.EditPocz->setText("Fig.");
  char enter = kEnterKey;
  form.EditPoczKeyPress(enter);
  EXPECT_EQ(form.EditOpis->text(), "Fig.1.Rama 1.5 m");
}

}  // namespace
}  // namespace tarvo

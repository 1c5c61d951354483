#include "common/ui/caption_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "common/ui/resolution_dialog.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

class CaptionDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    picture.Caption = "Rys.3.Rama";
    picture.CaptionPrefix = "Rys.";
    picture.FigureNumber = 3;
    picture.PrefixOn = picture.NumberOn = true;
  }
  CaptionDialogContext context() { return {picture, settings, ui, folder.path()}; }

  PictureSettings picture;
  MemorySettings settings;
  ScriptedUserInterface ui;
  test::TempFolder folder;
};

TEST_F(CaptionDialog, NextNumberReplacesOnlyTheHead) {
  for (const auto& [before, after] : {std::pair{"Rys.3.Rama", "Rys.4.Rama"}, {"Rys.3.Rama 1.5 m", "Rys.4.Rama 1.5 m"}}) {
    picture.Caption = before;
    TFormPodpis dialog(nullptr, context());
    EXPECT_EQ(dialog.EditNumer->text(), "4");
    EXPECT_EQ(dialog.EditOpis->text().toStdString(), after);
    dialog.EditNumer->setText("7");
    dialog.EditNumer->typeKey(13);
    EXPECT_EQ(dialog.EditOpis->text().toStdString(), std::string(after).replace(4, 1, "7"));
    dialog.UpDownNumer->click(UpDownButton::Up);
    EXPECT_EQ(dialog.EditNumer->text(), "8");
    // The number never goes below 1.
    dialog.EditNumer->setText("1");
    dialog.UpDownNumer->click(UpDownButton::Down);
    EXPECT_EQ(dialog.EditNumer->text(), "1");
  }
}

TEST_F(CaptionDialog, PrefixOffTakesTheNumberWithIt) {
  TFormPodpis dialog(nullptr, context());
  dialog.CheckBoxPocz->click();
  EXPECT_FALSE(dialog.CheckBoxNumer->isChecked());
  EXPECT_FALSE(dialog.EditNumer->isEnabled());
  EXPECT_FALSE(dialog.UpDownNumer->isEnabled());
  EXPECT_FALSE(dialog.EditPocz->isEnabled());
  EXPECT_EQ(dialog.EditOpis->text(), "Rys.4.Rama");
  // Digits only in the number.
  dialog.EditNumer->setText("");
  for (char key : {'1', '.', '-', '2'}) dialog.EditNumer->typeKey(key);
  EXPECT_EQ(dialog.EditNumer->text(), "12");
}

TEST_F(CaptionDialog, OpensWhereTheLastFileWent) {
  picture.ToFile = true;
  picture.FileName = "Rys3";
  settings.RegWriteString(setup_key::kDrukarka, "DoPliku", "2");
  settings.RegWriteString(setup_key::kDrukarka, "Rozdzielczosc", "2000x1500");
  TFormPodpis dialog(nullptr, context());
  EXPECT_TRUE(dialog.RadioButtonPlik->isChecked());
  EXPECT_FALSE(dialog.GroupBoxPlik->isHidden());
  EXPECT_EQ(dialog.EditPlik->text(), "Rys4");
  EXPECT_EQ(dialog.ComboBoxRozd->itemIndex(), 4);
  EXPECT_EQ(dialog.ComboBoxRozd->chosenText(), "2000x1500");
  EXPECT_EQ(dialog.LabelPCX->text().toStdString(), folder.path().string());
  // "OK" sits just inside the file group; without it the dialog shrinks.
  EXPECT_EQ(dialog.ButtonOk->geometry().bottom(), dialog.GroupBoxPlik->geometry().bottom() - 1);
  const int full = dialog.height();
  dialog.RadioButtonDruk->click();
  EXPECT_TRUE(dialog.GroupBoxPlik->isHidden());
  EXPECT_TRUE(dialog.ComboBoxRozd->isHidden());
  EXPECT_EQ(dialog.ButtonOk->geometry().bottom(), dialog.GroupBoxPlik->geometry().top() - 1);
  EXPECT_EQ(dialog.height(), full - dialog.GroupBoxPlik->height());
  dialog.RadioButtonSchowek->click();
  EXPECT_FALSE(dialog.CheckBoxKolor->isHidden());
  EXPECT_FALSE(dialog.ComboBoxRozd->isHidden());
}

TEST_F(CaptionDialog, ExistingFileIsReplacedOnlyWhenAllowed) {
  picture.ToFile = true;
  picture.FileName = "Rys3";
  std::ofstream(folder.path() / "Rys4.BMP") << "x";
  TFormPodpis dialog(nullptr, context());
  ui.addAnswer(false);
  dialog.ButtonOkClick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "PYTANIE");
  EXPECT_EQ(ui.messages()[0].text, "Plik Rys4.BMP istnieje");
  EXPECT_EQ(ui.messages()[0].secondLine, "Zastąpić?");
  EXPECT_EQ(dialog.modalResult(), ModalResult::None);
  EXPECT_EQ(picture.FileName, "Rys3");

  ui.addAnswer(true);
  dialog.ComboBoxRozd->setItemIndex(2);
  dialog.ButtonOkClick();
  EXPECT_EQ(dialog.modalResult(), ModalResult::OK);
  EXPECT_EQ(picture.FileName, "Rys4");
  EXPECT_EQ(picture.Width, 1024);
  EXPECT_EQ(picture.Height, 768);
  std::string stored;
  ASSERT_TRUE(settings.RegReadString(setup_key::kDrukarka, "DoPliku", stored));
  EXPECT_EQ(stored, "2");
  PictureSettings taken;
  ASSERT_TRUE(dialog.takeChoices(taken));
  EXPECT_EQ(taken.FigureNumber, 4);
  EXPECT_TRUE(taken.ToFile);
  EXPECT_FALSE(taken.Pcx);
  EXPECT_FALSE(taken.Clipboard);
}

// The target and the file kind are two choices of one button each: the
// chosen one clicked again stays chosen, and neither touches the other.
TEST_F(CaptionDialog, ExactlyOneTargetAndOneFileKindStayChosen) {
  for (auto target : {&TFormPodpis::RadioButtonDruk, &TFormPodpis::RadioButtonPlik, &TFormPodpis::RadioButtonSchowek}) {
    TFormPodpis dialog(nullptr, context());
    QRadioButton* chosen = dialog.*target;
    SCOPED_TRACE(chosen->objectName().toStdString());
    for (int k = 0; k < 3; ++k) chosen->click();
    dialog.RadioButtonBMP->click();
    dialog.RadioButtonBMP->click();
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_TRUE(dialog.RadioButtonBMP->isChecked());
    EXPECT_FALSE(dialog.RadioButtonPCX->isChecked());
    const int checked = dialog.RadioButtonDruk->isChecked() + dialog.RadioButtonPlik->isChecked() +
                        dialog.RadioButtonSchowek->isChecked();
    EXPECT_EQ(checked, 1);
  }
}

// A picture file is never written under an empty name.
TEST_F(CaptionDialog, AnEmptyFileNameIsRefused) {
  picture.ToFile = true;
  TFormPodpis dialog(nullptr, context());
  dialog.EditPlik->setText(" ");
  dialog.ButtonOkClick();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Brak nazwy pliku");
  EXPECT_EQ(dialog.modalResult(), ModalResult::None);
}

TEST_F(CaptionDialog, CustomResolutionIsAskedForAndStored) {
  TFormPodpis dialog(nullptr, context());
  dialog.RadioButtonSchowek->click();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& sizes = dynamic_cast<TFormRozdziel&>(d);
    EXPECT_EQ(sizes.EditPoziom->text(), "1600");
    EXPECT_EQ(sizes.EditPion->text(), "1200");
    sizes.EditPoziom->setText("3000");
    sizes.ButtonOKClick();
  });
  dialog.ComboBoxRozd->chooseItem(4);
  EXPECT_EQ(dialog.ComboBoxRozd->chosenText(), "3000x1200");
  dialog.ButtonOkClick();
  EXPECT_EQ(picture.Width, 3000);
  EXPECT_EQ(picture.Height, 1200);
  std::string stored;
  ASSERT_TRUE(settings.RegReadString(setup_key::kDrukarka, "Rozdzielczosc", stored));
  EXPECT_EQ(stored, "3000x1200");
}

}  // namespace
}  // namespace tarvo

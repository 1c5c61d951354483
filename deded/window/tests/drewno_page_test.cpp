#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "deded/engine/section_files.h"
#include "deded/window/radio_group.h"
#include "deded/window/t_form_klasa_dr.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

class DrewnoPage : public ::testing::Test {
 protected:
  explicit DrewnoPage(std::vector<std::string> arguments = {}) : w_(std::move(arguments)) {}
  void SetUp() override { win().showPage(pageCode(SectionPage::Timber)); }
  TDeded& win() { return w_.window(); }
  const TSectionPropsRec& props() { return win().state().CurrentProps; }
  static void type(NumericEdit* edit, const char* text) {
    edit->clear();
    for (const char* c = text; *c; ++c) edit->typeKey(*c);
    edit->typeKey(kEnterKey);
  }
  static QStringList items(const QComboBox* box) {
    QStringList out;
    for (int k = 0; k < box->count(); ++k) out << box->itemText(k);
    return out;
  }
  // Answers the class dialog with a click on `name`.
  static DialogAnswer chooseClass(const char* name) {
    return [name](QDialog& d) { d.findChild<QRadioButton*>(QString("RadioButton") + name)->click(); };
  }
  DedededWindow w_;
};

TEST_F(DrewnoPage, FreshPageIsARectangle) {
  EXPECT_EQ(win().RadioGroupDrewno->itemIndex(), 0);
  EXPECT_EQ(win().LabelB2->text(), QString::fromUtf8("Szerokość b"));
  EXPECT_EQ(win().EditH2->text(), "15 cm");
  EXPECT_TRUE(win().GroupBoxDrGorne->isHidden());
  EXPECT_TRUE(win().GroupBoxDrDolne->isHidden());
  EXPECT_TRUE(win().CheckBoxGwozdzie->isHidden());
  EXPECT_FALSE(win().CheckBoxZmiennyDr->isHidden());
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 320 kg/m^3)");
  const auto menu = win().PopupMenuMater->actions();
  EXPECT_FALSE(menu[0]->isVisible());
  EXPECT_FALSE(menu[1]->isVisible());
  EXPECT_NEAR(props().A, 225, 1e-9);
}

TEST_F(DrewnoPage, TeeOnAFreshPage) {
  win().RadioGroupDrewno->clickItem(2);
  EXPECT_EQ(win().EditB1->text(), "20 cm");
  EXPECT_EQ(win().EditH1->text(), "3 cm");
  EXPECT_EQ(win().EditB2->text(), "3 cm");
  EXPECT_EQ(win().EditH2->text(), "20 cm");
  for (QToolButton* b : {win().SpeedButtonKlasa1, win().SpeedButtonKlasaDr, win().SpeedButtonKlasa3})
    EXPECT_EQ(b->text(), "C18");
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 320 kg/m^3)");
  EXPECT_FALSE(win().GroupBoxDrGorne->isHidden());
  EXPECT_FALSE(win().EditDl->isHidden());
  EXPECT_TRUE(win().CheckBoxZmiennyDr->isHidden());

  // C18 boards 20 × 3 on 3 × 20 cm, nails 6 mm at 50 mm, not pre-drilled,
  // beam 10 m: ρm 320, Kser = 320^1.5·6^0.8/25, γ = 1/(1 + η).
  const double kser = std::pow(320.0, 1.5) * std::pow(6.0, 0.8) / 25;
  const double eta = M_PI * M_PI * 0.1 * 60 * 6.0 * 50 / (100 * (2 * kser / 3));
  const double gamma = 1 / (1 + eta);
  EXPECT_NEAR(gamma, 0.7827, 5e-5);
  const double a2 = gamma * 60 * 115 / (gamma * 60 + 60);  // mm
  EXPECT_NEAR(props().Yc, a2, 1e-6);
  EXPECT_NEAR(props().Yc, 50.49, 0.005);
  const double at = 11.5 - a2 / 10, aw = a2 / 10;
  const double j1 = gamma * 60 * at * at + 20 * 27 / 12.0 + 60 * aw * aw + 3 * 8000 / 12.0;
  EXPECT_NEAR(props().J1, j1, 1e-6 * j1);
  EXPECT_NEAR(props().J1, 5529, 0.5);
  EXPECT_EQ(props().Name, "T20x3/3x20");

  // Glued: the boards act as one.
  win().CheckBoxGwozdzie->click();
  EXPECT_TRUE(win().EditS1->isHidden());
  EXPECT_TRUE(win().EditDl->isHidden());
  EXPECT_NEAR(props().Yc, 57.5, 1e-9);
}

TEST_F(DrewnoPage, ClassDialogs) {
  win().RadioGroupDrewno->clickItem(2);
  {
    ModalDialogScript script;
    script.then(chooseClass("C27"));
    win().SpeedButtonKlasaDr->click();
    EXPECT_EQ(script.answered(), QStringList{"Klasa drewna"});
  }
  EXPECT_EQ(win().SpeedButtonKlasaDr->text(), "C27");
  EXPECT_EQ(win().SpeedButtonKlasa1->text(), "C27");
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 370 kg/m^3)");
  EXPECT_FALSE(win().SpeedButtonKlasaDr->isDown());
  win().RadioGroupDrewno->clickItem(3);
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 370 kg/m^3)");
  EXPECT_EQ(win().SpeedButtonKlasa3->text(), "C27");

  // A flange of another class, then a web dialog cancelled: the flanges
  // follow the web again.
  {
    ModalDialogScript script;
    script.then(chooseClass("GL32c"));
    win().SpeedButtonKlasa1->click();
  }
  EXPECT_EQ(win().SpeedButtonKlasa1->text(), "GL32c");
  EXPECT_EQ(win().SpeedButtonKlasaDr->text(), "C27");
  EXPECT_EQ(win().state().CurrentDefinition.Family, 3);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { d.reject(); });
    win().SpeedButtonKlasaDr->click();
  }
  EXPECT_EQ(win().SpeedButtonKlasa1->text(), "C27");
  EXPECT_EQ(win().SpeedButtonKlasa3->text(), "C27");
}

TEST(TFormKlasaDr, OffersEveryClassUnchecked) {
  ensureApplication();
  MemorySettings settings;
  TFormKlasaDr dialog(settings);
  EXPECT_EQ(dialog.windowTitle(), "Klasa drewna");
  EXPECT_EQ(dialog.GroupBox1->title(), " Drewno ");
  ASSERT_EQ(dialog.RadioButtons.size(), 26u);
  EXPECT_EQ(dialog.RadioButtons.front()->objectName(), "RadioButtonC14");
  EXPECT_EQ(dialog.RadioButtons.back()->objectName(), "RadioButtonGL36c");
  for (const QRadioButton* b : dialog.RadioButtons) EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(dialog.chosenClass().isEmpty());
}

class DrewnoFixedClass : public DrewnoPage {
 protected:
  DrewnoFixedClass() : DrewnoPage({"RAMA.002", " C24"}) {}
};

TEST_F(DrewnoFixedClass, WebClassFromTheEditor) {
  win().RadioGroupDrewno->clickItem(2);
  EXPECT_EQ(win().SpeedButtonKlasaDr->text(), "C24");
  EXPECT_TRUE(win().SpeedButtonKlasaDr->font().bold());
  EXPECT_EQ(win().SpeedButtonKlasaDr->palette().color(QPalette::ButtonText), QColor(Qt::black));
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 350 kg/m^3)");
  ModalDialogScript script;
  win().SpeedButtonKlasaDr->click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(win().SpeedButtonKlasaDr->text(), "C24");
}

TEST(DrewnoStart, ClassWordsFixOnlyKnownClasses) {
  {
    DedededWindow w({"RAMA.002", "GL24h"});
    w.showAndActivate();
    ASSERT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Timber));
    w.window().RadioGroupDrewno->clickItem(3);
    EXPECT_EQ(w.window().SpeedButtonKlasaDr->text(), "GL24h");
    EXPECT_EQ(w.window().SpeedButtonMat->text(), "(dla 380 kg/m^3)");
  }
  {
    // Any other word opens the page but fixes nothing.
    DedededWindow w({"RAMA.002", "Sosna"});
    w.showAndActivate();
    ASSERT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Timber));
    w.window().RadioGroupDrewno->clickItem(2);
    EXPECT_EQ(w.window().SpeedButtonKlasaDr->text(), "C18");
    EXPECT_FALSE(w.window().SpeedButtonKlasaDr->font().bold());
    ModalDialogScript script;
    script.then([](QDialog& d) { d.reject(); });
    w.window().SpeedButtonKlasaDr->click();
    EXPECT_EQ(script.answered(), QStringList{"Klasa drewna"});
  }
}

TEST_F(DrewnoPage, BoardSetsShowTheBattens) {
  win().RadioGroupDrewno->clickItem(7);  // "Podwójny"
  EXPECT_EQ(win().GroupBoxSrodnik->title(), " Deska ");
  EXPECT_EQ(win().GroupBoxDrDolne->title(), QString::fromUtf8(" Przewiązki "));
  EXPECT_FALSE(win().GroupBoxDrDolne->isHidden());
  EXPECT_EQ(win().ComboBoxPrzew->currentText(), QString::fromUtf8("Gwoździe"));
  EXPECT_EQ(win().LabelKlasa2->text(), QString::fromUtf8("Odstęp a"));
  EXPECT_EQ(win().LabelH3->text(), QString::fromUtf8("Odległość L1"));
  EXPECT_EQ(win().EditH3->text(), "100 cm");
  EXPECT_EQ(win().EditS3->text(), "20 cm");
  EXPECT_FALSE(win().EditAdr->isHidden());
  EXPECT_TRUE(win().SpeedButtonKlasaDr->isHidden());
  EXPECT_TRUE(win().CheckBoxGwozdzie->isHidden());
  EXPECT_EQ(win().state().CurrentDefinition.Params[8], "10 cm");
  EXPECT_EQ(win().state().CurrentProps.Name, "2-20x3");

  win().ComboBoxPrzew->setCurrentIndex(2);
  win().RadioButtonZew->click();
  EXPECT_EQ(items(win().ComboBoxPrzew), (QStringList{"Klej", QString::fromUtf8("Gwoździe")}));
  EXPECT_EQ(win().ComboBoxPrzew->currentIndex(), 1);
  win().RadioButtonWew->click();
  EXPECT_EQ(win().ComboBoxPrzew->count(), 3);

  win().CheckBoxPrzewDr->click();
  EXPECT_FALSE(win().EditH3->isEnabled());
  EXPECT_FALSE(win().ComboBoxPrzew->isEnabled());
  type(win().EditS3, "25");
  EXPECT_EQ(win().EditS3->text(), "25 cm");
}

TEST_F(DrewnoPage, KindsShowTheirControls) {
  win().RadioGroupDrewno->clickItem(6);
  EXPECT_TRUE(win().EditB3->isHidden());
  EXPECT_FALSE(win().EditH3->isHidden());
  EXPECT_EQ(win().state().CurrentDefinition.Params[5], win().EditB1->text().toStdString());

  win().RadioGroupDrewno->clickItem(5);
  EXPECT_EQ(win().EditB2->text(), "6 cm");
  EXPECT_FALSE(win().EditAdr->isHidden());
  EXPECT_FALSE(win().LabelRozstaw->isHidden());

  win().RadioGroupDrewno->clickItem(3);
  EXPECT_FALSE(win().EditS3->isHidden());
  EXPECT_TRUE(win().CheckBoxZmiennyDr->isHidden());
  win().CheckBoxGwozdzie->click();
  for (QWidget* w : std::initializer_list<QWidget*>{win().EditS1, win().EditD1, win().CheckBoxOtw1, win().EditS3,
                                                    win().EditD3, win().EditDl})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(win().CheckBoxZmiennyDr->isHidden());

  // A spacing or diameter emptied comes back when the fasteners do.
  win().EditD1->setText("0");
  win().EditS3->setText("");
  win().CheckBoxGwozdzie->click();
  EXPECT_EQ(win().EditD1->text(), "6");
  EXPECT_EQ(win().EditS3->text(), "50");
  EXPECT_TRUE(win().CheckBoxZmiennyDr->isHidden());

  win().EditDl->setText("1 m");
  win().UpDownDl->click(UpDownButton::Down);
  EXPECT_EQ(win().EditDl->text(), "1 m");
  type(win().EditD1, "8");
  EXPECT_EQ(win().EditD1->text(), "8 mm");

  win().RadioGroupDrewno->clickItem(1);
  EXPECT_TRUE(win().EditB2->isHidden());
  EXPECT_EQ(win().LabelH2->text(), QString::fromUtf8("Średnica D"));
}

TEST(DrewnoStart, FirstSectionNeverVaries) {
  DedededWindow w({"RAMA.001"});
  w.window().showPage(pageCode(SectionPage::Timber));
  EXPECT_TRUE(w.window().CheckBoxZmiennyDr->isHidden());
  w.window().RadioGroupDrewno->clickItem(3);
  w.window().CheckBoxGwozdzie->click();
  EXPECT_TRUE(w.window().CheckBoxZmiennyDr->isHidden());
}

TEST_F(DrewnoPage, VariableHeightOfTheRectangle) {
  win().CheckBoxZmiennyDr->click();
  EXPECT_FALSE(win().EditOdlDr->isHidden());
  type(win().EditOdlDr, "2");
  EXPECT_EQ(win().EditOdlDr->text(), "2 m");
  EXPECT_EQ(win().EditH2->text(), "15 cm");
  EXPECT_NEAR(props().A, 15 * 35, 1e-9);
  win().UpDownZmianaDr->click(UpDownButton::Down);
  EXPECT_EQ(win().EditZmianaDr->text(), "9 cm/m");
  EXPECT_NEAR(props().A, 15 * 33, 1e-9);
}

// Every kind written to a section file and read into another window comes
// back with its classes, fasteners, holes and battens.
TEST_F(DrewnoPage, WrittenAndReadBack) {
  for (int kind = 0; kind < 10; ++kind) {
    SCOPED_TRACE(kind);
    win().RadioGroupDrewno->clickItem(kind);
    win().SpeedButtonKlasa1->setText("C30");
    win().SpeedButtonKlasaDr->setText("D40");
    win().SpeedButtonKlasa3->setText("GL28h");
    win().CheckBoxOtw1->setChecked(true);
    win().EditS1->setText("40 mm");
    win().EditD1->setText("5 mm");
    win().EditS3->setText("30 mm");
    win().EditAdr->setText("12 cm");
    win().ComboBoxPrzew->setCurrentIndex(0);
    win().RadioButtonZew->setChecked(true);
    win().CheckBoxPrzewDr->setChecked(false);
    win().RecomputeSection();
    const auto file = w_.startFolder() / ("DREWNO" + std::to_string(kind) + ".PRM");
    ASSERT_TRUE(WriteSectionFile(win().state(), CompositeAfterWrite::Keep, file, win().pageControls()));

    DedededWindow other;
    ASSERT_TRUE(other.window().LoadSectionFile(file));
    TDeded& back = other.window();
    EXPECT_EQ(back.PageControl1->currentIndex(), pageCode(SectionPage::Timber));
    EXPECT_EQ(back.RadioGroupDrewno->itemIndex(), kind);
    EXPECT_EQ(back.EditH2->text(), win().EditH2->text());
    EXPECT_NEAR(back.state().CurrentProps.A, props().A, 1e-9);
    if (kind >= 2 && kind <= 6) {
      EXPECT_EQ(back.SpeedButtonKlasa1->text(), "C30");
      EXPECT_EQ(back.SpeedButtonKlasaDr->text(), "D40");
      EXPECT_EQ(back.SpeedButtonKlasa3->text(), "GL28h");
      EXPECT_TRUE(back.CheckBoxOtw1->isChecked());
      EXPECT_EQ(back.EditS1->text(), "40 mm");
      EXPECT_EQ(back.EditD1->text(), "5 mm");
      EXPECT_EQ(back.EditS3->text(), "30 mm");
      EXPECT_EQ(back.CheckBoxGwozdzie->isChecked(), win().CheckBoxGwozdzie->isChecked());
      EXPECT_NEAR(back.state().CurrentProps.J1, props().J1, 1e-9 * props().J1);
    }
    if (kind == 5 || kind >= 7) {
      EXPECT_EQ(back.EditAdr->text(), "12 cm");
    }
    if (kind >= 7) {
      EXPECT_EQ(back.ComboBoxPrzew->currentIndex(), 0);
      EXPECT_TRUE(back.RadioButtonZew->isChecked());
      EXPECT_FALSE(back.CheckBoxPrzewDr->isChecked());
      EXPECT_EQ(back.EditS3->text(), "30 cm");
    }
  }
}

}  // namespace
}  // namespace tarvo::deded

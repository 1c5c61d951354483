/*
 * Drives the timber page of a real main window: clicks and typed values go into its controls, and
 * the tests read back captions, visibility and the section values computed from them. Choosing a
 * kind in the radio group sets which controls are shown and what their labels mean, so tests pick
 * the kind first. Classes come from a modal dialog, or are fixed by a word in the start arguments.
 * One test computes a nailed tee by hand for comparison, and another sends the kinds through a
 * section file into a second window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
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
  // The start words are passed on so that a derived fixture can open the same page with a fixed
  // class; the default argument supplies the constructor without arguments that TEST_F needs.
  explicit DrewnoPage(std::vector<std::string> arguments = {}) : w_(std::move(arguments)) {}
  void SetUp() override { win().showPage(pageCode(SectionPage::Timber)); }
  TDeded& win() { return w_.window(); }
  // Returns a reference to the live state, so a call after a click reads the values as recomputed.
  const TSectionPropsRec& props() { return win().state().CurrentProps; }
  // Ends with Enter, which makes the page take the value over and add its unit.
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
    // No button is pressed afterwards: the click on a class is itself the choice and closes the
    // dialog. The answer keeps the bare pointer, so `name` must outlive the script, as a literal
    // does.
    return [name](QDialog& d) { d.findChild<QRadioButton*>(QString("RadioButton") + name)->click(); };
  }
  DedededWindow w_;
};

TEST_F(DrewnoPage, FreshPageIsARectangle) {
  EXPECT_EQ(win().drewnoPage().RadioGroupDrewno->itemIndex(), 0);
  EXPECT_EQ(win().drewnoPage().LabelB2->text(), QString::fromUtf8("Szerokość b"));
  EXPECT_EQ(win().drewnoPage().EditH2->text(), "15 cm");
  EXPECT_TRUE(win().drewnoPage().GroupBoxDrGorne->isHidden());
  EXPECT_TRUE(win().drewnoPage().GroupBoxDrDolne->isHidden());
  EXPECT_TRUE(win().drewnoPage().CheckBoxGwozdzie->isHidden());
  EXPECT_FALSE(win().drewnoPage().CheckBoxZmiennyDr->isHidden());
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 320 kg/m^3)");
  const auto menu = win().PopupMenuMater->actions();
  EXPECT_FALSE(menu[0]->isVisible());
  EXPECT_FALSE(menu[1]->isVisible());
  // The default is 15 × 15 cm, hence 225 cm².
  EXPECT_NEAR(props().A, 225, 1e-9);
}

// A kind with flanges brings in the upper flange box, the fasteners and the beam length, while
// variable height is withdrawn as long as the boards are nailed.
TEST_F(DrewnoPage, TeeOnAFreshPage) {
  win().drewnoPage().RadioGroupDrewno->clickItem(2);
  EXPECT_EQ(win().drewnoPage().EditB1->text(), "20 cm");
  EXPECT_EQ(win().drewnoPage().EditH1->text(), "3 cm");
  EXPECT_EQ(win().drewnoPage().EditB2->text(), "3 cm");
  EXPECT_EQ(win().drewnoPage().EditH2->text(), "20 cm");
  for (QToolButton* b : {win().drewnoPage().SpeedButtonKlasa1, win().drewnoPage().SpeedButtonKlasaDr, win().drewnoPage().SpeedButtonKlasa3})
    EXPECT_EQ(b->text(), "C18");
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 320 kg/m^3)");
  EXPECT_FALSE(win().drewnoPage().GroupBoxDrGorne->isHidden());
  EXPECT_FALSE(win().drewnoPage().EditDl->isHidden());
  EXPECT_TRUE(win().drewnoPage().CheckBoxZmiennyDr->isHidden());

  // C18 boards 20 × 3 on 3 × 20 cm, nails 6 mm at 50 mm, not pre-drilled,
  // beam 10 m: ρm 320, Kser = 320^1.5·6^0.8/25, γ = 1/(1 + η).
  const double kser = std::pow(320.0, 1.5) * std::pow(6.0, 0.8) / 25;
  const double eta = M_PI * M_PI * 0.1 * 60 * 6.0 * 50 / (100 * (2 * kser / 3));
  const double gamma = 1 / (1 + eta);
  EXPECT_NEAR(gamma, 0.7827, 5e-5);
  // The board centres lie (200 + 30) / 2 = 115 mm apart and both areas are 60 cm². Only the flange
  // is reduced by gamma, so the centroid is 46.96 · 115 / 106.96 = 50.49 mm above the middle of
  // the web, not halfway.
  const double a2 = gamma * 60 * 115 / (gamma * 60 + 60);  // mm
  EXPECT_NEAR(props().Yc, a2, 1e-6);
  EXPECT_NEAR(props().Yc, 50.49, 0.005);
  const double at = 11.5 - a2 / 10, aw = a2 / 10;
  // In cm: gamma reduces the flange's area term alone. Its own 20 · 3³ / 12 = 45 and the web's 3 ·
  // 20³ / 12 = 2000 count in full, which with about 1954 and 1530 for the distances gives 5529.
  const double j1 = gamma * 60 * at * at + 20 * 27 / 12.0 + 60 * aw * aw + 3 * 8000 / 12.0;
  EXPECT_NEAR(props().J1, j1, 1e-6 * j1);
  EXPECT_NEAR(props().J1, 5529, 0.5);
  EXPECT_EQ(props().Name, "T20x3/3x20");

  // Glued: the boards act as one.
  win().drewnoPage().CheckBoxGwozdzie->click();
  // Without nails neither their spacing nor the beam length has a part in the result, so both
  // edits go.
  EXPECT_TRUE(win().drewnoPage().EditS1->isHidden());
  EXPECT_TRUE(win().drewnoPage().EditDl->isHidden());
  // With no slip gamma is 1, and two equal areas put the centroid halfway: 60 · 115 / 120 = 57.5.
  EXPECT_NEAR(props().Yc, 57.5, 1e-9);
}

TEST_F(DrewnoPage, ClassDialogs) {
  win().drewnoPage().RadioGroupDrewno->clickItem(2);
  {
    ModalDialogScript script;
    script.then(chooseClass("C27"));
    win().drewnoPage().SpeedButtonKlasaDr->click();
    EXPECT_EQ(script.answered(), QStringList{"Klasa drewna"});
  }
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasaDr->text(), "C27");
  // A class chosen for the web is copied to the flanges, and the density in the material caption
  // follows it.
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasa1->text(), "C27");
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 370 kg/m^3)");
  EXPECT_FALSE(win().drewnoPage().SpeedButtonKlasaDr->isDown());
  // The chosen class outlasts a change of kind and also reaches the lower flange, which this kind
  // adds.
  win().drewnoPage().RadioGroupDrewno->clickItem(3);
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 370 kg/m^3)");
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasa3->text(), "C27");

  // A flange of another class, then a web dialog cancelled: the flanges
  // follow the web again.
  {
    ModalDialogScript script;
    script.then(chooseClass("GL32c"));
    win().drewnoPage().SpeedButtonKlasa1->click();
  }
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasa1->text(), "GL32c");
  // The dependence runs one way: a class chosen for a flange leaves the web alone.
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasaDr->text(), "C27");
  EXPECT_EQ(win().state().CurrentDefinition.Family, 3);
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { d.reject(); });
    win().drewnoPage().SpeedButtonKlasaDr->click();
  }
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasa1->text(), "C27");
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasa3->text(), "C27");
}

TEST(TFormKlasaDr, OffersEveryClassUnchecked) {
  // Qt needs the application object before the first widget is created, and this test has no
  // window fixture to provide it.
  ensureApplication();
  MemorySettings settings;
  TFormKlasaDr dialog(settings);
  EXPECT_EQ(dialog.windowTitle(), "Klasa drewna");
  EXPECT_EQ(dialog.GroupBox1->title(), " Drewno ");
  ASSERT_EQ(dialog.RadioButtons.size(), 26u);
  EXPECT_EQ(dialog.RadioButtons.front()->objectName(), "RadioButtonC14");
  EXPECT_EQ(dialog.RadioButtons.back()->objectName(), "RadioButtonGL36c");
  // Nothing is preselected, so chosenClass() stays empty until a button is clicked.
  for (const QRadioButton* b : dialog.RadioButtons) EXPECT_FALSE(b->isChecked());
  EXPECT_TRUE(dialog.chosenClass().isEmpty());
}

class DrewnoFixedClass : public DrewnoPage {
 protected:
  // The blank before C24 is deliberate: the class must be recognised in spite of it, and the page
  // shows it without the blank.
  DrewnoFixedClass() : DrewnoPage({"RAMA.002", " C24"}) {}
};

TEST_F(DrewnoFixedClass, WebClassFromTheEditor) {
  win().drewnoPage().RadioGroupDrewno->clickItem(2);
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasaDr->text(), "C24");
  // Bold black text marks the class as fixed; the test with an unknown word checks that an
  // ordinary class is not bold.
  EXPECT_TRUE(win().drewnoPage().SpeedButtonKlasaDr->font().bold());
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasaDr->palette().color(QPalette::ButtonText), QColor(Qt::black));
  EXPECT_EQ(win().SpeedButtonMat->text(), "(dla 350 kg/m^3)");
  // The script has no answers, so a class dialog opened by the click would be listed as
  // unanswered.
  ModalDialogScript script;
  win().drewnoPage().SpeedButtonKlasaDr->click();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(win().drewnoPage().SpeedButtonKlasaDr->text(), "C24");
}

TEST(DrewnoStart, ClassWordsFixOnlyKnownClasses) {
  {
    DedededWindow w({"RAMA.002", "GL24h"});
    // The whole start is run instead of calling showPage, because the words themselves have to
    // bring up the timber page.
    w.showAndActivate();
    ASSERT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Timber));
    w.window().drewnoPage().RadioGroupDrewno->clickItem(3);
    EXPECT_EQ(w.window().drewnoPage().SpeedButtonKlasaDr->text(), "GL24h");
    EXPECT_EQ(w.window().SpeedButtonMat->text(), "(dla 380 kg/m^3)");
  }
  {
    // Any other word opens the page but fixes nothing.
    DedededWindow w({"RAMA.002", "Sosna"});
    w.showAndActivate();
    ASSERT_EQ(w.window().PageControl1->currentIndex(), pageCode(SectionPage::Timber));
    w.window().drewnoPage().RadioGroupDrewno->clickItem(2);
    EXPECT_EQ(w.window().drewnoPage().SpeedButtonKlasaDr->text(), "C18");
    EXPECT_FALSE(w.window().drewnoPage().SpeedButtonKlasaDr->font().bold());
    ModalDialogScript script;
    // Here the dialog must open, since the class is not fixed; the script turns it down.
    script.then([](QDialog& d) { d.reject(); });
    w.window().drewnoPage().SpeedButtonKlasaDr->click();
    EXPECT_EQ(script.answered(), QStringList{"Klasa drewna"});
  }
}

// A set of boards has no lower flange, so that group box is reused for the battens: its title and
// labels change, and the spacing edit takes the place of the web class button.
TEST_F(DrewnoPage, BoardSetsShowTheBattens) {
  win().drewnoPage().RadioGroupDrewno->clickItem(7);  // "Podwójny"
  EXPECT_EQ(win().drewnoPage().GroupBoxSrodnik->title(), " Deska ");
  EXPECT_EQ(win().drewnoPage().GroupBoxDrDolne->title(), QString::fromUtf8(" Przewiązki "));
  EXPECT_FALSE(win().drewnoPage().GroupBoxDrDolne->isHidden());
  EXPECT_EQ(win().drewnoPage().ComboBoxPrzew->currentText(), QString::fromUtf8("Gwoździe"));
  EXPECT_EQ(win().drewnoPage().LabelKlasa2->text(), QString::fromUtf8("Odstęp a"));
  EXPECT_EQ(win().drewnoPage().LabelH3->text(), QString::fromUtf8("Odległość L1"));
  EXPECT_EQ(win().drewnoPage().EditH3->text(), "100 cm");
  EXPECT_EQ(win().drewnoPage().EditS3->text(), "20 cm");
  EXPECT_FALSE(win().drewnoPage().EditAdr->isHidden());
  EXPECT_TRUE(win().drewnoPage().SpeedButtonKlasaDr->isHidden());
  EXPECT_TRUE(win().drewnoPage().CheckBoxGwozdzie->isHidden());
  EXPECT_EQ(win().state().CurrentDefinition.Params[8], "10 cm");
  EXPECT_EQ(win().state().CurrentProps.Name, "2-20x3");

  // Index 2 exists only in the list of three. The external position offers two entries, so the
  // choice has to fall back to the last one, index 1; going back restores the third entry.
  win().drewnoPage().ComboBoxPrzew->setCurrentIndex(2);
  win().drewnoPage().RadioButtonZew->click();
  EXPECT_EQ(items(win().drewnoPage().ComboBoxPrzew), (QStringList{"Klej", QString::fromUtf8("Gwoździe")}));
  EXPECT_EQ(win().drewnoPage().ComboBoxPrzew->currentIndex(), 1);
  win().drewnoPage().RadioButtonWew->click();
  EXPECT_EQ(win().drewnoPage().ComboBoxPrzew->count(), 3);

  // The check box locks the batten distance and the choice of fastener, but EditS3 still takes a
  // value.
  win().drewnoPage().CheckBoxPrzewDr->click();
  EXPECT_FALSE(win().drewnoPage().EditH3->isEnabled());
  EXPECT_FALSE(win().drewnoPage().ComboBoxPrzew->isEnabled());
  type(win().drewnoPage().EditS3, "25");
  // For board sets this edit is in cm, whereas the built-up kinds use it for a nail spacing in mm.
  EXPECT_EQ(win().drewnoPage().EditS3->text(), "25 cm");
}

TEST_F(DrewnoPage, KindsShowTheirControls) {
  win().drewnoPage().RadioGroupDrewno->clickItem(6);
  EXPECT_TRUE(win().drewnoPage().EditB3->isHidden());
  EXPECT_FALSE(win().drewnoPage().EditH3->isHidden());
  // This kind shows no edit for B3, so the definition carries the text of B1 in that place.
  EXPECT_EQ(win().state().CurrentDefinition.Params[5], win().drewnoPage().EditB1->text().toStdString());

  win().drewnoPage().RadioGroupDrewno->clickItem(5);
  EXPECT_EQ(win().drewnoPage().EditB2->text(), "6 cm");
  EXPECT_FALSE(win().drewnoPage().EditAdr->isHidden());
  EXPECT_FALSE(win().drewnoPage().LabelRozstaw->isHidden());

  win().drewnoPage().RadioGroupDrewno->clickItem(3);
  EXPECT_FALSE(win().drewnoPage().EditS3->isHidden());
  EXPECT_TRUE(win().drewnoPage().CheckBoxZmiennyDr->isHidden());
  // One click takes the fastener controls of both flanges away together with the beam length, and
  // in return variable height is offered.
  win().drewnoPage().CheckBoxGwozdzie->click();
  for (QWidget* w : std::initializer_list<QWidget*>{win().drewnoPage().EditS1, win().drewnoPage().EditD1, win().drewnoPage().CheckBoxOtw1, win().drewnoPage().EditS3,
                                                    win().drewnoPage().EditD3, win().drewnoPage().EditDl})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_FALSE(win().drewnoPage().CheckBoxZmiennyDr->isHidden());
  // Saves a picture for inspection if the environment variable names a folder; the checks do not
  // depend on it.
  if (const char* pictures = std::getenv("TARVO_PICTURES")) win().grab().save(QString(pictures) + "/drewno_kind3.png");

  // A spacing or diameter emptied comes back when the fasteners do.
  win().drewnoPage().EditD1->setText("0");
  win().drewnoPage().EditS3->setText("");
  win().drewnoPage().CheckBoxGwozdzie->click();
  EXPECT_EQ(win().drewnoPage().EditD1->text(), "6");
  EXPECT_EQ(win().drewnoPage().EditS3->text(), "50");
  EXPECT_TRUE(win().drewnoPage().CheckBoxZmiennyDr->isHidden());

  win().drewnoPage().EditDl->setText("1 m");
  // 1 m is the lower limit of the beam length, so a step down changes nothing.
  win().drewnoPage().UpDownDl->click(UpDownButton::Down);
  EXPECT_EQ(win().drewnoPage().EditDl->text(), "1 m");
  type(win().drewnoPage().EditD1, "8");
  EXPECT_EQ(win().drewnoPage().EditD1->text(), "8 mm");

  // A round section needs a single dimension; the height edit serves as the diameter and the width
  // edit disappears.
  win().drewnoPage().RadioGroupDrewno->clickItem(1);
  EXPECT_TRUE(win().drewnoPage().EditB2->isHidden());
  EXPECT_EQ(win().drewnoPage().LabelH2->text(), QString::fromUtf8("Średnica D"));
}

// "Zmienna wysokość" and its edits are shown whole and over no other
// control in any kind, with the fasteners on or off.
TEST_F(DrewnoPage, VariableHeightChoiceStandsClearOfTheOtherControls) {
  auto& page = win().drewnoPage();
  QCheckBox* variable = page.CheckBoxZmiennyDr;
  // geometry() is relative to the parent, so rectangles can be compared only between direct
  // children of the same sheet.
  QWidget* sheet = variable->parentWidget();
  // These belong together and are shown as a group, so they are not checked against each other.
  const std::vector<QWidget*> own{variable,       page.EditZmianaDr, page.UpDownZmianaDr,
                                  page.LabelOdlDr, page.EditOdlDr,    page.UpDownOdlDr};
  // A size hint wider than the control would mean that its text is cut off.
  EXPECT_LE(variable->sizeHint().width(), variable->width());
  EXPECT_LE(page.LabelOdlDr->sizeHint().width(), page.LabelOdlDr->width());
  for (int kind = 0; kind < 10; ++kind) {
    win().drewnoPage().RadioGroupDrewno->clickItem(kind);
    for (int fasteners = 0; fasteners < 2; ++fasteners) {
      SCOPED_TRACE(std::to_string(kind) + (fasteners ? " fasteners clicked" : ""));
      if (fasteners && !win().drewnoPage().CheckBoxGwozdzie->isHidden()) win().drewnoPage().CheckBoxGwozdzie->click();
      // isVisibleTo asks whether the control would appear if the sheet did. The window is not
      // shown in this fixture, so isVisible would be false throughout and the test would check
      // nothing.
      if (!variable->isVisibleTo(sheet)) continue;
      // The choice must be on, or its edits would stay hidden and their places go unchecked.
      if (!variable->isChecked()) variable->click();
      for (QWidget* mine : own) {
        if (!mine->isVisibleTo(sheet)) continue;
        for (QWidget* w : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (std::find(own.begin(), own.end(), w) == own.end() && w->isVisibleTo(sheet))
            EXPECT_FALSE(mine->geometry().intersects(w->geometry()))
                << mine->objectName().toStdString() << " over " << w->objectName().toStdString();
      }
    }
  }
}

// Started with RAMA.001, the page offers no variable height, even in the two cases where it
// otherwise does: a plain rectangle and a section without fasteners.
TEST(DrewnoStart, FirstSectionNeverVaries) {
  DedededWindow w({"RAMA.001"});
  w.window().showPage(pageCode(SectionPage::Timber));
  EXPECT_TRUE(w.window().drewnoPage().CheckBoxZmiennyDr->isHidden());
  w.window().drewnoPage().RadioGroupDrewno->clickItem(3);
  w.window().drewnoPage().CheckBoxGwozdzie->click();
  EXPECT_TRUE(w.window().drewnoPage().CheckBoxZmiennyDr->isHidden());
}

TEST_F(DrewnoPage, VariableHeightOfTheRectangle) {
  win().drewnoPage().CheckBoxZmiennyDr->click();
  EXPECT_FALSE(win().drewnoPage().EditOdlDr->isHidden());
  type(win().drewnoPage().EditOdlDr, "2");
  EXPECT_EQ(win().drewnoPage().EditOdlDr->text(), "2 m");
  EXPECT_EQ(win().drewnoPage().EditH2->text(), "15 cm");
  // The height grows by 10 cm per metre, so 2 m along the beam it is 15 + 2 · 10 = 35 cm, while
  // EditH2 keeps the 15 cm at the start.
  EXPECT_NEAR(props().A, 15 * 35, 1e-9);
  win().drewnoPage().UpDownZmianaDr->click(UpDownButton::Down);
  EXPECT_EQ(win().drewnoPage().EditZmianaDr->text(), "9 cm/m");
  // One step down gives 9 cm per metre: 15 + 2 · 9 = 33 cm.
  EXPECT_NEAR(props().A, 15 * 33, 1e-9);
}

// Every kind written to a section file and read into another window comes
// back with its classes, fasteners, holes and battens.
TEST_F(DrewnoPage, WrittenAndReadBack) {
  for (int kind = 0; kind < 10; ++kind) {
    SCOPED_TRACE(kind);
    win().drewnoPage().RadioGroupDrewno->clickItem(kind);
    // The values go straight into the controls without Enter, so RecomputeSection has to run
    // before the file is written, to carry them into the state. They differ from the defaults, so
    // a value that was not read back would show.
    win().drewnoPage().SpeedButtonKlasa1->setText("C30");
    win().drewnoPage().SpeedButtonKlasaDr->setText("D40");
    win().drewnoPage().SpeedButtonKlasa3->setText("GL28h");
    win().drewnoPage().CheckBoxOtw1->setChecked(true);
    win().drewnoPage().EditS1->setText("40 mm");
    win().drewnoPage().EditD1->setText("5 mm");
    win().drewnoPage().EditS3->setText("30 mm");
    win().drewnoPage().EditAdr->setText("12 cm");
    win().drewnoPage().ComboBoxPrzew->setCurrentIndex(0);
    win().drewnoPage().RadioButtonZew->setChecked(true);
    win().drewnoPage().CheckBoxPrzewDr->setChecked(false);
    win().RecomputeSection();
    const auto file = w_.startFolder() / ("DREWNO" + std::to_string(kind) + ".PRM");
    ASSERT_TRUE(WriteSectionFile(win().state(), CompositeAfterWrite::Keep, file, win().pageControls()));

    // The second window has its own folder and settings; whatever it shows of this section can
    // come only from the file.
    DedededWindow other;
    ASSERT_TRUE(other.window().LoadSectionFile(file));
    TDeded& back = other.window();
    EXPECT_EQ(back.PageControl1->currentIndex(), pageCode(SectionPage::Timber));
    EXPECT_EQ(back.drewnoPage().RadioGroupDrewno->itemIndex(), kind);
    EXPECT_EQ(back.drewnoPage().EditH2->text(), win().drewnoPage().EditH2->text());
    EXPECT_NEAR(back.state().CurrentProps.A, props().A, 1e-9);
    // Classes and nails are compared only for the built-up kinds 2 to 6; the rectangle and the
    // round section have none, and board sets are checked further down.
    if (kind >= 2 && kind <= 6) {
      EXPECT_EQ(back.drewnoPage().SpeedButtonKlasa1->text(), "C30");
      EXPECT_EQ(back.drewnoPage().SpeedButtonKlasaDr->text(), "D40");
      EXPECT_EQ(back.drewnoPage().SpeedButtonKlasa3->text(), "GL28h");
      EXPECT_TRUE(back.drewnoPage().CheckBoxOtw1->isChecked());
      EXPECT_EQ(back.drewnoPage().EditS1->text(), "40 mm");
      EXPECT_EQ(back.drewnoPage().EditD1->text(), "5 mm");
      EXPECT_EQ(back.drewnoPage().EditS3->text(), "30 mm");
      EXPECT_EQ(back.drewnoPage().CheckBoxGwozdzie->isChecked(), win().drewnoPage().CheckBoxGwozdzie->isChecked());
      // The tolerance is relative because J1 differs widely in size from kind to kind.
      EXPECT_NEAR(back.state().CurrentProps.J1, props().J1, 1e-9 * props().J1);
    }
    if (kind == 5 || kind >= 7) {
      EXPECT_EQ(back.drewnoPage().EditAdr->text(), "12 cm");
    }
    if (kind >= 7) {
      EXPECT_EQ(back.drewnoPage().ComboBoxPrzew->currentIndex(), 0);
      EXPECT_TRUE(back.drewnoPage().RadioButtonZew->isChecked());
      EXPECT_FALSE(back.drewnoPage().CheckBoxPrzewDr->isChecked());
      // The same edit means a length in cm here, so the number set above returns with the unit of
      // this kind.
      EXPECT_EQ(back.drewnoPage().EditS3->text(), "30 cm");
    }
  }
}

}  // namespace
}  // namespace tarvo::deded

// "Wariant dodany" offscreen on a computed portal of two schemes (both
// permanent, factors 1,35 and 1,0 given in the test's .WAR).

#include "postra/window/t_form_nowy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/combination/added_variants.h"
#include "postra/core/combination/combination_sets.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {


// Each test works on its own computed portal in a temporary folder. SetUp gives the two schemes
// different factors, so that a line of the list shows which factor it was filled with.
class FormNowy : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    solved = computedPortal(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    JobFiles job(dir / "RAMA");
    auto war = *job.readAll(files::kWAR);
    // The factors go into the file before run.start opens the job, since the forms under test work
    // from the state loaded there.
    war[0].plusFactor = 1.35f;
    war[0].minusFactor = 1.0f;
    war[1].plusFactor = 1.5f;
    war[1].minusFactor = 0.0f;
    ASSERT_TRUE(job.typed(files::kWAR).rewrite(war).isOk());
    ASSERT_TRUE(run.start((dir / "RAMA.PRS").string())) << ::testing::PrintToString(run.texts());
  }
  // The list's texts in order. The tests join them with a bar, so one comparison covers number,
  // factor, name, order and count.
  QStringList lines(const TFormNowy& form) const {
    QStringList out;
    for (int i = 0; i < form.ListBox->count(); ++i) out << form.ListBox->item(i)->text();
    return out;
  }
  TempFolder dir;
  SolvedJob solved;
  // Has to stay below dir: members are initialised in order of declaration, and this one uses the
  // folder's path.
  ResultsRun run{dir / "setup.ini"};
};

TEST_F(FormNowy, CaptionsOfANewAndARedefinedVariant) {
  // The portal has two schemes, so 3 is the number of the first added variant. The caption gives
  // both counts as "1/3".
  run.state.DefinedVariant = 3;
  {
    TFormNowy form(run.state, run.context, false);
    form.FormActivate();
    EXPECT_EQ(form.windowTitle().toStdString(), "Definicja wariantu dodanego (1/3)");
    EXPECT_EQ(form.EditOpis->text().toStdString(), "Dodatkowy");
    EXPECT_FALSE(form.RadioButtonUgiecia->isVisibleTo(&form));
    for (const char* name : {"ListBox", "LabelAll", "LabelWybrane", "LabelLista", "LabelAnuluj", "EditWybrane", "EditOpis",
                             "RadioButtonChar", "RadioButtonOblPlus", "RadioButtonOblMinus", "RadioButtonUdzial",
                             "RadioButtonUgiecia", "EditUdzial", "UpDownU", "SpeedButtonWszystkim", "ButtonOK",
                             "SpeedButtonHelp"})
      EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    form.EditWybrane->setText("2");
    form.LabelWybraneClick();
    form.EditOpis->setText("Suma");
    form.ButtonOKClick();
    EXPECT_EQ(form.modalResult(), ModalResult::OK);
  }
  EXPECT_EQ(run.state.JobHeader.addedVariantCount, 1);
  // The second form is opened with redefinition on, after the first has stored its list. It must
  // come up with that list and name, and with the deflection choice that a new variant does not
  // offer.
  TFormNowy again(run.state, run.context, true);
  again.FormActivate();
  EXPECT_EQ(again.windowTitle().toStdString(), "Wariant dodany - redefinicja (1/3)");
  EXPECT_EQ(lines(again).join('|').toStdString(), "2.(1,0)Ciężar");
  EXPECT_EQ(again.EditOpis->text().toStdString(), "Suma");
  EXPECT_TRUE(again.RadioButtonUgiecia->isVisibleTo(&again));
}

TEST_F(FormNowy, FillingAndEditingTheList) {
  run.state.DefinedVariant = 3;
  TFormNowy form(run.state, run.context, false);
  form.FormActivate();
  // The factor group is hidden while the list is empty and appears once lines are there.
  EXPECT_FALSE(form.GroupBoxMnozniki->isVisibleTo(&form));
  form.LabelAllClick();
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(1,0)Wiatr|2.(1,0)Ciężar");
  EXPECT_TRUE(form.GroupBoxMnozniki->isVisibleTo(&form));
  form.RadioButtonOblPlus->click();
  // Switching the factor rewrites the lines already listed: first the (+) factors 1,35 and 1,5
  // from SetUp, then the (-) factors 1,0 and 0,0.
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(1,35)Wiatr|2.(1,5)Ciężar");
  form.RadioButtonOblMinus->click();
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(1,0)Wiatr|2.(0,0)Ciężar");
  // setChecked does not emit clicked, unlike the click() calls above. The refill that follows
  // takes the (+) factors and leaves two lines, not four.
  form.RadioButtonOblPlus->setChecked(true);
  form.LabelAllClick();
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(1,35)Wiatr|2.(1,5)Ciężar");

  // Own factor: a click on a line takes it, "Wszystkim" gives it to all.
  form.EditUdzial->setText("2,5");
  // A factor of one's own selects its radio button, and "Wszystkim" becomes available with it.
  form.EditUdzialChange();
  EXPECT_TRUE(form.RadioButtonUdzial->isChecked());
  EXPECT_TRUE(form.SpeedButtonWszystkim->isEnabled());
  form.ListBox->setCurrentRow(1);
  form.ListBoxClick();
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(1,35)Wiatr|2.(2,5)Ciężar");
  form.UpDownUClick(true);
  // A step adds 0,1 and writes two decimals, so 2,5 becomes "2,60". The lines then carry the text
  // in that form.
  EXPECT_EQ(form.EditUdzial->text().toStdString(), "2,60");
  form.SpeedButtonWszystkimClick();
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(2,60)Wiatr|2.(2,60)Ciężar");

  // The Delete key removes the selected line.
  form.ListBox->setCurrentRow(0);
  form.ListBoxKeyDown(Qt::Key_Delete);
  // The remaining line keeps the number 2, which is the variant's number and not its place in the
  // list.
  EXPECT_EQ(lines(form).join('|').toStdString(), "2.(2,60)Ciężar");

  // Selected variants: "1,3-4" gives 1 only, as 3 and 4 are no variants.
  form.ListBox->clear();
  form.EditUdzial->setText("1,0");
  form.EditWybrane->setText("1,3-4");
  EXPECT_TRUE(form.LabelWybrane->isEnabled());
  form.LabelWybraneClick();
  EXPECT_EQ(lines(form).join('|').toStdString(), "1.(1,0)Wiatr");
  char letter = 'a';
  form.EditWybraneKeyPress(letter);
  // A letter is swallowed by turning the character into a null one.
  EXPECT_EQ(letter, '\0');
}

TEST_F(FormNowy, AnEmptyListAsksWhetherToFinish) {
  run.state.DefinedVariant = 3;
  // The folder is compared as a whole at the end, so finishing with an empty list must neither
  // write, change nor remove a file.
  const FileSet before = filesIn(dir.path());
  TFormNowy form(run.state, run.context, false);
  form.FormActivate();
  run.ui.addAnswer(false);
  form.ButtonOKClick();
  // The answer "no" leaves the result at None, so the form stays open and the button can be
  // pressed again.
  EXPECT_EQ(form.modalResult(), ModalResult::None);
  run.ui.addAnswer(true);
  form.ButtonOKClick();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  ASSERT_EQ(run.ui.messages().size(), 2u);
  EXPECT_EQ(run.ui.messages()[0].text, "Nie określono składników");
  EXPECT_EQ(run.ui.messages()[0].secondLine, "Chcesz skończyć?");
  EXPECT_EQ(filesIn(dir.path()), before);
}

TEST_F(FormNowy, ShownModallyThroughTheDriver) {
  run.state.DefinedVariant = 3;
  ModalDialogScript script;
  script.then([](QDialog& d) {
    // The cast to a reference throws if some other dialog comes up, so the step cannot run on the
    // wrong form.
    auto& form = dynamic_cast<TFormNowy&>(d);
    form.LabelAllClick();
    form.ButtonOKClick();
  });
  EXPECT_EQ(DefineAddedVariant(run.state, run.context, false, nullptr), VariantLoad::Loaded);
  EXPECT_EQ(script.answered().join('|').toStdString(), "Definicja wariantu dodanego (1/3)");
  EXPECT_EQ(run.state.variants.CurrentVariant[0], 3);
  // Each component is one record of added variant, component and factor: variant 3 takes 1 and 2,
  // both with 1,0.
  EXPECT_EQ(*JobFiles(dir / "RAMA").readAll(files::kDOD),
            (std::vector<TAddedVariantRec>{{3, 1, 1.0f}, {3, 2, 1.0f}}));
}

}  // namespace
}  // namespace tarvo::test

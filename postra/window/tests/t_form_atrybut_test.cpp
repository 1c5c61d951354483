// "Atrybuty i mnożniki" offscreen on jobs whose .WAR the test writes.

#include "postra/window/t_form_atrybut.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/combination/set_editing.h"
#include "postra/window/tests/set_dialog_job.h"
#include "tests/support/fault_injecting_file_system.h"

namespace tarvo::test {
namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Each test first writes its job with s.open and only then calls open(), since the form is created
// on the state and context that s holds. The form calls are made directly on an unshown dialog,
// and the results are read from the widgets, from the state and from the job's files.
class FormAtrybut : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  std::unique_ptr<TFormAtrybut> open() {
    auto form = std::make_unique<TFormAtrybut>(s.run.state, s.run.context);
    // EXPECT is used because the ASSERT macros return void and cannot stand in a function that
    // returns a value.
    EXPECT_TRUE(form->FormCreate());
    return form;
  }
  std::vector<std::string> texts() const { return s.run.texts(); }
  SetDialogJob s;
};

TEST_F(FormAtrybut, ControlsAndTheLinesOfBaseAndAddedVariants) {
  auto records = permanentRecords(12);
  records[11] = setRecord("Suma wiatru i śniegu", 3, 1.5f, 0);
  // Groups 1 and 2 occur in this record alone, so the group count of 2 expected at the end comes
  // from reading it.
  records[11].exclusionGroups = {1, 2, 0, 0};
  records[4] = setRecord("Zależny", 4);
  records[4].leaders = "1-3";
  s.open(10, 2, records);
  auto form = open();
  EXPECT_EQ(form->windowTitle().toStdString(), "Atrybuty i mnożniki");
  for (const char* name : {"CheckListBox", "HeaderControl1", "RadioGroupAtryb", "EditLista", "EditObcP", "EditObcM",
                           "EditUdz", "CheckBoxMnozniki", "EditZalezne", "GroupBoxJeden", "EditOpis", "ButtonNowy",
                           "ButtonAnuluj", "ButtonPomoc", "ButtonKoniec", "ButtonTabele", "ButtonZadajAtrybut"})
    EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
  EXPECT_TRUE(form->RadioAtryb[1]->isChecked());
  EXPECT_EQ(form->EditObcP->text().toStdString(), "1,0");
  EXPECT_EQ(form->EditOpis->text().toStdString(), "Bazowy");
  EXPECT_EQ(form->CheckListBox->count(), 12);
  // Number and name share a column of 15 characters: "1.W1" takes 4 and needs 11 blanks,
  // "5.Zależny" takes 9 and needs 6.
  EXPECT_EQ(form->CheckListBox->item(0)->text().toStdString(), "1.W1" + blanks(11) + "     1     1    1  Stały");
  EXPECT_EQ(form->CheckListBox->item(4)->text().toStdString(), "5.Zależny" + blanks(6) + "     1     1    1  Zależny  (1-3)");
  // Variant 12 is the second added one after ten schemes, hence "12/2". Its prefix takes 5 of the
  // 15 characters, so the name is cut to the ten of "Suma wiatr".
  EXPECT_EQ(form->CheckListBox->item(11)->text().toStdString(), "12/2.Suma wiatr   1,5   0,0    1  Warunkowy(1/2/0/0)");
  EXPECT_EQ(form->CheckListBox->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(form->CheckListBox->item(11)->checkState(), Qt::Unchecked);
  EXPECT_EQ(s.run.state.dialogs.ExclusionGroupCount, 2);
}

TEST_F(FormAtrybut, KoniecSwitchesOffVariantsWithoutFactorsAndAsksAboutVariableOnes) {
  auto records = permanentRecords(4);
  records[0] = setRecord("Stały różny", 1, 1.35f, 1.0f);  // permanent: never asked about
  // Both factors are zero, so this variant ends with attribute 0 instead of 2, without a question.
  records[1] = setRecord("Zerowy", 2, 0, 0);
  records[2] = setRecord("Zmienny", 2, 1.5f, 0);
  s.open(4, 0, records);
  // The answer has to be queued before the click, because the question is asked and answered
  // inside it.
  s.run.ui.addAnswer(false);
  auto form = open();
  form->ButtonKoniecClick();
  EXPECT_EQ(form->modalResult(), ModalResult::OK);
  EXPECT_EQ(texts(), (std::vector<std::string>{"PYTANIE Różne mnożniki (+) i (-) obc.zmiennych. / Zmienić na takie same?"}));
  const auto war = s.war();
  EXPECT_EQ(war[1].attribute, 0);
  EXPECT_EQ(war[2].minusFactor, 0.0f);  // "Nie" keeps it
  EXPECT_EQ(war[0].minusFactor, 1.0f);
  // The variants in memory must agree with the file: the second is switched off, and the other
  // three keep their attributes.
  EXPECT_EQ(s.run.state.variants.VariantAttributes, (std::vector<std::uint8_t>{1, 0, 2, 1}));

  // Only the permanent variant differs: no question.
  SetDialogJob other;
  other.open(2, 0, {setRecord("A", 1, 1.35f, 1.0f), setRecord("B")});
  TFormAtrybut second(other.run.state, other.run.context);
  ASSERT_TRUE(second.FormCreate());
  second.ButtonKoniecClick();
  EXPECT_TRUE(other.run.ui.messages().empty());
}

// Follows a new set from its creation to the files, the header on disk and the state in memory,
// and checks that set 0 survives beside it.
TEST_F(FormAtrybut, ANewSetOfAJobWithSetZeroOnly) {
  s.open(2, 0, {setRecord("A", 2, 1.5f, 1.5f), setRecord("B")});
  auto form = open();
  form->ButtonNowyClick();
  EXPECT_EQ(form->EditOpis->text().toStdString(), "1.");
  EXPECT_FALSE(form->ButtonNowy->isEnabled());
  // Variant A has attribute 2 and factors 1,5 in set 0, yet shows 1 and Stały here: a new set
  // starts from defaults, not from a copy of the current set.
  EXPECT_EQ(form->CheckListBox->item(0)->text().toStdString(), "1.A" + blanks(12) + "     1     1    1  Stały");
  form->EditOpis->setText("Zimowy");
  form->chooseAttribute(2);
  form->EditLista->setText("2");
  form->ButtonWgListyClick();
  // The file only has to exist. Its values belong to the old set, so finishing with the new one
  // must remove it.
  writeBytes(s.job.path("OBW"), {1, 2, 3});  // envelope values of the old set
  form->ButtonKoniecClick();
  EXPECT_FALSE(std::filesystem::exists(s.job.path("OBW")));
  EXPECT_EQ(s.run.state.JobHeader.highestCombinationSet, 1);
  EXPECT_EQ(s.run.state.JobHeader.currentCombinationSet, 1);
  EXPECT_EQ(s.zesNames(), (std::vector<std::string>{"Bazowy", "Zimowy"}));
  const auto war = s.war();
  // The records of the sets follow one another in the file. With two variants in a set, indices 0
  // and 1 are set 0, and 2 and 3 are set 1, so war[3] is variant 2 of the new set.
  ASSERT_EQ(war.size(), 4u);
  EXPECT_EQ(war[0].attribute, 2);  // set 0 kept
  EXPECT_EQ(war[2].attribute, 1);
  EXPECT_EQ(war[3].attribute, 2);
  // The header is read back from the file, because the state checked above could be right without
  // having been written.
  const TJobHeaderRec onDisk = readJobHeader(s.job.path("OGL")).value();
  EXPECT_EQ(onDisk.combinationDataChanged, 1);
  EXPECT_EQ(onDisk.highestCombinationSet, 1);
  EXPECT_EQ(onDisk.currentCombinationSet, 1);
  EXPECT_EQ(s.run.state.variants.CurrentSetName, "Zimowy");
}

TEST_F(FormAtrybut, AnulujAndAFailedSaveLeaveTheFilesAsTheyWere) {
  // Six records of three variants make two sets, 0 and 1, with set 0 current.
  s.open(3, 0, permanentRecords(6), 1, 0, {"Bazowy", "Drugi"});
  const FileSet before = s.files();
  {
    auto form = open();
    form->chooseAttribute(2);
    form->ButtonWszystkimClick();
    // Cancelling has to drop both the changed attributes and the set just begun.
    form->ButtonNowyClick();
    form->ButtonAnuluj->click();
    EXPECT_EQ(form->modalResult(), ModalResult::Cancel);
  }
  EXPECT_EQ(s.files(), before);
  EXPECT_EQ(s.run.state.JobHeader.combinationDataChanged, 0);

  FaultInjectingFileSystem faults;
  // With the second write failing, the first may already have gone through. Equal files afterwards
  // therefore mean that a partial save was undone, not merely that nothing was started.
  faults.failNth(FileOperation::Write, 2);
  ScopedFileSystem use(faults);
  auto form = open();
  form->chooseAttribute(2);
  form->ButtonWszystkimClick();
  form->ButtonKoniecClick();
  EXPECT_NE(form->modalResult(), ModalResult::OK);
  ASSERT_EQ(s.run.ui.messages().size(), 1u) << ::testing::PrintToString(texts());
  EXPECT_EQ(s.run.ui.messages()[0].title, "BŁĄD");
  EXPECT_EQ(s.files(), before);
  // The state in memory must not run ahead of the files either: the attributes stay at 1 although
  // the form had 2 for all three variants.
  EXPECT_EQ(s.run.state.variants.VariantAttributes, (std::vector<std::uint8_t>{1, 1, 1}));
  EXPECT_EQ(s.run.state.JobHeader.combinationDataChanged, 0);
}

TEST_F(FormAtrybut, AssigningAttributesAndFactors) {
  s.open(3, 0, permanentRecords(3));
  auto form = open();
  // Zależny without a list.
  form->chooseAttribute(4);
  // The form is never shown, so isVisible() would be false for each of its widgets. isVisibleTo
  // asks whether the widget would appear if the form did.
  EXPECT_TRUE(form->EditZalezne->isVisibleTo(form.get()));
  form->ButtonWszystkimClick();
  EXPECT_EQ(texts(), (std::vector<std::string>{"BŁĄD Brak listy numerów obciążeń"}));
  // A refused assignment changes nothing, so the record keeps the attribute 1 it was opened with.
  EXPECT_EQ(s.run.state.dialogs.EditedSetRecords[0].attribute, 1);

  // "Wg listy" ignores numbers beyond B + A.
  form->chooseAttribute(3);
  EXPECT_TRUE(form->ButtonTabele->isVisibleTo(form.get()));
  // The job has three variants, so of 3, 7, 8 and 9 only 3 is used. The edit is emptied after the
  // list has been applied.
  form->EditLista->setText("3,7-9");
  form->ButtonWgListyClick();
  EXPECT_TRUE(form->EditLista->text().isEmpty());
  // This is a reference to the records being edited, not a copy, so the checks after later clicks
  // see the new values.
  const auto& records = s.run.state.dialogs.EditedSetRecords;
  EXPECT_EQ(records[2].attribute, 3);
  EXPECT_EQ(records[2].exclusionGroups, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));  // Warunkowy joins group 1
  EXPECT_EQ(records[0].attribute, 1);
  EXPECT_EQ(form->CheckListBox->item(2)->checkState(), Qt::Checked);

  // Factors by attribute; the up-down of (+) copies into (-).
  form->chooseAttribute(1);
  // One step raises (+) from 1,0 to 1,1. The box for equal factors is ticked by it, and (-)
  // follows.
  form->UpDownClick(form->EditObcP, UpDownButton::Up);
  EXPECT_TRUE(form->CheckBoxMnozniki->isChecked());
  EXPECT_EQ(form->EditObcM->text().toStdString(), "1,1");
  // Attribute 1 is chosen, so variants 1 and 2 take 1,1 while variant 3, conditional since the
  // list above, keeps 1,0.
  form->ButtonWgAtrybutowClick();
  EXPECT_FLOAT_EQ(records[0].plusFactor, 1.1f);
  EXPECT_FLOAT_EQ(records[1].minusFactor, 1.1f);
  EXPECT_FLOAT_EQ(records[2].plusFactor, 1.0f);  // Warunkowy untouched

  // "Wszystkim" with Warunkowy keeps the group count; a failed Zależny
  // still clears it.
  s.run.state.dialogs.ExclusionGroupCount = 1;
  form->chooseAttribute(4);
  form->ButtonWszystkimClick();
  EXPECT_EQ(s.run.state.dialogs.ExclusionGroupCount, 0);
}

// Lines ticked for "Wybranym" stay ticked when the attribute is chosen
// after them, and "Wybranym" gives it to them alone; with no own ticks a
// choice ticks the lines of that attribute.
TEST_F(FormAtrybut, AnAttributeChosenAfterTheLinesKeepsTheirTicks) {
  s.open(3, 0, permanentRecords(3));
  auto form = open();
  form->chooseAttribute(2);
  // No variant has attribute 2, so the choice ticks nothing and "Wybranym" has no lines to work
  // on.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(form->CheckListBox->item(k)->checkState(), Qt::Unchecked) << k;
  EXPECT_FALSE(form->ButtonWybranym->isEnabled());
  // This tick is set by hand, and from here on a choice of attribute must leave the ticks alone.
  form->CheckListBox->item(1)->setCheckState(Qt::Checked);
  form->chooseAttribute(3);
  EXPECT_EQ(form->CheckListBox->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(form->CheckListBox->item(0)->checkState(), Qt::Unchecked);
  ASSERT_TRUE(form->ButtonWybranym->isEnabled());
  form->ButtonWybranym->click();
  const auto& records = s.run.state.dialogs.EditedSetRecords;
  EXPECT_EQ(records[0].attribute, 1);
  EXPECT_EQ(records[1].attribute, 3);
  EXPECT_EQ(records[2].attribute, 1);
  // Assigning uses up the hand-set ticks. The next choice ticks by attribute again: 1 and 3 still
  // have attribute 1, while 2 now has 3.
  EXPECT_FALSE(form->ButtonWybranym->isEnabled());
  form->chooseAttribute(1);
  EXPECT_EQ(form->CheckListBox->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(form->CheckListBox->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(FormAtrybut, NoNewSetAfterTwoHundredFiftyFiveAndOpenedFromTheMenu) {
  // One variant in each of the sets 0 to 255 gives 256 records.
  s.open(1, 0, permanentRecords(256), 255, 0);
  {
    auto form = open();
    form->ButtonNowyClick();
    // The button stays enabled after the refusal, whereas a set that was really begun disables it.
    EXPECT_TRUE(form->ButtonNowy->isEnabled());
    EXPECT_EQ(texts(), (std::vector<std::string>{"BŁĄD Nie można utworzyć więcej zestawów"}));
  }
  // ShowAttributesDialog: "Koniec" shows the envelope with variant 1 remembered.
  ModalDialogScript script;
  // The step is queued first, because ShowAttributesDialog does not return until the dialog has
  // been closed.
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Atrybuty i mnożniki");
    pressButton(d, "ButtonKoniec");
  });
  s.run.state.variants.CurrentVariant = {1, 1};
  (void)ShowAttributesDialog(s.run.state, s.run.context, nullptr);
  // No step left over and no dialog unanswered together mean that the expected dialog came up and
  // no other did.
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(s.run.state.variants.CurrentVariant[0], 0);
  EXPECT_EQ(s.run.state.variants.CurrentVariant[1], 1);
}

}  // namespace
}  // namespace tarvo::test

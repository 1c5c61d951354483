/*
 * Checks the load dialogs for scaling, for the composition of a scheme and for renaming variable
 * schemes, without running any of them modally. A test constructs a dialog from a context and its
 * data, calls the handlers or types keys, and reads back the widgets together with the result the
 * caller would take, such as factor(), schemes() or options(). Effects outside a dialog go through
 * callbacks, which the tests replace with lists and counters. Numbers in the fields use a decimal
 * comma under the default NumberFormat.
 */
#include "vavez/window/loads/load_composition_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class CompositionDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // The callback stores its arguments in the fixture, so a dialog built on this context must not
  // outlive the test; the tests keep their dialogs as locals.
  DialogContext context() {
    return {nullptr, nullptr, [this](const QString& t, int mode) { topics.push_back(t + " " + QString::number(mode)); },
            true};
  }
  QStringList topics;
};

// Sends the keys one at a time through typeKey(), so the field can refuse characters. setText()
// bypasses that and is used where the filter is not the point.
void type(NumericEdit* edit, std::string_view keys) {
  for (char k : keys) edit->typeKey(k);
}

TEST_F(CompositionDialogs, ScaleInLoadModeStepsByATenthAndTakesSignedReals) {
  TFormSkalaImp form(context(), "przyrostu T", 1.5, NumberFormat{});
  EXPECT_EQ(form.windowTitle(), "Skala");
  EXPECT_EQ(form.Label1->text(), "Zmiana");
  EXPECT_EQ(form.Label2->text(), "przyrostu T");
  EXPECT_EQ(form.Edit1->text(), "1,5");
  // A step up adds 0.1, so 1,5 becomes 1,6, and factor() follows the field at once, before the
  // dialog is confirmed.
  form.UpDown1Click(true);
  EXPECT_EQ(form.Edit1->text(), "1,6");
  EXPECT_DOUBLE_EQ(form.factor(), 1.6);
  form.Edit1->clear();
  type(form.Edit1, "-2x,5");  // the letter is refused
  EXPECT_EQ(form.Edit1->text(), "-2,5");
  // Enter confirms the dialog as the OK button would, and the typed -2,5 replaces the stepped
  // value.
  form.Edit1->typeKey(kEnterKey);
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  EXPECT_DOUBLE_EQ(form.factor(), -2.5);
}

// Steps are 10 wide and each one is passed to the callback immediately. The header is written only
// on confirmation, however many steps came before.
TEST_F(CompositionDialogs, ScaleInImperfectionModeAppliesEveryStepAtOnce) {
  std::vector<int> applied;
  int headerWrites = 0;
  TFormSkalaImp::Imperfections imp{10, [&](int v) { applied.push_back(v); }, [&] { ++headerWrites; }};
  TFormSkalaImp form(context(), imp);
  EXPECT_EQ(form.Label1->text(), QString::fromUtf8("Powiększenie "));
  EXPECT_EQ(form.Label2->text(), "imperfekcji");
  EXPECT_EQ(form.Edit1->text(), "10");
  // 10 - 10 would give 0, which is skipped in favour of 10, so the callback receives 10 although
  // the text does not change.
  form.UpDown1Click(false);  // 0 becomes 10
  EXPECT_EQ(form.Edit1->text(), "10");
  form.Edit1->setText("5");
  // Starts from the 5 just set, which was not applied itself: 5 - 10 = -5, then -5 + 10 = 5 and 5
  // + 10 = 15. Stepping can reach a negative value even though a minus cannot be typed.
  form.UpDown1Click(false);
  EXPECT_EQ(form.Edit1->text(), "-5");
  form.UpDown1Click(true);
  form.UpDown1Click(true);
  EXPECT_EQ(applied, (std::vector<int>{10, -5, 5, 15}));
  form.Edit1->clear();
  type(form.Edit1, "-3");  // unsigned: the minus is refused
  EXPECT_EQ(form.Edit1->text(), "3");
  EXPECT_EQ(headerWrites, 0);
  form.Edit1->typeKey(kEnterKey);
  EXPECT_EQ(applied.back(), 3);
  EXPECT_EQ(headerWrites, 1);
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
}

// "OK" after typing, without Enter, keeps what was typed.
TEST_F(CompositionDialogs, ScaleInImperfectionModeOkTakesTheTypedValue) {
  std::vector<int> applied;
  int headerWrites = 0;
  TFormSkalaImp form(context(), TFormSkalaImp::Imperfections{10, [&](int v) { applied.push_back(v); },
                                                             [&] { ++headerWrites; }});
  form.Edit1->setText("40");
  form.ButtonOK->click();
  EXPECT_EQ(applied, (std::vector<int>{40}));
  EXPECT_EQ(headerWrites, 1);

  // Confirming the initial 10 must not apply it again. Both dialogs share the applied list, so its
  // size stays at the one entry left by the first.
  TFormSkalaImp unchanged(context(), TFormSkalaImp::Imperfections{10, [&](int v) { applied.push_back(v); }, {}});
  unchanged.ButtonOK->click();
  EXPECT_EQ(applied.size(), 1u) << "nothing to apply when the value stands";
}

// Sample data for both kinds of variant. Only the first two rows of sums hold values, so the
// totals are easy to follow: x is 0 + 1 = 1 and z is -2.5 - 16.5 = -19.
SchemeComposition composition(bool added) {
  SchemeComposition c;
  c.variantLine = added ? "Był to war.dodany: 2 złożony z:" : "Był to wariant bazowy: 3";
  c.listShown = added;
  if (added) c.factorLines = {"1/1,35", "3/1,5"};
  c.schemeName = "Kombinacja";
  c.kinds = {true, true, false, false, false, false, false, true};
  c.sums = {{0, 0, -2.5}, {1, 0, -16.5}, {}, {}};
  return c;
}

TEST_F(CompositionDialogs, CompositionShowsKindsSumsAndTheListOfAnAddedVariant) {
  TFormListaObc added(context(), composition(true), NumberFormat{});
  TFormListaObc base(context(), composition(false), NumberFormat{});
  EXPECT_EQ(added.windowTitle(), QString::fromUtf8("Obciążenie w zadaniu nieliniowym"));
  EXPECT_EQ(added.Label2->text(), QString::fromUtf8("Był to war.dodany: 2 złożony z:"));
  ASSERT_EQ(added.ListBox1->count(), 2);
  EXPECT_EQ(added.ListBox1->item(1)->text(), "3/1,5");
  EXPECT_TRUE(added.ListBox1->isVisibleTo(&added));

  EXPECT_EQ(base.Label2->text(), QString::fromUtf8("Był to wariant bazowy: 3"));
  EXPECT_FALSE(base.ListBox1->isVisibleTo(&base));
  EXPECT_FALSE(base.Label3->isVisibleTo(&base));
  // Without the list the base dialog shrinks by the list's width plus a gap of 8, and the controls
  // to its right move left by the same amount. The dialog with the list serves as the measure.
  const int narrower = added.ListBox1->width() + 8;
  EXPECT_EQ(base.width(), added.width() - narrower);
  EXPECT_EQ(base.ButtonOK->x(), added.ButtonOK->x() - narrower);
  EXPECT_EQ(base.Bevel3->x(), added.Bevel3->x() - narrower);

  const TFormListaObc& f = base;
  // A row is visible only if its entry in kinds is set: entry 0 is, entry 2 is not.
  EXPECT_TRUE(f.rowBoxes[0]->isVisibleTo(&f));
  EXPECT_FALSE(f.rowBoxes[2]->isVisibleTo(&f));
  EXPECT_TRUE(f.CheckBoxW->isVisibleTo(&f));
  EXPECT_EQ(f.CheckBoxW->text(), QString::fromUtf8("Przem.wstęne"));
  EXPECT_FALSE(f.CheckBoxT->isVisibleTo(&f));
  EXPECT_EQ(f.sumEdits[0][2]->text(), "-2,5000 kN");
  // A zero sum is left blank instead of being shown as 0,0000 kN; the same holds for a zero total
  // in the last row.
  EXPECT_EQ(f.sumEdits[0][0]->text(), "");
  EXPECT_EQ(f.sumEdits[1][0]->text(), "1,0000 kN");
  EXPECT_EQ(f.sumEdits[4][2]->text(), "-19,0000 kN");  // the totals
  EXPECT_EQ(f.sumEdits[4][1]->text(), "");
}

TEST_F(CompositionDialogs, CompositionWithoutSumsLeavesEveryFieldEmpty) {
  SchemeComposition c = composition(true);
  // With no sums at all the totals row must stay blank too, which is why the loop covers all rows.
  c.sums.clear();
  TFormListaObc form(context(), c, NumberFormat{});
  for (const auto& row : form.sumEdits)
    for (const QLineEdit* e : row) EXPECT_EQ(e->text(), "");
}

TEST_F(CompositionDialogs, VariableSchemesAreRenamedInTheListAndTheirLabelsChosen) {
  // Both entries have the same group and name and differ only in number, so the rename below shows
  // that the chosen row is changed and not every scheme with a matching name.
  const std::vector<DistributionSchemeEntry> schemes{{3, 3, "Śnieg"}, {4, 3, "Śnieg"}};
  SchemeLabelChoice options;
  options.withoutValues = true;
  TFormObcRazem form(context(), schemes, options, false);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Obciążenia zmienne"));
  ASSERT_EQ(form.ListBoxWar->count(), 2);
  EXPECT_EQ(form.ListBoxWar->item(0)->text(), QString::fromUtf8("3.3.Śnieg"));
  EXPECT_TRUE(form.RadioButtonNrS->isChecked());
  EXPECT_TRUE(form.CheckBoxNazwa->isChecked());
  EXPECT_FALSE(form.CheckBoxWart->isChecked());
  EXPECT_FALSE(form.GroupBoxJak->isVisibleTo(&form));
  EXPECT_FALSE(form.SpeedButtonZmien->isEnabled());

  // Rows count from 0, so this is scheme 4. Choosing a row copies its name into the field and
  // enables the button for changing it, which is disabled until then.
  form.ListBoxWarClick(1);
  EXPECT_EQ(form.EditNowy->text(), QString::fromUtf8("Śnieg"));
  EXPECT_TRUE(form.SpeedButtonZmien->isEnabled());
  form.EditNowy->setText(QString::fromUtf8("Śnieg lewy"));
  form.SpeedButtonZmienClick();
  // Only the name part of the caption changes; the number and group in front of it stay.
  EXPECT_EQ(form.ListBoxWar->item(1)->text(), QString::fromUtf8("4.3.Śnieg lewy"));
  EXPECT_TRUE(form.namesChanged());
  EXPECT_EQ(form.schemes()[1].name, "Śnieg lewy");
  EXPECT_EQ(form.schemes()[0].name, "Śnieg");

  form.RadioButtonNrK->setChecked(true);
  form.CheckBoxNazwa->setChecked(false);
  // The check boxes say what to show and the options say what to leave out, so they are inverted:
  // both boxes are now unchecked, and withoutName and withoutValues come back true.
  const SchemeLabelChoice chosen = form.options();
  EXPECT_TRUE(chosen.ordinalNumber && chosen.withoutName && chosen.withoutValues);

  // The last argument decides whether the group with the display manner is offered; where it is,
  // the map is preselected.
  TFormObcRazem plate(context(), schemes, {}, true);
  EXPECT_TRUE(plate.GroupBoxJak->isVisibleTo(&plate));
  EXPECT_TRUE(plate.RadioButtonMapa->isChecked());
}

}  // namespace
}  // namespace tarvo

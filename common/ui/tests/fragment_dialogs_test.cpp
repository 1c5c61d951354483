/*
 * Drives the two dialogs that pick a fragment of a model: TFormWyborXYZ by coordinate ranges and
 * TFormFragMat by a check list of materials or sections. Each is built from a choice structure,
 * and choice() returns the same kind of structure with the user's settings. The forms are shown
 * without a modal loop, because isVisible holds only for widgets whose window is shown. A
 * modalResult of None after a click means the dialog refused to close.
 */
#include "common/ui/fragment_dialogs.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class FragmentDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }

  // A space frame from (0, 0, 0) to (10, 6, 4).
  static CoordinateBoxChoice box(std::array<bool, 3> rows = {true, true, true}) {
    // The arrays run X, Y, Z. A row left out of rowShown still carries its limits, which the
    // dialog hands back unchanged.
    CoordinateBoxChoice c;
    c.minimum = {0, 0, 0};
    c.maximum = {10, 6, 4};
    c.rowShown = rows;
    return c;
  }
  // Reads the number out of a text with its unit, so "3 m" gives 3 and the checks do not depend on
  // how it is formatted.
  static double value(const NumericEdit* edit) { return ParseReal(edit->text().toStdString()); }

  FragmentDialogContext context;
};

// Enter in a minimum sets the maximum to the same value, so Z from 0 to 4 becomes the plane Z = 3.
// A plane needs a thickness, and so the tolerance edit, filled in but hidden until now, appears.
TEST_F(FragmentDialogs, EnterInAMinimumMakesThePlaneWithItsTolerance) {
  TFormWyborXYZ form(box(), context);
  form.show();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wybor współrzędnymi"));
  EXPECT_EQ(form.EditOdch[2]->text(), "0.01 m");
  EXPECT_FALSE(form.EditOdch[2]->isVisible());
  // Emptied first, so that the typed 3 is the whole number and is not added to the old text.
  form.EditMin[2]->setText("");
  form.EditMin[2]->typeKey('3');
  form.EditMin[2]->typeKey(kEnterKey);
  EXPECT_DOUBLE_EQ(value(form.EditMin[2]), 3);
  EXPECT_DOUBLE_EQ(value(form.EditMax[2]), 3);
  EXPECT_TRUE(form.EditMin[2]->text().endsWith(" m"));
  EXPECT_TRUE(form.EditOdch[2]->isVisible());
  EXPECT_TRUE(form.LabelOdch->isVisible());
  EXPECT_EQ(form.EditOdch[2]->text(), "0.01 m");
  form.ButtonWybierz->click();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  // The choice carries the texts of the edits, so the limits must be parsed. The X maximum was not
  // touched and is still 10.
  const CoordinateBoxChoice c = form.choice();
  EXPECT_DOUBLE_EQ(ParseReal(c.minimumText[2]), 3);
  EXPECT_DOUBLE_EQ(ParseReal(c.toleranceText[2]), 0.01);
  EXPECT_DOUBLE_EQ(ParseReal(c.maximumText[0]), 10);
}

TEST_F(FragmentDialogs, AnInvertedRangeIsCorrectedBeforeItIsApplied) {
  TFormWyborXYZ form(box(), context);
  form.show();
  form.EditMin[0]->setText("5");
  form.EditMax[0]->setText("2");
  // The range from 5 to 2 is inverted. This click only lifts the maximum to 5 and keeps the dialog
  // open, so the user sees the correction before it is applied.
  form.ButtonWybierz->click();
  EXPECT_EQ(form.modalResult(), ModalResult::None);
  EXPECT_DOUBLE_EQ(value(form.EditMin[0]), 5);
  EXPECT_DOUBLE_EQ(value(form.EditMax[0]), 5);
  EXPECT_TRUE(form.toleranceShown(0));
  // The range is now 5 to 5, a valid plane, and the second click accepts it.
  form.ButtonWybierz->click();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
}

TEST_F(FragmentDialogs, UpDownsKeepTheirBounds) {
  TFormWyborXYZ form(box(), context);
  form.show();
  // The tolerance starts at its lower bound, so Down leaves 0.01 and Up adds a step of 0.01.
  form.UpDownOdch[1]->click(UpDownButton::Down);
  EXPECT_DOUBLE_EQ(value(form.EditOdch[1]), 0.01);
  form.UpDownOdch[1]->click(UpDownButton::Up);
  EXPECT_DOUBLE_EQ(value(form.EditOdch[1]), 0.02);
  // Z from 0 to 4: the minimum rises 1 m a step and stops at the maximum.
  for (int i = 0; i < 5; ++i) form.UpDownMin[2]->click(UpDownButton::Up);
  // Four clicks go from 0 to 4 and the fifth is stopped there, where minimum and maximum meet and
  // the tolerance shows.
  EXPECT_DOUBLE_EQ(value(form.EditMin[2]), 4);
  EXPECT_TRUE(form.toleranceShown(2));
  // The maximum may not go below the minimum, now 4, so Down does nothing. Up may leave the
  // model's extent: 5 is accepted, and the opened range hides the tolerance again.
  form.UpDownMax[2]->click(UpDownButton::Down);
  EXPECT_DOUBLE_EQ(value(form.EditMax[2]), 4);
  form.UpDownMax[2]->click(UpDownButton::Up);
  EXPECT_DOUBLE_EQ(value(form.EditMax[2]), 5);
  EXPECT_FALSE(form.toleranceShown(2));
}

TEST_F(FragmentDialogs, RowsAndCaptionsFollowTheRequest) {
  struct Case {
    std::array<bool, 3> rows;
    bool radial;
    QString firstCaption;
  } cases[] = {
      {{true, false, false}, false, "Xmin"},  // straight beam
      {{true, true, false}, true, "Rmin"},    // axial symmetry
      {{true, false, true}, false, "Xmin"},   // plane frame in XZ
  };
  for (const Case& k : cases) {
    CoordinateBoxChoice request = box(k.rows);
    // Changes the captions of the first row from X to R; which rows are shown is decided by
    // rowShown alone.
    request.radialFirstRow = k.radial;
    TFormWyborXYZ form(request, context);
    form.show();
    for (int a = 0; a < 3; ++a) {
      EXPECT_EQ(form.EditMin[a]->isVisible(), k.rows[a]) << a;
      // Two buttons stand above each maximum, so axis a owns indexes 2a and 2a + 1; for Z these
      // are 4 and 5.
      EXPECT_EQ(form.SpeedButtonsAboveMax[2 * a + 1]->isVisible(), k.rows[a]) << a;
    }
    EXPECT_EQ(form.SpeedButtonsAboveMin[0]->text(), k.firstCaption);
    EXPECT_EQ(form.Labels[1]->text(), k.radial ? "Rmax" : "Xmax");
    // A hidden row keeps the model's full extent.
    form.ButtonWybierz->click();
    EXPECT_DOUBLE_EQ(ParseReal(form.choice().maximumText[1]), 6);
  }
}

TEST_F(FragmentDialogs, ButtonsAboveTheEditsSetTheRange) {
  TFormWyborXYZ form(box(), context);
  form.show();
  // The range becomes 10 to 10, a plane at the far end of the model, so the tolerance appears.
  form.SpeedButtonsAboveMin[1]->click();  // "Xmax" above the minimum
  EXPECT_DOUBLE_EQ(value(form.EditMin[0]), 10);
  EXPECT_TRUE(form.toleranceShown(0));
  form.SpeedButtonsAboveMin[0]->click();  // "Xmin"
  EXPECT_DOUBLE_EQ(value(form.EditMin[0]), 0);
  EXPECT_FALSE(form.toleranceShown(0));
  // The minimum is 0 again, so a maximum of 0 makes a plane at the near end.
  form.SpeedButtonsAboveMax[0]->click();  // "Xmin" above the maximum
  EXPECT_DOUBLE_EQ(value(form.EditMax[0]), 0);
  EXPECT_TRUE(form.toleranceShown(0));
  form.SpeedButtonsAboveMax[1]->click();  // "Xmax"
  EXPECT_DOUBLE_EQ(value(form.EditMax[0]), 10);
  EXPECT_FALSE(form.toleranceShown(0));
}

// One check byte per item, in the order of the items, so a test must pass exactly three.
FragmentListChoice materials(std::vector<std::uint8_t> checks) {
  FragmentListChoice c;
  c.items = {"1.Stal", "2.Beton", "3.Drewno"};
  c.checks = std::move(checks);
  return c;
}

// Next moves the single check one place on and accepts the dialog at once. From the last item it
// wraps round to the first, as the second case shows.
TEST_F(FragmentDialogs, NextShowsTheFollowingItemAlone) {
  struct Case {
    std::vector<std::uint8_t> from, to;
  } cases[] = {{{0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}}};
  for (const Case& k : cases) {
    TFormFragMat form(materials(k.from), context);
    form.show();
    EXPECT_TRUE(form.SpeedButtonNext->isVisible());
    form.SpeedButtonNext->click();
    EXPECT_EQ(form.modalResult(), ModalResult::OK);
    EXPECT_EQ(form.choice().checks, k.to);
  }
}

TEST_F(FragmentDialogs, CheckListControls) {
  // Two items are checked, and with no single item to move on from, Next stays hidden.
  FragmentListChoice request = materials({1, 1, 0});
  request.keep = false;
  TFormFragMat form(request, context);
  form.show();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Wybór wg materiałów"));
  EXPECT_FALSE(form.RadioGroupDrugi->isVisible());
  EXPECT_TRUE(form.RadioButtonUsun->isChecked());
  EXPECT_FALSE(form.SpeedButtonNext->isVisible());
  // Inverts the checks: 1, 1, 0 becomes 0, 0, 1. One item is left checked, so Next appears.
  form.SpeedButtonZaznacz->click();
  EXPECT_EQ(form.choice().checks, (std::vector<std::uint8_t>{0, 0, 1}));
  EXPECT_TRUE(form.SpeedButtonNext->isVisible());
  form.SpeedButtonAnuluj->click();
  EXPECT_EQ(form.modalResult(), ModalResult::Abort);

  request.kind = FragmentListKind::Sections;
  TFormFragMat sections(request, context);
  EXPECT_EQ(sections.windowTitle(), QString::fromUtf8("Wybór wg przekrojów"));
}

TEST_F(FragmentDialogs, TheSecondMaterialChoiceOffersWhatTheOpenerAllows) {
  const std::pair<int, std::vector<bool>> cases[] = {{0, {false, false, false}}, {1, {true, false, false}},
                                                     {3, {true, true, true}}};
  for (const auto& [offered, shown] : cases) {
    FragmentListChoice request = materials({1, 0, 0});
    request.secondChoices = offered;
    TFormFragMat form(request, context);
    form.show();
    EXPECT_EQ(form.RadioGroupDrugi->isVisible(), offered > 0);
    const auto radios = form.RadioGroupDrugi->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    // The three buttons exist whatever is offered. isVisibleTo asks about the button's own state
    // within the group, so it also gives an answer when the group itself is hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i]->isVisibleTo(form.RadioGroupDrugi), shown[static_cast<std::size_t>(i)]);
    EXPECT_EQ(form.choice().which, 0);  // "Pierwszy"
    // The third button can be picked only where all three are offered.
    if (offered < 3) continue;
    radios[2]->setChecked(true);
    EXPECT_EQ(form.choice().which, 2);  // "Oba"
  }
}

// Each choice keeps exactly one button checked, however often the checked
// one is clicked.
TEST_F(FragmentDialogs, ClickingTheChosenButtonKeepsItChosen) {
  FragmentListChoice request = materials({1, 0, 0});
  request.secondChoices = 3;
  TFormFragMat form(request, context);
  form.show();
  const auto second = form.RadioGroupDrugi->findChildren<QRadioButton*>();
  // Clicks the keep button twice running, then one from the other group, then keep again. A second
  // click must not clear it, and a click in one group must not clear the other.
  for (QRadioButton* b : {form.RadioButtonZostaw, form.RadioButtonZostaw, second[0], form.RadioButtonZostaw}) b->click();
  EXPECT_TRUE(form.RadioButtonZostaw->isChecked());
  EXPECT_FALSE(form.RadioButtonUsun->isChecked());
  EXPECT_TRUE(second[0]->isChecked());
  EXPECT_TRUE(form.choice().keep);
  form.RadioButtonUsun->click();
  EXPECT_FALSE(form.choice().keep);
  second[2]->click();
  EXPECT_EQ(form.choice().which, 2);
  EXPECT_TRUE(form.RadioButtonUsun->isChecked());
}

TEST_F(FragmentDialogs, ShowWithNothingCheckedWarnsAndStays) {
  TFormFragMat form(materials({0, 0, 0}), context);
  form.show();
  ModalDialogScript script;
  QString warning;
  // Set up before the click below, because the warning is modal and the click returns only after
  // it is answered. The step gathers the label texts first, as the dialog is gone once OK is
  // pressed.
  script.then([&](QDialog& d) {
    for (QLabel* label : d.findChildren<QLabel*>()) warning += label->text();
    pressButton(d, "OK");
  });
  form.ButtonOK->click();
  EXPECT_EQ(script.answered().size(), 1);
  EXPECT_TRUE(warning.contains("Nic nie wybrano")) << warning.toStdString();
  // The warning has been answered, but the form itself stays open for another try.
  EXPECT_EQ(form.modalResult(), ModalResult::None);
  // Rows count from 0, so this checks the second material, and the same button now closes the
  // dialog.
  form.CheckListBoxMater->item(1)->setCheckState(Qt::Checked);
  form.ButtonOK->click();
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
  EXPECT_EQ(form.choice().checks, (std::vector<std::uint8_t>{0, 1, 0}));
  EXPECT_TRUE(form.choice().keep);
}

}  // namespace
}  // namespace tarvo

// The scale window in its three modes and the value range, answered by the
// modal-dialog driver while they are open.

#include "postra/window/t_form_skala_u.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "postra/window/tests/set_dialog_job.h"
#include "postra/window/value_dialogs.h"
#include "postra/window/value_range_window.h"

namespace tarvo::test {
namespace {

// Counts redraws, so a test can tell an action that changes the drawing from one that only changes
// text in the window.
struct CountingView : ResultsView {
  void repaint() override { ++repaints; }
  int repaints = 0;
};

class ScaleWindow : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Two schemes are needed for the check box to be usable in the deflection test; the one-scheme
  // test finds it disabled.
  void open(int schemes) { s.open(schemes, 0, permanentRecords(schemes)); }
  ResultsState& state() { return s.run.state; }
  SetDialogJob s;
  CountingView view;
  // Members are initialised in declaration order, so the context must stay below the job and the
  // view it is built from.
  ResultsContext context{s.run.settings, s.run.ui, view, {}};
};

void typeEnter(NumericEdit* edit) { edit->typeKey(kEnterKey); }

TEST_F(ScaleWindow, TheDeflectedShapeFollowsWhileTheWindowIsOpen) {
  open(2);
  state().modes.DeflectionMode = true;
  // The window shows a thousand times the stored scale: 0.005 reads "5x", and a typed 20 is stored
  // as 0.02.
  state().DeflectionScale = 0.005;
  TFormSkalaU form(state(), context);
  form.showArithmeticStep();
  ModalDialogScript script;
  // showModal blocks until the window closes, so everything checked on the open window has to run
  // inside this callback.
  script.then([this](QDialog& d) {
    auto& f = dynamic_cast<TFormSkalaU&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Skala ugięć");
    EXPECT_EQ(f.EditSkala->text().toStdString(), "5x");
    EXPECT_TRUE(f.UpDownPlus->isVisible());
    EXPECT_TRUE(f.CheckBoxStala->isEnabled());
    EXPECT_DOUBLE_EQ(state().dialogs.ScaleStep, 1);
    // The plus spinner adds ScaleStep to the shown number: 5 + 1 = 6, stored as 0.006 and redrawn
    // at once.
    f.UpDownPlusClick(UpDownButton::Up);
    EXPECT_EQ(f.EditSkala->text().toStdString(), "6");
    EXPECT_DOUBLE_EQ(state().DeflectionScale, 0.006);
    EXPECT_EQ(view.repaints, 1);
    // This spinner multiplies instead: Up doubles 6 to 12, and Down halves it back to 6.
    f.UpDownClick(UpDownButton::Up);
    EXPECT_EQ(f.EditSkala->text().toStdString(), "12x");
    EXPECT_DOUBLE_EQ(state().DeflectionScale, 0.012);
    EXPECT_FALSE(state().dialogs.ConstantDeflectionScale);  // held only while the view is fitted
    f.UpDownClick(UpDownButton::Down);
    EXPECT_DOUBLE_EQ(state().DeflectionScale, 0.006);
    f.EditSkala->setText("20");
    f.EditSkala->typeKey('-');  // statics: no negative scale
    EXPECT_EQ(f.EditSkala->text().toStdString(), "20");
    typeEnter(f.EditSkala);
    EXPECT_DOUBLE_EQ(state().DeflectionScale, 0.02);
    // One redraw each for the plus step, Up, Down and Enter. Setting the text and the refused
    // minus sign add none, so typed text counts only once Enter is pressed.
    EXPECT_EQ(view.repaints, 4);
    // Enter in the edit applies the value but must not accept the dialog, which OK closes.
    EXPECT_TRUE(f.isVisible());
    pressButton(d, "ButtonOK");
  });
  EXPECT_EQ(form.showModal(), ModalResult::OK);
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST_F(ScaleWindow, ArithmeticStepsBelowOne) {
  open(2);
  state().modes.DeflectionMode = true;
  state().DeflectionScale = 0.0005;
  TFormSkalaU form(state(), context);
  // The window is never shown here, so the activation that fills in the text and picks the step is
  // called by hand. A shown value of 0.5 lies below one and gets a step of 0.1 instead of 1.
  form.FormActivate();
  EXPECT_EQ(form.EditSkala->text().toStdString(), "0,5x");
  EXPECT_DOUBLE_EQ(state().dialogs.ScaleStep, 0.1);
  for (int i = 0; i < 5; ++i) form.UpDownPlusClick(UpDownButton::Down);
  // Five steps of 0,1 from 0,5 leave a rounding remainder, shown as 0.
  EXPECT_EQ(form.EditSkala->text().toStdString(), "0,0");
  // The remainder must not reach the state either: the comparison is exact, so a tiny leftover
  // such as 3e-17 would fail.
  EXPECT_EQ(state().DeflectionScale, 0);
}

TEST_F(ScaleWindow, TheAnalysisStepGoesToTheCaller) {
  open(2);
  state().AnalysisStep = 0.5;
  struct Chosen {
    double step = 0;
    bool forAll = false;
    int calls = 0;
  } chosen;
  auto apply = [&chosen](double step, bool forAll) {
    // The braced list is evaluated before the assignment, so the old call count is read before it
    // is overwritten.
    chosen = {step, forAll, chosen.calls + 1};
  };
  // Both passes start from the same "0,5m", which also shows that the first pass left AnalysisStep
  // alone.
  for (const bool forAll : {false, true}) {
    ModalDialogScript script;
    script.then([this, forAll](QDialog& d) {
      auto& f = dynamic_cast<TFormSkalaU&>(d);
      EXPECT_EQ(f.windowTitle().toStdString(), "Krok analizy");
      EXPECT_EQ(f.EditSkala->text().toStdString(), "0,5m");
      EXPECT_EQ(f.CheckBoxStala->text().toStdString(), "Dla wszystkich");
      EXPECT_EQ(f.Label3->text().toStdString(), "zadań");
      EXPECT_FALSE(f.UpDownPlus->isVisible());
      f.EditSkala->setText("0,25");
      typeEnter(f.EditSkala);
      // The pair cancels out, so the caller still receives the typed 0.25.
      f.UpDownClick(UpDownButton::Up);  // only the text changes in step mode
      f.UpDownClick(UpDownButton::Down);
      EXPECT_EQ(view.repaints, 0);
      f.CheckBoxStala->setChecked(forAll);
      pressButton(d, "ButtonOK");
    });
    ShowAnalysisStepDialog(state(), context, nullptr, apply);
    EXPECT_DOUBLE_EQ(chosen.step, 0.25);
    EXPECT_EQ(chosen.forAll, forAll);
    // The mode flag must be off again once the dialog returns, since the same window class also
    // serves the scales.
    EXPECT_FALSE(state().dialogs.StepDialogMode);
  }
  EXPECT_EQ(chosen.calls, 2);
  EXPECT_DOUBLE_EQ(state().AnalysisStep, 0.5);  // the caller applies it
}

TEST_F(ScaleWindow, DiagramScaleOfOneScheme) {
  open(1);
  // The diagram scale is shown as stored, without the factor of a thousand used for deflections:
  // 1.5 reads "1,5x", and Up doubles it to 3.
  state().dialogs.DiagramScale = 1.5;
  TFormSkalaU form(state(), context);
  form.FormActivate();
  EXPECT_EQ(form.windowTitle().toStdString(), "Skala rzędnych");
  EXPECT_EQ(form.EditSkala->text().toStdString(), "1,5x");
  EXPECT_FALSE(form.CheckBoxStala->isEnabled());
  EXPECT_FALSE(form.Label3->isEnabled());
  form.UpDownClick(UpDownButton::Up);
  EXPECT_DOUBLE_EQ(state().dialogs.DiagramScale, 3);
  EXPECT_EQ(view.repaints, 1);
}

TEST_F(ScaleWindow, ValueRangeThroughTheDialog) {
  open(2);
  state().JobHeader.screenDecimals = 2;
  // Both limits are negative, so there is no sign to choose between: the plus and minus buttons
  // are disabled and the whole range is preselected.
  state().maxima.rangeMax = -1.5;
  state().maxima.rangeMin = -4.25;
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto& f = dynamic_cast<TFormOd_do&>(d);
      EXPECT_EQ(f.EditMax->text().toStdString(), "-1,50");
      EXPECT_EQ(f.EditMin->text().toStdString(), "-4,25");
      EXPECT_FALSE(f.RadioButtonPlus->isEnabled());
      EXPECT_FALSE(f.RadioButtonMinus->isEnabled());
      EXPECT_TRUE(f.RadioButtonCaly->isChecked());
      pressButton(d, "ButtonOK");
    });
    SetValueRange(state(), context, nullptr);
    EXPECT_TRUE(state().dialogs.WholeRange);
    EXPECT_EQ(view.repaints, 1);
  }
  // Now the range crosses zero, from -4 to 8, and the minus button comes up checked.
  state().maxima.rangeMax = 8;
  state().maxima.rangeMin = -4;
  state().modes.DeflectedView = true;
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto& f = dynamic_cast<TFormOd_do&>(d);
      EXPECT_TRUE(f.RadioButtonMinus->isChecked());
      f.RadioButtonOdDo->setChecked(true);
      f.EditMax->setText("12");  // beyond the largest value: 8 stays
      // -2 lies between -4 and 8, so it is taken as typed.
      f.EditMin->setText("-2");
      pressButton(d, "ButtonOK");
    });
    SetValueRange(state(), context, nullptr);
  }
  EXPECT_FALSE(state().dialogs.WholeRange);
  // The largest value comes first in the pair, the smallest second.
  EXPECT_EQ(state().dialogs.ShownRange, (std::array<double, 2>{8, -2}));
  EXPECT_FALSE(state().modes.DeflectedView);
  {
    ModalDialogScript script;
    script.thenPress("ButtonAnuluj");
    // Set again because the accepted dialog cleared it. Cancelling must leave the flag alone and
    // add no redraw to the two from the accepted dialogs.
    state().modes.DeflectedView = true;
    SetValueRange(state(), context, nullptr);
    EXPECT_TRUE(state().modes.DeflectedView);
    EXPECT_EQ(view.repaints, 2);
  }
}

}  // namespace
}  // namespace tarvo::test

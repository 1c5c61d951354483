/*
 * Runs the modal window that limits the coloured display to part of the value range. A setup
 * worked out from the results state fills the dialog; after OK the checked choice and the two
 * parsed texts go back to the state in one call, followed by a repaint. The main buttons stay off
 * from before the dialog is built until its place is stored.
 */
#include "postra/window/value_range_window.h"

#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/results/scale_and_range.h"
#include "postra/core/state/later_routines.h"
#include "postra/window/value_dialogs.h"

namespace tarvo {

void showRangeSetup(TFormOd_do& form, const ValueRangeSetup& setup, RangeChoice choice) {
  form.EditMax->setText(QString::fromStdString(setup.maxText));
  form.EditMin->setText(QString::fromStdString(setup.minText));
  form.RadioButtonPlus->setEnabled(setup.signChoicesEnabled);
  form.RadioButtonMinus->setEnabled(setup.signChoicesEnabled);
  switch (choice) {
    case RangeChoice::Positive: form.RadioButtonPlus->setChecked(true); break;
    case RangeChoice::Negative: form.RadioButtonMinus->setChecked(true); break;
    case RangeChoice::FromTo: form.RadioButtonOdDo->setChecked(true); break;
    case RangeChoice::Whole: form.RadioButtonCaly->setChecked(true); break;
  }
}

// The buttons are tested in turn, and a dialog with none of these three checked counts as the
// whole range.
RangeChoice checkedRange(const TFormOd_do& form) {
  if (form.RadioButtonPlus->isChecked()) return RangeChoice::Positive;
  if (form.RadioButtonMinus->isChecked()) return RangeChoice::Negative;
  if (form.RadioButtonOdDo->isChecked()) return RangeChoice::FromTo;
  return RangeChoice::Whole;
}

void SetValueRange(ResultsState& state, ResultsContext& context, QWidget* owner) {
  state.panel.enableMainButtons(false, false);
  TFormOd_do form(owner);
  form.applyDialogColour(context.settings);
  form.setHelpHandler([&context] { context.view.showPrompterTopic("Przedział", true); });
  const ValueRangeSetup setup = valueRangeSetup(state);
  showRangeSetup(form, setup, setup.choice);
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  if (form.showModalAt(place) == ModalResult::OK) {
    // The maximum goes in before the minimum; both are parsed numbers, so a swap would still
    // compile.
    applyValueRange(state, checkedRange(form), ParseReal(form.EditMax->text().toStdString()),
                    ParseReal(form.EditMin->text().toStdString()));
    context.view.repaint();
  }
  // Stored after a cancelled dialog too, not just after OK.
  state.DialogPlace = {place.left, place.top};
  state.panel.enableMainButtons(true, true);
}

}  // namespace tarvo

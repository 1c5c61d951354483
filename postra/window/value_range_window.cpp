#include "postra/window/value_range_window.h"

#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/results/scale_and_range.h"
#include "postra/core/state/later_routines.h"
#include "postra/window/value_dialogs.h"

namespace tarvo {

void SetValueRange(ResultsState& state, ResultsContext& context, QWidget* owner) {
  state.panel.enableMainButtons(false, false);
  TFormOd_do form(owner);
  form.applyDialogColour(context.settings);
  const ValueRangeSetup setup = valueRangeSetup(state);
  form.EditMax->setText(QString::fromStdString(setup.maxText));
  form.EditMin->setText(QString::fromStdString(setup.minText));
  form.RadioButtonPlus->setEnabled(setup.signChoicesEnabled);
  form.RadioButtonMinus->setEnabled(setup.signChoicesEnabled);
  switch (setup.choice) {
    case RangeChoice::Positive: form.RadioButtonPlus->setChecked(true); break;
    case RangeChoice::Negative: form.RadioButtonMinus->setChecked(true); break;
    case RangeChoice::FromTo: form.RadioButtonOdDo->setChecked(true); break;
    case RangeChoice::Whole: form.RadioButtonCaly->setChecked(true); break;
  }
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  if (form.showModalAt(place) == ModalResult::OK) {
    RangeChoice choice = RangeChoice::Whole;
    if (form.RadioButtonPlus->isChecked()) choice = RangeChoice::Positive;
    else if (form.RadioButtonMinus->isChecked()) choice = RangeChoice::Negative;
    else if (form.RadioButtonOdDo->isChecked()) choice = RangeChoice::FromTo;
    applyValueRange(state, choice, ParseReal(form.EditMax->text().toStdString()),
                    ParseReal(form.EditMin->text().toStdString()));
    context.view.repaint();
  }
  state.DialogPlace = {place.left, place.top};
  state.panel.enableMainButtons(true, true);
}

}  // namespace tarvo

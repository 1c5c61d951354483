/*
 * Runs the modal dialogs behind the items of the result-mode menus and puts their answers into the
 * results state. The scale and deflection-range dialogs grey the main buttons, open through
 * showAtDialogPlace, act on the answer and release the buttons. They take values over only when
 * the result is OK, and a repaint through the context then shows the new state. The iteration list
 * works through a flag in the state's lists, which is up just while its window exists.
 */
#include "postra/window/mode_dialogs.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/core/number_text.h"
#include "platform/widgets/numeric_edit.h"
#include "postra/core/results/scale_and_range.h"

#include "postra/core/state/results_view.h"
#include "postra/window/list_picture.h"
#include "postra/window/readout_windows.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_skala_u.h"
#include "postra/window/value_dialogs.h"
#include "postra/window/value_range_window.h"

namespace tarvo {

void SetDiagramScale(ResultsState& state, ResultsContext& context, QWidget* owner) {
  state.panel.enableMainButtons(false, false);
  TFormSkalaU form(state, context, owner);
  if (showAtDialogPlace(state, form) == ModalResult::OK) {
    const double scale = form.value();
    // Zero or a negative value leaves the old DiagramScale in force, even after OK.
    if (scale > 0) state.dialogs.DiagramScale = scale;
  }
  state.panel.enableMainButtons(true, true);
  context.view.repaint();
}

void ShowDeflectionScaleDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  state.panel.enableMainButtons(false, false);
  TFormSkalaU form(state, context, owner);
  form.showArithmeticStep();
  if (showAtDialogPlace(state, form) == ModalResult::OK) {
    state.dialogs.ConstantDeflectionScale = form.CheckBoxStala->isChecked();
    // The edit holds the scale times 1000, so a typed 50 is stored as 0.05.
    state.DeflectionScale = form.value() / 1000;
    // The fit keeps the scale just given, as the window's own steps do.
    const bool constant = state.dialogs.ConstantDeflectionScale;
    // FitViewToModel runs with the constant flag raised, whatever the user ticked; the ticked
    // value goes back right after it, so the forced one doesn't outlast the fit.
    state.dialogs.ConstantDeflectionScale = true;
    FitViewToModel(state);
    state.dialogs.ConstantDeflectionScale = constant;
  } else {
    FitViewToModel(state);
  }
  CentreView(state, context.ui);
  context.view.repaint();
  state.panel.enableMainButtons(true, true);
}

void ShowDeflectionRangeDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  state.panel.enableMainButtons(false, false);
  TFormOd_do form(owner);
  form.applyDialogColour(context.settings);
  form.setHelpHandler([&context] { context.view.showPrompterTopic("Przedział", true); });
  const ValueRangeSetup setup = valueRangeSetup(state);
  // Values of one sign open with their bounds to type.
  const RangeChoice opening = setup.signChoicesEnabled ? setup.choice : RangeChoice::FromTo;
  showRangeSetup(form, setup, opening);
  auto bounds = [&form](bool on) {
    form.EditMax->setEnabled(on);
    form.EditMin->setEnabled(on);
  };
  // The bound edits are open for typing only in the from-to choice; the same helper switches them
  // later, when a radio button is clicked.
  bounds(opening == RangeChoice::FromTo);
  QObject::connect(form.RadioButtonOdDo, &QRadioButton::clicked, &form, [&form, bounds] {
    bounds(true);
    form.EditMax->setFocus();
  });
  // These three choices need no typed bounds, so one click both selects and confirms. The from-to
  // button leaves the dialog open and moves the focus to the upper bound instead.
  for (QRadioButton* b : {form.RadioButtonPlus, form.RadioButtonMinus, form.RadioButtonCaly})
    QObject::connect(b, &QRadioButton::clicked, &form, [&form, bounds] {
      bounds(false);
      form.closeWith(ModalResult::OK);
    });
  context.view.showPrompterTopic("Przedział", false);
  if (showAtDialogPlace(state, form) == ModalResult::OK) {
    const RangeChoice choice = checkedRange(form);
    markRangeWholeElements(state, choice);
    // The deformed model stays drawn in the deflection mode.
    const bool deflected = state.modes.DeflectedView;
    // Both bounds are parsed whichever choice was made; the choice goes along with them.
    applyValueRange(state, choice, ParseReal(form.EditMax->text().toStdString()),
                    ParseReal(form.EditMin->text().toStdString()));
    state.modes.DeflectedView = deflected;
    context.view.repaint();
  }
  state.panel.enableMainButtons(true, true);
}

void ShowReactionRangeDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  SetValueRange(state, context, owner);
}

void AddDisplacementVector(ResultsState& state, ResultsContext& context, QWidget* owner) {
  TFormDodajW form(state, owner);
  form.applyDialogColour(context.settings);
  form.setHelpHandler([&context] { context.view.showPrompterTopic("Ugięcia/Dodaj wektor", true); });
  context.view.showPrompterTopic("Ugięcia/Dodaj wektor", false);
  if (showAtDialogPlace(state, form) == ModalResult::OK) {
    refit(state, context.ui);
    context.view.repaint();
  }
}

void ShowIterationList(ResultsState& state, ResultsContext& context, QWidget* owner) {
  const ListKind kind = state.dynamics ? ListKind::Frequencies : ListKind::Iterations;
  // The flag goes up before the window is built and comes down after the inner block has destroyed
  // it, so the window sees it for its whole life.
  state.lists.setFlag(kind, true);
  {
    TFormListy form(state, QString::fromUtf8(state.dynamics ? "Częstości drgań własnych" : "Dane o iteracjach"), owner,
                    &context);
    form.CheckBoxNumery->hide();
    showAtDialogPlace(state, form);
  }
  state.lists.setFlag(kind, false);
  state.panel.enableMainButtons(true, true);
}

}  // namespace tarvo

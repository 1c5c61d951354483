/*
 * Asks for a single value in a TFormOdchylka and passes the typed text to the results core.
 * askOneValue does the window work for both commands and returns the raw text, or nothing on any
 * result but OK; checking and storing the value is left to its callers.
 */
#include "postra/window/show_dialogs.h"

#include "common/core/pick_tolerance.h"
#include "common/ui/one_value_dialog.h"

#include <QLabel>

#include "platform/widgets/numeric_edit.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

// The dialog at the dialogs' place; the edit's text after "OK", or nothing.
std::optional<std::string> askOneValue(ResultsState& state, ResultsContext& context, QWidget* owner,
                                       const char* caption, const std::string& text,
                                       const std::function<void()>& onCancel = {}) {
  TFormOdchylka dialog(&context.settings, {}, owner);
  dialog.setWindowTitle(QString::fromUtf8(caption));
  // The form's own label is hidden, so the window title alone names the value asked for.
  dialog.Label1->hide();
  dialog.EditOdchylka->setText(QString::fromStdString(text));
  dialog.onCancel = onCancel;
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const ModalResult result = dialog.showModalAt(place);
  // Stored before the result is tested, so a cancelled dialog keeps its new place as well.
  state.DialogPlace = {place.left, place.top};
  if (result != ModalResult::OK) return std::nullopt;
  return dialog.EditOdchylka->text().toStdString();
}

}  // namespace

void AskPickTolerance(ResultsState& state, ResultsContext& context, QWidget* owner,
                      const std::function<void(bool)>& enableButtons) {
  // Called without a test, so the function must not be empty. The buttons are switched on again
  // after OK, Cancel and a refused value alike.
  enableButtons(false);
  const std::string text = pickToleranceText(state.pickTolerance, resultsNumberFormat(state));
  if (const auto typed = askOneValue(state, context, owner, "Odchyłka od linii i łuku", text)) {
    // A text that checkPickTolerance turns down gives no value, and the old tolerance stays.
    if (const auto value = checkPickTolerance(*typed, context.ui)) setPickTolerance(state, *value);
  }
  enableButtons(true);
}

void SetHingeIconSize(ResultsState& state, ResultsContext& context, QWidget* owner) {
  if (const auto typed = askOneValue(state, context, owner, "Ikona [pixels]", hingeIconSizeText(state)))
    (void)applyHingeIconSize(state, context, *typed);
}

}  // namespace tarvo

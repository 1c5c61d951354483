#pragma once
// The windows the read-out and list commands of the core ask for: their
// option dialogs, the list window over the filled buffers and the
// deflection arrow. Each opens modally at DialogPlace and stores its
// closing position there.

#include "postra/core/state/results_state.h"

class QWidget;

namespace tarvo {

class TarvoDialog;
enum class ModalResult;

// `dialog` modally at DialogPlace; its closing position is kept there.
ModalResult showAtDialogPlace(ResultsState& state, TarvoDialog& dialog);

// TFormOdczytU or TFormProfil; true on "OK".
bool showReadoutOptions(ResultsState& state, ResultsContext& context, OptionsDialog dialog, QWidget* owner);
// TFormListy with the request's caption; true when it closed with "OK".
bool showResultListWindow(ResultsState& state, ResultsContext& context, const ResultListRequest& request,
                          QWidget* owner);
// TFormStrzalka over the picked segment.
void showDeflectionArrowDialog(ResultsState& state, ResultsContext& context, QWidget* owner);

}  // namespace tarvo

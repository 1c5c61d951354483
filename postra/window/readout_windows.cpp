/*
 * Runs the option, list and arrow dialogs of the results window modally. A form is built on the
 * stack, shown through showAtDialogPlace and destroyed on return, so what it leaves behind is what
 * it wrote into the state. The place is shared through state.DialogPlace: a dialog opens where the
 * previous one was closed.
 */
#include "postra/window/readout_windows.h"

#include <QCheckBox>

#include "postra/window/list_picture.h"
#include "postra/window/reaction_dialogs.h"
#include "postra/window/subgrade_dialogs.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/t_form_odczyt_sw.h"
#include "postra/window/t_form_odczyt_u.h"
#include "postra/window/t_form_profil.h"
#include "postra/window/t_form_strzalka.h"

namespace tarvo {

// The closing position is written back whatever the result, so a cancelled dialog moves the place
// too.
ModalResult showAtDialogPlace(ResultsState& state, TarvoDialog& dialog) {
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const ModalResult result = dialog.showModalAt(place);
  state.DialogPlace = {place.left, place.top};
  return result;
}

namespace {

template <typename Form>
bool answeredOk(ResultsState& state, ResultsContext& context, QWidget* owner) {
  Form form(state, context, owner);
  return showAtDialogPlace(state, form) == ModalResult::OK;
}

}  // namespace

bool showReadoutOptions(ResultsState& state, ResultsContext& context, OptionsDialog dialog, QWidget* owner) {
  switch (dialog) {
    case OptionsDialog::DeflectionReadout: return answeredOk<TFormOdczytU>(state, context, owner);
    case OptionsDialog::ForceReadout: return answeredOk<TFormOdczytSW>(state, context, owner);
    case OptionsDialog::ReactionReadout: return answeredOk<TFormOdczytR>(state, context, owner);
    case OptionsDialog::ReactionList: return answeredOk<TFormProfilRea>(state, context, owner);
    case OptionsDialog::SubgradeReadout: return answeredOk<TFormOdczytO>(state, context, owner);
    case OptionsDialog::SubgradeList: return answeredOk<TFormProfilOdp>(state, context, owner);
    // Profile leaves the switch for the return below it. With no default label the compiler can
    // still warn when an enumerator has no case.
    case OptionsDialog::Profile: break;
  }
  return answeredOk<TFormProfil>(state, context, owner);
}

bool showResultListWindow(ResultsState& state, ResultsContext& context, const ResultListRequest& request,
                          QWidget* owner) {
  TFormListy form(state, QString::fromStdString(request.caption), owner, &context);
  // Set after the form is built and before it is shown: code run by the constructor still meets
  // the previous tag.
  state.lists.ListWindowTag = request.tag;
  if (!request.numberBoxShown) form.CheckBoxNumery->hide();
  return showAtDialogPlace(state, form) == ModalResult::OK;
}

void showDeflectionArrowDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  TFormStrzalka form(state, context, owner);
  showAtDialogPlace(state, form);
}

}  // namespace tarvo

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

ModalResult showAtDialogPlace(ResultsState& state, TarvoDialog& dialog) {
  DialogPlace place{state.DialogPlace[0], state.DialogPlace[1]};
  const ModalResult result = dialog.showModalAt(place);
  state.DialogPlace = {place.left, place.top};
  return result;
}

bool showReadoutOptions(ResultsState& state, ResultsContext& context, OptionsDialog dialog, QWidget* owner) {
  if (dialog == OptionsDialog::DeflectionReadout) {
    TFormOdczytU form(state, context, owner);
    return showAtDialogPlace(state, form) == ModalResult::OK;
  }
  if (dialog == OptionsDialog::ForceReadout) {
    TFormOdczytSW form(state, context, owner);
    return showAtDialogPlace(state, form) == ModalResult::OK;
  }
  switch (dialog) {
    case OptionsDialog::ReactionReadout: {
      TFormOdczytR form(state, context, owner);
      return showAtDialogPlace(state, form) == ModalResult::OK;
    }
    case OptionsDialog::ReactionList: {
      TFormProfilRea form(state, context, owner);
      return showAtDialogPlace(state, form) == ModalResult::OK;
    }
    case OptionsDialog::SubgradeReadout: {
      TFormOdczytO form(state, context, owner);
      return showAtDialogPlace(state, form) == ModalResult::OK;
    }
    case OptionsDialog::SubgradeList: {
      TFormProfilOdp form(state, context, owner);
      return showAtDialogPlace(state, form) == ModalResult::OK;
    }
    default: break;
  }
  TFormProfil form(state, context, owner);
  return showAtDialogPlace(state, form) == ModalResult::OK;
}

bool showResultListWindow(ResultsState& state, ResultsContext& context, const ResultListRequest& request,
                          QWidget* owner) {
  TFormListy form(state, QString::fromStdString(request.caption), owner, &context);
  form.setProperty("tag", request.tag);
  if (!request.numberBoxShown) form.CheckBoxNumery->hide();
  form.printer = &listPrinter();
  form.drawing = resultsPictureOnPaper(state, context);
  return showAtDialogPlace(state, form) == ModalResult::OK;
}

void showDeflectionArrowDialog(ResultsState& state, ResultsContext& context, QWidget* owner) {
  TFormStrzalka form(state, context, owner);
  showAtDialogPlace(state, form);
}

}  // namespace tarvo

// The main window's "Obliczenia" and "Wyniki": the options dialog, the
// results popup and the end of the editor around the library's calculation
// and results starts.

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "vavez/core/calculation_start.h"
#include "vavez/core/model_check_outcome.h"
#include "vavez/window/job/calculation_options_dialog.h"
#include "vavez/window/main_window.h"

namespace tarvo {

void TFormDane::connectCalculationCommands() {
  connect(mainButton(MainButton::Calculation), &QToolButton::clicked, this, [this] { LabelObliczClick(); });
  connect(mainButton(MainButton::Results), &QToolButton::clicked, this, [this] { LabelWynikiClick(); });
}

// Returns true only when the editor has to close. An error is shown here and gives false, as does
// a start that leaves the editor open.
bool TFormDane::runCalculationCommand() {
  WaitCursor hourglass;
  for (MenuItem name : {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby})
    if (QAction* item = menuItem(name)) item->setChecked(false);

  CalculationStartServices services;
  services.startProgram = startProgram;
  services.writeThumbnail = writeThumbnail;
  services.preparation.purge.flushStructureLists = state.propertyServices.FlushStructureLists;
  services.preparation.check.flushStructureLists = state.propertyServices.FlushStructureLists;
  // With the menu button up, chooseOptions stays empty and no options dialog comes from here.
  if (mainButton(MainButton::Menu)->isChecked()) {
    services.chooseOptions = [this](ModelStore& model) -> std::optional<CalculationOptions> {
      // Qt stacks override cursors, so the arrow holds while the dialog is up and the restore
      // below returns to the cursor set before it. The main buttons are off for the same stretch,
      // and both are put back before the result is looked at.
      QApplication::setOverrideCursor(Qt::ArrowCursor);
      EnableMainButtons(false, false);
      TFormOblicz dialog(model, settings_, ui_, this);
      dialog.onActivate = [this] {
        if (QAction* item = menuItem(MenuItem::PokazSuflera); item && item->isChecked())
          showPrompterTopic(PrompterMode::Automatic, "Obliczenia");
      };
      dialog.setHelpHandler([this] { showPrompterTopic(PrompterMode::OnRequest, "Obliczenia"); });
      const ModalResult result = dialog.showModalAt(dialogPlace);
      EnableMainButtons(true, true);
      QApplication::restoreOverrideCursor();
      // Any result but OK gives no options, which is how a cancelled dialog reaches
      // StartCalculation.
      if (result != ModalResult::OK) return std::nullopt;
      return dialog.options();
    };
  }
  auto outcome = StartCalculation(store, ui_, settings_, services);
  if (!outcome) {
    showError(ui_, outcome.message());
    return false;
  }
  if (outcome->noSupport) mainButton(MainButton::Calculation)->setEnabled(false);
  // The bars that stopped the calculation for want of axes are marked on
  // the picture, with their label, from the next redraw on.
  if (outcome->preparation.checkCode == kCheckBarsWithoutLocalSystem) state.BarsWithoutSystemFound = true;
  // Comes after the flag above is set, so this redraw already shows the marked bars.
  if (!outcome->closesEditor()) {
    ShowModelCounts();
    redraw();
  }
  return outcome->closesEditor();
}

void TFormDane::LabelObliczClick() {
  if (runCalculationCommand()) endEditor();
}

void TFormDane::LabelWynikiClick() {
  ResultsStartServices services;
  services.startProgram = startProgram;
  // Started from here, the calculation does not end the editor itself; the value
  // StartResultsProgram returns decides that below.
  services.startCalculation = [this] { return runCalculationCommand(); };
  services.chooseResults = chooseResultsFile;
  if (!services.chooseResults) {
    services.chooseResults = [this]() -> std::optional<std::string> {
      // exec gives null when the popup is dismissed. Both menu items have to exist for that to
      // fall through to no choice.
      QAction* chosen = popupMenu("PopupMenuWyniki")->exec(QCursor::pos());
      if (chosen == menuItem(MenuItem::Statyka)) return std::string("PRS");
      if (chosen == menuItem(MenuItem::Dynamika)) return std::string("PRD");
      return std::nullopt;
    };
  }
  auto close = StartResultsProgram(store, ui_, settings_, services);
  if (!close) {
    showError(ui_, close.message());
    return;
  }
  if (*close) endEditor();
}

}  // namespace tarvo

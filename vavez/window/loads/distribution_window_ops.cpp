/*
 * Implements the popup after a group pick and the scale factor dialog, and fills two service slots
 * with the composition dialogs. Each slot fetches the main window when called, gives up if there
 * is none, and builds its dialog from the current scheme state. The second slot also writes
 * accepted options and names back to that state, and the names to the job's records.
 */
#include "vavez/window/loads/distribution_window_ops.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "jobfiles/bound_files.h"
#include "platform/widgets/form_controls.h"
#include "vavez/loads/scheme_composition.h"
#include "vavez/window/loads/load_composition_dialogs.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/window/main_window.h"

namespace tarvo {

void DistributionWindowOps::popupGroupMenu(std::int32_t groupCount) {
  // The two scheme items make sense only when there is a choice: with one group both are hidden,
  // with two or more both are shown.
  const bool later = groupCount > 1;
  if (QAction* next = w_.menuItem(MenuItem::Nastepny)) {
    next->setText(QString::fromUtf8("Następny schemat"));
    next->setCheckable(true);
    next->setChecked(true);
    next->setVisible(later);
  }
  if (QAction* same = w_.menuItem(MenuItem::CofnijKrok)) {
    same->setText(QString::fromUtf8("Ten sam schemat"));
    same->setVisible(later);
  }
  // Clears a default action set earlier, which the menu would otherwise emphasise.
  w_.PopupMenuWybor->setDefaultAction(nullptr);
  // popup() returns at once, so the choice arrives later through the actions and not as a result
  // of this method.
  w_.PopupMenuWybor->popup(QCursor::pos());
}

std::optional<double> DistributionWindowOps::askScaleFactor(std::string_view what, double factor) {
  TFormSkalaImp form(loadDialogContext(w_, settings_, prompterOn_), what, factor,
                     loadDialogFormat(w_, readSettingBool(settings_, setup_key::kClose, "Kropka", false)));
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
  return form.factor();
}

namespace {

// Writes the new names of the listed schemes into their records of .WAR.
Status renameSchemes(const JobFiles& job, const std::vector<DistributionSchemeEntry>& schemes) {
  // Scheme numbers start at 1 and records at 0, so scheme 3 is record 2, and entries below 1 have
  // no record and are skipped. Each record is read first so that its other fields survive the
  // write. The first failure ends the loop, with the earlier names already written.
  const auto war = job.typed(files::kWAR);
  for (const DistributionSchemeEntry& e : schemes) {
    if (e.scheme < 1) continue;
    auto record = war.read(static_cast<std::size_t>(e.scheme - 1));
    if (!record) return record.status();
    // The name is cut to 40 characters before it goes into the record.
    record->name = cutToCharacters(e.name, 40);
    if (Status st = war.write(static_cast<std::size_t>(e.scheme - 1), *record); !st) return st;
  }
  return Status::ok();
}

// A missing menu item counts as the prompter being off.
bool prompterOn(TFormDane& w) {
  QAction* a = w.menuItem(MenuItem::PokazSuflera);
  return a && a->isChecked();
}

}  // namespace

void registerCompositionDialogs(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                                UserInterface& ui) {
  state.loadServices.TFormListaObc = [&state, window, &settings, &ui] {
    TFormDane* w = window();
    if (!w) return;
    const NumberFormat format = loadDialogFormat(*w, readSettingBool(settings, setup_key::kClose, "Kropka", false));
    // The composition is worked out before the dialog is built, with the same number format the
    // dialog gets.
    const SchemeComposition composition = composeSchemeLoads(state, ui, format);
    TFormListaObc form(loadDialogContext(*w, settings, prompterOn(*w)), composition, format);
    (void)form.showModalAt(w->dialogPlace);
  };
  state.loadServices.TFormObcRazem = [&state, window, &settings, &ui] {
    TFormDane* w = window();
    // False tells the caller that nothing was accepted, either for lack of a window or because the
    // dialog did not close with OK.
    if (!w) return false;
    SchemeState& s = state.scheme;
    TFormObcRazem form(loadDialogContext(*w, settings, prompterOn(*w)), s.DistributionSchemeList,
                       s.SchemeLabelOptions, state.store.header.kind() == ModelKind::Plate);
    if (form.showModalAt(w->dialogPlace) != ModalResult::OK) return false;
    // The options are taken over on every OK, while the records are touched only if a name
    // changed.
    s.SchemeLabelOptions = form.options();
    if (form.namesChanged()) {
      s.DistributionSchemeList = form.schemes();
      if (Status st = renameSchemes(state.store.job, s.DistributionSchemeList); !st) showError(ui, st.message());
    }
    if (QAction* values = w->menuItemNamed("Wartosci")) values->setChecked(false);
    return true;
  };
}

}  // namespace tarvo

#include "postra/window/chart_windows.h"

#include "platform/widgets/window_geometry.h"
#include "postra/window/panel_commands.h"
#include "postra/window/picture_output.h"
#include "postra/window/readout_windows.h"
#include "postra/window/results_window.h"
#include "postra/window/t_form_linie.h"
#include "postra/window/t_form_przebieg_sw.h"
#include "postra/window/t_form_wykres.h"

namespace tarvo {

TFormWykres* openChartWindow(QWidget& owner) {
  // The window has no meta-object of its own, so it is told apart by type.
  for (QWidget* child : owner.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (auto* chart = dynamic_cast<TFormWykres*>(child); chart && chart->isVisible()) return chart;
  return nullptr;
}

void showChartWindowOf(ResultsState& state, ResultsContext& context, ResultsWindow& form) {
  // The one chart window of the main window takes each further path.
  if (TFormWykres* open = openChartWindow(form.widget())) {
    open->chartChanged();
    return;
  }
  auto* window = new TFormWykres(state, context, &form.widget());
  // The saved place may lie off this screen: the window opens whole on it.
  placeWindow(*window, {QPoint(state.DialogPlace[0], state.DialogPlace[1]), window->size()});
  window->show();
}

bool showInfluenceDialogOf(ResultsState& state, ResultsContext& context, ResultsWindow& form) {
  TFormLinie dialog(state, context, &form.widget());
  return showAtDialogPlace(state, dialog) == ModalResult::OK;
}

void showCourseWindowOf(ResultsState& state, ResultsContext& context, ResultsWindow& form) {
  TFormPrzebiegSW window(state, context, &form.widget());
  window.savePicture = [&] { SavePicture(form, state, context, form.commands().pictureLinks); };
  showAtDialogPlace(state, window);
  context.view.repaint();
}

}  // namespace tarvo

#pragma once
// The picture's mouse, wheel and the pick menus of the results window:
// PopupMenuWybor (the selection tools), PopupMenuZosUs (keep or remove a
// fragment) and PopupMenuSciany (walls of averaged reactions), the button
// "Zakończ" and the double clicks on the side panel that end a pick. The
// gestures go to the results core; this unit shows what comes back.

#include <QObject>
#include <QPoint>
#include <functional>

#include "postra/core/state/pick_mouse.h"
#include "postra/core/state/results_state.h"

class QAction;
class QMenu;

namespace tarvo {

class ResultsWindow;

class PickCommands : public QObject {
 public:
  PickCommands(ResultsWindow& form, ResultsState& state, ResultsContext& context);

  void PaintBoxSzkicMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void PaintBoxSzkicMouseMove(Qt::KeyboardModifiers shift, int x, int y);
  void PaintBoxSzkicMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // `at` in the picture's pixels; a positive delta zooms in. With Ctrl
  // alone held the picture shows its outline until Ctrl is let go.
  void FormMouseWheel(Qt::KeyboardModifiers shift, QPoint at, int delta);
  // The common start of a pick command, shown at once.
  void startPick(PendingAction action, PickTarget target, std::string_view prompt);
  void ZakonczDzialania();
  void ZakonczWyborClick();
  // The handler run when PopupMenuWybor opens.
  void PopupMenuWyborPopup();

  QMenu* PopupMenuZosUs;
  // Run after "Zostaw" or "Usuń" applied the fragment.
  std::function<void()> fragmentApplied;
  QMenu* PopupMenuSciany;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildSelectionMenu();
  void show(const MouseOutcome& outcome, QPoint at);
  void showZoom();
  void repaint();
  void endWheelZoom();
  // The marks over the picture changed, the picture did not.
  void repaintMarks();

  ResultsWindow& form_;
  ResultsState& state_;
  ResultsContext& context_;
};

}  // namespace tarvo

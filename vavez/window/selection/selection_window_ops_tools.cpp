#include "vavez/window/selection/selection_window_ops_tools.h"

#include <QAction>

#include "vavez/selection/selection_tools.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

// Runs a selection routine with the window as it is when the routine runs.
void withContext(EditorState& state, const std::function<TFormDane*()>& window, const Settings& settings,
                 UserInterface& ui, const std::function<void(SelectionContext&)>& routine) {
  TFormDane* w = window();
  if (!w) return;
  MainWindowOps ops(*w, settings);
  SelectionContext c{state, ops, ui};
  routine(c);
}

}  // namespace

void registerSelectionTools(EditorState& state, std::function<TFormDane*()> window, const Settings& settings,
                            UserInterface& ui) {
  auto run = [&state, window, &settings, &ui](std::function<void(SelectionContext&)> routine) {
    withContext(state, window, settings, ui, routine);
  };
  state.selectionServices.SetSelectionMode = [run](int tool) { run([tool](SelectionContext& c) { SetSelectionMode(c, tool); }); };
  state.selectionServices.ApplySelectionTool = [run] { run([](SelectionContext& c) { ApplySelectionTool(c); }); };
  state.selectionServices.AskPickTolerance = [run] { run([](SelectionContext& c) { AskPickTolerance(c); }); };
  state.selectionServices.AddCoordinateReadouts = [run] { run([](SelectionContext& c) { AddCoordinateReadouts(c); }); };
  // The routine reads the rectangle the mouse left, of which the area given
  // is the search square.
  state.selectionServices.PickInWindow = [run](int mode, const ScreenRect&) {
    std::int32_t first = 0;
    run([&first, mode](SelectionContext& c) { first = PickInWindow(c, mode); });
    return first;
  };
  // The underlay point belongs to the polygon tool; it makes no node, so a
  // tool that asks for a node at the underlay gets none.
  state.selectionServices.PickCadUnderlayPoint = [run, &state]() -> std::int32_t {
    if (state.display.tool != SelectionTool::Polygon) return 0;
    const ScreenRect& r = state.view.PickRect;
    run([&r](SelectionContext& c) { (void)PickCadUnderlayPoint(c, r.right, r.bottom); });
    return 0;
  };
}

void connectSelectionMenu(TFormDane& window) {
  EditorState& state = window.state;
  QAction* plane = window.menuItem(MenuItem::PlaszczWybor);
  plane->setEnabled(static_cast<bool>(state.selectionServices.SetSelectionMode));
  QObject::connect(plane, &QAction::triggered, &window, [&state] {
    state.display.tool = SelectionTool::Plane;
    if (state.selectionServices.SetSelectionMode) state.selectionServices.SetSelectionMode(static_cast<int>(SelectionTool::Plane));
  });
  QAction* tolerance = window.menuItem(MenuItem::OdchylkaWybor);
  tolerance->setEnabled(static_cast<bool>(state.selectionServices.AskPickTolerance));
  QObject::connect(tolerance, &QAction::triggered, &window, [&state] {
    if (state.selectionServices.AskPickTolerance) state.selectionServices.AskPickTolerance();
  });
}

}  // namespace tarvo

/*
 * Fills the service slots for drawing bars, editing nodes, the dialogs around them and the
 * elements menu. The command slots share one runner, which finds the window, builds a
 * NewBarsCommand for that call and drops it afterwards; their results come out through captured
 * locals. The remaining slots open a dialog or update the menu actions directly. Without a window
 * a slot does nothing, or returns the value for nothing done.
 */
#include "vavez/window/geometry/new_bar_commands.h"

#include <QAction>
#include <QToolButton>

#include "vavez/geometry/elements_menu.h"
#include "vavez/geometry/new_bars.h"
#include "vavez/window/main_window.h"
#include "vavez/window/geometry/new_bar_dialogs.h"
#include "vavez/window/geometry/node_position_dialogs.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/geometry/start_area_dialog.h"

namespace tarvo {

void registerNewBarServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                            UserInterface& ui, const UndoState& undo) {
  // Runs a routine of the command with the window as it is when it runs.
  auto run = [&state, window, &settings, &ui](const std::function<void(NewBarsCommand&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // The command gets its two node dialogs as callbacks, so it can ask for coordinates without
    // knowing the window.
    NodeEntryDialogs dialogs{[w, &settings] { return EnterNodeCoordinates(*w, settings); },
                             [w, &settings] { return EnterNewNode(*w, settings); }};
    NewBarsCommand command(state, ops, ui, std::move(dialogs));
    routine(command);
  };
  GeometryServices& g = state.geometryServices;
  g.StartNewBars = [run] { run([](NewBarsCommand& c) { c.StartNewBars(); }); };
  g.AddBarsBetweenPickedNodes = [run] { run([](NewBarsCommand& c) { c.AddBarsBetweenPickedNodes(); }); };
  g.UndoLastBar = [run](int mode) { run([mode](NewBarsCommand& c) { c.UndoLastBar(mode); }); };
  g.SetMinimalBarLength = [run] { run([](NewBarsCommand& c) { c.SetMinimalBarLength(); }); };
  g.SplitBarAtDistance = [run] { run([](NewBarsCommand& c) { c.SplitBarAtDistance(); }); };
  g.EditNodeOnMouseUp = [run] {
    // Stays 0 when there is no window, so the caller still gets a defined result.
    std::int32_t node = 0;
    run([&node](NewBarsCommand& c) { node = c.EditNodeOnMouseUp(); });
    return node;
  };
  g.SplitBarAtNode = [run](const Vec3& point) {
    std::int32_t node = 0;
    // A copy, so the caller's point stays as it is whatever nodeAt does with its argument.
    Vec3 p = point;
    run([&node, &p](NewBarsCommand& c) { node = c.nodeAt(p); });
    return node;
  };
  g.TFormStartRamy = [window, &settings] {
    TFormDane* w = window();
    // A missing window counts as a cancelled dialog.
    return w ? runStartArea(*w, settings) : StartFrameChoice{.cancelled = true};
  };
  g.EditNewBarProperties = [window, &settings, &ui] {
    TFormDane* w = window();
    return w && EditNewBarProperties(*w, settings, ui);
  };
  g.EditBarDrawingSettings = [window, &settings, &ui] {
    if (TFormDane* w = window()) (void)EditBarDrawingSettings(*w, settings, ui);
  };
  g.BuildElementsMenu = [window, &state, &undo] {
    TFormDane* w = window();
    if (!w) return;
    ElementsMenuInput in;
    in.fullOptions = w->mainButton(MainButton::Menu)->isChecked();
    // Read from `undo` each time the menu is built, so the steps are the present ones.
    in.undoStep = undo.undoStep;
    in.undoStepMax = undo.undoStepMax;
    in.hingeTypesExist = state.store.job.exists("TYG");
    for (const MenuItemSetting& item : BuildElementsMenu(state, in)) {
      QAction* a = w->menuItemNamed(item.name);
      // A setting whose name has no action in this window is passed over.
      if (!a) continue;
      a->setVisible(item.visible);
      // The tick and the caption are optional: when one is empty the action keeps what it has,
      // while visibility is set for each action found.
      if (item.checked) a->setChecked(*item.checked);
      if (item.caption) a->setText(QString::fromStdString(*item.caption));
    }
  };
}

}  // namespace tarvo

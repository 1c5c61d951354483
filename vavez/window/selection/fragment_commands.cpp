/*
 * Fills the fragment slots of the selection services. A slot does nothing to the window when it is
 * registered; when called it fetches the window, builds the window operations and a fragment
 * context on the stack, and hands them to its routine. The state, the settings and the user
 * interface are captured by reference and must outlive the slots, while the `window` function is
 * copied.
 */
#include "vavez/window/selection/fragment_commands.h"

#include "vavez/selection/fragment_axes_groups.h"
#include "vavez/selection/fragments.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

void registerFragmentServices(EditorState& state, std::function<TFormDane&()> window, const Settings& settings,
                              UserInterface& ui) {
  // Each slot runs its routine on a context made when it runs, since the
  // window does not exist yet when the slots are registered.
  auto slot = [&state, window, &settings, &ui](void (*routine)(FragmentContext&)) {
    return [&state, window, &settings, &ui, routine] {
      // `window` returns a reference, so there is no way to report a missing window: a slot may be
      // called only once the window exists.
      TFormDane& w = window();
      MainWindowOps ops(w, settings);
      FragmentContext c{state, ops, w.pickWindow(), ui};
      routine(c);
    };
  };
  state.selectionServices.ShowFragmentMenu = slot(ShowFragmentMenu);
  state.selectionServices.ShowWholeModel = slot(ShowWholeModel);
  state.selectionServices.StartFragmentByWindow = slot(StartFragmentByWindow);
  state.selectionServices.FragmentByCoordinates = slot(FragmentByCoordinates);
  state.selectionServices.StartFragmentByPlane = slot(StartFragmentByPlane);
  state.selectionServices.StartFragmentByCylinder = slot(StartFragmentByCylinder);
  state.selectionServices.StartFragmentByCone = slot(StartFragmentByCone);
  state.selectionServices.ShowRemovedPart = slot(ShowRemovedPart);
  state.selectionServices.FragmentBySupports = slot(FragmentBySupports);
  state.selectionServices.ShowSchemeStructure = slot(ShowSchemeStructure);
  state.selectionServices.ToggleWholeFragment = slot(ToggleWholeFragment);
  state.selectionServices.UndoFragment = slot(UndoFragment);
  state.selectionServices.FragmentByMaterials = slot(FragmentByMaterials);
  state.selectionServices.FragmentBySections = slot(FragmentBySections);
  state.selectionServices.FragmentByAxesLevels = slot(FragmentByAxesLevels);
  state.selectionServices.FragmentByGroups = slot(FragmentByGroups);
  // `slot` takes a plain function pointer, and a lambda converts to one only if it captures
  // nothing. The choice is therefore written into each body.
  state.selectionServices.ZostawFragClick = slot([](FragmentContext& c) { chooseKeepOrRemove(c, KeepOrRemove::Keep); });
  state.selectionServices.UsunFragClick = slot([](FragmentContext& c) { chooseKeepOrRemove(c, KeepOrRemove::Remove); });
  // Written out because this slot takes an argument, which `slot` cannot pass on. A direction of 1
  // steps to the next section; 0 and -1 both step to the previous one.
  state.selectionServices.StepFragmentSection = [&state, window, &settings, &ui](int direction) {
    TFormDane& w = window();
    MainWindowOps ops(w, settings);
    FragmentContext c{state, ops, w.pickWindow(), ui};
    StepFragmentSection(c, direction > 0 ? SectionStep::Next : SectionStep::Previous);
  };
}

}  // namespace tarvo

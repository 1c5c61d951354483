#include "vavez/window/fragment_commands.h"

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
      TFormDane& w = window();
      MainWindowOps ops(w, settings);
      FragmentContext c{state, ops, w.pickWindow(), ui};
      routine(c);
    };
  };
  EditorServices& s = state.services;
  s.ShowFragmentMenu = slot(ShowFragmentMenu);
  s.ShowWholeModel = slot(ShowWholeModel);
  s.StartFragmentByWindow = slot(StartFragmentByWindow);
  s.FragmentByCoordinates = slot(FragmentByCoordinates);
  s.StartFragmentByPlane = slot(StartFragmentByPlane);
  s.StartFragmentByCylinder = slot(StartFragmentByCylinder);
  s.StartFragmentByCone = slot(StartFragmentByCone);
  s.ShowRemovedPart = slot(ShowRemovedPart);
  s.FragmentBySupports = slot(FragmentBySupports);
  s.ShowSchemeStructure = slot(ShowSchemeStructure);
  s.ToggleWholeFragment = slot(ToggleWholeFragment);
  s.UndoFragment = slot(UndoFragment);
  s.FragmentByMaterials = slot(FragmentByMaterials);
  s.FragmentBySections = slot(FragmentBySections);
  s.FragmentByAxesLevels = slot(FragmentByAxesLevels);
  s.FragmentByGroups = slot(FragmentByGroups);
  s.ZostawFragClick = slot([](FragmentContext& c) { chooseKeepOrRemove(c, KeepOrRemove::Keep); });
  s.UsunFragClick = slot([](FragmentContext& c) { chooseKeepOrRemove(c, KeepOrRemove::Remove); });
  s.StepFragmentSection = [&state, window, &settings, &ui](int direction) {
    TFormDane& w = window();
    MainWindowOps ops(w, settings);
    FragmentContext c{state, ops, w.pickWindow(), ui};
    StepFragmentSection(c, direction > 0 ? SectionStep::Next : SectionStep::Previous);
  };
}

}  // namespace tarvo

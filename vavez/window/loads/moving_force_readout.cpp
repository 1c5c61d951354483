/*
 * Starts a window pick for reading out forces and fills the slots that collect the picked ones and
 * redraw the model. The flag chosen at the start settles which of the two force lists is meant.
 */
#include "vavez/window/loads/moving_force_readout.h"

#include "jobfiles/bound_files.h"
#include "vavez/state/scheme_state.h"
#include "vavez/window/drawing/moving_loads.h"
#include "vavez/window/main_window.h"

namespace tarvo {

void StartReadMovingForces(TFormDane& form) {
  EditorState& s = form.state;
  // A damaged .SRU leaves the list empty: the file's forces are read instead.
  (void)fillSchemeList(s.store.job, files::kSRU, s.data.CurrentScheme, s.scheme.SchemeMovingForces);
  // A single moving force is enough to choose the moving list. The flag lives in the state,
  // because the pick keeps its address after this function returns.
  bool& flag = s.scheme.SchemeMovingForces.empty() ? s.flags.FieldForceReadoutPending : s.flags.MovingForceReadoutPending;
  // Marks of an earlier read-out must not mix with the new ones.
  s.pickData.ReadoutMarks.clear();
  if (s.loadServices.SetLoadsToolbarState) s.loadServices.SetLoadsToolbarState(0);
  form.EnableMainButtons(false, true);
  form.startPick({&flag, PickTarget::Forces, PickPurpose::Edit, SelectionTool::Window, "Wybierz siły"});
}

void registerMovingForceReadout(EditorState& s, std::function<TFormDane*()> window) {
  s.loadServices.StartReadMovingForces = [window] { StartReadMovingForces(*window()); };
  s.loadServices.DrawMovingForceReadout = [&s, window] {
    // Collected before the redraw, so that the drawing already has the result.
    CollectMovingForceReadout(s);
    window()->RedrawModel();
  };
  s.loadServices.DrawFieldForceReadout = [&s, window] {
    CollectFieldForceReadout(s);
    window()->RedrawModel();
  };
}

}  // namespace tarvo

#pragma once
// The commands of the loads-panel button "Siły węzłowe": entering a force
// and putting it on picked nodes (or on a new node at a distance along a
// bar), the list "Siły[kN]", deleting, editing, replacing a component and
// the read-out. They run on the editor's state and reach the window through
// LoadWindow and ForceWindow.

#include <functional>

#include "vavez/loads/force_window.h"
#include "vavez/loads/scheme_sums.h"
#include "vavez/loads/schemes.h"

namespace tarvo {

struct ForceContext {
  EditorState& state;
  LoadWindow& window;
  ForceWindow& forces;
  UserInterface& ui;
  SchemeContext scheme() { return {state, window, ui}; }
};

// False when it started entering a force at once and no menu is wanted.
bool ShowNodalForcesMenu(ForceContext& c);
void StartNodalForces(ForceContext& c);
void AssignNodalForces(ForceContext& c);
void PickNodalForceFromList(ForceContext& c);
enum class DeleteForces { Picked = 0, All = 1 };
void DeleteNodalForces(ForceContext& c, DeleteForces which);
void DeletePickedNodalForces(ForceContext& c);
void StartEditNodalForce(ForceContext& c);
void EditPickedNodalForce(ForceContext& c);
void ReplaceNodalForceComponent(ForceContext& c);
void StartReadNodalForces(ForceContext& c);
// The sums of the open scheme in the prompt line; false, with
// ShownSchemeEmpty set, when the scheme holds no load at all.
bool ShowSchemeLoadSums(ForceContext& c, const LoadTotals& totals);

using ForceRunner = std::function<void(const std::function<void(ForceContext&)>&)>;
void registerForceSlots(LoadServices& services, const ForceRunner& run);

}  // namespace tarvo

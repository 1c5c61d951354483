#pragma once
// Supports switched off per load scheme ("Zmienny układ"): components of
// supports are switched off and back on in the current scheme by node
// picks, kept in memory as the scheme's support states
// (SchemeState::SchemeSupportFlags) and written to <job>.ZMP at "Zakończ";
// the stored switching is removed for the current scheme or for the whole
// job, and so is the stored switching of the subsoil (<job>.ZMG). The loads
// toolbar is off while a switching pick runs, so the scheme cannot change
// under it.

#include "vavez/properties/boundary_context.h"

namespace tarvo {

// The support and subsoil items of the menu, by the schemes, the supports,
// the states in memory and the files.
void BuildVariableStructureMenu(BoundaryContext& c);

// "Usuń zbędne podpory": the pick of supported nodes, and its step, which
// changes the sign of the chosen components of every picked node (the
// dialog asks which when the picked supports fix more than one).
void StartSwitchOffSupports(BoundaryContext& c);
void RemoveSupportComponents(BoundaryContext& c);
// "Przywróć podpory": the pick of nodes with a switched-off component, and
// its step, which makes every switched-off component of a picked node
// active again and leaves its active ones as they are.
void StartRestoreSupports(BoundaryContext& c);
void RestorePickedSupports(BoundaryContext& c);
// "Zakończ" of either pick: the scheme's states into .ZMP.
void SaveSwitchedOffSupports(BoundaryContext& c);

// "Wszystkie podpory" (this scheme), "Stały układ podpór" (the whole job),
// "Stały układ podłoża".
void RestoreSupportsInScheme(BoundaryContext& c);
void ClearVariableSupports(BoundaryContext& c);
void ClearVariableSubsoil(BoundaryContext& c);

}  // namespace tarvo

#pragma once
// The internal-force components of a bar as the solver stores them at each
// end and the readers hand them on: code 1 N, 2 Ty, 3 Tz, 4 Ms, 5 My, 6 Mz
// in the bar's local axes. The force menu and the envelope's status line
// name two of them "T" and "Mg", the shear and the bending moment of a
// straight beam, a plane frame or a grillage, which the solver stores at
// codes 2 and 6 for all three. This table is the one place where an item
// of the force menu and a code meet.

#include <string_view>

#include "jobfiles/codes.h"
#include "postra/core/state/mode_items.h"

namespace tarvo {

// The code (1..6) of force item N, T, Ty, Tz, Ms, Mg, My or Mz in a model
// of `kind`; an item the kind does not show keeps the code of the space
// frame's name, so "Ty" is always 2. 0 for an item that is no component.
int forceComponentCode(ModelKind kind, ModeItem item);

// The name of code 1..6 in a model of `kind`, as the envelope's status line
// shows it ("T" and "Mg" in the planar kinds); empty for another code.
std::string_view forceComponentName(ModelKind kind, int code);

}  // namespace tarvo

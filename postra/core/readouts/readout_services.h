#pragma once
// What the results core calls of the read-out and fragment subsystem.
// The model fragments, the pick tools, the end of a read-out's pick and the
// show menu's read-outs are built; every other routine does nothing until
// that subsystem fills it.

#include "postra/core/readouts/deflection_arrow.h"
#include "postra/core/readouts/deflection_commands.h"
#include "postra/core/readouts/finish_selection.h"
#include "postra/core/readouts/force_lists.h"
#include "postra/core/readouts/model_fragments.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/reaction_commands.h"
#include "postra/core/readouts/readout_lists.h"
#include "postra/core/readouts/show_menu.h"
#include "postra/core/readouts/show_readouts.h"
#include "postra/core/readouts/subgrade_commands.h"
#include "postra/core/state/results_state.h"

namespace tarvo {

// Which caller shows the active structure.
enum class SchemeStructureCaller { Loading = 0, MenuItem = 1 };

// "Aktualny" and the loading of a variant with switched-off bars or
// elements: only the bars active in the current variant and their nodes;
// the menu item also refits the view.
void ShowSchemeStructure(ResultsState& state, ResultsContext& context, SchemeStructureCaller caller);

// "Wybierz belki do odwrócenia wykresu": the bars whose diagrams change side.
void StartDiagramFlip(ResultsState& state, ResultsContext& context);
// "Linie wpływu" of forces: the case dialog, then the pick of a bar (by
// its end node in a frame).
void StartBarInfluenceLines(ResultsState& state, ResultsContext& context);
inline void ListVariantComponents(ResultsState&) {}

}  // namespace tarvo

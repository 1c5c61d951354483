#pragma once
// What the results core calls of the read-out and fragment subsystem.
// `ShowSchemeStructure` is built now, since the loading of a variant of a
// variable structure needs it; every other routine does nothing until that
// subsystem fills it. Routines whose pick returns a node give 0 (none).

#include "postra/core/state/results_state.h"

namespace tarvo {

// Which caller shows the active structure.
enum class SchemeStructureCaller { Loading = 0, MenuItem = 1 };

// Shows only the bars active in the current variant and their nodes.
void ShowSchemeStructure(ResultsState& state, SchemeStructureCaller caller);

inline void PrepareShowMenu(ResultsState&) {}
inline void SetHingeIconSize(ResultsState&) {}
inline void AskPickTolerance(ResultsState&) {}
// The tool 1..6 of PopupMenuWybor becomes current; the pick points go.
void SetSelectionMode(ResultsState& state, int tool);
// select false: the shown calculation node within ClickTolerance pixels of
// the cursor point, 0 when none. select true: the nodes (or, while bars are
// picked, the bars with both ends) inside the drag rectangle become
// PickedItems; their count is returned.
int PickInWindow(ResultsState& state, bool select);
// The pick of the active tool as PickedItems (nodes or bars).
void ApplySelectionTool(ResultsState& state);
inline void FinishSelection(ResultsState&) {}
inline void StartCoordinateReadout(ResultsState&) {}
inline void StartRemoveCoordinateReadouts(ResultsState&) {}
inline void RemoveCoordinateReadouts(ResultsState&) {}
inline void StartDistanceReadout(ResultsState&) {}
inline void StartDimension(ResultsState&) {}
inline void PlaceDimension(ResultsState&) {}
inline void PickDimensionNodes(ResultsState&) {}
inline void StartRemoveDimension(ResultsState&) {}
inline void RemoveDimension(ResultsState&) {}
inline void StartDeflectionReadout(ResultsState&) {}
inline void StartDeflectionList(ResultsState&) {}
inline void ListDeflections(ResultsState&) {}
inline void StartDeflectionArrow(ResultsState&) {}
inline void FinishDeflectionArrow(ResultsState&) {}
inline void StartDeflectionChart(ResultsState&, bool /*chart*/) {}
inline void StartForceReadout(ResultsState&, bool /*forces*/) {}
inline void StartForceList(ResultsState&, bool /*forces*/) {}
inline void ListBarForces(ResultsState&, bool /*forces*/) {}
// "Wybierz belki do odwrócenia wykresu": the bars whose diagrams change side.
void StartDiagramFlip(ResultsState& state, ResultsContext& context);
inline void StartCourses(ResultsState&) {}
inline void StartBarInfluenceLines(ResultsState&) {}
inline void FinishElementPick(ResultsState&) {}
inline void StartReactionReadout(ResultsState&) {}
inline void StartReactionList(ResultsState&) {}
inline void ListReactions(ResultsState&) {}
inline void StartReactionChart(ResultsState&, bool /*chart*/) {}
inline void StartSubgradeReadout(ResultsState&) {}
inline void StartSubgradeList(ResultsState&) {}
inline void ListSubgradeReactions(ResultsState&) {}
inline void StartSubgradeChart(ResultsState&) {}
inline void ListVariantComponents(ResultsState&) {}
inline void ShowFragmentMenu(ResultsState&) {}
// Every calculation node and bar shown again; the scale maxima follow.
void ShowWholeModel(ResultsState& state);
inline void FragmentBySupports(ResultsState&) {}
inline void FragmentByCoordinates(ResultsState&) {}
inline void FragmentByAxesLevels(ResultsState&) {}
inline void FragmentByGroups(ResultsState&) {}
inline void FragmentByMaterials(ResultsState&) {}
inline void FragmentBySections(ResultsState&) {}
inline void ShowRemovedPart(ResultsState&) {}
inline void ToggleWholeFragment(ResultsState&) {}
inline void UndoFragment(ResultsState&) {}
inline void StartFragmentByWindow(ResultsState&) {}
inline void StartFragmentByPlane(ResultsState&) {}
inline void StartFragmentByCylinder(ResultsState&) {}
inline void StartFragmentByCone(ResultsState&) {}
inline void ApplyFragmentPick(ResultsState&) {}
inline void ApplyFragmentPlane(ResultsState&) {}
inline void ApplyFragmentCylinder(ResultsState&) {}
inline void ApplyFragmentCone(ResultsState&) {}
inline void StepFragmentSection(ResultsState&) {}

}  // namespace tarvo

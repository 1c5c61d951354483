#pragma once
// The fragments by construction axes and levels (<job>.OSI) and by element
// groups (<job>.GRP): the check-list is filled from the files and the checks
// of the last "OK" in the same mode, a click previews the choice on the
// sketch, and "OK" keeps or removes the chosen part of the view.

#include <string>
#include <vector>

#include "common/core/fragment_choice.h"
#include "common/core/user_interface.h"
#include "vavez/selection/fragments.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// "Osie i poziomy.." and "Grupy elementow" of the fragment menu. "OK" ends
// as every fragment does: the view before it is stored for "Cofnij", the
// fragment marked, the zoom back to 1 : 1 and the shown part fitted.
void FragmentByAxesLevels(FragmentContext& c);
void FragmentByGroups(FragmentContext& c);

// The pieces the two commands are made of, for the results of each step.
// The list with its checks and callbacks; a file that cannot be read is
// reported and leaves the list empty.
FragmentChoice makeFragmentChoice(EditorState& state, SelectionWindow& window, UserInterface& ui,
                                  FragmentChoiceMode mode, const std::vector<TAxisLevelRec>& axes);
// A click: axes mode, PickedItems becomes one flag per node (1: on a checked
// axis or level) and AxesLevelsPreview is on; groups mode, ChosenGroups holds
// the checked group numbers in list order.
void previewFragmentChoice(EditorState& state, SelectionWindow& window, const FragmentChoice& choice,
                           const std::vector<TAxisLevelRec>& axes);
// "OK": the view is stored, the previews end, the checks are kept for the
// next opening, and the marked nodes are kept ("Zostawić": exactly they are
// shown) or removed from the view.
void applyFragmentChoice(FragmentContext& c, const FragmentChoice& choice, const std::vector<TAxisLevelRec>& axes);
// A group item renamed in the list: its record of <job>.GRP takes the name at
// once (cut to 80 characters); "0.Luźne" has no record.
Status renameGroupOfItem(EditorState& state, const std::string& itemText);

}  // namespace tarvo

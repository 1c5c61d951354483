#pragma once
// Model fragments: the shown part of the model narrowed to a window, a
// plane, a cylinder or a cone through picked nodes, a box of coordinates,
// chosen materials or sections, the supported nodes or the structure of the
// current load scheme, with the removed part, the whole model around the
// fragment and a step back through the earlier views. Every routine changes
// view state only (NodeVisible, BarVisible, BarPickable and the fragment
// state); the model and its files never change. Each ends with the sketch
// redrawn.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "vavez/selection/fragment_context.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

// The items of PopupMenuFragment as PrepareFragmentMenu leaves them.
struct FragmentMenuItem {
  const char* name;  // object name
  bool visible = false;
};
struct FragmentMenuState {
  std::vector<FragmentMenuItem> items;  // in menu order
  std::string windowCaption;            // of FragOkno
  bool visible(std::string_view name) const;
};

// The visibility table of the fragment menu for the present state.
FragmentMenuState fragmentMenuFor(const EditorState& s);

void ShowFragmentMenu(FragmentContext& c);
void PrepareFragmentMenu(FragmentContext& c);
void ShowWholeModel(FragmentContext& c);
void StartFragmentByWindow(FragmentContext& c);
void StartFragmentByPlane(FragmentContext& c);
void StartFragmentByCylinder(FragmentContext& c);
void StartFragmentByCone(FragmentContext& c);
// "Zostaw" (keep) or "Usuń" of PopupMenuZosUs: the choice is stored and the
// apply routine of the running fragment pick runs.
enum class KeepOrRemove { Keep, Remove };
void chooseKeepOrRemove(FragmentContext& c, KeepOrRemove choice);
void ApplyFragmentPick(FragmentContext& c);
void ApplyFragmentPlane(FragmentContext& c);
void ApplyFragmentCylinder(FragmentContext& c);
void ApplyFragmentCone(FragmentContext& c);
void FragmentByCoordinates(FragmentContext& c);
void FragmentBySupports(FragmentContext& c);
void ShowSchemeStructure(FragmentContext& c);
void ShowRemovedPart(FragmentContext& c);
void ToggleWholeFragment(FragmentContext& c);
void UndoFragment(FragmentContext& c);
// Marks: a byte per node, 1 = chosen. The bars with both ends chosen leave
// the view, and a node stays only as an end of a bar still shown.
void RemoveMarkedFromView(FragmentContext& c, const std::vector<std::uint8_t>& marks);
void FragmentByMaterials(FragmentContext& c);
void FragmentBySections(FragmentContext& c);
// The section browser's up-down: FragmentSection one up or one down,
// wrapping between the last section and 1.
enum class SectionStep { Next, Previous };
void StepFragmentSection(FragmentContext& c, SectionStep step);
void ShowSectionBars(FragmentContext& c);

// The coordinate rows of the dialog by model kind: 3 only X; 1 and 4 in
// the XZ plane X and Z; 1, 4, 5, 7, 8, 9 otherwise X and Y; others all.
std::array<bool, 3> coordinateRowsFor(const TJobHeaderRec& header);

}  // namespace tarvo

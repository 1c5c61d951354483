#pragma once
// The service slots of the selection commands: the pick tools, fragments,
// groups, the show menu's searches, read-outs, dimensions and lists, and the
// scheme review. The menus, buttons and pick steps of those commands call
// these; the program registers what exists at start, and an empty slot
// leaves its menu item disabled and its pick step inert.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/picture/view_state.h"

namespace tarvo {

// A numbered item of "Pokaż obciążenia" or "Pokaż rozłożone": the scheme or
// group number its filler stored with it, and its caption ("12.Obciążenie").
struct SchemeMenuItem {
  std::optional<std::int32_t> number;
  std::string caption;
};

struct SelectionServices {
  // Menu items, buttons and the routines they start.
  // Dialogs and reports.
  std::function<bool(std::string& title)> TFormOpis;  // true on "OK"
  std::function<void()> ShowReport;
  std::function<void()> PrepareShowMenu;
  std::function<void(int toolCode)> SetSelectionMode;
  // Fragments.
  std::function<void()> ShowWholeModel;
  std::function<void()> StartFragmentByWindow;
  std::function<void()> FragmentByCoordinates;
  std::function<void()> StartFragmentByPlane;
  std::function<void()> FragmentByAxesLevels;
  std::function<void()> ShowRemovedPart;
  std::function<void()> ShowSectionList;
  std::function<void()> ListHinges;
  std::function<void()> ShowSupportTypeList;
  std::function<void()> StartSupportList;
  std::function<void()> ShowSubsoilList;
  // Groups.
  std::function<void()> StartGroupPick;   // "Grupy.."
  std::function<void()> FragmentByGroups; // "Grupy elementow"
  // Fragments: the "Fragment" button, the rest of its menu, the keep/remove
  // items of the popup after a fragment pick and the section browser's
  // up-down (+1 next, -1 previous).
  std::function<void()> ShowFragmentMenu;
  std::function<void()> StartFragmentByCylinder;
  std::function<void()> StartFragmentByCone;
  std::function<void()> FragmentBySupports;
  std::function<void()> ShowSchemeStructure;
  std::function<void()> ToggleWholeFragment;
  std::function<void()> UndoFragment;
  std::function<void()> FragmentByMaterials;
  std::function<void()> FragmentBySections;
  std::function<void()> ZostawFragClick;
  std::function<void()> UsunFragClick;
  std::function<void(int direction)> StepFragmentSection;
  std::function<void()> ShowSchemeComposition;
  std::function<void()> ShowSchemeSumsList;
  std::function<void()> StartNodalForceList;
  std::function<void()> ShowLineLoadTypeList;
  std::function<void()> StartMassList;
  // Show menu ("Pokaż").
  std::function<void()> AskPickTolerance;
  std::function<void()> StartCoordinateReadout;
  std::function<void()> StartRemoveCoordinateReadouts;
  std::function<void()> StartArcCentre;
  std::function<void()> StartDistanceReadout;
  std::function<void()> StartDimension;
  std::function<void()> StartRemoveDimension;
  std::function<void()> FindNode;
  std::function<void()> StartNodeList;
  std::function<void()> FindBar;
  std::function<void()> StartBarDescription;
  std::function<void()> StartBarList;
  std::function<void()> ShowAxesAndLevels;
  // Scheme review from the show items of the loads menu, and the dialogs it
  // and "Osie i poziomy" open: each modal at the dialog position, which is
  // stored back when it closes.
  std::function<void(const SchemeMenuItem&)> ShowSchemeLoads;
  std::function<void(const SchemeMenuItem&)> StartSchemeNumberReadout;

  // Steps of a pick: the dispatcher's rows, the sketch's mouse and what
  // "Zakończ" completes.
  // The selection tools. PickInWindow with mode 0 turns what lies in `area`
  // into PickedItems, or, during a read-out, into ReadoutMarks; with mode 1
  // it gives the single node there (0: none).
  std::function<std::int32_t(int mode, const ScreenRect& area)> PickInWindow;
  std::function<std::int32_t()> PickCadUnderlayPoint;  // node at the nearest underlay point
  std::function<void()> ApplySelectionTool;
  std::function<void()> PickDimensionNodes;
  // Apply routines of the dispatcher's rows.
  std::function<void()> ShowArcCentre;
  std::function<void()> DrawBarInfoList;
  std::function<void()> AddCoordinateReadouts;
  std::function<void()> RemoveCoordinateReadouts;
  std::function<void()> AddDistanceReadout;
  std::function<void()> PlaceDimension;
  std::function<void()> RemoveDimension;
  std::function<void()> ApplyGroupPick;
  std::function<void()> ShowNodeList;
  std::function<void()> ShowBarList;
  std::function<void()> ShowSupportList;
  std::function<void()> ShowSubsoilPlaceList;
  std::function<void()> ShowHingeList;
  std::function<void()> ShowRemovedDofList;
  std::function<void()> ShowDependentNodeList;
  std::function<void()> ShowMassList;
  std::function<void()> ShowNodalForceList;
  std::function<void()> ShowLineLoadList;
  std::function<void()> ShowShrinkageList;
  std::function<void()> ShowTensioningList;
  std::function<void()> ShowInitialDisplacementList;
  std::function<void(int)> ShowTemperatureList;  // 1 temperatures, 0 increments
};

// Each slot by name with whether it is registered, in declaration order.
std::vector<std::pair<const char*, bool>> slotTable(const SelectionServices& services);

}  // namespace tarvo

#pragma once
// The service slots of the geometry commands: nodes, elements, division,
// duplication, arcs, nodal systems, imperfections, axes and the variable
// structure of elements. The menus, buttons and pick steps of those
// commands call these; the program registers what exists at start, and an
// empty slot leaves its menu item disabled and its pick step inert.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "common/geometry/vec3.h"

namespace tarvo {

// What the start dialog of a new frame gives; the defaults are those of its
// "OK" untouched.
struct StartFrameChoice {
  bool cancelled = false;
  bool readFromTextFiles = false;  // "Czytaj z plików"
  double width = 10, height = 10;  // working field, m
  double level = 0;                // working plane, m
  double gridStepX = 1, gridStepY = 1;
  bool grid = false;               // "Siatka punktów"
};

struct GeometryServices {
  // Menu items, buttons and the routines they start.
  // Start routines of new models.
  std::function<StartFrameChoice()> TFormStartRamy;
  // The underlay dialog "Podkład CAD" on the underlay file given (a staged
  // one while a new underlay waits for "OK"); true on "OK".
  std::function<bool(const std::filesystem::path& underlayFile)> TFormCAD;
  // Node and element menus ("Węzły", "Elementy", bar drawing of the sketch's menu).
  std::function<void()> BuildNodesMenu;
  std::function<void()> BuildElementsMenu;
  std::function<void(int command)> StartNodePick;
  std::function<void(int mode)> StartJoinNodes;
  std::function<void()> JoinNodesAutomatically;
  std::function<void()> DefineNodalSystems;
  std::function<void(int mode)> DeleteNodalSystems;  // 1 all, 0 pick
  std::function<void()> ShowNodalSystems;
  std::function<void()> StartNodalSystemReadout;
  std::function<void()> LoadImperfections;
  std::function<void()> DrawImperfectionMarks;
  std::function<void()> StartImperfections;
  std::function<void()> ShowImperfectionScale;
  std::function<void()> SaveImperfections;
  std::function<void(int mode)> StartImperfectionReadout;  // 1 values, 0 type
  std::function<void()> StartImperfectionDeletePick;
  std::function<void()> StartNewBars;
  std::function<void()> StartArcBars;
  std::function<void()> StartSpiral;
  std::function<void()> StartBarDivision;
  std::function<void()> StartBarExtension;
  std::function<void()> StartJoinCrossingBars;
  std::function<void()> StartBarSystemRotation;
  std::function<void()> StartDuplicateElements;
  std::function<void()> AssignCables;
  std::function<void()> DrawCableBars;
  std::function<void(int mode)> StartCableReadout;  // 0 read-out, 1 delete
  std::function<void(int mode)> StartShearPick;     // 1 set, 0 clear
  std::function<void()> DrawCantileverBars;
  std::function<void()> SetMinimalBarLength;
  std::function<void()> DivideNextBars;
  std::function<void()> ExtendNextBars;
  std::function<void()> EditBarDrawingSettings;
  // "Dodaj belki"; true on "OK".
  std::function<bool()> EditNewBarProperties;
  std::function<void(int mode)> UndoLastBar;  // 1 last bar, 2 last segment
  std::function<void()> UndoLineDefinition;
  std::function<void()> StartSwitchOffElements;
  std::function<void()> StartRestoreElements;
  std::function<void()> RestoreElementsInScheme;
  std::function<void()> ClearVariableStructure;
  std::function<void()> TFormOsiePoz;

  // Steps of a pick: the dispatcher's rows, the sketch's mouse and what
  // "Zakończ" completes.
  // Node entry by coordinates at a click on empty space; gives the new node or 0.
  std::function<std::int32_t()> EditNodeOnMouseUp;
  std::function<void()> DrawNodalSystemReadout;
  std::function<void()> DrawCableReadout;
  std::function<void()> DrawImperfectionValueReadout;
  std::function<void()> DrawImperfectionTypeReadout;
  std::function<void()> AddBarsBetweenPickedNodes;
  std::function<void()> AddArcBars;
  std::function<void()> AddSpiralBars;
  std::function<void()> ExtendBar;
  std::function<void()> JoinCrossingBars;
  std::function<void()> HidePickedElements;
  std::function<void()> UnhidePickedElements;
  std::function<void()> MovePickedNodes;
  std::function<void()> JoinPickedNodes;
  std::function<void()> DeleteNodalSystemsOfPicked;
  std::function<void()> AssignImperfectionsToPicked;
  std::function<void()> MarkElementsSwitchedOff;
  std::function<void()> MarkElementsSwitchedOn;
  std::function<void()> RotateBarSystemsOfPicked;
  std::function<void()> SplitBarAtDistance;
  std::function<void(bool)> DivideBars;
  std::function<void(bool)> SetBarShear;
  std::function<void(bool)> SetBarCableState;
  std::function<void()> PromptMovedNodes;
  std::function<void()> MoveNodesAlongLine;
  std::function<void()> PromptRotatedNodes;
  std::function<void()> RotatePickedNodes;
  std::function<void()> MirrorPickedNodes;
  std::function<void()> StartAxisPointsPick;
  std::function<void()> StartNodesOnLine;
  std::function<void(bool)> PlaceNodesOnLine;
  std::function<void()> ComputeArcFromPoints;
  std::function<void()> StartNodesOnArc;
  std::function<void(bool)> PlaceNodesOnArc;
  std::function<void()> ReadNodalSystemOfPicked;
  std::function<void()> ApplyNodalSystemToPicked;
  std::function<void(bool)> DeleteImperfections;
  // The duplication's steps.
  std::function<void()> DuplicateElements;
  std::function<void()> FinishElementPick;
  std::function<void(int kind)> SetNodePickPrompt;
  std::function<void()> SaveNodalSystems;
  std::function<void()> SaveSwitchedOffElements;
  // The node at a model point: an existing one within the pick tolerance or
  // a new one dividing the bar it lies on; 0 when none was made.
  std::function<std::int32_t(const Vec3& point)> SplitBarAtNode;
};

// Each slot by name with whether it is registered, in declaration order.
std::vector<std::pair<const char*, bool>> slotTable(const GeometryServices& services);

}  // namespace tarvo

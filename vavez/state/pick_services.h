#pragma once
// The routines the pick dispatcher and the sketch's mouse hand a pick step
// to, one named slot each. Most belong to the command families of later
// subsystems and are registered by them at start; an empty slot does
// nothing, so a pick step of a command whose routine is not there yet finds
// and changes nothing.

#include <cstdint>
#include <functional>

#include "common/geometry/vec3.h"
#include "common/picture/view_state.h"
#include "platform/core/status.h"

namespace tarvo {

struct PickServices {
  // The selection tools. PickInWindow with mode 0 turns what lies in `area`
  // into PickedItems, or, during a read-out, into ReadoutMarks; with mode 1
  // it gives the single node there (0: none).
  std::function<std::int32_t(int mode, const ScreenRect& area)> PickInWindow;
  std::function<std::int32_t()> PickCadUnderlayPoint;  // node at the nearest underlay point
  std::function<void()> ApplySelectionTool;
  std::function<void()> AskPickTolerance;
  // Node entry by coordinates at a click on empty space; gives the new node or 0.
  std::function<std::int32_t()> EditNodeOnMouseUp;
  std::function<void()> PickDimensionNodes;

  // Apply routines of the dispatcher's rows.
  std::function<void()> ShowArcCentre;
  std::function<void()> DrawBarInfoList;
  std::function<void()> DrawNodalSystemReadout;
  std::function<void()> DrawCableReadout;
  std::function<void()> DrawHingeReadout;
  std::function<void()> DrawSupportReadout;
  std::function<void()> DrawSupportKindReadout;
  std::function<void()> DrawNonlinearSupports;
  std::function<void()> DrawSubsoilReadout;
  std::function<void()> DrawRemovedDofReadout;
  std::function<void()> DrawDependentNodeReadout;
  std::function<void()> DrawMassReadout;
  std::function<void()> DrawNodalForceReadout;
  std::function<void()> DrawLineLoadReadout;
  std::function<void()> DrawTemperatureReadout;
  std::function<void()> DrawShrinkageReadout;
  std::function<void()> DrawTensioningReadout;
  std::function<void()> DrawDisplacementReadout;
  std::function<void()> DrawLoadTypeLegend;
  std::function<void()> DrawImperfectionValueReadout;
  std::function<void()> DrawImperfectionTypeReadout;
  std::function<void()> DrawMovingForceReadout;
  std::function<void()> DrawFieldForceReadout;
  std::function<void()> ListPickedMovingForces;
  std::function<void()> ListPickedFieldForces;
  std::function<void()> AddCoordinateReadouts;
  std::function<void()> RemoveCoordinateReadouts;
  std::function<void()> AddDistanceReadout;
  std::function<void()> PlaceDimension;
  std::function<void()> RemoveDimension;
  std::function<void()> ApplyMaterialToPicked;
  std::function<void()> FinishSectionDirectionPick;
  std::function<void()> AddBarsBetweenPickedNodes;
  std::function<void()> AddArcBars;
  std::function<void()> AddSpiralBars;
  std::function<void()> FinishSupportPick;
  std::function<void()> DeleteSupportsOfPicked;
  std::function<void()> EditSupportOfPickedNode;
  std::function<void()> EditNonlinearSupport;
  std::function<void()> FinishNonlinearSupportPick;
  std::function<void()> AssignSubsoilToPicked;
  std::function<void()> DeleteSubsoilOfPicked;
  std::function<void()> FinishConstraintsPick;
  std::function<void()> ApplySymmetryConstraints;
  std::function<void()> DeleteRemovedDofsOfPicked;
  std::function<void()> FinishDependentNodesPick;
  std::function<void()> DeleteDependentNodesOfPicked;
  std::function<void()> FinishSectionReadoutPick;
  std::function<void()> RotatePickedSections;
  std::function<void()> StartSectionAxisPick;
  std::function<void()> ApplySectionAxisToPicked;
  std::function<void()> ExtendBar;
  std::function<void()> JoinCrossingBars;
  std::function<void()> HidePickedElements;
  std::function<void()> UnhidePickedElements;
  std::function<void()> ApplyGroupPick;
  std::function<void()> MovePickedNodes;
  std::function<void()> JoinPickedNodes;
  std::function<void()> DeleteNodalSystemsOfPicked;
  std::function<void()> AssignImperfectionsToPicked;
  std::function<void()> PickHingeNodes;
  std::function<void()> FinishHingePick;
  std::function<void()> FinishHingeDeletePick;
  std::function<void()> AssignConcentratedMasses;
  std::function<void()> DeletePickedMasses;
  std::function<void()> EditPickedMass;
  std::function<void()> GenerateMovingLoadSchemes;
  std::function<void()> DeletePickedMovingForces;
  std::function<void()> DeletePickedFieldForces;
  std::function<void()> EditPickedMovingForce;
  std::function<void()> AssignNodalForces;
  std::function<void()> DeletePickedNodalForces;
  std::function<void()> AssignLineLoads;
  std::function<void()> DeletePickedLineLoads;
  std::function<void()> EditPickedNodalForce;
  std::function<void()> AssignPressureLoad;
  std::function<void()> AssignShrinkage;
  std::function<void()> DeletePickedShrinkage;
  std::function<void()> AssignTensioning;
  std::function<void()> DeletePickedTensioning;
  std::function<void()> AssignInitialDisplacements;
  std::function<void()> AssignGroundDeformation;
  std::function<void()> DeletePickedDisplacements;
  std::function<void()> ReopenGroundDeformation;
  std::function<void()> EditPickedDisplacement;
  std::function<void()> AssignRotationLoad;
  std::function<void()> AssignDistributionGroup;
  std::function<void()> RemoveSupportComponents;
  std::function<void()> MarkSupportsSwitchedOff;
  std::function<void()> MarkElementsSwitchedOff;
  std::function<void()> MarkElementsSwitchedOn;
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
  std::function<void()> ShowTextExportDialog;
  std::function<void()> RotateBarSystemsOfPicked;
  std::function<void()> AssignTemperatureField;
  std::function<void()> DeletePickedTemperatures;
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
  std::function<void(int)> ShowTemperatureList;  // 1 temperatures, 0 increments
  // The duplication's steps.
  std::function<void()> DuplicateElements;
  std::function<void()> FinishElementPick;
  std::function<void(int kind)> SetNodePickPrompt;

  // What "Zakończ" completes.
  std::function<void()> FinishLoadDistribution;
  std::function<void()> SaveNodalSystems;
  std::function<void()> UpdateSubsoilButtonColour;
  std::function<void()> UpdateConstraintsButtonColour;
  std::function<void()> UpdateHingesButtonColour;
  std::function<void()> SaveMasses;
  std::function<void()> RefreshLoadKindButtons;
  std::function<void(bool)> SetLoadsToolbarState;
  std::function<void()> FinishLineLoadStep;
  std::function<void()> SaveSwitchedOffSupports;
  std::function<void()> SaveSwitchedOffElements;
  // The undo snapshot of the geometry; registered by the program, which
  // keeps the undo counters.
  std::function<Status()> SaveUndoStep;
  // The node at a model point: an existing one within the pick tolerance or
  // a new one dividing the bar it lies on; 0 when none was made.
  std::function<std::int32_t(const Vec3& point)> SplitBarAtNode;
};

}  // namespace tarvo

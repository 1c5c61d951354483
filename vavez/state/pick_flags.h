#pragma once
// The running pick: the pending-action flags of every command that picks
// (besides the few the drawing read before, kept in PendingActions), and the
// plain data of a pick step that the mouse, the dispatcher and the drawing
// share. A start routine sets one flag; the dispatcher's tables test them in
// the order given here and "Zakończ" clears them.

#include <cstdint>
#include <string>
#include <vector>

#include "common/geometry/vec3.h"
#include "common/picture/view_state.h"

namespace tarvo {

struct PickFlags {
  // Read-out flags, in the order they draw.
  bool ArcCentreReadoutPending = false;  // R1
  bool BarDescriptionPending = false;  // R2
  bool NodalSystemReadoutPending = false;  // R3
  bool CableReadoutPending = false;  // R4
  bool HingeReadoutPending = false;  // R5
  bool SupportStiffnessReadoutPending = false;  // R6
  bool SupportReadoutPending = false;  // R7
  bool NonlinearSupportReadoutPending = false;  // R8
  bool SubsoilReadoutPending = false;  // R9
  bool RemovedDofReadoutPending = false;  // R10
  bool DependentNodeReadoutPending = false;  // R11
  bool MassReadoutPending = false;  // R12
  bool NodalForceReadoutPending = false;  // R13
  bool LineLoadReadoutPending = false;  // R14
  bool TemperatureReadoutPending = false;  // R15
  bool ShrinkageReadoutPending = false;  // R16
  bool TensioningReadoutPending = false;  // R17
  bool DisplacementReadoutPending = false;  // R18
  bool SchemeNumberReadoutPending = false;  // R19
  bool ImperfectionValueReadoutPending = false;  // R20
  bool ImperfectionTypeReadoutPending = false;  // R21
  // Action flags, in the order they are tested.
  bool FragmentPickPending = false;  // A0
  bool MovingForceReadoutPending = false;  // A1
  bool FieldForceReadoutPending = false;  // A2
  bool MovingForceListPending = false;  // A3
  bool FieldForceListPending = false;  // A4
  bool CoordinateReadoutPending = false;  // A5
  bool RemoveCoordinateReadoutPending = false;  // A6
  bool DistanceReadoutPending = false;  // A7
  bool DimensionPending = false;  // A8
  bool RemoveDimensionPending = false;  // A9
  bool MaterialPending = false;  // A10
  bool SectionPending = false;  // A11
  bool ArcBarsPending = false;  // A13
  bool SpiralPending = false;  // A14
  bool SpiralTemplatePending = false;  // A15
  bool SupportPending = false;  // A16
  bool DeleteSupportsPending = false;  // A17
  bool SupportTypeReadPending = false;  // A18
  bool NonlinearSupportPending = false;  // A19
  bool NonlinearSupportPickPending = false;  // A20
  bool SubsoilPending = false;  // A21
  bool DeleteSubsoilPending = false;  // A22
  bool RemovedDofsPending = false;  // A23
  bool SymmetryPending = false;  // A24
  bool DeleteRemovedDofsPending = false;  // A25
  bool DependentNodesPending = false;  // A26
  bool DeleteDependentNodesPending = false;  // A27
  bool LoadAxesRotationPending = false;  // A28
  bool BarAxesRotationPending = false;  // A28
  bool SectionReadoutPending = false;  // A29
  bool SectionRotationPending = false;  // A30
  bool SectionAxisNodePending = false;  // A31
  bool SectionAxisPending = false;  // A32
  bool JoinCrossingBarsPending = false;  // A35
  bool ShearOnPending = false;  // A36
  bool ShearOffPending = false;  // A37
  bool CablesPending = false;  // A38
  bool RemoveCablesPending = false;  // A39
  bool HideElementsPending = false;  // A40
  bool GroupPending = false;  // A42
  bool DuplicatePending = false;  // A43
  bool MoveNodesPending = false;  // A44
  bool MoveAlongLinePending = false;  // A45
  bool RotateNodesPending = false;  // A46
  bool MirrorNodesPending = false;  // A47
  bool JoinNodesPending = false;  // A48
  bool NodesOnLinePending = false;  // A49
  bool NodesOnArcPending = false;  // A50
  bool NodalSystemPending = false;  // A51
  bool DeleteNodalSystemsPending = false;  // A52
  bool ImperfectionsPending = false;  // A53
  bool DeleteImperfectionsPending = false;  // A54
  bool HingeBarsPending = false;  // A55
  bool DeleteHingesPending = false;  // A57
  bool MassesPending = false;  // A58
  bool DeleteMassesPending = false;  // A59
  bool EditMassPending = false;  // A60
  bool MovingLoadTrackPending = false;  // A61
  bool DeleteMovingForcesPending = false;  // A62
  bool DeleteFieldForcesPending = false;  // A63
  bool EditMovingForcePending = false;  // A64
  bool NodalForcesPending = false;  // A65
  bool DeleteNodalForcesPending = false;  // A66
  bool LineLoadsPending = false;  // A67
  bool DeleteLineLoadsPending = false;  // A68
  bool EditNodalForcePending = false;  // A69
  bool PressurePending = false;  // A70
  bool ShrinkagePending = false;  // A71
  bool DeleteShrinkagePending = false;  // A72
  bool TensioningPending = false;  // A73
  bool DeleteTensioningPending = false;  // A74
  bool InitialDisplacementsPending = false;  // A75
  bool GroundDeformationPending = false;  // A76
  bool DeleteDisplacementsPending = false;  // A77
  bool DisplacementTypePending = false;  // A78
  bool EditDisplacementPending = false;  // A79
  bool RotationLoadPending = false;  // A80
  bool NodeTemperaturesPending = false;  // A81
  bool TemperatureIncrementsPending = false;  // A81
  bool DeleteTemperaturesPending = false;  // A82
  bool DeleteIncrementsPending = false;  // A82
  bool SwitchOffSupportsPending = false;  // A84
  bool RestoreSupportsPending = false;  // A85
  bool SwitchOffElementsPending = false;  // A86
  bool RestoreElementsPending = false;  // A87
  bool NodeListPending = false;  // A88
  // List flags, in the order they run.
  bool BarListPending = false;  // L1
  bool SupportListPending = false;  // L2
  bool SubsoilListPending = false;  // L3
  bool HingeListPending = false;  // L4
  bool RemovedDofListPending = false;  // L5
  bool DependentNodeListPending = false;  // L6
  bool MassListPending = false;  // L7
  bool NodalForceListPending = false;  // L8
  bool LineLoadListPending = false;  // L9
  bool TemperatureListPending = false;  // L10
  bool IncrementListPending = false;  // L11
  bool ShrinkageListPending = false;  // L12
  bool TensioningListPending = false;  // L13
  bool DisplacementListPending = false;  // L14
  bool TextExportPlanePending = false;  // L15
};

// One picked item of a read-out: the item number, and for the distance
// read-out the second node. A distribution's own mark keeps its group
// number in `second`, written at `point`; the scheme-number read-out keeps
// the place of the bar's scheme in the distribution list in `schemeNumber`.
struct ReadoutMark {
  std::int32_t item = 0;
  std::int32_t second = 0;
  std::int32_t schemeNumber = 0;
  ScreenPoint point;
};

// A dimension line between two nodes, made in one projection.
struct DimensionRecord {
  std::uint8_t projection = 0;  // the header's projection code when made (1, 2, 3)
  std::int32_t firstNode = 0, secondNode = 0;
  bool vertical = false;        // the dimension line runs up and down
  double offset = 0;            // from the first node, m in the view plane, signed
  double value = 0;             // written on the dimension, m
  bool horizontal = false;      // made horizontal; only `vertical` decides the drawing
};

struct PickData {
  ScreenPoint CursorPoint;        // (0, 0): no cross-hair
  ScreenPoint PanAnchor;
  // Sketch pixels of the last button press or release, where a pick step
  // ends; the cross-hair's point is cleared before the dispatcher runs.
  ScreenPoint MousePoint;
  bool RubberBandActive = false;  // the rectangle itself is ViewState::PickRect
  bool DimensionPlacing = false;
  bool IgnoreNextMouseUp = false;
  bool ZoomOwnsPick = false;      // a window zoom started the pick itself
  int ClickTolerance = 5;         // pixels around a click
  std::vector<ReadoutMark> ReadoutMarks;
  std::vector<std::int32_t> CoordinateReadouts;
  std::int32_t ReadoutStepCount = 0;
  std::int32_t SegmentStartNode = 0, SegmentEndNode = 0;
  // Duplication and node commands.
  std::int32_t DuplicationStep = 0;
  bool DuplicateByTool = false;
  bool MirrorAxisReady = false;
  bool ArcPointsFresh = true;
  bool NodalSystemByNodes = false;
  bool SplitAtDistance = false;
  std::vector<Vec3> ConstructionPoints;
  std::vector<std::int32_t> DuplicationHighlight;  // elements marked by the duplication
  std::vector<std::int32_t> MovedNodesBars;        // bars touched by moved nodes
  bool MovedNodesMark = false;
  bool ShowNodeEntryDialog = true;
  bool MassListLoaded = false;  // the in-memory mass list exists
  std::vector<DimensionRecord> DimensionList;
  Vec3 LastPickedPoint{};  // model coordinates of the node picked last, m
};

}  // namespace tarvo

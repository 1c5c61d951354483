#include "vavez/state/pick_dispatcher.h"

#include <algorithm>

#include "jobfiles/job_header.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

template <typename F, typename... A>
void call(const F& f, A... a) {
  if (f) f(a...);
}

// A row that calls one slot of the services.
std::function<StepEnd(EditorState&, PickWindow&)> slot(std::function<void()> PickServices::*routine) {
  return [routine](EditorState& s, PickWindow&) {
    call(s.pickServices.*routine);
    return StepEnd::Continue;
  };
}

template <typename Arg>
std::function<StepEnd(EditorState&, PickWindow&)> slotWith(std::function<void(Arg)> PickServices::*routine,
                                                          Arg argument) {
  return [routine, argument](EditorState& s, PickWindow&) {
    call(s.pickServices.*routine, argument);
    return StepEnd::Continue;
  };
}

// The node commands ask for their construction points first.
std::function<StepEnd(EditorState&, PickWindow&)> byConstructionPoints(std::function<void()> PickServices::*first,
                                                                      std::function<void()> PickServices::*then) {
  return [first, then](EditorState& s, PickWindow&) {
    call(s.pickData.ConstructionPoints.empty() ? s.pickServices.*first : s.pickServices.*then);
    return StepEnd::Continue;
  };
}

// The duplication picks its elements, then, by the kind of duplication the
// user chose, either finishes or asks for points; a point pick leaves the
// rest of the dispatch, and the mouse-up that follows, alone.
StepEnd duplicate(EditorState& s, PickWindow&) {
  PickData& d = s.pickData;
  PickServices& p = s.pickServices;
  if (d.DuplicationStep == 0) {
    call(p.DuplicateElements);
    switch (d.DuplicationStep) {
      case 1: call(p.FinishElementPick); break;
      case 2: call(p.SetNodePickPrompt, 0); break;
      case 3: call(p.SetNodePickPrompt, 1); break;
      case 4: call(p.SetNodePickPrompt, 3); break;
      default: break;
    }
    if (d.DuplicationStep > 1) {
      d.IgnoreNextMouseUp = true;
      return StepEnd::Return;
    }
    return StepEnd::Continue;
  }
  if (d.DuplicateByTool) {
    call(p.ApplySelectionTool);
    if (!s.pick.PickedItems.empty()) {
      s.pick.WorkingNodes = s.pick.PickedItems;
      call(p.FinishElementPick);
    }
  } else {
    call(p.FinishElementPick);
  }
  return StepEnd::Continue;
}

DispatchTables makeTables() {
  DispatchTables t;
  t.readouts = {
    {"R1", [](const EditorState& s) { return s.flags.ArcCentreReadoutPending; }, slot(&PickServices::ShowArcCentre), Ending::User},
    {"R2", [](const EditorState& s) { return s.flags.BarDescriptionPending; }, slot(&PickServices::DrawBarInfoList), Ending::User},
    {"R3", [](const EditorState& s) { return s.flags.NodalSystemReadoutPending; }, slot(&PickServices::DrawNodalSystemReadout), Ending::User},
    {"R4", [](const EditorState& s) { return s.flags.CableReadoutPending; }, slot(&PickServices::DrawCableReadout), Ending::User},
    {"R5", [](const EditorState& s) { return s.flags.HingeReadoutPending; }, slot(&PickServices::DrawHingeReadout), Ending::User},
    {"R6", [](const EditorState& s) { return s.flags.SupportStiffnessReadoutPending; }, slot(&PickServices::DrawSupportReadout), Ending::User},
    {"R7", [](const EditorState& s) { return s.flags.SupportReadoutPending; }, slot(&PickServices::DrawSupportKindReadout), Ending::User},
    {"R8", [](const EditorState& s) { return s.flags.NonlinearSupportReadoutPending; }, slot(&PickServices::DrawNonlinearSupports), Ending::User},
    {"R9", [](const EditorState& s) { return s.flags.SubsoilReadoutPending; }, slot(&PickServices::DrawSubsoilReadout), Ending::User},
    {"R10", [](const EditorState& s) { return s.flags.RemovedDofReadoutPending; }, slot(&PickServices::DrawRemovedDofReadout), Ending::User},
    {"R11", [](const EditorState& s) { return s.flags.DependentNodeReadoutPending; }, slot(&PickServices::DrawDependentNodeReadout), Ending::User},
    {"R12", [](const EditorState& s) { return s.flags.MassReadoutPending; }, slot(&PickServices::DrawMassReadout), Ending::User},
    {"R13", [](const EditorState& s) { return s.flags.NodalForceReadoutPending; }, slot(&PickServices::DrawNodalForceReadout), Ending::User},
    {"R14", [](const EditorState& s) { return s.flags.LineLoadReadoutPending; }, slot(&PickServices::DrawLineLoadReadout), Ending::User},
    {"R15", [](const EditorState& s) { return s.flags.TemperatureReadoutPending; }, slot(&PickServices::DrawTemperatureReadout), Ending::User},
    {"R16", [](const EditorState& s) { return s.flags.ShrinkageReadoutPending; }, slot(&PickServices::DrawShrinkageReadout), Ending::User},
    {"R17", [](const EditorState& s) { return s.flags.TensioningReadoutPending; }, slot(&PickServices::DrawTensioningReadout), Ending::User},
    {"R18", [](const EditorState& s) { return s.flags.DisplacementReadoutPending; }, slot(&PickServices::DrawDisplacementReadout), Ending::User},
    {"R19", [](const EditorState& s) { return s.flags.SchemeNumberReadoutPending; }, slot(&PickServices::DrawLoadTypeLegend), Ending::User},
    {"R20", [](const EditorState& s) { return s.flags.ImperfectionValueReadoutPending; }, slot(&PickServices::DrawImperfectionValueReadout), Ending::User},
    {"R21", [](const EditorState& s) { return s.flags.ImperfectionTypeReadoutPending; }, slot(&PickServices::DrawImperfectionTypeReadout), Ending::User},
  };
  t.actions = {
    {"A0", [](const EditorState& s) { return s.flags.FragmentPickPending; }, [](EditorState&, PickWindow& w) { w.openFragmentPopup(); return StepEnd::Return; }, Ending::User},
    {"A1", [](const EditorState& s) { return s.flags.MovingForceReadoutPending; }, slot(&PickServices::DrawMovingForceReadout), Ending::User},
    {"A2", [](const EditorState& s) { return s.flags.FieldForceReadoutPending; }, slot(&PickServices::DrawFieldForceReadout), Ending::User},
    {"A3", [](const EditorState& s) { return s.flags.MovingForceListPending; }, slot(&PickServices::ListPickedMovingForces), Ending::Self},
    {"A4", [](const EditorState& s) { return s.flags.FieldForceListPending; }, slot(&PickServices::ListPickedFieldForces), Ending::Self},
    {"A5", [](const EditorState& s) { return s.flags.CoordinateReadoutPending; }, slot(&PickServices::AddCoordinateReadouts), Ending::User},
    {"A6", [](const EditorState& s) { return s.flags.RemoveCoordinateReadoutPending; }, slot(&PickServices::RemoveCoordinateReadouts), Ending::User},
    {"A7", [](const EditorState& s) { return s.flags.DistanceReadoutPending; }, slot(&PickServices::AddDistanceReadout), Ending::User},
    {"A8", [](const EditorState& s) { return s.flags.DimensionPending; }, slot(&PickServices::PlaceDimension), Ending::User},
    {"A9", [](const EditorState& s) { return s.flags.RemoveDimensionPending; }, slot(&PickServices::RemoveDimension), Ending::User},
    {"A10", [](const EditorState& s) { return s.flags.MaterialPending; }, slot(&PickServices::ApplyMaterialToPicked), Ending::User},
    {"A11", [](const EditorState& s) { return s.flags.SectionPending; }, slot(&PickServices::FinishSectionDirectionPick), Ending::User},
    {"A12", [](const EditorState& s) { return s.pending.NewBarsPending; }, slot(&PickServices::AddBarsBetweenPickedNodes), Ending::User},
    {"A13", [](const EditorState& s) { return s.flags.ArcBarsPending; }, slot(&PickServices::AddArcBars), Ending::Dispatcher},
    {"A14", [](const EditorState& s) { return s.flags.SpiralPending; }, slot(&PickServices::AddSpiralBars), Ending::Dispatcher},
    {"A15", [](const EditorState& s) { return s.flags.SpiralTemplatePending; }, slot(&PickServices::AddSpiralBars), Ending::Dispatcher},
    {"A16", [](const EditorState& s) { return s.flags.SupportPending; }, slot(&PickServices::FinishSupportPick), Ending::User},
    {"A17", [](const EditorState& s) { return s.flags.DeleteSupportsPending; }, slot(&PickServices::DeleteSupportsOfPicked), Ending::User},
    {"A18", [](const EditorState& s) { return s.flags.SupportTypeReadPending; }, slot(&PickServices::EditSupportOfPickedNode), Ending::User},
    {"A19", [](const EditorState& s) { return s.flags.NonlinearSupportPending; }, slot(&PickServices::EditNonlinearSupport), Ending::User},
    {"A20", [](const EditorState& s) { return s.flags.NonlinearSupportPickPending; }, slot(&PickServices::FinishNonlinearSupportPick), Ending::User},
    {"A21", [](const EditorState& s) { return s.flags.SubsoilPending; }, slot(&PickServices::AssignSubsoilToPicked), Ending::User},
    {"A22", [](const EditorState& s) { return s.flags.DeleteSubsoilPending; }, slot(&PickServices::DeleteSubsoilOfPicked), Ending::User},
    {"A23", [](const EditorState& s) { return s.flags.RemovedDofsPending; }, slot(&PickServices::FinishConstraintsPick), Ending::User},
    {"A24", [](const EditorState& s) { return s.flags.SymmetryPending; }, slot(&PickServices::ApplySymmetryConstraints), Ending::Dispatcher},
    {"A25", [](const EditorState& s) { return s.flags.DeleteRemovedDofsPending; }, slot(&PickServices::DeleteRemovedDofsOfPicked), Ending::User},
    {"A26", [](const EditorState& s) { return s.flags.DependentNodesPending; }, slot(&PickServices::FinishDependentNodesPick), Ending::User},
    {"A27", [](const EditorState& s) { return s.flags.DeleteDependentNodesPending; }, slot(&PickServices::DeleteDependentNodesOfPicked), Ending::User},
    {"A28", [](const EditorState& s) { return s.flags.LoadAxesRotationPending || s.flags.BarAxesRotationPending; }, slot(&PickServices::RotateBarSystemsOfPicked), Ending::User},
    {"A29", [](const EditorState& s) { return s.flags.SectionReadoutPending; }, slot(&PickServices::FinishSectionReadoutPick), Ending::User},
    {"A30", [](const EditorState& s) { return s.flags.SectionRotationPending; }, slot(&PickServices::RotatePickedSections), Ending::User},
    {"A31", [](const EditorState& s) { return s.flags.SectionAxisNodePending; }, slot(&PickServices::StartSectionAxisPick), Ending::User},
    {"A32", [](const EditorState& s) { return s.flags.SectionAxisPending; }, slot(&PickServices::ApplySectionAxisToPicked), Ending::User},
    {"A33", [](const EditorState& s) { return s.pending.DivideBarsPending; }, [](EditorState& s, PickWindow&) {
       if (s.pickData.SplitAtDistance) call(s.pickServices.SplitBarAtDistance);
       else call(s.pickServices.DivideBars, false);
       return StepEnd::Continue;
     }, Ending::User},
    {"A34", [](const EditorState& s) { return s.pending.ExtendBarsPending; }, slot(&PickServices::ExtendBar), Ending::User},
    {"A35", [](const EditorState& s) { return s.flags.JoinCrossingBarsPending; }, slot(&PickServices::JoinCrossingBars), Ending::User},
    {"A36", [](const EditorState& s) { return s.flags.ShearOnPending; }, slotWith(&PickServices::SetBarShear, true), Ending::User},
    {"A37", [](const EditorState& s) { return s.flags.ShearOffPending; }, slotWith(&PickServices::SetBarShear, false), Ending::User},
    {"A38", [](const EditorState& s) { return s.flags.CablesPending; }, slotWith(&PickServices::SetBarCableState, true), Ending::User},
    {"A39", [](const EditorState& s) { return s.flags.RemoveCablesPending; }, slotWith(&PickServices::SetBarCableState, false), Ending::User},
    {"A40", [](const EditorState& s) { return s.flags.HideElementsPending; }, slot(&PickServices::HidePickedElements), Ending::Self},
    {"A41", [](const EditorState& s) { return s.pending.UnhideElementsPending; }, slot(&PickServices::UnhidePickedElements), Ending::User},
    {"A42", [](const EditorState& s) { return s.flags.GroupPending; }, slot(&PickServices::ApplyGroupPick), Ending::User},
    {"A43", [](const EditorState& s) { return s.flags.DuplicatePending; }, duplicate, Ending::Self},
    {"A44", [](const EditorState& s) { return s.flags.MoveNodesPending; }, slot(&PickServices::MovePickedNodes), Ending::User},
    {"A45", [](const EditorState& s) { return s.flags.MoveAlongLinePending; }, byConstructionPoints(&PickServices::PromptMovedNodes, &PickServices::MoveNodesAlongLine), Ending::User},
    {"A46", [](const EditorState& s) { return s.flags.RotateNodesPending; }, byConstructionPoints(&PickServices::PromptRotatedNodes, &PickServices::RotatePickedNodes), Ending::User},
    {"A47", [](const EditorState& s) { return s.flags.MirrorNodesPending; }, [](EditorState& s, PickWindow&) {
       call(s.pickData.MirrorAxisReady ? s.pickServices.MirrorPickedNodes : s.pickServices.StartAxisPointsPick);
       return StepEnd::Continue;
     }, Ending::Self},
    {"A48", [](const EditorState& s) { return s.flags.JoinNodesPending; }, slot(&PickServices::JoinPickedNodes), Ending::User},
    {"A49", [](const EditorState& s) { return s.flags.NodesOnLinePending; }, [](EditorState& s, PickWindow&) {
       if (s.pickData.ConstructionPoints.empty()) call(s.pickServices.StartNodesOnLine);
       else call(s.pickServices.PlaceNodesOnLine, true);
       return StepEnd::Continue;
     }, Ending::User},
    {"A50", [](const EditorState& s) { return s.flags.NodesOnArcPending; }, [](EditorState& s, PickWindow&) {
       if (!s.pickData.ArcPointsFresh) call(s.pickServices.ComputeArcFromPoints);
       else if (s.pickData.ConstructionPoints.empty()) call(s.pickServices.StartNodesOnArc);
       else call(s.pickServices.PlaceNodesOnArc, true);
       return StepEnd::Continue;
     }, Ending::User},
    {"A51", [](const EditorState& s) { return s.flags.NodalSystemPending; }, [](EditorState& s, PickWindow&) {
       call(s.pickData.NodalSystemByNodes ? s.pickServices.ReadNodalSystemOfPicked
                                          : s.pickServices.ApplyNodalSystemToPicked);
       return StepEnd::Continue;
     }, Ending::User},
    {"A52", [](const EditorState& s) { return s.flags.DeleteNodalSystemsPending; }, slot(&PickServices::DeleteNodalSystemsOfPicked), Ending::User},
    {"A53", [](const EditorState& s) { return s.flags.ImperfectionsPending; }, slot(&PickServices::AssignImperfectionsToPicked), Ending::User},
    {"A54", [](const EditorState& s) { return s.flags.DeleteImperfectionsPending; }, slotWith(&PickServices::DeleteImperfections, false), Ending::User},
    {"A55", [](const EditorState& s) { return s.flags.HingeBarsPending; }, slot(&PickServices::PickHingeNodes), Ending::User},
    {"A56", [](const EditorState& s) { return s.pending.HingeNodesPending; }, slot(&PickServices::FinishHingePick), Ending::User},
    {"A57", [](const EditorState& s) { return s.flags.DeleteHingesPending; }, slot(&PickServices::FinishHingeDeletePick), Ending::Self},
    {"A58", [](const EditorState& s) { return s.flags.MassesPending; }, slot(&PickServices::AssignConcentratedMasses), Ending::User},
    {"A59", [](const EditorState& s) { return s.flags.DeleteMassesPending; }, slot(&PickServices::DeletePickedMasses), Ending::User},
    {"A60", [](const EditorState& s) { return s.flags.EditMassPending; }, slot(&PickServices::EditPickedMass), Ending::User},
    {"A61", [](const EditorState& s) { return s.flags.MovingLoadTrackPending; }, slot(&PickServices::GenerateMovingLoadSchemes), Ending::Self},
    {"A62", [](const EditorState& s) { return s.flags.DeleteMovingForcesPending; }, slot(&PickServices::DeletePickedMovingForces), Ending::User},
    {"A63", [](const EditorState& s) { return s.flags.DeleteFieldForcesPending; }, slot(&PickServices::DeletePickedFieldForces), Ending::User},
    {"A64", [](const EditorState& s) { return s.flags.EditMovingForcePending; }, slot(&PickServices::EditPickedMovingForce), Ending::User},
    {"A65", [](const EditorState& s) { return s.flags.NodalForcesPending; }, slot(&PickServices::AssignNodalForces), Ending::User},
    {"A66", [](const EditorState& s) { return s.flags.DeleteNodalForcesPending; }, slot(&PickServices::DeletePickedNodalForces), Ending::User},
    {"A67", [](const EditorState& s) { return s.flags.LineLoadsPending; }, slot(&PickServices::AssignLineLoads), Ending::User},
    {"A68", [](const EditorState& s) { return s.flags.DeleteLineLoadsPending; }, slot(&PickServices::DeletePickedLineLoads), Ending::User},
    {"A69", [](const EditorState& s) { return s.flags.EditNodalForcePending; }, slot(&PickServices::EditPickedNodalForce), Ending::User},
    {"A70", [](const EditorState& s) { return s.flags.PressurePending; }, slot(&PickServices::AssignPressureLoad), Ending::User},
    {"A71", [](const EditorState& s) { return s.flags.ShrinkagePending; }, slot(&PickServices::AssignShrinkage), Ending::User},
    {"A72", [](const EditorState& s) { return s.flags.DeleteShrinkagePending; }, slot(&PickServices::DeletePickedShrinkage), Ending::User},
    {"A73", [](const EditorState& s) { return s.flags.TensioningPending; }, slot(&PickServices::AssignTensioning), Ending::User},
    {"A74", [](const EditorState& s) { return s.flags.DeleteTensioningPending; }, slot(&PickServices::DeletePickedTensioning), Ending::User},
    {"A75", [](const EditorState& s) { return s.flags.InitialDisplacementsPending; }, slot(&PickServices::AssignInitialDisplacements), Ending::User},
    {"A76", [](const EditorState& s) { return s.flags.GroundDeformationPending; }, slot(&PickServices::AssignGroundDeformation), Ending::User},
    {"A77", [](const EditorState& s) { return s.flags.DeleteDisplacementsPending; }, slot(&PickServices::DeletePickedDisplacements), Ending::User},
    {"A78", [](const EditorState& s) { return s.flags.DisplacementTypePending; }, slot(&PickServices::ReopenGroundDeformation), Ending::User},
    {"A79", [](const EditorState& s) { return s.flags.EditDisplacementPending; }, slot(&PickServices::EditPickedDisplacement), Ending::User},
    {"A80", [](const EditorState& s) { return s.flags.RotationLoadPending; }, slot(&PickServices::AssignRotationLoad), Ending::User},
    {"A81", [](const EditorState& s) { return s.flags.NodeTemperaturesPending || s.flags.TemperatureIncrementsPending; }, slot(&PickServices::AssignTemperatureField), Ending::User},
    {"A82", [](const EditorState& s) { return s.flags.DeleteTemperaturesPending || s.flags.DeleteIncrementsPending; }, slot(&PickServices::DeletePickedTemperatures), Ending::User},
    {"A83", [](const EditorState& s) { return s.pending.LoadDistributionPending; }, slot(&PickServices::AssignDistributionGroup), Ending::User},
    {"A84", [](const EditorState& s) { return s.flags.SwitchOffSupportsPending; }, slot(&PickServices::RemoveSupportComponents), Ending::User},
    {"A85", [](const EditorState& s) { return s.flags.RestoreSupportsPending; }, slot(&PickServices::MarkSupportsSwitchedOff), Ending::User},
    {"A86", [](const EditorState& s) { return s.flags.SwitchOffElementsPending; }, slot(&PickServices::MarkElementsSwitchedOff), Ending::User},
    {"A87", [](const EditorState& s) { return s.flags.RestoreElementsPending; }, slot(&PickServices::MarkElementsSwitchedOn), Ending::User},
    {"A88", [](const EditorState& s) { return s.flags.NodeListPending; }, slot(&PickServices::ShowNodeList), Ending::Dispatcher},
  };
  t.lists = {
    {"L1", [](const EditorState& s) { return s.flags.BarListPending; }, slot(&PickServices::ShowBarList), Ending::User},
    {"L2", [](const EditorState& s) { return s.flags.SupportListPending; }, slot(&PickServices::ShowSupportList), Ending::User},
    {"L3", [](const EditorState& s) { return s.flags.SubsoilListPending; }, slot(&PickServices::ShowSubsoilPlaceList), Ending::User},
    {"L4", [](const EditorState& s) { return s.flags.HingeListPending; }, slot(&PickServices::ShowHingeList), Ending::User},
    {"L5", [](const EditorState& s) { return s.flags.RemovedDofListPending; }, slot(&PickServices::ShowRemovedDofList), Ending::User},
    {"L6", [](const EditorState& s) { return s.flags.DependentNodeListPending; }, slot(&PickServices::ShowDependentNodeList), Ending::User},
    {"L7", [](const EditorState& s) { return s.flags.MassListPending; }, slot(&PickServices::ShowMassList), Ending::User},
    {"L8", [](const EditorState& s) { return s.flags.NodalForceListPending; }, slot(&PickServices::ShowNodalForceList), Ending::User},
    {"L9", [](const EditorState& s) { return s.flags.LineLoadListPending; }, slot(&PickServices::ShowLineLoadList), Ending::User},
    {"L10", [](const EditorState& s) { return s.flags.TemperatureListPending; }, slotWith(&PickServices::ShowTemperatureList, 1), Ending::User},
    {"L11", [](const EditorState& s) { return s.flags.IncrementListPending; }, slotWith(&PickServices::ShowTemperatureList, 0), Ending::User},
    {"L12", [](const EditorState& s) { return s.flags.ShrinkageListPending; }, slot(&PickServices::ShowShrinkageList), Ending::User},
    {"L13", [](const EditorState& s) { return s.flags.TensioningListPending; }, slot(&PickServices::ShowTensioningList), Ending::User},
    {"L14", [](const EditorState& s) { return s.flags.DisplacementListPending; }, slot(&PickServices::ShowInitialDisplacementList), Ending::User},
    {"L15", [](const EditorState& s) { return s.flags.TextExportPlanePending; }, slot(&PickServices::ShowTextExportDialog), Ending::User},
  };
  return t;
}

}  // namespace

const DispatchTables& dispatchTables() {
  static const DispatchTables tables = makeTables();
  return tables;
}

ScreenRect pickSearchArea(const EditorState& s) {
  const ScreenRect& r = s.view.PickRect;
  if (r.left != r.right || r.top != r.bottom)
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
  const int t = s.pickData.ClickTolerance;
  return {r.left - t, r.top - t, r.left + t, r.top + t};
}

std::int32_t pickInWindow(EditorState& s, int mode) {
  return s.pickServices.PickInWindow ? s.pickServices.PickInWindow(mode, pickSearchArea(s)) : 0;
}

void PickFinished(EditorState& s, PickWindow& w, UserInterface& ui) {
  if (!s.pick.PickActive) return;
  w.setDefaultCursor();
  PickData& d = s.pickData;
  d.CursorPoint = {};
  const DispatchTables& t = dispatchTables();
  if (s.pending.ReadoutMode) {
    if (s.display.tool == SelectionTool::Window) (void)pickInWindow(s, 0);
    for (const DispatchRow& row : t.readouts)
      if (row.isOn(s)) (void)row.apply(s, w);
  } else if (s.pending.ZoomWindowMode) {
    w.zoomToRectangle();
  } else {
    for (const DispatchRow& row : t.actions) {
      if (!row.isOn(s)) continue;
      if (row.apply(s, w) == StepEnd::Return) return;
      break;
    }
  }
  for (const DispatchRow& row : t.lists)
    if (row.isOn(s)) (void)row.apply(s, w);
  s.pick.PickedItems.clear();
  // A chain of new bars goes on from its last node.
  if (!s.pending.NewBarsPending) s.view.PickPoints.clear();
  const PickFlags& f = s.flags;
  if (s.pending.ListMode || (f.ArcBarsPending && d.ArcDefinitionCode > 0) || f.SpiralPending ||
      f.SpiralTemplatePending || f.SymmetryPending || f.TextExportPlanePending)
    ZakonczWybor(s, w, ui);
  d.CursorPoint = {};
  d.IgnoreNextMouseUp = true;
}

void beginPick(EditorState& s, const PickStart& start) {
  if (start.flag) *start.flag = true;
  s.pick.PickActive = true;
  s.pick.PickNodes = start.target == PickTarget::Nodes;
  s.pick.PickElements = start.target == PickTarget::Elements;
  s.pending.ReadoutMode = start.purpose == PickPurpose::Readout;
  s.pending.ListMode = start.purpose == PickPurpose::List;
  s.pending.PromptShown = true;
  s.pick.CurrentPrompt = start.prompt;
  s.display.tool = start.tool;
  s.pick.PickedItems.clear();
  s.view.PickPoints.clear();
  s.view.PickRect = {};
  s.pickData.CursorPoint = {};
  s.pickData.IgnoreNextMouseUp = false;
  s.pickData.RubberBandActive = false;
}

void StartPick(EditorState& s, PickWindow& w, const PickStart& start) {
  beginPick(s, start);
  w.startPickControls(start.tool);
}

}  // namespace tarvo

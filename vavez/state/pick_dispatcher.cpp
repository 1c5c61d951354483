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
template <typename Family>
std::function<StepEnd(EditorState&, PickWindow&)> slot(std::function<void()> Family::*routine) {
  return [routine](EditorState& s, PickWindow&) {
    call(servicesOf<Family>(s).*routine);
    return StepEnd::Continue;
  };
}

template <typename Family, typename Arg>
std::function<StepEnd(EditorState&, PickWindow&)> slotWith(std::function<void(Arg)> Family::*routine,
                                                          Arg argument) {
  return [routine, argument](EditorState& s, PickWindow&) {
    call(servicesOf<Family>(s).*routine, argument);
    return StepEnd::Continue;
  };
}

// The node commands ask for their construction points first.
template <typename Family>
std::function<StepEnd(EditorState&, PickWindow&)> byConstructionPoints(std::function<void()> Family::*first,
                                                                      std::function<void()> Family::*then) {
  return [first, then](EditorState& s, PickWindow&) {
    call(s.pickData.ConstructionPoints.empty() ? servicesOf<Family>(s).*first : servicesOf<Family>(s).*then);
    return StepEnd::Continue;
  };
}

// The duplication picks its elements, then, by the kind of duplication the
// user chose, either finishes or asks for points; a point pick leaves the
// rest of the dispatch, and the mouse-up that follows, alone.
StepEnd duplicate(EditorState& s, PickWindow&) {
  PickData& d = s.pickData;
  if (d.DuplicationStep == 0) {
    call(s.geometryServices.DuplicateElements);
    switch (d.DuplicationStep) {
      case 1: call(s.geometryServices.FinishElementPick); break;
      case 2: call(s.geometryServices.SetNodePickPrompt, 0); break;
      case 3: call(s.geometryServices.SetNodePickPrompt, 1); break;
      case 4: call(s.geometryServices.SetNodePickPrompt, 3); break;
      default: break;
    }
    if (d.DuplicationStep > 1) {
      d.IgnoreNextMouseUp = true;
      return StepEnd::Return;
    }
    return StepEnd::Continue;
  }
  if (d.DuplicateByTool) {
    call(s.selectionServices.ApplySelectionTool);
    if (!s.pick.PickedItems.empty()) {
      s.pick.WorkingNodes = s.pick.PickedItems;
      call(s.geometryServices.FinishElementPick);
    }
  } else {
    call(s.geometryServices.FinishElementPick);
  }
  return StepEnd::Continue;
}

DispatchTables makeTables() {
  DispatchTables t;
  t.readouts = {
    {"R1", [](const EditorState& s) { return s.flags.ArcCentreReadoutPending; }, slot(&SelectionServices::ShowArcCentre), Ending::User},
    {"R2", [](const EditorState& s) { return s.flags.BarDescriptionPending; }, slot(&SelectionServices::DrawBarInfoList), Ending::User},
    {"R3", [](const EditorState& s) { return s.flags.NodalSystemReadoutPending; }, slot(&GeometryServices::DrawNodalSystemReadout), Ending::User},
    {"R4", [](const EditorState& s) { return s.flags.CableReadoutPending; }, slot(&GeometryServices::DrawCableReadout), Ending::User},
    {"R5", [](const EditorState& s) { return s.flags.HingeReadoutPending; }, slot(&PropertyServices::DrawHingeReadout), Ending::User},
    {"R6", [](const EditorState& s) { return s.flags.SupportStiffnessReadoutPending; }, slot(&PropertyServices::DrawSupportReadout), Ending::User},
    {"R7", [](const EditorState& s) { return s.flags.SupportReadoutPending; }, slot(&PropertyServices::DrawSupportKindReadout), Ending::User},
    {"R8", [](const EditorState& s) { return s.flags.NonlinearSupportReadoutPending; }, slot(&PropertyServices::DrawNonlinearSupports), Ending::User},
    {"R9", [](const EditorState& s) { return s.flags.SubsoilReadoutPending; }, slot(&PropertyServices::DrawSubsoilReadout), Ending::User},
    {"R10", [](const EditorState& s) { return s.flags.RemovedDofReadoutPending; }, slot(&PropertyServices::DrawRemovedDofReadout), Ending::User},
    {"R11", [](const EditorState& s) { return s.flags.DependentNodeReadoutPending; }, slot(&PropertyServices::DrawDependentNodeReadout), Ending::User},
    {"R12", [](const EditorState& s) { return s.flags.MassReadoutPending; }, slot(&LoadServices::DrawMassReadout), Ending::User},
    {"R13", [](const EditorState& s) { return s.flags.NodalForceReadoutPending; }, slot(&LoadServices::DrawNodalForceReadout), Ending::User},
    {"R14", [](const EditorState& s) { return s.flags.LineLoadReadoutPending; }, slot(&LoadServices::DrawLineLoadReadout), Ending::User},
    {"R15", [](const EditorState& s) { return s.flags.TemperatureReadoutPending; }, slot(&LoadServices::DrawTemperatureReadout), Ending::User},
    {"R16", [](const EditorState& s) { return s.flags.ShrinkageReadoutPending; }, slot(&LoadServices::DrawShrinkageReadout), Ending::User},
    {"R17", [](const EditorState& s) { return s.flags.TensioningReadoutPending; }, slot(&LoadServices::DrawTensioningReadout), Ending::User},
    {"R18", [](const EditorState& s) { return s.flags.DisplacementReadoutPending; }, slot(&LoadServices::DrawDisplacementReadout), Ending::User},
    {"R19", [](const EditorState& s) { return s.flags.SchemeNumberReadoutPending; }, slot(&LoadServices::DrawLoadTypeLegend), Ending::User},
    {"R20", [](const EditorState& s) { return s.flags.ImperfectionValueReadoutPending; }, slot(&GeometryServices::DrawImperfectionValueReadout), Ending::User},
    {"R21", [](const EditorState& s) { return s.flags.ImperfectionTypeReadoutPending; }, slot(&GeometryServices::DrawImperfectionTypeReadout), Ending::User},
  };
  t.actions = {
    {"A0", [](const EditorState& s) { return s.flags.FragmentPickPending; }, [](EditorState&, PickWindow& w) { w.openFragmentPopup(); return StepEnd::Return; }, Ending::User},
    {"A1", [](const EditorState& s) { return s.flags.MovingForceReadoutPending; }, slot(&LoadServices::DrawMovingForceReadout), Ending::User},
    {"A2", [](const EditorState& s) { return s.flags.FieldForceReadoutPending; }, slot(&LoadServices::DrawFieldForceReadout), Ending::User},
    {"A3", [](const EditorState& s) { return s.flags.MovingForceListPending; }, slot(&LoadServices::ListPickedMovingForces), Ending::Self},
    {"A4", [](const EditorState& s) { return s.flags.FieldForceListPending; }, slot(&LoadServices::ListPickedFieldForces), Ending::Self},
    {"A5", [](const EditorState& s) { return s.flags.CoordinateReadoutPending; }, slot(&SelectionServices::AddCoordinateReadouts), Ending::User},
    {"A6", [](const EditorState& s) { return s.flags.RemoveCoordinateReadoutPending; }, slot(&SelectionServices::RemoveCoordinateReadouts), Ending::User},
    {"A7", [](const EditorState& s) { return s.flags.DistanceReadoutPending; }, slot(&SelectionServices::AddDistanceReadout), Ending::User},
    {"A8", [](const EditorState& s) { return s.flags.DimensionPending; }, slot(&SelectionServices::PlaceDimension), Ending::User},
    {"A9", [](const EditorState& s) { return s.flags.RemoveDimensionPending; }, slot(&SelectionServices::RemoveDimension), Ending::User},
    {"A10", [](const EditorState& s) { return s.flags.MaterialPending; }, slot(&PropertyServices::ApplyMaterialToPicked), Ending::User},
    {"A11", [](const EditorState& s) { return s.flags.SectionPending; }, slot(&PropertyServices::FinishSectionDirectionPick), Ending::User},
    {"A12", [](const EditorState& s) { return s.pending.NewBarsPending; }, slot(&GeometryServices::AddBarsBetweenPickedNodes), Ending::User},
    {"A13", [](const EditorState& s) { return s.flags.ArcBarsPending; }, slot(&GeometryServices::AddArcBars), Ending::Dispatcher},
    {"A14", [](const EditorState& s) { return s.flags.SpiralPending; }, slot(&GeometryServices::AddSpiralBars), Ending::Dispatcher},
    {"A15", [](const EditorState& s) { return s.flags.SpiralTemplatePending; }, slot(&GeometryServices::AddSpiralBars), Ending::Dispatcher},
    {"A16", [](const EditorState& s) { return s.flags.SupportPending; }, slot(&PropertyServices::FinishSupportPick), Ending::User},
    {"A17", [](const EditorState& s) { return s.flags.DeleteSupportsPending; }, slot(&PropertyServices::DeleteSupportsOfPicked), Ending::User},
    {"A18", [](const EditorState& s) { return s.flags.SupportTypeReadPending; }, slot(&PropertyServices::EditSupportOfPickedNode), Ending::User},
    {"A19", [](const EditorState& s) { return s.flags.NonlinearSupportPending; }, slot(&PropertyServices::EditNonlinearSupport), Ending::User},
    {"A20", [](const EditorState& s) { return s.flags.NonlinearSupportPickPending; }, slot(&PropertyServices::FinishNonlinearSupportPick), Ending::User},
    {"A21", [](const EditorState& s) { return s.flags.SubsoilPending; }, slot(&PropertyServices::AssignSubsoilToPicked), Ending::User},
    {"A22", [](const EditorState& s) { return s.flags.DeleteSubsoilPending; }, slot(&PropertyServices::DeleteSubsoilOfPicked), Ending::User},
    {"A23", [](const EditorState& s) { return s.flags.RemovedDofsPending; }, slot(&PropertyServices::FinishConstraintsPick), Ending::User},
    {"A24", [](const EditorState& s) { return s.flags.SymmetryPending; }, slot(&PropertyServices::ApplySymmetryConstraints), Ending::Dispatcher},
    {"A25", [](const EditorState& s) { return s.flags.DeleteRemovedDofsPending; }, slot(&PropertyServices::DeleteRemovedDofsOfPicked), Ending::User},
    {"A26", [](const EditorState& s) { return s.flags.DependentNodesPending; }, slot(&PropertyServices::FinishDependentNodesPick), Ending::User},
    {"A27", [](const EditorState& s) { return s.flags.DeleteDependentNodesPending; }, slot(&PropertyServices::DeleteDependentNodesOfPicked), Ending::User},
    {"A28", [](const EditorState& s) { return s.flags.LoadAxesRotationPending || s.flags.BarAxesRotationPending; }, slot(&GeometryServices::RotateBarSystemsOfPicked), Ending::User},
    {"A29", [](const EditorState& s) { return s.flags.SectionReadoutPending; }, slot(&PropertyServices::FinishSectionReadoutPick), Ending::User},
    {"A30", [](const EditorState& s) { return s.flags.SectionRotationPending; }, slot(&PropertyServices::RotatePickedSections), Ending::User},
    {"A31", [](const EditorState& s) { return s.flags.SectionAxisNodePending; }, slot(&PropertyServices::StartSectionAxisPick), Ending::User},
    {"A32", [](const EditorState& s) { return s.flags.SectionAxisPending; }, slot(&PropertyServices::ApplySectionAxisToPicked), Ending::User},
    {"A33", [](const EditorState& s) { return s.pending.DivideBarsPending; }, [](EditorState& s, PickWindow&) {
       if (s.pickData.SplitAtDistance) call(s.geometryServices.SplitBarAtDistance);
       else call(s.geometryServices.DivideBars, false);
       return StepEnd::Continue;
     }, Ending::User},
    {"A34", [](const EditorState& s) { return s.pending.ExtendBarsPending; }, slot(&GeometryServices::ExtendBar), Ending::User},
    {"A35", [](const EditorState& s) { return s.flags.JoinCrossingBarsPending; }, slot(&GeometryServices::JoinCrossingBars), Ending::User},
    {"A36", [](const EditorState& s) { return s.flags.ShearOnPending; }, slotWith(&GeometryServices::SetBarShear, true), Ending::User},
    {"A37", [](const EditorState& s) { return s.flags.ShearOffPending; }, slotWith(&GeometryServices::SetBarShear, false), Ending::User},
    {"A38", [](const EditorState& s) { return s.flags.CablesPending; }, slotWith(&GeometryServices::SetBarCableState, true), Ending::User},
    {"A39", [](const EditorState& s) { return s.flags.RemoveCablesPending; }, slotWith(&GeometryServices::SetBarCableState, false), Ending::User},
    {"A40", [](const EditorState& s) { return s.flags.HideElementsPending; }, slot(&GeometryServices::HidePickedElements), Ending::Self},
    {"A41", [](const EditorState& s) { return s.pending.UnhideElementsPending; }, slot(&GeometryServices::UnhidePickedElements), Ending::User},
    {"A42", [](const EditorState& s) { return s.flags.GroupPending; }, slot(&SelectionServices::ApplyGroupPick), Ending::User},
    {"A43", [](const EditorState& s) { return s.flags.DuplicatePending; }, duplicate, Ending::Self},
    {"A44", [](const EditorState& s) { return s.flags.MoveNodesPending; }, slot(&GeometryServices::MovePickedNodes), Ending::User},
    {"A45", [](const EditorState& s) { return s.flags.MoveAlongLinePending; }, byConstructionPoints(&GeometryServices::PromptMovedNodes, &GeometryServices::MoveNodesAlongLine), Ending::User},
    {"A46", [](const EditorState& s) { return s.flags.RotateNodesPending; }, byConstructionPoints(&GeometryServices::PromptRotatedNodes, &GeometryServices::RotatePickedNodes), Ending::User},
    {"A47", [](const EditorState& s) { return s.flags.MirrorNodesPending; }, [](EditorState& s, PickWindow&) {
       call(s.pickData.MirrorAxisReady ? s.geometryServices.MirrorPickedNodes : s.geometryServices.StartAxisPointsPick);
       return StepEnd::Continue;
     }, Ending::Self},
    {"A48", [](const EditorState& s) { return s.flags.JoinNodesPending; }, slot(&GeometryServices::JoinPickedNodes), Ending::User},
    {"A49", [](const EditorState& s) { return s.flags.NodesOnLinePending; }, [](EditorState& s, PickWindow&) {
       if (s.pickData.ConstructionPoints.empty()) call(s.geometryServices.StartNodesOnLine);
       else call(s.geometryServices.PlaceNodesOnLine, true);
       return StepEnd::Continue;
     }, Ending::User},
    {"A50", [](const EditorState& s) { return s.flags.NodesOnArcPending; }, [](EditorState& s, PickWindow&) {
       if (!s.pickData.ArcPointsFresh) call(s.geometryServices.ComputeArcFromPoints);
       else if (s.pickData.ConstructionPoints.empty()) call(s.geometryServices.StartNodesOnArc);
       else call(s.geometryServices.PlaceNodesOnArc, true);
       return StepEnd::Continue;
     }, Ending::User},
    {"A51", [](const EditorState& s) { return s.flags.NodalSystemPending; }, [](EditorState& s, PickWindow&) {
       call(s.pickData.NodalSystemByNodes ? s.geometryServices.ReadNodalSystemOfPicked
                                          : s.geometryServices.ApplyNodalSystemToPicked);
       return StepEnd::Continue;
     }, Ending::User},
    {"A52", [](const EditorState& s) { return s.flags.DeleteNodalSystemsPending; }, slot(&GeometryServices::DeleteNodalSystemsOfPicked), Ending::User},
    {"A53", [](const EditorState& s) { return s.flags.ImperfectionsPending; }, slot(&GeometryServices::AssignImperfectionsToPicked), Ending::User},
    {"A54", [](const EditorState& s) { return s.flags.DeleteImperfectionsPending; }, slotWith(&GeometryServices::DeleteImperfections, false), Ending::User},
    {"A55", [](const EditorState& s) { return s.flags.HingeBarsPending; }, slot(&PropertyServices::PickHingeNodes), Ending::User},
    {"A56", [](const EditorState& s) { return s.pending.HingeNodesPending; }, slot(&PropertyServices::FinishHingePick), Ending::User},
    {"A57", [](const EditorState& s) { return s.flags.DeleteHingesPending; }, slot(&PropertyServices::FinishHingeDeletePick), Ending::Self},
    {"A58", [](const EditorState& s) { return s.flags.MassesPending; }, slot(&LoadServices::AssignConcentratedMasses), Ending::User},
    {"A59", [](const EditorState& s) { return s.flags.DeleteMassesPending; }, slot(&LoadServices::DeletePickedMasses), Ending::User},
    {"A60", [](const EditorState& s) { return s.flags.EditMassPending; }, slot(&LoadServices::EditPickedMass), Ending::User},
    {"A61", [](const EditorState& s) { return s.flags.MovingLoadTrackPending; }, slot(&LoadServices::GenerateMovingLoadSchemes), Ending::Self},
    {"A62", [](const EditorState& s) { return s.flags.DeleteMovingForcesPending; }, slot(&LoadServices::DeletePickedMovingForces), Ending::User},
    {"A63", [](const EditorState& s) { return s.flags.DeleteFieldForcesPending; }, slot(&LoadServices::DeletePickedFieldForces), Ending::User},
    {"A64", [](const EditorState& s) { return s.flags.EditMovingForcePending; }, slot(&LoadServices::EditPickedMovingForce), Ending::User},
    {"A65", [](const EditorState& s) { return s.flags.NodalForcesPending; }, slot(&LoadServices::AssignNodalForces), Ending::User},
    {"A66", [](const EditorState& s) { return s.flags.DeleteNodalForcesPending; }, slot(&LoadServices::DeletePickedNodalForces), Ending::User},
    {"A67", [](const EditorState& s) { return s.flags.LineLoadsPending; }, slot(&LoadServices::AssignLineLoads), Ending::User},
    {"A68", [](const EditorState& s) { return s.flags.DeleteLineLoadsPending; }, slot(&LoadServices::DeletePickedLineLoads), Ending::User},
    {"A69", [](const EditorState& s) { return s.flags.EditNodalForcePending; }, slot(&LoadServices::EditPickedNodalForce), Ending::User},
    {"A70", [](const EditorState& s) { return s.flags.PressurePending; }, slot(&LoadServices::AssignPressureLoad), Ending::User},
    {"A71", [](const EditorState& s) { return s.flags.ShrinkagePending; }, slot(&LoadServices::AssignShrinkage), Ending::User},
    {"A72", [](const EditorState& s) { return s.flags.DeleteShrinkagePending; }, slot(&LoadServices::DeletePickedShrinkage), Ending::User},
    {"A73", [](const EditorState& s) { return s.flags.TensioningPending; }, slot(&LoadServices::AssignTensioning), Ending::User},
    {"A74", [](const EditorState& s) { return s.flags.DeleteTensioningPending; }, slot(&LoadServices::DeletePickedTensioning), Ending::User},
    {"A75", [](const EditorState& s) { return s.flags.InitialDisplacementsPending; }, slot(&LoadServices::AssignInitialDisplacements), Ending::User},
    {"A76", [](const EditorState& s) { return s.flags.GroundDeformationPending; }, slot(&LoadServices::AssignGroundDeformation), Ending::User},
    {"A77", [](const EditorState& s) { return s.flags.DeleteDisplacementsPending; }, slot(&LoadServices::DeletePickedDisplacements), Ending::User},
    {"A78", [](const EditorState& s) { return s.flags.DisplacementTypePending; }, slot(&LoadServices::ReopenGroundDeformation), Ending::User},
    {"A79", [](const EditorState& s) { return s.flags.EditDisplacementPending; }, slot(&LoadServices::EditPickedDisplacement), Ending::User},
    {"A80", [](const EditorState& s) { return s.flags.RotationLoadPending; }, slot(&LoadServices::AssignRotationLoad), Ending::User},
    {"A81", [](const EditorState& s) { return s.flags.NodeTemperaturesPending || s.flags.TemperatureIncrementsPending; }, slot(&LoadServices::AssignTemperatureField), Ending::User},
    {"A82", [](const EditorState& s) { return s.flags.DeleteTemperaturesPending || s.flags.DeleteIncrementsPending; }, slot(&LoadServices::DeletePickedTemperatures), Ending::User},
    {"A83", [](const EditorState& s) { return s.pending.LoadDistributionPending; }, slot(&LoadServices::AssignDistributionGroup), Ending::User},
    {"A84", [](const EditorState& s) { return s.flags.SwitchOffSupportsPending; }, slot(&PropertyServices::RemoveSupportComponents), Ending::User},
    {"A85", [](const EditorState& s) { return s.flags.RestoreSupportsPending; }, slot(&PropertyServices::RestorePickedSupports), Ending::User},
    {"A86", [](const EditorState& s) { return s.flags.SwitchOffElementsPending; }, slot(&GeometryServices::MarkElementsSwitchedOff), Ending::User},
    {"A87", [](const EditorState& s) { return s.flags.RestoreElementsPending; }, slot(&GeometryServices::MarkElementsSwitchedOn), Ending::User},
    {"A88", [](const EditorState& s) { return s.flags.NodeListPending; }, slot(&SelectionServices::ShowNodeList), Ending::Dispatcher},
  };
  t.lists = {
    {"L1", [](const EditorState& s) { return s.flags.BarListPending; }, slot(&SelectionServices::ShowBarList), Ending::User},
    {"L2", [](const EditorState& s) { return s.flags.SupportListPending; }, slot(&SelectionServices::ShowSupportList), Ending::User},
    {"L3", [](const EditorState& s) { return s.flags.SubsoilListPending; }, slot(&SelectionServices::ShowSubsoilPlaceList), Ending::User},
    {"L4", [](const EditorState& s) { return s.flags.HingeListPending; }, slot(&SelectionServices::ShowHingeList), Ending::User},
    {"L5", [](const EditorState& s) { return s.flags.RemovedDofListPending; }, slot(&SelectionServices::ShowRemovedDofList), Ending::User},
    {"L6", [](const EditorState& s) { return s.flags.DependentNodeListPending; }, slot(&SelectionServices::ShowDependentNodeList), Ending::User},
    {"L7", [](const EditorState& s) { return s.flags.MassListPending; }, slot(&SelectionServices::ShowMassList), Ending::User},
    {"L8", [](const EditorState& s) { return s.flags.NodalForceListPending; }, slot(&SelectionServices::ShowNodalForceList), Ending::User},
    {"L9", [](const EditorState& s) { return s.flags.LineLoadListPending; }, slot(&SelectionServices::ShowLineLoadList), Ending::User},
    {"L10", [](const EditorState& s) { return s.flags.TemperatureListPending; }, slotWith(&SelectionServices::ShowTemperatureList, 1), Ending::User},
    {"L11", [](const EditorState& s) { return s.flags.IncrementListPending; }, slotWith(&SelectionServices::ShowTemperatureList, 0), Ending::User},
    {"L12", [](const EditorState& s) { return s.flags.ShrinkageListPending; }, slot(&SelectionServices::ShowShrinkageList), Ending::User},
    {"L13", [](const EditorState& s) { return s.flags.TensioningListPending; }, slot(&SelectionServices::ShowTensioningList), Ending::User},
    {"L14", [](const EditorState& s) { return s.flags.DisplacementListPending; }, slot(&SelectionServices::ShowInitialDisplacementList), Ending::User},
    {"L15", [](const EditorState& s) { return s.flags.TextExportPlanePending; }, slot(&GeneralServices::ShowTextExportDialog), Ending::User},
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
  return s.selectionServices.PickInWindow ? s.selectionServices.PickInWindow(mode, pickSearchArea(s)) : 0;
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
  if (s.pending.ListMode || (f.ArcBarsPending && s.data.arcSettings.BarCount > 0) || f.SpiralPending ||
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

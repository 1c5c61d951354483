// "Zakończ": completes the running command, writes changed geometry, takes
// the undo step and puts every flag, list, prompt and tool back to rest.

#include "jobfiles/job_header.h"
#include "vavez/core/model_writers.h"
#include "vavez/geometry/bar_record_copies.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

template <typename F, typename... A>
void call(const F& f, A... a) {
  if (f) f(a...);
}

void clear(std::initializer_list<bool*> flags) {
  for (bool* f : flags) *f = false;
}

// The undo step of the tables, with the job files beside them that the
// command changed, as they were before it (`before`, may be empty).
Status saveUndoStepKeeping(EditorState& s, const std::vector<KeptJobFile>& before) {
  const GeneralServices& g = s.generalServices;
  if (!before.empty() && g.SaveUndoStepKeepingFiles) return g.SaveUndoStepKeepingFiles(before);
  if (g.SaveUndoStep) return g.SaveUndoStep();
  return Status::ok();
}

// Changed nodes and bars go to their files before the undo step, so the
// snapshot never holds more than the job. A failure stops at the file that
// failed; the caller keeps GeometryChanged, so the next attempt writes all.
Status writeChangedGeometry(EditorState& s) {
  ModelStore& store = s.store;
  if (store.header.barCount > 0)
    if (Status st = WriteBarFile(store); !st) return st;
  if (Status st = WriteNodeFiles(store); !st) return st;
  if (Status st = writeJobHeader(store.job.path("OGL"), store.header); !st) return st;
  // Bars split by a bar-drawing run gave their load and subsoil records to
  // the new parts as they went: the step keeps those files too.
  const std::vector<KeptJobFile> recordsBefore = perBarRecordsBefore(store.job, s.data.barRun.journal);
  return saveUndoStepKeeping(s, recordsBefore);
}

// A bar stays in the fragment only with both its ends; then exactly the
// ends of the bars left are shown.
void rebuildFragment(ModelStore& store) {
  ElementFlags f{store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarPickable()};
  const auto& bars = store.BarTable();
  auto shown = [&](std::int32_t n) {
    return n >= 1 && static_cast<std::size_t>(n) <= f.nodeVisible.size() && f.nodeVisible[static_cast<std::size_t>(n - 1)];
  };
  for (std::size_t b = 0; b < bars.size() && b < f.barVisible.size(); ++b)
    if (bars[b].firstNode > 0 && !(shown(bars[b].firstNode) && shown(bars[b].secondNode))) f.barVisible[b] = 0;
  std::fill(f.nodeVisible.begin(), f.nodeVisible.end(), 0);
  for (std::size_t b = 0; b < bars.size() && b < f.barVisible.size(); ++b) {
    if (bars[b].firstNode <= 0 || !f.barVisible[b]) continue;
    for (std::int32_t n : {bars[b].firstNode, bars[b].secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= f.nodeVisible.size()) f.nodeVisible[static_cast<std::size_t>(n - 1)] = 1;
  }
  store.setElementFlags(std::move(f));
}

// Fragment 20: the bars touched by moved nodes, with their ends.
void showMovedBars(ModelStore& store, const std::vector<std::int32_t>& movedBars) {
  ElementFlags f{store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarPickable()};
  std::fill(f.nodeVisible.begin(), f.nodeVisible.end(), 0);
  std::fill(f.barVisible.begin(), f.barVisible.end(), 0);
  const auto& bars = store.BarTable();
  for (std::int32_t b : movedBars) {
    if (b < 1 || static_cast<std::size_t>(b) > bars.size()) continue;
    const TBarRec& bar = bars[static_cast<std::size_t>(b - 1)];
    if (static_cast<std::size_t>(b) <= f.barVisible.size()) f.barVisible[static_cast<std::size_t>(b - 1)] = 1;
    for (std::int32_t n : {bar.firstNode < 0 ? -bar.firstNode : bar.firstNode, bar.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= f.nodeVisible.size()) f.nodeVisible[static_cast<std::size_t>(n - 1)] = 1;
  }
  store.setElementFlags(std::move(f));
}

}  // namespace

void ZakonczWybor(EditorState& s, PickWindow& w, UserInterface& ui) {
  PickFlags& f = s.flags;
  PendingActions& p = s.pending;
  PickData& d = s.pickData;
  const ModelKind kind = s.store.header.kind();

  d.DuplicationHighlight.clear();
  w.markDataButtons();
  if (p.LoadDistributionPending) {
    call(s.loadServices.FinishLoadDistribution);
    p.LoadDistributionPending = false;
  }
  s.CoordinateEditMask = {true,
                          !isPlaneBarModel(kind) && kind != ModelKind::StraightBeam && kind != ModelKind::Grillage,
                          !isInPlaneSurfaceModel(kind) && kind != ModelKind::Plate};

  if (f.MovingLoadTrackPending) {
    // The track pick left before its set reached <job>.DRU.
    s.store.header.movingLoadKind = s.loads.MovingLoadStateBeforePick;
    s.loads.TrackOnlyMode = false;
  }
  clear({&f.TextExportPlanePending, &f.ImperfectionsPending, &f.DeleteImperfectionsPending,
         &f.ImperfectionValueReadoutPending, &f.BarAxesRotationPending, &f.MovingForceReadoutPending,
         &f.FieldForceReadoutPending, &f.MovingLoadTrackPending, &f.DeleteMovingForcesPending,
         &f.DeleteFieldForcesPending, &f.EditMovingForcePending, &f.DimensionPending, &f.RemoveDimensionPending,
         &d.DimensionPlacing, &f.BarDescriptionPending, &f.MoveAlongLinePending, &f.SectionRotationPending,
         &f.JoinCrossingBarsPending});
  d.ReadoutStepCount = 0;
  s.view.PickRect = {};
  d.SegmentStartNode = d.SegmentEndNode = 0;
  clear({&p.ListMode, &d.IgnoreNextMouseUp, &f.FragmentPickPending, &p.ZoomWindowMode, &d.MovedNodesMark});
  d.ShowNodeEntryDialog = true;
  w.setDefaultCursor();
  s.pick.CurrentPrompt.clear();
  clear({&f.ArcBarsPending, &f.SpiralPending, &f.SpiralTemplatePending, &s.windowPick.ArcPickState,
         &s.windowPick.NodePointPick});

  if (s.display.PokazSuflera) w.showPrompterTopic("Wybór");
  p.PromptShown = false;
  s.display.IkonyWezlow = false;
  w.resetPickMenu();

  if (f.SupportPending && !s.view.PickPoints.empty()) call(s.propertyServices.FinishSupportPick);
  // Supports are not in the snapshots, so stepping back over a support edit
  // would bring back geometry without it.
  if (f.SupportPending && s.generalServices.DeleteUndoFiles)
    if (Status st = s.generalServices.DeleteUndoFiles(s.store); !st) showError(ui, st.message());

  if (p.GeometryChanged && s.store.header.nodeCount > 0) {
    if (Status st = writeChangedGeometry(s); !st)
      showError(ui, st.message());
    else
      p.GeometryChanged = false;
  }
  if (p.NewBarsPending || p.ExtendBarsPending) w.projectAndCentre(true);
  s.data.barRun = {};
  // A part length set for one command (new bars, subsoil, rotation load)
  // must not divide the bars of the next one.
  s.data.MaxElementLength = 0;
  clear({&p.NewBarsPending, &p.ExtendBarsPending});
  if (f.HideElementsPending || p.UnhideElementsPending) {
    rebuildFragment(s.store);
    w.projectAndCentre(false);
  }
  if (f.NodalSystemPending || f.DeleteNodalSystemsPending) call(s.geometryServices.SaveNodalSystems);
  if (f.SectionPending) w.showPickListPanel();
  s.data.FoundNode = 0;
  clear({&f.SectionAxisNodePending, &f.SectionAxisPending, &f.SectionPending});
  s.data.SectionAxisNode = 0;
  s.overlays.SectionAxesBars.clear();

  d.ReadoutMarks.clear();
  d.ConstructionPoints.clear();
  // The mass and arc-centre read-outs end here too: left on, the masses
  // came back in every later read-out and a later three-point read-out
  // added the arc's centre to the model again.
  clear({&f.CoordinateReadoutPending, &f.RemoveCoordinateReadoutPending, &f.DistanceReadoutPending,
         &f.NodalSystemReadoutPending, &f.MassReadoutPending, &f.ArcCentreReadoutPending});
  w.resetViewControls();
  d.CursorPoint = {};

  // The material of an assignment is no longer drawn once it ends.
  if (f.MaterialPending) s.data.ShownMaterial = 0;
  s.data.CurrentMaterial = 0;
  s.data.AddToExistingSupport = false;
  clear({&s.pick.PickActive, &s.pick.PickNodes, &s.pick.PickElements, &f.MaterialPending, &f.SupportPending,
         &f.DeleteSupportsPending, &f.SupportTypeReadPending, &f.SupportReadoutPending,
         &f.SupportStiffnessReadoutPending, &f.NonlinearSupportPending, &f.NonlinearSupportPickPending});
  if (f.SubsoilPending || f.DeleteSubsoilPending) call(s.propertyServices.UpdateSubsoilButtonColour);
  // Removed components defined or deleted in the pick reach their file here,
  // as dependent nodes do.
  const bool constraintsEdited = f.RemovedDofsPending || f.DeleteRemovedDofsPending || f.DependentNodesPending ||
                                 f.DeleteDependentNodesPending;
  clear({&f.SubsoilPending, &f.DeleteSubsoilPending, &f.SubsoilReadoutPending, &f.SubsoilListPending,
         &f.SymmetryPending, &f.RemovedDofsPending, &f.DeleteRemovedDofsPending, &f.RemovedDofReadoutPending});
  if (constraintsEdited) call(s.propertyServices.UpdateConstraintsButtonColour);
  clear({&f.DependentNodesPending, &f.DeleteDependentNodesPending, &f.DependentNodeReadoutPending,
         &f.DependentNodeListPending});
  if (f.SectionReadoutPending) {
    s.data.ShownSection = 0;
    s.data.SectionBars.clear();
    s.data.SectionContours.clear();
    s.data.OutlinePoints.clear();
    s.display.PokazPrz = false;
    w.uncheckShowSection();
  }
  clear({&f.SectionReadoutPending, &f.LoadAxesRotationPending});
  w.hideSectionPanel();
  clear({&f.HideElementsPending, &p.UnhideElementsPending, &f.DuplicatePending, &p.DivideBarsPending});

  if (f.MoveNodesPending && !d.MovedNodesBars.empty()) {
    s.data.FragmentKind = 20;
    showMovedBars(s.store, d.MovedNodesBars);
    w.projectAndCentre(false);
    w.redraw();
    showInformation(ui, "Proszę sprawdzić przekroje");
    d.MovedNodesBars.clear();
  }
  clear({&f.MoveNodesPending, &f.RotateNodesPending, &f.MirrorNodesPending, &f.JoinNodesPending,
         &f.NodesOnLinePending, &f.NodesOnArcPending, &f.DeleteNodalSystemsPending, &d.MirrorAxisReady});
  s.pick.PickedItems.clear();
  s.view.PickPoints.clear();
  s.pick.WorkingNodes.clear();
  w.enableMainButtons(true);

  if ((p.HingeNodesPending || f.DeleteHingesPending) && hasSurfaceElements(kind))
    call(s.propertyServices.UpdateHingesButtonColour);
  clear({&f.HingeBarsPending, &p.HingeNodesPending, &f.DeleteHingesPending, &f.HingeReadoutPending});
  if (d.MassListLoaded) call(s.loadServices.SaveMasses);
  clear({&f.MassesPending, &f.DeleteMassesPending, &f.EditMassPending, &f.MassListPending});

  if (f.NodalForcesPending) {
    if (s.data.ForceSplitRecordsBefore)
      if (Status st = saveUndoStepKeeping(s, *s.data.ForceSplitRecordsBefore); !st) showError(ui, st.message());
    s.data.ForceSplitRecordsBefore.reset();
    f.NodalForcesPending = false;
    call(s.loadServices.RefreshLoadKindButtons);
    call(s.loadServices.SetLoadsToolbarState, true);
  }
  for (bool on : {f.DeleteNodalForcesPending, w.loadsPanelShown(), f.NodalForceReadoutPending,
                  f.EditNodalForcePending, f.DeleteLineLoadsPending, f.LineLoadReadoutPending,
                  f.NodeTemperaturesPending || f.TemperatureIncrementsPending,
                  f.DeleteTemperaturesPending || f.DeleteIncrementsPending, f.TemperatureReadoutPending,
                  f.ShrinkagePending || f.DeleteShrinkagePending, f.ShrinkageReadoutPending,
                  f.TensioningPending || f.DeleteTensioningPending, f.TensioningReadoutPending,
                  f.InitialDisplacementsPending || f.GroundDeformationPending, f.DeleteDisplacementsPending,
                  f.DisplacementReadoutPending, f.EditDisplacementPending})
    if (on) call(s.loadServices.SetLoadsToolbarState, true);
  if (f.LineLoadsPending) call(s.loadServices.FinishLineLoadStep);
  // The load read-outs (forces, temperatures, shrinkage, tensioning, initial
  // displacements) stay on until the load editing ends.
  clear({&f.DeleteNodalForcesPending, &f.EditNodalForcePending, &f.LineLoadsPending, &f.DeleteLineLoadsPending,
         &f.NodeTemperaturesPending, &f.TemperatureIncrementsPending, &f.DeleteTemperaturesPending,
         &f.DeleteIncrementsPending, &f.ShrinkagePending, &f.DeleteShrinkagePending, &f.TensioningPending,
         &f.DeleteTensioningPending, &f.InitialDisplacementsPending, &f.GroundDeformationPending,
         &f.DeleteDisplacementsPending, &f.EditDisplacementPending});

  if (f.SwitchOffSupportsPending || f.RestoreSupportsPending) call(s.propertyServices.SaveSwitchedOffSupports);
  if (f.SwitchOffElementsPending || f.RestoreElementsPending) call(s.geometryServices.SaveSwitchedOffElements);
  // Left on, a stale flag of these commands would win the table over every
  // later command of a lower row.
  clear({&f.SwitchOffSupportsPending, &f.RestoreSupportsPending, &f.SwitchOffElementsPending,
         &f.RestoreElementsPending, &f.GroupPending, &f.PressurePending, &f.RotationLoadPending});

  w.enableSchemeUpDown();
  clear({&f.ShearOnPending, &f.ShearOffPending, &f.CablesPending, &f.RemoveCablesPending, &f.CableReadoutPending,
         &p.ReadoutMode,
         &f.LineLoadReadoutPending, &f.SchemeNumberReadoutPending});
  w.enableMainButtons(true);
  w.redraw();
  w.hideFinishButton();
}

}  // namespace tarvo

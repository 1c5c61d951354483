/*
 * Fills the service slots in the editor's state with routines, so that code holding only the state
 * can start dialogs, redraws and undo steps. Some slots are set here with lambdas, the others by
 * the register functions of the command families. Registration runs before the main window exists,
 * so the lambdas keep a function that returns the window and call it only when a slot is run.
 * State, settings, user interface and undo are held by reference and have to outlive the slots.
 */
#include "vavez/app/service_registration.h"

#include <memory>

#include "vavez/window/geometry/bar_division_dialog.h"
#include "vavez/window/properties/boundary_window_ops.h"
#include "vavez/window/properties/constraint_window_ops.h"
#include "vavez/window/geometry/curve_commands.h"
#include "vavez/window/loads/distribution_window_ops.h"
#include "vavez/window/drawing/load_layer_rows.h"
#include "vavez/window/selection/fragment_commands.h"
#include "vavez/window/selection/group_commands.h"
#include "vavez/window/properties/hinge_window_ops.h"
#include "vavez/window/job/job_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/material_window_ops.h"
#include "vavez/window/geometry/motif_dialog.h"
#include "vavez/window/loads/moving_force_commands.h"
#include "vavez/window/loads/moving_force_readout.h"
#include "vavez/window/loads/moving_load_commands.h"
#include "vavez/window/geometry/new_bar_commands.h"
#include "vavez/window/geometry/nodal_system_services.h"
#include "vavez/window/geometry/node_move_dialog.h"
#include "vavez/window/geometry/node_edit_services.h"
#include "vavez/window/pick_commands.h"
#include "vavez/window/job/picture_commands.h"
#include "vavez/window/loads/scheme_window_ops.h"
#include "vavez/window/properties/section_window_ops.h"
#include "vavez/window/selection/selection_window_ops_tools.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/properties/support_window_ops.h"
#include "vavez/window/geometry/straight_beam_dialog.h"
#include "vavez/window/job/text_export_dialog.h"
#include "vavez/window/job/text_import_dialog.h"

namespace tarvo {

namespace {

// Gives a routine that redraws whichever window the source returns at the time of the call. It
// keeps a copy of the window function, not a reference to `from`, which may be gone by then:
// EditorProgram::start passes a temporary.
std::function<void()> repaintOf(const ServiceSources& from) {
  return [window = from.window] { window()->RedrawModel(); };
}

}  // namespace

void registerGeneralServices(const ServiceSources& from) {
  GeneralServices& g = from.state.generalServices;
  // The lambdas below capture these names by reference. As they are references themselves, the
  // captures refer to the editor's own objects and stay valid after this function returns.
  EditorState& state = from.state;
  UndoState& undo = from.undo;
  UserInterface& ui = from.ui;
  Settings& settings = from.settings;
  // A copy, captured by value below, because both this local and `from` end before the slots are
  // run.
  const auto window = from.window;
  g.DeleteUndoFiles = [&undo](ModelStore& store) { return DeleteUndoFiles(undo, store.job); };
  // The slot reports only success or the error; the value StepUndo returns on success is dropped
  // here.
  g.StepUndo = [&state, &undo](int delta) -> Status {
    auto stepped = StepUndo(undo, state.store, delta);
    return stepped ? Status::ok() : stepped.status();
  };
  // Every step of the geometry reads the interval of the timed copy anew,
  // so copies begin with the first edit and follow a changed setting.
  const auto saveStep = [&state, &undo, &ui, &settings] {
    ReadAutoPackInterval(state.backup, settings);
    return SaveUndoStep(undo, state.store, ui);
  };
  g.SaveUndoStep = saveStep;
  // Holds its own copy of saveStep instead of going through g.SaveUndoStep, so it also reads the
  // interval anew, but a routine put into that slot later does not change this one.
  g.SaveUndoStepKeepingFiles = [&state, &undo, saveStep](const std::vector<KeptJobFile>& before) {
    return saveStepKeepingFiles(state.store.job, undo, saveStep, before);
  };
  g.CreateStraightBeamModel = [window, &settings, &ui, &undo] {
    return CreateStraightBeamModel(*window(), settings, ui, undo);
  };
  g.ShowTextImportDialog = [window, &settings, &ui] { ShowTextImportDialog(*window(), settings, ui); };
  // One record, made here and shared by all copies of the slot's function, so each opening of the
  // export dialog is given the same object and it lasts as long as the slot does.
  auto lastExport = std::make_shared<TOstatniZapis>();
  g.ShowTextExportDialog = [window, &settings, &ui, lastExport] {
    ShowTextExportDialog(*window(), settings, ui, *lastExport);
  };
  registerJobServices(state, window);
  registerPictureServices(state, window, settings, ui);
}

void registerSelectionServices(const ServiceSources& from) {
  const auto window = from.window;
  // This family takes a function returning a reference, so the pointer is dereferenced inside the
  // lambda. It may be called only once the window is made; during registration the pointer is
  // still null.
  registerGroupServices(from.state, [window]() -> TFormDane& { return *window(); }, from.settings, from.ui);
  registerSelectionTools(from.state, window, from.settings, from.ui);
  registerShowCommands(from.state, window, from.settings, from.ui);
  registerFragmentServices(from.state, [window]() -> TFormDane& { return *window(); }, from.settings, from.ui);
  registerPickReadouts(from.state, window);
}

void registerGeometryServices(const ServiceSources& from) {
  GeometryServices& g = from.state.geometryServices;
  // The nodal-system and imperfection read-outs are layers the redraw draws
  // while their flags are on.
  g.DrawNodalSystemReadout = repaintOf(from);
  g.DrawImperfectionValueReadout = repaintOf(from);
  g.DrawImperfectionTypeReadout = repaintOf(from);
  registerElementHiding(from.state, from.window);
  registerNewBarServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerNodeCommandServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerNodeEditServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerDuplicationServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerBarEditServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerCurveServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerNodalSystemServices(from.state, from.window, from.settings, from.ui);
}

void registerPropertyServices(const ServiceSources& from) {
  PropertyServices& p = from.state.propertyServices;
  // These three slots run the same redraw and pass nothing on about which read-out was asked for,
  // so the redraw can tell them apart only by state set before the call.
  p.DrawSupportKindReadout = repaintOf(from);
  p.DrawNonlinearSupports = repaintOf(from);
  p.DrawHingeReadout = repaintOf(from);
  registerMaterialServices(from.state, from.window, from.settings, from.ui);
  registerSectionServices(from.state, from.window, from.settings, from.ui, from.undo);
  registerSupportServices(from.state, from.window, from.settings, from.ui);
  registerBoundaryServices(from.state, from.window, from.settings, from.ui);
  registerHingeServices(from.state, from.window, from.settings, from.ui);
  registerConstraintServices(from.state, from.window, from.settings, from.ui);
}

void registerLoadServices(const ServiceSources& from) {
  // The rows include the cable, support and boundary read-outs: they share
  // one table with the load read-outs because each only repaints.
  registerLoadReadouts(from.state, repaintOf(from));
  registerMovingForceReadout(from.state, from.window);
  registerMovingForceServices(from.state, from.window, from.settings, from.ui);
  // The command object is held by shared pointer and no copy is kept here, so it lives for as long
  // as the registered routines hold on to it. Like the lambdas, it gets the window function and
  // not a window.
  registerMovingLoadServices(from.state,
                             std::make_shared<MovingLoadCommands>(from.window, from.settings, from.ui));
  registerSchemeServices(from.state, from.window, from.settings, from.ui);
  registerCompositionDialogs(from.state, from.window, from.settings, from.ui);
}

// Called once by EditorProgram::start after the state is made and before the window is, so
// from.window() still returns null throughout. The program's registerServices hook runs right
// after it, which lets a test replace a slot filled here.
void registerEditorServices(const ServiceSources& from) {
  registerGeneralServices(from);
  registerSelectionServices(from);
  registerGeometryServices(from);
  registerPropertyServices(from);
  registerLoadServices(from);
}

}  // namespace tarvo

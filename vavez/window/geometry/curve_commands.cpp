/*
 * Fills the geometry service slots for arc bars, spiral bars, cables and switched-off elements
 * with closures that reach the main window. A slot builds its command object, calls one routine on
 * it and drops it again, so whatever has to last from one slot call to the next cannot live in the
 * command. The commands show their dialogs through callbacks that build a fresh form each time
 * they are asked. The cable drawing slot is the exception: it needs no command and goes straight
 * to the window.
 */
#include "vavez/window/geometry/curve_commands.h"

#include <QAction>

#include "platform/widgets/form_controls.h"
#include "vavez/geometry/arc_bars.h"
#include "vavez/geometry/cables.h"
#include "vavez/geometry/duplication.h"
#include "vavez/geometry/spiral_bars.h"
#include "vavez/geometry/variable_structure.h"
#include "vavez/window/geometry/arc_dialog.h"
#include "vavez/window/geometry/cable_dialog.h"
#include "vavez/window/drawing/property_overlays.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"
#include "vavez/window/geometry/spiral_dialog.h"

namespace tarvo {

namespace {

// Shows a command dialog at the dialog position with its prompter topic;
// true on "OK".
bool showDialog(TFormDane& w, TarvoDialog& form, std::string_view topic) {
  // The handler keeps a view of the topic's characters, not a copy, so `topic` must outlive the
  // form; the callers here pass string literals.
  form.setHelpHandler([&w, topic] { w.showPrompterTopic(PrompterMode::OnRequest, topic); });
  w.showPrompterTopic(PrompterMode::Automatic, topic);
  return form.showModalAt(w.dialogPlace) == ModalResult::OK;
}

}  // namespace

// The slots copy `window` but refer to state, settings, ui and undo, so these four must outlive
// the slots.
void registerCurveServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                           UserInterface& ui, const UndoState& undo) {
  // Runs a routine of a command with the window as it is when it runs.
  auto withWindow = [window, &settings](const std::function<void(TFormDane&, MainWindowOps&)>& routine) {
    // Looked up at the call, not at registration, so the slots can be filled before the window
    // exists; without one the routine is skipped silently.
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    routine(*w, ops);
  };
  // `withWindow` is captured by copy because this local is gone when the slot runs. The inner
  // lambda may capture by reference, as it runs before `arc` returns.
  auto arc = [&state, &settings, &ui, withWindow](void (ArcBarsCommand::*routine)()) {
    withWindow([&, routine](TFormDane& w, MainWindowOps& ops) {
      ArcDialog dialog = [&w, &settings, &ui](ArcSettings& a) {
        TFormLuki form(a, w.store.modelKind(), materialSectionNames(w.store.job), ui, &settings, &w);
        return showDialog(w, form, "Pręty na łuku");
      };
      ArcBarsCommand command(state, ops, w.pickWindow(), ui, std::move(dialog));
      (command.*routine)();
    });
  };
  auto spiral = [&state, &settings, &ui, &undo, withWindow](void (SpiralBarsCommand::*routine)()) {
    withWindow([&, routine](TFormDane& w, MainWindowOps& ops) {
      SpiralDialog dialog = [&w, &settings, &ui](SpiralSettings& s, const SpiralDialogRequest& request) {
        TFormSpirala form(s, request, materialSectionNames(w.store.job), ui, &settings, &w);
        return showDialog(w, form, "Elementy na spirali");
      };
      // The spiral command hands the copying of a motif to the duplication command. No motif
      // dialog is passed, since the values come ready in `copy`.
      auto duplicate = [&state, &w, &ops, &ui, &undo](const SpiralCopy& copy) {
        WaitCursor wait;
        DuplicationCommand command(state, ops, w.pickWindow(), ui, undo);
        command.CreateMotifCopies(copy);
      };
      SpiralBarsCommand command(state, ops, w.pickWindow(), ui, std::move(dialog), std::move(duplicate));
      (command.*routine)();
    });
  };
  // Takes a function and not a member pointer like the others, because two of the cable slots have
  // to pass an argument on.
  auto cables = [&state, &settings, &ui, withWindow](const std::function<void(CableCommands&)>& routine) {
    withWindow([&](TFormDane& w, MainWindowOps& ops) {
      CableDialog dialog = [&w, &settings](CableSettings& c) {
        TFormCiegna form(c, &settings, &w);
        return showDialog(w, form, "Elementy/Cięgna");
      };
      CableCommands command(state, ops, w.pickWindow(), ui, std::move(dialog));
      routine(command);
    });
  };
  auto structure = [&state, &ui, withWindow](void (VariableStructureCommands::*routine)()) {
    withWindow([&, routine](TFormDane& w, MainWindowOps& ops) {
      VariableStructureCommands command(state, ops, w.pickWindow(), ui);
      (command.*routine)();
    });
  };

  GeometryServices& g = state.geometryServices;
  g.StartArcBars = [arc] { arc(&ArcBarsCommand::StartArcBars); };
  g.AddArcBars = [arc] { arc(&ArcBarsCommand::AddArcBars); };
  g.StartSpiral = [spiral] { spiral(&SpiralBarsCommand::StartSpiral); };
  // The motif dialog offers its spiral choice only while this slot is filled.
  g.AddSpiralBars = [spiral] { spiral(&SpiralBarsCommand::AddSpiralBars); };
  g.AssignCables = [cables] { cables([](CableCommands& c) { c.AssignCables(); }); };
  g.StartCableReadout = [cables](int mode) { cables([mode](CableCommands& c) { c.StartCableReadout(mode); }); };
  g.SetBarCableState = [cables](bool assign) { cables([assign](CableCommands& c) { c.SetBarCableState(assign); }); };
  // Hands the free drawing function to the window, with no ops or command built.
  g.DrawCableBars = [window] {
    if (TFormDane* w = window()) w->drawOver(DrawCableBars);
  };
  g.StartSwitchOffElements = [structure] { structure(&VariableStructureCommands::StartSwitchOffElements); };
  g.StartRestoreElements = [structure] { structure(&VariableStructureCommands::StartRestoreElements); };
  g.MarkElementsSwitchedOff = [structure] { structure(&VariableStructureCommands::MarkElementsSwitchedOff); };
  g.MarkElementsSwitchedOn = [structure] { structure(&VariableStructureCommands::MarkElementsSwitchedOn); };
  g.SaveSwitchedOffElements = [structure] { structure(&VariableStructureCommands::SaveSwitchedOffElements); };
  g.RestoreElementsInScheme = [structure] { structure(&VariableStructureCommands::RestoreElementsInScheme); };
  g.ClearVariableStructure = [structure] { structure(&VariableStructureCommands::ClearVariableStructure); };
}

}  // namespace tarvo

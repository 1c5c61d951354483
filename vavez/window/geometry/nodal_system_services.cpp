/*
 * Fills the editor state's geometry slots for nodal systems, imperfections, construction axes and
 * levels, and the CAD underlay. A slot asks for the window when it runs and does nothing if there
 * is none. The nodal system and imperfection slots then build a command object on the stack, with
 * its window operations and dialog callbacks, and run one routine on it. That object is gone when
 * the slot returns, so whatever a later pick needs must be kept outside it. The slots hold
 * references to the state, settings and user interface, which must outlive them.
 */
#include "vavez/window/geometry/nodal_system_services.h"

#include <QAction>
#include <QFileDialog>
#include <memory>

#include "platform/widgets/form_controls.h"
#include "vavez/geometry/imperfections.h"
#include "vavez/geometry/nodal_systems.h"
#include "vavez/window/geometry/axes_levels_dialog.h"
#include "vavez/window/geometry/cad_underlay_dialog.h"
#include "vavez/window/drawing/readout_labels.h"
#include "common/ui/scale_dialog.h"
#include "vavez/window/load_dialog_context.h"
#include "vavez/window/main_window.h"
#include "vavez/window/geometry/node_system_dialogs.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

// A command dialog at the dialog position with its prompter topic.
ModalResult showDialog(TFormDane& w, TarvoDialog& form, std::string_view topic) {
  // The handler keeps the string_view and not a copy of the text, so the topic has to outlive the
  // form. The callers here pass literals, which last for the whole run.
  form.setHelpHandler([&w, topic] { w.showPrompterTopic(PrompterMode::OnRequest, topic); });
  w.showPrompterTopic(PrompterMode::Automatic, topic);
  return form.showModalAt(w.dialogPlace);
}

// The window's repaint with the underlay refitted when no nodes hold the view.
void repaintUnderlay(EditorState& s, TFormDane& w, UserInterface& ui) {
  // With at least one node in the table the view stays as it is and only the redraw follows. With
  // none, the fit comes before the centring, whose arguments are read from s.view after it; an
  // area of 800 by 600 passes 400 and 300.
  const ViewTables tables{s.store.NodeTable(), s.store.BarTable(), s.store.NodeVisible(), s.store.BarVisible()};
  if (tables.nodes.empty()) {
    const UnderlayOptions underlay{true, true};
    FitCadUnderlay(s.view, s.data.CadUnderlay, s.store.header.fillFactor);
    (void)CentreView(s.view, tables, viewMatrixOf(s.store.header), s.data.CadUnderlay, underlay, ui,
                     s.view.area.width / 2, s.view.area.height / 2, s.view.cadExtents.xmax / 2,
                     s.view.cadExtents.ymax / 2);
  }
  w.RedrawModel();
}

}  // namespace

void registerNodalSystemServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                                 UserInterface& ui) {
  // Common path of the nodal system slots: the routine gets a command that is valid only during
  // the call, so it must not keep the reference.
  auto systems = [&state, window, &settings, &ui](const std::function<void(NodalSystemCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // Cancel gives nullopt without reading the form. After "OK" the form's choice is passed on as
    // it is, and it is itself an optional.
    NodalSystemDialog dialog = [w, &settings, &state](ModelKind kind) {
      TFormUkladWez form(kind, readoutFormat(state), &settings, w);
      return showDialog(*w, form, "Węzły/Układy węzłowe") == ModalResult::OK ? form.choice() : std::nullopt;
    };
    NodalSystemCommands command(state, ops, w->pickWindow(), ui, std::move(dialog));
    routine(command);
  };
  // One input for all the imperfection slots: each copy of the lambda below copies the pointer,
  // not the object, so what one command leaves here the next one finds. It lives as long as any
  // slot that holds it.
  auto input = std::make_shared<ImperfectionInput>();
  auto imperfections = [&state, input, window, &settings, &ui](const std::function<void(ImperfectionCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    ImperfectionDialog dialog = [w, &settings, &state, &ui](TImperfectionRec& t, std::string& unit) {
      TFormImper form(t, unit, state.store.modelKind(), ui, &settings, w);
      return showDialog(*w, form, "Imperfekcje") == ModalResult::OK;
    };
    // Every step of the dialog shows at once; the command writes the header
    // with whatever the magnification is when the dialog closes.
    ImperfectionScaleDialog scale = [w, &settings, &state](std::int32_t magnification) -> std::optional<std::int32_t> {
      TFormSkalaImp::Imperfections steps;
      steps.scale = magnification;
      // The header takes the new value before the marks are redrawn, so the redraw finds the
      // current step there. The slot is looked up at each step because it is filled further down,
      // and calling an empty std::function would throw.
      steps.apply = [&state](int value) {
        state.store.header.imperfectionScale = value;
        if (state.geometryServices.DrawImperfectionMarks) state.geometryServices.DrawImperfectionMarks();
      };
      const QAction* prompter = w->menuItem(MenuItem::PokazSuflera);
      TFormSkalaImp form(loadDialogContext(*w, settings, prompter && prompter->isChecked()), std::move(steps));
      (void)form.showModalAt(w->dialogPlace);
      // The header decides the result, not the button that closed the dialog. Opened at 100 and
      // left at 150 it returns 150; moved to 150 and back to 100 it returns nullopt, as no change
      // remains.
      const std::int32_t now = state.store.header.imperfectionScale;
      return now != magnification ? std::optional<std::int32_t>(now) : std::nullopt;
    };
    ImperfectionCommands command(state, *input, ops, w->pickWindow(), ui, std::move(dialog), std::move(scale));
    routine(command);
  };

  GeometryServices& g = state.geometryServices;
  g.DefineNodalSystems = [systems] { systems([](NodalSystemCommands& c) { c.DefineNodalSystems(); }); };
  g.DeleteNodalSystems = [systems](int mode) { systems([mode](NodalSystemCommands& c) { c.DeleteNodalSystems(mode); }); };
  g.ShowNodalSystems = [systems] { systems([](NodalSystemCommands& c) { c.ShowNodalSystems(); }); };
  g.StartNodalSystemReadout = [systems] { systems([](NodalSystemCommands& c) { c.StartNodalSystemReadout(); }); };
  // The slot and the command method have different names here: reading from the picked nodes goes
  // through TakeDirectionNodes.
  g.ReadNodalSystemOfPicked = [systems] { systems([](NodalSystemCommands& c) { c.TakeDirectionNodes(); }); };
  g.ApplyNodalSystemToPicked = [systems] { systems([](NodalSystemCommands& c) { c.ApplyNodalSystemToPicked(); }); };
  g.DeleteNodalSystemsOfPicked = [systems] { systems([](NodalSystemCommands& c) { c.DeleteNodalSystemsOfPicked(); }); };
  g.SaveNodalSystems = [systems] { systems([](NodalSystemCommands& c) { c.SaveNodalSystems(); }); };

  g.LoadImperfections = [imperfections] { imperfections([](ImperfectionCommands& c) { c.LoadImperfections(); }); };
  // Also runs from inside ShowImperfectionScale at each step of the scale dialog. A second command
  // then works on the same input and state while the first is still waiting for its dialog, so
  // RescaleImperfections must not upset what the outer one holds. The marks are rescaled before
  // the model is redrawn.
  g.DrawImperfectionMarks = [imperfections, window] {
    imperfections([](ImperfectionCommands& c) { c.RescaleImperfections(); });
    if (TFormDane* w = window()) w->RedrawModel();
  };
  g.StartImperfections = [imperfections] { imperfections([](ImperfectionCommands& c) { c.StartImperfections(); }); };
  g.ShowImperfectionScale = [imperfections] {
    imperfections([](ImperfectionCommands& c) { c.ShowImperfectionScale(); });
  };
  g.SaveImperfections = [imperfections] { imperfections([](ImperfectionCommands& c) { c.SaveImperfections(); }); };
  g.StartImperfectionReadout = [imperfections](int mode) {
    imperfections([mode](ImperfectionCommands& c) { c.StartImperfectionReadout(mode); });
  };
  g.StartImperfectionDeletePick = [imperfections] {
    imperfections([](ImperfectionCommands& c) { c.StartImperfectionDeletePick(); });
  };
  g.AssignImperfectionsToPicked = [imperfections] {
    imperfections([](ImperfectionCommands& c) { c.AssignImperfectionsToPicked(); });
  };
  g.DeleteImperfections = [imperfections](bool all) {
    imperfections([all](ImperfectionCommands& c) { c.DeleteImperfections(all); });
  };

  // The slot has the same name as the dialog class. Inside the lambda the plain name means the
  // class, since the slot is reached only through g.
  g.TFormOsiePoz = [&state, window, &settings, &ui] {
    TFormDane* w = window();
    if (!w) return;
    TFormOsiePoz form(state, readoutFormat(state), ui, [w] { w->RedrawModel(); }, &settings, w);
    (void)showDialog(*w, form, "Osie i poziomy konstrukcyjne");
  };
  g.TFormCAD = [&state, window, &settings, &ui](const std::filesystem::path& underlay) {
    TFormDane* w = window();
    if (!w) return false;
    CadDialogHooks hooks;
    hooks.repaint = [&state, w, &ui] { repaintUnderlay(state, *w, ui); };
    hooks.chooseDxf = [w, &state]() -> std::optional<std::filesystem::path> {
      const QString file = QFileDialog::getOpenFileName(w, utf8("Podkład CAD"),
                                                        QString::fromStdString(state.store.job.folderOrCurrent().string()),
                                                        utf8("Podkład DXF (*.dxf)"));
      if (file.isEmpty()) return std::nullopt;
      return std::filesystem::path(file.toStdString());
    };
    TFormCAD form(state, underlay, ui, std::move(hooks), &settings, w);
    // The result is kept rather than returned at once, because the menu item has to be brought in
    // line after a cancel too.
    const bool confirmed = showDialog(*w, form, "Podkład CAD") == ModalResult::OK;
    // The item shows what the drawing reads, which the dialog may change.
    if (QAction* whole = w->menuItem(MenuItem::CalyCAD)) whole->setChecked(state.display.CalyCAD);
    return confirmed;
  };
}

}  // namespace tarvo

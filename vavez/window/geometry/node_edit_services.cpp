/*
 * Fills the editor state's geometry slots for joining nodes, rotating and mirroring them, placing
 * them on a line or an arc, and moving them along a line. Four helpers, one for each command
 * class, share a pattern: find the window, stop if there is none, build the command with its
 * dialogs and run the routine passed in. The command lasts for that one call, so a start slot and
 * the slot that later handles the picked nodes share only what lies outside it. State, settings,
 * user interface and undo state are held by reference and must outlive the slots.
 */
#include "vavez/window/geometry/node_edit_services.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "common/ui/edit_value.h"
#include "platform/widgets/form_controls.h"
#include "vavez/geometry/node_join.h"
#include "vavez/geometry/node_rotation.h"
#include "vavez/geometry/nodes_along_line.h"
#include "vavez/geometry/nodes_on_line.h"
#include "vavez/window/geometry/node_join_dialogs.h"
#include "vavez/window/geometry/node_line_dialogs.h"
#include "vavez/window/geometry/node_position_dialogs.h"
#include "vavez/window/geometry/node_rotation_dialog.h"
#include "vavez/window/main_window.h"
#include "vavez/window/selection_window_ops.h"

namespace tarvo {

namespace {

// Taken from the client width and from the left edge of both buttons, so that they move together.
constexpr int kNarrowedBy = 110;  // pixels the coordinates dialog loses without its increments

// The dialog at the window's dialog place, with its prompter topic shown
// on opening (while "Pokazuj suflera" is checked) and behind "?".
ModalResult showWithTopic(TarvoDialog& form, TFormDane& w, std::string_view topic) {
  // The handler owns its copy of the topic, so the caller's text need not last as long as the
  // form.
  const std::string name(topic);
  form.setHelpHandler([&w, name] { w.showPrompterTopic(PrompterMode::OnRequest, name); });
  w.showPrompterTopic(PrompterMode::Automatic, name);
  return form.showModalAt(w.dialogPlace);
}

// "Pytaj o współrzędne": the coordinates dialog of new nodes with the mean
// of the picked nodes, without its increments, narrowed.
std::optional<Vec3> askJoinCoordinates(EditorState& state, TFormDane& w, Settings& settings, const Vec3& mean,
                                       bool zEditable) {
  // The dialog's own "OK" also stores the place of the next new node; the
  // join leaves that as it was.
  const NewNodePlace place = state.data.NewNodePoint;
  // Saved before the form is made and put back after it closes, on cancel as well as on "OK", so
  // that asking for join coordinates leaves no trace in the settings for new nodes.
  const bool showAgain = state.pickData.ShowNodeEntryDialog;
  TFormWspWezla form(state, &settings, &w);
  const NumberFormat format;
  NumericEdit* edits[] = {form.EditX, form.EditY, form.EditZ};
  // Each edit gets the number itself and a text for it, formatted with 4 passed for the digits and
  // the unit added.
  for (int i = 0; i < 3; ++i) edits[i]->showValue(mean[i], utf8(FormatReal(RealMode::Variable, 4, mean[i], 4, format) + " m"));
  form.EditZ->setEnabled(zEditable);
  form.SpeedButtonZ->setEnabled(zEditable);
  // The list type is spelled out because the pointers have different widget types, from which no
  // common element type would be deduced.
  for (QWidget* hidden : std::initializer_list<QWidget*>{form.GroupBoxD, form.CheckBox1, form.SpeedButtonM,
                                                          form.CheckBoxPP, form.CheckBoxNie})
    hidden->hide();
  // The window as it is with its increments, less their column.
  constexpr int kWideWidth = 320, kHeight = 196, kButtonsTop = 166;
  // The width becomes 320 - 110 = 210. Cancel then starts at 50 and ends at 122, "OK" runs from
  // 130 to 202, which leaves 8 pixels between them and 8 to the right edge.
  form.setClientSize(kWideWidth - kNarrowedBy, kHeight);
  form.SpeedButtonAnuluj->setGeometry(160 - kNarrowedBy, kButtonsTop, 72, 24);
  form.ButtonOK->setGeometry(240 - kNarrowedBy, kButtonsTop, 72, 24);
  const ModalResult result = showWithTopic(form, w, "Węzły/Połącz");
  // Read while the form still exists. The Z edit is read even when disabled, so the result then
  // carries the Z shown from the mean.
  const Vec3 typed{editValue(form.EditX), editValue(form.EditY), editValue(form.EditZ)};
  state.data.NewNodePoint = place;
  state.pickData.ShowNodeEntryDialog = showAgain;
  if (result != ModalResult::OK) return std::nullopt;
  return typed;
}

// The callbacks keep the bare window pointer and use it unchecked, so w must not be null and must
// outlast the returned set. Each one returns nullopt on cancel, which keeps a cancelled dialog
// apart from a real answer.
NodeJoinDialogs joinDialogs(EditorState& state, TFormDane* w, Settings& settings) {
  NodeJoinDialogs d;
  d.rule = [w, &settings](JoinRule current) -> std::optional<JoinRuleChoice> {
    TFormRazemWez form(current, &settings, w);
    if (showWithTopic(form, *w, "Węzły/Połącz") != ModalResult::OK) return std::nullopt;
    return form.choice();
  };
  d.coordinates = [&state, w, &settings](const Vec3& mean, bool z) {
    return askJoinCoordinates(state, *w, settings, mean, z);
  };
  d.number = [w, &settings](const std::vector<std::string>& lines) -> std::optional<std::size_t> {
    TFormNumWezla form(lines, &settings, w);
    if (showWithTopic(form, *w, "Węzły/Wybierz numer") != ModalResult::OK) return std::nullopt;
    return form.chosen();
  };
  d.merge = [w, &settings](double radius) -> std::optional<MergeChoice> {
    TFormRazemAuto form(radius, &settings, w);
    if (showWithTopic(form, *w, "Węzły/Razem") != ModalResult::OK) return std::nullopt;
    return form.choice();
  };
  return d;
}

}  // namespace

// The undo state goes to the join commands alone. It is captured by reference, so a join sees it
// as it is when the slot runs, not as it was at registration.
void registerNodeEditServices(EditorState& state, std::function<TFormDane*()> window, Settings& settings,
                              UserInterface& ui, const UndoState& undo) {
  auto join = [&state, window, &settings, &ui, &undo](const std::function<void(NodeJoinCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    NodeJoinCommands commands(state, ops, w->pickWindow(), ui, undo, joinDialogs(state, w, settings));
    routine(commands);
  };
  auto rotation = [&state, window, &settings, &ui](const std::function<void(NodeRotationCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // The dialog works directly on the session it is given and its closing result is dropped, so
    // the command can learn the outcome only from what the form left in the session or the state.
    // The redraw callback lets the form refresh the model while it is still open.
    NodeRotationCommands commands(state, ops, w->pickWindow(), ui, [&state, w, &settings](NodeRotationSession& s) {
      TFormObrocWez form(state, s, &settings, [w] { w->RedrawModel(); }, w);
      (void)showWithTopic(form, *w, "Węzły/Obracaj");
    });
    routine(commands);
  };
  auto line = [&state, window, &settings, &ui](const std::function<void(NodesOnLineCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    NodesOnLineUi lineUi;
    lineUi.dialog = [w, &settings](const PlacementRequest& r) -> std::optional<PlacementChoice> {
      TFormNaProstej form(r, &settings, w);
      // One form serves both placements; the request's arc flag picks the help topic here.
      if (showWithTopic(form, *w, r.arc ? "Węzły/Ustaw na łuku" : "Węzły/Ustaw na prostej") != ModalResult::OK)
        return std::nullopt;
      return form.choice();
    };
    // popup() returns at once, unlike exec(), so the command may be finished and destroyed before
    // an item is chosen. The choice therefore has to arrive through a slot call of its own.
    lineUi.openLinePopup = [w] { w->popupMenu("PopupMenuProsta")->popup(QCursor::pos()); };
    NodesOnLineCommands commands(state, ops, w->pickWindow(), ui, lineUi);
    routine(commands);
  };
  auto along = [&state, window, &settings, &ui](const std::function<void(NodesAlongLineCommands&)>& routine) {
    TFormDane* w = window();
    if (!w) return;
    MainWindowOps ops(*w, settings);
    // As with rotation, the form edits the session by reference and the closing result is not
    // passed back.
    NodesAlongLineCommands commands(state, ops, w->pickWindow(), ui, [&state, w, &settings](AlongLineSession& s) {
      TFormPoProstej form(state, s, &settings, [w] { w->RedrawModel(); }, w);
      (void)showWithTopic(form, *w, "Przesuwaj po prostej");
    });
    routine(commands);
  };

  GeometryServices& g = state.geometryServices;
  // The slot's signature has an int, but it is ignored: any value starts the same join.
  g.StartJoinNodes = [join](int) { join([](NodeJoinCommands& c) { c.StartJoinNodes(); }); };
  g.JoinPickedNodes = [join] { join([](NodeJoinCommands& c) { c.JoinPickedNodes(); }); };
  g.JoinNodesAutomatically = [join] { join([](NodeJoinCommands& c) { c.JoinNodesAutomatically(); }); };
  g.PromptRotatedNodes = [rotation] { rotation([](NodeRotationCommands& c) { c.PromptRotatedNodes(); }); };
  g.RotatePickedNodes = [rotation] { rotation([](NodeRotationCommands& c) { c.RotatePickedNodes(); }); };
  g.StartAxisPointsPick = [rotation] { rotation([](NodeRotationCommands& c) { c.StartAxisPointsPick(); }); };
  g.MirrorPickedNodes = [rotation] { rotation([](NodeRotationCommands& c) { c.MirrorPickedNodes(); }); };
  g.StartNodesOnLine = [line] { line([](NodesOnLineCommands& c) { c.StartNodesOnLine(); }); };
  g.StartNodesOnArc = [line] { line([](NodesOnLineCommands& c) { c.StartNodesOnArc(); }); };
  // The flag is copied into the routine, which runs before the slot returns; the same holds for
  // the arc slot below.
  g.PlaceNodesOnLine = [line](bool pick) { line([pick](NodesOnLineCommands& c) { c.PlaceNodesOnLine(pick); }); };
  g.PlaceNodesOnArc = [line](bool pick) { line([pick](NodesOnLineCommands& c) { c.PlaceNodesOnArc(pick); }); };
  g.ComputeArcFromPoints = [line] { line([](NodesOnLineCommands& c) { c.ComputeArcFromPoints(); }); };
  g.UndoLineDefinition = [line] { line([](NodesOnLineCommands& c) { c.UndoLineDefinition(); }); };
  g.PromptMovedNodes = [along] { along([](NodesAlongLineCommands& c) { c.PromptMovedNodes(); }); };
  g.MoveNodesAlongLine = [along] { along([](NodesAlongLineCommands& c) { c.MoveNodesAlongLine(); }); };
}

}  // namespace tarvo

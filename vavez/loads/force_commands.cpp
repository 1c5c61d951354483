/*
 * Puts nodal forces into the open scheme, and edits, deletes and reads them out, mostly in two
 * steps. A Start command sets which nodes may be picked, hands its pending flag to startPick and
 * returns; a second command later takes the picked nodes and works on SchemeNodalForces.
 * ForceTemplate and ForceDistance in the command data carry the entered force between the steps,
 * so both must be set before startForcePick. A distance above zero moves the pick from nodes to
 * bars, and dividing the bar then supplies the node.
 */
#include "vavez/loads/force_commands.h"

#include "jobfiles/bound_files.h"
#include "vavez/loads/command_context.h"
#include "jobfiles/scheme_kind_files.h"
#include "jobfiles/scheme_savers.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

NumberFormat formatOf(ForceContext& c) { return commandNumberFormat(c); }
void prompterTopic(ForceContext& c, std::string_view topic) { commandPrompterTopic(c, topic); }
void toolbar(ForceContext& c, bool on) { commandToolbar(c, on); }

std::int32_t nodeCount(const EditorState& s) { return static_cast<std::int32_t>(s.store.NodeTable().size()); }

// Which nodes the pick may take: every node, or those holding a force.
void setPickableNodes(EditorState& s, std::vector<std::uint8_t> pickable) {
  // The store takes all four flag tables together, so the other three are passed back as they
  // stand and only the pickable nodes change.
  ModelStore& store = s.store;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(pickable), store.BarPickable()});
}
void everyNodePickable(EditorState& s) { setPickableNodes(s, std::vector<std::uint8_t>(s.store.NodeTable().size(), 1)); }
void loadedNodesPickable(EditorState& s) {
  // The flags come from the scheme's list at this moment, so they must be set again for each pick,
  // after any force was added or removed.
  setPickableNodes(s, nodesWithForces(s.scheme.SchemeNodalForces, s.store.NodeTable().size()));
}

void drawNodeMarks(ForceContext& c) {
  // The straight beam's nodes lie on its axis: the marks come with a full redraw.
  if (c.state.store.header.kind() == ModelKind::StraightBeam) c.window.redraw();
  else c.forces.drawNodePickMarks();
}

// Decides whether the dialog offers a force at a distance along a bar. Frames and grillages always
// do, a solid model only while at least one of its bars is on screen, and other kinds never.
bool distanceGroupShown(const EditorState& s) {
  switch (s.store.header.kind()) {
    case ModelKind::PlaneFrame:
    case ModelKind::Grillage:
    case ModelKind::SpaceFrame: return true;
    case ModelKind::Solid: {
      const ModelStore& store = s.store;
      const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
      // Bars are numbered from 1, so the loop runs up to and including the table size.
      for (std::size_t b = 1; b <= store.BarTable().size(); ++b)
        if (IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(b)))
          return true;
      return false;
    }
    default: return false;
  }
}

// The bar division a force at a distance needs: the split itself and the
// division that adds the node.
bool barSplitAvailable(const EditorState& s) {
  // Both services must be filled, because an empty std::function throws when called and splitNode
  // calls the split without testing it again.
  return static_cast<bool>(s.geometryServices.SplitBarAtDistance) && static_cast<bool>(s.geometryServices.DivideBars);
}

// The force pick with the template as it stands.
void startForcePick(ForceContext& c) {
  EditorState& s = c.state;
  // This one test sets the menu items, the target and the tool together. With a distance of 1.5
  // the user draws a segment across a bar; with 0 the user frames nodes in a window.
  const bool atDistance = s.data.ForceDistance > 0;
  everyNodePickable(s);
  c.window.SetPickMenuItems(!atDistance);
  c.forces.showRestartItem("Nowa siła..");
  c.window.startPick({&s.flags.NodalForcesPending, atDistance ? PickTarget::Elements : PickTarget::Nodes,
                      PickPurpose::Edit, atDistance ? SelectionTool::Segment : SelectionTool::Window,
                      forcePrompt(valuesOf(s.data.ForceTemplate), formatOf(c))});
  drawNodeMarks(c);
}

// The nodes of the pick that just ended; empty when it found none.
std::vector<std::int32_t> pickedNodes(EditorState& s) {
  // The selection tool is applied before PickedItems is read, so the list returned is the one it
  // leaves; with the slot empty the list is taken as it is.
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  return s.pick.PickedItems;
}

// A force at a distance: the bar the segment crosses is divided there and
// the force goes on the one new node. Empty when no node was added. The
// division settings of the bar commands are lent to the split and given back.
std::vector<std::int32_t> splitNode(EditorState& s) {
  DivisionSettings& d = s.data.divisionSettings;
  // A full copy, because three fields are overwritten below. NewBarDivisions lies outside this
  // structure and is kept separately.
  const DivisionSettings kept = d;
  const std::int32_t parts = s.data.NewBarDivisions;
  const std::int32_t before = nodeCount(s);
  d.NodeAtDistance = true;
  d.NodeDistance = s.data.ForceDistance;
  d.MeasureAxis = s.data.ForceDistanceAxis;
  s.geometryServices.SplitBarAtDistance();
  // Restored before the node count is tested, so the bar commands get their settings back even
  // when the split added nothing.
  d = kept;
  s.data.NewBarDivisions = parts;
  if (nodeCount(s) <= before) return {};
  // The new node is the last in the table and numbers start at 1, so the count is its number: 12
  // nodes before and 13 after give node 13.
  return {nodeCount(s)};
}

}  // namespace

// Without nodal forces in the scheme there is nothing to list, so entry starts at once and the
// result is false. Otherwise the list is filled from the file's distinct force triples, and the
// result is true even when reading fails, which keeps the caller from starting an entry.
bool ShowNodalForcesMenu(ForceContext& c) {
  EditorState& s = c.state;
  if (!s.scheme.CurrentSchemeRecord.hasLoadKind(LoadKind::NodalForces)) {
    StartNodalForces(c);
    return false;
  }
  c.forces.fillPickList({});
  // Cleared together with the shown list, so that a missing or unreadable file leaves no old
  // triples behind for a row to match.
  s.data.ForceListTriples.clear();
  const JobFiles& job = s.store.job;
  if (job.exists(files::kSKU.extension())) {
    auto records = job.readAll(files::kSKU);
    if (!records) {
      showError(c.ui, records.message());
      return true;
    }
    std::vector<std::string> lines;
    for (ForceListItem& item : distinctForceTriples(*records, formatOf(c))) {
      // Triple and caption are added in step: row 0 of the list is triple 0, and
      // PickNodalForceFromList relies on that.
      s.data.ForceListTriples.push_back(item.triple);
      lines.push_back(std::move(item.caption));
    }
    c.forces.fillPickList(lines);
    c.forces.showPickList("Siły[kN]");
  }
  return true;
}

// Asks for a force and, when it is usable, starts the pick that AssignNodalForces completes. Each
// early exit must take down the pending flag and give the buttons and toolbar back, as no pick
// follows to do it.
void StartNodalForces(ForceContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  if (s.scheme.CurrentSchemeRecord.name.empty()) s.scheme.CurrentSchemeRecord.name = "Siły węzłowe";
  toolbar(c, false);
  const ModelKind kind = s.store.header.kind();
  s.flags.NodalForcesPending = true;
  c.window.EnableMainButtons(false, false);
  ForceDialogRequest request{ForceDialogMode::Entry, kind, AllowedComponents(kind), valuesOf(d.ForceTemplate),
                             distanceGroupShown(s), d.ForceDistance, d.ForceDistanceAxis};
  const auto answer = c.forces.editForces(request);
  if (!answer) {
    s.flags.NodalForcesPending = false;
    c.window.finishPick();
    c.window.SetPickMenuItems(false);
    c.window.EnableMainButtons(true, true);
    toolbar(c, true);
    c.window.redraw();
    return;
  }
  s.scheme.SchemeChanged = true;
  d.ForceTemplate.scheme = d.CurrentScheme;
  setValues(d.ForceTemplate, answer->values);
  // Zeroed first, since a distance left from an earlier entry would turn this pick into a bar
  // split when the dialog did not show the distance group.
  d.ForceDistance = 0;
  if (request.distanceShown) {
    d.ForceDistance = answer->distance;
    d.ForceDistanceAxis = answer->axis;
  }
  // A force of all zeros ends the command silently, while a distance without the division services
  // also gets a warning.
  const bool refused = allZero(answer->values) || (d.ForceDistance > 0 && !barSplitAvailable(s));
  if (refused) {
    if (!allZero(answer->values)) showWarning(c.ui, "Podział belki niedostępny");
    s.flags.NodalForcesPending = false;
    c.window.finishPick();
    c.window.EnableMainButtons(true, true);
    toolbar(c, true);
    return;
  }
  startForcePick(c);
}

void AssignNodalForces(ForceContext& c) {
  EditorState& s = c.state;
  // Must test the same distance as startForcePick: the segment drawn there gives one new node
  // here, the window any number of nodes.
  const std::vector<std::int32_t> nodes = s.data.ForceDistance > 0 ? splitNode(s) : pickedNodes(s);
  if (nodes.empty()) return;
  s.store.setModelChanged();
  s.scheme.SchemeChanged = true;
  // nodeCount is read again here, after a possible split, so that the new node is within the range
  // passed on. The scheme is marked as holding nodal forces only when assignForce reports success.
  if (assignForce(s.scheme.SchemeNodalForces, nodes, s.data.ForceTemplate, nodeCount(s)))
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, true);
  s.pickData.SegmentStartNode = 0;
  c.window.redraw();
}

void PickNodalForceFromList(ForceContext& c) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  const int row = c.forces.pickListRow();
  // A negative row, meaning no selection, is rejected before the cast to an unsigned index.
  if (row < 0 || static_cast<std::size_t>(row) >= d.ForceListTriples.size()) return;
  const std::array<float, 3> triple = d.ForceListTriples[static_cast<std::size_t>(row)];
  // The list holds only three components, so the template starts fresh; otherwise other values of
  // the last entered force would come along.
  d.ForceTemplate = TNodalForceRec{};
  d.ForceTemplate.px = triple[0], d.ForceTemplate.py = triple[1], d.ForceTemplate.pz = triple[2];
  d.ForceTemplate.scheme = d.CurrentScheme;
  d.ForceDistance = 0;
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  s.display.PokazIkonyPodpor = true;
  c.window.setMenuItemChecked("PokazIkonyPodpor", true);
  startForcePick(c);
  c.window.redraw();
}

// Deleting all happens here after a question; deleting picked forces only starts a pick among the
// loaded nodes, and DeletePickedNodalForces does the rest.
void DeleteNodalForces(ForceContext& c, DeleteForces which) {
  EditorState& s = c.state;
  if (which == DeleteForces::All) {
    c.window.hidePickList();
    prompterTopic(c, "Siły skupione/Usuń wszystkie");
    if (!askQuestion(c.ui, "Usunąć wszystkie siły skupione?", "(W tym schemacie)")) return;
    // The other schemes' records are written at once; a failed write
    // leaves the file and the scheme as they were.
    const JobFiles& job = s.store.job;
    // The save works on this copy of the scheme record, so a failure returns before the open
    // scheme has been touched.
    TLoadSchemeRec rec = s.scheme.CurrentSchemeRecord;
    if (job.exists(files::kSKU.extension()))
      if (Status st = saveKindRecords(job, kNodalForceFile, s.data.CurrentScheme, {}, rec); !st) {
        showError(c.ui, st.message());
        return;
      }
    s.scheme.SchemeChanged = true;
    s.store.setModelChanged();
    s.scheme.CurrentSchemeRecord.setLoadKind(LoadKind::NodalForces, false);
    s.scheme.SchemeNodalForces.clear();
    SchemeContext sc = c.scheme();
    RefreshLoadKindButtons(sc);
    c.window.redraw();
    return;
  }
  prompterTopic(c, "Siły skupione/Usuń");
  loadedNodesPickable(s);
  toolbar(c, false);
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.DeleteNodalForcesPending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window,
                      "Usuwanie sił skupionych - Wybierz węzły"});
  c.forces.drawNodePickMarks();
}

void DeletePickedNodalForces(ForceContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  // An empty pick leaves before the changed flags are set, so it does not mark the scheme as
  // modified.
  if (nodes.empty()) return;
  s.scheme.SchemeChanged = true;
  s.store.setModelChanged();
  (void)deleteForcesAt(s.scheme.SchemeNodalForces, nodes, nodeCount(s));
  c.window.redraw();
}

void StartEditNodalForce(ForceContext& c) {
  EditorState& s = c.state;
  toolbar(c, false);
  loadedNodesPickable(s);
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.EditNodalForcePending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window,
                      "Edycja sił - wybierz węzeł"});
  drawNodeMarks(c);
  prompterTopic(c, "Siły skupione/Edycja");
}

void EditPickedNodalForce(ForceContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(s);
  if (nodes.empty()) return;
  s.store.setModelChanged();
  auto& list = s.scheme.SchemeNodalForces;
  // Only the first picked node is edited, even if the window caught several: from nodes 4 and 7 it
  // is 4.
  const std::int32_t n = nodes.front();
  const std::vector<std::int32_t> index = forceIndex(list, nodeCount(s));
  // The range is tested before the index is read. The index is addressed by node number, and a
  // negative entry means that the node holds no force.
  if (n < 1 || n > nodeCount(s) || index[static_cast<std::size_t>(n)] < 0) return;
  // A reference into the scheme's list, so the answer is written straight into the stored record.
  TNodalForceRec& entry = list[static_cast<std::size_t>(index[static_cast<std::size_t>(n)])];
  const ModelKind kind = s.store.header.kind();
  c.window.EnableMainButtons(false, false);
  const ForceDialogRequest request{ForceDialogMode::Edit, kind, AllowedComponents(kind), valuesOf(entry)};
  if (const auto answer = c.forces.editForces(request)) {
    s.scheme.SchemeChanged = true;
    setValues(entry, answer->values);
    // Node numbers start at 1, so 0 detaches a zeroed force from the model while its record stays
    // in the list.
    if (allZero(answer->values)) entry.node = 0;
  }
  c.window.redraw();
}

void ReplaceNodalForceComponent(ForceContext& c) {
  EditorState& s = c.state;
  toolbar(c, false);
  c.window.EnableMainButtons(false, false);
  ComponentReplacer replacer = forceReplacer(s.scheme.SchemeNodalForces, s.store.NodeVisible());
  // The changed flags depend on the dialog's result, so closing it without a replacement leaves
  // the scheme unmarked.
  if (c.forces.replaceComponentValues(replacer, s.store.header.kind())) {
    s.scheme.SchemeChanged = true;
    s.store.setModelChanged();
  }
  c.window.EnableMainButtons(true, true);
  toolbar(c, true);
}

void StartReadNodalForces(ForceContext& c) {
  EditorState& s = c.state;
  // Marks of an earlier read-out are dropped first, so that only nodes picked from now on are
  // marked.
  s.pickData.ReadoutMarks.clear();
  loadedNodesPickable(s);
  toolbar(c, false);
  c.window.SetPickMenuItems(true);
  c.window.startPick({&s.flags.NodalForceReadoutPending, PickTarget::Nodes, PickPurpose::Readout,
                      SelectionTool::Window, "Czytanie sił skupionych - Wybierz węzły"});
  prompterTopic(c, "Siły skupione/Odczyt");
}

bool ShowSchemeLoadSums(ForceContext& c, const LoadTotals& totals) {
  EditorState& s = c.state;
  // Reset on every call, so an empty scheme shown earlier does not leave the flag set for one with
  // loads.
  s.scheme.ShownSchemeEmpty = false;
  if (!schemeHoldsLoads(s.scheme.CurrentSchemeRecord)) {
    s.scheme.ShownSchemeEmpty = true;
    c.forces.showPrompt(s.pick.CurrentPrompt);
    return false;
  }
  NumberFormat format = formatOf(c);
  // The model's own screen decimals replace those of the general command format for the sums.
  format.decimals = NumberFormat::decimalsFromHeaderByte(s.store.header.screenDecimals);
  // Totals of a summation that stopped would mislead: none are shown.
  s.pick.CurrentPrompt =
      s.scheme.LoadSumsStopped ? std::string() : loadSumsPrompt(totals, s.store.header.minimumNumber, format);
  // The sums fill the line: no tool name beside them.
  if (!s.pick.CurrentPrompt.empty()) s.pending.PromptShown = false;
  c.forces.showPrompt(s.pick.CurrentPrompt);
  return true;
}

void registerForceSlots(LoadServices& l, const ForceRunner& run) {
  const auto slot = [run](void (*routine)(ForceContext&)) {
    return [run, routine] { run([routine](ForceContext& c) { routine(c); }); };
  };
  // The result comes back through a captured local, so `run` must finish the command before it
  // returns. If it never calls the command, the answer is false, as when no menu is wanted.
  l.ShowNodalForcesMenu = [run] {
    bool menu = false;
    run([&menu](ForceContext& c) { menu = ShowNodalForcesMenu(c); });
    return menu;
  };
  l.StartNodalForces = slot(StartNodalForces);
  l.AssignNodalForces = slot(AssignNodalForces);
  l.PickNodalForceFromList = slot(PickNodalForceFromList);
  l.DeleteNodalForces = [run](int mode) {
    run([mode](ForceContext& c) { DeleteNodalForces(c, mode == 1 ? DeleteForces::All : DeleteForces::Picked); });
  };
  l.DeletePickedNodalForces = slot(DeletePickedNodalForces);
  l.StartEditNodalForce = slot(StartEditNodalForce);
  l.EditPickedNodalForce = slot(EditPickedNodalForce);
  l.ReplaceNodalForceComponent = slot(ReplaceNodalForceComponent);
  l.StartReadNodalForces = slot(StartReadNodalForces);
  l.SumSchemeLoads = [run] {
    LoadTotals totals{};
    run([&totals](ForceContext& c) { totals = SumSchemeLoads(c.state, c.ui); });
    return totals;
  };
  l.ShowSchemeLoadSums = [run](const LoadTotals& totals) {
    // Starts as true, so a runner that does not call the command never reports the scheme as
    // empty.
    bool loads = true;
    run([&](ForceContext& c) { loads = ShowSchemeLoadSums(c, totals); });
    return loads;
  };
}

}  // namespace tarvo

/*
 * Carries out the commands that define, delete and read out removed components, symmetry
 * conditions and dependent nodes. A command loads its table into BoundaryState, sets which nodes
 * may be picked and starts a pick tied to a pending flag; a second function, run once nodes are
 * picked, applies the selection tool, reads the picked nodes and edits the table. Most edits stay
 * in memory until FlushStructureLists writes and releases the tables, so functions load again
 * before they use one. Deleting a whole table and applying a symmetry condition change the files
 * at once.
 */
#include "vavez/properties/constraints.h"

#include <algorithm>
#include <string_view>

#include "jobfiles/bound_files.h"
#include "jobfiles/structure_flush.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/constraint_rules.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

using Item = ConstraintItem;

bool anyComponent(const ComponentFlags& f) {
  return std::any_of(f.begin(), f.end(), [](std::uint8_t v) { return v != 0; });
}

void applySelectionTool(EditorState& s) {
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
}

// A list that is already loaded is never read again, so edits not yet written survive. A missing
// file gives an engaged, empty list, which lets callers dereference it after true. After a failed
// read the list stays unloaded, and the user has already been told.
template <typename T>
bool loadList(ConstraintContext& c, const JobFile<T>& file, LoadedList<T>& list) {
  if (list) return true;
  const JobFiles& job = c.state.store.job;
  if (!job.exists(file.extension())) {
    list.emplace();
    return true;
  }
  auto records = job.readAll(file);
  if (!records) {
    showError(c.ui, records.message());
    return false;
  }
  list = std::move(*records);
  return true;
}

// The store takes the four flag lists together, so the other three are handed back as they are and
// only the pickable nodes change.
void setPickableNodes(ModelStore& store, std::vector<std::uint8_t> nodes) {
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), std::move(nodes), store.BarPickable()});
}

std::vector<std::uint8_t> everyNode(const ModelStore& store) {
  return std::vector<std::uint8_t>(store.NodeTable().size(), 1);
}

// Node numbers start at 1 and marks at 0, so node 5 sets marks[4]. Numbers outside the table are
// ignored, among them the 0 of a dropped record. Passing marks already made adds to them, which is
// how the two functions below collect over a whole table.
std::vector<std::uint8_t> nodesOf(const ModelStore& store, std::initializer_list<std::int32_t> nodes,
                                  std::vector<std::uint8_t> marks = {}) {
  if (marks.empty()) marks.assign(store.NodeTable().size(), 0);
  for (std::int32_t n : nodes)
    if (n > 0 && static_cast<std::size_t>(n) <= marks.size()) marks[static_cast<std::size_t>(n - 1)] = 1;
  return marks;
}

std::vector<std::uint8_t> nodesWithRemovedDofs(const EditorState& s) {
  std::vector<std::uint8_t> marks(s.store.NodeTable().size(), 0);
  for (const TRemovedDofRec& r : recordsOf(s.boundary.RemovedDofs)) marks = nodesOf(s.store, {r.node}, marks);
  return marks;
}

std::vector<std::uint8_t> nodesInPairs(const EditorState& s) {
  std::vector<std::uint8_t> marks(s.store.NodeTable().size(), 0);
  // A pair dropped by dropPairsAt has both numbers 0 and must not offer its former nodes for
  // picking.
  for (const TDependentNodesRec& p : recordsOf(s.boundary.DependentNodePairs))
    if (p.nodeA > 0 && p.nodeB > 0) marks = nodesOf(s.store, {p.nodeA, p.nodeB}, marks);
  return marks;
}

void marksOrModel(ConstraintContext& c) {
  if (c.state.store.header.kind() == ModelKind::StraightBeam)
    c.window.redraw();
  else
    c.window.drawNodePickMarks();
}

// The pickable nodes are set before the pick starts and before the marks are drawn. The flag is
// passed by address and must outlive this call; the callers pass members of the editor state's
// flags. The second button argument is false for an edit and true for a readout or a list.
void startNodePick(ConstraintContext& c, bool* flag, PickPurpose purpose, SelectionTool tool, std::string prompt,
                   std::vector<std::uint8_t> pickable) {
  setPickableNodes(c.state.store, std::move(pickable));
  c.window.EnableMainButtons(false, purpose != PickPurpose::Edit);
  c.window.SetPickMenuItems(true);
  c.window.startPick({flag, PickTarget::Nodes, purpose, tool, std::move(prompt)});
  marksOrModel(c);
}

void showRemovedDofs(ConstraintContext& c) {
  c.state.display.PokazWiezy = true;
  c.window.showConstraintChecks();
  c.window.redraw();
}

void showDependentNodes(ConstraintContext& c) {
  c.state.display.WezZalpokaz = true;
  c.window.showConstraintChecks();
  c.window.redraw();
}

// A command ends without its pick: the main buttons come back.
void endWithoutPick(ConstraintContext& c, bool& flag) {
  flag = false;
  c.window.EnableMainButtons(true, true);
}

// "Usuń wszystkie" of one table: its file and the table go; "Więzy" turns
// blue when the other table holds nothing either. False after "Nie" or a
// failed delete.
template <typename T, typename Other>
bool deleteAll(ConstraintContext& c, std::string_view question, const char* extension, LoadedList<T>& list,
               const char* otherExtension, const LoadedList<Other>& other) {
  ModelStore& store = c.state.store;
  if (!askQuestion(c.ui, question)) return false;
  if (store.job.exists(extension)) {
    // The file goes now and not at the next flush. If that fails, the function returns before the
    // list in memory or the changed mark is touched.
    FileSetCommit set;
    set.remove(store.job.path(extension));
    if (Status st = set.commit(); !st) {
      showError(c.ui, st.message());
      return false;
    }
  }
  store.setModelChanged();
  // Edits not yet written go with the list. Resetting it, and not just emptying it, makes the next
  // load look at the file again.
  list.reset();
  // The other table counts both on disk and in memory, since it may hold records that no flush has
  // written yet.
  if (!store.job.exists(otherExtension) && recordsOf(other).empty()) c.window.setConstraintsButtonPurple(false);
  c.window.redraw();
  return true;
}

// Indexes the table without a check, so the node must have passed validNode first.
Vec3 pointOf(const ModelStore& store, std::int32_t node) {
  const TNodeRec& n = store.NodeTable()[static_cast<std::size_t>(node - 1)];
  return {n.x, n.y, n.z};
}

bool validNode(const ModelStore& store, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= store.NodeTable().size();
}

// Keeps the pick order and any repeats. The order matters to pairOfPicked, which takes the first
// and the last, and to the beam's symmetry, which takes the first.
std::vector<std::int32_t> pickedNodes(const EditorState& s) {
  std::vector<std::int32_t> nodes;
  for (std::int32_t n : s.pick.PickedItems)
    if (validNode(s.store, n)) nodes.push_back(n);
  return nodes;
}

}  // namespace

bool LoadRemovedDofs(ConstraintContext& c) { return loadList(c, files::kWIE, c.state.boundary.RemovedDofs); }

bool LoadDependentNodes(ConstraintContext& c) {
  return loadList(c, files::kZAL, c.state.boundary.DependentNodePairs);
}

void BuildConstraintsMenu(ConstraintContext& c) {
  EditorState& s = c.state;
  const JobFiles& job = s.store.job;
  BoundaryState& b = s.boundary;
  // A table loaded while its file is missing holds what is not written yet.
  if ((b.RemovedDofs && !job.exists("WIE")) || (b.DependentNodePairs && !job.exists("ZAL")))
    UpdateConstraintsButtonColour(c);
  // The file's existence decides which items show, and this is asked after the flush above, which
  // can create or delete the file. A file that cannot be read still shows its items but does not
  // switch the display on.
  const bool removed = job.exists("WIE");
  if (removed && LoadRemovedDofs(c)) s.display.PokazWiezy = true;
  for (Item i : {Item::PokazWiezy, Item::UsunWszystkieSt, Item::UsunWybraneSt, Item::OdczytStopni, Item::ListaStopni})
    c.window.setItemVisible(i, removed);
  const bool linked = job.exists("ZAL");
  if (linked && LoadDependentNodes(c)) s.display.WezZalpokaz = true;
  for (Item i : {Item::PokazZalezne, Item::UsunWezlyZalAll, Item::UsunWezlyZalWyb, Item::OdczytWezlowZal,
                 Item::ListaWezlowZal})
    c.window.setItemVisible(i, linked);
  c.window.showConstraintChecks();
  if (s.display.PokazWiezy || s.display.WezZalpokaz) c.window.redraw();
}

void DefineRemovedDofs(ConstraintContext& c) {
  EditorState& s = c.state;
  if (!LoadRemovedDofs(c)) return;
  if (s.store.job.exists("WIE")) showRemovedDofs(c);
  // The flag is set and the buttons are off while the dialog is open, so each way out before the
  // pick has to go through endWithoutPick, which undoes both.
  s.flags.RemovedDofsPending = true;
  c.window.EnableMainButtons(false, false);
  const auto chosen = c.window.EditRemovedDofs(s.store.header.kind(), s.data.DofTemplate);
  if (!chosen) return endWithoutPick(c, s.flags.RemovedDofsPending);
  // The template is what FinishConstraintsPick writes to the nodes once they are picked. The
  // dependent-node command uses the same field, so a choice made in one is offered by the dialog
  // of the other. It is kept even when nothing was ticked and the command ends.
  s.data.DofTemplate = *chosen;
  if (!anyComponent(*chosen)) {
    showError(c.ui, "Brak odebranych stopni swobody");
    return endWithoutPick(c, s.flags.RemovedDofsPending);
  }
  startNodePick(c, &s.flags.RemovedDofsPending, PickPurpose::Edit, SelectionTool::Window,
                "Wybierz węzły (odebrane: " + componentNamesOf(*chosen) + ")", everyNode(s.store));
}

void FinishConstraintsPick(ConstraintContext& c) {
  EditorState& s = c.state;
  // The selection tool has to run before the picked nodes are read, as it settles what is picked.
  applySelectionTool(s);
  const auto nodes = pickedNodes(s);
  // Loaded again because a flush between the start of the command and this point releases the
  // table. With nothing picked the model is not marked as changed.
  if (nodes.empty() || !LoadRemovedDofs(c)) return;
  s.store.setModelChanged();
  setRemovedComponents(*s.boundary.RemovedDofs, nodes, s.data.DofTemplate);
  c.window.setConstraintsButtonPurple(true);
  showRemovedDofs(c);
}

void DeleteRemovedDofs(ConstraintContext& c, bool all) {
  EditorState& s = c.state;
  if (all) {
    // The condition count goes back to 0 only when the delete went through, so the next condition
    // is numbered 1 again. After a refusal or a failed delete the count still matches the records.
    if (deleteAll(c, "Usunąć wszystkie opisy stopni swobody?", "WIE", s.boundary.RemovedDofs, "ZAL",
                  s.boundary.DependentNodePairs))
      s.store.header.symmetryConditionCount = 0;
    return;
  }
  if (!LoadRemovedDofs(c)) return;
  showRemovedDofs(c);
  // Only nodes that have a record can be picked; the marks are built from the table loaded above.
  startNodePick(c, &s.flags.DeleteRemovedDofsPending, PickPurpose::Edit, SelectionTool::Window,
                "Usuwanie więzów - wybierz węzły", nodesWithRemovedDofs(s));
}

void DeleteRemovedDofsOfPicked(ConstraintContext& c) {
  EditorState& s = c.state;
  applySelectionTool(s);
  const auto nodes = pickedNodes(s);
  if (nodes.empty() || !LoadRemovedDofs(c)) return;
  // The model counts as changed only when a record was really dropped. The count of symmetry
  // conditions stays as it is, so later conditions do not reuse a number.
  if (dropRemovedComponents(*s.boundary.RemovedDofs, nodes)) s.store.setModelChanged();
  c.window.redraw();
}

// Serves two commands: `list` chooses the pending flag, the purpose and the prompt, while the
// nodes offered are the same. Marks of an earlier readout are cleared before the new pick.
void StartRemovedDofsReadout(ConstraintContext& c, bool list) {
  EditorState& s = c.state;
  if (!LoadRemovedDofs(c)) return;
  showRemovedDofs(c);
  s.pickData.ReadoutMarks.clear();
  startNodePick(c, list ? &s.flags.RemovedDofListPending : &s.flags.RemovedDofReadoutPending,
                list ? PickPurpose::List : PickPurpose::Readout, SelectionTool::Window,
                list ? "Lista odebranych stopni swobody - wybierz węzły"
                     : "Odczyt odebranych stopni swobody - wybierz węzły",
                nodesWithRemovedDofs(s));
}

void StartSymmetry(ConstraintContext& c) {
  EditorState& s = c.state;
  if (c.window.prompterShown()) c.window.showPrompterTopic("Symetria");
  if (!LoadRemovedDofs(c)) return;
  if (s.store.job.exists("WIE")) showRemovedDofs(c);
  const ModelKind kind = s.store.header.kind();
  const bool space = isSpaceModel(kind);
  const bool beam = kind == ModelKind::StraightBeam;
  // The tool follows from what defines the condition: three nodes for a plane in space models, one
  // point for the straight beam, two nodes for a line in the other kinds.
  const SelectionTool tool = space ? SelectionTool::Plane : beam ? SelectionTool::Window : SelectionTool::Segment;
  const char* prompt = space  ? "Wybierz płaszczyznę symetrii - trzy węzły"
                       : beam ? "Wybierz punkt symetrii"
                              : "Wybierz linię symetrii - dwa węzły";
  startNodePick(c, &s.flags.SymmetryPending, PickPurpose::Edit, tool, prompt, everyNode(s.store));
  if (space) c.window.offerPlaneTool();
}

// Works on copies of the table and the nodal systems and puts them into the state only after the
// files are written. The early returns and a failed commit therefore leave the loaded records as
// they were.
void ApplySymmetryConstraints(ConstraintContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  applySelectionTool(s);
  const auto nodes = pickedNodes(s);
  if (nodes.empty()) return;
  // The count and each record's condition number are one byte.
  if (store.header.symmetryConditionCount >= 255) return showWarning(c.ui, "Najwyżej 255 warunków symetrii");
  // The table as the last flush would leave it: changes made since then are
  // kept, records already dropped go.
  if (!LoadRemovedDofs(c)) return;
  std::vector<TRemovedDofRec> table;
  for (const TRemovedDofRec& r : *s.boundary.RemovedDofs)
    if (r.node > 0) table.push_back(r);
  std::vector<TNodalSystemRec> systems = store.NodalSystems();
  bool systemsChanged = false;
  const ModelKind kind = store.header.kind();
  if (kind == ModelKind::StraightBeam) {
    auto index = firstRecordIndex(table, [](const TRemovedDofRec& r) { return std::array{r.node}; });
    if (auto it = index.find(nodes.front()); it != index.end()) {
      // Index 5 is the rotation about Z. Only the first picked node is used, and its other
      // components stay as they are.
      table[it->second].removed[5] = 1;
    } else {
      TRemovedDofRec r;
      r.node = nodes.front();
      r.removed[5] = 1;
      table.push_back(r);
    }
  } else {
    std::vector<Vec3> points, defining;
    for (std::int32_t n : nodes) points.push_back(pointOf(store, n));
    // A pick point that is no valid node still helps to define the line or plane, through its own
    // model coordinates.
    for (const PickPoint& p : s.view.PickPoints)
      defining.push_back(validNode(store, p.number) ? pointOf(store, p.number) : p.model);
    const SymmetryRule rule = deriveSymmetry(kind, points, defining);
    // Returns before the header or a file is touched, so a plane that cannot be built uses up no
    // condition number.
    if (rule.degenerate) return showWarning(c.ui, "Wybrane węzły nie wyznaczają płaszczyzny");
    if (rule.systems != SymmetrySystems::None) {
      setSymmetrySystems(systems, nodes, points, rule);
      systemsChanged = true;
    }
    // The number is the count before it is raised: with two conditions present the new records get
    // 3. A node that already has a record keeps its old number.
    addRemovedComponents(table, nodes, rule.components,
                         static_cast<std::uint8_t>(store.header.symmetryConditionCount + 1));
  }
  // The count must rise before stageJobHeader stages the header, so the old header is kept here to
  // be put back if the commit fails.
  const TJobHeaderRec before = store.header;
  ++store.header.symmetryConditionCount;
  FileSetCommit set;
  if (!table.empty() || store.job.exists("WIE")) set.replace(store.job.path("WIE"), encodeRecords(table));
  if (systemsChanged) {
    std::vector<TNodalSystemRec> kept;
    // Deleted systems are left out of the file only; the list handed to the store below still
    // contains them.
    for (const TNodalSystemRec& r : systems)
      if (r.kind != static_cast<std::uint8_t>(NodalSystemKind::Deleted)) kept.push_back(r);
    set.replace(store.job.path("KIW"), encodeRecords(kept));
  }
  // The header joins the same set as the table and the systems, so that the count on disk agrees
  // with the records written beside it.
  stageJobHeader(store, set);
  if (Status st = set.commit(); !st) {
    store.header = before;
    return showError(c.ui, st.message());
  }
  // Only now, with the files written, do the new table and systems replace those in memory.
  s.boundary.RemovedDofs = std::move(table);
  if (systemsChanged) store.setNodalSystems(std::move(systems));
  c.window.setConstraintsButtonPurple(true);
  showRemovedDofs(c);
}

void DefineDependentNodes(ConstraintContext& c) {
  EditorState& s = c.state;
  if (!LoadDependentNodes(c)) return;
  if (s.store.job.exists("ZAL")) showDependentNodes(c);
  // Same course as DefineRemovedDofs: the ways out before the pick go through endWithoutPick to
  // clear the flag and bring the buttons back.
  s.flags.DependentNodesPending = true;
  c.window.EnableMainButtons(false, false);
  const auto chosen = c.window.EditCommonComponents(s.store.header.kind(), s.data.DofTemplate);
  if (!chosen) return endWithoutPick(c, s.flags.DependentNodesPending);
  s.data.DofTemplate = *chosen;
  if (!anyComponent(*chosen)) {
    showError(c.ui, "Brak wspólnych stopni swobody");
    return endWithoutPick(c, s.flags.DependentNodesPending);
  }
  startNodePick(c, &s.flags.DependentNodesPending, PickPurpose::Edit, SelectionTool::Segment,
                "Wybierz węzły o wspólnych przemieszczeniach (" + componentNamesOf(*chosen) + ")",
                everyNode(s.store));
}

void FinishDependentNodesPick(ConstraintContext& c) {
  EditorState& s = c.state;
  applySelectionTool(s);
  const auto nodes = pickedNodes(s);
  if (nodes.empty() || !LoadDependentNodes(c)) return;
  // A node linked with itself is a link the calculation cannot use.
  const auto pair = pairOfPicked(nodes, s.data.DofTemplate);
  // Too few nodes is answered with a new prompt instead of an error box, and neither the table nor
  // the changed mark is touched.
  if (!pair) {
    s.pick.CurrentPrompt = "Wybierz co najmniej dwa węzły";
    return c.window.redraw();
  }
  s.store.setModelChanged();
  s.boundary.DependentNodePairs->push_back(*pair);
  c.window.setConstraintsButtonPurple(true);
  showDependentNodes(c);
}

void DeleteDependentNodes(ConstraintContext& c, bool all) {
  EditorState& s = c.state;
  if (all) {
    (void)deleteAll(c, "Usunąć wszystkie węzły zależne?", "ZAL", s.boundary.DependentNodePairs, "WIE",
                    s.boundary.RemovedDofs);
    return;
  }
  if (!LoadDependentNodes(c)) return;
  showDependentNodes(c);
  startNodePick(c, &s.flags.DeleteDependentNodesPending, PickPurpose::Edit, SelectionTool::Window,
                "Usuwanie węzłów zależnych", nodesInPairs(s));
}

void DeleteDependentNodesOfPicked(ConstraintContext& c) {
  EditorState& s = c.state;
  applySelectionTool(s);
  const auto nodes = pickedNodes(s);
  if (nodes.empty() || !LoadDependentNodes(c)) return;
  // Each picked node drops at most one pair, so a node in several pairs loses the others only by
  // further picks. The change is marked only if a pair was found.
  if (dropPairsAt(*s.boundary.DependentNodePairs, nodes)) s.store.setModelChanged();
  c.window.redraw();
}

void StartDependentNodesReadout(ConstraintContext& c, bool list) {
  EditorState& s = c.state;
  if (!LoadDependentNodes(c)) return;
  showDependentNodes(c);
  s.pickData.ReadoutMarks.clear();
  startNodePick(c, list ? &s.flags.DependentNodeListPending : &s.flags.DependentNodeReadoutPending,
                list ? PickPurpose::List : PickPurpose::Readout, SelectionTool::Window,
                list ? "Lista węzłów zależnych" : "Odczyt węzłów zależnych", nodesInPairs(s));
}

Status FlushStructureLists(ConstraintContext& c) {
  EditorState& s = c.state;
  BoundaryState& b = s.boundary;
  // Both tables are flushed together because the button has one colour for the two; on an error
  // the function leaves before colouring it.
  auto kept = flushConstraintLists(s.store.job, b.RemovedDofs, b.DependentNodePairs);
  if (!kept) return kept.status();
  // The flag says whether constraint records remain. The subsoil list follows, so an error from it
  // is returned when the constraint lists are already flushed and the button is coloured.
  c.window.setConstraintsButtonPurple(*kept);
  // The subsoil list holds bar numbers too: a purge renumbering the bars
  // after this must find it on disk, not in memory.
  if (auto subsoil = flushSubsoilElements(s.store.job, b.SubsoilElements); !subsoil) return subsoil.status();
  return Status::ok();
}

void UpdateConstraintsButtonColour(ConstraintContext& c) {
  // The flush releases the tables, so the ones being displayed are loaded again below. After an
  // error nothing is reloaded.
  if (Status st = FlushStructureLists(c); !st) return showError(c.ui, st.message());
  // What is on view stays on view.
  EditorState& s = c.state;
  if (s.display.PokazWiezy && s.store.job.exists("WIE")) (void)LoadRemovedDofs(c);
  if (s.display.WezZalpokaz && s.store.job.exists("ZAL")) (void)LoadDependentNodes(c);
}

}  // namespace tarvo

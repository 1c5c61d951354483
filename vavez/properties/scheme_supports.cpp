// The switching of support components per load scheme and the removal of
// stored switching.

#include "vavez/properties/scheme_supports.h"

#include <algorithm>
#include <set>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_structure_lists.h"
#include "jobfiles/scheme_support_states.h"
#include "vavez/properties/boundary_picks.h"
#include "vavez/properties/support_lists.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

// The switching state shared by the commands below: one entry per node, at index node number minus
// 1, with six signed values. A negative value is a component switched off in the current scheme, a
// positive one is active, and 0 is one the node does not fix. Picks change it in memory only;
// SaveSwitchedOffSupports carries it to the file.
SupportStates& statesOf(BoundaryContext& c) { return c.state.scheme.SchemeSupportFlags; }

// The slot may be empty, in which case the toolbar is left alone.
void setLoadsToolbar(BoundaryContext& c, bool on) {
  if (c.state.loadServices.SetLoadsToolbarState) c.state.loadServices.SetLoadsToolbarState(on ? 1 : 0);
}

// What both switching picks do first.
void startSwitchingPick(BoundaryContext& c, bool* flag, const char* prompt) {
  EditorState& s = c.state;
  c.window.startPick({flag, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window, prompt});
  // Stays off until SaveSwitchedOffSupports turns it on again, so a pick started here has to end
  // there.
  setLoadsToolbar(c, false);
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  s.display.PokazIkonyPodpor = true;
  c.window.checkSupportIcons();
}

// The states of the current scheme, made from the supports when there are
// none for this model.
SupportStates& currentStates(BoundaryContext& c, const std::vector<TSupportRec>& supports) {
  SupportStates& states = statesOf(c);
  const std::int32_t nodes = c.state.store.header.nodeCount;
  // The size is the only test of whether the states fit the model. An emptied list with 12 nodes
  // is rebuilt with 12 entries, while one that already has 12 is kept together with the switching
  // done so far. Callers rely on this size when they index by node number.
  if (states.size() != static_cast<std::size_t>(std::max(nodes, 0))) states = initialSupportStates(supports, nodes);
  return states;
}

bool anyNegative(const std::array<std::int8_t, 6>& node) {
  return std::any_of(node.begin(), node.end(), [](std::int8_t v) { return v < 0; });
}

// .ZMP rewritten with `records`, or deleted when there are none.
bool writeSwitches(BoundaryContext& c, std::vector<TSchemeSupportSwitchRec> records) {
  // The flush routine takes a loaded list, so the records are moved into one made for this call.
  LoadedList<TSchemeSupportSwitchRec> list{std::move(records)};
  auto flushed = flushSupportSwitches(c.state.store.job, list);
  if (!flushed) {
    showError(c.ui, flushed.status().message());
    return false;
  }
  return true;
}

// The records of .ZMP; none when it is missing or cannot be read (then
// the user is told and false comes back).
bool filedSwitches(BoundaryContext& c, std::vector<TSchemeSupportSwitchRec>& out) {
  const JobFiles& job = c.state.store.job;
  // Cleared first so that the caller never sees old records, whichever way the function returns.
  out.clear();
  // A missing file is success with no records. False is kept for a failed read, and callers then
  // skip writing, because composing from an empty list would overwrite the switching filed for
  // other schemes.
  if (!job.exists(files::kZMP.extension())) return true;
  auto read = job.readAll(files::kZMP);
  if (!read) {
    showError(c.ui, read.status().message());
    return false;
  }
  out = std::move(*read);
  return true;
}

// Changes the topic only when the prompter is already open; it does not open it.
void prompterTopic(BoundaryContext& c, std::string_view topic) {
  if (c.window.prompterShown()) c.window.showPrompterTopic(topic);
}

}  // namespace

void BuildVariableStructureMenu(BoundaryContext& c) {
  EditorState& s = c.state;
  const ModelStore& store = s.store;
  // Switching per scheme means something only with at least two schemes, so the items acting on
  // the current scheme depend on this.
  const bool schemes = store.header.schemeCount > 1;
  // True as soon as states exist in memory, even if no component is negative yet.
  const bool states = !s.scheme.SchemeSupportFlags.empty();
  prompterTopic(c, "Zmienny układ podpór");
  s.data.SwitchedOffBarsShown = true;
  BoundaryWindow& w = c.window;
  // Elements: bars up to kind 6, plane elements above; the restoring items
  // only while the current scheme switches some element off.
  const std::vector<std::uint8_t>& off =
      static_cast<int>(store.header.kind()) >= static_cast<int>(ModelKind::Axisymmetric)
          ? s.scheme.SchemeElementsOff : s.data.BarSwitchedOffInScheme;
  // The lists hold one mark per element, and a single nonzero mark is enough to show the restoring
  // items.
  const bool switchedOff = std::any_of(off.begin(), off.end(), [](std::uint8_t m) { return m != 0; });
  w.setVariableItemVisible(VariableStructureItem::ElemZbedne, schemes);
  w.setVariableItemVisible(VariableStructureItem::ElemWroc, switchedOff && schemes);
  w.setVariableItemVisible(VariableStructureItem::ElemAllObc, switchedOff && schemes);
  // The items that clear the whole job go by the stored files alone, so they stay reachable when
  // only one scheme is left.
  w.setVariableItemVisible(VariableStructureItem::ElemAll,
                           store.job.exists(files::kZMB.extension()) || store.job.exists(files::kZME.extension()));
  w.setVariableItemVisible(VariableStructureItem::PodpZbedne, store.header.supportCount > 0 && schemes);
  w.setVariableItemVisible(VariableStructureItem::PodpWroc, states && schemes);
  w.setVariableItemVisible(VariableStructureItem::PodpAllObc, states && schemes);
  w.setVariableItemVisible(VariableStructureItem::PodpAll, store.job.exists(files::kZMP.extension()));
  w.setVariableItemVisible(VariableStructureItem::PodlozeAll, store.job.exists(files::kZMG.extension()));
}

void StartSwitchOffSupports(BoundaryContext& c) {
  EditorState& s = c.state;
  startSwitchingPick(c, &s.flags.SwitchOffSupportsPending, "Wybierz zbędne podpory");
  const std::vector<TSupportRec> supports = filedSupports(c);
  setPickableNodes(s.store, supportedNodes(supports, s.store.header.nodeCount));
  // Called for its effect on the shared states; the returned reference is not needed. It makes
  // sure the list exists before the first step of the pick changes it.
  currentStates(c, supports);
  // A straight beam gets the redraw without separate pick marks.
  if (s.store.header.kind() == ModelKind::StraightBeam) {
    c.window.redraw();
  } else {
    c.window.drawNodePickMarks();
    c.window.redraw();
  }
}

void RemoveSupportComponents(BoundaryContext& c) {
  const std::vector<std::int32_t> nodes = pickedNodes(c);
  if (nodes.empty()) return;
  const std::vector<TSupportRec> supports = filedSupports(c);
  // Joins the components fixed by the picked nodes, so a flag may be set for a component that only
  // some of them have.
  ComponentFlags chosen = pickedSupportComponents(supports, nodes);
  const auto count = std::count_if(chosen.begin(), chosen.end(), [](std::uint8_t f) { return f != 0; });
  if (count == 0) return;
  // With a single fixed component there is nothing to ask and it is switched directly.
  if (count > 1) {
    c.window.EnableMainButtons(false, false);
    const auto answer = c.window.ChooseSwitchedComponents(chosen);
    // Cancelling gives the buttons back and leaves the states as they were.
    if (!answer) return c.window.EnableMainButtons(true, true);
    chosen = *answer;
  }
  // Fetched only after the dialog, so a cancelled choice does not touch the shared states.
  SupportStates& states = currentStates(c, supports);
  // A sign change: picking a component again before "Zakończ" brings it
  // back, and a component the node does not fix stays 0.
  for (std::int32_t n : nodes)
    for (std::size_t i = 0; i < 6; ++i)
      if (chosen[i] != 0) {
        // The flip is made node by node: with states 1, -1 and 0 for the same component, the
        // result is -1, 1 and 0. Node numbers start at 1, hence the subtraction.
        std::int8_t& state = states[static_cast<std::size_t>(n - 1)][i];
        state = static_cast<std::int8_t>(-state);
      }
  c.window.redraw();
}

void StartRestoreSupports(BoundaryContext& c) {
  EditorState& s = c.state;
  startSwitchingPick(c, &s.flags.RestoreSupportsPending, "Wybierz potrzebne pdpory");
  const SupportStates& states = currentStates(c, filedSupports(c));
  std::vector<std::uint8_t> pickable(states.size(), 0);
  // A node can be picked when at least one of its six components is off; fully active nodes and
  // nodes without supports stay out.
  for (std::size_t i = 0; i < states.size(); ++i) pickable[i] = anyNegative(states[i]) ? 1 : 0;
  setPickableNodes(s.store, std::move(pickable));
  c.window.redraw();
}

void RestorePickedSupports(BoundaryContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(c);
  if (nodes.empty()) return;
  SupportStates& states = currentStates(c, filedSupports(c));
  // Works on a copy of the current marks, so nodes not picked in this step remain available for
  // the next one.
  std::vector<std::uint8_t> pickable = s.store.NodePickable();
  for (std::int32_t n : nodes) {
    // Only what is switched off comes back; an active component stays
    // active.
    for (std::int8_t& state : states[static_cast<std::size_t>(n - 1)])
      if (state < 0) state = 1;
    // The node has nothing left to restore, so it leaves the pick. The check guards against a mark
    // list shorter than the node count.
    if (static_cast<std::size_t>(n) <= pickable.size()) pickable[static_cast<std::size_t>(n - 1)] = 0;
  }
  setPickableNodes(s.store, std::move(pickable));
  c.window.redraw();
}

void SaveSwitchedOffSupports(BoundaryContext& c) {
  EditorState& s = c.state;
  std::vector<TSchemeSupportSwitchRec> filed;
  // The filed records are read first because the new list is composed from them and the current
  // scheme's states. If the read fails nothing is written, and the file keeps its contents.
  if (filedSwitches(c, filed))
    (void)writeSwitches(c, composeSupportSwitches(filed, s.data.CurrentScheme, s.scheme.SchemeSupportFlags));
  // Both flags are cleared, since either pick ends here, and this happens even after a failed read
  // or write so that the pick does not stay open.
  s.flags.SwitchOffSupportsPending = false;
  s.flags.RestoreSupportsPending = false;
  setLoadsToolbar(c, true);
}

void RestoreSupportsInScheme(BoundaryContext& c) {
  EditorState& s = c.state;
  prompterTopic(c, "Zostaw wszystkie");
  // Refusal leaves the states, the file and the drawing untouched.
  if (!askQuestion(c.ui, "Usunąć zmienny układ podpór?", "Tylko w tym schemacie")) return;
  // Emptying the list makes currentStates build it anew from the supports at the next switching
  // pick.
  s.scheme.SchemeSupportFlags.clear();
  std::vector<TSchemeSupportSwitchRec> filed;
  // Without a file there is nothing to rewrite, and after a failed read the write is skipped. The
  // empty states passed on stand for a current scheme with no switching.
  if (s.store.job.exists(files::kZMP.extension()) && filedSwitches(c, filed))
    (void)writeSwitches(c, composeSupportSwitches(filed, s.data.CurrentScheme, {}));
  c.window.redraw();
}

void ClearVariableSupports(BoundaryContext& c) {
  EditorState& s = c.state;
  prompterTopic(c, "Stały układ podpór");
  if (askQuestion(c.ui, "Usunąć zmienny układ podpór?", "W całym zadaniu")) {
    // Cleared before the file is removed, so if the removal fails the error is shown while the
    // memory is already empty.
    s.scheme.SchemeSupportFlags.clear();
    // The file is deleted without being read, so this also works when its records cannot be
    // loaded.
    if (s.store.job.exists(files::kZMP.extension()))
      if (Status st = s.store.job.remove(files::kZMP.extension()); !st) showError(c.ui, st.message());
  }
  c.window.redraw();
}

void ClearVariableSubsoil(BoundaryContext& c) {
  EditorState& s = c.state;
  prompterTopic(c, "Stały układ podłoża");
  if (askQuestion(c.ui, "Usunąć zmienny układ podłoża?", "W całym zadaniu")) {
    // Only the subsoil's states and its own file are affected; the switching of supports stays.
    s.scheme.SubsoilSwitchStates.clear();
    if (s.store.job.exists(files::kZMG.extension()))
      if (Status st = s.store.job.remove(files::kZMG.extension()); !st) showError(c.ui, st.message());
  }
  c.window.redraw();
}

}  // namespace tarvo

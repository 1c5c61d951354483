// The nonlinear-support commands and the rules of their dialog.

#include "vavez/properties/nonlinear_supports.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "jobfiles/bound_files.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/boundary_picks.h"
#include "vavez/properties/support_lists.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

namespace {

using K = ModelKind;

// Linear search is enough here, since the lists passed are a handful of model kinds written out in
// place.
bool oneOf(ModelKind kind, std::initializer_list<ModelKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool picked(const std::vector<std::int32_t>& nodes, std::int32_t n) {
  return std::find(nodes.begin(), nodes.end(), n) != nodes.end();
}

// Looks only at the three kind bytes, not at the component's active number, because a block stored
// with kind None still has that number set. Such a record counts as empty here.
bool anyKindSet(const TNonlinearSupportRec& r) {
  return std::any_of(r.components.begin(), r.components.end(), [](const NonlinearComponent& b) {
    return b.oneSided != 0 || b.limited != 0 || b.gap != 0;
  });
}

// .NPD as `records` (deleted when empty) with the header, marked changed,
// as one set; on failure the header in memory is put back.
bool writeNonlinearSupports(BoundaryContext& c, const std::vector<TNonlinearSupportRec>& records) {
  ModelStore& store = c.state.store;
  // The copy has to be taken before setModelChanged, otherwise putting it back after a failed
  // commit would keep the changed mark for a change that never reached the disk.
  const TJobHeaderRec before = store.header;
  store.setModelChanged();
  FileSetCommit set;
  if (records.empty()) {
    // The removal is staged only when there is a file to remove, so deleting from an already empty
    // state still commits the header alone.
    if (store.job.exists(files::kNPD.extension())) set.remove(store.job.path(files::kNPD.extension()));
  } else {
    set.replace(store.job.path(files::kNPD.extension()), encodeRecords(records));
  }
  // Staged after setModelChanged so that the header written with the records already carries the
  // mark.
  stageJobHeader(store, set);
  if (Status st = set.commit(); !st) {
    store.header = before;
    showError(c.ui, st.message());
    return false;
  }
  return true;
}

// A missing file is a normal state and gives an empty list; only a file that exists and fails to
// read gives an error status. Callers must check the status before using the list, or a failed
// read would pass for "no records".
Result<std::vector<TNonlinearSupportRec>> filedNonlinear(const ModelStore& store) {
  if (!store.job.exists(files::kNPD.extension())) return std::vector<TNonlinearSupportRec>{};
  return store.job.readAll(files::kNPD);
}

// The registered drawing routine takes precedence; with an empty slot the plain redraw keeps the
// window up to date.
void drawNonlinear(BoundaryContext& c) {
  if (c.state.propertyServices.DrawNonlinearSupports) c.state.propertyServices.DrawNonlinearSupports();
  else c.window.redraw();
}

}  // namespace

// The Z entry of `enabled` is not consulted: friction acts across the chosen direction, so what
// counts is whether a tangential component is available. For a SpaceFrame with Limited on
// component 3 and enabled {false, true, true}, xy is true and the box is offered; with {false,
// false, true} it is not.
bool frictionOffered(ModelKind model, NonlinearKind kind, int chosen, const std::array<bool, 3>& enabled) {
  const bool x = enabled[0], xy = enabled[0] || enabled[1];
  switch (kind) {
    case NonlinearKind::OneSided:
      if (oneOf(model, {K::PlaneTruss, K::PlaneFrame})) return chosen == 3 && x;
      if (oneOf(model, {K::StraightBeam, K::Axisymmetric, K::Disc})) return chosen == 2 && x;
      if (oneOf(model, {K::SpaceTruss, K::SpaceFrame, K::Solid})) return chosen == 3 && xy;
      return false;
    case NonlinearKind::Limited:
      if (oneOf(model, {K::PlaneTruss, K::StraightBeam, K::PlaneFrame, K::Axisymmetric, K::Disc}))
        return chosen == 2 && x;
      if (oneOf(model, {K::SpaceTruss, K::SpaceFrame, K::Solid})) return chosen == 3 && xy;
      return false;
    // These two kinds have no friction in any model, which matches storeNonlinearComponent
    // clearing the friction fields for them.
    case NonlinearKind::None:
    case NonlinearKind::Gap: return false;
  }
  return false;
}

int firstNonlinearComponent(const TNonlinearSupportRec& record, const ComponentFlags& supported) {
  // A defined record decides alone: if it has no active block the answer is 0, without falling
  // back to what the supports fix.
  if (record.active != 0) {
    for (std::size_t i = 0; i < 3; ++i)
      if (record.components[i].active != 0) return static_cast<int>(i) + 1;
    return 0;
  }
  // Counts the fixed translations while remembering the last one seen, so `only` means something
  // just when the count is 1. Flags {1, 0, 0} give 1, {0, 0, 1} give 3, and {1, 0, 1} give count 2
  // and therefore 0, leaving the choice to the user.
  int only = 0, count = 0;
  for (int i = 0; i < 3; ++i)
    if (supported[static_cast<std::size_t>(i)] != 0) {
      only = i + 1;
      ++count;
    }
  return count == 1 ? only : 0;
}

void storeNonlinearComponent(TNonlinearSupportRec& record, int c, const NonlinearComponentInput& input) {
  // An index outside 1..3 leaves the record untouched, which also protects the c - 1 subscript
  // below.
  if (c < 1 || c > 3) return;
  NonlinearComponent& b = record.components[static_cast<std::size_t>(c - 1)];
  // Holds the component's own number, not a plain 1; readers in this file test it only for being
  // nonzero.
  b.active = static_cast<std::uint8_t>(c);
  // All three kind bytes are assigned on every call, so at most one of them is set and a kind
  // chosen earlier cannot linger.
  b.oneSided = input.kind == NonlinearKind::OneSided;
  b.limited = input.kind == NonlinearKind::Limited;
  b.gap = input.kind == NonlinearKind::Gap;
  switch (input.kind) {
    case NonlinearKind::OneSided: b.threshold = input.limit; break;
    case NonlinearKind::Limited:
      b.upperLimit = input.capacity;
      b.lowerLimit = input.liftLimit;
      break;
    case NonlinearKind::Gap:
      b.gapStart = input.upperGap;
      b.gapEnd = input.lowerGap;
      break;
    case NonlinearKind::None: break;
  }
  // Friction belongs to the whole record, not to a block. Storing component 3 with friction 0.2
  // sets frictionKind to 3; storing component 1 afterwards without friction resets both fields to
  // 0, so the order of calls matters.
  const bool withFriction =
      input.friction && (input.kind == NonlinearKind::OneSided || input.kind == NonlinearKind::Limited);
  record.frictionKind = withFriction ? static_cast<std::uint8_t>(c) : 0;
  record.friction = withFriction ? input.coefficient : 0.0f;
}

// Forces the sign each edit requires instead of rejecting the input. In Jedn 5 becomes -5 and 0
// stays; in GranPl and LuzMi -3 becomes 3 and 0 becomes 1; in GranMi and LuzPl 3 becomes -3 and 0
// becomes -1. Mi passes through unchanged, so its lower bound applies only to stepping.
double nonlinearEnterValue(NonlinearEdit edit, double v) {
  switch (edit) {
    case NonlinearEdit::Jedn: return v > 0 ? -v : v;
    case NonlinearEdit::GranPl:
    case NonlinearEdit::LuzMi: return v == 0 ? 1 : std::fabs(v);
    case NonlinearEdit::GranMi:
    case NonlinearEdit::LuzPl: return v == 0 ? -1 : (v > 0 ? -v : v);
    case NonlinearEdit::Mi: return v;
  }
  return v;
}

double nonlinearStepValue(NonlinearEdit edit, double v, int direction, double minimumNumber) {
  const double step = edit == NonlinearEdit::Mi ? 0.1 : 1.0;
  const double r = v + direction * step;
  switch (edit) {
    // Anything above the model's smallest number snaps to 0, which keeps the value from turning
    // positive: 0 stepped up gives 1 and comes back as 0, while -1 stepped down gives -2.
    case NonlinearEdit::Jedn: return r > minimumNumber ? 0 : r;
    case NonlinearEdit::GranPl:
    // Stops at 1, so stepping down from 1 gives 0 and returns 1; the negative edits below mirror
    // this at -1.
    case NonlinearEdit::LuzMi: return std::max(r, 1.0);
    case NonlinearEdit::GranMi:
    case NonlinearEdit::LuzPl: return std::min(r, -1.0);
    case NonlinearEdit::Mi: return std::max(r, 0.1);
  }
  return r;
}

void StartNonlinearSupport(BoundaryContext& c) {
  EditorState& s = c.state;
  c.window.startPick({&s.flags.NonlinearSupportPending, PickTarget::Nodes, PickPurpose::Edit, SelectionTool::Window,
                      "Wybierz podporę"});
  c.window.EnableMainButtons(false, false);
  c.window.SetPickMenuItems(true);
  // Starts from the nodes that have a support and then clears the hidden ones, so a window pick
  // cannot take a node the user does not see. The two lists may differ in length, hence both
  // bounds in the loop.
  std::vector<std::uint8_t> pickable = supportedNodes(filedSupports(c), s.store.header.nodeCount);
  const auto& visible = s.store.NodeVisible();
  for (std::size_t i = 0; i < pickable.size() && i < visible.size(); ++i)
    if (!visible[i]) pickable[i] = 0;
  setPickableNodes(s.store, std::move(pickable));
  s.display.PokazIkonyPodpor = true;
  c.window.checkSupportIcons();
  c.window.redraw();
  c.window.drawNodePickMarks();
}

void EditNonlinearSupport(BoundaryContext& c) {
  EditorState& s = c.state;
  // A reference to the editor's own work record, which outlives this call. When none of the picked
  // nodes has a record, the dialog therefore opens with the values of the previous edit.
  TNonlinearSupportRec& work = s.data.CurrentNonlinearSupport;
  const std::vector<std::int32_t> nodes = pickedNodes(c);
  if (nodes.empty()) return;
  auto filed = filedNonlinear(s.store);
  if (!filed) return showError(c.ui, filed.status().message());
  // Without a file no support is defined any more, so values left from earlier edits are dropped.
  if (!s.store.job.exists(files::kNPD.extension())) work = {};
  // With several picked nodes on file, the last matching record in file order fills the dialog.
  for (const TNonlinearSupportRec& r : *filed)
    if (picked(nodes, r.node)) work = r;

  c.window.redraw();
  NonlinearSupportRequest request;
  request.kind = s.store.header.kind();
  request.supported = pickedSupportComponents(filedSupports(c), nodes);
  request.record = work;
  request.minimumNumber = s.store.header.minimumNumber;
  // The dialog works on the request's copy; cancelling gives an empty answer and nothing is stored
  // or written.
  const auto answer = c.window.EditNonlinearSupport(request);
  if (answer) {
    work = *answer;
    // An answer with no kind set is kept as the work record but leaves the file as it is; records
    // are deleted through FinishNonlinearSupportPick.
    if (anyKindSet(work)) {
      // The list is moved out, so `filed` must not be read after this point.
      std::vector<TNonlinearSupportRec> records = std::move(*filed);
      std::set<std::int32_t> done;
      // First pass updates records in place, second pass appends the rest. With nodes 4 and 7
      // picked and only 4 on file, record 4 is changed and enters `done`, then a new record for 7
      // is added. Only the first record of a node is updated.
      for (TNonlinearSupportRec& r : records) {
        if (!picked(nodes, r.node) || done.count(r.node)) continue;
        r.active = 1;
        r.components = work.components;
        r.frictionKind = work.frictionKind;
        r.friction = work.friction;
        done.insert(r.node);
      }
      for (std::int32_t n : nodes) {
        if (done.count(n)) continue;
        // The work record may have been loaded from another node, so the node number must be set
        // after the copy.
        TNonlinearSupportRec r = work;
        r.node = n;
        r.active = 1;
        records.push_back(r);
      }
      (void)writeNonlinearSupports(c, records);
    }
  }
  drawNonlinear(c);
}

void StartNonlinearSupportReadout(BoundaryContext& c, bool remove) {
  EditorState& s = c.state;
  // One routine serves both commands; the flag chosen here tells the later step which pick is
  // running.
  bool* flag = remove ? &s.flags.NonlinearSupportPickPending : &s.flags.NonlinearSupportReadoutPending;
  c.window.startPick({flag, PickTarget::Nodes, remove ? PickPurpose::Edit : PickPurpose::Readout,
                      SelectionTool::Window, "Wybierz podporę"});
  c.window.EnableMainButtons(false, true);
  c.window.SetPickMenuItems(true);
  // A negative count is clamped before the conversion, which would otherwise turn it into an
  // enormous size.
  std::vector<std::uint8_t> pickable(static_cast<std::size_t>(std::max(s.store.header.nodeCount, 0)), 0);
  auto filed = filedNonlinear(s.store);
  // After a failed read the pick still starts, but with no node selectable.
  if (!filed) showError(c.ui, filed.status().message());
  else
    for (const TNonlinearSupportRec& r : *filed)
      if (r.active != 0 && r.node >= 1 && static_cast<std::size_t>(r.node) <= pickable.size())
        pickable[static_cast<std::size_t>(r.node - 1)] = 1;
  setPickableNodes(s.store, std::move(pickable));
  s.display.PokazIkonyPodpor = true;
  c.window.checkSupportIcons();
  c.window.redraw();
}

void FinishNonlinearSupportPick(BoundaryContext& c) {
  EditorState& s = c.state;
  const std::vector<std::int32_t> nodes = pickedNodes(c);
  if (nodes.empty()) return;
  auto filed = filedNonlinear(s.store);
  if (!filed) return showError(c.ui, filed.status().message());
  // Records with active 0 were not offered for picking, so they are kept even when their node is
  // among the picked ones.
  std::vector<TNonlinearSupportRec> kept;
  for (const TNonlinearSupportRec& r : *filed)
    if (r.active == 0 || !picked(nodes, r.node)) kept.push_back(r);
  // Equal sizes mean nothing was dropped; skipping the write then avoids marking the model as
  // changed. If nothing is kept, the file itself goes.
  if (kept.size() != filed->size()) (void)writeNonlinearSupports(c, kept);
  c.window.redraw();
}

}  // namespace tarvo

/*
 * Collects picked bars into numbered groups and turns each group's line loads into a scheme of its
 * own; a separate command multiplies one kind of load by a factor. A pick writes its number into
 * the group array, a join merges the latest number into the one before, and finishing passes the
 * array and the editor's load list to the writer, then closes the scheme. The readout marks double
 * as the sign that a distribution is running, so they must be empty when one starts.
 */
#include "vavez/loads/load_distribution.h"

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "vavez/loads/load_distribution_files.h"
#include "vavez/loads/scheme_files.h"
#include "vavez/loads/scheme_scaling.h"

namespace tarvo {

namespace {

// Bars count from 1, the array from 0. An empty array, as when no line loads are distributed,
// makes every bar invalid.
bool validBar(const std::vector<std::int32_t>& groups, std::int32_t bar) {
  return bar >= 1 && static_cast<std::size_t>(bar) <= groups.size();
}

// The picked bars leave the pick: every bar is in one group at most.
void makeUnpickable(ModelStore& store, const std::vector<std::int32_t>& bars) {
  std::vector<std::uint8_t> flags = store.BarPickable();
  for (std::int32_t bar : bars)
    if (bar >= 1 && static_cast<std::size_t>(bar) <= flags.size()) flags[static_cast<std::size_t>(bar - 1)] = 0;
  store.setElementFlags({store.NodeVisible(), store.BarVisible(), store.NodePickable(), std::move(flags)});
}

// The start of a distribution clears the labels and every group pick adds
// one, so groups without labels were left by a distribution that ended
// without "Zakończ" and belong to no scheme now.
LoadDistributionState& currentDistribution(DistributionContext& c) {
  LoadDistributionState& d = c.memory.distribution;
  if (c.state.pickData.ReadoutMarks.empty()) d = {};
  return d;
}

}  // namespace

void AssignDistributionGroup(DistributionContext& c) {
  EditorState& s = c.state;
  LoadDistributionState& d = currentDistribution(c);
  if (s.selectionServices.ApplySelectionTool) s.selectionServices.ApplySelectionTool();
  const std::vector<std::int32_t> picked = s.pick.PickedItems;
  // An empty pick must stop before the count rises, or it would produce a scheme without line
  // loads.
  if (picked.empty()) return;
  if (d.GroupCount == 0) {
    // The bars' groups exist where bar line loads are distributed.
    d = {};
    // Kinds numbered up to 6 get the array at once, a solid model only when its scheme holds bar
    // line loads. Otherwise it stays empty: picks are counted and labelled, but finishing writes
    // nothing.
    const ModelKind kind = s.store.header.kind();
    const bool bars = static_cast<int>(kind) <= 6 || (kind == ModelKind::Solid && !s.scheme.SchemeBeamLineLoads.empty());
    if (bars) d.DistributionGroups.assign(s.store.BarTable().size(), 0);
  }
  ++d.GroupCount;
  // The label stands at the centre of the picked bars' screen box.
  int minX = 32000, minY = 32000, maxX = 0, maxY = 0;
  const bool lineLoads = !d.DistributionGroups.empty();
  for (std::int32_t bar : picked) {
    if (!validBar(d.DistributionGroups, bar)) continue;
    d.DistributionGroups[static_cast<std::size_t>(bar - 1)] = d.GroupCount;
    const auto& mids = s.view.BarMidPoints;
    if (static_cast<std::size_t>(bar) > mids.size()) continue;
    const ScreenPoint p = mids[static_cast<std::size_t>(bar - 1)];
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  if (lineLoads) makeUnpickable(s.store, picked);
  d.LastGroupPick = picked;
  ReadoutMark label;
  label.second = d.GroupCount;
  // Midpoints (100, 40) and (300, 200) put the label at (200, 120).
  if (lineLoads) label.point = {(minX + maxX) / 2, (minY + maxY) / 2};
  // The mark also keeps the distribution alive, because currentDistribution resets the state when
  // it finds none.
  s.pickData.ReadoutMarks.push_back(label);
  c.dialogs.popupGroupMenu(d.GroupCount);
  c.window.redraw();
}

// With three groups, a join lowers the count to 2 and gives the last label and its bars that
// number; the next pick becomes group 3 again.
void JoinLastDistributionGroup(DistributionContext& c) {
  EditorState& s = c.state;
  LoadDistributionState& d = c.memory.distribution;
  // A pick joins its predecessor once: a second join would leave its bars
  // in a group above the count, which would write them over a later scheme.
  if (d.GroupCount < 2 || d.LastGroupPick.empty()) return;
  --d.GroupCount;
  if (!s.pickData.ReadoutMarks.empty()) s.pickData.ReadoutMarks.back().second = d.GroupCount;
  for (std::int32_t bar : d.LastGroupPick)
    if (validBar(d.DistributionGroups, bar)) d.DistributionGroups[static_cast<std::size_t>(bar - 1)] = d.GroupCount;
  d.LastGroupPick.clear();
  c.window.redraw();
}

void FinishLoadDistribution(DistributionContext& c) {
  EditorState& s = c.state;
  LoadDistributionState& d = currentDistribution(c);
  const bool lineLoads = !d.DistributionGroups.empty();
  if (d.GroupCount > 0 && lineLoads) {
    // This copy stays fixed during the loop, so the rest shares one number: after two groups it is
    // 3.
    std::int32_t groups = d.GroupCount;
    // The loaded bars nobody picked form the last group.
    bool rest = false;
    const auto& pickable = s.store.BarPickable();
    for (const TLineLoadRec& l : s.scheme.SchemeBeamLineLoads) {
      if (!validBar(d.DistributionGroups, l.bar)) continue;
      const auto b = static_cast<std::size_t>(l.bar - 1);
      // A bar with several loads is numbered at the first and skipped afterwards. Loaded bars that
      // cannot be picked keep 0, which the writer takes as group 1, so their loads stay in the
      // original scheme.
      if (d.DistributionGroups[b] != 0 || b >= pickable.size() || !pickable[b]) continue;
      d.DistributionGroups[b] = groups + 1;
      rest = true;
    }
    if (rest) ++groups;
    const DistributedScheme what{s.data.CurrentScheme, groups, &s.scheme.SchemeBeamLineLoads, &d.DistributionGroups};
    if (Status st = writeLoadDistribution(s.store.job, s.store.header, what); !st) showError(c.ui, st.message());
  }
  // The reset has to follow the write, which reads the groups through a pointer into this state. A
  // failed write is reported, but the scheme is closed all the same.
  d = {};
  clearSchemeLists(s.scheme);
  s.scheme.SchemeChanged = false;
  s.data.CurrentScheme = 0;
  c.window.setSchemeNumberLabel("");
  c.window.setWindowCaption(c.window.startCaption());
  c.window.setLoadsButtonPurple(s.store.header.schemeCount > 0);
}

void ScaleSchemeLoads(DistributionContext& c, int code) {
  EditorState& s = c.state;
  double& factor = c.memory.ScaleFactor;
  const char* what = code == 4 ? "temperatury" : code == 5 ? "przyrostu T" : code == 6 ? "skurczu" : "obciążenia";
  // The factor lives in the memory, so a 0 entered last time is still here and becomes 1 before it
  // is offered.
  if (factor == 0) factor = 1;
  c.window.EnableMainButtons(false, false);
  const auto answer = c.dialogs.askScaleFactor(what, factor);
  factor = answer ? *answer : 1;
  if (answer)
    if (Status st = writeJobHeader(s.store.job.path("OGL"), s.store.header); !st) showError(c.ui, st.message());
  c.window.EnableMainButtons(true, true);
  if (factor == 0) {
    showWarning(c.ui, "Mnożnik nie może być zerem");
    return;
  }
  if (factor == 1) return;
  if (code < 1 || code > 8 || code == 3) return;
  if (Status st = scaleSchemeKind(s.store.job, s.scheme, static_cast<ScaledKind>(code), factor); !st)
    showError(c.ui, st.message());
}

void registerDistributionSlots(LoadServices& l, const DistributionRunner& run) {
  // Each slot keeps a copy of the runner and gets its context from it at call time, so no context
  // is stored.
  const auto slot = [run](void (*routine)(DistributionContext&)) {
    return [run, routine] { run([routine](DistributionContext& c) { routine(c); }); };
  };
  l.AssignDistributionGroup = slot(AssignDistributionGroup);
  l.JoinLastDistributionGroup = slot(JoinLastDistributionGroup);
  l.FinishLoadDistribution = slot(FinishLoadDistribution);
  l.ScaleSchemeLoads = [run](int code) { run([code](DistributionContext& c) { ScaleSchemeLoads(c, code); }); };
}

}  // namespace tarvo

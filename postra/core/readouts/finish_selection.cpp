/*
 * Ends a pick by turning the picked items into lasting read-out places and choosing what is shown
 * next. FinishSelection applies the tool, finds the pending read-out in kReadouts, lets addPlaces
 * append to ReadoutPlaces and then runs the follow-up that readoutFollowUp selects. The places
 * stay in the state between picks, whereas PickedItems is emptied at the end of each one.
 * Follow-ups may change both lists, so the result of the pick is recorded before they run.
 */
#include "postra/core/readouts/finish_selection.h"

#include <array>

#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/readout_lists.h"
#include "postra/core/state/pick_protocol.h"

namespace tarvo {

namespace {

using I = ModeItem;

// Ties a pending action to its menu and its options. The options are a pointer to member, so the
// constant table can be applied to whichever state is passed in.
struct ReadoutRow {
  PendingAction action;
  ResultMenu menu;
  TReadoutOptionsRec ReadoutOptionsSet::*options;
};

// The read-outs in the order their options are looked up.
constexpr std::array<ReadoutRow, 5> kReadouts = {{
    {PendingAction::DeflectionReadout, ResultMenu::Deflections, &ReadoutOptionsSet::deflections},
    {PendingAction::ForceReadout, ResultMenu::Forces, &ReadoutOptionsSet::forces},
    {PendingAction::StressReadout, ResultMenu::Stresses, &ReadoutOptionsSet::stresses},
    {PendingAction::ReactionReadout, ResultMenu::Reactions, &ReadoutOptionsSet::reactions},
    {PendingAction::SubgradeReadout, ResultMenu::Subgrade, &ReadoutOptionsSet::subgrade},
}};

// Returns null for an action outside the table. The callers dereference the result directly, which
// holds because they pass only what pendingReadout took from the same table.
const ReadoutRow* rowOf(PendingAction action) {
  for (const ReadoutRow& r : kReadouts)
    if (r.action == action) return &r;
  return nullptr;
}

bool stacked(PendingAction a) {
  return a == PendingAction::DeflectionReadout || a == PendingAction::ForceReadout || a == PendingAction::StressReadout;
}

// The node a place stands at: its own, or the bar end it lies exactly on.
std::int32_t placePoint(const ResultsState& s, const TReadoutPlaceRec& p) {
  if (p.node != 0) return p.node;
  if (p.bar < 1 || static_cast<std::size_t>(p.bar) > s.model.CalcBars.size()) return 0;
  const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(p.bar) - 1];
  // The comparison is exact: a position of 0.001 is inside the bar and yields 0, meaning no node.
  if (p.position == 0) return b.firstNode;
  if (p.position == 1) return b.secondNode;
  return 0;
}

// Nodes with different numbers still match when their coordinates are exactly equal; there is no
// tolerance. Equal numbers match before the range check, so two zeros would match as well.
bool samePoint(const ResultsState& s, std::int32_t a, std::int32_t b) {
  if (a == b) return true;
  const auto& nodes = s.model.CalcNodes;
  if (a < 1 || b < 1 || static_cast<std::size_t>(a) > nodes.size() || static_cast<std::size_t>(b) > nodes.size())
    return false;
  const Vec3 p = nodes[static_cast<std::size_t>(a) - 1], q = nodes[static_cast<std::size_t>(b) - 1];
  return p.x == q.x && p.y == q.y && p.z == q.z;
}

// Gives each place the number of earlier places at the same point. Places at nodes 4, 7, 4, 4 get
// 0, 0, 1, 2. All indices are counted afresh, so the result does not depend on earlier finishes.
// Places without a node are excluded by the test for 0, as samePoint would otherwise treat them
// all as one point.
void stackPlaces(ResultsState& s) {
  auto& places = s.later.ReadoutPlaces;
  std::vector<std::int32_t> points(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    places[i].stackingIndex = 0;
    points[i] = placePoint(s, places[i]);
  }
  for (std::size_t j = 0; j < places.size(); ++j)
    for (std::size_t i = 0; i < j; ++i)
      if (points[i] != 0 && points[j] != 0 && samePoint(s, points[i], points[j])) ++places[j].stackingIndex;
}

void addPlaces(ResultsState& s, const ReadoutRow& row) {
  // A copy, so that switching off valueAtNode for the subgrade affects this pick and not the
  // stored options.
  TReadoutOptionsRec options = s.later.readoutOptions.*row.options;
  if (row.action == PendingAction::SubgradeReadout) options.valueAtNode = false;
  auto& places = s.later.ReadoutPlaces;
  auto& picked = s.pick.PickedItems;
  const int kind = static_cast<int>(s.JobHeader.kind());
  // An empty window pick is treated as a click on a bar, for kinds below 7 only.
  if (picked.empty() && s.later.selectionTool == static_cast<int>(SelectionTool::Window) && kind < 7) {
    const BarAtClick hit = FindBarAtClick(s, options);
    if (hit.bar == 0) return;
    TReadoutPlaceRec place{0, hit.bar, hit.position, 0};
    // At an exact bar end the place receives the node as well and keeps its bar.
    if (options.valueAtNode) {
      const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(hit.bar) - 1];
      if (hit.position == 0) place.node = b.firstNode;
      if (hit.position == 1) place.node = b.secondNode;
    }
    places.push_back(place);
    // The bar is entered as picked so that FinishSelection sees a hit and counts one item.
    picked = {hit.bar};
    return;
  }
  const bool forces = row.action == PendingAction::ForceReadout;
  const bool forcesOrStresses = forces || row.action == PendingAction::StressReadout;
  for (std::int32_t item : picked) {
    // In this mode the picked number is a bar. The test must come before the next branch, which
    // would take it for a node.
    if (forces && options.mode == kZeroPointMode) {
      places.push_back({0, item, 0, 0});
    } else if (forcesOrStresses && kind > 2) {
      // A node alone does not say which bar's values are meant, so every bar ending there gets its
      // own place: a node where three bars meet adds three.
      for (std::size_t j = 0; j < s.model.CalcBars.size(); ++j) {
        const TBarRec& b = s.model.CalcBars[j];
        if (b.firstNode == item || b.secondNode == item) places.push_back({item, static_cast<std::int32_t>(j + 1), 0, 0});
      }
    } else if (s.pick.PickNodes) {
      places.push_back({item, 0, 0, 0});
    } else {
      places.push_back({0, item, 0, 0});
    }
  }
}

void runFollowUp(ResultsState& s, ResultsContext& c, ReadoutFollowUp f) {
  switch (f) {
    case ReadoutFollowUp::None: break;
    case ReadoutFollowUp::AllVariantDeflections: ListAllVariantDeflections(s, c); break;
    case ReadoutFollowUp::FullForceReadout: FullForceReadout(s, c); break;
    case ReadoutFollowUp::FullForceList: FullForceList(s, c); break;
    case ReadoutFollowUp::FullStressList: FullStressList(s, c); break;
    case ReadoutFollowUp::FullReactionReadout: ListFullReactionReadout(s, c); break;
    case ReadoutFollowUp::ReactionValues: ListReactionValues(s, c); break;
    case ReadoutFollowUp::SubgradeValues: ListSubgradeValues(s, c); break;
    case ReadoutFollowUp::GoverningVariants: ShowGoverningVariants(s, c); break;
  }
}

}  // namespace

std::optional<PendingAction> pendingReadout(const ResultsState& state) {
  for (const ReadoutRow& r : kReadouts)
    if (isPending(state, r.action)) return r.action;
  return std::nullopt;
}

// Chooses the follow-up without changing the state. A full list or full read-out takes precedence,
// and the governing variants are considered only when none applies. With the short menu, or with
// no read-out pending, there is no follow-up.
ReadoutFollowUp readoutFollowUp(const ResultsState& state, std::size_t pickedCount) {
  const auto pending = pendingReadout(state);
  if (!pending || !state.options.fullMenu) return ReadoutFollowUp::None;
  const TReadoutOptionsRec& o = state.later.readoutOptions.*rowOf(*pending)->options;
  const bool places = !state.later.ReadoutPlaces.empty();
  using F = ReadoutFollowUp;
  switch (*pending) {
    case PendingAction::DeflectionReadout:
      if (o.fullList) return F::AllVariantDeflections;
      break;
    case PendingAction::ForceReadout:
      if (o.mode == kFullReadoutMode && places) return F::FullForceReadout;
      if (o.mode < kFullReadoutMode && o.fullList) return F::FullForceList;
      break;
    case PendingAction::StressReadout:
      if (o.fullList) return F::FullStressList;
      break;
    case PendingAction::ReactionReadout:
      if (o.mode == kFullReadoutMode && places) return F::FullReactionReadout;
      if (o.mode < kFullReadoutMode && o.fullList) return F::ReactionValues;
      break;
    case PendingAction::SubgradeReadout:
      // With the full list ticked this case always returns, so kinds from 7 up get no follow-up at
      // all, not even the governing variants.
      if (o.fullList) return static_cast<int>(state.JobHeader.kind()) < 7 ? F::SubgradeValues : F::None;
      break;
    default: break;
  }
  // Governing variants need a single picked item, a zero first entry in CurrentVariant and the
  // Summation rule.
  if (pickedCount != 1 || state.variants.CurrentVariant[0] != 0 || state.options.envelopeRule != EnvelopeRule::Summation)
    return F::None;
  // The forces' menu item stands in for the dialog's flag only where it is
  // offered (trusses); elsewhere the flag the read-out's dialog set holds.
  bool governing = o.variableVariants;
  if (*pending == PendingAction::ForceReadout) {
    const ModeMenuItem& item = state.resultMenus.item(ResultMenu::Forces, ModeItem::WarZmienne);
    if (item.visible) governing = item.checked;
  }
  return governing ? F::GoverningVariants : F::None;
}

void FinishSelection(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  LaterSubsystemValues& later = state.later;
  auto& picked = state.pick.PickedItems;
  // Whether the pick hit anything, taken before a follow-up list, which
  // fills and empties the picked items for its own rows.
  bool nothingPicked = picked.empty();
  if (isPending(state, PendingAction::CoordinateReadout)) {
    later.CoordinateReadouts.insert(later.CoordinateReadouts.end(), picked.begin(), picked.end());
    state.drawing.checks.coordinates = true;
  } else if (const auto pending = pendingReadout(state)) {
    const ReadoutRow& row = *rowOf(*pending);
    addPlaces(state, row);
    // Taken again because addPlaces may have found a bar under the click and entered it in the
    // picked items.
    nothingPicked = picked.empty();
    if (stacked(*pending)) {
      stackPlaces(state);
    } else {
      // The indices are cleared on all places, including those left by a previous stacked
      // read-out.
      for (TReadoutPlaceRec& p : later.ReadoutPlaces) p.stackingIndex = 0;
    }
    if (!later.ReadoutPlaces.empty() || !state.WallNodes.empty()) {
      state.resultMenus.item(row.menu, I::StareOdczyty).checked = true;
      runFollowUp(state, context, readoutFollowUp(state, picked.size()));
    }
  }
  // The first finish after "Zakończ" that picks nothing discards the old
  // read-outs; any other pick of a read-out that hits nothing says so, or
  // the user could not tell a miss from a read-out still to come.
  if (nothingPicked && !later.ReadoutPlaces.empty() && later.ReadoutFinishCount == 0) {
    later.ReadoutPlaces.clear();
  } else if (nothingPicked && pendingReadout(state) && state.WallNodes.empty()) {
    showInformation(context.ui, kNothingAtPick);
  }
  context.view.repaint();
  picked.clear();
  ++later.ReadoutFinishCount;
}

// One place record holds both points: the first number goes in the node field and the second in
// the bar field, which here is not a bar. Nothing is added until two points with nonzero numbers
// exist.
void AddDistanceReadout(ResultsState& state, ResultsContext& context) {
  const auto& points = state.picture.view.PickPoints;
  if (points.size() < 2 || points[0].number == 0 || points[1].number == 0) return;
  state.later.ReadoutPlaces.push_back({points[0].number, points[1].number, 0, 0});
  context.view.repaint();
}

}  // namespace tarvo

/*
 * Starts the node picks for reading, listing and charting support reactions, and builds the result
 * lists from the picked nodes or from the read-out places. The start functions register a pending
 * action through startPick and then narrow the pickable nodes to supports, an order that matters
 * because choosing a path tool can rewrite the same table. The list functions fill the shared row
 * buffers of the list state in step with the node numbers, set a list flag while the view shows
 * the list, and drop the consumed pick or places only if the view reports success. Nodes are
 * numbered from 1 and support records from 0; supportRecordOfNode links the two.
 */
#include "postra/core/readouts/reaction_commands.h"

#include <cmath>

#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/readouts/readout_labels.h"
#include "postra/core/results/model_scale.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/result_modes.h"

namespace tarvo {

namespace {

// One bit per tool number, so that several tools can be joined with | into the offeredTools mask.
unsigned toolBit(SelectionTool t) { return 1u << static_cast<unsigned>(t); }

// The header's count is capped by the filled part of the table, so loops up to this count can
// index ShownReactions without a further check.
std::size_t supportCount(const ResultsState& s) {
  return std::min<std::size_t>(countOf(s.JobHeader.elasticSupportCount), s.shown.ShownReactions.size());
}

// Straight-line distance between two nodes numbered from 1; a number outside CalcNodes gives 0,
// which adds nothing to a running path length.
double distanceBetween(const ResultsState& s, std::int32_t a, std::int32_t b) {
  const auto& nodes = s.model.CalcNodes;
  if (a < 1 || b < 1 || static_cast<std::size_t>(a) > nodes.size() || static_cast<std::size_t>(b) > nodes.size())
    return 0;
  const Vec3 d = nodes[static_cast<std::size_t>(a) - 1] - nodes[static_cast<std::size_t>(b) - 1];
  return std::sqrt(dot(d, d));
}

// Only support nodes are picked; in a variant a support whose record fixes
// no direction there (switched off) is left out.
void makeSupportNodesPickable(ResultsState& s) {
  auto& m = s.model;
  const std::vector<std::uint8_t> shown = m.NodeVisible;
  // The table is filled with zeros rather than emptied: the pick routines read an entry beyond the
  // table's end as pickable, so an empty table would let every node through.
  m.NodePickable.assign(m.CalcNodes.size(), 0);
  const bool variant = !envelopeShown(s);
  const auto& table = s.shown.ShownReactions;
  for (std::size_t r = 0; r < supportCount(s); ++r) {
    const int k = m.calcNodeOf(table[r].node);
    if (k < 0 || static_cast<std::size_t>(k) >= m.NodePickable.size()) continue;
    // A node beyond the end of the visibility table counts as shown, the same reading the pick
    // routines use.
    if (static_cast<std::size_t>(k) < shown.size() && shown[static_cast<std::size_t>(k)] == 0) continue;
    bool active = false;
    for (std::uint8_t f : table[r].states) active = active || f != 0;
    // Under the envelope a support without any fixed direction in its record stays pickable; only
    // a single variant leaves it out.
    if (variant && !active) continue;
    m.NodePickable[static_cast<std::size_t>(k)] = 1;
  }
}

bool anyOf(const std::array<bool, 6>& f) {
  for (bool b : f)
    if (b) return true;
  return false;
}

// The record's reactions in the axes the read-out asks for: stored in the
// support's axes, turned into the global ones unless the nodal axes are
// chosen.
Values6 inChosenAxes(const ResultsState& s, const TReactionRec& record, const Values6& stored, bool nodal) {
  const SupportAxes support = supportAxesOf(s, record);
  if (!support.own || nodal) return stored;
  // The support's axes turn global components into local ones, so the transposed matrix passed to
  // toLocal turns them back. Forces (0..2) and moments (3..5) are separate vectors and are turned
  // separately.
  const Mat3 toGlobal = transpose(support.axes);
  const Vec3 f = toLocal(toGlobal, {stored[0], stored[1], stored[2]});
  const Vec3 m = toLocal(toGlobal, {stored[3], stored[4], stored[5]});
  return {f.x, f.y, f.z, m.x, m.y, m.z};
}

// A value of variant m (0-based) in the value list. Each variant's stored
// value is scaled once: by the variant menu's rule while a variant is
// shown, by the envelope's rule ("Obliczeniowe": factor and load
// multiplier; characteristic values as stored) while the envelope is.
double listedVariantValue(const ResultsState& s, double x, std::size_t m) {
  const VariantInputs& v = s.variants;
  // A variant without an entry in a factor table gets 1.0, which leaves its value unscaled.
  auto at = [&](const std::vector<double>& f) { return m < f.size() ? f[m] : 1.0; };
  // The sign of the value selects the factor; zero takes the minus factor, which makes no
  // difference to the product. With x = 10, a plus factor of 1.5 and a load multiplier of 2, a
  // shown variant with design values lists 15, and the envelope in Design mode lists 30.
  const double factor = at(x > 0 ? v.PlusFactors : v.MinusFactors);
  if (!envelopeShown(s)) return s.options.designValues ? x * factor : x;
  return s.options.envelopeMode == EnvelopeMode::Design ? x * factor * at(v.LoadMultipliers) : x;
}

void endList(ResultsState& s, ListKind kind) {
  s.lists.setFlag(kind, false);
}

}  // namespace

// Finds the first record whose support stands at the node, by a linear scan. calcNodeOf counts
// from 0 and picked nodes from 1, hence the + 1. The index returned also serves as the record's
// offset within each variant's block of the reaction file.
std::optional<std::size_t> supportRecordOfNode(const ResultsState& s, std::int32_t node) {
  const auto& table = s.shown.ShownReactions;
  for (std::size_t r = 0; r < supportCount(s); ++r)
    if (s.model.calcNodeOf(table[r].node) + 1 == node) return r;
  return std::nullopt;
}

// Takes running distances along the path and gives each node half of the gap to each neighbour;
// the end nodes have one neighbour only. Distances 0, 2, 5 give 1, 2.5 and 1.5, which add up to
// the whole length of 5. Fewer than two nodes give zeros, which the caller must not divide by.
std::vector<double> tributaryLengths(const std::vector<double>& d) {
  const std::size_t n = d.size();
  std::vector<double> out(n, 0.0);
  if (n < 2) return out;
  out[0] = (d[1] - d[0]) / 2;
  out[n - 1] = (d[n - 1] - d[n - 2]) / 2;
  for (std::size_t k = 1; k + 1 < n; ++k) out[k] = (d[k + 1] - d[k - 1]) / 2;
  return out;
}

std::string reactionListTitle(const ResultsState& s) {
  std::string title = "Lista reakcji";
  if (!envelopeShown(s)) return title;
  switch (s.options.envelopeExtent) {
    case EnvelopeExtent::Together: return title + " (MAX/MIN)";
    case EnvelopeExtent::OnlyMaximum: return title + " (MAX)";
    case EnvelopeExtent::OnlyMinimum: return title + " (MIN)";
  }
  return title;
}

void StartReactionReadout(ResultsState& state, ResultsContext& context) {
  TReadoutOptionsRec& options = state.later.readoutOptions.reactions;
  if (state.options.fullMenu) {
    // With no component chosen yet, the dialog opens with the components marked in
    // FixedComponentMask; an earlier choice is kept.
    if (!anyOf(options.components))
      for (std::size_t c = 0; c < 6; ++c) options.components[c] = state.model.FixedComponentMask[c] != 0;
    state.panel.enableMainButtons(false, false);
    // A cancelled dialog leaves before startPick, so only the main buttons have to be restored.
    if (!context.view.showOptionsDialog(OptionsDialog::ReactionReadout)) {
      state.panel.enableMainButtons(true, true);
      context.view.panelChanged();
      return;
    }
  } else {
    SetReactionComponentMask(state);
  }
  startPick(state, context, PendingAction::ReactionReadout, PickTarget::Nodes, "Odczyt reakcji - wybierz węzły");
  makeSupportNodesPickable(state);
  if (state.pick.wallAverages) {
    SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  } else {
    SetSelectionMode(state, static_cast<int>(SelectionTool::Window));
  }
  context.view.repaint();
}

void StartReactionList(ResultsState& state, ResultsContext& context) {
  context.view.showPrompterTopic("Reakcje/Lista", false);
  state.panel.enableMainButtons(false, false);
  // The flag is already up while the options dialog is open, so the cancel branch has to lower it
  // again along with restoring the buttons.
  state.pick.flag(PendingAction::ReactionList) = true;
  if (state.options.fullMenu && !context.view.showOptionsDialog(OptionsDialog::ReactionList)) {
    state.pick.flag(PendingAction::ReactionList) = false;
    state.panel.enableMainButtons(true, true);
    context.view.panelChanged();
    return;
  }
  const TListProfileRec& o = state.lists.ReactionListOptions;
  // The order of the picked nodes makes the distances and the averages:
  // the window, which picks in no order, is not offered then.
  const bool ordered = state.options.fullMenu && (o.distanceKind != 0 || o.middle);
  startPick(state, context, PendingAction::ReactionList, PickTarget::Nodes, "Lista reakcji - wybierz węzły");
  makeSupportNodesPickable(state);
  // With this set, a window pick also tests the nodes at their undeformed places, even when the
  // deformed line is shown.
  state.pick.FinishAfterDispatch = true;
  if (ordered) {
    state.later.offeredTools = toolBit(SelectionTool::Segment) | toolBit(SelectionTool::Polyline) |
                               toolBit(SelectionTool::Arc) | toolBit(SelectionTool::Polygon);
    SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
    // For job kinds below 7, choosing a path tool refills NodePickable with the end nodes of all
    // shown bars, so the restriction to supports has to be applied again afterwards.
    makeSupportNodesPickable(state);
  }
  context.view.panelChanged();
  context.view.repaint();
}

void ListReactions(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  listReactionsOfPickedItems(state, context);
}

void listReactionsOfPickedItems(ResultsState& state, ResultsContext& context) {
  const auto& picked = state.pick.PickedItems;
  if (picked.empty()) {
    state.panel.enableMainButtons(true, true);
    context.view.panelChanged();
    return;
  }
  // A working copy: without the full menu it is replaced by a default profile with the fixed
  // components in nodal axes, and the user's stored options stay as they were.
  TListProfileRec options = state.lists.ReactionListOptions;
  if (!state.options.fullMenu) {
    options = TListProfileRec{};
    for (std::size_t c = 0; c < 6; ++c) options.components[c] = state.model.FixedComponentMask[c] != 0;
    options.nodalSystems = true;
  }
  state.later.LastListItems = picked;
  ListState& l = state.lists;
  l.freeBuffers();
  l.ListSums = {};
  const bool envelope = envelopeShown(state);
  const EnvelopeExtent extent = state.options.envelopeExtent;
  for (std::size_t k = 0; k < picked.size(); ++k) {
    const double step = k == 0 ? 0 : distanceBetween(state, picked[k - 1], picked[k]);
    // Running distance along the picks in their picked order: steps of 2 and 3 give 0, 2, 5.
    // tributaryLengths works on these sums, not on the steps.
    l.ListPathDistances.push_back(k == 0 ? 0 : l.ListPathDistances.back() + step);
    l.ListNumbers.push_back(picked[k]);
    Values6 max{}, min{};
    // A picked node without a support record keeps zero values but still gets its row, so rows,
    // numbers and distances share one index.
    if (const auto record = supportRecordOfNode(state, picked[k])) {
      const SupportAxes support = supportAxesOf(state, state.shown.ShownReactions[*record]);
      const Mat3 toGlobal = transpose(support.axes);
      if (Status st = GetNodeReactions(state, support.own && !options.nodalSystems ? &toGlobal : nullptr, *record,
                                       max, min);
          !st) {
        l.freeBuffers();
        showError(context.ui, st.message());
        return;
      }
    }
    ListValues first{}, second{};
    // The first row holds the maxima, or the variant's values, except when the envelope shows
    // minima only. The second row stays zero unless both extremes are listed together.
    const Values6& upper = envelope && extent == EnvelopeExtent::OnlyMinimum ? min : max;
    for (std::size_t c = 0; c < 6; ++c) first[c] = upper[c];
    if (envelope && extent == EnvelopeExtent::Together)
      for (std::size_t c = 0; c < 6; ++c) second[c] = min[c];
    l.ListRowsMax.push_back(first);
    l.ListRowsMin.push_back(second);
    for (std::size_t c = 0; c < 6; ++c) {
      // Sums are gathered before the division by tributary lengths below, so they remain totals of
      // the undivided reactions. Entries 0..5 add up the maxima and 6..11 the minima, the latter
      // only under the envelope.
      l.ListSums[c] += max[c];
      if (envelope) l.ListSums[6 + c] += min[c];
    }
  }
  if (options.intermediate) {
    // Every row is divided or none: one table never mixes kN with kN/m
    // under one head.
    const std::vector<double> lengths = tributaryLengths(l.ListPathDistances);
    bool positive = true;
    // A length of zero arises when just one node is picked, or when the first two or last two
    // picks lie at the same place. The stored option is then switched off before the list is
    // shown, so it no longer asks for divided values.
    for (double t : lengths) positive = positive && t > 0;
    if (positive) {
      for (std::size_t k = 0; k < lengths.size(); ++k)
        for (std::size_t c = 0; c < 6; ++c) {
          l.ListRowsMax[k][c] /= lengths[k];
          l.ListRowsMin[k][c] /= lengths[k];
        }
    } else {
      state.lists.ReactionListOptions.intermediate = false;
    }
  }
  l.ListPairMode = envelope && extent == EnvelopeExtent::Together;
  // The flag is up only while showResultList runs; endList lowers it whatever the outcome.
  l.setFlag(ListKind::Reactions, true);
  const bool ok = context.view.showResultList({reactionListTitle(state), true, 0});
  endList(state, ListKind::Reactions);
  // If the view reports failure, the picked nodes and the pending action both stay as they are.
  if (ok) {
    state.pick.PickedItems.clear();
    state.pick.flag(PendingAction::ReactionList) = false;
  }
}

void ListReactionValues(ResultsState& state, ResultsContext& context) {
  const auto& places = state.later.ReadoutPlaces;
  if (places.empty()) return;
  const std::size_t R = countOf(state.JobHeader.elasticSupportCount);
  const std::size_t V = variantTotal(state);
  auto all = readAllVariants(state, files::kSWR, R);
  if (!all) {
    showError(context.ui, all.status().message());
    return;
  }
  const bool nodal = state.later.readoutOptions.reactions.nodalAxes;
  ListState& l = state.lists;
  l.freeBuffers();
  for (const TReadoutPlaceRec& p : places) {
    const auto record = supportRecordOfNode(state, p.node);
    l.ListNumbers.push_back(p.node);
    // Each place adds exactly V rows, one per variant, so the rows of place p start at p * V. A
    // place without a record, or a variant beyond the data read, gets a row of zeros to keep that
    // spacing.
    for (std::size_t v = 0; v < V; ++v) {
      ListValues row{};
      if (record && v * R + *record < all->size()) {
        // The records lie variant after variant, R to each: with R = 4, record 1 of variant 2
        // (both from 0) is entry 9.
        const TReactionRec& r = (*all)[v * R + *record];
        const Values6 x = inChosenAxes(state, r, r.reactions, nodal);
        for (std::size_t c = 0; c < 6; ++c) row[c] = listedVariantValue(state, x[c], v);
      }
      l.ListRowsMax.push_back(row);
    }
  }
  l.setFlag(ListKind::AllReactions, true);
  const bool ok = context.view.showResultList({"Lista wartości reakcji", false, 0});
  endList(state, ListKind::AllReactions);
  if (ok) {
    l.ListRowsMax.clear();
    state.later.ReadoutPlaces.clear();
  }
}

void ListFullReactionReadout(ResultsState& state, ResultsContext& context) {
  const auto& places = state.later.ReadoutPlaces;
  if (places.empty()) return;
  const std::size_t R = countOf(state.JobHeader.elasticSupportCount);
  const bool nodal = state.later.readoutOptions.reactions.nodalAxes;
  ListState& l = state.lists;
  l.freeBuffers();
  auto scale = readAllVariants(state, files::kSWR, R);
  if (!scale) {
    showError(context.ui, scale.status().message());
    return;
  }
  // The magnitudes serve both the envelope engine and the zero test below. They are adapted to
  // other axes because the values compared with them may have been turned from the support's axes
  // into the global ones.
  const PointRow magnitudes = scaleInOtherAxes(reactionScale(state.variants, *scale, R));
  CombinationEngine engine;
  prepareEnvelope(engine, state, magnitudes);
  for (const TReadoutPlaceRec& p : places) {
    l.ListNumbers.push_back(p.node);
    std::array<std::uint8_t, 6> marks{};
    const auto record = supportRecordOfNode(state, p.node);
    if (record) {
      const std::size_t V = std::min(engine.PointValues.size(), variantTotal(state));
      for (std::size_t v = 0; v < V && v * R + *record < scale->size(); ++v) {
        const TReactionRec& r = (*scale)[v * R + *record];
        const Values6 x = inChosenAxes(state, r, r.reactions, nodal);
        for (std::size_t c = 0; c < 6; ++c) {
          // The unfactored values are handed to the engine; listedVariantValue is not applied here
          // as it is in the plain value list.
          engine.PointValues[v][c] = x[c];
          // What a turn of axes leaves of a zero is rounding, not a value.
          if (std::fabs(x[c]) > std::max<double>(state.JobHeader.minimumNumber, 1e-9 * magnitudes[c])) marks[c] = 1;
        }
      }
    }
    // The marks tell which component each row belongs to, since unmarked components get no row.
    // Marks on components 1 and 3 mean two row pairs for this place; a place without a record has
    // no marks and no rows.
    l.ListComponentMarks.push_back(marks);
    for (int c = 1; c <= 6; ++c) {
      if (!marks[static_cast<std::size_t>(c - 1)]) continue;
      PointRow max{}, min{};
      // When the engine yields no combination, a pair of zero rows is still written, so the number
      // of rows keeps matching the marks.
      if (!engine.CombineAtPoint(6, c, max, min)) max.fill(0), min.fill(0);
      ListValues upper{}, lower{};
      std::copy_n(max.begin(), 6, upper.begin());
      std::copy_n(min.begin(), 6, lower.begin());
      l.ListRowsMax.push_back(upper);
      l.ListRowsMin.push_back(lower);
    }
  }
  l.ListPairMode = true;
  l.setFlag(ListKind::FullReactionReadout, true);
  const bool ok = context.view.showResultList({"Pełny odczyt reakcji (Max/Min)", false, 0});
  endList(state, ListKind::FullReactionReadout);
  if (ok) {
    l.ListComponentMarks.clear();
    l.ListRowsMax.clear();
    l.ListRowsMin.clear();
    state.later.ReadoutPlaces.clear();
  }
}

// Starts the pick of a path of support nodes, for a chart or for a course depending on the flag.
// Nodes and segments of an earlier path are dropped first, and the deflected view is switched off
// so that nodes are picked at their undeformed places.
void StartReactionChart(ResultsState& state, ResultsContext& context, bool chart) {
  context.view.showPrompterTopic("Momenty/Wykres", false);
  state.later.PathNodes.clear();
  state.later.PathSegments.clear();
  state.modes.DeflectedView = false;
  startPick(state, context, chart ? PendingAction::ChartPick : PendingAction::CoursePick, PickTarget::Nodes,
            chart ? "Wykres reakcji - wybierz odcinek" : "Przebieg reakcji - wybierz odcinek");
  state.later.ChartPickActive = chart;
  state.later.CoursePickActive = !chart;
  state.drawing.modes.PathShown = chart;
  if (chart)
    state.later.offeredTools = toolBit(SelectionTool::Segment) | toolBit(SelectionTool::Polyline) |
                               toolBit(SelectionTool::Arc);
  SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  // Must follow SetSelectionMode, which for job kinds below 7 would otherwise leave the end nodes
  // of all shown bars pickable.
  makeSupportNodesPickable(state);
  context.view.panelChanged();
  context.view.repaint();
}

}  // namespace tarvo

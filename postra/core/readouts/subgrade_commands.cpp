/*
 * Starts the picks for the subgrade read-out, list and chart, and turns picked nodes or kept
 * places into list rows. A start settles the options, calls startPick, then sets the tool and,
 * where needed, narrows the pickable nodes. When the list pick ends, the tool is applied first and
 * PickedItems is then read into the buffers of state.lists; the value list works from
 * ReadoutPlaces instead. Picks and places are cleared only when the list view returns true. A WGR
 * file in the job switches the node list to the layered subsoil and its plan distances.
 */
#include "postra/core/readouts/subgrade_commands.h"

#include <cmath>

#include "postra/core/lists/table_columns.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/results/path_ranges.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/pick_protocol.h"

namespace tarvo {

namespace {

using I = ModeItem;

// The bit number is the tool's enum value, so several tools can be joined with | into
// offeredTools.
unsigned toolBit(SelectionTool t) { return 1u << static_cast<unsigned>(t); }

int kindCode(const ResultsState& s) { return static_cast<int>(s.JobHeader.kind()); }

bool checkedItem(const ResultsState& s, ModeItem id) { return s.resultMenus.item(ResultMenu::Subgrade, id).checked; }

// Only the first three of the six flags are subgrade components, so a flag set further on doesn't
// count as a choice.
bool anyOf(const std::array<bool, 6>& f) { return f[0] || f[1] || f[2]; }
bool anyOf(const std::array<bool, 3>& f) { return f[0] || f[1] || f[2]; }

// Takes a number counted from 1 and gives null outside the model. The pointer refers into
// CalcNodes and ends with any change of that vector's size.
const Vec3* nodeAt(const ResultsState& s, std::int32_t node) {
  const auto& nodes = s.model.CalcNodes;
  if (node < 1 || static_cast<std::size_t>(node) > nodes.size()) return nullptr;
  return &nodes[static_cast<std::size_t>(node) - 1];
}

// The straight distance between two calculation nodes, or its part in plan.
double distanceBetween(const ResultsState& s, std::int32_t a, std::int32_t b, bool plan) {
  const Vec3* p = nodeAt(s, a);
  const Vec3* q = nodeAt(s, b);
  // An unknown node adds no length instead of stopping the list. For nodes at (0, 0, 0) and (3, 4,
  // 12) the straight distance is 13 and the distance in plan 5.
  if (!p || !q) return 0;
  Vec3 d = *p - *q;
  if (plan) d.z = 0;
  return std::sqrt(dot(d, d));
}

// The calculation bar (0-based) of foundation element k, if any.
std::optional<std::size_t> elementBar(const ResultsState& s, std::int32_t element) {
  const int bar = s.model.calcBarOf(element);
  if (bar < 0 || static_cast<std::size_t>(bar) >= s.model.CalcBars.size()) return std::nullopt;
  return static_cast<std::size_t>(bar);
}

// The foundation elements of one case in .SWG order.
Result<std::vector<TFoundationResultRec>> firstCaseElements(const ResultsState& s) {
  const std::size_t E = countOf(s.JobHeader.subsoilElementCount);
  // A job without subsoil elements succeeds with an empty list and its file isn't opened.
  // Otherwise the first E records suffice, as each case repeats the same elements.
  if (E == 0) return std::vector<TFoundationResultRec>{};
  return s.job.typed(files::kSWG).readRange(0, E);
}

// Only the nodes of foundation elements are picked: the bar ends of the
// elements of bar models, the element nodes of the others.
void makeFoundationNodesPickable(ResultsState& s) {
  auto& m = s.model;
  // All flags are cleared before the file is read, so after a failed read no node can be picked.
  m.NodePickable.assign(m.CalcNodes.size(), 0);
  auto mark = [&](int k) {
    if (k >= 0 && static_cast<std::size_t>(k) < m.NodePickable.size()) m.NodePickable[static_cast<std::size_t>(k)] = 1;
  };
  auto elements = firstCaseElements(s);
  if (!elements) return;
  for (const TFoundationResultRec& r : *elements) {
    // Kinds below 7 store the element's bar, whose ends count from 1; the others list element
    // nodes, which calcNodeOf turns into indices from 0. mark ignores an index outside the model.
    if (kindCode(s) < 7) {
      if (const auto bar = elementBar(s, r.element)) {
        mark(m.CalcBars[*bar].firstNode - 1);
        mark(m.CalcBars[*bar].secondNode - 1);
      }
    } else {
      for (std::int32_t node : r.plateNodes) mark(m.calcNodeOf(node));
    }
  }
}

// Allows the nodes that have a spring record and are visible. As above, a failed read leaves
// nothing to pick, and a node past the end of the visibility list counts as visible.
void makeLayeredNodesPickable(ResultsState& s) {
  auto& m = s.model;
  const std::vector<std::uint8_t> shown = m.NodeVisible;
  m.NodePickable.assign(m.CalcNodes.size(), 0);
  auto springs = s.job.readAll(files::kWGR);
  if (!springs) return;
  for (const TSubsoilSpringRec& r : *springs) {
    const int k = m.calcNodeOf(r.node);
    if (k < 0 || static_cast<std::size_t>(k) >= m.NodePickable.size()) continue;
    if (static_cast<std::size_t>(k) < shown.size() && shown[static_cast<std::size_t>(k)] == 0) continue;
    m.NodePickable[static_cast<std::size_t>(k)] = 1;
  }
}

// The normal value's slot: the third for the surface and grillage kinds,
// the second for the others.
std::size_t normalSlot(const ResultsState& s) {
  const int k = kindCode(s);
  return k == 5 || k == 9 || k == 10 ? 2 : 1;
}

// The limit is absolute and a difference equal to it still counts as the same: with a minimum of
// 0.01, 12.000 and 12.005 don't differ.
bool differs(const ListValues& row, const Values3& v, double minimum) {
  for (std::size_t c = 0; c < 3; ++c)
    if (std::fabs(row[c] - v[c]) > minimum) return true;
  return false;
}

// The kind's flag is up only while the list is shown. The result tells the callers whether they
// may drop their picks or places.
bool showList(ResultsState& s, ResultsContext& context, ListKind kind, const std::string& title, bool numberShown) {
  s.lists.setFlag(kind, true);
  const bool ok = context.view.showResultList({title, numberShown, 0});
  s.lists.setFlag(kind, false);
  return ok;
}

}  // namespace

// Exactly one flag comes out set. The tests run in order, so X wins when both tangential items are
// checked.
std::array<bool, 3> defaultSubgradeComponents(const ResultsState& state) {
  std::array<bool, 3> f{};
  if (checkedItem(state, I::StycznyX)) f[0] = true;
  else if (checkedItem(state, I::StycznyY)) f[1] = true;
  else if (checkedItem(state, I::OdporStyczny)) f[0] = true;
  else f[kindCode(state) == 9 || kindCode(state) == 10 ? 2 : 1] = true;
  return f;
}

std::string subgradeListTitle(const ResultsState& s) {
  std::string title = "Lista odporów";
  if (!envelopeShown(s)) return title;
  // The list's own `together` option outranks the extent: with OnlyMaximum and that option set,
  // the title still ends in MAX/MIN.
  if (s.options.envelopeExtent == EnvelopeExtent::Together || s.lists.SubgradeListOptions.together)
    return title + " MAX/MIN";
  if (s.options.envelopeExtent == EnvelopeExtent::OnlyMaximum) return title + " MAX";
  return title + " MIN";
}

void StartSubgradeReadout(ResultsState& state, ResultsContext& context) {
  context.view.showPrompterTopic("Odpory/Odczyt", false);
  TReadoutOptionsRec& options = state.later.readoutOptions.subgrade;
  // Without the full menu no dialog is shown, so the options are rebuilt from the checked menu
  // item each time; with it, earlier choices last as long as one component is set.
  if (!anyOf(options.components) || !state.options.fullMenu) {
    options = TReadoutOptionsRec{};
    const auto f = defaultSubgradeComponents(state);
    for (std::size_t c = 0; c < 3; ++c) options.components[c] = f[c];
  }
  const bool depth = checkedItem(state, I::Glebokosc);
  if (state.options.fullMenu && !depth) {
    state.panel.enableMainButtons(false, false);
    // A refused dialog, or one left without a component, ends the command before any pick has
    // begun, so the main buttons have to be enabled again here.
    if (!context.view.showOptionsDialog(OptionsDialog::SubgradeReadout) || !anyOf(options.components)) {
      state.panel.enableMainButtons(true, true);
      context.view.panelChanged();
      return;
    }
  }
  startPick(state, context, PendingAction::SubgradeReadout, PickTarget::Nodes,
            depth ? "Odczyt głebokości - wybierz miejsce" : "Odczyt odporu podłoża - wybierz miejsce");
  SetSelectionMode(state, static_cast<int>(SelectionTool::Window));
  makeFoundationNodesPickable(state);
  context.view.repaint();
}

void StartSubgradeList(ResultsState& state, ResultsContext& context) {
  TSubgradeListOptions& options = state.lists.SubgradeListOptions;
  if (!anyOf(options.components)) options.components = defaultSubgradeComponents(state);
  context.view.showPrompterTopic("Odpory/Lista", false);
  state.panel.enableMainButtons(false, false);
  // The flag is raised before the dialog and must be lowered again on refusal, or the list would
  // stay pending with no pick under way.
  state.pick.flag(PendingAction::SubgradeList) = true;
  if (state.options.fullMenu && !context.view.showOptionsDialog(OptionsDialog::SubgradeList)) {
    state.pick.flag(PendingAction::SubgradeList) = false;
    state.panel.enableMainButtons(true, true);
    context.view.panelChanged();
    return;
  }
  startPick(state, context, PendingAction::SubgradeList, PickTarget::Nodes, "Lista odporów podłoża - wybierz miejsce");
  state.pick.FinishAfterDispatch = true;
  // Distances add up in the order of picking, so only tools that follow a line or an outline are
  // offered, starting with the segment.
  if (options.distance != 0) {
    state.later.offeredTools = toolBit(SelectionTool::Segment) | toolBit(SelectionTool::Polyline) |
                               toolBit(SelectionTool::Arc) | toolBit(SelectionTool::Polygon);
    SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  }
  if (state.job.exists("WGR")) makeLayeredNodesPickable(state);
  else makeFoundationNodesPickable(state);
  context.view.panelChanged();
  context.view.repaint();
}

// The tool has to be applied first, because the listing reads PickedItems just as it finds it.
void ListSubgradeReactions(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  listSubgradeOfPickedItems(state, context);
}

void listSubgradeOfPickedItems(ResultsState& state, ResultsContext& context) {
  const auto& picked = state.pick.PickedItems;
  if (picked.empty()) {
    state.panel.enableMainButtons(true, true);
    context.view.panelChanged();
    return;
  }
  // Copied before the picks are cleared at the end, so that the same nodes can be listed again.
  state.later.LastListItems = picked;
  ListState& l = state.lists;
  l.freeBuffers();
  const TSubgradeListOptions& options = l.SubgradeListOptions;
  const bool distances = options.distance > 0;
  const bool envelope = envelopeShown(state);
  const bool layered = state.job.exists("WGR");
  // The cumulative distance of each picked node; a node picked twice in a
  // row adds nothing.
  std::vector<double> along(picked.size(), 0.0);
  // Steps of 2 and 3 between three nodes give 0, 2 and 5. On a layered subsoil the steps are
  // measured in plan.
  for (std::size_t k = 1; k < picked.size(); ++k)
    along[k] = along[k - 1] + distanceBetween(state, picked[k - 1], picked[k], layered);
  if (layered) {
    auto values = layeredSubgradeNodeValues(state);
    if (!values) {
      showError(context.ui, values.status().message());
      return;
    }
    for (std::size_t k = 0; k < picked.size(); ++k) {
      l.ListNumbers.push_back(picked[k]);
      if (distances) l.ListPathDistances.push_back(along[k]);
      ListValues row{};
      const auto node = static_cast<std::size_t>(picked[k] - 1);
      // Each picked node keeps its row even without a value; the row is then all zeros, so
      // numbers, distances and rows stay in step.
      if (picked[k] >= 1 && node < values->size()) row[normalSlot(state)] = (*values)[node];
      l.ListRowsMax.push_back(row);
    }
  } else if (kindCode(state) < 7) {
    std::array<std::uint8_t, 40> mask{};
    for (std::size_t c = 0; c < 3; ++c) mask[c] = options.components[c] ? 1 : 0;
    const double minimum = state.JobHeader.minimumNumber;
    const auto& elements = state.shown.ShownSubgrade;
    const std::size_t E = std::min(countOf(state.JobHeader.subsoilElementCount), elements.size());
    for (std::size_t k = 0; k < picked.size(); ++k) {
      const std::int32_t node = picked[k];
      // Elements meeting at the node with the same values give one row.
      bool first = true;
      for (std::size_t e = 0; e < E; ++e) {
        const auto bar = elementBar(state, elements[e].bar);
        if (!bar) continue;
        const TBarRec& b = state.model.CalcBars[*bar];
        if (b.firstNode != node && b.secondNode != node) continue;
        Values3 max{}, min{};
        if (Status st = GetSubgradeReaction(state, e, ownNodeNumber(state, node), max, min, mask, 0); !st) {
          // Rows of earlier nodes may already be stored, so the buffers are emptied and no partial
          // list is left behind.
          l.freeBuffers();
          showError(context.ui, st.message());
          return;
        }
        // `first` is tested before back(), which would be undefined on an empty vector. The
        // comparison reaches only the row added last, so values A, A, B at a node give two rows,
        // but A, B, A give three.
        const bool fresh = first || differs(l.ListRowsMax.back(), max, minimum) ||
                           (envelope && differs(l.ListRowsMin.back(), min, minimum));
        first = false;
        if (!fresh) continue;
        l.ListNumbers.push_back(node);
        if (distances) l.ListPathDistances.push_back(along[k]);
        ListValues upper{}, lower{};
        std::copy_n(max.begin(), 3, upper.begin());
        std::copy_n(min.begin(), 3, lower.begin());
        l.ListRowsMax.push_back(upper);
        if (envelope) l.ListRowsMin.push_back(lower);
      }
    }
  }
  l.ListPairMode = envelope && state.options.envelopeExtent == EnvelopeExtent::Together;
  // When the view returns false, the picks and the pending flag stay as they are, and the list can
  // be made again from them.
  if (showList(state, context, ListKind::Subgrade, subgradeListTitle(state), true)) {
    state.pick.PickedItems.clear();
    state.pick.flag(PendingAction::SubgradeList) = false;
  }
}

void ListSubgradeValues(ResultsState& state, ResultsContext& context) {
  const auto& places = state.later.ReadoutPlaces;
  if (places.empty()) return;
  const std::size_t E = countOf(state.JobHeader.subsoilElementCount);
  const std::size_t V = variantTotal(state);
  // Records lie variant after variant with E elements in each, so element e of variant v is at v *
  // E + e: with E = 4, element 1 of variant 2 is record 9.
  auto all = readAllVariants(state, files::kSWG, E);
  if (!all) {
    showError(context.ui, all.status().message());
    return;
  }
  const VariantInputs& inputs = state.variants;
  // The factor follows the sign of the value: with 1.2 for plus and 0.9 for minus, 100 becomes 120
  // and -100 becomes -90. A variant without a factor keeps its value.
  auto scaled = [&](double x, std::size_t v) {
    if (!state.options.designValues) return x;
    const auto& factors = x > 0 ? inputs.PlusFactors : inputs.MinusFactors;
    return x * (v < factors.size() ? factors[v] : 1.0);
  };
  ListState& l = state.lists;
  l.freeBuffers();
  // One number stands for V rows, so a missing record still adds a zero row; leaving it out would
  // shift all later blocks against their numbers.
  auto block = [&](std::int32_t label, std::size_t e, auto valuesOf) {
    l.ListNumbers.push_back(label);
    for (std::size_t v = 0; v < V; ++v) {
      ListValues row{};
      if (v * E + e < all->size()) {
        const Values3 x = valuesOf((*all)[v * E + e]);
        for (std::size_t c = 0; c < 3; ++c) row[c] = scaled(x[c], v);
      }
      l.ListRowsMax.push_back(row);
    }
  };
  for (const TReadoutPlaceRec& p : places) {
    for (std::size_t e = 0; e < E && e < all->size(); ++e) {
      const auto bar = elementBar(state, (*all)[e].element);
      if (!bar) continue;
      const TBarRec& b = state.model.CalcBars[*bar];
      if (p.node <= 0) {
        if (static_cast<std::int32_t>(*bar) + 1 != p.bar) continue;
        // The minus sign tells a bar's label from a node's. Values are interpolated first and
        // scaled after, so the factor follows the sign at the place itself: ends 10 and 30 at
        // position 0.25 give 15.
        block(-p.bar, e, [&](const TFoundationResultRec& r) {
          const Values3 a = subgradeEndValues(r, 0), z = subgradeEndValues(r, 1);
          Values3 x{};
          for (std::size_t c = 0; c < 3; ++c) x[c] = a[c] + (z[c] - a[c]) * p.position;
          return x;
        });
      } else if (b.firstNode == p.node || b.secondNode == p.node) {
        // Each element that ends at the node gets its own block, even when the values are equal.
        const std::size_t end = b.firstNode == p.node ? 0 : 1;
        block(p.node, e, [&](const TFoundationResultRec& r) { return subgradeEndValues(r, end); });
      }
    }
  }
  // The read-out goes on after the list until "Zakończ".
  if (showList(state, context, ListKind::AllSubgrade, "Lista wartości odporów", false)) {
    l.ListRowsMax.clear();
    state.later.ReadoutPlaces.clear();
  }
}

void StartSubgradeChart(ResultsState& state, ResultsContext& context) {
  context.view.showPrompterTopic("Odpory/Wykres", false);
  // A chart pick already under way keeps its path, so starting again extends it; otherwise the old
  // path goes first.
  if (!state.later.ChartPickActive) {
    state.later.PathNodes.clear();
    state.later.PathSegments.clear();
  }
  startPick(state, context, PendingAction::ChartPick, PickTarget::Nodes, "Wykres odporów - wybierz odcinek");
  state.later.ChartPickActive = true;
  state.drawing.modes.PathShown = true;
  state.later.offeredTools =
      toolBit(SelectionTool::Segment) | toolBit(SelectionTool::Polyline) | toolBit(SelectionTool::Arc);
  SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  // Only the layered subsoil narrows the nodes here; without it they stay as startPick left them.
  if (state.job.exists("WGR")) makeLayeredNodesPickable(state);
  context.view.panelChanged();
  context.view.repaint();
}

}  // namespace tarvo

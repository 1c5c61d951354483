/*
 * Starts the picks of bars or places for forces and stresses, and turns picked bars into the rows
 * of a list window. The start functions raise the pending flag, may ask for options, begin the
 * pick and then narrow the tools or nodes it offers. When the pick ends, ListBarForces applies the
 * tool and hands PickedItems on; the profile in use is settled there, and BarRowWalk (bending
 * models) or shownValueRows (the other kinds) appends to the parallel vectors of `state.lists`.
 * Rows are only appended, so the buffers must be freed before each new list.
 */
#include "postra/core/readouts/force_lists.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_format.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/results/component_masks.h"
#include "postra/core/results/extreme_search.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/stress_readers.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/results_number_format.h"

namespace tarvo {

namespace {

bool forcesOf(BarQuantity q) { return q == BarQuantity::Forces; }

PendingAction listAction(BarQuantity q) {
  return forcesOf(q) ? PendingAction::ForceList : PendingAction::StressList;
}

// Each tool has its own bit, so a set of tools fits one number: a tool of value 2 gives 4, and
// sets are joined with `|`.
unsigned toolBit(SelectionTool t) { return 1u << static_cast<unsigned>(t); }

// Only the nodes that end a shown bar can be picked: a path runs from node
// to node, a read-out reads at bar ends.
void makeBarEndsPickable(ResultsState& s) {
  ResultsModel& m = s.model;
  std::fill(m.NodePickable.begin(), m.NodePickable.end(), 0);
  // The array can grow to one entry per calculation node but is not cut shorter. Old entries were
  // zeroed above and new ones arrive as zero, so each node starts out not pickable.
  m.NodePickable.resize(std::max(m.NodePickable.size(), m.calcNodeCount()), 0);
  for (const TBarRec& b : m.CalcBars)
    for (std::int32_t n : {b.firstNode, b.secondNode})
      if (n >= 1 && static_cast<std::size_t>(n) <= m.calcNodeCount()) {
        const auto k = static_cast<std::size_t>(n - 1);
        // An end node takes over its visibility, and a node past the end of NodeVisible counts as
        // visible. Node numbers are 1-based, so node 5 is entry 4.
        m.NodePickable[k] = k < m.NodeVisible.size() ? m.NodeVisible[k] : 1;
      }
}

// The profile a list runs with: a copy of the saved one, or with the short
// menu the model kind's components alone.
TListProfileRec profileInUse(const ResultsState& s, BarQuantity q) {
  TListProfileRec p;
  if (s.options.fullMenu) {
    p = forcesOf(q) ? s.lists.ForceListProfile : s.lists.StressListProfile;
  } else {
    // The short menu ignores the saved profile: only the components are set here, and the other
    // fields keep the initial values of TListProfileRec.
    const auto mask = GetActiveComponents(forcesOf(q) ? ResultList::Forces : ResultList::Stresses, s.JobHeader.kind());
    for (std::size_t c = 0; c < 6; ++c) p.components[c] = mask[c] != 0;
  }
  // Stresses have no extreme search of their own: they take the rows at
  // the places.
  if (!forcesOf(q)) p.extremum = false;
  return p;
}

// The plane kinds use one name for a pair of components, T for 2 and 3 and Mg for 5 and 6. A lead
// outside 1 to 6 gives an empty name.
const char* leadName(ModelKind kind, int lead) {
  const bool space = hasSpaceFrameBars(kind);
  switch (lead) {
    case 1: return "N";
    case 2: return space ? "Ty" : "T";
    case 3: return space ? "Tz" : "T";
    case 4: return "Ms";
    case 5: return space ? "My" : "Mg";
    case 6: return space ? "Mz" : "Mg";
    default: return "";
  }
}

ListValues toList(const Values6& v) {
  ListValues out{};
  std::copy_n(v.begin(), 6, out.begin());
  return out;
}

// The rows of the bars of a bending model, bar after bar in pick order.
class BarRowWalk {
 public:
  // The profile is kept by reference, so the caller's copy must outlive the walk. Bars picked by
  // window form no path, and for them `byWindow_` turns off the tracking of entry nodes and the
  // dropping of repeated rows.
  BarRowWalk(ResultsState& s, ResultsContext& c, BarQuantity q, const TListProfileRec& profile)
      : s_(s), c_(c), q_(q), profile_(profile), envelope_(envelopeShown(s)),
        onlyMinimum_(envelope_ && s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum),
        together_(envelope_ && s.options.envelopeExtent == EnvelopeExtent::Together),
        byWindow_(s.later.selectionTool == static_cast<int>(SelectionTool::Window)) {
    // The mask limits the comparison of repeated rows to listed components. A stress row has five
    // real values and a zero as its sixth, so the sixth is left out for stresses.
    for (std::size_t k = 0; k < 6; ++k) mask_[k] = profile.components[k] && (forcesOf(q) || k < 5) ? 1 : 0;
  }

  // Walks the bars in pick order while `pathNode` holds the node by which the path enters the
  // current bar and `a` the length already covered. A bar number outside the model is skipped and
  // adds no length. The first failed read ends the walk, leaving the rows added so far for the
  // caller to free.
  Status run(const std::vector<std::int32_t>& bars) {
    const ResultsModel& m = s_.model;
    std::int32_t pathNode = s_.later.PathStartNode;
    double a = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      const std::int32_t bar = bars[i];
      if (bar < 1 || static_cast<std::size_t>(bar) > m.CalcBars.size()) continue;
      const TBarRec& b = m.CalcBars[static_cast<std::size_t>(bar) - 1];
      // Without a given start node the path begins at the first node of the first bar.
      if (i == 0 && pathNode == 0) pathNode = b.firstNode;
      // Distance kind 1 measures from the start of each bar; with the other kinds the length runs
      // on from bar to bar.
      if (profile_.distanceKind == 1) a = 0;
      const double L = barLength(m, static_cast<std::size_t>(bar) - 1);
      // A bar from node 4 to node 9 that the path enters at node 9 has `along` false and 4 as its
      // far node. A window pick reads each bar from its own first node.
      const bool along = byWindow_ || b.firstNode == pathNode;
      const std::int32_t farNode = along ? b.secondNode : b.firstNode;
      // The sampler is opened for forces alone. extremeRows depends on it too, which holds because
      // profileInUse switches the extremum off for stresses.
      if (forcesOf(q_)) {
        if (Status st = sampler_.open(s_, static_cast<std::size_t>(bar)); !st) return st;
      }
      // Path rows are labelled with the entry and far nodes. Window rows carry the bar's number on
      // the start row and -1 on the end row, so the bar is named once.
      Place place{bar, L, along, a, byWindow_ ? bar : pathNode, byWindow_ ? -1 : farNode, i > 0 && !byWindow_};
      if (profile_.extremum) {
        extremeRows(place);
      } else if (Status st = placeRows(place); !st) {
        return st;
      }
      if (i + 1 < bars.size()) {
        const std::int32_t next = bars[i + 1];
        if (next >= 1 && static_cast<std::size_t>(next) <= m.CalcBars.size()) {
          const TBarRec& n = m.CalcBars[static_cast<std::size_t>(next) - 1];
          // The entry node of the next bar is found through NodesCoincide and not by comparing
          // numbers, so the path can go on where two bars meet in differently numbered nodes. If
          // the first node does not coincide with the far node, the next bar is entered at its
          // second.
          pathNode = farNode >= 1 && n.firstNode >= 1 &&
                             NodesCoincide(m, static_cast<std::size_t>(n.firstNode), static_cast<std::size_t>(farNode))
                         ? n.firstNode
                         : n.secondNode;
        }
      }
      // The length is added after the bar's rows are built, because Place needs the distance
      // before the bar.
      a += L;
    }
    return Status::ok();
  }

 private:
  struct Place {
    std::int32_t bar;
    double length;
    bool along;     // the bar runs from its first node along the path
    double a;       // the path's length before the bar
    std::int32_t startLabel, endLabel;
    bool mayRepeat;  // a path's start row that repeats the previous row is left out
  };

  // Distance x from the path-side end, as a distance from the bar's start.
  static double fromStart(const Place& p, double x) { return p.along ? x : p.length - x; }

  Status valuesAt(const Place& p, double x, Values6& max, Values6& min) {
    // On a 6 m bar entered from its far end, x = 2 is read 4 m from the bar's start.
    const double at = fromStart(p, x);
    if (forcesOf(q_)) {
      // Relies on `run` having opened the sampler for this bar. All values of a set belong to the
      // combination that the model's force lead selects.
      sampler_.place(at);
      sampler_.combine(s_.JobHeader.forceEnvelopeLead, max, min);
      return Status::ok();
    }
    // Both sets are zeroed first, so a place whose stresses were not computed gives a zero row and
    // not an error.
    max = {}, min = {};
    BarPointStresses st;
    // The stress reader takes a fraction of the length. The clamp keeps rounding from leaving the
    // range 0 to 1, and a bar without length is read at its start.
    const double fraction = p.length > 0 ? std::clamp(at / p.length, 0.0, 1.0) : 0;
    if (Status r = GetBarStressesAtPoint(s_, c_.ui, static_cast<std::size_t>(p.bar), 0, st, fraction); !r) return r;
    if (!st.computed) return Status::ok();
    max = {st.first.sigmaMax, st.first.sigmaMin, st.first.shear[0], st.first.shear[1], st.first.shear[2], 0};
    // The largest and smallest normal stress both come from `st.first`, so they are the same in
    // the two sets; only the shear stresses have a separate minimum. Without an envelope `min`
    // stays zero.
    if (envelope_) min = {st.first.sigmaMax, st.first.sigmaMin, st.second.shear[0], st.second.shear[1], st.second.shear[2], 0};
    return Status::ok();
  }

  // Number, distance and row are appended together, so one index serves the three vectors. With
  // the only-minimum extent the minima go into ListRowsMax, the main row, while `lastMax_` and
  // `lastMin_` keep the unswapped sets for the next comparison.
  void add(std::int32_t label, double position, const Values6& max, const Values6& min) {
    ListState& l = s_.lists;
    l.ListNumbers.push_back(label);
    l.ListPathDistances.push_back(position);
    l.ListRowsMax.push_back(toList(onlyMinimum_ ? min : max));
    if (together_) l.ListRowsMin.push_back(toList(min));
    lastMax_ = max, lastMin_ = min;
  }

  // Gives the rows in path order: near the start node, between the nodes, near the end node. A
  // negative node distance leaves out the two node rows.
  Status placeRows(const Place& p) {
    const double d = profile_.atNodeDistance;
    // A distance beyond the bar would read forces off the bar: it stops at
    // the far end.
    const double dd = std::min(d, p.length);
    Values6 max, min;
    if (d >= 0) {
      if (Status st = valuesAt(p, dd, max, min); !st) return st;
      // Where two bars meet, the end row of one and the start row of the next often agree; the
      // second is dropped only if no listed component differs in either set.
      const bool repeats = p.mayRepeat && !ComponentsDiffer(mask_, max, lastMax_) && !ComponentsDiffer(mask_, min, lastMin_);
      if (!repeats) add(p.startLabel, p.a + dd, max, min);
    }
    int n = 0;
    // The factor 0.999 keeps a step that divides the bar exactly from adding a point. For 6 m and
    // a step of 2 m, 2.997 is cut to 2 points, at 2 m and 4 m; for 7 m there are 3 points, 1.75 m
    // apart.
    if (profile_.intermediate && profile_.step > 0) n = static_cast<int>(0.999 * p.length / profile_.step);
    else if (profile_.middle) n = 1;
    for (int i = 1; i <= n; ++i) {
      const double x = i * p.length / (n + 1);
      if (Status st = valuesAt(p, x, max, min); !st) return st;
      // With node rows present an intermediate row gets -1, since the nodes already carry the
      // labels; without them the bar's number is the only label there is.
      add(d < 0 ? p.bar : -1, p.a + x, max, min);
    }
    if (d >= 0) {
      if (Status st = valuesAt(p, p.length - dd, max, min); !st) return st;
      add(p.endLabel, p.a + p.length - dd, max, min);
    }
    return Status::ok();
  }

  // One pass along the bar in 0.01 m steps, the last clamped to its end,
  // shared by the six lead components; the first place wins ties.
  void extremeRows(const Place& p) {
    struct Best {
      double value;
      Values6 set{};
      double place = 0;
    };
    std::array<Best, 6> high, low;
    // The start values lie far outside the expected range, so the first sample replaces them.
    for (std::size_t k = 0; k < 6; ++k) high[k].value = -1e20, low[k].value = 1e20;
    // x is computed from the step count, so rounding errors do not add up. The clamp makes the
    // last sample fall exactly on the end, which ends the loop; a bar of zero length is sampled
    // once.
    for (long step = 0;; ++step) {
      const double x = std::min(static_cast<double>(step) * 0.01, p.length);
      sampler_.place(fromStart(p, x));
      for (std::size_t k = 0; k < 6; ++k) {
        Values6 max, min;
        // Each component takes its turn as lead, so the kept set holds the values that occur
        // together with that component's extreme, not six separate extremes.
        sampler_.combine(static_cast<int>(k + 1), max, min);
        if (max[k] > high[k].value) high[k] = {max[k], max, p.a + x};
        if (min[k] < low[k].value) low[k] = {min[k], min, p.a + x};
      }
      if (x >= p.length) break;
    }
    // The true extreme lies within a step of the best sample: a force
    // standing between two steps puts a peak there.
    for (std::size_t k = 0; k < 6; ++k) {
      if (!profile_.components[k]) continue;
      refine(p, k, high[k].value, high[k].set, high[k].place, 1.0);
      refine(p, k, low[k].value, low[k].set, low[k].place, -1.0);
    }
    ListState& l = s_.lists;
    for (std::size_t k = 0; k < 6; ++k) {
      if (!profile_.components[k]) continue;
      l.ListNumbers.push_back(p.bar);
      // ListPathDistances gives the place of the main row and ListPointDistances that of the
      // minimum, because the two extremes of one component usually stand at different places.
      l.ListPathDistances.push_back(std::fabs(onlyMinimum_ ? low[k].place : high[k].place));
      l.ListPointDistances.push_back(std::fabs(low[k].place));
      l.ListRowsMax.push_back(toList(onlyMinimum_ ? low[k].set : high[k].set));
      if (together_) l.ListRowsMin.push_back(toList(low[k].set));
    }
  }

  // Moves a scanned extreme of component k (`sign` 1 the largest, -1 the
  // smallest) at path place `place` to the peak within a step of it, when
  // that is beyond it; a level stretch keeps its first place.
  void refine(const Place& p, std::size_t k, double& value, Values6& set, double& place, double sign) {
    // The stored place counts from the start of the path, while the sampler needs the distance
    // within this bar.
    const double x0 = place - p.a;
    auto at = [&](double x, Values6& chosen) {
      Values6 max, min;
      sampler_.place(fromStart(p, x));
      sampler_.combine(static_cast<int>(k + 1), max, min);
      chosen = sign > 0 ? max : min;
      // The sign turns the search for a minimum into one for a maximum, so a single maximiser
      // serves both.
      return sign * chosen[k];
    };
    Values6 unused;
    // The search covers one scan step on either side of the sample and is cut at the bar's ends,
    // beyond which no force may be read.
    const auto [x, best] = refineMaximum([&](double x) { return at(x, unused); }, std::max(0.0, x0 - 0.01),
                                         std::min(p.length, x0 + 0.01));
    // The gain must exceed a small relative tolerance: a value of 250 moves only for more than
    // 0.00000025. Otherwise rounding noise on a level stretch would shift the place.
    if (!(best > sign * value + 1e-9 * std::max(1.0, std::fabs(value)))) return;
    Values6 chosen;
    // The search threw its sets away, so the peak is evaluated once more to get all components
    // there. The second sign restores the true value of a minimum.
    value = sign * at(x, chosen);
    set = chosen;
    place = p.a + x;
  }

  ResultsState& s_;
  ResultsContext& c_;
  BarQuantity q_;
  const TListProfileRec& profile_;
  // The initialisers of `onlyMinimum_` and `together_` read `envelope_`, and members are
  // initialised in order of declaration, so `envelope_` must stay ahead of them.
  bool envelope_, onlyMinimum_, together_, byWindow_;
  std::array<std::uint8_t, 6> mask_{};
  BarForceSampler sampler_;
  Values6 lastMax_{}, lastMin_{};
};

// Trusses and the surface kinds: one row per picked bar from the values
// the picture shows.
void shownValueRows(ResultsState& s, const TListProfileRec& profile, const std::vector<std::int32_t>& bars) {
  ListState& l = s.lists;
  const auto& table = s.shown.ShownBarEndValues;
  // The table holds the maxima of all bars first and the minima M rows further on: with 10 bars,
  // bar 3 has its maximum in row 2 and its minimum in row 12. A row beyond the table is listed as
  // zero.
  const std::size_t M = countOf(s.JobHeader.activeBarCount);
  const bool envelope = envelopeShown(s);
  const bool onlyMinimum = envelope && s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum;
  const bool together = envelope && s.options.envelopeExtent == EnvelopeExtent::Together;
  double position = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::int32_t bar = bars[i];
    if (bar < 1 || static_cast<std::size_t>(bar) > s.model.CalcBars.size()) continue;
    const auto k = static_cast<std::size_t>(bar - 1);
    l.ListNumbers.push_back(bar);
    if (profile.distanceKind != 0) {
      const double L = barLength(s.model, k);
      position = i == 0 ? L / 2 : position + L;
      l.ListPathDistances.push_back(position);
    }
    auto value = [&](std::size_t row) {
      ListValues v{};
      if (row < table.size()) v[0] = table[row][0];
      return v;
    };
    l.ListRowsMax.push_back(value(onlyMinimum ? k + M : k));
    if (together) l.ListRowsMin.push_back(value(k + M));
  }
}

}  // namespace

void StartForceReadout(ResultsState& state, ResultsContext& context, BarQuantity quantity) {
  const bool forces = forcesOf(quantity);
  context.view.showPrompterTopic(forces ? "Siły wewnętrzne/Odczyt" : "Naprężenia/Odczyt", false);
  state.pick.flag(PendingAction::ForceReadout) = forces;
  state.pick.flag(PendingAction::StressReadout) = !forces;
  const ModelKind kind = state.JobHeader.kind();
  if (!isTruss(kind) && state.options.fullMenu) {
    state.panel.enableMainButtons(false, false);
    // A dialog that is turned down must undo what was set before it: both flags drop and the main
    // buttons come back, so no read-out is left pending.
    if (!context.view.showOptionsDialog(OptionsDialog::ForceReadout)) {
      state.pick.flag(PendingAction::ForceReadout) = state.pick.flag(PendingAction::StressReadout) = false;
      state.panel.enableMainButtons(true, true);
      context.view.panelChanged();
      return;
    }
  }
  // The mode is read only once the options dialog has closed, so a choice made there counts for
  // this pick. Zero points are sought along whole bars, hence the pick of bars and not of places.
  const bool zeroPoints = forces && state.later.readoutOptions.forces.mode == kZeroPointMode;
  const bool bars = isTruss(kind) || zeroPoints;
  const char* prompt = zeroPoints ? "Miejsca zerowe - wybierz belki"
                       : bars     ? (forces ? "Odczyt sił wewnętrznych - wybierz belki" : "Odczyt naprężeń - wybierz belki")
                                  : (forces ? "Odczyt sił wewnętrznych - wybierz miejsce" : "Odczyt naprężeń - wybierz miejsce");
  startPick(state, context, forces ? PendingAction::ForceReadout : PendingAction::StressReadout,
            bars ? PickTarget::Bars : PickTarget::Nodes, prompt);
  // Follows startPick, so the NodePickable values set here are those that stand when the pick
  // begins.
  if (!bars) makeBarEndsPickable(state);
}

void StartForceList(ResultsState& state, ResultsContext& context, BarQuantity quantity) {
  const bool forces = forcesOf(quantity);
  context.view.showPrompterTopic(forces ? "Siły wewnętrzne/Lista" : "Naprężenia/Lista", false);
  state.panel.enableMainButtons(false, false);
  state.pick.flag(PendingAction::ForceList) = forces;
  state.pick.flag(PendingAction::StressList) = !forces;
  if (state.options.fullMenu && !context.view.showOptionsDialog(OptionsDialog::Profile)) {
    state.pick.flag(PendingAction::ForceList) = state.pick.flag(PendingAction::StressList) = false;
    state.panel.enableMainButtons(true, true);
    context.view.panelChanged();
    return;
  }
  const int mode = (forces ? state.lists.ForceListProfile : state.lists.StressListProfile).distanceKind;
  startPick(state, context, listAction(quantity), PickTarget::Bars,
            forces ? "Lista sił wewnętrznych - wybierz belki" : "Lista naprężeń - wybierz belki");
  state.pick.FinishAfterDispatch = true;
  unsigned offered = toolBit(SelectionTool::Arc);
  // Distance kind 0 offers window and arc, kind 1 all three tools, and the higher kinds segment
  // and arc, since a distance that runs on from bar to bar needs a path.
  if (mode <= 1) offered |= toolBit(SelectionTool::Window);
  if (mode >= 1) offered |= toolBit(SelectionTool::Segment);
  state.later.offeredTools = offered;
  if (mode != 0) {
    SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
    makeBarEndsPickable(state);
  }
  context.view.panelChanged();
  context.view.repaint();
}

void ListBarForces(ResultsState& state, ResultsContext& context, BarQuantity quantity) {
  ApplySelectionTool(state, context.ui);
  listBarForcesOfPickedItems(state, context, quantity);
}

std::string barForceListTitle(const ResultsState& state, BarQuantity quantity, const TListProfileRec& profile) {
  if (!forcesOf(quantity)) return "Lista naprężeń [MPa]";
  const ModelKind kind = state.JobHeader.kind();
  if (isTruss(kind)) return "Lista sił osiowych";
  std::string title = "Lista sił wewnętrznych";
  const double d = profile.atNodeDistance;
  if (d > 0) title += " (od węzła:" + FormatReal(RealMode::Fixed, 4, d, 2, resultsNumberFormat(state)) + "m)";
  else if (d == -1 && profile.intermediate) title += " (pośrednie)";
  const int lead = state.JobHeader.forceEnvelopeLead;
  // The lead is left out for a list of extremes, because extremeRows lets each component lead in
  // turn and no single one governs the rows.
  if (envelopeShown(state) && !profile.extremum && lead != 0) title += std::string(" (wg ") + leadName(kind, lead) + ")";
  return title;
}

void listBarForcesOfPickedItems(ResultsState& state, ResultsContext& context, BarQuantity quantity) {
  // An empty pick opens no window but must still give back the main buttons that the start of the
  // list disabled.
  if (state.pick.PickedItems.empty()) {
    state.panel.enableMainButtons(true, true);
    context.view.panelChanged();
    return;
  }
  // A copy is needed: PickedItems is emptied and rebuilt below while the picked bars are still
  // wanted. LastListPick and the tool are kept with it, as the same bars give different rows by
  // window and along a path.
  const std::vector<std::int32_t> bars = state.pick.PickedItems;
  state.later.LastListPick = bars;
  state.later.lastListTool = state.later.selectionTool;
  const TListProfileRec profile = profileInUse(state, quantity);
  ListState& l = state.lists;
  l.freeBuffers();
  if (hasBendingBars(state.JobHeader.kind())) {
    BarRowWalk walk(state, context, quantity, profile);
    if (Status st = walk.run(bars); !st) {
      // The rows built before the failure are dropped, so no half list remains.
      l.freeBuffers();
      showError(context.ui, st.message());
      return;
    }
    // After the walk PickedItems holds what the rows stand for and no longer the pick: nodes along
    // a path, bars for a window. The labels of -1 are left out.
    state.pick.PickedItems.clear();
    for (std::int32_t label : l.ListNumbers)
      if (label > 0) state.pick.PickedItems.push_back(label);
  } else {
    shownValueRows(state, profile, bars);
  }
  l.ListPairMode = envelopeShown(state) && state.options.envelopeExtent == EnvelopeExtent::Together;
  // The flag tells which list is shown and is up only during the window call.
  l.setFlag(ListKind::BarForces, true);
  const bool ok = context.view.showResultList({barForceListTitle(state, quantity, profile), state.settings.listNumbering, 0});
  l.setFlag(ListKind::BarForces, false);
  // The pending flags fall only when the window reports success; otherwise the list command stays
  // pending.
  if (ok) state.pick.flag(PendingAction::ForceList) = state.pick.flag(PendingAction::StressList) = false;
}

bool forceListMarksNodes(const ResultsState& state) {
  // The profile is settled anew from the current options, so the answer follows them and not the
  // list built last. A node distance of -1 means rows between the nodes only.
  return static_cast<int>(state.JobHeader.kind()) >= 3 &&
         state.later.selectionTool != static_cast<int>(SelectionTool::Window) &&
         profileInUse(state, BarQuantity::Forces).atNodeDistance != -1;
}

void StartCourses(ResultsState& state, ResultsContext& context) {
  const bool forces = state.modes.ForceMode;
  context.view.showPrompterTopic(forces ? "Siły wewnętrzne/Przebiegi" : "Naprężenia/Przebiegi", false);
  startPick(state, context, PendingAction::Courses, PickTarget::Bars,
            forces ? "Przebiegi sił wewnętrznych" : "Przebiegi naprężeń");
  // The window tool is not offered, since courses need a connected chain of bars.
  state.later.offeredTools = toolBit(SelectionTool::Segment) | toolBit(SelectionTool::Arc);
  SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  makeBarEndsPickable(state);
  context.view.panelChanged();
  context.view.repaint();
}

}  // namespace tarvo

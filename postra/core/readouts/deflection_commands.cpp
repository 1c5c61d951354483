/*
 * Collects displacements of picked places into list rows and starts the picks that supply those
 * places. A list start stores its pending flag and tool in the state. When the pick ends,
 * ListDeflections turns PickedItems into DeflectionListPlace entries, and readPlaceRows reads one
 * row per place into state.lists before the dialog opens. The full value list works from
 * ReadoutPlaces instead and produces rows per place and variant. Node and bar numbers are 1-based
 * throughout, while variant indices and vector positions are 0-based.
 */
#include "postra/core/readouts/deflection_commands.h"

#include <cmath>

#include "postra/core/lists/table_columns.h"
#include "postra/core/model/bar_axes.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/results/component_masks.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/state/file_faults.h"
#include "postra/core/state/pick_protocol.h"

namespace tarvo {

namespace {

int code(ModelKind k) { return static_cast<int>(k); }

DisplacementFlags flagsOf(std::initializer_list<int> components) {
  DisplacementFlags f{};
  for (int c : components) f[static_cast<std::size_t>(c)] = true;
  return f;
}

enum { X, Y, Z, Xx, Yy, Zz };

bool anyOf(const DisplacementFlags& f) {
  for (bool b : f)
    if (b) return true;
  return false;
}

// The number must already have passed validNode, because 0 would wrap round to a huge index and
// nothing is checked here.
const Vec3& nodeAt(const ResultsState& s, std::int32_t node) {
  return s.model.CalcNodes[static_cast<std::size_t>(node) - 1];
}

double distanceBetween(const ResultsState& s, std::int32_t a, std::int32_t b) {
  const Vec3 d = nodeAt(s, a) - nodeAt(s, b);
  return std::sqrt(dot(d, d));
}

bool validNode(const ResultsState& s, std::int32_t node) {
  return node >= 1 && static_cast<std::size_t>(node) <= s.model.calcNodeCount();
}

// Both numbers are checked before the comparison, so a 0 or a number past the last node counts as
// not coinciding.
bool coincide(const ResultsState& s, std::int32_t a, std::int32_t b) {
  return validNode(s, a) && validNode(s, b) &&
         NodesCoincide(s.model, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
}

// The profile a list walks with: the saved one, or with the short menu the
// model kind's components and nothing else.
TListProfileRec profileInUse(const ResultsState& s) {
  if (s.options.fullMenu) return s.lists.DeflectionListProfile;
  // With the short menu the saved profile is left untouched. Fields not set below keep the
  // defaults of the record.
  TListProfileRec p;
  const auto mask = GetActiveComponents(ResultList::Displacements, s.JobHeader.kind());
  for (std::size_t c = 0; c < 6; ++c) p.components[c] = mask[c] != 0;
  p.atNodeDistance = 0;
  return p;
}

// Appends the nodes and inner points met along the picked bars, in picking order. Each bar
// contributes its inner points and its far end; the near end is already there from the bar before,
// or from the start place. Nothing is added when no picked number is a valid bar.
void walkPath(const ResultsState& s, const TListProfileRec& profile, std::vector<DeflectionListPlace>& places) {
  const ResultsModel& m = s.model;
  std::vector<std::int32_t> bars;
  for (std::int32_t b : s.pick.PickedItems)
    if (b >= 1 && static_cast<std::size_t>(b) <= m.CalcBars.size()) bars.push_back(b);
  if (bars.empty()) return;
  auto bar = [&](std::int32_t b) -> const TBarRec& { return m.CalcBars[static_cast<std::size_t>(b) - 1]; };
  auto touches = [&](std::int32_t node, const TBarRec& other) {
    return coincide(s, node, other.firstNode) || coincide(s, node, other.secondNode);
  };
  // The walk has to know which end it enters by, since a bar may be stored in either direction.
  std::int32_t current = 0;
  if (bars.size() >= 2) {
    const TBarRec& first = bar(bars[0]);
    // The path starts at the end that does not meet the second bar. With bars 1-2 and 2-3, node 2
    // touches the second bar, so the walk starts at node 1; were the first bar stored as 2-1, its
    // second node 1 would not touch and would be taken directly.
    current = touches(first.secondNode, bar(bars[1])) ? first.firstNode : first.secondNode;
  } else {
    // A single bar has no neighbour to give a direction, so the recorded start node decides, or
    // the bar's first node when that is 0.
    current = s.later.PathStartNode != 0 ? s.later.PathStartNode : bar(bars[0]).firstNode;
  }
  places.push_back({current, 0, 0, 0});
  double start = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const TBarRec& e = bar(bars[i]);
    const double length = barLength(m, static_cast<std::size_t>(bars[i]) - 1);
    std::int32_t far = 0;
    // Before the last bar, the far end is simply the end that is not the current node. The last of
    // several bars is instead turned by its contact with the previous bar, compared by position,
    // so a join between two differently numbered nodes works too.
    if (i + 1 < bars.size()) far = e.firstNode != current ? e.firstNode : e.secondNode;
    else if (bars.size() > 1) far = touches(e.firstNode, bar(bars[i - 1])) ? e.secondNode : e.firstNode;
    else far = s.later.PathEndNode != 0 ? s.later.PathEndNode : (current == e.firstNode ? e.secondNode : e.firstNode);
    // Fractions count from the current node; a bar against the path turns them.
    const bool against = far == e.firstNode;
    // Distances grow along the walk but fractions are read from the bar's first node. Walking a
    // bar backwards, a point a quarter of the way along has fraction 0.75. The middle point needs
    // no turning, as 0.5 is the same from both ends.
    auto along = [&](double t) { return against ? 1 - t : t; };
    if (profile.middle) {
      places.push_back({-1, bars[i], 0.5, start + length / 2});
    } else if (profile.intermediate) {
      // A spacing that is not above zero gives no points.
      const int n = profile.step > 0 ? static_cast<int>(std::trunc(length / profile.step)) : 0;
      // The n points split the bar into n + 1 equal parts, so the real spacing is smaller than the
      // step. For a 5 m bar and a step of 2 m, n = trunc(2.5) = 2, and the points lie 1.67 m and
      // 3.33 m from the start of the bar. A bar shorter than the step gets none.
      for (int k = 1; k <= n; ++k)
        places.push_back({-1, bars[i], along(static_cast<double>(k) / (n + 1)), start + k * length / (n + 1)});
    }
    places.push_back({far, 0, 0, start + length});
    current = far;
    // Distance kind 1 measures anew on every bar, the other kinds along the whole path. Two 4 m
    // bars end at 4 and 4 in the first case, at 4 and 8 in the second. This must follow the far
    // end's entry, which still needs the old start.
    start = profile.distanceKind == 1 ? 0 : start + length;
    if (i + 1 < bars.size()) {
      const TBarRec& next = bar(bars[i + 1]);
      // The next bar may begin at another node number than the one just reached. That node gets a
      // place of its own at the same distance, so both sides of the join are listed, and the walk
      // goes on from it.
      if (next.firstNode != far && next.secondNode != far) {
        current = coincide(s, next.secondNode, far) && !coincide(s, next.firstNode, far) ? next.secondNode : next.firstNode;
        places.push_back({current, 0, 0, places.back().distance});
      }
    }
  }
}

// Stores the pair of values of one place in the list buffers. ListRowsMax gets a row for each
// place in every mode, so it also holds the minima when only those are asked for; ListRowsMin is
// filled only when both extremes are shown together. Components past count stay zero.
struct RowSink {
  ResultsState& s;
  bool envelope, together, onlyMinimum;
  void add(const Values6& first, const Values6& second, std::size_t count) {
    ListValues max{}, min{};
    for (std::size_t c = 0; c < count; ++c) max[c] = first[c], min[c] = second[c];
    s.lists.ListRowsMax.push_back(envelope && onlyMinimum ? min : max);
    if (envelope && together) s.lists.ListRowsMin.push_back(min);
  }
};

}  // namespace

std::string deflectionListTitle(const ResultsState& s) {
  std::string title = s.dynamics ? "Lista wartości" : "Lista przemieszczeń";
  if (envelopeShown(s)) {
    switch (s.options.envelopeExtent) {
      case EnvelopeExtent::Together: title += " (Max/Min)"; break;
      case EnvelopeExtent::OnlyMinimum: title += " (Min)"; break;
      case EnvelopeExtent::OnlyMaximum: title += " (Max)"; break;
    }
  }
  return title;
}

namespace {

// Rows are added in the order of the places, which keeps them in step with ListNumbers and
// ListPathDistances. The first failed read ends the loop with the earlier rows still in the
// buffers, and the caller has to free them.
Status readPlaceRows(ResultsState& s, const std::vector<DeflectionListPlace>& places, bool nodal) {
  RowSink sink{s, envelopeShown(s), s.options.envelopeExtent == EnvelopeExtent::Together,
               s.options.envelopeExtent == EnvelopeExtent::OnlyMinimum};
  for (const DeflectionListPlace& p : places) {
    Values6 first{}, second{};
    if (p.node > 0) {
      const std::int32_t number = ownNodeNumber(s, p.node);
      if (Status st = GetNodeDisplacements(s, nodal ? NodalAxes::Nodal : NodalAxes::Global, number, first, second);
          !st)
        return st;
      sink.add(first, second, 6);
    } else {
      // A point inside a bar has only the three translations; its rotation columns remain zero.
      Values3 a{}, b{};
      if (Status st = GetBarPointDisplacements(s, static_cast<std::size_t>(p.bar), a, b, p.fraction); !st) return st;
      for (std::size_t c = 0; c < 3; ++c) first[c] = a[c], second[c] = b[c];
      sink.add(first, second, 3);
    }
  }
  return Status::ok();
}

}  // namespace

// The sign of x picks the factor, and an index past the end of a factor list counts as 1. Take x =
// -2, a minus factor of 1.1 and a multiplier of 1.5: the envelope gives -3.3 in Design mode and -3
// otherwise, a single variant -2.2 with design values and -2 without.
double scaledForVariant(const ResultsState& s, double x, std::size_t m) {
  const VariantInputs& v = s.variants;
  auto at = [&](const std::vector<double>& f) { return m < f.size() ? f[m] : 1.0; };
  const double factor = at(x > 0 ? v.PlusFactors : v.MinusFactors);
  if (!envelopeShown(s)) return s.options.designValues ? x * factor : x;
  const double multiplier = at(v.LoadMultipliers);
  return s.options.envelopeMode == EnvelopeMode::Design ? x * factor * multiplier : x * multiplier;
}

DisplacementFlags deflectionReadoutBoxes(ModelKind kind, bool dynamics) {
  DisplacementFlags f{};
  switch (code(kind)) {
    case 1: f = flagsOf({X, Z}); break;
    case 2: f = flagsOf({X, Y, Z}); break;
    case 3: f = flagsOf({X, Y, Zz}); break;
    case 4: f = flagsOf({X, Z, Yy}); break;
    case 5:
    case 9: f = flagsOf({Z, Xx, Yy}); break;
    case 6:
    case 10: f = flagsOf({X, Y, Z, Xx, Yy, Zz}); break;
    case 7:
    case 8: f = flagsOf({X, Y}); break;
    default: break;
  }
  // The rotations are removed last, so this overrides whatever the model kind selected.
  if (dynamics) f[Xx] = f[Yy] = f[Zz] = false;
  return f;
}

DisplacementFlags deflectionReadoutDefaults(ModelKind kind) {
  DisplacementFlags f{};
  switch (code(kind)) {
    case 2:
    case 6:
    case 10: f = flagsOf({X, Y, Z}); break;
    case 3:
    case 4:
    case 1:
    case 7:
    case 8: f = flagsOf({X, Y}); break;
    case 5:
    case 9: f = flagsOf({Z}); break;
    default: break;
  }
  // A default the dialog hides would read nothing: every translation the
  // model kind has is ticked too (a plane frame in XZ reads its sag Z).
  const DisplacementFlags boxes = deflectionReadoutBoxes(kind, false);
  // Kind 4 shows the effect: the usual set is X and Y, the boxes are X, Z and Yy. Y is dropped
  // because it has no box, Z is added as a translation that has one, and Yy stays unticked.
  for (std::size_t c = 0; c < f.size(); ++c) f[c] = (f[c] && boxes[c]) || (c < 3 && boxes[c]);
  return f;
}

DisplacementFlags shortMenuDeflectionDefaults(ModelKind kind) {
  // Every component of the model kind, as the straight beam's X, Y, Zz are.
  return deflectionReadoutBoxes(kind, false);
}

void StartDeflectionReadout(ResultsState& state, ResultsContext& context) {
  if (!state.later.ReadoutPlaces.empty()) context.view.repaint();
  context.view.showPrompterTopic("Ugięcia/Odczyt", false);
  TReadoutOptionsRec& options = state.later.readoutOptions.deflections;
  if (state.options.fullMenu) {
    state.panel.enableMainButtons(false, false);
    // Cancelling the dialog and accepting it with no component ticked end the same way: the main
    // buttons are enabled again and no pick starts.
    if (!context.view.showOptionsDialog(OptionsDialog::DeflectionReadout) || !anyOf(options.components)) {
      state.panel.enableMainButtons(true, true);
      context.view.panelChanged();
      return;
    }
  } else if (!anyOf(options.components)) {
    // The choice is written into the options themselves, so it stays for the following read-outs.
    options.components = shortMenuDeflectionDefaults(state.JobHeader.kind());
  }
  startPick(state, context, PendingAction::DeflectionReadout, PickTarget::Nodes,
            state.dynamics ? "Odczyt wartości - wybierz miejsca" : "Odczyt ugięć - wybierz miejsca");
}

void StartDeflectionList(ResultsState& state, ResultsContext& context) {
  context.view.showPrompterTopic("Ugięcia/Lista", false);
  state.panel.enableMainButtons(false, false);
  // The pending flag is already up while the profile dialog is open, so cancelling must lower it
  // again.
  state.pick.flag(PendingAction::DeflectionList) = true;
  if (state.options.fullMenu && !context.view.showOptionsDialog(OptionsDialog::Profile)) {
    state.panel.enableMainButtons(true, true);
    state.pick.flag(PendingAction::DeflectionList) = false;
    context.view.panelChanged();
    return;
  }
  const TListProfileRec profile = profileInUse(state);
  // A window pick gives loose nodes, which suffice only when no inner points are wanted and the
  // distance is of kind 0. Any other profile needs an ordered path, picked as bars for kinds below
  // 7 and as nodes from 7 up.
  const bool window = !profile.intermediate && !profile.middle && profile.distanceKind == 0;
  const bool bars = !window && code(state.JobHeader.kind()) < 7;
  startPick(state, context, PendingAction::DeflectionList, bars ? PickTarget::Bars : PickTarget::Nodes,
            state.dynamics ? "Lista wartości - wybierz punkty" : "Lista ugięć - wybierz punkty");
  if (!window) {
    // Points between the nodes need a path: neither the window nor the
    // plane is offered then.
    unsigned offered = 0;
    // Each tool occupies the bit of its enum value in the mask.
    for (SelectionTool t : {SelectionTool::Segment, SelectionTool::Polyline, SelectionTool::Arc, SelectionTool::Polygon})
      offered |= 1u << static_cast<unsigned>(t);
    state.later.offeredTools = offered;
    SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  }
  state.pick.FinishAfterDispatch = true;
  state.options.wireOutline = true;
  state.resultMenus.item(ResultMenu::Deflections, ModeItem::ZarysDruciany).checked = true;
  context.view.panelChanged();
  context.view.repaint();
}

std::vector<DeflectionListPlace> deflectionListPlaces(const ResultsState& state, const TListProfileRec& profile,
                                                      bool nodeList) {
  std::vector<DeflectionListPlace> places;
  if (!nodeList) {
    walkPath(state, profile, places);
    return places;
  }
  for (std::int32_t node : state.pick.PickedItems) {
    if (!validNode(state, node)) continue;
    // Distance adds up straight lines between consecutive valid nodes: nodes 3 m and then 4 m
    // apart are listed at 0, 3 and 7. A skipped number leaves no gap, because the next distance is
    // taken from the last node kept.
    const double d = places.empty() ? 0 : places.back().distance + distanceBetween(state, places.back().node, node);
    places.push_back({node, 0, 0, d});
  }
  return places;
}

void ListDeflections(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  listDeflectionsOfPickedItems(state, context);
}

void listDeflectionsOfPickedItems(ResultsState& state, ResultsContext& context) {
  if (state.pick.PickedItems.empty()) return;
  // The pick and its tool are saved first, because PickedItems is overwritten below with the nodes
  // of the list.
  state.later.OldPickedItems = state.pick.PickedItems;
  state.later.oldSelectionTool = state.later.selectionTool;
  const TListProfileRec profile = profileInUse(state);
  // This test decides how the picked numbers are read, as nodes or as bars, so it has to agree
  // with the pick target chosen in StartDeflectionList.
  const bool nodeList = state.later.selectionTool == static_cast<int>(SelectionTool::Window) ||
                        state.later.selectionTool == static_cast<int>(SelectionTool::None) ||
                        code(state.JobHeader.kind()) >= 7;
  const std::vector<DeflectionListPlace> places = deflectionListPlaces(state, profile, nodeList);
  if (places.empty()) return;
  ListState& l = state.lists;
  l.freeBuffers();
  for (const DeflectionListPlace& p : places) {
    l.ListNumbers.push_back(p.node);
    l.ListPathDistances.push_back(p.distance);
  }
  if (Status st = readPlaceRows(state, places, profile.nodalSystems); !st) {
    l.freeBuffers();
    showError(context.ui, st.message());
    return;
  }
  // From here the picked items are the listed nodes and no longer the bars. Points inside bars
  // carry -1 and are left out, so the count can be smaller than the number of rows.
  state.pick.PickedItems.clear();
  for (const DeflectionListPlace& p : places)
    if (p.node >= 1) state.pick.PickedItems.push_back(p.node);
  l.ListPairMode = envelopeShown(state) && state.options.envelopeExtent == EnvelopeExtent::Together;
  l.setFlag(ListKind::Deflections, true);
  const bool ok = context.view.showResultList({deflectionListTitle(state), true, 0});
  l.setFlag(ListKind::Deflections, false);
  // The pick stays pending unless the dialog reports success.
  if (ok) state.pick.flag(PendingAction::DeflectionList) = false;
}

void ListAllVariantDeflections(ResultsState& state, ResultsContext& context) {
  const auto& places = state.later.ReadoutPlaces;
  if (places.empty() || state.dynamics) return;
  const std::size_t N = countOf(state.JobHeader.calcNodeCount);
  const std::size_t V = variantTotal(state);
  auto all = readAllVariants(state, files::kPRS, N);
  if (!all) {
    showError(context.ui, all.status().message());
    return;
  }
  const auto& records = *all;
  ListState& l = state.lists;
  l.freeBuffers();
  const bool nodal = state.later.readoutOptions.deflections.nodalAxes;
  bool anyNode = false;
  for (const TReadoutPlaceRec& p : places) anyNode = anyNode || p.node > 0;
  for (const TReadoutPlaceRec& p : places) {
    // Numbers are stored only if at least one place is a node; bar places then hold a 0 so that
    // the entries still match the places.
    if (anyNode) l.ListNumbers.push_back(p.node > 0 ? p.node : 0);
    std::vector<Values3> onBar;
    if (p.node <= 0 && p.bar >= 1 && static_cast<std::size_t>(p.bar) <= state.model.CalcBars.size()) {
      auto translations = BarTranslationsInVariants(state, static_cast<std::size_t>(p.bar), p.position);
      if (!translations) {
        showError(context.ui, translations.status().message());
        return;
      }
      onBar = std::move(*translations);
    }
    for (std::size_t m = 0; m < V; ++m) {
      ListValues row{};
      if (p.node > 0) {
        // The records lie variant after variant with N nodes in each. With N = 10, node 4 in
        // variant index 2 is record 2 * 10 + 3 = 23.
        const std::size_t k = static_cast<std::size_t>(p.node) - 1;
        if (k >= N || m * N + k >= records.size()) continue;
        Values6 v = records[m * N + k].values;
        if (nodal) {
          const std::int32_t number = ownNodeNumber(state, p.node);
          if (const TNodalSystemRec* system = nodalSystemOfNode(state.model.NodalSystems, number);
              system && system->kind != 0) {
            Mat3 axes;
            // Translations and rotations are turned separately by the same axes. If the axes
            // cannot be built, the values keep their global directions.
            if (BuildNodalSystemAxes(state.model, *system, axes)) {
              const Vec3 u = toLocal(axes, {v[0], v[1], v[2]}), r = toLocal(axes, {v[3], v[4], v[5]});
              v = {u.x, u.y, u.z, r.x, r.y, r.z};
            }
          }
        }
        // Scaling follows the turn into nodal axes, since the factor depends on the sign of each
        // component as listed.
        for (std::size_t c = 0; c < 6; ++c) row[c] = scaledForVariant(state, v[c], m);
      } else {
        if (m >= onBar.size()) continue;
        for (std::size_t c = 0; c < 3; ++c) row[c] = scaledForVariant(state, onBar[m][c], m);
      }
      l.ListRowsMax.push_back(row);
    }
  }
  state.later.FullValueListShown = true;
  l.setFlag(ListKind::AllDeflections, true);
  const bool ok = context.view.showResultList({"Lista wartości przemieszczeń", false, places.front().node > 0 ? 0 : 1});
  l.setFlag(ListKind::AllDeflections, false);
  // Only a successful dialog discards the rows and the read-out places; otherwise both remain,
  // along with the shown flag.
  if (ok) {
    l.ListRowsMax.clear();
    state.later.ReadoutPlaces.clear();
    state.later.FullValueListShown = false;
  }
}

void StartDeflectionChart(ResultsState& state, ResultsContext& context, DeflectionPath path) {
  const bool chart = path == DeflectionPath::Chart;
  context.view.showPrompterTopic("Ugięcia/Wykres", false);
  startPick(state, context, chart ? PendingAction::ChartPick : PendingAction::CoursePick, PickTarget::Nodes,
            chart ? "Wykres ugięć - wybierz odcinek" : "Przebieg ugięć - wybierz odcinek");
  if (chart) state.later.ChartPickActive = true;
  else state.later.CoursePickActive = true;
  // Set on both paths, so starting a course also switches off the path left by a chart.
  state.drawing.modes.PathShown = chart;
  SetSelectionMode(state, static_cast<int>(SelectionTool::Segment));
  context.view.repaint();
}

}  // namespace tarvo

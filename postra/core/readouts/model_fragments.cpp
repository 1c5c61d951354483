/*
 * Turns a choice of the user, made by picked nodes, coordinate limits, check lists or supports,
 * into the part of the results model that is drawn. A choice becomes a mask over the calculation
 * nodes or the bars, and the other side is then derived from it: nodes from the ends of visible
 * bars, or bars from nodes with both ends visible. The picked shapes work in two calls, a start
 * that opens the pick and an apply that reads the picked nodes; the lists have a request that
 * fills the dialog and a function that takes its answer. The steps share the node and bar
 * visibility arrays, the history of node snapshots and the FragmentKind code. The scale maxima and
 * the fit of the view read that state, so they come after the visibility is set.
 */
#include "postra/core/readouts/model_fragments.h"

#include <algorithm>
#include <cmath>

#include "common/core/number_text.h"
#include "common/picture/fragment_shapes.h"
#include "jobfiles/bound_files.h"
#include "postra/core/readouts/pick_tables.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/results/result_readers.h"
#include "postra/core/results/variant_results.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/results_number_format.h"
#include "postra/core/state/results_view.h"

namespace tarvo {

namespace {

using NodeBytes = std::vector<std::uint8_t>;

int modelKind(const ResultsState& state) { return static_cast<int>(state.JobHeader.kind()); }

// The calculation nodes stand first in CalcNodes and NodeVisible; the entries from this index on
// belong to the intermediate points of the bars.
std::size_t calcNodes(const ResultsState& state) { return state.model.calcNodeCount(); }

// The visibility array sized for the calculation nodes and the points.
NodeBytes& nodeVisibility(ResultsState& state) {
  // Resizing keeps the flags already there and adds new entries as hidden, so calling this again
  // on an unchanged model changes nothing.
  state.model.NodeVisible.resize(state.model.CalcNodes.size(), 0);
  return state.model.NodeVisible;
}

// The calculation nodes := `shown`; the intermediate points end hidden.
void showCalcNodes(ResultsState& state, const NodeBytes& shown) {
  // `shown` must not be NodeVisible itself, because the array is cleared before `shown` is read. A
  // shorter `shown` leaves the remaining nodes hidden.
  NodeBytes& visible = nodeVisibility(state);
  std::fill(visible.begin(), visible.end(), 0);
  for (std::size_t i = 0; i < calcNodes(state) && i < shown.size(); ++i) visible[i] = shown[i] ? 1 : 0;
}

// Node numbers in a bar are 1-based. A bar with an end of 0 or beyond the calculation nodes fails
// here, which is what makes the unchecked indexing by its ends possible elsewhere.
bool barActive(const ResultsState& state, std::size_t k) {
  const TBarRec& b = state.model.CalcBars[k];
  return b.firstNode > 0 && static_cast<std::size_t>(b.firstNode) <= calcNodes(state) && b.secondNode > 0 &&
         static_cast<std::size_t>(b.secondNode) <= calcNodes(state);
}

// Does no range check of its own: call it for bars that passed barActive, or whose BarVisible flag
// was set by barsFromNodes.
void setEnds(NodeBytes& nodes, const TBarRec& b) {
  nodes[static_cast<std::size_t>(b.firstNode - 1)] = 1;
  nodes[static_cast<std::size_t>(b.secondNode - 1)] = 1;
}

// The calculation nodes := the end nodes of the bars `BarVisible` holds;
// their intermediate points follow when there are any.
void showEndsOfVisibleBars(ResultsState& state) {
  // The mask starts empty, so a node without a visible bar ends hidden. With bars 1-2 and 2-3 and
  // just the second one visible, the nodes become 0, 1, 1.
  NodeBytes ends(calcNodes(state), 0);
  for (std::size_t k = 0; k < state.model.CalcBars.size() && k < state.model.BarVisible.size(); ++k)
    if (state.model.BarVisible[k] && barActive(state, k)) setEnds(ends, state.model.CalcBars[k]);
  showCalcNodes(state, ends);
  // Must follow showCalcNodes, which clears the flags of the intermediate points along with the
  // rest.
  if (state.model.IntermediatePointTotal > 0) MarkShownBarPoints(state);
}

// BarVisible := 1 exactly for the bars whose two end nodes are visible.
void barsFromNodes(ResultsState& state) {
  // Reads NodeVisible without a size check, so the array has to be sized first by nodeVisibility
  // or showCalcNodes. Flags set before in BarVisible are lost.
  ResultsModel& m = state.model;
  m.BarVisible.assign(m.CalcBars.size(), 0);
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
    if (barActive(state, k))
      m.BarVisible[k] = m.NodeVisible[static_cast<std::size_t>(m.CalcBars[k].firstNode - 1)] &&
                        m.NodeVisible[static_cast<std::size_t>(m.CalcBars[k].secondNode - 1)];
}

std::vector<Vec3> calcPoints(const ResultsState& state) {
  const auto& nodes = state.model.CalcNodes;
  return {nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(calcNodes(state))};
}

// Call it before the visibility changes. The entry holds node flags alone, so an undo has to work
// out the bars from the nodes.
void pushSnapshot(ResultsState& state) { state.later.FragmentHistory.push_back(fragmentSnapshot(state)); }

void markFragment(ResultsState& state) {
  state.later.fragmentMarked = true;
  state.options.wholeModel = false;
}

// The zoom is held both in the state and in the picture's view; the two are reset together so that
// they agree.
void resetZoom(ResultsState& state) {
  state.ZoomFactor = 1;
  state.picture.view.ZoomFactor = 1;
}

// The view fitted to what is shown, centred in the paint box, repainted.
void fitAndCentre(ResultsState& state, ResultsContext& context) {
  FitViewToModel(state);
  CentreView(state, context.ui);
  // From here on the pickable nodes are the visible ones, which also ends the state set by
  // startShape, where all of them can be picked.
  state.model.NodePickable = state.model.NodeVisible;
  context.view.repaint();
}

// The common end of a fragment step.
void refitFragment(ResultsState& state, ResultsContext& context) {
  // Needs the final visibility of the step and the cleared wholeModel option, so callers change
  // the fragment and mark it first.
  ComputeScaleMaxima(state);
  resetZoom(state);
  fitAndCentre(state, context);
}

void endPickedStep(ResultsState& state) {
  state.pick.CurrentPrompt.clear();
  state.later.PickActive = false;
  state.pick.flag(PendingAction::Fragment) = false;
}

// Keep: the chosen calculation nodes become the shown ones; remove: the
// shown ones among them leave the fragment.
void keepOrRemove(ResultsState& state, const NodeBytes& chosen, bool keep) {
  if (keep) {
    showCalcNodes(state, chosen);
    return;
  }
  // A snapshot is a copy, so the removal below can rewrite NodeVisible without disturbing the
  // mask.
  const NodeBytes shown = fragmentSnapshot(state);
  NodeBytes mask(chosen.size(), 0);
  // Hidden nodes drop out of the removal mask: chosen 1, 1, 0 with shown 0, 1, 1 gives 0, 1, 0.
  for (std::size_t i = 0; i < mask.size() && i < shown.size(); ++i) mask[i] = chosen[i] && shown[i];
  RemoveNodesFromFragment(state, mask);
}

std::optional<Vec3> pickedNode(const ResultsState& state, std::size_t index) {
  const auto& points = state.picture.view.PickPoints;
  if (index >= points.size()) return std::nullopt;
  const std::int32_t n = points[index].number;
  // A number within the calculation nodes takes the model's own coordinates; any other number,
  // such as that of an intermediate point, falls back to the coordinates stored with the pick. An
  // index past the picks gives nullopt.
  if (n >= 1 && static_cast<std::size_t>(n) <= calcNodes(state)) return state.model.CalcNodes[static_cast<std::size_t>(n - 1)];
  return points[index].model;
}

// The circle of the first three picked nodes; collinear ones are said and
// the fragment code falls back to the whole model.
std::optional<FragmentCircle> pickedCircle(ResultsState& state, ResultsContext& context) {
  const auto a = pickedNode(state, 0), b = pickedNode(state, 1), p = pickedNode(state, 2);
  // The circle stays empty when a pick is missing as well as when the three are collinear, and
  // both lead to the same warning. The callers therefore check the number of picks beforehand.
  std::optional<FragmentCircle> circle;
  if (a && b && p) circle = circleThrough(*a, *b, *p);
  if (!circle) {
    showWarning(context.ui, "Trzy węzły na prostej");
    state.later.FragmentKind = 0;
  }
  return circle;
}

// The common part of the cylinder and the cone. Refitting is left to the callers, because the cone
// does it without new scale maxima.
void finishSurfaceStep(ResultsState& state, ResultsContext& context, const NodeBytes& onSurface) {
  const bool keep = state.pick.keepFragment;
  // Keep takes every node on the surface, shown before or not.
  keepOrRemove(state, onSurface, keep);
  endPickedStep(state);
}

// What a start by picking sets up: the fragment code, the shape, the tool and the texts. An empty
// topic opens no prompter page.
struct PickedShape {
  std::uint8_t code;  // FragmentKind at the start; 0 leaves it
  FragmentKind pick;
  SelectionTool tool;
  const char* topic;
  const char* prompt;
};

// Code 0 means that starting the window pick changes neither FragmentKind nor the fragment marks;
// ApplyFragmentPick sets them once something has been picked.
constexpr PickedShape kWindowShape{0, FragmentKind::Window, SelectionTool::Window, "", "Wybierz fragment"};
// Shares code 3 with the choice by coordinates, and ShowWholeModel recomputes the model extents
// after either of them.
constexpr PickedShape kPlaneShape{3, FragmentKind::Plane, SelectionTool::Arc, "Fragment/Płaszczyzna",
                                  "Wybierz trzy punkty płaszczyzny"};
constexpr PickedShape kCylinderShape{13, FragmentKind::Cylinder, SelectionTool::Arc, "Fragment/Walec",
                                     "Wybierz trzy punkty łuku"};
// A polyline tool with four picks: three for the circle of the base and a fourth, at index 3, for
// the generating node.
constexpr PickedShape kConeShape{14, FragmentKind::Cone, SelectionTool::Polyline, "Fragment/Stożek",
                                 "Wybierz trzy punkty łuku i wezeł tworzącej"};

void startShape(ResultsState& state, ResultsContext& context, const PickedShape& shape) {
  if (shape.code != 0) {
    state.later.FragmentKind = shape.code;
    markFragment(state);
  }
  // The prompter page needs both a topic and the user's option, so the window shape shows none.
  if (*shape.topic && state.options.prompterChecked) context.view.showPrompterTopic(shape.topic, false);
  startPick(state, context, PendingAction::Fragment, PickTarget::Nodes, shape.prompt);
  const bool window = shape.pick == FragmentKind::Window;
  state.pick.fragmentKind = shape.pick;
  state.pick.FinishAfterDispatch = window;
  state.later.ShowToolInPrompt = window;
  state.later.selectionTool = static_cast<int>(shape.tool);
  // The shapes need their own tool: the others are not offered.
  state.panel.pickToolsShown = window;
  // The window and the plane end by "Zakończ" of the menu or the button,
  // the cylinder and the cone by the menu item alone.
  const bool button = window || shape.pick == FragmentKind::Plane;
  // The two panel flags are opposites: window and plane give finishShown true and finishItemAlone
  // false, cylinder and cone the reverse.
  state.panel.finishShown = button;
  state.panel.finishItemAlone = !button;
  // Hidden nodes can be picked too, which lets a keep bring nodes back that an earlier step had
  // hidden. The end of the step narrows this to the visible ones again.
  state.model.NodePickable.assign(state.model.CalcNodes.size(), 1);
  context.view.panelChanged();
  context.view.repaint();
}

// A file that does not exist and a file that cannot be read both give an empty list, so callers
// must cope with having no records and get no error to report.
template <typename Record>
std::vector<Record> readRecords(const ResultsState& state, const JobFile<Record>& file) {
  if (!state.job.exists(file.extension())) return {};
  auto records = state.job.readAll(file);
  return records.isOk() ? std::move(*records) : std::vector<Record>{};
}

// The number in front is the 1-based record number, the same one the bars carry and maskHas tests:
// the record at index 1 becomes "2." and its name.
template <typename Record>
std::vector<std::string> numberedNames(const std::vector<Record>& records) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < records.size(); ++i) items.push_back(std::to_string(i + 1) + "." + records[i].name);
  return items;
}

// The check list of the items with the marks of the last choice, or all
// `unchosen` when there was none.
FragmentListChoice listRequest(const ResultsState& state, FragmentListKind kind, std::vector<std::string> items,
                               const NodeBytes& mask, std::uint8_t unchosen) {
  FragmentListChoice request;
  request.kind = kind;
  request.items = std::move(items);
  // An empty mask stands for no earlier choice. Otherwise items beyond the end of the mask stay
  // unchecked: three items with the mask 0, 1 open as 0, 1, 0.
  request.checks.assign(request.items.size(), mask.empty() ? unchosen : 0);
  for (std::size_t i = 0; i < request.items.size() && i < mask.size(); ++i) request.checks[i] = mask[i];
  request.keep = state.pick.keepFragment;
  return request;
}

// Numbers are 1-based and 0 means that the bar has no such value, so 0 is not found in any mask;
// neither is a number past its end.
bool maskHas(const NodeBytes& mask, std::uint8_t number) {
  return number >= 1 && number <= mask.size() && mask[number - 1u] != 0;
}

// The bars of a material or section choice: by the first, the second or
// both of each bar's values.
template <typename First, typename Second>
bool chosenBar(const TBarRec& bar, const NodeBytes& mask, SecondChoice which, First first, Second second) {
  // Take a bar with values 1 and 3 and a mask 0, 0, 1: the choice by the first value rejects it,
  // while the choice by the second or by both accepts it.
  const bool byFirst = which != SecondChoice::Second && maskHas(mask, first(bar));
  const bool bySecond = which != SecondChoice::First && maskHas(mask, second(bar));
  return byFirst || bySecond;
}

// Removal in the list choices works by flagging the chosen bars as for a keep and then turning the
// flags round: 1, 0, 0 becomes 0, 1, 1.
void invertPlateAndBars(ResultsState& state) {
  for (auto& b : state.model.BarVisible) b = b ? 0 : 1;
  for (auto& p : state.later.PlateVisible) p = p ? 0 : 1;
}

// Stores the 1-based number of the section when exactly one is checked, and 0 for none or several.
// The mask 0, 0, 1 gives index 2 and so section 3.
void showSectionAlone(ResultsState& state) {
  const NodeBytes& mask = state.later.SectionMask;
  const auto checked = std::count(mask.begin(), mask.end(), 1);
  state.later.CurrentFragmentSection = 0;
  if (checked == 1)
    state.later.CurrentFragmentSection = static_cast<std::int32_t>(std::find(mask.begin(), mask.end(), 1) - mask.begin()) + 1;
}

NodeBytes checksOf(const std::vector<bool>& checks) { return {checks.begin(), checks.end()}; }

// `before` is the caller's own snapshot, so it can go into the history after the nodes have
// already changed.
void applyNodeChoice(ResultsState& state, ResultsContext& context, const NodeBytes& marked, bool keep,
                     const NodeBytes& before) {
  state.pick.keepFragment = keep;
  keepOrRemove(state, marked, keep);
  state.later.FragmentHistory.push_back(before);
  markFragment(state);
  refitFragment(state, context);
}

}  // namespace

// The result has one flag per calculation node whatever the size of NodeVisible; missing entries
// count as hidden. Intermediate points are left out, as their flags can be derived from the bars.
std::vector<std::uint8_t> fragmentSnapshot(const ResultsState& state) {
  NodeBytes snapshot(calcNodes(state), 0);
  const auto& visible = state.model.NodeVisible;
  std::copy_n(visible.begin(), std::min(snapshot.size(), visible.size()), snapshot.begin());
  return snapshot;
}

FragmentMenu PrepareFragmentMenu(const ResultsState& state) {
  const ResultsModel& m = state.model;
  const TJobHeaderRec& h = state.JobHeader;
  const int kind = modelKind(state);
  FragmentMenu menu;
  // Depends on the history alone. ShowWholeModel does not empty it, so undo can be offered while
  // the whole model is shown.
  menu.undo = !state.later.FragmentHistory.empty();
  menu.fragmentItems = state.later.FragmentKind != 0;
  const bool switchedOff = std::count(m.BarsSwitchedOff.begin(), m.BarsSwitchedOff.end(), 1) > 0 ||
                           std::count(m.ElementsSwitchedOff.begin(), m.ElementsSwitchedOff.end(), 1) > 0;
  // Offered when at least one bar or element is switched off, unless that fragment code is already
  // the current one.
  menu.current = switchedOff && state.later.FragmentKind != 10;
  menu.windowCaption = kind == 3 ? "Okno/linia" : "Wybór obszaru";
  menu.shapes = kind == 2 || kind == 6 || kind == 10;
  menu.axesLevels = state.job.exists("OSI");
  int largestGroup = 0;
  for (const TBarRec& b : m.CalcBars) largestGroup = std::max(largestGroup, static_cast<int>(b.group));
  // With a largest group number of 0 or 1 there is nothing to choose between; the same reasoning
  // hides sections and materials when there is just one.
  menu.groups = largestGroup > 1;
  menu.sections = h.sectionCount > 1;
  menu.materials = h.materialCount > 1;
  menu.supports = h.supportCount > 0 && state.modes.ReactionMode;
  // The caption names what the next click does, not what is shown now: while the whole model lies
  // over the fragment it offers the fragment.
  menu.toggleCaption = state.later.wholeOverFragment ? "Pokaz fragment" : "Pokaz cały";
  return menu;
}

void ShowFragmentMenu(ResultsState& state, ResultsContext& context) {
  context.view.hideCompositionPanel();
  if (state.options.prompterChecked)
    context.view.showPrompterTopic(state.later.FragmentKind != 0 ? "Fragment/Pokaż" : "Fragment/Wybór", false);
}

void ShowWholeModel(ResultsState& state, ResultsContext& context) {
  ResultsModel& m = state.model;
  state.later.wholeOverFragment = false;
  m.BarVisible.assign(m.CalcBars.size(), 0);
  // A bar needs just a first node to be shown here, while its ends are marked below under the
  // stricter test of barActive.
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k) m.BarVisible[k] = m.CalcBars[k].firstNode > 0 ? 1 : 0;
  // The array keeps its size: the intermediate points are shown with their
  // bars, not by flags of their own.
  NodeBytes ends(calcNodes(state), 0);
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
    if (barActive(state, k)) setEnds(ends, m.CalcBars[k]);
  NodeBytes& visible = nodeVisibility(state);
  // Overwrites the calculation nodes at the front and leaves the entries behind them as they were,
  // unlike showCalcNodes, which clears them.
  std::copy(ends.begin(), ends.end(), visible.begin());
  // Must run before the next line clears the code it tests.
  if (state.later.FragmentKind == 3) ComputeModelExtents(m);
  state.later.FragmentKind = 0;
  state.pick.flag(PendingAction::Fragment) = false;
  // The opposite of markFragment: both flags are turned back together. The history is kept, which
  // UndoFragment relies on.
  state.later.fragmentMarked = false;
  state.later.CurrentFragmentSection = 0;
  state.options.wholeModel = true;
  ComputeScaleMaxima(state);
  fitAndCentre(state, context);
}

void StartFragmentByWindow(ResultsState& state, ResultsContext& context) { startShape(state, context, kWindowShape); }
void StartFragmentByPlane(ResultsState& state, ResultsContext& context) { startShape(state, context, kPlaneShape); }
void StartFragmentByCylinder(ResultsState& state, ResultsContext& context) {
  startShape(state, context, kCylinderShape);
}
void StartFragmentByCone(ResultsState& state, ResultsContext& context) { startShape(state, context, kConeShape); }

void ApplyFragmentPick(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  // With nothing picked the step ends before the snapshot, so the history gains no entry and the
  // pick stays pending.
  if (state.pick.PickedItems.empty()) return;
  pushSnapshot(state);
  NodeBytes picked(calcNodes(state), 0);
  // Turns 1-based numbers into flags; numbers outside the calculation nodes are skipped, and a
  // node picked twice counts once.
  for (std::int32_t n : state.pick.PickedItems)
    if (n >= 1 && static_cast<std::size_t>(n) <= picked.size()) picked[static_cast<std::size_t>(n - 1)] = 1;
  if (state.pick.keepFragment)
    showCalcNodes(state, picked);  // BarVisible stays: a bar hidden before stays hidden
  else
    RemoveNodesFromFragment(state, picked);
  ComputeScaleMaxima(state);
  if (state.ZoomFactor != 1) resetZoom(state);
  state.later.FragmentKind = 1;
  markFragment(state);
  ZakonczWyborClick(state, context);
  fitAndCentre(state, context);
}

void ApplyFragmentPlane(ResultsState& state, ResultsContext& context) {
  const auto a = pickedNode(state, 0), b = pickedNode(state, 1), p = pickedNode(state, 2);
  if (!a || !b || !p) return;
  const auto plane = planeThrough(*a, *b, *p);
  // Collinear nodes end the step before the snapshot and before the pending flag is cleared, so
  // visibility and history stay as they were.
  if (!plane) {
    showError(context.ui, "Trzy węzły w jednej linii");
    return;
  }
  state.later.PlanePoints = {*a, *b, *p};
  pushSnapshot(state);
  const NodeBytes band = planeBandMask(calcPoints(state), *plane, state.pickTolerance);
  if (state.pick.keepFragment) {
    // The plane is cut from the current fragment.
    NodeBytes kept = fragmentSnapshot(state);
    // A node stays if it was visible and also lies in the band: shown 1, 1, 0 with band 0, 1, 1
    // gives 0, 1, 0. The cylinder and the cone differ here, as their keep also takes hidden nodes.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = kept[i] && band[i];
    showCalcNodes(state, kept);
  } else {
    keepOrRemove(state, band, false);
  }
  endPickedStep(state);
  refitFragment(state, context);
  ZakonczWyborClick(state, context);
}

void ApplyFragmentCylinder(ResultsState& state, ResultsContext& context) {
  // With fewer than three picks nothing happens and the pick goes on.
  if (state.picture.view.PickPoints.size() < 3) return;
  const auto circle = pickedCircle(state, context);
  if (!circle) return;
  // Taken after the circle is known to exist, so a failed pick adds nothing to the history.
  pushSnapshot(state);
  finishSurfaceStep(state, context, cylinderMask(calcPoints(state), *circle, state.pickTolerance));
  refitFragment(state, context);
  ZakonczWyborClick(state, context);
}

void ApplyFragmentCone(ResultsState& state, ResultsContext& context) {
  if (state.picture.view.PickPoints.size() < 4) return;
  const auto circle = pickedCircle(state, context);
  if (!circle) return;
  const auto generating = pickedNode(state, 3);
  if (!generating) return;
  const double t = state.pickTolerance;
  // The radius law divides by the height of the generating node: in the
  // plane of the circle it defines no cone.
  if (std::fabs(heightOnAxis(*circle, *generating)) <= t) {
    showWarning(context.ui, "Węzeł tworzącej leży w płaszczyźnie podstawy");
    state.later.FragmentKind = 0;
    return;
  }
  pushSnapshot(state);
  finishSurfaceStep(state, context, coneMask(calcPoints(state), *circle, *generating, t));
  // The scale maxima stay those of the fragment before.
  resetZoom(state);
  fitAndCentre(state, context);
  ZakonczWyborClick(state, context);
}

CoordinateBoxChoice coordinateBoxRequest(const ResultsState& state) {
  CoordinateBoxChoice request;
  const auto& e = state.model.ModelExtents;
  for (std::size_t a = 0; a < 3; ++a) {
    // The extents alternate minimum and maximum by axis: for y, where a is 1, they are the entries
    // 2 and 3.
    request.minimum[a] = e[2 * a];
    request.maximum[a] = e[2 * a + 1];
  }
  request.keep = state.pick.keepFragment;
  request.format = resultsNumberFormat(state);
  return request;
}

void FragmentByCoordinates(ResultsState& state, ResultsContext& context, const std::optional<CoordinateBoxChoice>& box) {
  // No box means that no choice was made, and the state stays exactly as it was.
  if (!box) return;
  pushSnapshot(state);
  state.later.FragmentKind = 3;
  markFragment(state);
  CoordinateBox limits;
  for (std::size_t a = 0; a < 3; ++a) {
    // The limits arrive as the texts of the dialog's fields and are parsed here, with a separate
    // tolerance for each of the three axes.
    limits.minimum[a] = ParseReal(box->minimumText[a]);
    limits.maximum[a] = ParseReal(box->maximumText[a]);
    limits.tolerance[a] = ParseReal(box->toleranceText[a]);
  }
  state.pick.keepFragment = box->keep;
  keepOrRemove(state, boxMask(calcPoints(state), limits), box->keep);
  refitFragment(state, context);
  state.pick.CurrentPrompt.clear();
}

FragmentListChoice materialListRequest(const ResultsState& state) {
  // Without an earlier choice every material is offered checked.
  return listRequest(state, FragmentListKind::Materials, numberedNames(readRecords(state, files::kMAT)),
                     state.later.MaterialMask, 1);
}

// Unlike the materials, the sections are offered unchecked when there is no earlier choice.
FragmentListChoice sectionListRequest(const ResultsState& state) {
  return listRequest(state, FragmentListKind::Sections, numberedNames(readRecords(state, files::kPRZ)),
                     state.later.SectionMask, 0);
}

// When this is false no bar can match by its second material, because maskHas rejects the number
// 0.
bool secondMaterialsUsed(const ResultsState& state) {
  return std::any_of(state.model.CalcBars.begin(), state.model.CalcBars.end(),
                     [](const TBarRec& b) { return b.secondMaterial != 0; });
}

bool secondSectionsUsed(const ResultsState& state) {
  return std::any_of(state.model.CalcBars.begin(), state.model.CalcBars.end(),
                     [](const TBarRec& b) { return b.secondSection != 0; });
}

void FragmentByMaterials(ResultsState& state, ResultsContext& context, const std::optional<FragmentListChoice>& choice,
                         SecondChoice which) {
  state.later.FragmentKind = 7;
  if (choice) {
    ResultsModel& m = state.model;
    pushSnapshot(state);
    // Kept in the state so that the next materialListRequest opens with the same marks.
    state.later.MaterialMask = choice->checks;
    state.pick.keepFragment = choice->keep;
    m.BarVisible.assign(m.CalcBars.size(), 0);
    // For model kinds from 7 up with a fragment on screen the loop is skipped and the bar flags
    // stay at 0 until the inversion below.
    if (state.options.wholeModel || modelKind(state) < 7) {
      // The material choice starts from all bars rather than from a section choice, so the marks
      // of that choice are dropped and the section list opens afresh.
      state.later.SectionMask.clear();
      for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
        m.BarVisible[k] = chosenBar(
            m.CalcBars[k], choice->checks, which, [](const TBarRec& b) { return b.material; },
            [](const TBarRec& b) { return b.secondMaterial; });
    }
    state.later.PlateVisible.assign(m.ElementsSwitchedOff.size(), 0);
    // The inversion has to come after the bar and plate flags are set and before the nodes are
    // derived from them. On a removal all plate flags go from 0 to 1.
    if (!choice->keep) invertPlateAndBars(state);
    showEndsOfVisibleBars(state);
  }
  markFragment(state);
  refitFragment(state, context);
}

void FragmentBySections(ResultsState& state, ResultsContext& context, const std::optional<FragmentListChoice>& choice,
                        SecondChoice which) {
  state.later.FragmentKind = 8;
  if (!choice) return;
  ResultsModel& m = state.model;
  pushSnapshot(state);
  state.later.SectionMask = choice->checks;
  state.pick.keepFragment = choice->keep;
  // Collected in a separate array because IsBarShown is asked about the model as it was before
  // this step. A keep thus narrows what is on screen instead of starting from all bars.
  NodeBytes bars(m.CalcBars.size(), 0);
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
    bars[k] = IsBarShown(m, k + 1) && chosenBar(
                                          m.CalcBars[k], choice->checks, which,
                                          [](const TBarRec& b) { return b.section; },
                                          [](const TBarRec& b) { return b.secondSection; });
  m.BarVisible = std::move(bars);
  if (!choice->keep) invertPlateAndBars(state);
  showEndsOfVisibleBars(state);
  // A single section number makes sense just for a keep; after a removal the remaining bars are
  // not those of the checked section.
  if (choice->keep)
    showSectionAlone(state);
  else
    state.later.CurrentFragmentSection = 0;
  markFragment(state);
  refitFragment(state, context);
}

// Gives "3." and the name for section 3, the number and the dot alone when the file has no such
// record, and an empty text when no single section is shown.
std::string fragmentSectionLabel(const ResultsState& state) {
  const std::int32_t n = state.later.CurrentFragmentSection;
  if (n < 1) return {};
  const auto sections = readRecords(state, files::kPRZ);
  const std::string name = static_cast<std::size_t>(n) <= sections.size() ? sections[static_cast<std::size_t>(n - 1)].name : "";
  return std::to_string(n) + "." + name;
}

// Shows the section whose number CurrentFragmentSection holds at the call; a number outside 1 to
// the section count changes nothing.
void StepFragmentSection(ResultsState& state, ResultsContext& context) {
  const std::int32_t count = state.JobHeader.sectionCount;
  const std::int32_t next = state.later.CurrentFragmentSection;
  if (next < 1 || next > count) return;
  state.later.SectionMask.assign(static_cast<std::size_t>(count), 0);
  // With four sections and number 3 the mask becomes 0, 0, 1, 0, which showSectionAlone later
  // turns back into the same number 3.
  state.later.SectionMask[static_cast<std::size_t>(next - 1)] = 1;
  ShowSectionFragment(state, context, SecondChoice::First);
}

// Works from all bars by the stored SectionMask, whereas FragmentBySections takes just the bars
// shown at the time. It pushes no snapshot, so the history does not record this step.
void ShowSectionFragment(ResultsState& state, ResultsContext& context, SecondChoice which) {
  ResultsModel& m = state.model;
  m.BarVisible.assign(m.CalcBars.size(), 0);
  for (std::size_t k = 0; k < m.CalcBars.size(); ++k) {
    if (m.CalcBars[k].firstNode <= 0) continue;
    const bool byFirst = which != SecondChoice::Second && maskHas(state.later.SectionMask, m.CalcBars[k].section);
    const bool bySecond = which != SecondChoice::First && m.CalcBars[k].secondSection != 0 &&
                          maskHas(state.later.SectionMask, m.CalcBars[k].secondSection);
    m.BarVisible[k] = byFirst || bySecond;
  }
  showEndsOfVisibleBars(state);
  state.later.FragmentKind = 8;
  showSectionAlone(state);
  markFragment(state);
  const bool picking = state.later.PickActive;
  refitFragment(state, context);
  if (!picking) return;
  m.NodePickable = m.NodeVisible;
}

namespace {

// Per calculation node, 1 on one of the checked axes and levels of <job>.OSI.
NodeBytes axesLevelNodes(const ResultsState& state, const std::vector<bool>& checks) {
  const auto axes = readRecords(state, files::kOSI);
  const std::vector<Vec3> points = calcPoints(state);
  NodeBytes marked(points.size(), 0);
  // The checks are matched to the records by position, which holds because axesLevelsRequest makes
  // one item per record in file order. A node on several checked axes is marked once.
  for (std::size_t r = 0; r < axes.size() && r < checks.size(); ++r) {
    if (!checks[r]) continue;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // inAxisLevel takes a node record, so one is made up from the coordinates alone.
      TNodeRec node;
      node.x = points[i].x;
      node.y = points[i].y;
      node.z = points[i].z;
      if (inAxisLevel(axes[r], node, state.pickTolerance, SlabBounds::Inclusive)) marked[i] = 1;
    }
  }
  return marked;
}

// Per group number 0..255, 1 when an item of that group is checked.
NodeBytes chosenGroups(const FragmentChoice& choice) {
  NodeBytes chosen(256, 0);
  // The group is read back from the item's own text, as in "3." and a name, not from its position.
  // The range test keeps the write inside the 256 entries.
  for (std::size_t i = 0; i < choice.items.size() && i < choice.checks.size(); ++i)
    if (const int g = groupNumberOfItem(choice.items[i]); choice.checks[i] && g >= 0 && g <= 255)
      chosen[static_cast<std::size_t>(g)] = 1;
  return chosen;
}

}  // namespace

// Changes the drawing state alone; visibility, history and FragmentKind stay as they are until the
// choice is applied.
void previewFragmentChoice(ResultsState& state, const FragmentChoice& choice) {
  const bool axes = choice.mode == FragmentChoiceMode::AxesLevels;
  state.drawing.modes.axesPreview = axes;
  state.drawing.modes.groupsPreview = !axes;
  // While the fragment is chosen the outline carries the preview alone.
  state.drawing.modes.OutlineOnly = true;
  if (axes) state.drawing.PreviewNodes = axesLevelNodes(state, choice.checks);
  else state.drawing.PreviewGroups = chosenGroups(choice);
}

// Has to undo all that previewFragmentChoice sets, for either mode, or the picture would go on
// drawing just the outline.
void endFragmentPreview(ResultsState& state) {
  state.drawing.modes.OutlineOnly = false;
  state.drawing.modes.axesPreview = false;
  state.drawing.modes.groupsPreview = false;
  state.drawing.PreviewNodes.clear();
  state.drawing.PreviewGroups.clear();
}

FragmentChoice axesLevelsRequest(const ResultsState& state) {
  FragmentChoice choice;
  choice.mode = FragmentChoiceMode::AxesLevels;
  for (const TAxisLevelRec& axis : readRecords(state, files::kOSI))
    choice.items.push_back(axisLevelItemText(axis, resultsNumberFormat(state)));
  choice.checks.assign(choice.items.size(), false);
  choice.keep = state.pick.keepFragment;
  return choice;
}

FragmentChoice groupsRequest(const ResultsState& state) {
  FragmentChoice choice;
  choice.mode = FragmentChoiceMode::Groups;
  const auto groups = readRecords(state, files::kGRP);
  int largest = 0;
  for (const TBarRec& b : state.model.CalcBars) largest = std::max(largest, static_cast<int>(b.group));
  // The list runs to the larger of the highest group used by a bar and the number of named groups.
  // With bars up to group 4 and two names, the items 3 and 4 appear as "3." and "4." without a
  // name.
  for (int g = 1; g <= std::max(largest, static_cast<int>(groups.size())); ++g)
    choice.items.push_back(std::to_string(g) + "." +
                           (static_cast<std::size_t>(g) <= groups.size() ? groups[static_cast<std::size_t>(g - 1)].name : ""));
  choice.checks.assign(choice.items.size(), false);
  choice.keep = state.pick.keepFragment;
  return choice;
}

void FragmentByAxesLevels(ResultsState& state, ResultsContext& context, const std::optional<FragmentChoice>& choice,
                          const std::vector<std::uint8_t>& before) {
  state.later.FragmentKind = 4;
  if (!choice) return;
  // The marks are worked out again from the final checks, so the result does not depend on a
  // preview having been drawn.
  applyNodeChoice(state, context, axesLevelNodes(state, choice->checks), choice->keep, before);
}

void FragmentByGroups(ResultsState& state, ResultsContext& context, const std::optional<FragmentChoice>& choice,
                      const std::vector<std::uint8_t>& before) {
  state.later.FragmentKind = 5;
  if (!choice) return;
  const NodeBytes chosen = chosenGroups(*choice);
  NodeBytes marked(calcNodes(state), 0);
  // The choice passes from bars to nodes. On a removal a marked node stays if a remaining bar
  // needs it, and a bar of another group leaves too when both of its ends are marked.
  for (std::size_t k = 0; k < state.model.CalcBars.size(); ++k)
    if (barActive(state, k) && chosen[state.model.CalcBars[k].group]) setEnds(marked, state.model.CalcBars[k]);
  applyNodeChoice(state, context, marked, choice->keep, before);
}

void FragmentBySupports(ResultsState& state, ResultsContext& context) {
  ResultsModel& m = state.model;
  NodeBytes supported(calcNodes(state), 0);
  // The count is limited by both the header and the records read, and a negative header count is
  // taken as 0.
  const auto count = std::min(m.Supports.size(), static_cast<std::size_t>(std::max(0, state.JobHeader.supportCount)));
  for (std::size_t s = 0; s < count; ++s)
    // A node outside the calculation model has no place in the array.
    if (const int node = m.calcNodeOf(m.Supports[s].node); node >= 0) supported[static_cast<std::size_t>(node)] = 1;
  showCalcNodes(state, supported);
  // No bar or plate stays flagged, so the supported nodes stand alone; the model outline switched
  // on below gives them their context.
  m.BarVisible.assign(m.CalcBars.size(), 0);
  state.later.PlateVisible.assign(m.ElementsSwitchedOff.size(), 0);
  state.later.FragmentKind = 9;
  markFragment(state);
  state.options.modelOutline = true;
  state.modes.DeflectedView = false;
  state.shown.ShownDisplacements.clear();
  // Reactions already loaded are used again. If loading fails the error is shown, but the step
  // still goes on to the reaction view.
  if (state.shown.ShownReactions.empty()) {
    if (Status s = LoadReactions(state); !s.isOk()) showError(context.ui, s.message());
  }
  state.modes.ReactionMode = true;
  state.panel.shown(ResultButton::Reakcje) = true;
  ComputeScaleMaxima(state);
  fitAndCentre(state, context);
}

void ShowRemovedPart(ResultsState& state, ResultsContext& context) {
  ResultsModel& m = state.model;
  if (modelKind(state) < 7) {
    // The complement is built aside, because IsBarShown must answer for the fragment as it was
    // before BarVisible is replaced.
    NodeBytes bars(m.CalcBars.size(), 0);
    for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
      bars[k] = m.CalcBars[k].firstNode > 0 && !IsBarShown(m, k + 1);
    m.BarVisible = bars;
    NodeBytes ends(calcNodes(state), 0);
    // Nodes on the border belong to both parts: with bar 1-2 shown and bar 2-3 hidden, the removed
    // part is bar 2-3 with nodes 2 and 3.
    for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
      if (bars[k] && barActive(state, k)) setEnds(ends, m.CalcBars[k]);
    NodeBytes& visible = nodeVisibility(state);
    std::copy(ends.begin(), ends.end(), visible.begin());
  }
  ComputeScaleMaxima(state);
  fitAndCentre(state, context);
}

bool ToggleWholeFragment(ResultsState& state, ResultsContext& context) {
  // Switches the option without touching the visibility arrays, so the second click brings back
  // the same fragment.
  state.options.wholeModel = !state.options.wholeModel;
  state.later.wholeOverFragment = state.options.wholeModel;
  ComputeScaleMaxima(state);
  fitAndCentre(state, context);
  return state.options.wholeModel;
}

void UndoFragment(ResultsState& state, ResultsContext& context) {
  auto& history = state.later.FragmentHistory;
  if (history.empty()) return;
  // The last entry is the state before the latest step. The nodes go first, since barsFromNodes
  // reads them.
  showCalcNodes(state, history.back());
  if (history.size() > 1) {
    // The history holds no bar flags, so a bar comes back whenever both of its ends are visible,
    // even if it had been hidden by itself.
    barsFromNodes(state);
    history.pop_back();
    fitAndCentre(state, context);
    return;
  }
  // The first step undone: the whole model, and "Cofnij" stays offered.
  ShowWholeModel(state, context);
}

void RemoveNodesFromFragment(ResultsState& state, const std::vector<std::uint8_t>& mask) {
  ResultsModel& m = state.model;
  NodeBytes kept(calcNodes(state), 0);
  if (modelKind(state) < 7 || state.options.wholeModel) {
    // Called for its resizing alone: barsFromNodes indexes the array without a check.
    nodeVisibility(state);
    barsFromNodes(state);
    if (m.IntermediatePointTotal > 0) MarkShownBarPoints(state);
    auto inMask = [&](std::int32_t n) { return static_cast<std::size_t>(n - 1) < mask.size() && mask[static_cast<std::size_t>(n - 1)]; };
    // A bar leaves when both of its ends are in the mask. With bars 1-2 and 2-3 and nodes 1 and 2
    // masked, the first bar goes, the second stays and keeps node 2.
    for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
      if (m.BarVisible[k] && inMask(m.CalcBars[k].firstNode) && inMask(m.CalcBars[k].secondNode)) m.BarVisible[k] = 0;
    // The nodes are rebuilt from the remaining bars: the example above gives 0, 1, 1. A node that
    // no remaining bar uses ends hidden, masked or not.
    for (std::size_t k = 0; k < m.CalcBars.size(); ++k)
      if (m.BarVisible[k]) setEnds(kept, m.CalcBars[k]);
  }
  showCalcNodes(state, kept);
}

// Sets flags and clears none, so the points must be cleared beforehand, as showCalcNodes does.
void MarkShownBarPoints(ResultsState& state) {
  ResultsModel& m = state.model;
  NodeBytes& visible = nodeVisibility(state);
  // The points follow the calculation nodes bar by bar. With 4 nodes and the counts 2, 0, 3, the
  // first bar has the rows 4 and 5 and the third the rows 6 to 8.
  std::size_t row = calcNodes(state);
  for (std::size_t k = 0; k < m.CalcBars.size() && k < m.IntermediatePointCounts.size(); ++k) {
    const auto count = static_cast<std::size_t>(std::max(0, m.IntermediatePointCounts[k]));
    if (IsBarShown(m, k + 1))
      for (std::size_t i = row; i < row + count && i < visible.size(); ++i) visible[i] = 1;
    // Advances past hidden bars too; otherwise the rows of the later bars would be shifted.
    row += count;
  }
}

}  // namespace tarvo

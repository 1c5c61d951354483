/*
 * Starts and finishes the picks for coordinate read-outs, distances, user dimensions and bar
 * influence lines. A start routine calls startPick with its action and prompt, then adjusts what
 * may be picked; the finishing routine reads the picked items, points or rectangle and updates the
 * lists kept in the state. A dimension is built in steps on the last record of its list:
 * PlaceDimension appends it, its direction comes from the screen points or from
 * chooseDimensionDirection, and PickDimensionNodes fills in offset and value. The pick tolerance
 * and the hinge icon size are set here as well.
 */
#include "postra/core/readouts/show_readouts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/settings.h"
#include "postra/core/readouts/pick_tables.h"
#include "postra/core/readouts/pick_tools.h"
#include "postra/core/state/pick_protocol.h"
#include "postra/core/state/picture_requests.h"

namespace tarvo {

using namespace pick_tables;

namespace {

// Node numbers are 1-based, so node 1 reads entry 0. A number outside the list gives a default
// point instead of reading out of bounds.
ScreenPoint screenOf(const ResultsState& s, std::int32_t node) {
  const auto& screen = s.picture.view.NodeScreenPoints;
  return node >= 1 && static_cast<std::size_t>(node) <= screen.size() ? screen[static_cast<std::size_t>(node) - 1]
                                                                        : ScreenPoint{};
}

Vec3 coordinatesOf(const ResultsState& s, std::int32_t node) {
  const auto& nodes = s.model.CalcNodes;
  return node >= 1 && static_cast<std::size_t>(node) <= nodes.size() ? nodes[static_cast<std::size_t>(node) - 1] : Vec3{};
}

// The segment tool checked as the dimension and distance read-outs start
// it: every shown node stays pickable.
void checkSegmentTool(ResultsState& state) {
  state.later.selectionTool = static_cast<int>(SelectionTool::Segment);
  // PlaceDimension takes the first two entries as the ends, so points left from an earlier pick
  // would become the ends of the new dimension.
  state.picture.view.PickPoints.clear();
}

void startDimensionPlacing(ResultsState& state, ResultsContext& context) {
  state.pick.dimensionPlacing = true;
  state.pick.CurrentPrompt = "Ustal miejsce wymiaru";
  context.view.repaint();
}

}  // namespace

void StartCoordinateReadout(ResultsState& state, ResultsContext& context) {
  startPick(state, context, PendingAction::CoordinateReadout, PickTarget::Nodes, "Odczyt współrzędnych - wybierz węzły");
}

void StartRemoveCoordinateReadouts(ResultsState& state, ResultsContext& context) {
  startPick(state, context, PendingAction::RemoveCoordinateReadouts, PickTarget::Nodes,
            "Usuwanie odczytów wsp. - wybierz węzły");
  ResultsModel& m = state.model;
  // All flags start at 0 and only visible nodes that carry a read-out get 1, so a pick cannot land
  // on a node with nothing to remove.
  m.NodePickable.assign(m.CalcNodes.size(), 0);
  for (std::int32_t node : state.later.CoordinateReadouts)
    if (node >= 1 && static_cast<std::size_t>(node) <= m.NodePickable.size() &&
        nodeVisible(state, static_cast<std::size_t>(node) - 1))
      m.NodePickable[static_cast<std::size_t>(node) - 1] = 1;
  state.drawing.checks.coordinates = true;
}

void RemoveCoordinateReadouts(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  const auto& picked = state.pick.PickedItems;
  if (picked.empty()) return;
  // Both lists hold 1-based node numbers, so they compare directly. The picked items are cleared
  // only afterwards, because the test reads them through a reference.
  std::erase_if(state.later.CoordinateReadouts,
                [&](std::int32_t node) { return std::find(picked.begin(), picked.end(), node) != picked.end(); });
  state.pick.PickedItems.clear();
  context.view.repaint();
}

void StartDistanceReadout(ResultsState& state, ResultsContext& context) {
  state.later.ReadoutPlaces.clear();
  startPick(state, context, PendingAction::DistanceReadout, PickTarget::Nodes, "Odczyt odległości - wybierz węzły");
  checkSegmentTool(state);
}

void StartDimension(ResultsState& state, ResultsContext& context) {
  startPick(state, context, PendingAction::NewDimension, PickTarget::Nodes, "Wymiary - wybierz węzły");
  checkSegmentTool(state);
  // The model's own nodes only, not the bars' intermediate points.
  ResultsModel& m = state.model;
  // The lower bound of 0 matters: a negative count cast to size_t would be huge, and the minimum
  // would then let every calculation node through. With 12 calculation nodes and a node count of
  // 10, the last two lose their flag.
  const std::size_t modelNodes = std::min(m.calcNodeCount(), static_cast<std::size_t>(std::max(0, state.JobHeader.nodeCount)));
  for (std::size_t k = modelNodes; k < m.NodePickable.size(); ++k) m.NodePickable[k] = 0;
}

void PlaceDimension(ResultsState& state, ResultsContext& context) {
  const auto& points = state.picture.view.PickPoints;
  if (points.size() < 2) return;
  DimensionRec d;
  d.firstNode = points[0].number;
  d.secondNode = points[1].number;
  // Equal screen coordinates settle the direction at once, and vertical wins when both agree. A
  // line slanting on the screen leaves both fields 0, and the direction has to be chosen
  // separately before placing can start.
  if (points[0].screen.x == points[1].screen.x) d.vertical = 1;
  else if (points[0].screen.y == points[1].screen.y) d.horizontal = 1;
  // Appended before it is complete, because the later steps find the dimension as the last entry
  // of the list.
  state.later.DimensionList.push_back(d);
  if (d.vertical || d.horizontal) startDimensionPlacing(state, context);
}

bool dimensionDirectionOpen(const ResultsState& state) {
  const auto& list = state.later.DimensionList;
  // True only between the pick of a slanting pair and the choice of its direction. Both direction
  // fields still being 0 on the last record is what marks that gap.
  return state.pick.flag(PendingAction::NewDimension) && !state.pick.dimensionPlacing && !list.empty() &&
         list.back().vertical == 0 && list.back().horizontal == 0;
}

void chooseDimensionDirection(ResultsState& state, ResultsContext& context, DimensionDirection direction) {
  if (state.later.DimensionList.empty()) return;
  DimensionRec& d = state.later.DimensionList.back();
  (direction == DimensionDirection::Vertical ? d.vertical : d.horizontal) = 1;
  startDimensionPlacing(state, context);
}

void PickDimensionNodes(ResultsState& state, ResultsContext& context) {
  if (state.later.DimensionList.empty()) return;
  DimensionRec& d = state.later.DimensionList.back();
  const std::uint8_t projection = state.JobHeader.viewProjection;
  d.projection = projection;
  const double scale = state.picture.view.scale();
  const ScreenPoint first = screenOf(state, d.firstNode);
  const ScreenPoint at = state.pick.cursor;
  // Stored in metres from the first node, so the line keeps its distance when the view is zoomed.
  // At a scale of 50, a cursor 100 pixels to the right gives 2 m for a vertical line. A scale of 0
  // would divide by zero, so the offset then stays as it was.
  if (scale > 0) d.offset = d.vertical ? (at.x - first.x) / scale : (at.y - first.y) / scale;
  const Vec3 a = coordinatesOf(state, d.firstNode), b = coordinatesOf(state, d.secondNode);
  // The axis the line measures: vertical lines the screen's upward axis,
  // horizontal ones its rightward axis.
  double value = 0;
  switch (projection) {
    case 1: value = d.vertical ? b.z - a.z : b.y - a.y; break;
    case 2: value = d.vertical ? b.z - a.z : b.x - a.x; break;
    case 3: value = d.vertical ? b.y - a.y : b.x - a.x; break;
    default: break;
  }
  // The order in which the nodes were picked does not matter: coordinates 5 and 2 give 3 either
  // way.
  d.value = std::abs(value);
  state.drawing.checks.userDimensions = true;
  state.pick.CurrentPrompt = "Wymiary - wybierz węzły";
  context.view.repaint();
}

void StartRemoveDimension(ResultsState& state, ResultsContext& context) {
  startPick(state, context, PendingAction::RemoveDimension, PickTarget::Nodes,
            "Usuwanie wymiarów - wybierz wielkość wymiaru");
  // What is picked here is the middle of a dimension line, tested against the pick rectangle, so
  // node picking is turned off again after startPick.
  state.pick.PickNodes = false;
  state.drawing.checks.userDimensions = true;
}

ScreenPoint dimensionMiddle(const ResultsState& state, const DimensionRec& d) {
  const ScreenPoint a = screenOf(state, d.firstNode), b = screenOf(state, d.secondNode);
  const double shift = d.offset * state.picture.view.scale();
  if (d.vertical) return {roundToScreen(a.x + shift), roundToScreen((a.y + b.y) / 2.0)};
  return {roundToScreen((a.x + b.x) / 2.0), roundToScreen(a.y + shift)};
}

void RemoveDimension(ResultsState& state, ResultsContext& context) {
  const ScreenRect& r = state.picture.view.PickRect;
  for (DimensionRec& d : state.later.DimensionList) {
    const ScreenPoint m = dimensionMiddle(state, d);
    // The value serves as the removal mark, which lets the erase below drop all hits in one sweep.
    // The edges of the rectangle count as inside.
    if (r.left <= m.x && m.x <= r.right && r.top <= m.y && m.y <= r.bottom) d.value = 0;
  }
  // A dimension placed without a projection has value 0 and goes too.
  std::erase_if(state.later.DimensionList, [](const DimensionRec& d) { return d.value == 0; });
  context.view.repaint();
}

void startBarInfluencePick(ResultsState& state, ResultsContext& context) {
  // In a frame the bar is reached through one of its end nodes, which can take a second pick;
  // FinishElementPick handles both ways.
  const bool frame = static_cast<int>(state.JobHeader.kind()) > 2;
  startPick(state, context, PendingAction::BarInfluenceLines, frame ? PickTarget::Nodes : PickTarget::Bars,
            frame ? "Wybierz węzeł" : "Wybierz pręt");
}

// Runs once or twice for one influence line. A picked node is first turned into the bars that end
// there: a single bar is used straight away, while several start a second round limited to them.
// In that round PickNodes is off, so the picked number is taken as the bar itself.
void FinishElementPick(ResultsState& state, ResultsContext& context) {
  ApplySelectionTool(state, context.ui);
  auto& picked = state.pick.PickedItems;
  if (picked.empty()) return;
  ResultsModel& m = state.model;
  std::int32_t bar = picked.front();
  if (state.pick.PickNodes) {
    const std::int32_t node = picked.front();
    state.later.chart.InfluenceNode = node;
    // Rebuilt from zero so that only bars ending at the chosen node can be picked in the second
    // round.
    m.BarPickable.assign(m.CalcBars.size(), 0);
    std::vector<std::int32_t> ending;
    for (std::size_t j = 0; j < m.CalcBars.size(); ++j)
      if (m.CalcBars[j].firstNode == node || m.CalcBars[j].secondNode == node) {
        m.BarPickable[j] = 1;
        ending.push_back(static_cast<std::int32_t>(j + 1));
      }
    state.pick.PickNodes = false;
    state.pick.PickElements = true;
    picked.clear();
    if (ending.empty()) return;
    if (ending.size() > 1) {
      state.pick.CurrentPrompt = "Wybierz element";
      context.view.repaint();
      return;
    }
    bar = ending.front();
  }
  // Bar and mode go into the state before the call that follows, which is handed only the state
  // and the context.
  picked.clear();
  state.later.InfluenceElement = bar;
  state.later.InfluenceLineMode = 2;
  FinishChartPath(state, context);
}

void setPickTolerance(ResultsState& state, double tolerance) {
  state.pickTolerance = tolerance;
  // The header holds a float and the state a double, so both are set together to keep them in
  // step, apart from rounding.
  state.JobHeader.pickTolerance = static_cast<float>(tolerance);
}

std::string hingeIconSizeText(const ResultsState& state) { return std::to_string(state.settings.hingeIconSize + 1); }

bool applyHingeIconSize(ResultsState& state, ResultsContext& context, std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  // from_chars skips no blanks, hence the trimming above, and it stops at the first character that
  // does not fit. " 12 " gives 12; "12a" stops early and fails the end test; "-3" and "300" parse
  // but fall outside the range.
  int size = -1;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), size);
  if (typed.empty() || error != std::errc{} || end != typed.data() + typed.size() || size < 0 || size > 255) {
    showWarning(context.ui, "Rozmiar ikony musi być liczbą całkowitą od 0 do 255");
    return false;
  }
  state.settings.hingeIconSize = size;
  // Sizes from 5 to 255 take effect in the state but are not written to the program's settings.
  if (size < 5) context.settings.RegWriteString(setup_key::kClose, "IkonaPrg", std::to_string(size));
  state.drawing.checks.hinges = true;
  context.view.repaint();
  return true;
}

}  // namespace tarvo

/*
 * Marks what can be picked and what has been picked, and writes prompts, numbers and read-outs
 * beside it. Picked items are numbers from 1, so each function checks the range and whether the
 * item is shown before it subtracts 1 and indexes. Numbers of picked nodes and bars are placed
 * against a LabelObstacles list that starts with bars and support symbols and grows by each box
 * placed, so the order of the picks affects where later numbers go. Read-outs are built as lines
 * of text and pass through drawValueLabel, which picks colours and gap for screen or paper.
 */
#include "postra/picture/pick_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "common/core/number_format.h"
#include "platform/widgets/canvas_text.h"
#include "platform/widgets/colours.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/model_symbols.h"
#include "postra/picture/title_block.h"

namespace tarvo {

namespace {

// A list pick or a fragment pick by window takes the nodes where they
// stand undeformed.
bool pickUndeformed(const PickState& pick) {
  // One of these flags is enough, and DrawNodePickMarks then puts its marks on the undisplaced
  // nodes even in a displaced view.
  for (PendingAction a : {PendingAction::Fragment, PendingAction::DeflectionList, PendingAction::ForceList,
                          PendingAction::StressList, PendingAction::ReactionList, PendingAction::SubgradeList})
    if (pick.flag(a)) return true;
  return false;
}

// A chart pick can be announced by either of two flags; both keep the node marks undisplaced.
bool chartPick(const ResultsState& s) { return s.pick.flag(PendingAction::ChartPick) || s.later.ChartPickActive; }

// What a node's number keeps clear of: the shown bars, where they stand and
// where they are drawn displaced, and the support symbols.
LabelObstacles nodeNumberObstacles(const ResultsDrawContext& c, bool displaced) {
  // Callers receive their own copy and add further boxes or lines to it while they place numbers.
  const ResultsState& s = c.state;
  LabelObstacles o;
  for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
    if (!IsBarShown(s.model, k + 1)) continue;
    // The undisplaced line is added in either case, the displaced one only in a displaced view,
    // where both may be visible.
    for (bool moved : {false, true})
      if (moved == false || displaced)
        if (const auto e = barEnds(s, k, moved)) o.lines.push_back(*e);
  }
  addSupportIconExtents(c, o);
  // "Tylko model" marks each support with a square.
  if (s.drawing.modes.SketchOnly)
    for (const TSupportRec& support : s.model.Supports) {
      const int node = s.model.calcNodeOf(support.node);
      if (node < 0) continue;
      if (const auto p = nodePoint(s, static_cast<std::size_t>(node)))
        o.boxes.push_back({p->x - 4, p->y - 4, p->x + 4, p->y + 4});
    }
  // Half the thick pen plus one pixel, so a number clears the edge of the stroke and not just its
  // centre line: a width of 5 gives 3, and a width of 0 is raised to 1 and gives 1.
  o.clearance = c.onPaper() ? std::max(1, c.output.ThickPenWidth) / 2 + 1 : 2;
  return o;
}

}  // namespace

std::string_view selectionToolName(int tool) {
  static constexpr std::array<std::string_view, 6> kNames = {"Okno",      "Odcinek",  "Łamana",
                                                             "Trzy węzły", "Wielokąt", "Płaszczyną"};
  // Tools count from 1. Any other number gives an empty view, which ShowPrompt takes as no tool to
  // name. The views point at string literals and so remain valid after the call.
  return tool >= 1 && tool <= 6 ? kNames[static_cast<std::size_t>(tool - 1)] : std::string_view();
}

void drawValueLabel(ResultsDrawContext& c, int x, int y, const std::vector<std::string>& lines,
                    LabelPlacement placement, bool highlighted) {
  ValueLabelStyle style;
  // Off the screen the box is white whether highlighted or not; the two colours are used only on
  // the screen.
  style.box = c.offScreen() ? clWhite : highlighted ? clYellow : clAqua;
  style.background = c.colours.background;
  // 2 mm on paper, which is 24 pixels at 12 pixels per mm.
  style.gap = c.onPaper() ? roundToScreen(2 * c.output.PixelsPerMm) : 5;
  const LabelArea area{c.left(), c.top(), c.width, c.height};
  DrawValueLabel(c.canvas, area, x, y, lines, static_cast<int>(lines.size()), placement, style);
}

void DrawNodePickMarks(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  // Kinds above 8 get no node marks off the screen.
  if (c.offScreen() && static_cast<int>(c.kind()) > 8) return;
  SetDrawStyle(c, 1, c.colours.iconFrame, PenStyle::Solid, 8, c.colours.text, {}, c.colours.iconFill,
               BrushStyle::Solid);
  // The square runs from 1 pixel before the node to 2 after it, or 3 after it on a straight beam,
  // whose line can be thicker.
  const int d = c.kind() == ModelKind::StraightBeam ? 3 : 2;
  // The marks have to stand where the running pick looks for nodes, so a displaced view moves them
  // only if neither a pick on the undeformed model, a chart pick nor a course on the picture
  // applies.
  const bool displaced = displacedView(s) && !pickUndeformed(s.pick) && !chartPick(s) &&
                         !s.drawing.modes.CourseOnPicture;
  const auto& pickable = s.model.NodePickable;
  for (std::size_t i = 0; i < s.model.calcNodeCount(); ++i) {
    // The list of pickable nodes may be shorter than the nodes; a node without an entry gets no
    // mark.
    if (i >= pickable.size() || pickable[i] == 0 || !nodeShown(s, i)) continue;
    if (const auto p = shownNodePoint(s, i, displaced)) c.canvas.rectangle(p->x - 1, p->y - 1, p->x + d, p->y + d);
  }
}

void DrawElementPickMarks(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 8, c.colours.text, {}, clWhite, BrushStyle::Solid);
  const auto& mids = s.picture.view.BarMidPoints;
  const auto& pickable = s.model.BarPickable;
  // Midpoints, bars and pick flags are separate lists, and the index is checked against each
  // before it is used.
  for (std::size_t k = 0; k < mids.size() && k < s.model.CalcBars.size(); ++k)
    if (k < pickable.size() && pickable[k] != 0 && IsBarShown(s.model, k + 1))
      c.canvas.rectangle(mids[k].x - 1, mids[k].y - 1, mids[k].x + 2, mids[k].y + 2);
}

// A call with an empty prompt falls back on the text in CurrentPrompt, so the caller must not
// clear that beforehand; otherwise nothing is drawn.
void ShowPrompt(ResultsDrawContext& c, std::string_view prompt) {
  const ResultsState& s = c.state;
  QColor font = c.colours.highlight;
  TextStyle style;
  if (!c.onPaper()) {
    style.bold = !prompt.empty();
    if (prompt.empty()) font = c.colours.background;
  }
  // A second-order job's note holds the top right corner: the tool's name
  // then stands left of it, clear of the note.
  const std::string_view tool = s.later.ShowToolInPrompt ? selectionToolName(s.later.selectionTool) : "";
  // The note matters only when a tool name is to be written, and its left edge is computed only
  // then.
  const bool besideNote = !tool.empty() && secondOrderNoteShown(s);
  const int noteLeft = besideNote ? secondOrderNoteLeft(c) : 0;
  SetDrawStyle(c, 1, c.colours.model, PenStyle::Solid, 8, font, style, c.colours.background, BrushStyle::Solid);
  // An empty prompt writes the prompt it replaces in the background.
  const std::string_view text = prompt.empty() ? std::string_view(s.pick.CurrentPrompt) : prompt;
  // Returns before the tool name too, which therefore never appears without a prompt.
  if (text.empty()) return;
  c.canvas.text(c.left() + c.width / 2 - c.canvas.textWidth(text) / 2, c.top() + 2, text);
  if (tool.empty()) return;
  // The name is aligned to the right: in a picture 800 pixels wide starting at 0 the right edge is
  // 795, and a name 60 pixels wide begins at 735. Beside a note the edge is two spaces left of it.
  const int right = besideNote ? noteLeft - c.canvas.textWidth("  ") : c.left() + c.width - 5;
  c.canvas.text(right - c.canvas.textWidth(tool), c.top() + 2, tool);
}

// Squares are drawn for the whole list first and numbers in a second pass, so a later square
// cannot cover an earlier number.
void DrawPickedNodeMarks(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const std::size_t nodes = s.model.calcNodeCount();
  const bool displaced = displacedView(s) && !s.drawing.modes.SketchOnly && !s.drawing.modes.CourseOnPicture;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.text, BrushStyle::Solid);
  // Turns an item into its screen point and gives nothing for an item out of range or hidden. Both
  // passes use it, so a number appears only where a square was drawn.
  auto pointOf = [&](std::int32_t item) -> std::optional<ScreenPoint> {
    if (item < 1 || static_cast<std::size_t>(item) > nodes || !nodeShown(s, static_cast<std::size_t>(item - 1)))
      return std::nullopt;
    return shownNodePoint(s, static_cast<std::size_t>(item - 1), displaced);
  };
  for (std::int32_t item : s.pick.PickedItems)
    if (const auto p = pointOf(item)) c.canvas.rectangle(p->x - 1, p->y - 1, p->x + 2, p->y + 2);
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
               BrushStyle::Solid);
  // Each number in the first corner around its node that no bar, support
  // symbol or number placed before it meets: read beside a bar, never
  // through one.
  LabelObstacles obstacles = nodeNumberObstacles(c, displaced);
  const int gap = c.onPaper() ? roundToScreen(c.output.PixelsPerMm / 2) : 3;
  int k = 0;
  std::int32_t previous = 0;
  ScreenRect box;
  for (std::int32_t item : s.pick.PickedItems) {
    // A node picked twice in a row keeps its number and its place.
    const bool repeated = item == previous;
    // Counts before the point is looked up, so a hidden node still uses up its number and the rest
    // keep their place in the list. Items 5, 5, 8 give 1, 1, 2, while 5, 8, 5 give 1, 2, 3, and
    // node 5 then carries two numbers.
    if (!repeated) ++k;
    previous = item;
    const auto p = pointOf(item);
    if (!p) continue;
    // With list numbering on, the model's own node number is written instead of the place in the
    // pick.
    const std::int32_t number =
        s.settings.listNumbering ? modelNodeNumber(s, static_cast<std::size_t>(item - 1)) : k;
    const std::string text = std::to_string(number);
    if (!repeated) {
      // `box` outlives the iteration on purpose: a repeated item skips this step and writes the
      // same text in the same place. Placing it again would make the number avoid its own box.
      box = placeLabelBesideNode(*p, c.canvas.textWidth(text), c.canvas.textHeight(text), gap, obstacles);
      obstacles.boxes.push_back(box);
    }
    c.canvas.text(box.left, box.top, text);
  }
}

void DrawPickedBarNumbers(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
               BrushStyle::Solid);
  const auto& mids = s.picture.view.BarMidPoints;
  const auto& numbers = s.model.BarIndexOfNumber;
  // Each number beside its bar, in the first place along it that no bar,
  // support symbol, diagram or number placed before it meets: read beside
  // the bar, never across it or across its diagram's hatch.
  LabelObstacles obstacles = nodeNumberObstacles(c, displacedView(s));
  // Only strokes already collected in the context count, so diagrams must be drawn before this
  // function runs.
  obstacles.lines.insert(obstacles.lines.end(), c.DiagramStrokes.begin(), c.DiagramStrokes.end());
  const int gap = c.onPaper() ? roundToScreen(c.output.PixelsPerMm / 2) : 3;
  for (std::size_t k = 0; k < s.pick.PickedItems.size(); ++k) {
    const std::int32_t bar = s.pick.PickedItems[k];
    if (bar < 1 || static_cast<std::size_t>(bar) > mids.size() || !IsBarShown(s.model, static_cast<std::size_t>(bar)))
      continue;
    // The place in the list, counted from 1. Skipped bars keep their place, so with the second of
    // three hidden the numbers shown are 1 and 3.
    std::int32_t number = static_cast<std::int32_t>(k + 1);
    if (s.settings.listNumbering) {
      number = 0;
      // Stops at the lowest model number that names the bar, the same choice DrawBarNumbers makes,
      // so both write the same figure.
      for (std::size_t j = 1; j < numbers.size() && number == 0; ++j)
        if (numbers[j] == bar) number = static_cast<std::int32_t>(j);
    }
    const std::string text = std::to_string(number);
    const int width = c.canvas.textWidth(text), height = c.canvas.textHeight(text);
    const ScreenPoint m = mids[static_cast<std::size_t>(bar - 1)];
    // Without screen ends the bar gives no line to move along, and the number is placed around its
    // midpoint as if around a node.
    const ScreenRect box = [&] {
      if (const auto ends = barEnds(s, static_cast<std::size_t>(bar - 1)))
        return placeLabelBesideBar(*ends, width, height, gap, obstacles);
      return placeLabelBesideNode(m, width, height, gap, obstacles);
    }();
    c.canvas.text(box.left, box.top, text);
    // Reserved at once, so the next number keeps clear of this one.
    obstacles.boxes.push_back(box);
  }
}

// Has two forms: with markersOnly a small square on each chosen node, otherwise a label with its
// coordinates.
void DrawCoordinateReadouts(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const bool displaced = displacedView(s);
  const bool markers = s.drawing.checks.markersOnly;
  if (markers)
    SetDrawStyle(c, 2, c.colours.highlight, PenStyle::Solid, 8, c.colours.highlight, {true}, c.colours.background,
                 BrushStyle::Solid);
  const NumberFormat format = resultsNumberFormat(s);
  // The coordinates a kind's read-out shows: 0 X, 1 Y, 2 Z.
  std::vector<int> shown;
  // Leaves out coordinates that say nothing for the kind: a plane frame shows X and Z, a plate X
  // and Y, a kind not named here X, Y and Z.
  switch (c.kind()) {
    case ModelKind::StraightBeam: shown = {0}; break;
    case ModelKind::PlaneTruss:
    case ModelKind::PlaneFrame: shown = {0, 2}; break;
    case ModelKind::Grillage:
    case ModelKind::Axisymmetric:
    case ModelKind::Disc:
    case ModelKind::Plate: shown = {0, 1}; break;
    default: shown = {0, 1, 2};
  }
  for (std::int32_t item : s.later.CoordinateReadouts) {
    if (item < 1 || static_cast<std::size_t>(item) > s.model.calcNodeCount()) continue;
    const auto node = static_cast<std::size_t>(item - 1);
    if (!nodeShown(s, node)) continue;
    const auto p = shownNodePoint(s, node, displaced);
    if (!p) continue;
    if (markers) {
      c.canvas.rectangle(p->x - 2, p->y - 2, p->x + 2, p->y + 2);
      continue;
    }
    std::vector<std::string> lines;
    for (int k : shown) {
      const char* name = k == 0 ? (c.kind() == ModelKind::Axisymmetric ? "R" : "X") : k == 1 ? "Y" : "Z";
      // The value is the node's coordinate in the model, even if the label stands at its displaced
      // position.
      AddLabelLine(lines, std::string(name) + "=", "m", s.model.CalcNodes[node][k], format);
    }
    drawValueLabel(c, p->x, p->y, lines, {false, true}, true);
  }
}

void DrawDistanceReadout(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const NumberFormat format = resultsNumberFormat(s);
  const std::size_t nodes = s.model.calcNodeCount();
  for (const TReadoutPlaceRec& place : s.later.ReadoutPlaces) {
    // Both fields hold node numbers here: `bar` is the second node of the pair, which is why it is
    // checked against the node count.
    if (place.node < 1 || place.bar < 1 || static_cast<std::size_t>(place.node) > nodes ||
        static_cast<std::size_t>(place.bar) > nodes)
      continue;
    const auto i = static_cast<std::size_t>(place.node - 1), j = static_cast<std::size_t>(place.bar - 1);
    // Taken undisplaced, in keeping with the distances, which come from the model coordinates.
    const auto p = nodePoint(s, i), q = nodePoint(s, j);
    if (!p || !q) continue;
    SetDrawStyle(c, 2, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
                 BrushStyle::Solid);
    c.canvas.line(p->x, p->y, q->x, q->y);
    const Vec3& a = s.model.CalcNodes[i];
    const Vec3& b = s.model.CalcNodes[j];
    const double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y), dz = std::fabs(b.z - a.z);
    std::vector<std::string> lines;
    // Differences up to 1e-6 m are treated as zero and get no line.
    if (dx > 1e-6) AddLabelLine(lines, "dx=", "m", dx, format);
    if (dy > 1e-6) AddLabelLine(lines, "dy=", "m", dy, format);
    if (dz > 1e-6) AddLabelLine(lines, "dz=", "m", dz, format);
    // With a single difference the distance would only repeat it. Differences of 3, 0 and 4 give
    // dx=3, dz=4 and d=5; 3, 0 and 0 give dx=3 alone.
    if (lines.size() >= 2) AddLabelLine(lines, "d=", "m", std::sqrt(dx * dx + dy * dy + dz * dz), format);
    // Models in the XZ plane get the angle of their Y and X differences
    // too, which is always 0° or 180° there.
    const ModelKind kind = c.kind();
    if (kind != ModelKind::SpaceTruss && kind != ModelKind::SpaceFrame && kind != ModelKind::Solid)
      AddLabelLine(lines, c.label("kąt") + "=", "°", std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi,
                   format);
    // Attached to the middle of the line on the screen.
    drawValueLabel(c, (p->x + q->x) / 2, (p->y + q->y) / 2, lines, {true, false}, true);
  }
}

}  // namespace tarvo

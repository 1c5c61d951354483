/*
 * Draws the model's bars, and the marks that stand for picks and calculated states, as lines,
 * squares, circles and arrows on the canvas of the drawing context. Loops run over calculation
 * bars or over records naming a node or bar, ask the state for screen points (barEnds, nodePoint,
 * BarMidPoints) and skip what has none. DrawModelOutline is the composite: after the bars it calls
 * the previews, the pick marks, the picked path and the prompt, so those lie over the outline.
 * Drawing order therefore decides what stays visible. Indexes need care: vectors count from 0,
 * while IsBarShown, GetBarLocalAxes and the picked lists count from 1.
 */
#include "postra/picture/model_overlays.h"

#include <cmath>
#include <string>

#include "platform/core/settings_values.h"
#include "platform/widgets/colours.h"
#include "postra/core/model/bar_axes.h"
#include "postra/picture/draw_primitives.h"
#include "postra/picture/pick_marks.h"

namespace tarvo {

namespace {

// Two separate flags can report a running pick; either one thins a straight beam's outline and
// brings up the node marks.
bool pickRunning(const ResultsState& s) { return s.later.PickActive || s.picture.pickRunning; }

// `bar` counts from 0. The caller sets the pen, and a bar without screen ends is passed over
// silently.
void drawBar(ResultsDrawContext& c, std::size_t bar, bool displaced = false) {
  if (const auto e = barEnds(c.state, bar, displaced)) c.canvas.line(e->a.x, e->a.y, e->b.x, e->b.y);
}

// The axes a support state's strokes follow: the node's nodal system when
// it has one, else the global axes.
Mat3 nodeAxes(const ResultsState& s, std::size_t node) {
  // Stays the identity, so the strokes follow the global axes, when no nodal system matches below.
  Mat3 axes = Mat3::identity();
  // system.node is a model number and `node` a calculation index, so calcNodeOf has to translate
  // before the two can be compared. A negative result for an unknown number matches no node.
  for (const TNodalSystemRec& system : s.model.NodalSystems)
    if (system.kind != 0 && s.model.calcNodeOf(system.node) == static_cast<int>(node)) {
      (void)BuildNodalSystemAxes(s.model, system, axes);
      // The first system found for the node wins; later ones for the same node are not looked at.
      break;
    }
  return axes;
}

// The model numbers of the picked chain's end nodes, " n ", above them.
void labelChainEnds(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background, BrushStyle::Solid);
  const int raise = c.onPaper() ? lineHeight(c) : 13;
  // PickedPathNodes counts from 1, with values below 1 meaning no node; the cast to an unsigned
  // index is valid only after that test.
  for (const std::int32_t node : s.drawing.PickedPathNodes) {
    if (node < 1 || !nodeShown(s, static_cast<std::size_t>(node - 1))) continue;
    const auto p = nodePoint(s, static_cast<std::size_t>(node - 1));
    const std::int32_t number = modelNodeNumber(s, static_cast<std::size_t>(node - 1));
    // A node without a positive model number, such as one that exists only in the calculation,
    // stays unlabelled.
    if (p && number > 0) c.canvas.text(p->x, p->y - raise, " " + std::to_string(number) + " ");
  }
}

}  // namespace

// Works from the back to the front: bars, support squares, previews, node marks, picked path,
// prompt. Moving the bar loop further down would draw the outline over the highlighted bars.
void DrawModelOutline(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  // The outline takes the undeformed colour only while deflections are shown with their outline
  // item ticked and no course occupies the picture.
  const bool undeformed =
      !s.drawing.modes.CourseOnPicture && s.modes.DeflectionMode && ticked(s, ResultMenu::Deflections, ModeItem::ZarysModelu);
  // A lone straight beam gets a double line, but not during a pick, when the small node marks have
  // to stay readable on it.
  const int width = c.kind() == ModelKind::StraightBeam && !pickRunning(s) ? 2 : 1;
  c.setPen(undeformed ? c.colours.undeformed : c.colours.model, width);
  for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
    if (!IsBarShown(s.model, k + 1)) continue;
    const auto e = barEnds(s, k);
    // The test also accepts a bar whose two ends lie outside but which crosses the picture, so
    // zooming into the middle of a long bar still shows it.
    if (e && SegmentInPicture(c, e->a, e->b)) c.canvas.line(e->a.x, e->a.y, e->b.x, e->b.y);
  }
  // Returns to width 1, so the beam's double width does not carry over to the support squares.
  c.setPen(c.penColour, 1);
  if (s.drawing.modes.SketchOnly) {
    for (const TSupportRec& support : s.model.Supports) {
      const int node = s.model.calcNodeOf(support.node);
      if (node < 0) continue;
      // nodeNumberObstacles in pick_marks.cpp reserves this same box, 4 pixels to each side, to
      // keep numbers off the square. The two sizes must change together.
      if (const auto p = nodePoint(s, static_cast<std::size_t>(node)))
        c.canvas.rectangle(p->x - 4, p->y - 4, p->x + 4, p->y + 4);
    }
  }
  if (s.drawing.modes.axesPreview) DrawAxesPreview(c);
  if (s.drawing.modes.groupsPreview) DrawGroupsPreview(c);
  if (pickRunning(s)) DrawNodePickMarks(c);
  if (s.drawing.modes.PathShown) DrawPickedPath(c);
  // Comes last so nothing covers it, and is left out off the screen, where a prompt has no use.
  if (!s.pick.CurrentPrompt.empty() && !c.offScreen()) ShowPrompt(c, s.pick.CurrentPrompt);
}

// Highlights a bar when both of its end nodes are marked. IsBarShown is not asked, so a bar
// outside the present fragment can light up while new axes are being chosen.
void DrawAxesPreview(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const auto& marked = s.drawing.PreviewNodes;
  // Node numbers start at 1 and the marks at 0. A number below 1 or past the end of the list
  // counts as unmarked, so an empty list highlights nothing.
  auto on = [&marked](std::int32_t node) {
    return node >= 1 && static_cast<std::size_t>(node) <= marked.size() && marked[static_cast<std::size_t>(node - 1)];
  };
  c.setPen(c.colours.highlight, 2);
  for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
    const TBarRec& b = s.model.CalcBars[k];
    if (on(b.firstNodeNumber()) && on(b.secondNode)) drawBar(c, k);
  }
}

void DrawGroupsPreview(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const auto& chosen = s.drawing.PreviewGroups;
  c.setPen(c.colours.highlight, 2);
  for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
    // The group number indexes PreviewGroups directly, without subtracting 1; a group beyond the
    // list counts as not chosen.
    const std::uint8_t group = s.model.CalcBars[k].group;
    if (IsBarShown(s.model, k + 1) && group < chosen.size() && chosen[group]) drawBar(c, k);
  }
}

// Does not ask IsBarShown, which is what brings in the bars outside the fragment. It has to run
// before DrawModelOutline, or the silver lines would cover the fragment's own.
void DrawWholeModel(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  c.setPen(c.colours.silver, 1);
  for (std::size_t k = 0; k < s.model.CalcBars.size(); ++k) {
    const auto e = barEnds(s, k);
    if (e && SegmentInPicture(c, e->a, e->b)) c.canvas.line(e->a.x, e->a.y, e->b.x, e->b.y);
  }
}

void DrawBarLocalSystems(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background,
               BrushStyle::Solid);
  const auto& mids = s.picture.view.BarMidPoints;
  // The midpoints are a separate list that may be shorter than the bars, so both lengths bound the
  // loop.
  for (std::size_t k = 0; k < s.model.CalcBars.size() && k < mids.size(); ++k) {
    if (!IsBarShown(s.model, k + 1)) continue;
    Mat3 axes;
    if (!GetBarLocalAxes(s.model, k + 1, axes)) continue;
    // Columns 1 and 2 are the two axes across the bar; column 0 is left out.
    for (int a = 1; a <= 2; ++a) {
      const ScreenDirection d = screenDirectionOf(s, axes.column(a));
      // DrawArrow moves x and y to the tip, so each arrow needs a fresh copy to start from the
      // midpoint.
      int x = mids[k].x, y = mids[k].y;
      DrawArrow(c, x, y, 20, d.x, d.y, 1, a == 1 ? "y`" : "z`");
    }
  }
}

void DrawPickedBarAxes(ResultsDrawContext& c, std::size_t bar) {
  const ResultsState& s = c.state;
  const auto& mids = s.picture.view.BarMidPoints;
  Mat3 axes;
  // The range test must stand before GetBarLocalAxes and the access to mids[bar - 1]; it also
  // turns away bar 0.
  if (bar < 1 || bar > mids.size() || !GetBarLocalAxes(s.model, bar, axes)) return;
  // 5 mm on paper, so 60 pixels at 12 pixels per mm; a fixed 20 pixels on the screen.
  const int length = c.onPaper() ? roundToScreen(5 * c.output.PixelsPerMm) : 20;
  const ScreenPoint m = mids[bar - 1];
  auto arrow = [&](int axis, const char* name, const QColor& colour) {
    SetDrawStyle(c, c.penWidth, c.penColour, PenStyle::Solid, 8, colour, {}, c.colours.background, BrushStyle::Solid);
    const ScreenDirection d = screenDirectionOf(s, axes.column(axis));
    int x = m.x, y = m.y;
    DrawArrow(c, x, y, length, d.x, d.y, 1, name);
  };
  arrow(1, "y`", c.colours.text);
  const bool critical = s.pick.flag(PendingAction::CriticalForces);
  // The second axis appears only for critical forces or in a space frame; otherwise y` stands
  // alone.
  if (critical || c.kind() == ModelKind::SpaceFrame) {
    if (s.pick.flag(PendingAction::Courses)) arrow(2, "z`", c.colours.text);
    else arrow(2, "x`", c.colours.purple);
  }
}

// The pending action decides what is drawn: the chain's bars for courses, only the bar axes for
// critical forces, nothing for a deflection arrow, and a square on the starting node for the rest.
void DrawPickedPath(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const auto& path = s.drawing.PickedPath;
  if (path.empty()) return;
  int width = 3;
  if (c.offScreen()) width = c.settings ? readSettingInt(*c.settings, "DRUKARKA", "GrMapa", 5) : 5;
  c.setPen(c.colours.highlight, width);
  // A negative entry becomes a huge unsigned value here. The range tests below and in
  // DrawPickedBarAxes reject it, as they reject 0.
  const auto first = static_cast<std::size_t>(path.front());
  if (s.pick.flag(PendingAction::Courses)) {
    for (std::int32_t bar : path)
      if (bar >= 1) drawBar(c, static_cast<std::size_t>(bar - 1));
    // With the course's list open its rows are told by the chain's ends.
    if (s.lists.flag(ListKind::Courses)) labelChainEnds(c);
    else DrawPickedBarAxes(c, first);
  } else if (s.pick.flag(PendingAction::CriticalForces)) {
    DrawPickedBarAxes(c, first);
  } else if (!s.pick.flag(PendingAction::DeflectionArrow)) {
    // Takes the chain's first node or, without a node list, the first node of its first bar. That
    // field can carry a sign, so abs is needed: -7 gives node 7, index 6.
    std::int32_t node = s.drawing.PickedPathNodes.empty() ? 0 : s.drawing.PickedPathNodes.front();
    if (node < 1 && first >= 1 && first <= s.model.CalcBars.size())
      node = std::abs(s.model.CalcBars[first - 1].firstNode);
    if (node < 1) return;
    if (const auto p = nodePoint(s, static_cast<std::size_t>(node - 1))) {
      // Replaces the thick highlight pen, which would otherwise fill most of a square only 8
      // pixels wide.
      c.setPen(c.colours.model, 1);
      c.canvas.setBrush(clYellow);
      c.canvas.rectangle(p->x - 4, p->y - 4, p->x + 4, p->y + 4);
    }
  }
}

// Two sources are used: from kind 7 up the circles come from the list HingeNodes, below that from
// the end codes of each bar, which index HingeTypes.
void DrawHinges(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const int size = s.settings.hingeIconSize;
  // Plane-element models: a circle on each shown hinge node, undisplaced.
  if (static_cast<int>(c.kind()) >= 7) {
    c.setPen(c.colours.green, 1);
    c.canvas.setBrushStyle(BrushStyle::Clear);
    // Halved in whole pixels after rounding: size 5 at 12 pixels per mm gives 12, then a radius of
    // 6.
    const int r = c.onPaper() ? roundToScreen(size * c.output.PixelsPerMm / 5) / 2 : size;
    // These entries count from 0, unlike the picked nodes, so no 1 is subtracted and 0 is a real
    // node.
    for (std::int32_t node : s.model.HingeNodes) {
      if (node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) continue;
      if (const auto p = nodePoint(s, static_cast<std::size_t>(node)))
        c.canvas.ellipse(p->x - r, p->y - r, p->x + r, p->y + r);
    }
    return;
  }
  const auto& bars = s.model.CalcBars;
  const auto& types = s.model.HingeTypes;
  // Codes start at 1 and index types[code - 1]; 0 means no hinge, and a code past the list draws
  // nothing.
  auto namesHinge = [&](std::uint8_t code) { return code >= 1 && code <= 99 && code <= types.size(); };
  const bool any = std::any_of(bars.begin(), bars.end(), [&](const TBarRec& b) {
    return b.firstEndCode != 0 || b.secondEndCode != 0;
  });
  if (!any) return;
  c.setPen(c.colours.green, 1);
  c.canvas.setBrush(c.colours.lime);
  const int r = c.onPaper() ? roundToScreen(size * c.output.PixelsPerMm / 4) : size;
  const bool displaced = displacedView(s);
  for (std::size_t k = 0; k < bars.size(); ++k) {
    if (!IsBarShown(s.model, k + 1)) continue;
    const auto e = barEnds(s, k, displaced);
    if (!e) continue;
    const double mx = (e->a.x + e->b.x) / 2.0, my = (e->a.y + e->b.y) / 2.0;
    const double length = std::hypot(double(e->b.x) - e->a.x, double(e->b.y) - e->a.y);
    for (int end = 0; end < 2; ++end) {
      const std::uint8_t code = end == 0 ? bars[k].firstEndCode : bars[k].secondEndCode;
      if (!namesHinge(code)) continue;
      const ScreenPoint at = end == 0 ? e->a : e->b;
      ScreenPoint centre = at;
      if (types[code - 1].distance == 0) {
        // Just inside the bar's end: 1 pixel on the screen, 10 off it.
        const double half = length / 2;
        // For a bar 100 pixels long `half` is 50. On the screen u is 49 and the factor 0.98, which
        // puts the centre 1 pixel from the end; off it u is 40 and the factor 0.8, so 10 pixels.
        const double u = half - (c.offScreen() ? 10 : 1);
        // A bar seen end-on has length 0. The test avoids the division, and the factor 2 has no
        // effect because the end and the midpoint coincide.
        const double factor = half > 0 ? u / half : 2;
        centre = {roundToScreen(mx + (at.x - mx) * factor), roundToScreen(my + (at.y - my) * factor)};
      }
      // Only the centre is tested, so a circle near the edge may reach past it.
      if (centre.x > c.left() && centre.x < c.left() + c.width && centre.y > c.top() && centre.y < c.top() + c.height)
        c.canvas.ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    }
  }
}

void DrawSlackCables(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const auto& forces = s.blocks.barForces;
  c.setPen(c.colours.highlight, 3);
  const bool displaced = displacedView(s);
  for (std::size_t k = 0; k < s.model.CalcBars.size() && k < forces.size(); ++k) {
    const std::uint8_t kind = s.model.CalcBars[k].kind;
    // Kinds 2 and 3 count as slack only when the first end force is exactly 0; a tiny remaining
    // force leaves the bar unmarked.
    if ((kind == 2 || kind == 3) && forces[k].endForces[0] == 0 && IsBarShown(s.model, k + 1))
      drawBar(c, k, displaced);
  }
}

// Each reaction record is first reduced to six marks, 0 to 2 for translations and 3 to 5 for
// rotations. Only a record with at least one mark goes on to the lookup of node, support and axes.
void DrawSupportStates(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const bool inactive = ticked(s, ResultMenu::Misc, ModeItem::NieczynnePodpory);
  const bool nonlinear = ticked(s, ResultMenu::Misc, ModeItem::PodporyNieliniowe);
  const bool friction = ticked(s, ResultMenu::Misc, ModeItem::PodporyZTarciem);
  c.setPen(c.colours.highlight, 5);
  const int size = s.settings.supportIconSize;
  // Doubled after rounding: size 10 at 12 pixels per mm gives 24, then 48.
  const int m = c.onPaper() ? 2 * roundToScreen(size * c.output.PixelsPerMm / 5) : 2 * size;
  for (const TReactionRec& reaction : s.blocks.reactions) {
    std::array<bool, 6> marked{};
    bool any = false;
    for (std::size_t i = 0; i < 6; ++i) {
      const std::uint8_t state = reaction.states[i];
      // Any one ticked item is enough. A direction in state 2 with reaction 0 is marked by the
      // inactive item as well as by the nonlinear one, while state 0 is never marked.
      marked[i] = (inactive && state != 0 && reaction.reactions[i] == 0) || (nonlinear && state == 2) ||
                  (friction && state == 3);
      any = any || marked[i];
    }
    if (!any) continue;
    const int node = s.model.calcNodeOf(reaction.node);
    if (node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) continue;
    const auto p = nodePoint(s, static_cast<std::size_t>(node));
    const TSupportRec* support = nullptr;
    // Without a break the last support at the node is the one kept.
    for (const TSupportRec& r : s.model.Supports)
      if (r.node == reaction.node) support = &r;
    if (!p || !support) continue;
    const Mat3 axes = nodeAxes(s, static_cast<std::size_t>(node));
    // A direction that is free is never marked, whatever its state.
    for (std::size_t i = 0; i < 6; ++i) {
      // i = 0 to 5 gives k = 3, 4, 5, 0, 1, 2, so translations are drawn over rotations. k % 3
      // then picks the same three axes for both groups.
      const std::size_t k = (i + 3) % 6;  // rotations first
      if (!marked[k] || support->fixed[k] == 0) continue;
      const ScreenDirection d = screenDirectionOf(s, axes.column(static_cast<int>(k % 3)));
      int x = p->x, y = p->y;
      // Rotations run forwards and translations backwards from the node, so the two strokes on one
      // axis do not cover each other.
      DrawArrow(c, x, y, k >= 3 ? m : -m, d.x, d.y, 0, {}, {false, true, false});
    }
  }
}

// Marks the half of a bar between the affected end and the midpoint; with both ends flagged the
// whole bar is covered.
void DrawSubsoilStates(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const bool inactive = ticked(s, ResultMenu::Misc, ModeItem::NieczynnePodloze);
  const bool nonlinear = ticked(s, ResultMenu::Misc, ModeItem::PodlozeNieliniowe);
  const bool sliding = ticked(s, ResultMenu::Misc, ModeItem::PodlozeZTarciem);
  const bool plates = c.kind() == ModelKind::Plate || c.kind() == ModelKind::Solid;
  c.setPen(c.colours.highlight, 5);
  const auto& mids = s.picture.view.BarMidPoints;
  for (const TFoundationResultRec& record : s.blocks.subgrade) {
    const std::int32_t bar = record.element;
    // The number has to fit both lists, because the bar record and the midpoint are each read with
    // it.
    if (bar < 1 || static_cast<std::size_t>(bar) > s.model.CalcBars.size() ||
        static_cast<std::size_t>(bar) > mids.size())
      continue;
    for (int k = 0; k < 2; ++k) {
      // The states lie three per end: k = 1 and j = 2 read entry 5.
      const auto at = [&](int j) { return record.states[static_cast<std::size_t>(3 * k + j)]; };
      // Plates and solids take entry 1 as the main direction and look for sliding in 0 and 2;
      // other kinds take entry 2 and look in 0 and 1.
      const std::uint8_t state = plates ? at(1) : at(2);
      const bool friction = plates ? (at(0) == 3 || at(2) == 3) : (at(0) == 3 || at(1) == 3);
      const bool flagged = (inactive && state == 1) || (nonlinear && state == 2) || (sliding && friction);
      if (!flagged) continue;
      const TBarRec& b = s.model.CalcBars[static_cast<std::size_t>(bar - 1)];
      const std::int32_t node = k == 0 ? std::abs(b.firstNode) : b.secondNode;
      if (node < 1 || !nodeShown(s, static_cast<std::size_t>(node - 1))) continue;
      const auto p = nodePoint(s, static_cast<std::size_t>(node - 1));
      const ScreenPoint mid = mids[static_cast<std::size_t>(bar - 1)];
      if (p) c.canvas.line(p->x, p->y, mid.x, mid.y);
    }
  }
}

}  // namespace tarvo

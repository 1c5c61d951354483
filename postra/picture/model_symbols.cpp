/*
 * Draws the model's own symbols and figures: support strokes, node and bar numbers, nodal axes and
 * two overall dimension lines. Support strokes have one source, forEachSupportStroke, which
 * computes position, direction and length and hands each stroke to a callback. DrawSupportIcons
 * passes the strokes to DrawArrow, while addSupportIconExtents turns the same strokes into
 * obstacles for number placement, so the two agree. The numbering functions translate between
 * model numbers, which start at 1, and calculation indexes, and skip hidden nodes and bars.
 * Functions that draw set their own style first and rely on nothing left by the one before.
 */
#include "postra/picture/model_symbols.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "common/core/number_format.h"
#include "postra/core/model/bar_axes.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/draw_primitives.h"

namespace tarvo {

namespace {

// The axes a support's strokes follow: a turned support's global axes
// turned about Z, else the node's nodal system, else the global axes.
Mat3 supportAxes(const ResultsState& state, const TSupportRec& support, std::size_t node) {
  Mat3 axes = Mat3::identity();
  // A turned support returns at once, so its angle takes precedence over a nodal system at the
  // same node. The angle is in degrees: 90 makes column 0 (0, 1, 0) and column 1 (-1, 0, 0), so
  // the x stroke points along global Y.
  if (support.turned != 0) {
    const double a = support.angle * std::numbers::pi / 180;
    axes(0, 0) = std::cos(a), axes(0, 1) = -std::sin(a);
    axes(1, 0) = std::sin(a), axes(1, 1) = std::cos(a);
    return axes;
  }
  for (const TNodalSystemRec& system : state.model.NodalSystems)
    if (system.kind != 0 && state.model.calcNodeOf(system.node) == static_cast<int>(node)) {
      (void)BuildNodalSystemAxes(state.model, system, axes);
      return axes;
    }
  return axes;
}

// A node beyond the end of the list counts as active, so an empty list shows the supports in their
// normal colours.
bool directionActive(const ResultsState& state, std::size_t node, std::size_t direction) {
  const auto& active = state.drawing.SupportDirectionActive;
  return node >= active.size() || active[node][direction] != 0;
}

}  // namespace

namespace {

// One fixed direction of a shown support: the node, its screen point, the
// stroke's screen direction and signed length.
struct SupportStroke {
  // Calculation index from 0, as directionActive expects.
  std::size_t node;
  ScreenPoint at;
  // 0 to 2 are translations, 3 to 5 rotations about the same axes.
  std::size_t direction;
  ScreenDirection d;
  // Positive for rotations; negative for translations, which makes DrawArrow run backwards from
  // the node.
  int length;
};

// Every stroke DrawSupportIcons draws, rotations first.
void forEachSupportStroke(const ResultsDrawContext& c, const std::function<void(const SupportStroke&)>& stroke) {
  // Any change to sizes, order or skipping belongs here, because drawing and label placement both
  // depend on it.
  const ResultsState& s = c.state;
  if (s.JobHeader.elasticSupportCount <= 0) return;
  const int size = s.settings.supportIconSize;
  const double ppm = c.output.PixelsPerMm;
  const int rotation = c.onPaper() ? roundToScreen(size * ppm / 10) : size;
  // The sign sets translations on the opposite side of the node from rotations. Size 15 gives 15
  // and -10 on the screen; on paper at 12 pixels per mm it gives 18 and -24. The screen value is
  // whole-number division, so size 10 gives -6.
  const int translation = c.onPaper() ? -roundToScreen(2 * size * ppm / 15) : -((2 * size) / 3);
  for (const TSupportRec& support : s.model.Supports) {
    const int node = s.model.calcNodeOf(support.node);
    if (node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) continue;
    const auto at = nodePoint(s, static_cast<std::size_t>(node));
    if (!at) continue;
    const Mat3 axes = supportAxes(s, support, static_cast<std::size_t>(node));
    // Two passes, 3 to 5 and then 0 to 2, put the translations on top where strokes meet.
    for (std::size_t first : {std::size_t{3}, std::size_t{0}})
      for (std::size_t k = first; k < first + 3; ++k)
        if (support.fixed[k] != 0)
          stroke({static_cast<std::size_t>(node), *at, k, screenDirectionOf(s, axes.column(static_cast<int>(k % 3))),
                  first == 3 ? rotation : translation});
  }
}

// Shared by drawing and extents: with different forms the reserved boxes would no longer match the
// symbols.
constexpr ArrowForm kSupportForm{true, true, false};

}  // namespace

void DrawSupportIcons(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  forEachSupportStroke(c, [&](const SupportStroke& k) {
    const bool active = directionActive(s, k.node, k.direction);
    // Rotations take the text colour and translations fuchsia, but an inactive direction is silver
    // in either case.
    const QColor& activeColour = k.direction >= 3 ? c.colours.text : c.colours.fuchsia;
    SetDrawStyle(c, c.output.ThickPenWidth, active ? activeColour : c.colours.silver, PenStyle::Solid, 8,
                 c.colours.text, {}, c.colours.background, BrushStyle::Solid);
    // The stroke is const and DrawArrow writes to its coordinates, hence the copies.
    int x = k.at.x, y = k.at.y;
    DrawArrow(c, x, y, k.length, k.d.x, k.d.y, 0, {}, kSupportForm);
  });
}

void addSupportIconExtents(const ResultsDrawContext& c, LabelObstacles& into) {
  // The option is tested here because number placement calls this whether the icons are on or off.
  // DrawSupportIcons does not test it and leaves that to its caller.
  if (!c.state.options.supportIcons) return;
  forEachSupportStroke(c, [&](const SupportStroke& k) {
    addArrowExtent(c, k.at.x, k.at.y, k.length, k.d.x, k.d.y, kSupportForm, into);
  });
}

void DrawNodeNumbers(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.text, {}, c.colours.background, BrushStyle::Solid);
  const int raise = c.onPaper() ? lineHeight(c) : 13;
  const std::int32_t models = s.JobHeader.nodeCount;
  // `n` is a model number. One that has no calculation node, or a hidden one, is skipped, and the
  // numbers after it stay unchanged.
  auto write = [&](std::int32_t n, int dy) {
    const int node = s.model.calcNodeOf(n);
    if (node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) return;
    if (const auto p = nodePoint(s, static_cast<std::size_t>(node))) c.canvas.text(p->x, p->y + dy, std::to_string(n));
  };
  for (std::int32_t n = 1; n <= models; ++n) write(n, -raise);
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.purple, {}, c.colours.background,
               BrushStyle::Solid);
  // Generated nodes are numbered on from the model's: with 10 model nodes and 4 generated ones
  // these are 11 to 14.
  for (std::int32_t n = models + 1; n <= models + s.JobHeader.auxNodeCount; ++n) write(n, 2);
}

void DrawBarNumbers(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.text, PenStyle::Solid, 8, c.colours.highlight, {}, c.colours.background,
               BrushStyle::Solid);
  // The first model number that names each calculation bar.
  std::vector<std::int32_t> number(s.model.CalcBars.size(), 0);
  const auto& index = s.model.BarIndexOfNumber;
  // Turns the table round, from bar by number to number by bar. Numbers rise and only an empty
  // slot is filled, so the lowest wins: if 4 and 9 both name bar 2, number[1] becomes 4. Slot 0 of
  // the table stands for no number.
  for (std::size_t j = 1; j < index.size(); ++j) {
    const std::int32_t i = index[j];
    if (i >= 1 && static_cast<std::size_t>(i) <= number.size() && number[static_cast<std::size_t>(i - 1)] == 0)
      number[static_cast<std::size_t>(i - 1)] = static_cast<std::int32_t>(j);
  }
  const auto& mids = s.picture.view.BarMidPoints;
  for (std::size_t k = 0; k < number.size() && k < mids.size(); ++k) {
    // 0 means that no model number names this bar, so nothing is written.
    if (number[k] == 0 || !IsBarShown(s.model, k + 1)) continue;
    const std::string text = " " + std::to_string(number[k]) + " ";
    c.canvas.text(mids[k].x - c.canvas.textWidth(text) / 2, mids[k].y - c.canvas.textHeight(text) / 2, text);
  }
}

void DrawNodalSystems(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  SetDrawStyle(c, 1, c.colours.highlight, PenStyle::Solid, 8, c.colours.highlight, {}, c.colours.background,
               BrushStyle::Solid);
  static constexpr const char* kNames[] = {"x`", "y`", "z`"};
  for (const TNodalSystemRec& system : s.model.NodalSystems) {
    const int node = s.model.calcNodeOf(system.node);
    // A system of kind 0 sets no axes and is passed over, as in supportAxes.
    if (system.kind == 0 || node < 0 || !nodeShown(s, static_cast<std::size_t>(node))) continue;
    const auto at = nodePoint(s, static_cast<std::size_t>(node));
    if (!at) continue;
    Mat3 axes;
    (void)BuildNodalSystemAxes(s.model, system, axes);
    for (int k = 0; k < 3; ++k) {
      const ScreenDirection d = screenDirectionOf(s, axes.column(k));
      // Each of the three arrows starts again from the node, since DrawArrow moves x and y to the
      // tip.
      int x = at->x, y = at->y;
      DrawArrow(c, x, y, 20, d.x, d.y, 1, kNames[k]);
    }
  }
}

// One pass over the shown nodes collects the extents in model coordinates, which give the figures,
// and in screen pixels, which give the place of the lines. Each dimension is then drawn on its own
// if there is room.
void DrawOverallDimensions(ResultsDrawContext& c) {
  const ResultsState& s = c.state;
  const TJobHeaderRec& h = s.JobHeader;
  if (s.picture.view.ZoomFactor != 1 || h.viewProjection == 0 || h.fillFactor > 0.9f) return;
  // Screen extents start at 32000 and 0: at zoom 1 the fitted picture lies
  // on the screen, and a node left of or above it still lowers the minimum.
  double lo[3] = {1e20, 1e20, 1e20}, hi[3] = {-1e20, -1e20, -1e20};
  int left = 32000, right = 0, top = 32000, bottom = 0;
  bool any = false;
  for (std::size_t i = 0; i < s.model.calcNodeCount(); ++i) {
    if (!nodeShown(s, i)) continue;
    const auto p = nodePoint(s, i);
    if (!p) continue;
    any = true;
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], s.model.CalcNodes[i][k]);
      hi[k] = std::max(hi[k], s.model.CalcNodes[i][k]);
    }
    left = std::min(left, p->x), right = std::max(right, p->x);
    top = std::min(top, p->y), bottom = std::max(bottom, p->y);
  }
  // Without a shown node the extents still hold their starting values of 1e20 and 32000, which
  // must not reach the figures.
  if (!any) return;
  const int across = h.viewProjection == 1 ? 1 : 0;  // YZ: Y, else X
  const int up = h.viewProjection == 3 ? 1 : 2;      // XY: Y, else Z
  const double horizontal = hi[across] - lo[across], vertical = hi[up] - lo[up];
  SetDrawStyle(c, 1, c.colours.model, PenStyle::Solid, 8, c.colours.model, {}, c.colours.background,
               BrushStyle::Solid);
  // Offsets below are in thirds of a millimetre on paper and in pixels on the screen: r(30) is 120
  // pixels, or 10 mm, at 12 pixels per mm.
  const double f = c.onPaper() ? c.output.PixelsPerMm / 3 : 1;
  auto r = [&](double v) { return roundToScreen(v * f); };
  const NumberFormat format = resultsNumberFormat(s);
  const int decimals = format.decimals;
  const std::string hText = FormatResultValue(decimals, horizontal, format);
  // The figure and both heads have to fit: a text 40 pixels wide needs more than 70 pixels on the
  // screen, otherwise this dimension is left out.
  if (right - left > r(30) + c.canvas.textWidth(hText)) {
    c.canvas.line(left, top - r(5), left, top - r(22));
    c.canvas.line(right, top - r(5), right, top - r(22));
    // Lies between the two ends of the extension lines, which run from 5 to 22 units above the
    // model.
    const int y = top - r(17);
    c.canvas.line(left, y, right, y);
    // Tips stand on the extension lines and the bodies point inwards, so the left head extends to
    // the right and the right one to the left.
    DrawDimensionArrowH(c, left, true, y);
    DrawDimensionArrowH(c, right, false, y);
    c.canvas.text((left + right) / 2 - c.canvas.textWidth(hText) / 2 - 2, y - lineHeight(c), " " + hText + " ");
  }
  const std::string vText = FormatResultValue(decimals, vertical, format);
  if (bottom - top > r(30) + c.canvas.textWidth(vText)) {
    c.canvas.line(right + r(15), top, right + r(35), top);
    c.canvas.line(right + r(15), bottom, right + r(35), bottom);
    const int x = right + r(30);
    c.canvas.line(x, top, x, bottom);
    DrawDimensionArrowV(c, x, true, top);
    DrawDimensionArrowV(c, x, false, bottom);
    // Beside its line, on the side away from the model, so the line never
    // strikes through the figure.
    c.canvas.text(x + r(4), (top + bottom) / 2 - lineHeight(c) / 2, vText);
  }
}

}  // namespace tarvo
